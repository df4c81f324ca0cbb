#pragma once

#include <sys/resource.h>

// While alive, this process may write no file beyond `bytes` bytes, as on a disk with that
// much room: a write past it fails with "File too large" instead of raising the signal that
// would end the process. Restores the limit and the signal when it goes.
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
