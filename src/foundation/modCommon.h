#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The procedures every form and record class of the program uses.
namespace modCommon {

// Shows "Error <n> - <description>", appends two lines to Varnhol.log in the program folder
// and ends the program at once. Every step runs even when an earlier one failed.
[[noreturn]] void FatalError(const QString& ProcName, int ErrNumber, const QString& ErrDescription);

// The SQL text literal of Text: single quotes, inner quotes doubled, one blank after it, and
// ", " after that when AddComma holds True (a bool true or the number -1; nothing else).
QString QuoteSql(const QString& Text, const QVariant& AddComma = QVariant());
// The Jet date literal "#MM/DD/YYYY# " (always "/", time of day dropped), ", " as QuoteSql.
QString QuoteSqlDate(const QDate& Value, const QVariant& AddComma = QVariant());
QString QuoteSqlDate(const QDateTime& Value, const QVariant& AddComma = QVariant());

// The file name of a database path without folder and without its four-character extension.
QString FileTitle(const QString& Path);

} // namespace modCommon
