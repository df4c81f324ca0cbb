#include "platform/widgets/amount/DDCalc.h"

#include "platform/format/Format.h"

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

std::optional<Currency> DDCalc::parseAmount(const QString& text)
{
    const RegionalSettings& rs = RegionalSettings::instance();
    QString t = text;
    t.remove(u' ');
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (!rs.currencySymbol.isEmpty() && t.startsWith(rs.currencySymbol, Qt::CaseInsensitive))
        t.remove(0, rs.currencySymbol.size());
    t.remove(rs.groupSeparator);
    if (rs.decimalPoint != u'.')
        t.replace(rs.decimalPoint, u'.');
    if (t.isEmpty() || t.startsWith(u'-') || t.startsWith(u'+'))
        return std::nullopt;
    // More than four decimals round to the nearest ten-thousandth.
    const qsizetype point = t.indexOf(u'.');
    Currency extra;
    if (point >= 0 && t.size() - point - 1 > 4) {
        const QString tail = t.mid(point + 5);
        for (QChar c : tail)
            if (!c.isDigit())
                return std::nullopt;
        if (tail.at(0) >= u'5')
            extra = Currency::fromRaw(1);
        t.truncate(point + 5);
    }
    std::optional<Currency> v = Currency::parse(t);
    if (!v)
        return std::nullopt;
    const Currency value = *v + extra;
    return negative ? -value : value;
}

bool DDCalc::commitText()
{
    const std::optional<Currency> v = parseAmount(text());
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
