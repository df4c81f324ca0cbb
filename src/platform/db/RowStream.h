#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Connection;
class Database;
struct sqlite3_stmt;

// A forward-only read of a SELECT's rows that hands out each column as SQLite holds it (text
// as its UTF-8 bytes, numbers as numbers), for a reader of a great many rows that would
// otherwise make a value object a field a row. The statement is in the engine's dialect with
// "?" values, as for OpenRecordset; errors are raised as DaoError. Column texts stay valid until
// the next call to Next().
class RowStream
{
public:
    RowStream(const Database& database, const QString& sql, const QVariantList& parameters);
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // Runs the statement again from its start with other values (one per "?").
    void Restart(const QVariantList& parameters);
    // Steps to the next row; false after the last.
    bool Next();
    bool IsNull(int column) const;
    bool IsText(int column) const;
    // The column's UTF-8 text; empty for Null.
    QByteArrayView Text(int column) const;
    // The column's value as a recordset's field gives it.
    QVariant Value(int column) const;

private:
    void bind(const QVariantList& parameters);

    Connection& m_connection;
    QByteArray m_sql;
    sqlite3_stmt* m_statement = nullptr;
    QList<int> m_types;
    int m_parameterCount = 0;
    bool m_done = false;
};
