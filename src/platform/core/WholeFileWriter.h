#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

// Writes a file whole or not at all. The bytes go to a temporary file beside the target; every
// write and the final flush are checked to the last byte and the data is synced to the disk
// before the new file takes the target's name. Until commit() succeeds an existing file stays
// as it was; after any failure the temporary file is gone and errorString() gives the system's
// reason (a full disk, a missing folder, no permission).
//
// It does not create folders, and it is not a lock: two writers of one file both succeed and
// the later commit wins.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString& path);
    // Drops a file that was not committed.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Starts the temporary file; permissions, when given, are those the new file will have.
    bool open(QFileDevice::Permissions permissions = {});
    // False when not every byte could be written; the writer is then done with.
    bool write(const QByteArray& bytes);
    // Flushes and syncs the temporary file, then puts it in the target's place.
    bool commit();
    // Drops the temporary file; the target keeps what it had.
    void cancel();

    QString fileName() const { return m_file.fileName(); }
    QString errorString() const { return m_error; }

    // open, write and commit for bytes at hand; on failure error (when given) says why.
    static bool writeAll(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         QFileDevice::Permissions permissions = {});

private:
    bool fail(const QString& reason);

    QSaveFile m_file;
    QString m_error;
    bool m_failed = false;
};
