#pragma once

#include <cstddef>
#include <filesystem>

// Owns a POSIX file descriptor and closes it.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    static FileDescriptor openForReading(const std::filesystem::path& file);

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when closing reports an error (data that did not reach the disk).
    bool close();

    // Exactly n bytes, or false (also at an early end of file).
    bool readExact(void* data, std::size_t n) const;
    bool writeAll(const void* data, std::size_t n) const;

private:
    int m_fd;
};
