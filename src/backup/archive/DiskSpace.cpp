/*
 * Reports a folder's free space and disk size from statvfs; current hands out the installed
 * replacement or one static file-system instance.
 */
#include "backup/archive/DiskSpace.h"

#include <sys/statvfs.h>

namespace {

const DiskSpace* g_installed = nullptr;

} // namespace

std::optional<std::uint64_t> DiskSpace::freeSpace(const std::filesystem::path& folder) const
{
    struct statvfs st{};
    if (statvfs(folder.c_str(), &st) != 0)
        return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

std::optional<std::uint64_t> DiskSpace::diskSize(const std::filesystem::path& folder) const
{
    struct statvfs st{};
    if (statvfs(folder.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize;
}

const DiskSpace& DiskSpace::current()
{
    static const DiskSpace fileSystem;
    return g_installed ? *g_installed : fileSystem;
}

void DiskSpace::install(const DiskSpace* replacement)
{
    g_installed = replacement;
}
