#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class WholeFile;

// The saved report of one completed reconciliation, put in place with the completion. Its file
// is written in full beside its place before the completion commits; the completion keeps a
// copy in table PendingReconReports in the same commit, and the copy goes once the file is in
// its place. So a completion that committed always has its report: when the program stops
// before the file is in place, or the file cannot be written then, the copy is put there at the
// next start or reconciliation. A completion that did not commit leaves no report behind.
class ReconReportFile
{
public:
    ReconReportFile(const QString& folder, const QString& fileName);
    ~ReconReportFile();
    ReconReportFile(const ReconReportFile&) = delete;
    ReconReportFile& operator=(const ReconReportFile&) = delete;

    // Writes the document beside its place; false (with ErrorString) when it cannot be written
    // whole. An existing report of that name stays as it is until PutInPlace.
    bool Prepare(const QByteArray& document);
    // Inside the completion's transaction: keeps the copy. Engine errors go to the caller.
    void Record();
    // After the commit: the file takes its place and the copy goes. False (with ErrorString)
    // when the file stays waiting in the database.
    bool PutInPlace();
    QString ErrorString() const { return m_error; }

    // Puts in place every report whose completion committed but whose file is not in its place
    // yet, in the order of the completions. The reasons of those still waiting, one per report.
    static QStringList PutPendingInPlace(const QString& folder);

private:
    QString m_folder;
    QString m_fileName;
    QByteArray m_document;
    std::unique_ptr<WholeFile> m_writer;
    qlonglong m_pendingId = -1;
    QString m_error;
};
