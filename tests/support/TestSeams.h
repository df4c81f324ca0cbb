#pragma once

#include "platform/widgets/StdDialogs.h"

#include <QDateTime>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

// A left-button mouse event sent as the window system delivers it: at a time (ms) and a place
// on the screen, so that what counts as a double-click can be told.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint screen, quint64 at);

// While alive, ending the program throws ProgramEnded instead of leaving.
class EndProgramGuard
{
public:
    EndProgramGuard();
    ~EndProgramGuard();
    EndProgramGuard(const EndProgramGuard&) = delete;
    EndProgramGuard& operator=(const EndProgramGuard&) = delete;
};

// While alive, the program's clock stands at the given time (movable with set()).
class FixedClock
{
public:
    explicit FixedClock(const QDateTime& at);
    ~FixedClock();
    void set(const QDateTime& at) { m_at = at; }
    void advanceMs(qint64 ms) { m_at = m_at.addMSecs(ms); }

private:
    QDateTime m_at;
};

// While alive, the program folder is a fresh temporary folder; the settings store is a file in it.
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The next scripted answer to a message box; with none queued, a box that shows only OK gets OK
// and any other fails the test.
int takeMsgBoxAnswer(std::deque<int>& queue, const QString& prompt, int style);
// The next scripted answer to an input box (empty = Cancel); with none queued the test fails.
std::optional<QString> takeInputAnswer(std::deque<std::pair<bool, QString>>& queue, const QString& prompt);

// Scripted standard message box, input box and file dialogs. Each box shown is recorded; its
// answer comes from the queue; a box with no answer queued fails the test.
class ScriptedStdDialogs final : public StdDialogs
{
public:
    struct Shown
    {
        QString kind; // "msgbox", "inputbox", "open", "save", "folder"
        QString text; // prompt or caption
        QString title;
        int style = 0;
        int maxLength = 0; // input box
    };

    ScriptedStdDialogs();
    ~ScriptedStdDialogs() override;

    void answerMsgBox(int result) { m_msg.push_back(result); }
    // An empty optional answers Cancel.
    void answerInput(const std::optional<QString>& text) { m_input.push_back({text.has_value(), text.value_or(QString())}); }
    void answerFile(const QString& path) { m_files.push_back(path); } // empty = cancel

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    bool allAnswersUsed() const { return m_msg.empty() && m_input.empty() && m_files.empty(); }
    // Called as each message box is shown, before it is answered.
    void setOnMsgBox(std::function<void()> onShow) { m_onMsgBox = std::move(onShow); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    // A scripted answer is cut to the box's length, as typing into the box would.
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    int maxLength) override;
    QString getOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString getExistingDirectory(QWidget*, const QString& caption, const QString& dir) override;

private:
    QString nextFile(const QString& kind, const QString& caption);

    std::deque<int> m_msg;
    std::deque<std::pair<bool, QString>> m_input; // (answered, text)
    std::deque<QString> m_files;
    std::vector<Shown> m_shown;
    std::function<void()> m_onMsgBox;
};
