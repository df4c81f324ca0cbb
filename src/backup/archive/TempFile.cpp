/*
 * Makes hidden temporary files with unique names in a folder, and deletes the ones left behind by
 * processes that have ended. A name is ".sw", then 12 lowercase hex digits, then ".tmp". A maker
 * keeps an exclusive flock on its file, so cleanup deletes only files whose lock it can take.
 * Files younger than FreshSeconds are spared, to cover the gap between creating a file and locking
 * it.
 */
#include "backup/archive/TempFile.h"

#include "backup/archive/FileDescriptor.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* Prefix = ".sw";
constexpr const char* Suffix = ".tmp";
constexpr std::size_t HexDigits = 12;
// A file is locked a moment after it is made; one younger than this may be in that moment.
constexpr std::time_t FreshSeconds = 5;

bool isTempName(const char* name)
{
    const std::size_t prefix = std::strlen(Prefix);
    const std::size_t suffix = std::strlen(Suffix);
    // The length must be exactly 3 + 12 + 4 = 19 characters.
    if (std::strlen(name) != prefix + HexDigits + suffix || std::strncmp(name, Prefix, prefix) != 0
        || std::strcmp(name + prefix + HexDigits, Suffix) != 0)
        return false;
    for (std::size_t i = prefix; i < prefix + HexDigits; ++i) {
        const char c = name[i];
        // Lowercase only, matching the %llx output used when the name is made.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
            return false;
    }
    return true;
}

} // namespace

int createTempFileAt(int dirFd, std::string& name)
{
    // Seeded once per process and shared by all calls.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char text[32];
        // The mask keeps 48 bits, which is exactly 12 hex digits with zero padding, so every name
        // matches isTempName.
        std::snprintf(text, sizeof text, ".sw%012llx.tmp", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        const int fd = ::openat(dirFd, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            name = text;
            return fd;
        }
        // A name collision tries a new name; any other error gives up at once. After 100
        // collisions the call also fails with -1.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void removeLeftoverTempFilesAt(int dirFd)
{
    // Cleaning up must not change errno: callers may be about to report why something failed.
    const int cause = errno;
    // A second descriptor is opened because fdopendir takes ownership of its descriptor and
    // closedir closes it; dirFd stays open.
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        errno = cause;
        return;
    }
    // Names are collected first and deleted only after the listing is closed, so the folder does
    // not change while it is read.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTempName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);

    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const FileDescriptor file(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st{};
        // O_NONBLOCK keeps the open from waiting on a non-regular file of that name. With now at
        // 1000, a file changed at 996 is skipped, while one changed at 995 may be removed.
        if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > now - FreshSeconds)
            continue;
        // A running copy holds its file locked; the lock of a killed one went with it.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dirFd, name.c_str(), 0);
    }
    errno = cause;
}

void removeLeftoverTempFiles(const std::filesystem::path& folder)
{
    // A folder that cannot be opened is passed over without any error.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        removeLeftoverTempFilesAt(dir.get());
}
