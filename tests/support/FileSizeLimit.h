#pragma once

#include <sys/resource.h>

// While alive, this process cannot write a file beyond the given size, as on a disk that fills
// up there: a write past it fails with "File too large" instead of stopping the process. Every
// file the process writes meanwhile is held to it, so keep the limit above any file that other
// work of the test extends (a database written to during it, for one).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
