#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Free space and size of the disk that holds a folder, from its file system. Tests install a
// replacement that reports what they need.
class DiskSpace
{
public:
    virtual ~DiskSpace() = default;

    // Nothing when the folder cannot be reached (no disk in the drive).
    virtual std::optional<std::uint64_t> freeSpace(const std::filesystem::path& folder) const;
    virtual std::optional<std::uint64_t> diskSize(const std::filesystem::path& folder) const;

    // The object in use: the file system's unless a replacement is installed.
    static const DiskSpace& current();
    // Installs a replacement (not owned); nullptr restores the file system's.
    static void install(const DiskSpace* replacement);
};
