#pragma once

#include <QList>
#include <QString>

// The mounted volumes and their sizes as the backup tool's windows see them, replaceable so
// tests can let folders stand in for disks. A volume is known by the folder it is mounted on.
class ToolVolumes
{
public:
    struct Volume
    {
        QString rootPath; // mount point, no trailing separator except for "/"
        QString label;    // volume name; may be empty
    };

    virtual ~ToolVolumes() = default;

    // The volumes a user can back up from or restore to, in mount order.
    virtual QList<Volume> mounted() = 0;
    // Mount point of the first removable volume (a USB stick), empty when none is mounted.
    virtual QString removableRoot() = 0;
    // Free bytes and total bytes of the volume holding path; -1 when it cannot be read
    // (nothing mounted there, no such folder).
    virtual qint64 freeSpace(const QString& path) = 0;
    virtual qint64 totalSize(const QString& path) = 0;
    // The folder of the program file.
    virtual QString programFolder() = 0;

    static ToolVolumes& current();
    // Installs a replacement (not owned); nullptr restores the real file system.
    static void install(ToolVolumes* volumes);

    // As the drive lists show it: the mount point, and the name in brackets when there is one.
    static QString displayText(const Volume& volume);
    // The volume of the list whose mount point holds path (the deepest one); -1 when none does.
    static int volumeOf(const QList<Volume>& volumes, const QString& path);
};
