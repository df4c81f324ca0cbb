#include "RawSqlite.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace RawSqlite {

namespace {

// The lock wait, page cache, sort threads, relations and, for writes, journal and syncs of the
// engine's own connections, so a baseline is measured under the same conditions. Lines go with
// their transaction, as in the program.
void useEngineSettings(sqlite3* db, bool readOnly)
{
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA cache_size=-32768; PRAGMA threads=4; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
    if (!readOnly)
        sqlite3_exec(db, "PRAGMA journal_mode=PERSIST; PRAGMA journal_size_limit=2097152; PRAGMA synchronous=FULL;", nullptr,
                     nullptr, nullptr);
}

} // namespace

sqlite3* Open(const QString& path, bool readOnly)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                    readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    useEngineSettings(db, readOnly);
    // The engine's own text collation: a cheaper stand-in would sort and compare text faster
    // than the program can.
    registerJetFunctions(db);
    return db;
}

bool Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error ? error : "?");
    sqlite3_free(error);
    return false;
}

sqlite3* OpenMainDatabase(bool readOnly)
{
    return Open(MainDatabase->Name(), readOnly);
}

QByteArray EngineSql(const QString& sql)
{
    QByteArray raw = MainDatabase->connection().translate(sql, false)->sql.value(0);
    raw.replace("vp_last(", "max(").replace("vp_first(", "min(").replace("vp_sum(", "sum(");
    return raw;
}

void BindText(sqlite3_stmt* st, int index, const QByteArray& text)
{
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

void step(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
}

long drain(sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    long rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    sqlite3_reset(stmt);
    return rows;
}

} // namespace RawSqlite
