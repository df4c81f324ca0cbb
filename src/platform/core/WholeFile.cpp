#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

WholeFile::WholeFile(const QString& fileName) : m_fileName(fileName) {}

WholeFile::~WholeFile() = default;

bool WholeFile::failed(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error.isEmpty() ? QStringLiteral("Unknown error") : error;
    // Removes the temporary file now rather than when this object goes.
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    return false;
}

bool WholeFile::open()
{
    m_error.clear();
    if (QFileInfo(m_fileName).isDir())
        return failed(QStringLiteral("Is a directory"));
    m_file = std::make_unique<QSaveFile>(m_fileName);
    // Unbuffered: each write reaches the system at once, so the write that fails carries the
    // system's reason (a buffer flushed later loses it).
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(m_file->errorString());
    if (!m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed(m_file->errorString());
    return true;
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (!m_file)
        return failed(QString());
    while (!bytes.isEmpty()) {
        // A write that takes only part (the disk filled up in it) is tried again for the rest;
        // that try fails with the system's reason.
        const qint64 n = m_file->write(bytes.data(), bytes.size());
        if (n <= 0)
            return failed(m_file->errorString());
        bytes = bytes.sliced(n);
    }
    return true;
}

bool WholeFile::commit()
{
    if (!m_file)
        return failed(QString());
    const bool placed = m_file->commit();
    const QString error = m_file->errorString();
    m_file.reset();
    if (!placed)
        return failed(error);
    return true;
}

void WholeFile::cancel()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

bool WholeFile::isOpen() const
{
    return m_file != nullptr;
}

bool WholeFile::Write(const QString& path, QByteArrayView bytes, QString& error)
{
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    error = file.errorString();
    return false;
}

bool WholeFile::Copy(const QString& from, const QString& to, QString& error)
{
    const auto fails = [&error](const QString& path, const QString& reason) {
        error = QDir::toNativeSeparators(path) + QStringLiteral(": ")
                + (reason.isEmpty() ? QStringLiteral("Unknown error") : reason);
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fails(from, source.errorString());
    const qint64 size = source.size();
    WholeFile target(to);
    if (!target.open())
        return fails(to, target.errorString());
    constexpr qint64 Chunk = qint64(1) << 20;
    QByteArray block(Chunk, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = source.read(block.data(), Chunk);
        if (n < 0)
            return fails(from, source.errorString());
        if (n == 0)
            break;
        if (!target.write(QByteArrayView(block.constData(), n)))
            return fails(to, target.errorString());
        copied += n;
    }
    // A file that ends early or grows meanwhile is no copy of what was asked for.
    if (copied != size)
        return fails(from, QStringLiteral("%1 of %2 bytes read").arg(copied).arg(size));
    if (!target.commit())
        return fails(to, target.errorString());
    return true;
}
