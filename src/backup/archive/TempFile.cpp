#include "backup/archive/TempFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>

int createTempFileAt(int dirFd, std::string& name)
{
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char text[32];
        std::snprintf(text, sizeof text, ".sw%012llx.tmp", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        const int fd = ::openat(dirFd, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            name = text;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
