#include "platform/widgets/amount/DDCalc.h"

#include "platform/format/Format.h"
#include "platform/format/ParseAmount.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

namespace {

DDCalc::RefusalNotice& refusalNotice()
{
    static DDCalc::RefusalNotice notice;
    return notice;
}

} // namespace

DDCalc::RefusalNotice DDCalc::setRefusalNotice(RefusalNotice notice)
{
    return std::exchange(refusalNotice(), std::move(notice));
}

DDCalc::DDCalc(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue();
}

void DDCalc::setValue(Currency value)
{
    m_value = value;
    showValue();
}

void DDCalc::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    showValue();
}

void DDCalc::showValue()
{
    setText(vb::Format(m_value, m_numberFormat));
}

bool DDCalc::commitText()
{
    const QString typed = text();
    // The amount as shown (perhaps with a DR or CR after it) is no typing to take.
    if (typed == vb::Format(m_value, m_numberFormat))
        return true;
    const std::optional<Currency> v = ParseAmount(typed);
    if (v)
        m_value = *v;
    // The value shown again before the notice: a focus change while it is up finds an amount.
    showValue();
    // An emptied field only shows its amount again.
    if (typed.trimmed().isEmpty())
        return true;
    if (!v && refusalNotice())
        refusalNotice()(typed);
    return v.has_value();
}

void DDCalc::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Typing replaces the shown amount, as in a calculator.
    if (event->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void DDCalc::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    commitText();
    Q_EMIT LostFocus();
}

void DDCalc::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int cursor = cursorPosition();
        commitText();
        setCursorPosition(qMin(cursor, int(text().size())));
        Q_EMIT KeyPress(13);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (typed.size() == 1)
        Q_EMIT KeyPress(typed.at(0).unicode());
}
