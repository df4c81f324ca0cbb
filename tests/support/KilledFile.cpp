/*
 * Inspects a database file after a kill: whether its rollback journal begins with a live header,
 * and what SQLite's integrity check reports.
 */
#include "KilledFile.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QByteArray>
#include <QFile>
#include <sqlite3.h>

namespace KilledFile {

bool HotJournal(const QString& path)
{
    QFile journal(path + QStringLiteral("-journal"));
    // A missing journal, or one that cannot be opened, counts as no commit under way.
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    static const char magic[] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    // A journal shorter than eight bytes reads short and never matches.
    return journal.read(8) == QByteArray(magic, 8);
}

QString Integrity(Database& db)
{
    QString result;
    sqlite3_stmt* st = nullptr;
    // Only the first row of the check is returned; the result is empty when preparing or stepping
    // fails.
    if (sqlite3_prepare_v2(db.connection().handle(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return result;
}

QString Integrity()
{
    return Integrity(*MainDatabase);
}

} // namespace KilledFile
