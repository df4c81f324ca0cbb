#pragma once

#include "backup/archive/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A file written under a temporary name beside its final one and renamed over it only when
// complete, so a failed or cancelled write never replaces what was there. Writes are buffered.
class ReplacingFile
{
public:
    ReplacingFile();
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool create(const std::filesystem::path& finalPath);
    // In an open folder, which it then owns.
    bool create(FileDescriptor folder, const std::string& finalName);
    bool isOpen() const { return m_file.valid(); }
    bool write(const void* data, std::size_t n);
    // Bytes written so far.
    std::int64_t position() const { return m_position; }
    // Flushes to the disk (a removable disk may be taken out next), gives the file its time
    // unless none, and renames it over the final name.
    bool commit(std::optional<std::time_t> time = std::nullopt);
    void discard();

private:
    bool flush();

    FileDescriptor m_folder;
    FileDescriptor m_file;
    std::string m_tempName;
    std::string m_finalName;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::int64_t m_position = 0;
    bool m_failed = false;
};
