#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A statement of the engine's dialect, translated by the engine, prepared once on a second,
// read-only connection to the open database's file: the raw SQLite baseline a report's
// statement is measured against. The engine's aggregates are swapped for SQLite's own (Last
// for max, the exact sum for sum), so the plan is SQLite's with the same indexes.
class RawStatement
{
public:
    explicit RawStatement(const QString& jetSql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Empty when it prepared.
    QString error() const { return m_error; }
    QByteArray sql() const { return m_sql; }
    // Binds the texts in order (dates as ISO text), steps every row reading each column, and
    // returns the row count.
    long run(const QList<QByteArray>& parameters);

private:
    QByteArray m_sql;
    QString m_error;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};
