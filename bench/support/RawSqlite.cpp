#include "RawSqlite.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace RawSqlite {

sqlite3* Open(const QString& path, bool readOnly)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                    readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    // Lines go with their transaction, as in the program.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(n1, n2));
        return c != 0 ? c : n1 - n2;
    });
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

sqlite3* OpenMainDatabase()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(MainDatabase->Name()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    registerJetFunctions(db);
    return db;
}

QByteArray EngineSql(const QString& sql)
{
    QByteArray raw = MainDatabase->connection().translate(sql, false)->sql.value(0);
    raw.replace("vp_last(", "max(").replace("vp_sum(", "sum(");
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

} // namespace RawSqlite
