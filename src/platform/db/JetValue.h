#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

// The column types of the engine and the conversions between C++ values and stored values.
// Stored forms: text as TEXT; Yes/No as -1/0; dates as ISO text ("YYYY-MM-DD" at midnight,
// "YYYY-MM-DD HH:MM:SS" otherwise); currency as REAL rounded to four decimals.
enum class JetType {
    Unknown,
    Text,
    Memo,
    Byte,
    Integer,
    Long,
    Currency,
    Single,
    Double,
    Date,
    Boolean,
    Binary
};

// The field type number (dbText, ...) of a type.
int daoTypeNumber(JetType type);
bool isNumericType(JetType type);
bool isTextType(JetType type);

// Jet DDL type name (upper case) -> type; Unknown when it is not a type name.
JetType jetTypeFromDdl(const QString& upperName);
// The declared type written into the file for a column, and back.
QString declaredTypeFor(JetType type, int size);
JetType jetTypeFromDeclared(const QString& declared, int* size);

// "#03/01/2024#" contents (month/day/year, optional time; also year-month-day) -> ISO text;
// empty when not a valid date.
QString jetDateLiteralToIso(const QString& text);
// ISO text of a date or date/time value.
QString isoFromDateTime(const QDateTime& value);
QString isoFromDate(const QDate& value);
// ISO text -> date/time; invalid when the text is not an ISO date.
QDateTime dateTimeFromIso(const QString& text);
bool looksLikeIsoDate(const QString& text);

// Binds a C++ value for a column of the given type (Unknown: by the value's own type).
void bindValue(sqlite3_stmt* statement, int index, const QVariant& value, JetType type);
// Reads a stored value as the given type (Unknown: by the stored type).
QVariant readColumn(sqlite3_stmt* statement, int column, JetType type);
QVariant readValue(sqlite3_value* value, JetType type);
// Sets a function's result from a C++ value.
void resultValue(sqlite3_context* context, const QVariant& value);

// Currency is stored as a double, which holds an amount exactly to four decimals while it has
// at most 15 digits: up to 99,999,999,999.9999 either way. Larger amounts are refused when
// written (Overflow) rather than read back as another amount.
constexpr qint64 MaxStoredCurrencyRaw = Currency::MaxStoredRaw;
std::optional<Currency> storableCurrency(double value);
std::optional<Currency> storableCurrency(qint64 whole);
// Whether a value written to a currency column keeps its amount (Null and text that is no
// number pass: the column takes them as it always has).
bool fitsCurrencyColumn(const QVariant& value);
