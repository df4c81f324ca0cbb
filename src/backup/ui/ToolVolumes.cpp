/*
 * Finds the volumes a user would back up to or restore to. Mounted volumes are filtered to drop
 * system and pseudo file systems, removable ones are recognised by mount path, and free and total
 * space are measured at the folder that holds a path. volumeOf picks the list entry whose root
 * holds a path most closely, and displayText labels an entry. current() returns an installed
 * replacement or the system implementation.
 */
#include "backup/ui/ToolVolumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool isUserVolume(const QStorageInfo& info)
{
    // Volumes that cannot be read yet, such as an empty drive, are left out.
    if (!info.isValid() || !info.isReady())
        return false;
    const QByteArray type = info.fileSystemType();
    if (type == "tmpfs" || type == "devtmpfs" || type == "squashfs" || type == "proc" || type == "sysfs")
        return false;
    const QString root = info.rootPath();
    // The prefix must be followed by '/', so "/dev" and "/dev/shm" are dropped while "/devel"
    // stays.
    for (const char* system : {"/proc", "/sys", "/dev", "/snap"}) {
        const QString prefix = QString::fromLatin1(system);
        if (root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            return false;
    }
    // /run holds the system's own mounts, but also /run/media, where sticks appear on some systems.
    if (root.startsWith(QLatin1String("/run/")) && !root.startsWith(QLatin1String("/run/media/")))
        return false;
    return true;
}

bool isRemovableMount(const QString& root)
{
    // Removable means only a mount under /media, /run/media or /mnt, judged by path alone.
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
        || root.startsWith(QLatin1String("/mnt/"));
}

// Reads the volume of an existing folder; a path that does not exist yet (the archive about to
// be written) is measured at its folder.
QStorageInfo storageOf(const QString& path)
{
    QFileInfo info(path);
    // A folder is measured as itself, and anything else at its parent folder. If that folder does
    // not exist the result is invalid, and both space queries return -1.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {};
    QStorageInfo storage(folder);
    // refresh makes the figures current.
    storage.refresh();
    return storage;
}

class SystemToolVolumes final : public ToolVolumes
{
public:
    QList<Volume> mounted() override
    {
        QList<Volume> result;
        for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
            if (isUserVolume(info))
                result.append({info.rootPath(), info.name()});
        }
        return result;
    }

    QString removableRoot() override
    {
        // Returns the first match in mount order, or empty text when none matches.
        for (const Volume& volume : mounted()) {
            if (isRemovableMount(volume.rootPath))
                return volume.rootPath;
        }
        return {};
    }

    qint64 freeSpace(const QString& path) override
    {
        const QStorageInfo storage = storageOf(path);
        return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    }

    qint64 totalSize(const QString& path) override
    {
        const QStorageInfo storage = storageOf(path);
        return storage.isValid() && storage.isReady() ? storage.bytesTotal() : -1;
    }

    QString programFolder() override { return QCoreApplication::applicationDirPath(); }
};

SystemToolVolumes g_real;
ToolVolumes* g_current = nullptr;

} // namespace

ToolVolumes& ToolVolumes::current()
{
    return g_current ? *g_current : g_real;
}

void ToolVolumes::install(ToolVolumes* volumes)
{
    g_current = volumes;
}

int ToolVolumes::volumeOf(const QList<Volume>& volumes, const QString& path)
{
    // Example: with roots "/" and "/home" and the path "/home/a/b", both hold it and "/home" wins
    // because it is longer (5 > 1). "/homework" is held only by "/". The result is -1 for an empty
    // list or when no root holds the path.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = QDir::cleanPath(volumes[i].rootPath);
        // "/" is matched on its own, because "/" + "/" would make "//", which no clean path starts
        // with.
        const bool holds = clean == root || root == QLatin1String("/")
            || clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

QString ToolVolumes::displayText(const Volume& volume)
{
    if (volume.label.isEmpty())
        return volume.rootPath;
    // For example, root "/media/stick" with label "DATA" gives "/media/stick [DATA]".
    return volume.rootPath + QStringLiteral(" [") + volume.label + QLatin1Char(']');
}
