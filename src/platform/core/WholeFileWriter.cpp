#include "platform/core/WholeFileWriter.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WholeFileWriter", text);
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path)
    : m_file(path)
{
    // Never write into the target itself: a cut file must not take the old one's place.
    m_file.setDirectWriteFallback(false);
}

WholeFileWriter::~WholeFileWriter()
{
    cancel();
}

bool WholeFileWriter::open(QFileDevice::Permissions permissions)
{
    m_error.clear();
    m_failed = false;
    // Unbuffered: every write reaches the system at once, so a failure comes back with its reason
    // instead of surfacing later in a flush that has lost it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(m_file.errorString());
    if (permissions && !m_file.setPermissions(permissions))
        return fail(m_file.errorString());
    return true;
}

bool WholeFileWriter::write(const QByteArray& bytes)
{
    if (m_failed || !m_file.isOpen())
        return false;
    // A write cut short reports no error of its own; the next one for the rest gives the reason
    // (or goes through, when room was made meanwhile).
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(m_file.errorString());
        done += written;
    }
    return true;
}

bool WholeFileWriter::commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (!m_file.flush())
        return fail(m_file.errorString());
    if (::fsync(m_file.handle()) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        m_failed = true;
        return false;
    }
    return true;
}

void WholeFileWriter::cancel()
{
    if (!m_file.isOpen())
        return;
    m_file.cancelWriting();
    // Committing a cancelled file removes the temporary one and leaves the target alone.
    m_file.commit();
}

bool WholeFileWriter::fail(const QString& reason)
{
    m_error = reason.isEmpty() ? tr("The file %1 could not be written.").arg(m_file.fileName()) : reason;
    m_failed = true;
    cancel();
    return false;
}

bool WholeFileWriter::writeAll(const QString& path, const QByteArray& bytes, QString* error,
                               QFileDevice::Permissions permissions)
{
    WholeFileWriter writer(path);
    const bool done = writer.open(permissions) && writer.write(bytes) && writer.commit();
    if (!done && error)
        *error = writer.errorString();
    return done;
}
