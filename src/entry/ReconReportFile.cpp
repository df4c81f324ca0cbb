#include "entry/ReconReportFile.h"

#include "entry/ReconReport.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Dao.h"

#include <QDir>

namespace {

void dropCopy(qlonglong id)
{
    // A copy that stays is written once more, to the same content, at the next start.
    try {
        MainDatabase->Execute(QStringLiteral("DELETE FROM PendingReconReports WHERE ID = ?"), {id}, dbFailOnError);
    } catch (const DaoError& e) {
        EngineError::EndIfDamaged(QStringLiteral("ReconReportFile.dropCopy"), e);
    }
}

} // namespace

ReconReportFile::ReconReportFile(const QString& folder, const QString& fileName)
    : m_folder(folder)
    , m_fileName(fileName)
{
}

ReconReportFile::~ReconReportFile() = default;

bool ReconReportFile::Prepare(const QByteArray& document)
{
    m_document = document;
    m_writer = std::make_unique<WholeFile>(QDir(m_folder).filePath(m_fileName));
    if (m_writer->open() && m_writer->write(document))
        return true;
    m_error = m_writer->errorString();
    m_writer.reset();
    return false;
}

void ReconReportFile::Record()
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO PendingReconReports (FileName, Document) VALUES (?, ?)"),
                          {m_fileName, m_document}, dbFailOnError);
    // Writers take turns on the file, so the highest number inside this transaction is ours.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(ID) FROM PendingReconReports"), dbOpenSnapshot);
    m_pendingId = rs->Fields(0).asLong();
}

bool ReconReportFile::PutInPlace()
{
    if (!m_writer || !m_writer->commit()) {
        m_error = m_writer ? m_writer->errorString() : m_error;
        m_writer.reset();
        return false;
    }
    m_writer.reset();
    if (m_pendingId >= 0)
        dropCopy(m_pendingId);
    return true;
}

QStringList ReconReportFile::PutPendingInPlace(const QString& folder)
{
    QStringList waiting;
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT ID, FileName, Document FROM PendingReconReports ORDER BY ID"),
                                          dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->Fields(1).asString();
        // The name comes from the file, not from this program: only a report's own name may
        // lead to a path.
        if (!ReconReport::IsReportFileName(name))
            continue;
        QString reason;
        if (WholeFile::Write(QDir(folder).filePath(name), rs->Fields(2).Value().toByteArray(), reason))
            dropCopy(rs->Fields(0).asLong());
        else
            waiting << name + QStringLiteral(": ") + reason;
    }
    return waiting;
}
