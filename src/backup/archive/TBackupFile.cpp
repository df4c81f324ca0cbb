/*
 * Holds the component's settings, hands each Backup or Restore to a one-shot BackupRun or
 * RestoreRun, and keeps the first error of a run for reporting afterwards. The run objects call
 * back through fail, progress, needDisk and processMessages, which route to the owner's events or
 * the fallback dialog. These methods share m_proceed: fail and Cancel clear it, OnProgress and
 * OnNeedDisk may clear it, and needDisk can set it again. The run reads it to decide whether to go
 * on.
 */
#include "backup/archive/TBackupFile.h"

#include "backup/archive/BackupRun.h"
#include "backup/archive/RestoreRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

TBackupFile::TBackupFile() = default;
TBackupFile::~TBackupFile() = default;

void TBackupFile::setBackupMode(TBackupMode mode)
{
    // Setting the mode it already has does nothing, so a SetArchiveFlag the owner turned off
    // afterwards stays off. Going back to bmAll leaves the flag as it is.
    if (mode == m_backupMode)
        return;
    m_backupMode = mode;
    if (mode == bmIncremental)
        m_setArchiveFlag = true;
}

bool TBackupFile::Backup(const std::vector<std::string>& files, const std::string& archiveName)
{
    BackupRun run(*this, files, archiveName);
    return run.execute();
}

bool TBackupFile::Restore(const std::string& archiveName, const std::string& destPath)
{
    RestoreRun run(*this, archiveName, destPath);
    return run.execute();
}

std::string TBackupFile::ErrorText(std::int32_t code)
{
    switch (code) {
    case errCannotReadFile: return "Cannot read file";
    case errOverwriteFailed: return "Overwriting file failed";
    case errCannotReadArchive: return "Cannot read archive";
    case errCannotWriteArchive: return "Cannot write to archive";
    case errInvalidArchiveType: return "Invalid archive type";
    case errCompression: return "Compression error";
    case errCannotCreateIdFile: return "Cannot create temporary file to save the file IDs";
    case errUnsafeFileName: return "Unsafe file name in archive";
    // errNone and unknown codes get an empty text.
    default: return {};
    }
}

void TBackupFile::ReportError(std::int32_t code)
{
    const std::string text = ErrorText(code);
    if (OnError) {
        OnError(*this, code, text);
        return;
    }
    // The plain dialog is all the user gets here, so it names the file and the cause too.
    const std::string shown = code == m_errorCode ? ErrorMessage() : text;
    if (MessageDialog)
        MessageDialog(MessageKind::Error, shown, false);
    else
        std::fprintf(stderr, "%s\n", shown.c_str());
}

std::string TBackupFile::ErrorDetail() const
{
    // When one part is missing, the other is shown without the separator, for example
    // "/media/stick".
    if (m_errorSubject.empty() || m_errorCause.empty())
        return m_errorSubject + m_errorCause;
    return m_errorSubject + ": " + m_errorCause;
}

std::string TBackupFile::ErrorMessage() const
{
    std::string text = ErrorText(m_errorCode);
    const std::string detail = ErrorDetail();
    if (!detail.empty())
        text += "\n" + detail;
    return text;
}

void TBackupFile::fail(std::int32_t code, const std::filesystem::path& subject, int cause)
{
    fail(code, subject.string(), cause != 0 ? std::string(std::strerror(cause)) : std::string());
}

void TBackupFile::fail(std::int32_t code, const std::string& subject, const std::string& cause)
{
    // The first error of a run wins. Later calls still stop the run but keep its subject and
    // cause.
    if (m_errorCode == 0) {
        m_errorCode = code;
        m_errorSubject = subject;
        m_errorCause = cause;
    }
    m_proceed = false;
}

void TBackupFile::reportRunError()
{
    ReportError(m_errorCode);
}

void TBackupFile::processMessages()
{
    if (ProcessMessages)
        ProcessMessages();
}

void TBackupFile::progress(const std::string& fileName)
{
    // A total of 0 with bytes still reported means the work is all there is.
    const std::int64_t percent = m_totalBytes > 0 ? std::min<std::int64_t>(100, m_bytesDone * 100 / m_totalBytes) : 100;
    progressPercent(fileName, static_cast<TPercentage>(percent));
}

void TBackupFile::progressPercent(const std::string& fileName, TPercentage percent)
{
    if (OnProgress)
        OnProgress(*this, fileName, percent, m_proceed);
}

bool TBackupFile::needDisk(std::uint16_t diskId)
{
    if (OnNeedDisk) {
        OnNeedDisk(*this, diskId, m_proceed);
    } else {
        const std::string text = "Please insert disk " + std::to_string(diskId) + " and click OK to continue.";
        // Without a dialog this is false, so the run stops as if the user had cancelled.
        m_proceed = MessageDialog && MessageDialog(MessageKind::Information, text, true);
    }
    // The answer is also left in m_proceed, which the run checks to decide whether to continue.
    return m_proceed;
}
