/*
 * Supplies the Dialogue that windows use for messages, input and file or folder choices. Each
 * message or input request goes to one of two builders, chosen by the captions the request names.
 * The program's builder uses captions in the language that AppMessageBox or AppInputBox reports,
 * with object names tests can find. The platform's builder uses Qt's standard buttons. Both
 * builders read the style word the same way: the low four bits give the button set, bits 0x70 give
 * the icon and bits 8 and 9 give the default button. Both answer with a BoxCodes value.
 * InstallProgramWindows installs the single WindowDialogue and the amount fields' refusal notice.
 */
#include "foundation/forms/ProgramWindows.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/WindowSteps.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// One button of the program's box: the BoxCodes answer it returns, its object name for tests, its
// Afrikaans and English captions, and the role QMessageBox gives it.
struct ButtonSpec
{
    int result;
    const char* name;
    const char* afrikaans;
    const char* english;
    QMessageBox::ButtonRole role;
};

const ButtonSpec okButton{BoxCodes::Ok, "Ok", "OK", "OK", QMessageBox::AcceptRole};
const ButtonSpec cancelButton{BoxCodes::Cancel, "Cancel", "Kanselleer", "Cancel", QMessageBox::RejectRole};
const ButtonSpec abortButton{BoxCodes::Abort, "Abort", "Staak", "Abort", QMessageBox::RejectRole};
const ButtonSpec retryButton{BoxCodes::Retry, "Retry", "Probeer weer", "Retry", QMessageBox::AcceptRole};
const ButtonSpec ignoreButton{BoxCodes::Ignore, "Ignore", "Ignoreer", "Ignore", QMessageBox::AcceptRole};
const ButtonSpec yesButton{BoxCodes::Yes, "Yes", "Ja", "Yes", QMessageBox::YesRole};
const ButtonSpec noButton{BoxCodes::No, "No", "Nee", "No", QMessageBox::NoRole};

// The low four bits of the style choose the buttons, in the order their answers are matched. Any
// value not listed, 0 among them, gives OK alone.
std::vector<ButtonSpec> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case BoxCodes::OkCancel: return {okButton, cancelButton};
    case BoxCodes::AbortRetryIgnore: return {abortButton, retryButton, ignoreButton};
    case BoxCodes::YesNoCancel: return {yesButton, noButton, cancelButton};
    case BoxCodes::YesNo: return {yesButton, noButton};
    case BoxCodes::RetryCancel: return {retryButton, cancelButton};
    default: return {okButton};
    }
}

// The window a box belongs to and opens over: the modal dialog being run, else the active
// window. A borderless tool window such as the login need not be the active one.
QWidget* boxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Bits 0x70 choose the icon. Exclamation maps to Qt's Warning, and a value not listed gives no
// icon.
QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case BoxCodes::Critical: return QMessageBox::Critical;
    case BoxCodes::Question: return QMessageBox::Question;
    case BoxCodes::Exclamation: return QMessageBox::Warning;
    case BoxCodes::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The program's own box: its captions in the books' language, named so tests find them.
int programMessageBox(const QString& prompt, int style, const QString& title, int language)
{
    QMessageBox box(boxOwner());
    box.setObjectName(QStringLiteral("AppMessageBox"));
    box.setWindowTitle(title);
    box.setText(prompt);
    box.setIcon(iconOf(style));
    const std::vector<ButtonSpec> specs = buttonsOf(style);
    std::vector<QPushButton*> buttons;
    for (const ButtonSpec& s : specs) {
        // Any nonzero language picks the English caption; 0 picks the Afrikaans one.
        QPushButton* b = box.addButton(QString::fromLatin1(language != 0 ? s.english : s.afrikaans), s.role);
        b->setObjectName(QString::fromLatin1(s.name));
        buttons.push_back(b);
    }
    // Bits 8 and 9 give the default button's index. Style YesNo plus 0x100 gives index 1, so No is
    // the default. An index past the last button, such as 2 with OkCancel, falls back to the first
    // button.
    const std::size_t def = std::size_t((style >> 8) & 0x3);
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    box.exec();
    // The clicked button is matched back to its spec by position, so buttons and specs must stay
    // in the same order.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return specs[i].result;
    // When the clicked button matches none of them, BoxCodes gives the answer that closing counts
    // as for this style.
    return BoxCodes::closedAnswer(style);
}

