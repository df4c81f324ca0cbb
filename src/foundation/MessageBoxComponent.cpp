#include "foundation/MessageBoxComponent.h"

#include "foundation/Globals.h"
#include "platform/widgets/StdDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {

struct ButtonSpec
{
    int result;
    const char* name;
    const char* afrikaans;
    const char* english;
    QMessageBox::ButtonRole role;
};

const ButtonSpec okButton{StdDialogs::Ok, "Ok", "OK", "OK", QMessageBox::AcceptRole};
const ButtonSpec cancelButton{StdDialogs::Cancel, "Cancel", "Kanselleer", "Cancel", QMessageBox::RejectRole};
const ButtonSpec abortButton{StdDialogs::Abort, "Abort", "Staak", "Abort", QMessageBox::RejectRole};
const ButtonSpec retryButton{StdDialogs::Retry, "Retry", "Probeer weer", "Retry", QMessageBox::AcceptRole};
const ButtonSpec ignoreButton{StdDialogs::Ignore, "Ignore", "Ignoreer", "Ignore", QMessageBox::AcceptRole};
const ButtonSpec yesButton{StdDialogs::Yes, "Yes", "Ja", "Yes", QMessageBox::YesRole};
const ButtonSpec noButton{StdDialogs::No, "No", "Nee", "No", QMessageBox::NoRole};

std::vector<ButtonSpec> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case StdDialogs::OkCancel: return {okButton, cancelButton};
    case StdDialogs::AbortRetryIgnore: return {abortButton, retryButton, ignoreButton};
    case StdDialogs::YesNoCancel: return {yesButton, noButton, cancelButton};
    case StdDialogs::YesNo: return {yesButton, noButton};
    case StdDialogs::RetryCancel: return {retryButton, cancelButton};
    default: return {okButton};
    }
}

int styleOf(const QVariant& buttons)
{
    // One caller passes the style as the text "048".
    if (buttons.typeId() == QMetaType::QString)
        return buttons.toString().trimmed().toInt();
    return buttons.toInt();
}

} // namespace

int MessageBoxComponent::Show(const QString& Prompt, const QVariant& Buttons, const QVariant& Title) const
{
    const int style = styleOf(Buttons);
    const QString title = Title.isNull() || Title.toString().isEmpty() ? ProgramTitle() : Title.toString();
    if (m_presenter)
        return m_presenter(Prompt, style, title);
    return showWindow(Prompt, style, title);
}

int MessageBoxComponent::showWindow(const QString& prompt, int style, const QString& title) const
{
    QMessageBox box(StdDialogs::BoxOwner());
    box.setObjectName(QStringLiteral("AppMessageBox"));
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
    case StdDialogs::Critical: box.setIcon(QMessageBox::Critical); break;
    case StdDialogs::Question: box.setIcon(QMessageBox::Question); break;
    case StdDialogs::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case StdDialogs::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const std::vector<ButtonSpec> specs = buttonsOf(style);
    std::vector<QPushButton*> buttons;
    for (const ButtonSpec& s : specs) {
        QPushButton* b = box.addButton(QString::fromLatin1(m_language != 0 ? s.english : s.afrikaans), s.role);
        b->setObjectName(QString::fromLatin1(s.name));
        buttons.push_back(b);
    }
    const std::size_t def = std::size_t((style >> 8) & 0x3);
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return specs[i].result;
    // Closed without a button: the box's cancel, or its only button.
    for (const ButtonSpec& s : specs)
        if (s.result == cancelButton.result)
            return s.result;
    return specs.size() == 1 ? specs.front().result : cancelButton.result;
}
