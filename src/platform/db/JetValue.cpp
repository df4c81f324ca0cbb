/*
 * Converts between Qt values and SQLite storage according to Jet column types. DDL type names map
 * to JetType and back to the declared types that columns are created with. bindValue turns a
 * QVariant into a parameter shaped for the target column. readColumn and readValue turn stored
 * values back into QVariants through one shared conversion. Dates travel as ISO text, either
 * "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", and are read back as local times through a per-thread
 * cached offset. Booleans are stored as -1 and 0. Currency amounts are checked against
 * MaxStoredCurrencyRaw before storage.
 */
#include "platform/db/JetValue.h"

#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/format/Currency.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>

int daoTypeNumber(JetType type)
{
    switch (type) {
    case JetType::Text: return dbText;
    case JetType::Memo: return dbMemo;
    case JetType::Byte: return dbByte;
    case JetType::Integer: return dbInteger;
    case JetType::Long: return dbLong;
    case JetType::Currency: return dbCurrency;
    case JetType::Single: return dbSingle;
    case JetType::Double: return dbDouble;
    case JetType::Date: return dbDate;
    case JetType::Boolean: return dbBoolean;
    // Binary has no named constant here; Unknown falls back to dbText below.
    case JetType::Binary: return 11; // long binary
    case JetType::Unknown: break;
    }
    return dbText;
}

bool isNumericType(JetType type)
{
    switch (type) {
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Currency:
    case JetType::Single:
    case JetType::Double:
    // Boolean counts as numeric, since it is stored as -1 or 0.
    case JetType::Boolean:
        return true;
    default:
        return false;
    }
}

bool isTextType(JetType type)
{
    return type == JetType::Text || type == JetType::Memo;
}

JetType jetTypeFromDdl(const QString& n)
{
    // The lookup is exact and case-sensitive; jetTypeFromDeclared uppercases before calling.
    // Unlisted names give Unknown.
    static const QHash<QString, JetType> names = {
        {QStringLiteral("TEXT"), JetType::Text},         {QStringLiteral("CHAR"), JetType::Text},
        {QStringLiteral("VARCHAR"), JetType::Text},      {QStringLiteral("STRING"), JetType::Text},
        {QStringLiteral("NVARCHAR"), JetType::Text},     {QStringLiteral("NCHAR"), JetType::Text},
        {QStringLiteral("CHARACTER"), JetType::Text},    {QStringLiteral("ALPHANUMERIC"), JetType::Text},
        {QStringLiteral("MEMO"), JetType::Memo},         {QStringLiteral("LONGTEXT"), JetType::Memo},
        {QStringLiteral("NOTE"), JetType::Memo},         {QStringLiteral("NTEXT"), JetType::Memo},
        {QStringLiteral("LONGCHAR"), JetType::Memo},     {QStringLiteral("BYTE"), JetType::Byte},
        {QStringLiteral("TINYINT"), JetType::Byte},      {QStringLiteral("INTEGER1"), JetType::Byte},
        {QStringLiteral("SHORT"), JetType::Integer},     {QStringLiteral("SMALLINT"), JetType::Integer},
        {QStringLiteral("INTEGER2"), JetType::Integer},  {QStringLiteral("LONG"), JetType::Long},
        {QStringLiteral("INT"), JetType::Long},          {QStringLiteral("INTEGER"), JetType::Long},
        {QStringLiteral("INTEGER4"), JetType::Long},     {QStringLiteral("COUNTER"), JetType::Long},
        {QStringLiteral("AUTOINCREMENT"), JetType::Long}, {QStringLiteral("IDENTITY"), JetType::Long},
        {QStringLiteral("CURRENCY"), JetType::Currency}, {QStringLiteral("MONEY"), JetType::Currency},
        {QStringLiteral("SINGLE"), JetType::Single},     {QStringLiteral("REAL"), JetType::Single},
        {QStringLiteral("FLOAT4"), JetType::Single},     {QStringLiteral("IEEESINGLE"), JetType::Single},
        {QStringLiteral("DOUBLE"), JetType::Double},     {QStringLiteral("FLOAT"), JetType::Double},
        {QStringLiteral("FLOAT8"), JetType::Double},     {QStringLiteral("NUMBER"), JetType::Double},
        {QStringLiteral("NUMERIC"), JetType::Double},    {QStringLiteral("DECIMAL"), JetType::Double},
        {QStringLiteral("IEEEDOUBLE"), JetType::Double}, {QStringLiteral("DATETIME"), JetType::Date},
        {QStringLiteral("DATE"), JetType::Date},         {QStringLiteral("TIME"), JetType::Date},
        {QStringLiteral("TIMESTAMP"), JetType::Date},    {QStringLiteral("YESNO"), JetType::Boolean},
        {QStringLiteral("BIT"), JetType::Boolean},       {QStringLiteral("LOGICAL"), JetType::Boolean},
        {QStringLiteral("LOGICAL1"), JetType::Boolean},  {QStringLiteral("BOOLEAN"), JetType::Boolean},
        {QStringLiteral("BINARY"), JetType::Binary},     {QStringLiteral("VARBINARY"), JetType::Binary},
        {QStringLiteral("LONGBINARY"), JetType::Binary}, {QStringLiteral("OLEOBJECT"), JetType::Binary},
        {QStringLiteral("IMAGE"), JetType::Binary},      {QStringLiteral("GENERAL"), JetType::Binary},
        {QStringLiteral("BLOB"), JetType::Binary},
    };
    return names.value(n, JetType::Unknown);
}

