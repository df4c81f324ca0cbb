/*
 * Holds message boxes that only tell, coming from both AppMessageBox and StdDialogs, until
 * Release. The first HeldMessages alive registers itself in active(). It keeps the previous
 * presenter and a wrapping Dialogs in the static Holding, and installs its own presenter and
 * dialogs. Release reinstalls the previous ones and then shows the held boxes in arrival order.
 */
#include "foundation/HeldMessages.h"

#include "foundation/Globals.h"
#include "platform/widgets/StdDialogs.h"

#include <memory>
#include <utility>

namespace {

HeldMessages*& active()
{
    static HeldMessages* h = nullptr;
    return h;
}

// A box that only tells: OK is its only button.
bool onlyTells(int style)
{
    // The low four bits of the style hold the button set; only the OkOnly set counts as telling.
    return (style & 0x0F) == StdDialogs::OkOnly;
}

} // namespace

// The platform's boxes while held: telling boxes are kept, everything else goes to the dialogs
// that were in use.
class HeldMessages::Dialogs final : public StdDialogs
{
public:
    Dialogs(StdDialogs& previous, std::vector<Box>& held) : m_previous(previous), m_held(held) {}
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        if (!onlyTells(style))
            return m_previous.msgBox(prompt, style, title);
        // Kept with standard set to true so Release sends it back through StdDialogs, and the
        // caller gets Ok as if it had been pressed.
        m_held.push_back({true, prompt, style, title});
        return Ok;
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    int maxLength) override
    {
        return m_previous.inputBox(prompt, title, defaultText, maxLength);
    }
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return m_previous.getOpenFileName(parent, caption, dir, filter);
    }
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return m_previous.getSaveFileName(parent, caption, dir, filter);
    }
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return m_previous.getExistingDirectory(parent, caption, dir);
    }
    StdDialogs& previous() const { return m_previous; }

private:
    StdDialogs& m_previous;
    std::vector<Box>& m_held;
};

namespace {

struct Holding
{
    MessageBoxComponent::Presenter presenter;
    std::unique_ptr<StdDialogs> dialogs;
};

Holding& holding()
{
    static Holding h;
    return h;
}

} // namespace

HeldMessages::HeldMessages()
{
    // A second instance returns here with m_holding false, so its Release and destructor do
    // nothing.
    if (active())
        return;
    active() = this;
    m_holding = true;
    Holding& h = holding();
    h.presenter = AppMessageBox.presenter();
    AppMessageBox.setPresenter([this](const QString& prompt, int style, const QString& title) {
        if (!onlyTells(style)) {
            // Asked at once, through what was in use before.
            const MessageBoxComponent::Presenter& before = holding().presenter;
            // Without an earlier presenter, a fresh MessageBoxComponent in AppMessageBox's
            // language asks the question.
            if (before)
                return before(prompt, style, title);
            MessageBoxComponent plain;
            plain.setLanguage(AppMessageBox.Language());
            return plain.Show(prompt, style, title);
        }
        m_held.push_back({false, prompt, style, title});
        return StdDialogs::Ok;
    });
    // The wrapper forwards to whatever StdDialogs was current, so nested installs chain.
    h.dialogs = std::make_unique<Dialogs>(StdDialogs::current(), m_held);
    StdDialogs::install(h.dialogs.get());
}

HeldMessages::~HeldMessages()
{
    try {
        // A destructor must not throw, so any exception from showing the held boxes is dropped.
        Release();
    } catch (...) {
    }
}

void HeldMessages::Release()
{
    if (!m_holding)
        return;
    m_holding = false;
    active() = nullptr;
    Holding& h = holding();
    // The originals are reinstalled before the held boxes are shown; otherwise the boxes would be
    // held again instead of displayed.
    AppMessageBox.setPresenter(std::move(h.presenter));
    h.presenter = {};
    StdDialogs::install(&static_cast<Dialogs*>(h.dialogs.get())->previous());
    h.dialogs.reset();
    // m_held is emptied first, so a box shown below starts from an empty list.
    const std::vector<Box> held = std::exchange(m_held, {});
    for (const Box& box : held) {
        if (box.standard)
            StdDialogs::current().msgBox(box.prompt, box.style, box.title);
        else
            AppMessageBox.Show(box.prompt, box.style, box.title);
    }
}

void HeldMessages::ReleaseActive()
{
    if (active())
        active()->Release();
}
