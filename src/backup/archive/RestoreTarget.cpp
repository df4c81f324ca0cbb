#include "backup/archive/RestoreTarget.h"

#include "backup/archive/TempFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

std::optional<std::string> realPath(const std::filesystem::path& p)
{
    char* resolved = ::realpath(p.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool isBeneath(const std::string& path, const std::string& root)
{
    if (root == "/")
        return true;
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

} // namespace

RestoreTarget::RestoreTarget(std::filesystem::path root, std::vector<std::string> folders, std::string file)
    : m_root(std::move(root)), m_folders(std::move(folders)), m_file(std::move(file))
{
}

RestoreTarget::~RestoreTarget()
{
    discard();
}

std::unique_ptr<RestoreTarget> RestoreTarget::owned(const std::filesystem::path& path)
{
    return std::make_unique<RestoreTarget>(path.parent_path(), std::vector<std::string>{}, path.filename().string());
}

std::filesystem::path RestoreTarget::fullPath() const
{
    std::filesystem::path p = m_root;
    for (const auto& f : m_folders)
        p /= f;
    return p / m_file;
}

// Opens the target's folder, making what is missing when create is set. A link on the way is
// followed only when it stays beneath the root.
int RestoreTarget::openFolder(bool create, Status& status) const
{
    status = Status::Failed;
    std::error_code ec;
    if (create)
        std::filesystem::create_directories(m_root, ec);
    int fd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const auto root = realPath(m_root);
    if (!root) {
        ::close(fd);
        return -1;
    }
    std::string current = *root;
    for (const auto& name : m_folders) {
        int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(fd, name.c_str(), 0777) != 0 && errno != EEXIST) {
                ::close(fd);
                return -1;
            }
            next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        std::string nextPath = current == "/" ? "/" + name : current + "/" + name;
        if (next < 0) {
            struct stat st{};
            if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
                ::close(fd);
                return -1;
            }
            const auto resolved = realPath(nextPath);
            if (!resolved || !isBeneath(*resolved, *root)) {
                ::close(fd);
                if (resolved)
                    status = Status::Unsafe;
                return -1;
            }
            next = ::open(resolved->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            nextPath = *resolved;
        }
        ::close(fd);
        if (next < 0)
            return -1;
        fd = next;
        current = nextPath;
    }
    status = Status::Ok;
    return fd;
}

std::optional<std::time_t> RestoreTarget::existingTime() const
{
    Status status;
    const int fd = openFolder(false, status);
    if (fd < 0)
        return std::nullopt;
    struct stat st{};
    const bool exists = ::fstatat(fd, m_file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(fd);
    if (!exists)
        return std::nullopt;
    return st.st_mtim.tv_sec;
}

RestoreTarget::Status RestoreTarget::open()
{
    discard();
    Status status;
    m_dirFd = openFolder(true, status);
    if (m_dirFd < 0)
        return status;
    m_fd = createTempFileAt(m_dirFd, m_tempName);
    if (m_fd < 0) {
        discard();
        return Status::Failed;
    }
    m_buffer.resize(kBufferSize);
    m_used = 0;
    m_failed = false;
    return Status::Ok;
}

bool RestoreTarget::flush()
{
    const std::uint8_t* data = m_buffer.data();
    std::size_t n = m_used;
    m_used = 0;
    while (n > 0 && !m_failed) {
        const ssize_t done = ::write(m_fd, data, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            m_failed = true;
            break;
        }
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return !m_failed;
}

bool RestoreTarget::write(const std::uint8_t* data, std::size_t n)
{
    if (m_fd < 0 || m_failed)
        return false;
    if (m_used + n > m_buffer.size() && !flush())
        return false;
    std::memcpy(m_buffer.data() + m_used, data, n);
    m_used += n;
    return true;
}

bool RestoreTarget::commit(std::optional<std::time_t> time)
{
    if (m_fd < 0)
        return false;
    bool ok = flush() && ::fsync(m_fd) == 0;
    if (ok && time) {
        const struct timespec times[2] = {{*time, 0}, {*time, 0}};
        ok = ::futimens(m_fd, times) == 0;
    }
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    ok = ok && ::renameat(m_dirFd, m_tempName.c_str(), m_dirFd, m_file.c_str()) == 0;
    if (ok)
        m_tempName.clear();
    discard();
    return ok;
}

void RestoreTarget::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_dirFd >= 0) {
        if (!m_tempName.empty())
            ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
        ::close(m_dirFd);
        m_dirFd = -1;
    }
    m_tempName.clear();
    m_used = 0;
}
