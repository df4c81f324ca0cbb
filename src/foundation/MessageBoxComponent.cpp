#include "foundation/MessageBoxComponent.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"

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

const ButtonSpec okButton{BoxCodes::Ok, "Ok", "OK", "OK", QMessageBox::AcceptRole};
const ButtonSpec cancelButton{BoxCodes::Cancel, "Cancel", "Kanselleer", "Cancel", QMessageBox::RejectRole};
const ButtonSpec abortButton{BoxCodes::Abort, "Abort", "Staak", "Abort", QMessageBox::RejectRole};
const ButtonSpec retryButton{BoxCodes::Retry, "Retry", "Probeer weer", "Retry", QMessageBox::AcceptRole};
const ButtonSpec ignoreButton{BoxCodes::Ignore, "Ignore", "Ignoreer", "Ignore", QMessageBox::AcceptRole};
const ButtonSpec yesButton{BoxCodes::Yes, "Yes", "Ja", "Yes", QMessageBox::YesRole};
const ButtonSpec noButton{BoxCodes::No, "No", "Nee", "No", QMessageBox::NoRole};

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
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("AppMessageBox"));
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
    case BoxCodes::Critical: box.setIcon(QMessageBox::Critical); break;
    case BoxCodes::Question: box.setIcon(QMessageBox::Question); break;
    case BoxCodes::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case BoxCodes::Information: box.setIcon(QMessageBox::Information); break;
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
