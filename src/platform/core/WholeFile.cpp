#include "platform/core/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

WholeFile::WholeFile(const QString& fileName) : m_fileName(fileName) {}

WholeFile::~WholeFile() = default;

bool WholeFile::failed(const QString& error)
{
    m_error = error.isEmpty() ? QStringLiteral("Unknown error") : error;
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
    // Unbuffered: each write reaches the system at once, so its failure is seen where it happens.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(m_file->errorString());
    if (!m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed(m_file->errorString());
    return true;
}

bool WholeFile::write(const QByteArray& bytes)
{
    if (!m_file)
        return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        // A write that takes only part (the disk filled up in it) is tried again for the rest;
        // that try fails with the system's reason.
        const qint64 n = m_file->write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return failed(m_file->errorString());
        done += n;
    }
    return true;
}

bool WholeFile::commit()
{
    if (!m_file)
        return false;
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
