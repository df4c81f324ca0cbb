/*
 * Opens a restored file's folder one plain name at a time by descriptor, so a folder on the way
 * that is a link is entered only after its resolved path is checked against the resolved root.
 * existingTime and open both go through openFolder; only open passes create, which makes missing
 * folders. open hands the opened folder and the file name to m_output, and write, commit and
 * discard forward to it. So open must succeed before writing, and each file ends in either commit
 * or discard.
 */
#include "backup/archive/RestoreTarget.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> realPath(const std::filesystem::path& p)
{
    char* resolved = ::realpath(p.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Compares whole path components. With root "/a/b", "/a/b" and "/a/b/c" are beneath, but "/a/bc"
// is not, because the character after the prefix is 'c' and not '/'.
bool isBeneath(const std::string& path, const std::string& root)
{
    if (root == "/")
        return true;
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

FileDescriptor openSubfolder(int folder, const std::string& name)
{
    return FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

RestoreTarget::RestoreTarget(std::filesystem::path root, std::vector<std::string> folders, std::string file)
    : m_root(std::move(root)), m_folders(std::move(folders)), m_file(std::move(file))
{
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
FileDescriptor RestoreTarget::openFolder(bool create, Status& status) const
{
    // Set first so that every early return reports Failed unless it is marked Unsafe below.
    status = Status::Failed;
    std::error_code ec;
    // An error here is ignored; the open that follows fails if the root still does not exist.
    if (create)
        std::filesystem::create_directories(m_root, ec);
    FileDescriptor folder(::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Links are compared by resolved paths, so the root itself is resolved as well.
    const auto root = realPath(m_root);
    if (!folder.valid() || !root)
        return FileDescriptor();
    std::string current = *root;
    for (const auto& name : m_folders) {
        FileDescriptor next = openSubfolder(folder.get(), name);
        // errno still holds the result of the O_NOFOLLOW openat. Only a missing name is made, and
        // only when create is set.
        if (!next.valid() && errno == ENOENT && create) {
            if (::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST)
                return FileDescriptor();
            next = openSubfolder(folder.get(), name);
        }
        // Avoids a double slash when the current folder is the file system root.
        std::string nextPath = current == "/" ? "/" + name : current + "/" + name;
        if (!next.valid()) {
            struct stat st{};
            // A name that fails to open for any reason other than being a link ends the walk as
            // Failed.
            if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
                return FileDescriptor();
            const auto resolved = realPath(nextPath);
            if (!resolved || !isBeneath(*resolved, *root)) {
                // A link that resolves outside the root reports Unsafe; a dangling link reports
                // Failed.
                if (resolved)
                    status = Status::Unsafe;
                return FileDescriptor();
            }
            next = FileDescriptor(::open(resolved->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            // Later names are joined to the link's resolved path, so the next check starts from
            // where the link actually leads.
            nextPath = *resolved;
        }
        if (!next.valid())
            return FileDescriptor();
        folder = std::move(next);
        current = nextPath;
    }
    status = Status::Ok;
    return folder;
}

std::optional<std::time_t> RestoreTarget::existingTime() const
{
    Status status;
    // With create off, a missing folder on the way means there is no target.
    const FileDescriptor folder = openFolder(false, status);
    struct stat st{};
    if (!folder.valid() || ::fstatat(folder.get(), m_file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    // Whole seconds only; the nanoseconds are dropped.
    return st.st_mtim.tv_sec;
}

RestoreTarget::Status RestoreTarget::open()
{
    Status status;
    FileDescriptor folder = openFolder(true, status);
    // Carries openFolder's own status, so the caller can tell Unsafe from Failed.
    if (!folder.valid())
        return status;
    return m_output.create(std::move(folder), m_file) ? Status::Ok : Status::Failed;
}

bool RestoreTarget::write(const std::uint8_t* data, std::size_t n)
{
    return m_output.write(data, n);
}

bool RestoreTarget::commit(std::optional<std::time_t> time)
{
    return m_output.commit(time);
}

void RestoreTarget::discard()
{
    m_output.discard();
}
