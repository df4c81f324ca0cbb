/*
 * Holds one connection and every statement prepared on it, and finalizes them all before the
 * connection closes. prepare records only the first failure, and failed turns that failure into a
 * skipped benchmark.
 */
#include "RawStatements.h"

#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

RawStatements::RawStatements(bool readOnly)
    : m_db(RawSqlite::OpenMainDatabase(readOnly))
{
}

RawStatements::~RawStatements()
{
    for (sqlite3_stmt* st : m_statements)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

sqlite3_stmt* RawStatements::prepare(const QString& sql)
{
    const QByteArray raw = RawSqlite::EngineSql(sql);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, raw.constData(), -1, &st, nullptr) != SQLITE_OK) {
        // Later failures are dropped, so the message names the first statement that did not
        // prepare.
        if (m_error.empty())
            m_error = sqlite3_errmsg(m_db);
        return nullptr;
    }
    m_statements.push_back(st);
    return st;
}

bool RawStatements::failed(benchmark::State& state) const
{
    if (m_error.empty())
        return false;
    state.SkipWithError(m_error.c_str());
    return true;
}
