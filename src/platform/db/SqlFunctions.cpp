/*
 * Registers on an SQLite connection the scalar and aggregate functions, named vp_*, that emitted
 * SQL calls to evaluate expressions with the dialect's rules for Null, types, dates and rounding.
 * Each scalar function reads its sqlite3_value arguments through a few shared helpers (text,
 * toNumber, wholeNumber, toDateTime) and answers through sqlite3_result_*. Most of them give Null
 * for a Null argument, and run-time errors go back as error texts such as "Overflow". Dates travel
 * as ISO text, and numbers read as dates are day counts from 30 December 1899. The aggregates keep
 * their running state in SQLite's per-group aggregate context, and vp_failmode reads a flag the
 * caller owns, which must outlive the connection's use of it.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/core/ProgramServices.h"
#include "platform/db/JetValue.h"
#include "platform/db/LikePattern.h"
#include "platform/format/Currency.h"
#include "platform/format/Format.h"

#include <QDateTime>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

// Called first by registerJetFunctionsWithMode, so the collation is in place together with the
// functions.
void registerJetCollation(sqlite3* db);

namespace {

// A day count far beyond the calendar's range is no date (and would overflow milliseconds).
constexpr double MaxDayCount = 4e6;

// SQLite converts a number to its text form here, so numeric arguments read as their digits.
QString text(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray u is
// destroyed when this returns.
void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// A date from a stored value: ISO text, or a day number counted from 30 December 1899.
QDateTime toDateTime(sqlite3_value* v)
{
    // Text is tried as ISO first, then as a date literal converted to ISO. Neither matching gives
    // an invalid QDateTime, which callers turn into Null or an error.
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_TEXT) {
        const QString s = text(v);
        QDateTime d = dateTimeFromIso(s);
        if (!d.isValid()) {
            const QString iso = jetDateLiteralToIso(s);
            if (!iso.isEmpty())
                d = dateTimeFromIso(iso);
        }
        return d;
    }
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        const double days = sqlite3_value_double(v);
        // Written as a negated "<" so that NaN, which fails every comparison, also counts as no
        // date.
        if (!(std::fabs(days) < MaxDayCount))
            return QDateTime();
        const double whole = std::floor(days);
        const QDate base(1899, 12, 30);
        // The fraction is the time of day. For example, -0.25 has floor -1 and fraction 0.75, so
        // it becomes the day before the base at 18:00.
        return QDateTime(base.addDays(qint64(whole)), QTime(0, 0)).addMSecs(qint64(std::llround((days - whole) * 86400000.0)));
    }
    return QDateTime();
}

void resultDate(sqlite3_context* ctx, const QDateTime& d)
{
    // An invalid date becomes Null rather than text.
    if (!d.isValid())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, isoFromDateTime(d));
}

// A number from a stored value; text is read as Val reads it only when it is all number.
bool toNumber(sqlite3_value* v, double& out, bool& integral, qint64& whole)
{
    // sqlite3_value_numeric_type also converts text that reads wholly as a number, so '12' counts
    // as the integer 12. whole is set only for integers, and anything else returns false with the
    // outputs left untouched.
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        whole = sqlite3_value_int64(v);
        out = double(whole);
        integral = true;
        return true;
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        integral = false;
        return true;
    default:
        return false;
    }
}

// Banker's rounding, as the conversion functions do.
double roundHalfEven(double x, int decimals)
{
    // std::nearbyint breaks exact ties to even, and std::round is used for every other case. For
    // example, 2.5 gives 2, 3.5 gives 4 and 3.7 gives 4.
    const double scale = std::pow(10.0, decimals);
    const double y = x * scale;
    double r = std::nearbyint(y); // default rounding mode: to nearest, ties to even
    if (std::fabs(y - std::trunc(y)) != 0.5)
        r = std::round(y);
    return r / scale;
}

// Jet's run-time errors raised inside a statement; the connection maps the texts to numbers.
const char* const OverflowError = "Overflow";
const char* const BadArgumentError = "Invalid procedure call or argument";

// A whole number from a stored value: integers as they are, other numbers rounded half to
// even; false when it lies beyond 64-bit integers (or is not a number at all).
bool wholeNumber(sqlite3_value* v, qint64& out)
{
    // Integers skip rounding, so values beyond 2^53 keep every digit.
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
        out = sqlite3_value_int64(v);
        return true;
    }
    // For example, 2.5 becomes 2 and -2.5 becomes -2, while 1e19 fails the range test below.
    const double r = roundHalfEven(sqlite3_value_double(v), 0);
    // -2^63 is a 64-bit integer, 2^63 is not; NaN fails both tests.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        return false;
    out = qint64(r);
    return true;
}


// ---- text and arithmetic --------------------------------------------------------------

void fnLike(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Slot 1 of the auxiliary data caches the compiled pattern of argument 1, so a constant
    // pattern is compiled once per statement and not once per row. SQLite may drop the data right
    // after sqlite3_set_auxdata, so the pointer is read back. When it is gone, a local pattern
    // serves this one row. The result is 1 or 0.
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        pattern = new LikePattern(text(a[1]));
        sqlite3_set_auxdata(ctx, 1, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            LikePattern local(text(a[1]));
            sqlite3_result_int(ctx, local.matches(text(a[0])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, pattern->matches(text(a[0])) ? 1 : 0);
}

// Doubles are written with 15 significant digits, so 0.30000000000000004 prints as "0.3". Integers
// and text go through SQLite's own text form.
QString numberText(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return QString::number(sqlite3_value_double(v), 'g', 15);
    return text(v);
}

void fnConcat(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // Null arguments are skipped and only all-Null gives Null. For example, vp_concat('a', NULL,
    // 2) gives "a2".
    QString out;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        if (isNull(a[i]))
            continue;
        any = true;
        out += numberText(a[i]);
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, out);
}

// "+" and "-" where the operands are not both known numbers: text + text joins, a date plus a
// number of days is a date, numbers add exactly to four decimals where they are exact.
void addOrSubtract(sqlite3_context* ctx, sqlite3_value** a, bool subtract)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text flags look at the stored type before conversion. toNumber can still find a number
    // in that text, so '1' + '2' adds to 3 while 'a' + 'b' joins.
    const bool textA = sqlite3_value_type(a[0]) == SQLITE_TEXT;
    const bool textB = sqlite3_value_type(a[1]) == SQLITE_TEXT;
    double x = 0, y = 0;
    bool ix = false, iy = false;
    qint64 wx = 0, wy = 0;
    const bool nx = toNumber(a[0], x, ix, wx);
    const bool ny = toNumber(a[1], y, iy, wy);
    if (textA && textB && !subtract && !(nx && ny)) {
        resultText(ctx, text(a[0]) + text(a[1]));
        return;
    }
    // A date is read only from text that is not a number, so numeric text stays a number.
    const QDateTime dx = textA && !nx ? toDateTime(a[0]) : QDateTime();
    const QDateTime dy = textB && !ny ? toDateTime(a[1]) : QDateTime();
    // A day count beyond MaxDayCount added to a date is refused before the millisecond product
    // below could overflow.
    if ((dx.isValid() || dy.isValid()) && ((nx && !(std::fabs(x) < MaxDayCount)) || (ny && !(std::fabs(y) < MaxDayCount)))) {
        sqlite3_result_error(ctx, OverflowError, -1);
        return;
    }
    // A date plus or minus days keeps the fraction as time, so adding 0.5 moves the date by twelve
    // hours.
    if (dx.isValid() && ny) {
        resultDate(ctx, dx.addMSecs(qint64(std::llround((subtract ? -y : y) * 86400000.0))));
        return;
    }
    // Date minus date gives days with a fraction, measured from dy to dx.
    if (dx.isValid() && dy.isValid() && subtract) {
        sqlite3_result_double(ctx, dy.msecsTo(dx) / 86400000.0);
        return;
    }
    // A number plus a date also gives a date. A number minus a date finds ny false here and falls
    // through to the mismatch below.
    if (dy.isValid() && nx && !subtract) {
        resultDate(ctx, dy.addMSecs(qint64(std::llround(x * 86400000.0))));
        return;
    }
    if (!nx || !ny) {
        sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
        return;
    }
    // Whole numbers add as whole numbers while they fit, then as doubles (as SQLite's own "+").
    qint64 whole = 0;
    // The compiler's overflow builtins report whether the exact 64-bit result fits. If it does
    // not, the sum falls to doubles.
    if (ix && iy && !(subtract ? __builtin_sub_overflow(wx, wy, &whole) : __builtin_add_overflow(wx, wy, &whole))) {
        sqlite3_result_int64(ctx, whole);
        return;
    }
    const double r = subtract ? x - y : x + y;
    // When both operands are exact to four decimals, the double result is snapped back to four
    // decimals. For example, 0.1 + 0.2 gives 3000 / 10000 = 0.3.
    const double rx = x * 10000, ry = y * 10000;
    if (std::fabs(rx - std::round(rx)) < 1e-6 && std::fabs(ry - std::round(ry)) < 1e-6)
        sqlite3_result_double(ctx, std::round(r * 10000) / 10000);
    else
        sqlite3_result_double(ctx, r);
}

void fnAdd(sqlite3_context* ctx, int, sqlite3_value** a) { addOrSubtract(ctx, a, false); }
void fnSub(sqlite3_context* ctx, int, sqlite3_value** a) { addOrSubtract(ctx, a, true); }

// Division always yields a double, so 7 / 2 gives 3.5. A zero divisor is reported before dividing,
// and an infinite quotient is reported as Overflow.
void fnDiv(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double y = sqlite3_value_double(a[1]);
    if (y == 0) {
        sqlite3_result_error(ctx, "Division by zero", -1);
        return;
    }
    const double r = sqlite3_value_double(a[0]) / y;
    if (!std::isfinite(r)) {
        sqlite3_result_error(ctx, OverflowError, -1);
        return;
    }
    sqlite3_result_double(ctx, r);
}

// "\\" and Mod: both operands rounded to whole numbers first. Operands beyond 64 bits, and
// the one quotient that does not fit (the smallest number divided by -1), overflow.
void wholeDivision(sqlite3_context* ctx, sqlite3_value** a, bool remainder)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 x = 0, y = 0;
    if (!wholeNumber(a[1], y) || !wholeNumber(a[0], x)) {
        sqlite3_result_error(ctx, OverflowError, -1);
        return;
    }
    if (y == 0) {
        sqlite3_result_error(ctx, "Division by zero", -1);
        return;
    }
    // The divisor -1 is handled apart because the smallest qint64 divided by -1, or taken modulo
    // -1, is undefined in C++. Any remainder by -1 is 0.
    if (y == -1) {
        if (remainder)
            sqlite3_result_int64(ctx, 0);
        else if (x == std::numeric_limits<qint64>::min())
            sqlite3_result_error(ctx, OverflowError, -1);
        else
            sqlite3_result_int64(ctx, -x);
        return;
    }
    sqlite3_result_int64(ctx, remainder ? x % y : x / y);
}

void fnIntDiv(sqlite3_context* ctx, int, sqlite3_value** a) { wholeDivision(ctx, a, false); }
void fnMod(sqlite3_context* ctx, int, sqlite3_value** a) { wholeDivision(ctx, a, true); }

// A NaN result, such as a negative base with a fractional power, gives the bad-argument error. An
// infinite one, such as 10 ^ 400, gives Overflow.
void fnPow(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double r = std::pow(sqlite3_value_double(a[0]), sqlite3_value_double(a[1]));
    if (std::isnan(r))
        sqlite3_result_error(ctx, BadArgumentError, -1);
    else if (std::isinf(r))
        sqlite3_result_error(ctx, OverflowError, -1);
    else
        sqlite3_result_double(ctx, r);
}

// Stored numbers come back unchanged in their own type. Only text is parsed by vb::Val, and it
// always yields a double.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, a[0]);
        return;
    }
    const double r = vb::Val(text(a[0]));
    if (!std::isfinite(r))
        sqlite3_result_error(ctx, OverflowError, -1);
    else
        sqlite3_result_double(ctx, r);
}

// kind is vp_format's third argument. "D" asks for a date and falls through when there is none,
// "C" asks for currency and "B" for Yes/No. Without a hint, text that looks like an ISO date is
// formatted as a date.
QVariant typedForFormat(sqlite3_value* v, const QString& kind)
{
    if (kind == QStringLiteral("D")) {
        const QDateTime d = toDateTime(v);
        if (d.isValid())
            return d;
    }
    if (kind == QStringLiteral("C"))
        return readValue(v, JetType::Currency);
    if (kind == QStringLiteral("B"))
        return readValue(v, JetType::Boolean);
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_TEXT) {
        const QString s = text(v);
        if (looksLikeIsoDate(s))
            return dateTimeFromIso(s);
        return s;
    }
    return readValue(v, JetType::Unknown);
}

// A whole number of no more than nine digits in a format of zeros only ("00"): the digits padded
// with zeros, as the full formatter writes them.
bool paddedWholeNumber(sqlite3_value* value, sqlite3_value* format, char (&out)[24])
{
    // A quick path that skips building a QVariant. For example, 7 with format "000" gives "007".
    // The limits keep the output within nine digits, which fits the buffer.
    if (sqlite3_value_type(value) != SQLITE_INTEGER || sqlite3_value_type(format) != SQLITE_TEXT)
        return false;
    const sqlite3_int64 n = sqlite3_value_int64(value);
    const int width = sqlite3_value_bytes(format);
    if (n < 0 || n > 999999999 || width < 1 || width > 9)
        return false;
    const auto* f = sqlite3_value_text(format);
    for (int i = 0; i < width; ++i)
        if (f[i] != '0')
            return false;
    std::snprintf(out, sizeof out, "%0*lld", width, static_cast<long long>(n));
    return true;
}

// Arguments are the value, the format and a type hint.
void fnFormat(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    char padded[24];
    // The quick path is taken only without a type hint, since a hint such as "C" could change the
    // text.
    if (sqlite3_value_bytes(a[2]) == 0 && paddedWholeNumber(a[0], a[1], padded)) {
        sqlite3_result_text(ctx, padded, -1, SQLITE_TRANSIENT);
        return;
    }
    const QVariant v = typedForFormat(a[0], text(a[2]));
    const QString fmt = isNull(a[1]) ? QString() : text(a[1]);
    // A date with no format gets the General Date form. Other values are formatted with the empty
    // format.
    if (fmt.isEmpty() && v.metaType().id() == QMetaType::QDateTime) {
        resultText(ctx, vb::Format(v, QStringLiteral("General Date")));
        return;
    }
    resultText(ctx, vb::Format(v, fmt));
}

// The second argument is a type hint like vp_format's.
void fnCStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString kind = text(a[1]);
    // A currency value that readValue cannot hold as Currency is reported as Overflow.
    if (kind == QStringLiteral("C")) {
        const QVariant amount = readValue(a[0], JetType::Currency);
        if (amount.metaType() != QMetaType::fromType<Currency>())
            sqlite3_result_error(ctx, OverflowError, -1);
        else
            resultText(ctx, amount.value<Currency>().toString());
        return;
    }
    // Under the "D" hint, text that is not a valid date falls through to plain text.
    if (kind == QStringLiteral("D")) {
        const QDateTime d = toDateTime(a[0]);
        if (d.isValid()) {
            resultText(ctx, vb::Format(QVariant(d), QStringLiteral("General Date")));
            return;
        }
    }
    resultText(ctx, numberText(a[0]));
}

// A negative count is raised to 0, giving empty text. A number is first written through
// numberText.
void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, numberText(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // A number is first written through numberText, so 0.1 + 0.2 comes out as "0.3".
    isNull(a[0]) ? sqlite3_result_null(ctx) : resultText(ctx, numberText(a[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    isNull(a[0]) ? sqlite3_result_null(ctx) : resultText(ctx, numberText(a[0]).toLower());
}

// The count is clamped to 0..65535. Null reads as 0 through sqlite3_value_int and gives empty
// text.
void fnSpace(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const int n = std::clamp(sqlite3_value_int(a[0]), 0, 65535);
    resultText(ctx, QString(n, u' '));
}

// The character comes from the first letter of text, or a space for empty text. A number is taken
// as a character code, so 65 gives "A".
void fnString(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = std::clamp(sqlite3_value_int(a[0]), 0, 65535);
    const QString t = text(a[1]);
    const QChar c = sqlite3_value_type(a[1]) == SQLITE_TEXT ? (t.isEmpty() ? QChar(u' ') : t[0])
                                                            : QChar(sqlite3_value_int(a[1]));
    resultText(ctx, QString(n, c));
}

// A non-negative number gets a leading space for its sign: 5 gives " 5" and -5 gives "-5".
void fnStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = numberText(a[0]);
    resultText(ctx, s.startsWith(u'-') ? s : u' ' + s);
}

// Arguments are the start, the text to search and the text to find. A start below 1, Null
// included, counts as 1. The match ignores case and its position is 1-based, with 0 when not
// found, so 'abcabc' searched for 'C' gives 3.
void fnInstr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int start = std::max(1, sqlite3_value_int(a[0]));
    const qsizetype i = numberText(a[1]).indexOf(numberText(a[2]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, i < 0 ? 0 : i + 1);
}

// CInt, CLng, CByte (and Choose's index): rounded half to even, Overflow outside the type.
template <qint64 Low, qint64 High>
void fnWhole(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Text that is not wholly a number gives Type mismatch, while numeric text is converted.
    // Rounding comes before the range check: 2.5 gives 2, but vp_cint(32767.5) rounds to 32768 and
    // overflows.
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int t = sqlite3_value_numeric_type(a[0]);
    if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) {
        sqlite3_result_error(ctx, "Type mismatch", -1);
        return;
    }
    qint64 w = 0;
    if (!wholeNumber(a[0], w) || w < Low || w > High) {
        sqlite3_result_error(ctx, OverflowError, -1);
        return;
    }
    sqlite3_result_int64(ctx, w);
}

// Integers pass through unchanged, and only doubles go through f.
void roundingFunction(sqlite3_context* ctx, sqlite3_value* v, double (*f)(double))
{
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    double x;
    bool integral;
    qint64 w;
    if (!toNumber(v, x, integral, w)) {
        sqlite3_result_error(ctx, "Type mismatch", -1);
        return;
    }
    if (integral)
        sqlite3_result_int64(ctx, w);
    else
        sqlite3_result_double(ctx, f(x));
}

// Int goes down and Fix toward zero: Int(-2.5) is -3 and Fix(-2.5) is -2.
void fnInt(sqlite3_context* ctx, int, sqlite3_value** a) { roundingFunction(ctx, a[0], [](double x) { return std::floor(x); }); }
void fnFix(sqlite3_context* ctx, int, sqlite3_value** a) { roundingFunction(ctx, a[0], [](double x) { return std::trunc(x); }); }

void fnRound(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // With one argument there are no decimals, and a given count is clamped to 0..15.
    const int decimals = n > 1 ? std::clamp(sqlite3_value_int(a[1]), 0, 15) : 0;
    if (sqlite3_value_numeric_type(a[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(a[0]));
        return;
    }
    const double x = sqlite3_value_double(a[0]);
    // From 2^52 on a double holds no fraction (and scaling could overflow).
    if (!(std::fabs(x) < 4503599627370496.0)) {
        sqlite3_result_double(ctx, x);
        return;
    }
    // Decimal rounding on the shortest text of the number avoids binary noise at the half.
    const double scaled = QString::number(x * std::pow(10.0, decimals), 'g', 15).toDouble();
    double r = std::round(scaled);
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5)
        r = 2.0 * std::round(scaled / 2.0);
    sqlite3_result_double(ctx, r / std::pow(10.0, decimals));
}

void fnSgn(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Text that is not a number reads as 0 and gives 0.
    const double x = sqlite3_value_double(a[0]);
    sqlite3_result_int(ctx, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

void fnSqr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else if (sqlite3_value_double(a[0]) < 0)
        sqlite3_result_error(ctx, BadArgumentError, -1);
    else
        sqlite3_result_double(ctx, std::sqrt(sqlite3_value_double(a[0])));
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const int t = sqlite3_value_numeric_type(a[0]);
    // The result is a Yes/No value, -1 or 0. Numeric text counts as a number, and Null gives 0.
    sqlite3_result_int(ctx, t == SQLITE_INTEGER || t == SQLITE_FLOAT ? -1 : 0);
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Only text is tested, so a number is never a date here although toDateTime would accept it.
    sqlite3_result_int(ctx, sqlite3_value_type(a[0]) == SQLITE_TEXT && toDateTime(a[0]).isValid() ? -1 : 0);
}

// A value written to a Yes/No column: -1 or 0, never Null (Null and False are both 0).
void fnBool(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const int t = sqlite3_value_numeric_type(a[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        // Numeric text is taken here too, so '1' gives -1.
        sqlite3_result_int(ctx, sqlite3_value_double(a[0]) != 0 ? -1 : 0);
        return;
    }
    // Of other text only "true", in any case, is Yes. Any other word, Null included, gives 0.
    const bool yes = t == SQLITE_TEXT && text(a[0]).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    sqlite3_result_int(ctx, yes ? -1 : 0);
}

// A value written to a currency column (and CCur): rounded to four decimals, refused beyond
// the range that the stored form holds exactly. Text that is no number is left to the column.
void fnCurrency(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const int t = sqlite3_value_numeric_type(a[0]);
    if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, a[0]);
        return;
    }
    // storableCurrency yields no value for amounts it cannot hold, and that case becomes Overflow.
    const std::optional<Currency> c = t == SQLITE_INTEGER ? storableCurrency(sqlite3_value_int64(a[0]))
                                                          : storableCurrency(sqlite3_value_double(a[0]));
    if (!c)
        sqlite3_result_error(ctx, OverflowError, -1);
    else
        sqlite3_result_double(ctx, c->toDouble());
}

// ---- dates ----------------------------------------------------------------------------

void fnCDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // A value that is no date gives Null here, not an error.
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        resultDate(ctx, toDateTime(a[0]));
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Months and days outside their range roll over, as DateSerial does.
    const qint64 y = sqlite3_value_int64(a[0]);
    const qint64 m = sqlite3_value_int64(a[1]);
    const qint64 d = sqlite3_value_int64(a[2]);
    if (std::abs(y) > 100000 || std::abs(m) > 1000000 || std::abs(d) > qint64(MaxDayCount)) {
        sqlite3_result_error(ctx, BadArgumentError, -1);
        return;
    }
    const QDate first = QDate(int(y), 1, 1).addMonths(int(m - 1));
    resultDate(ctx, QDateTime(first.addDays(d - 1), QTime(0, 0)));
}

QDateTime addInterval(const QDateTime& d, const QString& interval, qint64 n)
{
    // The interval codes are yyyy, q and m in months, d, y and w in days, ww in weeks, and h, n
    // and s in time. An unknown code gives an invalid date.
    const QString i = interval.toLower();
    const bool months = i == QStringLiteral("yyyy") || i == QStringLiteral("q") || i == QStringLiteral("m");
    // The month count is capped so that n * 3 and the int casts stay within int.
    if (months && std::abs(n) > 1000000)
        return QDateTime();
    if (i == QStringLiteral("yyyy"))
        return d.addYears(int(n));
    if (i == QStringLiteral("q"))
        return d.addMonths(int(n * 3));
    if (i == QStringLiteral("m"))
        return d.addMonths(int(n));
    if (i == QStringLiteral("d") || i == QStringLiteral("y") || i == QStringLiteral("w"))
        return d.addDays(n);
    if (i == QStringLiteral("ww"))
        return d.addDays(n * 7);
    if (i == QStringLiteral("h"))
        return d.addSecs(n * 3600);
    if (i == QStringLiteral("n"))
        return d.addSecs(n * 60);
    if (i == QStringLiteral("s"))
        return d.addSecs(n);
    return QDateTime();
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Arguments are the interval, the count and the date. sqlite3_value_int64 truncates a
    // fractional count toward zero.
    const QDateTime d = toDateTime(a[2]);
    // Counts beyond the calendar in any unit (seconds included) are no date.
    const qint64 n = sqlite3_value_int64(a[1]);
    const bool inRange = std::abs(n) < qint64(MaxDayCount) * 86400;
    const QDateTime r = d.isValid() && inRange ? addInterval(d, text(a[0]), n) : QDateTime();
    if (!r.isValid()) {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    resultDate(ctx, r);
}

void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Arguments are the interval, the start and the end, and the result counts from the start to
    // the end.
    const QDateTime x = toDateTime(a[1]), y = toDateTime(a[2]);
    if (!x.isValid() || !y.isValid()) {
        sqlite3_result_error(ctx, "Type mismatch", -1);
        return;
    }
    const QString i = text(a[0]).toLower();
    qint64 r = 0;
    // Years, quarters and months count boundaries crossed and ignore days, so the last day of one
    // year and the first day of the next differ by 1 year.
    if (i == QStringLiteral("yyyy"))
        r = y.date().year() - x.date().year();
    else if (i == QStringLiteral("q"))
        r = (y.date().year() * 4 + (y.date().month() - 1) / 3) - (x.date().year() * 4 + (x.date().month() - 1) / 3);
    else if (i == QStringLiteral("m"))
        r = (y.date().year() * 12 + y.date().month()) - (x.date().year() * 12 + x.date().month());
    else if (i == QStringLiteral("d") || i == QStringLiteral("y") || i == QStringLiteral("w"))
        r = x.date().daysTo(y.date());
    else if (i == QStringLiteral("ww"))
        r = x.date().daysTo(y.date()) / 7;
    else if (i == QStringLiteral("h"))
        r = x.secsTo(y) / 3600;
    else if (i == QStringLiteral("n"))
        r = x.secsTo(y) / 60;
    else if (i == QStringLiteral("s"))
        r = x.secsTo(y);
    else {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

// The day of a date stored at midnight ("YYYY-MM-DD"), read without a date and time object:
// grouping by month asks it of every line. False for anything else, which takes the full way.
bool storedDay(sqlite3_value* v, QDate& day)
{
    // Exactly ten bytes with dashes at positions 4 and 7 are needed. Text with a time part, and
    // impossible days such as month 13, return false and take the full parsing way.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const unsigned char* s = sqlite3_value_text(v);
    if (sqlite3_value_bytes(v) != 10 || s[4] != '-' || s[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            parts[p] = parts[p] * 10 + (s[i] - '0');
        }
    }
    day = QDate(parts[0], parts[1], parts[2]);
    return day.isValid();
}

// Part codes are 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second and 6 weekday.
template <int Part>
void fnDatePart(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The quick path applies only to the parts that a midnight date fully holds.
    if constexpr (Part <= 2) {
        QDate day;
        if (storedDay(a[0], day)) {
            sqlite3_result_int(ctx, Part == 0 ? day.year() : Part == 1 ? day.month() : day.day());
            return;
        }
    }
    const QDateTime d = toDateTime(a[0]);
    // Unlike vp_cdate, a value that is no date gives an error here rather than Null.
    if (!d.isValid()) {
        sqlite3_result_error(ctx, "Type mismatch", -1);
        return;
    }
    int r = 0;
    switch (Part) {
    case 0: r = d.date().year(); break;
    case 1: r = d.date().month(); break;
    case 2: r = d.date().day(); break;
    case 3: r = d.time().hour(); break;
    case 4: r = d.time().minute(); break;
    case 5: r = d.time().second(); break;
    default: {
        // Weekday: Sunday is 1 unless another first day is given.
        const qint64 given = n > 1 && !isNull(a[1]) ? sqlite3_value_int64(a[1]) : 1;
        if (given < 0 || given > 7) {
            sqlite3_result_error(ctx, BadArgumentError, -1);
            return;
        }
        // Qt numbers Monday as 1 through Sunday as 7, so % 7 + 1 makes Sunday 1. With first day 2
        // (Monday), a Monday gives (2 - 2 + 7) % 7 + 1 = 1.
        const int first = given == 0 ? 1 : int(given); // 0: the system's first day, Sunday here
        const int sundayBased = d.date().dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
        r = (sundayBased - first + 7) % 7 + 1;
    }
    }
    sqlite3_result_int(ctx, r);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDateTime now = ProgramServices::now();
    // "D" gives today at midnight and "T" gives the time on day zero. Anything else gives date and
    // time cut to whole seconds.
    const QString kind = text(a[0]);
    if (kind == QStringLiteral("D"))
        resultDate(ctx, QDateTime(now.date(), QTime(0, 0)));
    else if (kind == QStringLiteral("T"))
        resultDate(ctx, QDateTime(QDate(1899, 12, 30), now.time()));
    else
        resultDate(ctx, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

// ---- aggregates -----------------------------------------------------------------------

// Sums exactly in ten-thousandths while every value is exact to four decimals (currency),
// otherwise as doubles.
struct ExactSum
{
    // raw is the sum in units of 1 / Currency::Scale, and approx is the plain double sum, kept in
    // case raw becomes unusable. count counts the numeric values seen, and anyReal records whether
    // any of them was a double.
    qint64 raw = 0;
    double approx = 0;
    qint64 count = 0;
    bool anyReal = false;
    bool inexact = false;
    bool overflow = false;
};

void sumStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // sqlite3_aggregate_context returns zeroed memory on its first call for a group, which sets
    // every field to its default. It returns null only when memory runs out.
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s || isNull(a[0]))
        return;
    double x;
    bool integral;
    qint64 w;
    // Text that is not a number is skipped and does not count toward the average.
    if (!toNumber(a[0], x, integral, w))
        return;
    ++s->count;
    s->approx += x;
    qint64 part;
    if (integral) {
        if (__builtin_mul_overflow(w, Currency::Scale, &part))
            s->overflow = true;
    } else {
        s->anyReal = true;
        const double scaled = x * double(Currency::Scale);
        const double nearest = std::round(scaled);
        // A double counts as exact when it lies within a small tolerance of a whole number of
        // units. Beyond 9e17 units it is treated as inexact.
        if (std::fabs(scaled - nearest) > 1e-6 + std::fabs(scaled) * 1e-15 || std::fabs(scaled) > 9e17)
            s->inexact = true;
        part = qint64(nearest);
    }
    // Once overflow is set, raw stops changing and only approx is used.
    if (!s->overflow && __builtin_add_overflow(s->raw, part, &s->raw))
        s->overflow = true;
}

void sumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    // A group with no numeric values, or no rows at all, gives Null.
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Integers only give an integer. Otherwise the exact units are divided back, so 0.1 + 0.2 sums
    // to 3000 units and gives 0.3.
    if (s->inexact || s->overflow)
        sqlite3_result_double(ctx, s->approx);
    else if (!s->anyReal)
        sqlite3_result_int64(ctx, s->raw / Currency::Scale);
    else
        sqlite3_result_double(ctx, double(s->raw) / double(Currency::Scale));
}

void avgFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // The average is always a double, divided by the count of numeric values only.
    if (s->inexact || s->overflow)
        sqlite3_result_double(ctx, s->approx / double(s->count));
    else
        sqlite3_result_double(ctx, double(s->raw) / double(Currency::Scale) / double(s->count));
}

struct KeptValue
{
    // value is a copy made by sqlite3_value_dup and owned by the aggregate context until keepFinal
    // frees it.
    sqlite3_value* value = nullptr;
    bool seen = false;
};

template <bool Last>
void keepStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto* k = static_cast<KeptValue*>(sqlite3_aggregate_context(ctx, sizeof(KeptValue)));
    if (!k)
        return;
    // vp_first keeps its first row's value, even when that value is Null, while vp_last replaces
    // it on every row.
    if (k->seen && !Last)
        return;
    if (k->value)
        sqlite3_value_free(k->value);
    k->value = sqlite3_value_dup(a[0]);
    k->seen = true;
}

void keepFinal(sqlite3_context* ctx)
{
    auto* k = static_cast<KeptValue*>(sqlite3_aggregate_context(ctx, 0));
    if (!k || !k->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // sqlite3_result_value copies the value, so it can be freed straight after. The pointer is
    // cleared so no later call frees it a second time.
    sqlite3_result_value(ctx, k->value);
    sqlite3_value_free(k->value);
    k->value = nullptr;
}

// Triggers of relations ask whether a breaking row fails the statement or is skipped.
void fnFailMode(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The flag is read at each call, so a change to it applies without registering again. With no
    // flag the answer is 0.
    const bool* fail = static_cast<const bool*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, fail && *fail ? 1 : 0);
}

void add(sqlite3* db, const char* name, int args, void (*f)(sqlite3_context*, int, sqlite3_value**),
         bool deterministic = true)
{
    // SQLITE_DETERMINISTIC lets SQLite evaluate a call with constant arguments once. Callers pass
    // false for results that change between calls.
    sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0),
                               nullptr, f, nullptr, nullptr, nullptr);
}

} // namespace

void registerJetFunctionsWithMode(sqlite3* db, const bool* failOnError)
{
    // The one-argument and two-argument vp_round and vp_weekday are separate SQLite functions
    // chosen by argument count, and both map to the same C++ function.
    registerJetCollation(db);
    add(db, "vp_like", 2, fnLike);
    add(db, "vp_concat", -1, fnConcat);
    add(db, "vp_add", 2, fnAdd);
    add(db, "vp_sub", 2, fnSub);
    add(db, "vp_div", 2, fnDiv);
    add(db, "vp_intdiv", 2, fnIntDiv);
    add(db, "vp_mod", 2, fnMod);
    add(db, "vp_pow", 2, fnPow);
    add(db, "vp_val", 1, fnVal);
    add(db, "vp_format", 3, fnFormat);
    add(db, "vp_cstr", 2, fnCStr);
    add(db, "vp_right", 2, fnRight);
    add(db, "vp_ucase", 1, fnUCase);
    add(db, "vp_lcase", 1, fnLCase);
    add(db, "vp_space", 1, fnSpace);
    add(db, "vp_string", 2, fnString);
    add(db, "vp_str", 1, fnStr);
    add(db, "vp_instr", 3, fnInstr);
    add(db, "vp_cint", 1, fnWhole<-32768, 32767>);
    add(db, "vp_clng", 1, fnWhole<std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()>);
    add(db, "vp_cbyte", 1, fnWhole<0, 255>);
    add(db, "vp_ccur", 1, fnCurrency);
    add(db, "vp_int", 1, fnInt);
    add(db, "vp_fix", 1, fnFix);
    add(db, "vp_round", 1, fnRound);
    add(db, "vp_round", 2, fnRound);
    add(db, "vp_sgn", 1, fnSgn);
    add(db, "vp_sqr", 1, fnSqr);
    add(db, "vp_isnumeric", 1, fnIsNumeric);
    add(db, "vp_isdate", 1, fnIsDate);
    add(db, "vp_bool", 1, fnBool);
    add(db, "vp_cdate", 1, fnCDate);
    add(db, "vp_dateserial", 3, fnDateSerial);
    add(db, "vp_dateadd", 3, fnDateAdd);
    add(db, "vp_datediff", 3, fnDateDiff);
    add(db, "vp_year", 1, fnDatePart<0>);
    add(db, "vp_month", 1, fnDatePart<1>);
    add(db, "vp_day", 1, fnDatePart<2>);
    add(db, "vp_hour", 1, fnDatePart<3>);
    add(db, "vp_minute", 1, fnDatePart<4>);
    add(db, "vp_second", 1, fnDatePart<5>);
    add(db, "vp_weekday", 1, fnDatePart<6>);
    add(db, "vp_weekday", 2, fnDatePart<6>);
    // vp_now is not deterministic, so every call reads the clock again.
    add(db, "vp_now", 1, fnNow, false);
    // The flag pointer is passed as user data, and const_cast only fits SQLite's void* parameter,
    // since fnFailMode reads it without writing. It is not marked deterministic because its answer
    // depends on the flag.
    sqlite3_create_function_v2(db, "vp_failmode", 0, SQLITE_UTF8, const_cast<bool*>(failOnError),
                               fnFailMode, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "vp_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               sumStep, sumFinal, nullptr);
    sqlite3_create_function_v2(db, "vp_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               sumStep, avgFinal, nullptr);
    // vp_first and vp_last depend on the order in which rows arrive, so they are not marked
    // deterministic.
    sqlite3_create_function_v2(db, "vp_first", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<false>,
                               keepFinal, nullptr);
    sqlite3_create_function_v2(db, "vp_last", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<true>,
                               keepFinal, nullptr);
}

void registerJetFunctions(sqlite3* db)
{
    // Without a flag, vp_failmode always returns 0.
    registerJetFunctionsWithMode(db, nullptr);
}
