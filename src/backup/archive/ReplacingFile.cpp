/*
 * Writes a file through FileDescriptor under a temporary name from createTempFileAt, in a folder
 * it keeps open, buffering 256 KiB at a time. commit syncs, stamps and renames the file; discard
 * closes it and unlinks whatever temporary file is left. create must precede write; once a write
 * fails, every later write and flush returns false until the next create.
 */
#include "backup/archive/ReplacingFile.h"

#include "backup/archive/TempFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 256 * 1024;

} // namespace

ReplacingFile::ReplacingFile() = default;

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::create(const std::filesystem::path& finalPath)
{
    const std::filesystem::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : ".";
    // When the folder cannot be opened, the other overload receives an invalid descriptor and
    // refuses it after discarding anything already open.
    return create(FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                  finalPath.filename().string());
}

bool ReplacingFile::create(FileDescriptor folder, const std::string& finalName)
{
    discard();
    if (!folder.valid() || finalName.empty())
        return false;
    // Taken only after the checks; a refused descriptor is closed by the parameter's own
    // destructor on return.
    m_folder = std::move(folder);
    // What a killed run left here would eat the room this one needs.
    removeLeftoverTempFilesAt(m_folder.get());
    m_file = FileDescriptor(createTempFileAt(m_folder.get(), m_tempName));
    if (!m_file.valid()) {
        discard();
        return false;
    }
    m_finalName = finalName;
    // Resized on every create; a buffer already allocated keeps its storage.
    m_buffer.resize(BufferSize);
    m_used = 0;
    m_position = 0;
    m_failed = false;
    return true;
}

bool ReplacingFile::write(const void* data, std::size_t n)
{
    if (!m_file.valid() || m_failed)
        return false;
    m_position += static_cast<std::int64_t>(n);
    if (m_used + n > m_buffer.size()) {
        if (!flush())
            return false;
        // After the flush, data at least as large as the buffer bypasses it; anything smaller
        // starts the emptied buffer.
        if (n >= m_buffer.size()) {
            m_failed = !m_file.writeAll(data, n);
            return !m_failed;
        }
    }
    std::memcpy(m_buffer.data() + m_used, data, n);
    m_used += n;
    return true;
}

bool ReplacingFile::flush()
{
    if (m_used > 0 && !m_failed)
        m_failed = !m_file.writeAll(m_buffer.data(), m_used);
    m_used = 0;
    return !m_failed;
}

bool ReplacingFile::commit(std::optional<std::time_t> time)
{
    if (!m_file.valid())
        return false;
    bool ok = flush() && ::fsync(m_file.get()) == 0;
    if (ok && time) {
        // Access and modification times both get the archived second, with zero nanoseconds.
        const struct timespec times[2] = {{*time, 0}, {*time, 0}};
        ok = ::futimens(m_file.get(), times) == 0;
    }
    // Renamed while still open, and so still locked: no other run may take it for a leftover.
    ok = ok && ::renameat(m_folder.get(), m_tempName.c_str(), m_folder.get(), m_finalName.c_str()) == 0;
    if (ok) {
        m_tempName.clear();
        ::fsync(m_folder.get());
    }
    // Close errors still fail the commit; discard then only closes the folder, since a successful
    // rename has already cleared the temporary name.
    ok = m_file.close() && ok;
    discard();
    return ok;
}

void ReplacingFile::discard()
{
    // Callers report why the write failed: cleaning up must not change errno.
    const int cause = errno;
    // errno is saved before close and unlink can overwrite it, and restored at the end.
    m_file.close();
    if (m_folder.valid() && !m_tempName.empty())
        ::unlinkat(m_folder.get(), m_tempName.c_str(), 0);
    m_folder.close();
    m_tempName.clear();
    m_used = 0;
    errno = cause;
}
