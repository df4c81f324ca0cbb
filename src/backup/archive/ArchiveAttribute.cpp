/*
 * Tracks whether a file changed since it was last archived. On FAT it reads and writes the
 * ATTR_ARCH bit through ioctl. Elsewhere an extended attribute stores a stamp of the modification
 * time and size: clear writes it, set removes it, and isSet compares it with the file. Callers go
 * through current(), which returns a replacement installed by install() or a built-in instance.
 */
#include "backup/archive/ArchiveAttribute.h"

#include "backup/archive/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Not owned: whoever installs a replacement keeps it alive until nullptr is installed again.
const ArchiveAttribute* g_installed = nullptr;
constexpr const char* ArchivedAttribute = "user.stashwell.archived";

// What the record of the last archiving holds: the file's modification time and size.
std::string stamp(const struct stat& st)
{
    // The stamp reads "seconds.nanoseconds size". A file with mtime 12 s plus 5 ns and 300 bytes
    // gives "12.000000005 300", so any change to either value breaks the match.
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%09ld %lld", static_cast<long long>(st.st_mtim.tv_sec),
                  static_cast<long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_size));
    return text;
}

// The FAT attributes, when the file lives on a FAT file system.
bool fatAttributes(int fd, __u32& attrs)
{
    return ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attrs) == 0;
}

} // namespace

bool ArchiveAttribute::isSet(const std::filesystem::path& file) const
{
    const FileDescriptor f = FileDescriptor::openForReading(file);
    // A file that cannot be opened counts as changed, so a backup still includes it.
    if (!f.valid())
        return true;
    __u32 attrs = 0;
    if (fatAttributes(f.get(), attrs))
        return (attrs & ATTR_ARCH) != 0;
    struct stat st{};
    if (::fstat(f.get(), &st) != 0)
        return true;
    char value[64];
    const ssize_t n = ::fgetxattr(f.get(), ArchivedAttribute, value, sizeof value);
    // No record, or a read that fails (including a value longer than the 64-byte buffer), counts
    // as changed.
    if (n <= 0)
        return true;
    return std::string(value, static_cast<std::size_t>(n)) != stamp(st);
}

bool ArchiveAttribute::clear(const std::filesystem::path& file) const
{
    const FileDescriptor f = FileDescriptor::openForReading(file);
    if (!f.valid())
        return false;
    __u32 attrs = 0;
    if (fatAttributes(f.get(), attrs)) {
        // Only the archive bit is dropped; the other FAT bits are written back as they were read.
        attrs &= ~static_cast<__u32>(ATTR_ARCH);
        return ::ioctl(f.get(), FAT_IOCTL_SET_ATTRIBUTES, &attrs) == 0;
    }
    struct stat st{};
    if (::fstat(f.get(), &st) != 0)
        return false;
    const std::string value = stamp(st);
    return ::fsetxattr(f.get(), ArchivedAttribute, value.data(), value.size(), 0) == 0;
}

bool ArchiveAttribute::set(const std::filesystem::path& file) const
{
    const FileDescriptor f = FileDescriptor::openForReading(file);
    if (!f.valid())
        return false;
    __u32 attrs = 0;
    if (fatAttributes(f.get(), attrs)) {
        attrs |= ATTR_ARCH;
        return ::ioctl(f.get(), FAT_IOCTL_SET_ATTRIBUTES, &attrs) == 0;
    }
    // ENODATA means there was no record to remove, which already reads as set, so it counts as
    // success.
    return ::fremovexattr(f.get(), ArchivedAttribute) == 0 || errno == ENODATA;
}

const ArchiveAttribute& ArchiveAttribute::current()
{
    // The built-in instance lives for the whole program; an installed replacement takes precedence
    // until nullptr is installed.
    static const ArchiveAttribute fileSystem;
    return g_installed ? *g_installed : fileSystem;
}

void ArchiveAttribute::install(const ArchiveAttribute* replacement)
{
    g_installed = replacement;
}
