#pragma once

#include <QString>
#include <sys/resource.h>

// While alive, no file this process writes can grow beyond the given size: a write past it fails
// as a full disk would, with "File too large" (the signal that would end the process is ignored
// meanwhile). It holds only around the one operation under test: the fixtures' databases are
// read, never grown, while it stands.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // The system's text for a write that met the limit.
    static QString Reason();

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
