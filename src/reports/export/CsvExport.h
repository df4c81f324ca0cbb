#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class Recordset;

// The transaction lines of a period, for all accounts or one, written as a comma-separated
// file of chosen fields. Every field is followed by a comma and every line by CR LF, the header
// included; text fields stand in double quotes (inner quotes doubled), other values bare unless
// they hold a comma, a quote or a line break. The file is Windows-1252, the system's code page:
// other characters, and the null character, are written as "?". It is written whole or not at
// all, readable by its owner only.
class CsvExport
{
public:
    static constexpr int FieldCount = 20;
    // The list caption (bilingual) and the query column of entry i of the field table.
    static QString Caption(int i);
    static QString FieldName(int i);

    // The lines of the period in key order, read forward only (a large period is never held in
    // memory); the one account when oneAccount is true (an empty account finds nothing).
    static std::shared_ptr<Recordset> OpenLines(const QDate& from, const QDate& to, bool oneAccount, const QString& accNo);
    // Its statement: the two dates, then the account when oneAccount is true.
    static QString LinesSql(bool oneAccount);

    // Writes the header and one line per row of lines for the chosen entries, in their order;
    // changedValues counts the values that held a character written as "?". False, with the
    // reason in error, when the file could not be written; the target is then as it was.
    static bool Write(const QString& path, const QList<int>& fields, Recordset& lines, QString& error,
                      int& changedValues);
};
