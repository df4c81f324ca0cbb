/*
 * Implements Format for doubles, currency amounts, integers, dates and variants, following format
 * strings of digit places, sections and date tokens. A number is first turned into a Decimal of
 * digit strings: from 15 significant digits for a double, exactly from a scaled integer otherwise.
 * The format is then split into ;-separated sections and each section is parsed into tokens. The
 * section that matches the sign is rendered after rounding on the decimal digits. Parsed formats
 * are cached per thread, and amounts in the common two-decimal shapes are written straight from
 * the currency's ten-thousandths. Date formats are tokenised and rendered with English names and
 * the regional short and long patterns, and the last result per thread is reused.
 */
#include "platform/format/Format.h"

#include <QLocale>
#include <QTime>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace vb {

namespace {

// ----- Decimal magnitudes: rounding happens on decimal digits, never on binary fractions.

struct Decimal
{
    QString whole;    // no leading zeros; empty for zero
    QString fraction; // no trailing zeros
    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

// Strips leading zeros from the whole part and trailing zeros from the fraction. ("007", "500")
// becomes ("7", "5"), and ("0", "0") becomes zero with both parts empty.
Decimal normalized(QString whole, QString fraction)
{
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0')
        ++lead;
    whole.remove(0, lead);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return {whole, fraction};
}

// A double is taken to 15 significant digits first, so 123.455 rounds as the 123.455 the user
// typed and not as the binary 123.45499999...
Decimal decimalFromDouble(double magnitude)
{
    char buffer[48];
    // %.14e prints one digit, a point, 14 more digits and the exponent, e.g. 1.23455000000000e+02
    // for 123.455.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(u'e');
    // The 15 mantissa digits, without the point.
    const QString digits = text.left(1) + text.mid(2, e - 2);
    // Digits before the point are the exponent plus one: 3 for e+02, 0 for e-01, negative below
    // that.
    const int wholeLength = text.mid(e + 1).toInt() + 1;
    // Below 0.1 the fraction gets -wholeLength leading zeros. 0.00123 is 1.23e-03, so wholeLength
    // is -2 and the fraction is "00" followed by the digits.
    if (wholeLength <= 0)
        return normalized({}, QString(-wholeLength, u'0') + digits);
    // Fifteen or more whole digits leave no fraction; the whole part is padded with zeros to its
    // length.
    if (wholeLength >= digits.size())
        return normalized(digits + QString(wholeLength - digits.size(), u'0'), {});
    return normalized(digits.left(wholeLength), digits.mid(wholeLength));
}

// `scaled` counts units of 10^-decimals.
Decimal decimalFromScaled(quint64 scaled, int decimals)
{
    // Padding to decimals+1 digits keeps the whole part from being cut short. 5 with 4 decimals
    // becomes "00005", so the whole part is "0" and the fraction "0005", normalised to whole ""
    // and fraction "0005".
    const QString text = QString::number(scaled).rightJustified(decimals + 1, u'0');
    return normalized(text.left(text.size() - decimals), text.right(decimals));
}

quint64 magnitudeOf(qint64 value)
{
    // Negating in unsigned arithmetic gives the most negative value a magnitude as well.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// Half away from zero: the magnitude rounds up on a 5.
void roundTo(Decimal& d, int decimals)
{
    // Nothing to round when the fraction already fits the places.
    if (d.fraction.size() <= decimals)
        return;
    // Only the first dropped digit decides the direction: 0.125 at two decimals rounds up to 0.13.
    const bool up = d.fraction[decimals] >= u'5';
    QString digits = d.whole + d.fraction.left(decimals);
    if (up) {
        // The carry turns trailing 9s to 0 and raises the first other digit, and all 9s get a new
        // leading 1. 9.996 at two decimals makes "999", which becomes "1000", split as whole "10"
        // and fraction "00", normalised to 10.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    const qsizetype wholeLength = digits.size() - decimals;
    d = normalized(digits.left(wholeLength), digits.mid(wholeLength));
}

void scaleByHundred(Decimal& d)
{
    // Moves the point two places right and pads a short fraction with zeros: 0.5 becomes whole
    // "50" and an empty fraction.
    d = normalized(d.whole + d.fraction.left(2).leftJustified(2, u'0'), d.fraction.mid(2));
}

// The plain text of a double as the old platform printed it: 15 significant digits, no trailing
// zeros, exponent form from 1E+15 on.
QString generalText(const Decimal& d, bool negative)
{
    QString text;
    // More than 15 whole digits switch to exponent form: the 16 digits 1234500000000000 print as
    // 1.2345E+15.
    if (d.whole.size() > 15) {
        QString digits = d.whole;
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += QStringLiteral("E+") + QString::number(d.whole.size() - 1);
    } else {
        // An empty whole part prints as "0"; the fraction follows the regional decimal point.
        text = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
        if (!d.fraction.isEmpty())
            text += RegionalSettings::instance().decimalPoint + d.fraction;
    }
    // A negative value whose digits are all zero prints without a minus sign.
    return negative && !d.isZero() ? u'-' + text : text;
}

// ----- Number formats

enum class NumberPart { Zero, Hash, Point, Literal };

struct NumberToken
{
    NumberPart part;
    QString text; // literals only
};

struct NumberSection
{
    QList<NumberToken> tokens;
    // Set only when a comma stands between two whole-number places.
    bool grouping = false;
    // A % anywhere scales the value by 100 before rounding and prints as a literal where it
    // stands.
    bool percent = false;
    bool hasPoint = false;
    // The 0 and # places before the point; decimals counts those after it.
    int wholePlaces = 0;
    int decimals = 0;
};

// Splits at ";" outside quoted literals and escapes.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // An escape is copied together with its character, so an escaped ; neither splits nor
        // toggles quoting.
        if (c == u'\\' && !quoted && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        // Quotes stay in the section text, because parseNumberSection reads them again.
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is always added, so an empty format gives one empty section and "0;" gives
    // two.
    sections << current;
    return sections;
}

// Reads a quoted literal starting at the quote at `i`; leaves `i` on the closing quote.
QString quotedLiteral(const QString& text, qsizetype& i)
{
    qsizetype end = text.indexOf(u'"', i + 1);
    // An unclosed quote runs to the end of the text and leaves i at its size, which ends the
    // caller's loop.
    if (end < 0)
        end = text.size();
    const QString literal = text.mid(i + 1, end - i - 1);
    i = end;
    return literal;
}

NumberSection parseNumberSection(const QString& text)
{
    NumberSection s;
    bool commaPending = false; // a comma after a whole-number place groups when another place follows
    // Neighbouring literal characters merge into one token, so renderSection places them as a
    // unit.
    auto literal = [&s](const QString& t) {
        if (!s.tokens.isEmpty() && s.tokens.back().part == NumberPart::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.append({NumberPart::Literal, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'0' || c == u'#') {
            s.tokens.append({c == u'0' ? NumberPart::Zero : NumberPart::Hash, {}});
            if (s.hasPoint) {
                ++s.decimals;
            } else {
                ++s.wholePlaces;
                s.grouping = s.grouping || commaPending;
                commaPending = false;
            }
        } else if (c == u'.' && !s.hasPoint) {
            s.hasPoint = true;
            s.tokens.append({NumberPart::Point, {}});
        } else if (c == u',') {
            // A comma before any whole place or after the point is dropped. A trailing one ("#,")
            // only sets commaPending and never groups.
            commaPending = !s.hasPoint && s.wholePlaces > 0;
        } else if (c == u'%') {
            s.percent = true;
            literal(QStringLiteral("%"));
        } else if (c == u'\\') {
            // A trailing backslash with nothing after it is dropped.
            if (i + 1 < text.size())
                literal(text[++i]);
        } else if (c == u'"') {
            literal(quotedLiteral(text, i));
        } else {
            literal(c);
        }
    }
    return s;
}

QString renderSection(const NumberSection& s, Decimal d)
{
    // Scaling comes before rounding, so the decimals count in percent: 0.12345 with "0.00%" gives
    // 12.35.
    if (s.percent)
        scaleByHundred(d);
    roundTo(d, s.decimals);
    const RegionalSettings& regional = RegionalSettings::instance();

    qsizetype pointIndex = s.tokens.size();
    int forcedPlaces = 0; // places from the first "0" on always show a digit
    // Counts the whole places that must show a digit: every place from the first 0 onwards. "#0#"
    // forces 2 and "#.##" forces 0.
    for (qsizetype t = 0; t < s.tokens.size(); ++t) {
        const NumberPart part = s.tokens[t].part;
        if (part == NumberPart::Point) {
            pointIndex = t;
            break;
        }
        if (part == NumberPart::Zero || (part == NumberPart::Hash && forcedPlaces > 0))
            ++forcedPlaces;
    }

    // Whole part, right to left: each place takes one digit, the leftmost place takes the rest.
    const QString digits = d.whole.rightJustified(forcedPlaces, u'0');
    qsizetype next = digits.size();
    int emitted = 0;
    QString whole;
    auto takeDigit = [&] {
        // A separator goes before every third digit from the right. Only digits are counted, so
        // literals between the places do not shift the groups.
        if (s.grouping && emitted > 0 && emitted % 3 == 0)
            whole.prepend(regional.groupSeparator);
        whole.prepend(digits[--next]);
        ++emitted;
    };
    // A format with a point and no whole places (".00") still prints all whole digits, e.g. 12.5
    // gives "12.50" while 0.5 gives ".50".
    if (s.wholePlaces == 0 && s.hasPoint) {
        while (next > 0)
            takeDigit();
    }
    int placesLeft = s.wholePlaces;
    // Walks the tokens before the point from right to left. Literals are prepended where they
    // stand, and the leftmost place takes every remaining digit. "#,##0" with 1234567 takes 7, 6
    // and 5 for the last three places, and the first # takes 1234, giving 1,234,567.
    for (qsizetype t = pointIndex - 1; t >= 0; --t) {
        const NumberToken& token = s.tokens[t];
        if (token.part == NumberPart::Literal) {
            whole.prepend(token.text);
            continue;
        }
        if (--placesLeft == 0) {
            while (next > 0)
                takeDigit();
        } else if (next > 0) {
            takeDigit();
        }
    }
    // Without a point, roundTo has already rounded to zero decimals.
    if (!s.hasPoint)
        return whole;

    // Fraction part: trailing "#" places drop their zeros.
    const QString fraction = d.fraction.leftJustified(s.decimals, u'0');
    QList<NumberPart> places;
    for (qsizetype t = pointIndex + 1; t < s.tokens.size(); ++t)
        if (s.tokens[t].part != NumberPart::Literal)
            places << s.tokens[t].part;
    qsizetype shown = places.size();
    // Trailing # places are dropped while their digit is 0, and a 0 place stops the trimming. With
    // "0.0#", 1.5 prints as 1.5 and 1.25 as 1.25; "0.#0" prints 1.5 as 1.50.
    while (shown > 0 && places[shown - 1] == NumberPart::Hash && fraction[shown - 1] == u'0')
        --shown;
    QString tail;
    qsizetype place = 0;
    for (qsizetype t = pointIndex + 1; t < s.tokens.size(); ++t) {
        if (s.tokens[t].part == NumberPart::Literal) {
            tail += s.tokens[t].text;
        } else {
            if (place < shown)
                tail += fraction[place];
            ++place;
        }
    }
    // The regional decimal point is written even when no fraction digit shows: "0.#" with 3 gives
    // "3.".
    return whole + regional.decimalPoint + tail;
}

QString escaped(const QString& text)
{
    QString out;
    // Escaping every character keeps a currency symbol that contains format characters literal.
    for (const QChar c : text)
        out += u'\\' + QString(c);
    return out;
}

// The pattern behind a named number format; empty when `format` is no name. "General Number"
// is the plain text and has no pattern.
QString namedNumberPattern(const QString& format)
{
    // Names compare without regard to case. The currency symbol comes from the regional settings
    // and is escaped into a literal.
    if (format.compare(u"Currency", Qt::CaseInsensitive) == 0)
        return escaped(RegionalSettings::instance().currencySymbol) + QStringLiteral("#,##0.00");
    if (format.compare(u"Fixed", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    if (format.compare(u"Standard", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (format.compare(u"Percent", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00%");
    return {};
}

// A number format read once: its sections as written and as parsed. When it writes every amount
// as "#,##0.00" or "0.00" do (one such section; or those, the same with a "-" before it for
// negative amounts, and "0.00" for zero), it says so, and amounts take the short way.
struct ParsedFormat
{
    // The key compared on cache lookup; the other fields are derived from it.
    QString text;
    QStringList sections;
    QList<NumberSection> parsed;
    bool twoDecimals = false;
    bool grouping = false;
    // Per section: an amount of two decimals between literal texts (" DR " after a balance),
    // written the short way.
    struct Amount
    {
        // Whether the part between the leading and trailing literal is exactly the two-decimal
        // shape.
        bool shaped = false;
        bool grouping = false;
        QString before, after;
    };
    QList<Amount> amounts;
};

// Places of "#,##0.00" or "0.00": hashes, one zero, the point and two zeros; no literal.
bool isAmountShape(const NumberSection& s, qsizetype from = 0, qsizetype end = -1)
{
    const QList<NumberToken>& t = s.tokens;
    if (end < 0)
        end = t.size();
    // Needs at least the four tokens of "0.00", so percent or any other number of decimals fails
    // at once.
    if (s.percent || s.decimals != 2 || end - from < 4)
        return false;
    qsizetype i = from;
    // Leading hashes are skipped. Commas leave no tokens, so "#,##0.00" reads as Hash Hash Hash
    // Zero Point Zero Zero with grouping set.
    while (i < end && t[i].part == NumberPart::Hash)
        ++i;
    return i + 4 == end && t[i].part == NumberPart::Zero && t[i + 1].part == NumberPart::Point
           && t[i + 2].part == NumberPart::Zero && t[i + 3].part == NumberPart::Zero;
}

ParsedFormat::Amount amountOf(const NumberSection& s)
{
    ParsedFormat::Amount a;
    const QList<NumberToken>& t = s.tokens;
    qsizetype from = 0, end = t.size();
    // Only one literal token at each end is split off, so a literal inside the number fails the
    // shape.
    if (from < end && t[from].part == NumberPart::Literal)
        a.before = t[from++].text;
    if (end > from && t[end - 1].part == NumberPart::Literal)
        a.after = t[--end].text;
    a.shaped = isAmountShape(s, from, end);
    a.grouping = s.grouping;
    return a;
}

void classify(ParsedFormat& f)
{
    for (const NumberSection& section : f.parsed)
        f.amounts.append(amountOf(section));
    // The per-section amounts are filled first; whole-format two-decimal writing needs the first
    // section in amount shape.
    if (f.parsed.isEmpty() || !isAmountShape(f.parsed[0]))
        return;
    const bool grouping = f.parsed[0].grouping;
    if (f.sections.size() == 1) {
        f.twoDecimals = true;
    } else if (f.sections.size() == 3) {
        const NumberSection& negative = f.parsed[1];
        // The negative section must be a literal "-" followed by the same shape with the same
        // grouping. A two-section format never qualifies for twoDecimals.
        const bool minus = !negative.tokens.isEmpty() && negative.tokens[0].part == NumberPart::Literal
                           && negative.tokens[0].text == u"-" && isAmountShape(negative, 1)
                           && negative.grouping == grouping;
        f.twoDecimals = minus && isAmountShape(f.parsed[2]);
    }
    f.grouping = grouping;
}

// Reports format thousands of amounts with one or two patterns: the last few are kept read.
const ParsedFormat& parsedFormat(const QString& format)
{
    // Eight entries per thread, replaced in turn. An entry with no sections is unused, since
    // splitSections always yields at least one.
    static thread_local std::array<ParsedFormat, 8> recent;
    static thread_local std::size_t next = 0;
    for (const ParsedFormat& f : recent)
        if (!f.sections.isEmpty() && f.text == format)
            return f;
    ParsedFormat& f = recent[next];
    next = (next + 1) % recent.size();
    // Reset before refilling, so the replaced entry's lists and amounts do not carry over.
    f = ParsedFormat();
    f.text = format;
    f.sections = splitSections(format);
    for (const QString& section : f.sections)
        f.parsed.append(parseNumberSection(section));
    classify(f);
    // The entry is overwritten after eight further misses on this thread, so callers use the
    // reference at once.
    return f;
}

// The section of a format that writes a number of this sign (-1, 0 or 1), and whether a "-"
// goes before it: the negative section writes its own sign, if any.
struct SectionChoice
{
    qsizetype section = 0;
    bool minus = false;
};

SectionChoice sectionFor(const ParsedFormat& f, int sign)
{
    // An empty negative or zero section falls back to the first section, which then needs a "-"
    // written before it. With "0.00;(0.00)", -5 uses the second section and gets no extra minus,
    // while zero uses the first.
    if (sign < 0 && f.sections.size() > 1 && !f.sections[1].isEmpty())
        return {1, false};
    if (sign == 0 && f.sections.size() > 2 && !f.sections[2].isEmpty())
        return {2, false};
    return {0, sign < 0};
}

// sign: -1, 0 or 1; `general` is the plain text used without a format.
QString formatNumber(const Decimal& magnitude, int sign, const QString& format, const QString& general)
{
    // An empty format or "General Number" returns the plain text as given.
    if (format.isEmpty() || format.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return general;
    const QString named = namedNumberPattern(format);
    // A named format is parsed and cached through its pattern, not its name.
    const ParsedFormat& f = parsedFormat(named.isEmpty() ? format : named);
    const auto [section, minus] = sectionFor(f, sign);
    // An empty chosen section falls back to the plain text: ";0.00" gives the general text for 5.
    if (f.sections[section].isEmpty())
        return general;
    const QString text = renderSection(f.parsed[section], magnitude);
    return minus ? u'-' + text : text;
}

// "#,##0.00" (grouping) or "0.00" straight from the ten-thousandths: the text the general way
// gives, rounded half away from zero, "-" on any negative amount (so "-0.00" below half a cent),
// with the literal texts of its section around the number.
QString twoDecimals(Currency value, bool grouping, bool minus, const QString& before = QString(),
                    const QString& after = QString())
{
    const quint64 magnitude = magnitudeOf(value.raw());
    // Rounds the ten-thousandths to cents, half away from zero on the magnitude. 12350 (1.2350)
    // gives 123 + 1 = 124 cents, that is 1.24, while 12349 gives 1.23.
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    quint64 whole = cents / 100;
    const int fraction = int(cents % 100);
    const RegionalSettings& regional = RegionalSettings::instance();
    constexpr int Size = 40; // 15 whole digits, 4 separators, point, 2 decimals, sign
    QChar text[Size];
    int at = Size;
    // Written backwards: the two decimals, the point, then the whole digits, with a separator
    // before each further group of three.
    text[--at] = QChar(u'0' + fraction % 10);
    text[--at] = QChar(u'0' + fraction / 10);
    text[--at] = regional.decimalPoint;
    int digits = 0;
    do {
        if (grouping && digits > 0 && digits % 3 == 0)
            text[--at] = regional.groupSeparator;
        text[--at] = QChar(u'0' + int(whole % 10));
        whole /= 10;
        ++digits;
    } while (whole > 0);
    // Without literals the sign goes into the buffer; otherwise it is written before the leading
    // literal.
    if (before.isEmpty() && after.isEmpty()) {
        if (minus)
            text[--at] = u'-';
        return QString(text + at, Size - at);
    }
    QString out;
    out.reserve(1 + before.size() + (Size - at) + after.size());
    if (minus)
        out += u'-';
    out += before;
    out.append(text + at, Size - at);
    out += after;
    return out;
}

// The section the general way takes for the amount, when it is an amount between literals.
std::optional<QString> shapedAmount(const ParsedFormat& f, Currency value)
{
    // Zero picks the third section when one is given, as in formatNumber.
    const int sign = value.isNegative() ? -1 : value.isZero() ? 0 : 1;
    const auto [section, minus] = sectionFor(f, sign);
    // Gives nothing when the chosen section is empty or is not an amount between literals, so the
    // caller takes the general path.
    if (f.sections[section].isEmpty() || !f.amounts[section].shaped)
        return std::nullopt;
    const ParsedFormat::Amount& a = f.amounts[section];
    return twoDecimals(value, a.grouping, minus, a.before, a.after);
}

// ----- Date formats

enum class DatePart {
    Literal, Day, Day2, DayName, DayLongName, ShortDate, LongDate, Month, Month2, MonthName,
    MonthLongName, DayOfYear, Year2, Year4, Hour, Hour2, Minute, Minute2, Second, Second2, AmPm
};

struct DateToken
{
    DatePart part;
    QString text; // literals, and the AM/PM designators as written
};

QList<DateToken> parseDateFormat(const QString& format)
{
    QList<DateToken> tokens;
    auto literal = [&tokens](const QString& t) {
        if (!tokens.isEmpty() && tokens.back().part == DatePart::Literal)
            tokens.back().text += t;
        else
            tokens.append({DatePart::Literal, t});
    };
    auto add = [&tokens](DatePart part) { tokens.append({part, {}}); };
    bool afterHour = false; // "m" and "mm" straight after an hour (separators between) mean minutes
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == u'\\') {
            if (i + 1 < format.size())
                literal(format[++i]);
            continue;
        }
        if (c == u'"') {
            literal(quotedLiteral(format, i));
            continue;
        }
        if (lower == u'a') {
            // "am/pm" is tried before "a/p". The designators keep the case they were written in
            // and are split at "/" when rendering.
            const qsizetype length = format.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0 ? 5
                                     : format.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0 ? 3
                                                                                                  : 0;
            if (length > 0) {
                tokens.append({DatePart::AmPm, format.mid(i, length)});
                i += length - 1;
                afterHour = false;
                continue;
            }
        }
        // Anything other than d, m, y, h, n or s in any case is a literal, so separators such as
        // "/" and ":" pass through.
        if (!QStringView(u"dmyhns").contains(lower)) {
            literal(c);
            continue;
        }
        qsizetype run = 1;
        // A run of the same letter, in any mix of case, makes one token.
        while (i + run < format.size() && format[i + run].toLower() == lower)
            ++run;
        i += run - 1;
        switch (lower.unicode()) {
        case u'd': {
            static const DatePart days[] = {DatePart::Day, DatePart::Day2, DatePart::DayName,
                                            DatePart::DayLongName, DatePart::ShortDate, DatePart::LongDate};
            // Runs of d map by length: d, dd, ddd, dddd, then ddddd for the short date and dddddd
            // for the long date. Longer runs count as six.
            add(days[qMin<qsizetype>(run, 6) - 1]);
            break;
        }
        case u'm':
            // In "hh:mm" the mm is minutes while in "mm/dd" it is a month. Runs of three or more
            // are always month names.
            if (afterHour && run <= 2) {
                add(run == 1 ? DatePart::Minute : DatePart::Minute2);
            } else {
                static const DatePart months[] = {DatePart::Month, DatePart::Month2, DatePart::MonthName,
                                                  DatePart::MonthLongName};
                add(months[qMin<qsizetype>(run, 4) - 1]);
            }
            break;
        case u'y':
            // A single y is the day of the year, yy or yyy a two-digit year, and four or more the
            // full year.
            add(run == 1 ? DatePart::DayOfYear : run < 4 ? DatePart::Year2 : DatePart::Year4);
            break;
        case u'h':
            add(run == 1 ? DatePart::Hour : DatePart::Hour2);
            break;
        case u'n':
            add(run == 1 ? DatePart::Minute : DatePart::Minute2);
            break;
        // Only s is left of the letter set.
        default:
            add(run == 1 ? DatePart::Second : DatePart::Second2);
            break;
        }
        afterHour = lower == u'h';
    }
    return tokens;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString renderDate(const QList<DateToken>& tokens, const QDate& date, const QTime& time)
{
    // Any AM/PM token switches every hour token to the 12-hour clock, where hours 0 and 12 both
    // print as 12.
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        twelveHour = twelveHour || t.part == DatePart::AmPm;
    const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    // Day and month names come from the C locale, so they stay English whatever the system locale.
    const QLocale english = QLocale::c();
    const RegionalSettings& regional = RegionalSettings::instance();
    QString out;
    for (const DateToken& t : tokens) {
        switch (t.part) {
        case DatePart::Literal: out += t.text; break;
        case DatePart::Day: out += QString::number(date.day()); break;
        case DatePart::Day2: out += twoDigits(date.day()); break;
        case DatePart::DayName: out += english.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case DatePart::DayLongName: out += english.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case DatePart::ShortDate: out += date.toString(regional.shortDateFormat); break;
        case DatePart::LongDate: out += date.toString(regional.longDateFormat); break;
        case DatePart::Month: out += QString::number(date.month()); break;
        case DatePart::Month2: out += twoDigits(date.month()); break;
        case DatePart::MonthName: out += english.monthName(date.month(), QLocale::ShortFormat); break;
        case DatePart::MonthLongName: out += english.monthName(date.month(), QLocale::LongFormat); break;
        case DatePart::DayOfYear: out += QString::number(date.dayOfYear()); break;
        // The last two digits of the year, padded to two.
        case DatePart::Year2: out += twoDigits(date.year() % 100); break;
        case DatePart::Year4: out += QString::number(date.year()); break;
        case DatePart::Hour: out += QString::number(hour); break;
        case DatePart::Hour2: out += twoDigits(hour); break;
        case DatePart::Minute: out += QString::number(time.minute()); break;
        case DatePart::Minute2: out += twoDigits(time.minute()); break;
        case DatePart::Second: out += QString::number(time.second()); break;
        case DatePart::Second2: out += twoDigits(time.second()); break;
        case DatePart::AmPm: {
            const QStringList halves = t.text.split(u'/');
            // The first designator is used before noon and the second from noon on.
            out += halves.value(time.hour() < 12 ? 0 : 1);
            break;
        }
        }
    }
    return out;
}

QString formatDate(const QDate& date, const QTime& time, const QString& format)
{
    if (!date.isValid())
        return {};
    // Reports print their lines in date order: the same date comes many times running, and
    // the regional patterns are parsed afresh on every render.
    struct Last
    {
        QDate date;
        QTime time;
        QString format, shortDate, longDate, text;
    };
    // One entry per thread. The regional patterns are part of the key, so a change to the settings
    // is not hidden by the cache.
    thread_local Last last;
    const RegionalSettings& regional = RegionalSettings::instance();
    if (last.date == date && last.time == time && last.format == format && last.shortDate == regional.shortDateFormat
        && last.longDate == regional.longDateFormat)
        return last.text;
    QString pattern = format;
    if (format.isEmpty() || format.compare(u"General Date", Qt::CaseInsensitive) == 0) {
        // The date alone at midnight, the time alone on day zero, else both.
        const bool hasTime = time.isValid() && time != QTime(0, 0);
        if (!hasTime)
            pattern = QStringLiteral("ddddd");
        else if (date == QDate(1899, 12, 30))
            pattern = QStringLiteral("hh:nn:ss");
        else
            pattern = QStringLiteral("ddddd hh:nn:ss");
    } else if (format.compare(u"Short Date", Qt::CaseInsensitive) == 0) {
        pattern = QStringLiteral("ddddd");
    } else if (format.compare(u"Long Date", Qt::CaseInsensitive) == 0) {
        pattern = QStringLiteral("dddddd");
    }
    last = {date, time, format, regional.shortDateFormat, regional.longDateFormat,
            renderDate(parseDateFormat(pattern), date, time.isValid() ? time : QTime(0, 0))};
    return last.text;
}

// A format that holds date or time tokens and no digit places.
bool isDateFormat(const QString& format)
{
    // The named date formats count as date formats without being scanned.
    static const char* const named[] = {"Short Date", "Long Date", "General Date"};
    for (const char* name : named)
        if (format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    bool token = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Escaped and quoted characters are skipped, and a digit place anywhere makes it a number
        // format.
        if (c == u'\\')
            ++i;
        else if (c == u'"')
            quotedLiteral(format, i);
        else if (c == u'0' || c == u'#')
            return false;
        else if (QStringView(u"dmyhns").contains(c.toLower()))
            token = true;
    }
    return token;
}

} // namespace

QString Format(double value, const QString& format)
{
    // Infinity and NaN give empty text.
    if (!std::isfinite(value))
        return {};
    const Decimal magnitude = decimalFromDouble(std::fabs(value));
    const int sign = value < 0 ? -1 : value > 0 ? 1 : 0;
    // The format path gets the magnitude and the sign separately, while the general text already
    // carries the sign.
    return formatNumber(magnitude, sign, format, generalText(magnitude, value < 0));
}

QString Format(Currency value, const QString& format)
{
    // Report cells format thousands of amounts with these patterns ("##,##0.00" groups as
    // "#,##0.00" does).
    if (format == u"#,##0.00" || format == u"##,##0.00")
        return twoDecimals(value, true, value.isNegative());
    if (format == u"0.00")
        return twoDecimals(value, false, value.isNegative());
    // Other unnamed formats use the cached parse: first the whole-format two-decimal shapes, then
    // a shaped amount in the chosen section, before the general renderer.
    if (!format.isEmpty() && namedNumberPattern(format).isEmpty()) {
        const ParsedFormat& f = parsedFormat(format);
        if (f.twoDecimals)
            return twoDecimals(value, f.grouping, value.isNegative());
        if (std::optional<QString> text = shapedAmount(f, value))
            return *text;
    }
    // The exact four decimals of the amount feed the renderer, and Currency::toString is the plain
    // text.
    const Decimal magnitude = decimalFromScaled(magnitudeOf(value.raw()), 4);
    const int sign = value.isNegative() ? -1 : value.isZero() ? 0 : 1;
    return formatNumber(magnitude, sign, format, value.toString());
}

QString Format(qlonglong value, const QString& format)
{
    const int sign = value < 0 ? -1 : value > 0 ? 1 : 0;
    return formatNumber(decimalFromScaled(magnitudeOf(value), 0), sign, format, QString::number(value));
}

QString Format(const QDate& value, const QString& format)
{
    // A date alone is taken at midnight, so General Date prints only the date.
    return formatDate(value, QTime(0, 0), format);
}

QString Format(const QDateTime& value, const QString& format)
{
    return formatDate(value.date(), value.time(), format);
}

QString Format(const QVariant& value, const QString& format)
{
    // Empty and null variants give empty text.
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    // Currency is a registered user type, so it is checked before the switch on built-in type ids.
    if (type == QMetaType::fromType<Currency>())
        return Format(qvariant_cast<Currency>(value), format);
    switch (type.id()) {
    case QMetaType::QDate:
        return Format(value.toDate(), format);
    case QMetaType::QDateTime:
        return Format(value.toDateTime(), format);
    case QMetaType::Bool:
        return Format(value.toBool() ? qlonglong(-1) : qlonglong(0), format); // True is -1
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return Format(value.toLongLong(), format);
    // Unsigned 64-bit values go through double, since they may not fit the signed path.
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return Format(value.toDouble(), format);
    default:
        break;
    }

    // Any other type is formatted from its text.
    const QString text = value.toString();
    if (format.isEmpty())
        return text;
    if (isDateFormat(format)) {
        // Dates kept as ISO text by the database layer.
        const QString trimmed = text.trimmed();
        // Accepts yyyy-MM-dd alone (10 characters), or followed by a space or T and hh:mm:ss (19
        // characters). Any other text under a date format comes back unchanged.
        const QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid() && trimmed.size() == 10)
            return formatDate(date, QTime(0, 0), format);
        const QTime time = QTime::fromString(trimmed.mid(11), QStringLiteral("hh:mm:ss"));
        if (date.isValid() && trimmed.size() == 19 && (trimmed[10] == u' ' || trimmed[10] == u'T') && time.isValid())
            return formatDate(date, time, format);
        return text;
    }
    // Numeric text is tried first as an exact amount of up to four decimals, then as a double.
    // Text that is neither comes back as it was.
    if (const std::optional<Currency> amount = Currency::parse(text))
        return Format(*amount, format);
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? Format(number, format) : text;
}

} // namespace vb

RegionalSettings& RegionalSettings::instance()
{
    // One shared instance, made on first use.
    static RegionalSettings s;
    return s;
}