QString declaredTypeFor(JetType type, int size)
{
    switch (type) {
    // A missing or non-positive size becomes 255.
    case JetType::Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case JetType::Memo: return QStringLiteral("LONGTEXT");
    case JetType::Byte: return QStringLiteral("TINYINT");
    case JetType::Integer: return QStringLiteral("SMALLINT");
    case JetType::Long: return QStringLiteral("INTEGER");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::Single: return QStringLiteral("REAL");
    case JetType::Double: return QStringLiteral("DOUBLE");
    // TEXT affinity: ISO dates are compared as stored, never tried as numbers.
    case JetType::Date: return QStringLiteral("DATETIME TEXT");
    case JetType::Boolean: return QStringLiteral("YESNO");
    case JetType::Binary: return QStringLiteral("BLOB");
    case JetType::Unknown: break;
    }
    return QString();
}

JetType jetTypeFromDeclared(const QString& declared, int* size)
{
    QString d = declared.trimmed().toUpper();
    // A type with a space and no parenthesis keeps only its first word, so "DATETIME TEXT" from
    // declaredTypeFor reads back as DATETIME and maps to Date.
    if (const int space = int(d.indexOf(u' ')); space > 0 && !d.contains(u'('))
        d = d.left(space);
    int n = 0;
    const int open = int(d.indexOf(u'('));
    if (open > 0) {
        // "TEXT(50)" gives n = 50 and d = "TEXT".
        n = d.mid(open + 1, d.indexOf(u')') - open - 1).trimmed().toInt();
        d = d.left(open).trimmed();
    }
    JetType t = jetTypeFromDdl(d);
    // Text defaults to 255 and every other type reports 0. For example, "VARCHAR" gives Text with
    // 255, and "INTEGER(4)" gives Long with 0.
    if (t == JetType::Text && n <= 0)
        n = 255;
    if (t != JetType::Text)
        n = 0;
    if (size)
        *size = n;
    return t;
}

