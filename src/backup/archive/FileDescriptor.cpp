#include "backup/archive/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Repeats a read or write until all n bytes moved; false at an error or an early end.
template <typename Io>
bool transferAll(char* bytes, std::size_t n, Io io)
{
    while (n > 0) {
        const ssize_t done = io(bytes, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileDescriptor FileDescriptor::openForReading(const std::filesystem::path& file)
{
    return FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
}

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    const bool ok = ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

bool FileDescriptor::readExact(void* data, std::size_t n) const
{
    return transferAll(static_cast<char*>(data), n, [this](char* at, std::size_t left) { return ::read(m_fd, at, left); });
}

bool FileDescriptor::writeAll(const void* data, std::size_t n) const
{
    // write() takes the bytes as const; the cast only lets one loop serve both directions.
    return transferAll(const_cast<char*>(static_cast<const char*>(data)), n,
                       [this](char* at, std::size_t left) { return ::write(m_fd, at, left); });
}
