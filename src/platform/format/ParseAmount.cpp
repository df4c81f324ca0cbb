/*
 * Reads a typed amount into a Currency by one left-to-right scan with a single index: an optional
 * sign, the regional currency symbol, the whole digits with their grouping checked, then the
 * decimals. The decimal point, group separator and symbol are read from
 * RegionalSettings::instance() on each call, so a change to them applies to the next parse. Any
 * character left over, or no digit at all, gives nothing.
 */
#include "platform/format/ParseAmount.h"

#include "platform/format/Format.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Regions that group with a blank print a no-break space; a typed blank counts as the same.
bool isGroupSeparator(QChar c, QChar group)
{
    return c == group || (group.isSpace() && c.isSpace());
}

} // namespace

std::optional<Currency> ParseAmount(const QString& text)
{
    const RegionalSettings& rs = RegionalSettings::instance();
    const QString t = text.trimmed();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < t.size() && t[i].isSpace())
            ++i;
    };
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
        skipBlanks();
    }
    // The symbol is matched only after the sign, so "-R5" reads, but "R-5" stops at the '-' and
    // fails.
    if (!rs.currencySymbol.isEmpty() && QStringView(t).mid(i).startsWith(rs.currencySymbol, Qt::CaseInsensitive)) {
        i += rs.currencySymbol.size();
        skipBlanks();
    }

    // Whole part: a group separator only ever stands between groups of three digits.
    constexpr std::int64_t MaxWhole = Currency::MaxStoredRaw / Currency::Scale;
    std::int64_t whole = 0;
    bool tooLarge = false;
    int digits = 0;
    int groupDigits = 0;
    bool grouped = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (isDigit(c)) {
            whole = whole * 10 + (c.unicode() - u'0');
            // Once past the limit, the digits are still consumed, so an overlong number is refused
            // at the end instead of wrapping.
            tooLarge = tooLarge || whole > MaxWhole;
            if (tooLarge)
                whole = 0; // keeps reading the text without overflowing
            ++digits;
            ++groupDigits;
            if (grouped && groupDigits > 3)
                return std::nullopt;
            ++i;
        } else if (c != rs.decimalPoint && isGroupSeparator(c, rs.groupSeparator)) {
            // Each group must have one to three digits, and exactly three after the first
            // separator: "1,234" passes, while "1234,567" and "1,23,456" fail.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            ++i;
        } else {
            break;
        }
    }
    // The last group must be complete too, so "12,34" fails here.
    if (grouped && groupDigits != 3)
        return std::nullopt;

    // Decimals: four are kept, the rest round half away from zero.
    std::int64_t fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == rs.decimalPoint) {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            if (decimals < 4)
                fraction = fraction * 10 + (t[i].unicode() - u'0');
            else if (decimals == 4)
                roundUp = t[i] >= u'5';
            ++decimals;
            ++i;
        }
    }
    // A lone "." or a bare symbol has no digits and fails here.
    if (i != t.size() || digits + decimals == 0 || tooLarge)
        return std::nullopt;
    // Pads the kept decimals to four places, so ".5" gives a fraction of 5000.
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    const std::int64_t raw = whole * Currency::Scale + fraction + (roundUp ? 1 : 0);
    // Rounding up can still pass the limit when the whole part is MaxWhole.
    if (raw > Currency::MaxStoredRaw)
        return std::nullopt;
    return Currency::fromRaw(negative ? -raw : raw);
}