QString jetDateLiteralToIso(const QString& text)
{
    // Three accepted shapes, tried in order: month/day/year with an optional time and AM/PM,
    // year-month-day with an optional time, and a time alone.
    static const QRegularExpression mdy(
        QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?$"));
    static const QRegularExpression ymd(
        QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})(?:[\\sT]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression tonly(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    QString ampm;
    const QString t = text.trimmed();
    if (auto r = mdy.match(t); r.hasMatch()) {
        m = r.captured(1).toInt();
        d = r.captured(2).toInt();
        y = r.captured(3).toInt();
        // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930. Three-digit years are
        // kept as written.
        if (r.captured(3).size() <= 2)
            y += y < 30 ? 2000 : 1900;
        hh = r.captured(4).toInt();
        mm = r.captured(5).toInt();
        ss = r.captured(6).toInt();
        ampm = r.captured(7).toUpper();
    } else if (auto r2 = ymd.match(t); r2.hasMatch()) {
        y = r2.captured(1).toInt();
        m = r2.captured(2).toInt();
        d = r2.captured(3).toInt();
        hh = r2.captured(4).toInt();
        mm = r2.captured(5).toInt();
        ss = r2.captured(6).toInt();
    } else if (auto r3 = tonly.match(t); r3.hasMatch()) {
        // A time alone is placed on 1899-12-30, so "3:15 PM" gives "1899-12-30 15:15:00".
        y = 1899;
        m = 12;
        d = 30;
        hh = r3.captured(1).toInt();
        mm = r3.captured(2).toInt();
        ss = r3.captured(3).toInt();
        ampm = r3.captured(4).toUpper();
    } else {
        return QString();
    }
    // 12 PM stays 12 and 12 AM becomes 0. An hour already past 12 keeps its value even with PM.
    if (ampm == QStringLiteral("PM") && hh < 12)
        hh += 12;
    if (ampm == QStringLiteral("AM") && hh == 12)
        hh = 0;
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    // Out-of-range parts, such as a month of 13 or an hour of 25, give "".
    if (!date.isValid() || !time.isValid())
        return QString();
    return isoFromDateTime(QDateTime(date, time));
}

QString isoFromDate(const QDate& value)
{
    if (!value.isValid())
        return QString();
    return value.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoFromDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QTime t = value.time();
    // Midnight drops the time part, so a date and the same date at midnight are stored
    // identically. Milliseconds are never written.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return isoFromDate(value.date());
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool looksLikeIsoDate(const QString& s)
{
    // Only the shape is checked, digits and separators; ranges are left to dateTimeFromIso.
    if (s.size() != 10 && s.size() != 19)
        return false;
    auto dig = [&](int i) { return s[i].isDigit(); };
    if (!(dig(0) && dig(1) && dig(2) && dig(3) && s[4] == u'-' && dig(5) && dig(6) && s[7] == u'-'
          && dig(8) && dig(9)))
        return false;
    if (s.size() == 19)
        return (s[10] == u' ' || s[10] == u'T') && dig(11) && dig(12) && s[13] == u':' && dig(14)
            && dig(15) && s[16] == u':' && dig(17) && dig(18);
    return true;
}

namespace {

// The span of wall-clock time (as milliseconds of the same date and time in UTC) in which the
// system zone keeps one offset, kept a day clear of the transitions at either end.
struct LocalSpan
{
    // Start of the span, in wall-clock milliseconds, inclusive. The default 0..0 span is empty, so
    // the first call always takes the exact way.
    qint64 from = 0;
    // End of the span, exclusive.
    qint64 to = 0;
    // Seconds east of UTC throughout the span.
    int offset = 0;
};

constexpr qint64 MsPerDay = 86400000;

// The local date and time. A local QDateTime asks the C library for the zone at every
// construction (re-reading the zone file each time when TZ is unset); between two transitions
// the offset is fixed, so the zone is asked once per span and the value carries that offset: the
// same instant, date and time as the local value.
QDateTime localDateTime(const QDate& d, const QTime& t)
{
    thread_local LocalSpan span;
    // Days since 1970-01-01 times a day's milliseconds, plus the time of day. For example,
    // 1970-01-02 at 12:00 gives 86400000 + 43200000 = 129600000.
    const qint64 wall = (d.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * MsPerDay + t.msecsSinceStartOfDay();
    if (wall >= span.from && wall < span.to)
        return QDateTime(d, t, Qt::OffsetFromUTC, span.offset);
    const QDateTime exact(d, t);
    if (!exact.isValid())
        return exact;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return exact;
    const int offset = exact.offsetFromUtc();
    const qint64 shift = qint64(offset) * 1000;
    LocalSpan found{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), offset};
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData before = zone.previousTransition(exact);
        const QTimeZone::OffsetData after = zone.nextTransition(exact);
        // Each transition's UTC instant is moved to wall time with the current offset, then pulled
        // a day inward. A zone without transitions leaves the span unbounded.
        if (before.atUtc.isValid())
            found.from = before.atUtc.toMSecsSinceEpoch() + shift + MsPerDay;
        if (after.atUtc.isValid())
            found.to = after.atUtc.toMSecsSinceEpoch() + shift - MsPerDay;
    }
    // Near a transition (a gap or a repeated hour) every value takes the exact way.
    if (wall >= found.from && wall < found.to && zone.offsetFromUtc(exact) == offset)
        span = found;
    return exact;
}

} // namespace

QDateTime dateTimeFromIso(const QString& s)
{
    if (!looksLikeIsoDate(s))
        return QDateTime();
    auto number = [&s](int from, int length) {
        int n = 0;
        // Digits were already checked by looksLikeIsoDate, so they are read directly.
        for (int i = from; i < from + length; ++i)
            n = n * 10 + (s[i].unicode() - u'0');
        return n;
    };
    const QDate d(number(0, 4), number(5, 2), number(8, 2));
    QTime t(0, 0, 0);
    if (s.size() == 19)
        t = QTime(number(11, 2), number(14, 2), number(17, 2));
    // Text of the right shape can still name an impossible day, such as month 13, which gives an
    // invalid result.
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return localDateTime(d, t);
}

namespace {

// Encodes straight into a buffer that SQLite takes over: no second copy per bound value.
void bindText(sqlite3_stmt* st, int index, QStringView text)
{
    // Keys and codes are plain ASCII: copy them without an encoder. The text ends with a nul
    // and is copied by SQLite into the parameter's own buffer, which it reuses from row to row,
    // so that neither a CHECK reading it nor the next row needs a fresh allocation.
    char small[256];
    // ASCII text of up to 255 characters with no NUL is copied into the stack buffer. Any other
    // character sends it to the UTF-8 path.
    if (text.size() < qsizetype(sizeof small)) {
        char* end = small;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80 || c.unicode() == 0) {
                end = nullptr;
                break;
            }
            *end++ = char(c.unicode());
        }
        if (end) {
            *end = 0;
            sqlite3_bind_text(st, index, small, -1, SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    // A length of -1 is used only without an embedded NUL; otherwise the explicit length keeps the
    // bytes after it.
    if (!utf8.contains('\0'))
        sqlite3_bind_text(st, index, utf8.constData(), -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_text64(st, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Writes `value` as `width` digits at `out`.
char* digits(char* out, int value, int width)
{
    // Fills from the right. Digits beyond the width are lost: 12345 at width 4 writes "2345",
    // which is why years outside 1..9999 take snprintf.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

void bindIsoDate(sqlite3_stmt* st, int index, const QDate& d, const QTime& t)
{
    if (!d.isValid()) {
        sqlite3_bind_null(st, index);
        return;
    }
    const int year = d.year();
    char buffer[32];
    const bool midnight = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    // snprintf handles negative and five-digit years, which digits cannot write.
    if (year < 1 || year > 9999) {
        const int n = midnight ? std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, d.month(), d.day())
                               : std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, d.month(),
                                               d.day(), t.hour(), t.minute(), t.second());
        sqlite3_bind_text(st, index, buffer, n, SQLITE_TRANSIENT);
        return;
    }
    char* p = digits(buffer, year, 4);
    *p++ = '-';
    p = digits(p, d.month(), 2);
    *p++ = '-';
    p = digits(p, d.day(), 2);
    // Midnight omits the time, matching isoFromDateTime.
    if (!midnight) {
        *p++ = ' ';
        p = digits(p, t.hour(), 2);
        *p++ = ':';
        p = digits(p, t.minute(), 2);
        *p++ = ':';
        p = digits(p, t.second(), 2);
    }
    *p = 0;
    sqlite3_bind_text(st, index, buffer, -1, SQLITE_TRANSIENT);
}

QString textOf(const unsigned char* p, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(p), bytes);
}

} // namespace

void bindValue(sqlite3_stmt* st, int index, const QVariant& value, JetType type)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    const int id = value.metaType().id();
    if (id == qMetaTypeId<Currency>()) {
        const Currency c = value.value<Currency>();
        // A text column gets the amount's text; any other column gets its double.
        if (isTextType(type))
            bindText(st, index, c.toString());
        else
            sqlite3_bind_double(st, index, c.toDouble());
        return;
    }
    switch (id) {
    case QMetaType::Bool:
        // Text columns get "True" or "False"; all others get -1 or 0.
        if (isTextType(type))
            bindText(st, index, value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        else
            sqlite3_bind_int(st, index, value.toBool() ? -1 : 0);
        return;
    case QMetaType::QDate:
        bindIsoDate(st, index, value.toDate(), QTime(0, 0));
        return;
    case QMetaType::QDateTime:
        bindIsoDate(st, index, value.toDateTime().date(), value.toDateTime().time());
        return;
    case QMetaType::QTime:
        // A time alone is stored on 1899-12-30, so midnight binds as just "1899-12-30".
        bindText(st, index, isoFromDateTime(QDateTime(QDate(1899, 12, 30), value.toTime())));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Boolean columns collapse any integer to -1 or 0, text columns get its decimal form, and
        // every other column gets the 64-bit value.
        if (type == JetType::Boolean)
            sqlite3_bind_int(st, index, value.toLongLong() != 0 ? -1 : 0);
        else if (isTextType(type))
            bindText(st, index, QString::number(value.toLongLong()));
        else
            sqlite3_bind_int64(st, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = value.toDouble();
        // Currency columns first round the double to an amount; a value outside its range throws
        // error 6.
        if (type == JetType::Currency) {
            const std::optional<Currency> c = Currency::tryFromDouble(d);
            if (!c)
                throw DaoError(6, QStringLiteral("Overflow"));
            d = c->toDouble();
        }
        if (type == JetType::Boolean)
            sqlite3_bind_int(st, index, d != 0 ? -1 : 0);
        else if (isTextType(type))
            bindText(st, index, QString::number(d, 'g', 15));
        else
            sqlite3_bind_double(st, index, d);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QString:
        // Strings bind as they are, read without a copy through constData. Currency and Date
        // columns go on to parsing below.
        if (type != JetType::Currency && type != JetType::Date) {
            bindText(st, index, *static_cast<const QString*>(value.constData()));
            return;
        }
        break;
    default:
        break;
    }
    QString text = value.toString();
    // Text that parses as an amount binds as a double. Text that does not parse binds unchanged.
    if (type == JetType::Currency) {
        if (auto c = Currency::parse(text)) {
            sqlite3_bind_double(st, index, c->toDouble());
            return;
        }
    }
    // Date literals become ISO text; text that is not recognised passes unchanged.
    if (type == JetType::Date) {
        const QString iso = jetDateLiteralToIso(text);
        if (!iso.isEmpty())
            text = iso;
    }
    bindText(st, index, text);
}

namespace {

// Only the argument that matches storage carries the value; the rest are zero or empty.
QVariant convertStored(int storage, qint64 i, double d, const QString& text, const QByteArray& blob,
                       JetType type)
{
    switch (type) {
    case JetType::Text:
    case JetType::Memo:
        if (storage == SQLITE_INTEGER)
            return QString::number(i);
        if (storage == SQLITE_FLOAT)
            return QString::number(d, 'g', 15);
        return text;
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
        // Integers beyond int stay qlonglong. Floats are rounded by llround, and text that does
        // not parse gives 0.
        if (storage == SQLITE_INTEGER)
            return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                ? QVariant(int(i)) : QVariant(qlonglong(i));
        if (storage == SQLITE_FLOAT)
            return int(std::llround(d));
        return text.toInt();
    case JetType::Currency:
        // A number beyond the range of an amount is read as the number it is, never as 0.
        if (storage == SQLITE_INTEGER)
            return i >= INT64_MIN / Currency::Scale && i <= INT64_MAX / Currency::Scale
                ? QVariant::fromValue(Currency::fromWhole(i)) : QVariant(double(i));
        if (storage == SQLITE_FLOAT) {
            if (const std::optional<Currency> c = Currency::tryFromDouble(d))
                return QVariant::fromValue(*c);
            return d;
        }
        if (auto c = Currency::parse(text))
            return QVariant::fromValue(*c);
        // Text that neither reads as ISO nor parses becomes a zero amount.
        return QVariant::fromValue(Currency());
    case JetType::Single:
    case JetType::Double:
        if (storage == SQLITE_INTEGER)
            return double(i);
        if (storage == SQLITE_FLOAT)
            return d;
        return text.toDouble();
    case JetType::Date: {
        // ISO text becomes a local QDateTime; other text and numbers come back unconverted.
        if (storage == SQLITE_TEXT) {
            const QDateTime dt = dateTimeFromIso(text);
            if (dt.isValid())
                return dt;
            return text;
        }
        if (storage == SQLITE_INTEGER)
            return qlonglong(i);
        return d;
    }
    case JetType::Boolean:
        if (storage == SQLITE_INTEGER)
            return i != 0;
        if (storage == SQLITE_FLOAT)
            return d != 0;
        // The same rule as Field::asBool: only "true" in any case, or "-1".
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("-1");
    case JetType::Binary:
        return blob;
    case JetType::Unknown:
        break;
    }
    // Unknown columns follow storage: integers that fit become int, floats double, blobs
    // QByteArray and anything else text.
    switch (storage) {
    case SQLITE_INTEGER:
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
            ? QVariant(int(i)) : QVariant(qlonglong(i));
    case SQLITE_FLOAT:
        return d;
    case SQLITE_BLOB:
        return blob;
    default:
        return text;
    }
}

} // namespace

QVariant readColumn(sqlite3_stmt* st, int column, JetType type)
{
    // The type is read before any other accessor, since those may convert the value and change
    // what sqlite3_column_type reports.
    const int storage = sqlite3_column_type(st, column);
    switch (storage) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return convertStored(storage, sqlite3_column_int64(st, column), 0, QString(), QByteArray(), type);
    case SQLITE_FLOAT:
        return convertStored(storage, 0, sqlite3_column_double(st, column), QString(), QByteArray(), type);
    case SQLITE_BLOB: {
        // The blob pointer is fetched before its byte count, the order SQLite needs for the count
        // to describe that pointer.
        const QByteArray b(static_cast<const char*>(sqlite3_column_blob(st, column)),
                           sqlite3_column_bytes(st, column));
        return convertStored(storage, 0, 0, QString(), b, type);
    }
    default: {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form.
        const unsigned char* p = sqlite3_column_text(st, column);
        return convertStored(storage, 0, 0, textOf(p, sqlite3_column_bytes(st, column)), QByteArray(), type);
    }
    }
}

QVariant readValue(sqlite3_value* v, JetType type)
{
    const int storage = sqlite3_value_type(v);
    switch (storage) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return convertStored(storage, sqlite3_value_int64(v), 0, QString(), QByteArray(), type);
    case SQLITE_FLOAT:
        return convertStored(storage, 0, sqlite3_value_double(v), QString(), QByteArray(), type);
    case SQLITE_BLOB: {
        const QByteArray b(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        return convertStored(storage, 0, 0, QString(), b, type);
    }
    default: {
        const unsigned char* p = sqlite3_value_text(v);
        return convertStored(storage, 0, 0, textOf(p, sqlite3_value_bytes(v)), QByteArray(), type);
    }
    }
}

// A function result has no column type, so the variant's own type decides. Currency becomes a
// double, Bool -1 or 0, dates ISO text, and other types toString text.
void resultValue(sqlite3_context* ctx, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const int id = value.metaType().id();
    if (id == qMetaTypeId<Currency>()) {
        sqlite3_result_double(ctx, value.value<Currency>().toDouble());
        return;
    }
    switch (id) {
    case QMetaType::Bool:
        sqlite3_result_int(ctx, value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        sqlite3_result_int64(ctx, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, value.toDouble());
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QByteArray u = (id == QMetaType::QDate ? isoFromDate(value.toDate())
                                                      : isoFromDateTime(value.toDateTime())).toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = value.toString().toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

// The magnitude is screened before fromDouble, so the conversion never sees a value past the
// limit.
std::optional<Currency> storableCurrency(double value)
{
    // NaN fails the test too.
    if (!(std::fabs(value) < double(MaxStoredCurrencyRaw + 1) / double(Currency::Scale)))
        return std::nullopt;
    const Currency c = Currency::fromDouble(value);
    // Rounding to the amount's scale can still land just past the limit, so the result is checked
    // again.
    if (c.abs().raw() > MaxStoredCurrencyRaw)
        return std::nullopt;
    return c;
}

std::optional<Currency> storableCurrency(qint64 whole)
{
    // Whole numbers are bounded by the limit divided by the scale, so scaling cannot pass it.
    if (whole > MaxStoredCurrencyRaw / Currency::Scale || whole < -(MaxStoredCurrencyRaw / Currency::Scale))
        return std::nullopt;
    return Currency::fromWhole(whole);
}

bool fitsCurrencyColumn(const QVariant& value)
{
    // Null and Bool always fit.
    if (!value.isValid() || value.isNull())
        return true;
    const int id = value.metaType().id();
    if (id == qMetaTypeId<Currency>())
        return value.value<Currency>().abs().raw() <= MaxStoredCurrencyRaw;
    switch (id) {
    case QMetaType::Bool:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return storableCurrency(value.toDouble()).has_value();
    case QMetaType::QString: {
        const QString text = value.toString();
        if (const auto c = Currency::parse(text))
            return c->abs().raw() <= MaxStoredCurrencyRaw;
        // Text that neither parses as an amount nor reads as a number counts as fitting.
        bool number = false;
        const double d = text.trimmed().toDouble(&number);
        return !number || storableCurrency(d).has_value();
    }
    default:
        break;
    }
    // Other types fit when they do not convert to a whole number, or when that number is within
    // range.
    bool whole = false;
    const qlonglong n = value.toLongLong(&whole);
    if (whole)
        return storableCurrency(qint64(n)).has_value();
    return true;
}
