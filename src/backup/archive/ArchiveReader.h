#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Reads one part file of an archive, buffered. Every read is checked against what the file
// still holds, so a length taken from the archive can be tested before anything is allocated.
class ArchiveReader
{
public:
    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    bool open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // False, reading nothing, when fewer than n bytes are left.
    bool read(void* data, std::size_t n);
    bool readInt32(std::int32_t& value);
    bool skip(std::int64_t n);
    std::int64_t remaining() const { return m_size - m_offset; }

private:
    bool fill();

    int m_fd = -1;
    std::vector<unsigned char> m_buffer;
    std::size_t m_start = 0; // unread bytes of the buffer: [m_start, m_end)
    std::size_t m_end = 0;
    std::int64_t m_size = 0;
    std::int64_t m_offset = 0; // logical read position in the file
};
