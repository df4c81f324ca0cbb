/*
 * Reads one regular file through a 256 KB buffer while tracking a logical offset against the size
 * fstat gave at open. read and skip check each request against remaining() first, so an oversized
 * length taken from the archive fails without consuming anything. readInt32 builds on read.
 * close() resets all state, and open() calls it first, so one reader can be reused for file after
 * file.
 */
#include "backup/archive/ArchiveReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 256 * 1024;

} // namespace

ArchiveReader::ArchiveReader() : m_buffer(BufferSize) {}

ArchiveReader::~ArchiveReader()
{
    close();
}

bool ArchiveReader::open(const std::filesystem::path& file)
{
    close();
    m_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat st{};
    // Only regular files are accepted, because the fstat size is what bounds every later read and
    // skip.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        return false;
    }
    m_size = st.st_size;
    m_offset = 0;
    m_start = m_end = 0;
    return true;
}

void ArchiveReader::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = m_offset = 0;
    m_start = m_end = 0;
}

bool ArchiveReader::fill()
{
    m_start = m_end = 0;
    for (;;) {
        const ssize_t n = ::read(m_fd, m_buffer.data(), m_buffer.size());
        // A read interrupted by a signal is retried. End of file or an error leaves the buffer
        // empty and reports false.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_end = static_cast<std::size_t>(n);
        return true;
    }
}

bool ArchiveReader::read(void* data, std::size_t n)
{
    // Refusing before any copy means that a failed call leaves the position unchanged.
    if (m_fd < 0 || static_cast<std::int64_t>(n) > remaining())
        return false;
    auto* out = static_cast<unsigned char*>(data);
    std::size_t left = n;
    while (left > 0) {
        if (m_start == m_end && !fill()) {
            // The file shrank under us: nothing more can be trusted.
            m_offset = m_size;
            return false;
        }
        const std::size_t take = std::min(left, m_end - m_start);
        std::memcpy(out, m_buffer.data() + m_start, take);
        m_start += take;
        out += take;
        left -= take;
    }
    m_offset += static_cast<std::int64_t>(n);
    return true;
}

bool ArchiveReader::readInt32(std::int32_t& value)
{
    unsigned char b[4];
    if (!read(b, 4))
        return false;
    // Little-endian order: the bytes 01 00 00 00 give 1, and FF FF FF FF give -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8
                                      | static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool ArchiveReader::skip(std::int64_t n)
{
    if (m_fd < 0 || n < 0 || n > remaining())
        return false;
    const auto buffered = static_cast<std::int64_t>(m_end - m_start);
    // The descriptor is already ahead of m_start by the buffered bytes, so only the rest is
    // sought. For example, with 100 bytes buffered a skip of 300 seeks 200 and empties the buffer.
    if (n <= buffered) {
        m_start += static_cast<std::size_t>(n);
    } else {
        if (::lseek(m_fd, n - buffered, SEEK_CUR) < 0)
            return false;
        m_start = m_end = 0;
    }
    m_offset += n;
    return true;
}
