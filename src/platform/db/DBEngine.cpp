/*
 * Keeps the engine's process-wide state in function-local statics: the lock wait and a registry of
 * weak references to the databases opened in this program. OpenDatabases::remember drops closed or
 * destroyed entries before adding a new one, find returns the first open database whose canonical
 * path matches, and SetLockWait stores the new wait and applies it at once through
 * sqlite3_busy_timeout to every database still open.
 */
#include "platform/db/DBEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/OpenDatabases.h"
#include "platform/db/Workspace.h"

#include <QFileInfo>
#include <QList>
#include <sqlite3.h>

namespace {

int& lockWait()
{
    // Starts at 5000 ms and changes only through SetLockWait.
    static int milliseconds = 5000;
    return milliseconds;
}

QList<std::weak_ptr<Database>>& registry()
{
    static QList<std::weak_ptr<Database>> list;
    return list;
}

QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path stands in;
    // otherwise links and relative forms such as "./a.db" and "/x/a.db" resolve to one text.
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

} // namespace

void OpenDatabases::remember(const std::shared_ptr<Database>& database)
{
    // Rebuilt rather than edited in place; weak_ptr entries mean the registry never keeps a
    // Database alive, and expired or closed ones go here.
    QList<std::weak_ptr<Database>> live;
    for (const auto& w : registry())
        if (auto d = w.lock(); d && d->isOpen())
            live.append(w);
    live.append(database);
    registry() = live;
}

std::shared_ptr<Database> OpenDatabases::find(const QString& path)
{
    // Both sides are canonicalised on every lookup, so a database is found even if it was opened
    // by another spelling of its path.
    const QString wanted = canonical(path);
    for (const auto& w : registry())
        if (auto d = w.lock(); d && d->isOpen() && canonical(d->Name()) == wanted)
            return d;
    return nullptr;
}

std::shared_ptr<Workspace> DBEngine::CreateWorkspace(const QString& name, const QString& userName,
                                                     const QString& password, int type)
{
    (void)password;
    (void)type;
    return std::make_shared<Workspace>(name, userName);
}

std::shared_ptr<Database> DBEngine::FindOpenDatabase(const QString& path)
{
    return OpenDatabases::find(path);
}

QString DBEngine::Version()
{
    return QStringLiteral("4.0 (SQLite %1)").arg(QString::fromLatin1(sqlite3_libversion()));
}

void DBEngine::SetLockWait(int milliseconds)
{
    lockWait() = milliseconds;
    for (const auto& w : registry())
        if (auto d = w.lock(); d && d->isOpen())
            sqlite3_busy_timeout(d->connection().handle(), milliseconds);
}

int DBEngine::LockWait()
{
    return lockWait();
}
