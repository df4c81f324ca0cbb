#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

// A file written beside its name and put in place only when every byte of it has reached the
// disk: a write that fails, a commit that fails, a program that stops half way, each leaves
// the file that stood there before (or none). Every write is checked to its last byte; a
// short write is tried again for the rest, so a failure names the system's cause ("No space
// left on device") rather than an unknown error. The file is readable by its owner only.
//
// It shows nothing: callers report errorString() as they see fit.
class WholeFile
{
public:
    explicit WholeFile(const QString& fileName);
    // A file opened and not committed is discarded.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts the new contents; False (with errorString) when the file cannot be made.
    bool open();
    // Writes all of bytes; False (with errorString) when any byte could not be written. After a
    // failure the file takes nothing more and commit fails.
    bool write(const QByteArray& bytes);
    // Puts the whole file in place under its name; False (with errorString) leaves the old file.
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();

    bool isOpen() const;
    QString fileName() const { return m_fileName; }
    QString errorString() const { return m_error; }

private:
    bool failed(const QString& error);

    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};