// The platform's own box: its standard buttons and captions, the title as given.
int platformMessageBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(boxOwner());
    // An empty title shows the application name, where the program's box would show whatever title
    // it was given.
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(prompt);
    box.setIcon(iconOf(style));
    struct B { QMessageBox::StandardButton qt; int result; };
    std::vector<B> buttons;
    switch (style & 0x0F) {
    case BoxCodes::OkCancel: buttons = {{QMessageBox::Ok, BoxCodes::Ok}, {QMessageBox::Cancel, BoxCodes::Cancel}}; break;
    case BoxCodes::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, BoxCodes::Abort}, {QMessageBox::Retry, BoxCodes::Retry},
                   {QMessageBox::Ignore, BoxCodes::Ignore}};
        break;
    case BoxCodes::YesNoCancel:
        buttons = {{QMessageBox::Yes, BoxCodes::Yes}, {QMessageBox::No, BoxCodes::No},
                   {QMessageBox::Cancel, BoxCodes::Cancel}};
        break;
    case BoxCodes::YesNo: buttons = {{QMessageBox::Yes, BoxCodes::Yes}, {QMessageBox::No, BoxCodes::No}}; break;
    case BoxCodes::RetryCancel: buttons = {{QMessageBox::Retry, BoxCodes::Retry}, {QMessageBox::Cancel, BoxCodes::Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, BoxCodes::Ok}}; break;
    }
    // The buttons are joined into one flag set. exec then returns the StandardButton pressed,
    // which is matched back to its BoxCodes answer below.
    QMessageBox::StandardButtons all;
    for (const B& b : buttons)
        all |= b.qt;
    box.setStandardButtons(all);
    const std::size_t def = std::size_t((style >> 8) & 0x3);
    // Unlike the program's box, an out-of-range default index leaves Qt's own choice of default.
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].qt);
    const int pressed = box.exec();
    for (const B& b : buttons)
        if (b.qt == pressed)
            return b.result;
    return BoxCodes::closedAnswer(style);
}

// Builds the input dialog by hand so its widgets carry the names tests look for and Cancel follows
// the program's language. Everything is parented to the stack dialog, so all of it is freed on
// return.
std::optional<QString> programInputBox(const Dialogue::Input& input, int language)
{
    const QString& prompt = input.prompt;
    const QString& title = input.title;
    QDialog dlg(boxOwner());
    dlg.setObjectName(QStringLiteral("AppInputBox"));
    dlg.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dlg);
    auto* label = new QLabel(prompt, &dlg);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("txtInput"));
    // A maximum of zero or less falls back to 32767 characters.
    edit->setMaxLength(input.maxLength > 0 ? input.maxLength : 32767);
    edit->setText(input.defaultText);
    // Selected, so that typing replaces the default text.
    edit->selectAll();
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(&dlg);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(language != 0 ? QStringLiteral("Cancel") : QStringLiteral("Kanselleer"),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);
    edit->setFocus();
    // Cancel, Esc or closing gives nothing, which callers can tell apart from an accepted empty
    // text.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

std::optional<QString> platformInputBox(const Dialogue::Input& input)
{
    QInputDialog box(boxOwner());
    box.setWindowTitle(input.title);
    box.setLabelText(input.prompt);
    box.setTextValue(input.defaultText);
    // QInputDialog has no length setting of its own, so the limit goes onto its inner line edit
    // when one is found. Zero or less leaves the edit's default.
    if (input.maxLength > 0) {
        if (auto* edit = box.findChild<QLineEdit*>())
            edit->setMaxLength(input.maxLength);
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

// The Dialogue in use for the whole program. Each note or input goes to the platform's or the
// program's builder according to the captions it names.
class WindowDialogue final : public Dialogue
{
public:
    int ShowNote(const Outcome::Note& note) override
    {
        if (note.captions == BoxCodes::Captions::Platform)
            return platformMessageBox(note.text, note.style, note.title);
        // The language is read at each call, so a change of language shows in the next box.
        return programMessageBox(note.text, note.style, note.title, AppMessageBox.Language());
    }

    std::optional<QString> Ask(const Input& input) override
    {
        if (input.captions == BoxCodes::Captions::Platform)
            return platformInputBox(input);
        return programInputBox(input, AppInputBox.Language());
    }

    QString Choose(const FileChoice& choice) override
    {
        switch (choice.kind) {
        case FileKind::Open: return QFileDialog::getOpenFileName(choice.parent, choice.caption, choice.dir, choice.filter);
        case FileKind::Save:
            // The callers ask before a file is written over, in their own words.
            return QFileDialog::getSaveFileName(choice.parent, choice.caption, choice.dir, choice.filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        case FileKind::Folder: return QFileDialog::getExistingDirectory(choice.parent, choice.caption, choice.dir);
        }
        // For a kind the switch does not list, an empty path is returned, the same as a cancelled
        // choice.
        return {};
    }
};

} // namespace

void InstallProgramWindows()
{
    // A function-local static, so the installed object outlives every window that asks through it.
    static WindowDialogue windows;
    Dialogue::install(&windows);
    // Every amount field names a refused text with the program's own warning.
    DDCalc::setRefusalNotice(&WindowSteps::RefuseAmount);
}
