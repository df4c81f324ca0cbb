/*
 * Wraps one translated statement that is prepared once, in the constructor, on a connection of its
 * own. run binds, steps and resets it for each benchmark iteration. The destructor finalizes the
 * statement before closing the connection. A failed prepare leaves SQLite's message in m_error.
 */
#include "RawStatement.h"

#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

RawStatement::RawStatement(const QString& jetSql)
    : m_sql(RawSqlite::EngineSql(jetSql))
    , m_db(RawSqlite::OpenMainDatabase())
{
    if (sqlite3_prepare_v2(m_db, m_sql.constData(), -1, &m_statement, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
}

long RawStatement::run(const QList<QByteArray>& parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(m_statement, i + 1, parameters[i].constData(), int(parameters[i].size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(m_statement);
    long rows = 0;
    while (sqlite3_step(m_statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(m_statement, c));
        ++rows;
    }
    // Resetting after the last row lets the next run start from the top; the bindings stay until
    // they are rebound.
    sqlite3_reset(m_statement);
    return rows;
}
