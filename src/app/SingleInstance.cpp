#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace {

QString& lockFolder()
{
    static QString f;
    return f;
}

std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

namespace SingleInstance {

QString LockFilePath()
{
    QString folder = lockFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("varnholplus.lock"));
}

bool Acquire()
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(LockFilePath());
    // Never stale by age, as the first copy may run for days; a lock left by a copy that
    // crashed is taken over all the same, since its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    heldLock() = std::move(lock);
    return true;
}

void Release()
{
    heldLock().reset();
}

void SetLockFolder(const QString& folder)
{
    lockFolder() = folder;
}

} // namespace SingleInstance
