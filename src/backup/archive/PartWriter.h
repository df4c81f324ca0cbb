#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One part file of an archive being written. It is written to a temporary file beside its name
// and takes the name only on commit, so a failed run never replaces an archive of that name.
class PartWriter
{
public:
    PartWriter();
    ~PartWriter();
    PartWriter(const PartWriter&) = delete;
    PartWriter& operator=(const PartWriter&) = delete;

    bool create(const std::filesystem::path& finalPath);
    bool isOpen() const { return m_fd >= 0; }
    bool write(const void* data, std::size_t n);
    bool writeInt32(std::int32_t value);
    // Bytes written to this part so far.
    std::int64_t position() const { return m_position; }
    // Flushes to the disk (the disk may be taken out next) and renames over the final name.
    bool commit();
    void discard();

private:
    bool flush();
    void closeAll();

    int m_dirFd = -1;
    int m_fd = -1;
    std::string m_tempName;
    std::string m_finalName;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::int64_t m_position = 0;
    bool m_failed = false;
};
