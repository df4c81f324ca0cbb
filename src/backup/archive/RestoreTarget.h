#pragma once

#include "backup/archive/FileDescriptor.h"
#include "backup/archive/ReplacingFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where one restored file goes: a root folder and a path of plain names beneath it. Folders are
// made and walked one name at a time without following links that lead out of the root; the
// data goes to a temporary file beside the target, which takes the target's name only when it
// is complete, so a failed or cancelled file leaves the old one as it was.
class RestoreTarget
{
public:
    enum class Status { Ok, Unsafe, Failed };

    RestoreTarget(std::filesystem::path root, std::vector<std::string> folders, std::string file);
    RestoreTarget(const RestoreTarget&) = delete;
    RestoreTarget& operator=(const RestoreTarget&) = delete;

    // A path the owner chose; taken as it is.
    static std::unique_ptr<RestoreTarget> owned(const std::filesystem::path& path);

    std::filesystem::path fullPath() const;
    // The existing target's last-write time, looked at without following its own link;
    // nothing when there is no target.
    std::optional<std::time_t> existingTime() const;

    // Makes the missing folders and the temporary file.
    Status open();
    bool write(const std::uint8_t* data, std::size_t n);
    // Flushes, gives the file its time (unless nothing) and renames it over the target.
    bool commit(std::optional<std::time_t> time);
    void discard();

private:
    FileDescriptor openFolder(bool create, Status& status) const;

    std::filesystem::path m_root;
    std::vector<std::string> m_folders;
    std::string m_file;
    ReplacingFile m_output;
};
