#include "platform/widgets/amount/DDCalc.h"

#include "platform/format/Format.h"
#include "platform/format/ParseAmount.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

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
    const std::optional<Currency> v = ParseAmount(text());
    if (v)
        m_value = *v;
    showValue();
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
