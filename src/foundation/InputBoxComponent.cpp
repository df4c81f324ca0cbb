#include "foundation/InputBoxComponent.h"

#include "foundation/Globals.h"
#include "platform/widgets/StdDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString InputBoxComponent::Show(const QString& Prompt, int MaxLength, const QVariant& Default, const QVariant& Title)
{
    const int maxLength = MaxLength > 0 ? MaxLength : 32767;
    const QString title = Title.isNull() || Title.toString().isEmpty() ? ProgramTitle() : Title.toString();
    const QString defaultText = Default.toString().left(maxLength);
    const std::optional<QString> answer = m_presenter ? m_presenter(Prompt, maxLength, defaultText, title)
                                                      : showWindow(Prompt, maxLength, defaultText, title);
    m_cancelled = !answer.has_value();
    return answer ? answer->left(maxLength) : QString();
}

std::optional<QString> InputBoxComponent::showWindow(const QString& prompt, int maxLength, const QString& defaultText,
                                                     const QString& title) const
{
    QDialog dlg(StdDialogs::BoxOwner());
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
    QPushButton* cancel = buttons->addButton(m_language != 0 ? QStringLiteral("Cancel") : QStringLiteral("Kanselleer"),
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
