#include "foundation/forms/ProgramWindows.h"

#include "foundation/Globals.h"
#include "foundation/forms/OutcomeBoxes.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/widgets/QtStdDialogs.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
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

int showMessageBox(const QString& prompt, int style, const QString& title, int language)
{
    QMessageBox box(BoxOwner());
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
        QPushButton* b = box.addButton(QString::fromLatin1(language != 0 ? s.english : s.afrikaans), s.role);
        b->setObjectName(QString::fromLatin1(s.name));
        buttons.push_back(b);
    }
    const std::size_t def = std::size_t((style >> 8) & 0x3);
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return specs[i].result;
    return MessageBoxComponent::ClosedAnswer(style);
}

std::optional<QString> showInputBox(const QString& prompt, int maxLength, const QString& defaultText,
                                    const QString& title, int language)
{
    QDialog dlg(BoxOwner());
    dlg.setObjectName(QStringLiteral("AppInputBox"));
    dlg.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dlg);
    auto* label = new QLabel(prompt, &dlg);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("txtInput"));
    edit->setMaxLength(maxLength);
    edit->setText(defaultText);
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
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

} // namespace

void InstallProgramWindows()
{
    MessageBoxComponent::setWindow(&showMessageBox);
    InputBoxComponent::setWindow(&showInputBox);
    StdDialogs::setWindows(&QtStdDialogs());
    // Every amount field names a refused text with the program's own warning.
    DDCalc::setRefusalNotice(&modCommon::RefuseAmount);
    // The end on a broken database and the question at opening speak through the same boxes.
    modCommon::setProgramDialogue(&OutcomeBoxes::Dialogue());
}
