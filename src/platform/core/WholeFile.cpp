#include "platform/core/WholeFile.h"

WholeFile::WholeFile(const QString& path) : m_file(path) {}

bool WholeFile::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    // Removes the temporary file now rather than when this object goes.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    return false;
}

bool WholeFile::open()
{
    // Unbuffered: each write reaches the system at once, so the write that fails carries the
    // system's reason (a buffer flushed later loses it).
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(m_file.errorString());
    if (!m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(m_file.errorString());
    return true;
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || !m_file.isOpen())
        return fail(m_file.errorString());
    // A write that falls short (the disk filled up part-way) is tried again for the rest, so
    // the failing write is the one that carries the system's reason.
    while (!bytes.isEmpty()) {
        const qint64 written = m_file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return fail(m_file.errorString());
        bytes = bytes.sliced(written);
    }
    return true;
}

bool WholeFile::commit()
{
    if (!m_error.isEmpty() || !m_file.isOpen())
        return fail(m_file.errorString());
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

bool WholeFile::Write(const QString& path, QByteArrayView bytes, QString& error)
{
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    error = file.errorString();
    return false;
}
