#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file beside the target,
// readable by its owner only (the files we write hold the congregation's figures and members);
// the target is replaced only when every write, the flush and the rename succeeded. After any
// failure the target is as it was, nothing is left beside it, and errorString() gives the
// system's reason ("No space left on device").
//
//   WholeFile file(path);
//   if (!file.open() || !file.write(bytes) || !file.commit())
//       show(file.errorString());
class WholeFile
{
public:
    // Without a commit the temporary file goes with this object and the target stays as it was.
    explicit WholeFile(const QString& path);

    bool open();
    // Appends all of bytes, straight to the system (no buffer of its own: give it large pieces).
    // Once a write has failed, every later write and the commit fail too.
    bool write(QByteArrayView bytes);
    // Flushes, syncs and puts the file in place of the target.
    bool commit();
    // The reason of the first failure; empty while nothing failed.
    QString errorString() const { return m_error; }

    // The whole of bytes as the file at path; false with the reason in error.
    static bool Write(const QString& path, QByteArrayView bytes, QString& error);

private:
    bool fail(const QString& reason);

    QSaveFile m_file;
    QString m_error;
};
