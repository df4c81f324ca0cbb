#include "platform/format/ParseAmount.h"

#include "platform/format/Format.h"

std::optional<Currency> ParseAmount(const QString& text)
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
