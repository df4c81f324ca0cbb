/*
 * Buffers bytes 256 KiB at a time into a temporary file that createTempFileAt makes in the
 * target's folder, held open as a descriptor. commit flushes, syncs, closes and renames it over
 * the final name; discard and the destructor unlink it instead. create must come before write, and
 * a failed write sticks until the next create.
 */
#include "backup/archive/PartWriter.h"

#include "backup/archive/TempFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

bool writeAll(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

} // namespace

PartWriter::PartWriter() : m_buffer(kBufferSize) {}

PartWriter::~PartWriter()
{
    discard();
}

bool PartWriter::create(const std::filesystem::path& finalPath)
{
    discard();
    // A bare file name goes into the current folder.
    const std::filesystem::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : ".";
    m_finalName = finalPath.filename().string();
    if (m_finalName.empty())
        return false;
    m_dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        return false;
    m_fd = createTempFileAt(m_dirFd, m_tempName);
    if (m_fd < 0) {
        closeAll();
        return false;
    }
    m_used = 0;
    m_position = 0;
    m_failed = false;
    return true;
}

bool PartWriter::write(const void* data, std::size_t n)
{
    if (m_fd < 0 || m_failed)
        return false;
    const char* bytes = static_cast<const char*>(data);
    // Counts every accepted byte, including those still in the buffer.
    m_position += static_cast<std::int64_t>(n);
    if (m_used + n > m_buffer.size()) {
        if (!flush())
            return false;
        // After the flush, data at least as large as the buffer is written straight through;
        // anything smaller starts the emptied buffer.
        if (n >= m_buffer.size()) {
            m_failed = !writeAll(m_fd, bytes, n);
            return !m_failed;
        }
    }
    std::memcpy(m_buffer.data() + m_used, bytes, n);
    m_used += n;
    return true;
}

bool PartWriter::writeInt32(std::int32_t value)
{
    // Stored low byte first: 0x01020304 is written as 04 03 02 01.
    const auto v = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return write(bytes, 4);
}

bool PartWriter::flush()
{
    if (m_used > 0 && !m_failed)
        m_failed = !writeAll(m_fd, m_buffer.data(), m_used);
    // Emptied even after a failed write, so those bytes are never written again.
    m_used = 0;
    return !m_failed;
}

bool PartWriter::commit()
{
    if (m_fd < 0)
        return false;
    bool ok = flush() && ::fsync(m_fd) == 0;
    // Closed even when the flush or sync failed, so the descriptor is not kept; an error on close
    // also fails the commit.
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    // Renamed relative to the held folder descriptor, so the rename happens in the folder the
    // temporary file was made in.
    ok = ok && ::renameat(m_dirFd, m_tempName.c_str(), m_dirFd, m_finalName.c_str()) == 0;
    if (ok) {
        ::fsync(m_dirFd);
        // Cleared so closeAll does not unlink the file under its new name.
        m_tempName.clear();
    }
    closeAll();
    return ok;
}

void PartWriter::discard()
{
    closeAll();
}

void PartWriter::closeAll()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_dirFd >= 0) {
        // A temporary name still set means the part was never committed, so its file is removed.
        if (!m_tempName.empty())
            ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
        ::close(m_dirFd);
        m_dirFd = -1;
    }
    m_tempName.clear();
    m_used = 0;
}
