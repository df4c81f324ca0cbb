#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

class QSaveFile;

// A file written beside its name and put in place only when every byte of it has reached the
// disk: a write that fails, a commit that fails, a program that stops half way, each leaves
// the file that stood there before (or none). Every write is checked to its last byte; a
// short write is tried again for the rest, so a failure names the system's cause ("No space
// left on device") rather than an unknown error. The file is readable by its owner only (the
// files we write hold the congregation's figures and members).
//
// It shows nothing: callers report errorString() as they see fit.
//
//   WholeFile file(path);
//   if (!file.open() || !file.write(bytes) || !file.commit())
//       show(file.errorString());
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
    // Writes all of bytes, straight to the system (no buffer of its own: give it large pieces).
    // After a failure the file takes nothing more and commit fails.
    bool write(QByteArrayView bytes);
    // Syncs and puts the whole file in place under its name; False (with errorString) leaves
    // the old file.
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();

    bool isOpen() const;
    QString fileName() const { return m_fileName; }
    // The reason of the first failure; empty while nothing failed.
    QString errorString() const { return m_error; }

    // The whole of bytes as the file at path; False with the reason in error.
    static bool Write(const QString& path, QByteArrayView bytes, QString& error);
    // A copy of the file at from as the file at to, counted against the size of from to its
    // last byte. False with the file and the reason in error; the file under to stays as it
    // was, and from is only read.
    static bool Copy(const QString& from, const QString& to, QString& error);

private:
    bool failed(const QString& error);

    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};
