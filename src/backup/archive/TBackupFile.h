#pragma once

#include "backup/archive/DriveMap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = std::uint8_t;

class ArchiveAttribute;

// The archive component: collects files and writes them into one archive ("swl"), as one file or
// spread over size-limited part files on removable disks, and restores them. It knows nothing of
// windows; its owner listens to the events and supplies the message loop and the fallback dialog.
//
// Paths given to it (the file list, the archive name, the destination) are UTF-8 and either native
// absolute paths or drive paths such as "A:\Quenmar 13-12-1999.swl", which Drives() turns into
// folders. The paths it hands back (progress names, restore targets) are native.
//
// A run never throws for bad input or a damaged archive: it stops, reports one error through
// OnError (or the fallback dialog) after the run and returns false. IsBusy() is false afterwards.
// OnError gets the code's fixed text; the file and the cause are ErrorSubject and ErrorCause.
class TBackupFile
{
public:
    // Error codes, reported once after a run. ErrorText gives their texts.
    enum ErrorCodes : std::int32_t {
        errNone = 0,
        errCannotReadFile = 1,      // backup: a source file; restore: writing a restored file
        errOverwriteFailed = 2,     // kept for its text; never set
        errCannotReadArchive = 3,   // restore: archive header unreadable, archive truncated or malformed
        errCannotWriteArchive = 4,  // backup: archive or part cannot be created or written, or too small
        errInvalidArchiveType = 5,  // restore: a data record with an unknown signature
        errCompression = 6,         // a compressed block is damaged or zlib fails
        errCannotCreateIdFile = 7,  // kept for its text; the file-ID list is built in memory
        errUnsafeFileName = 8,      // restore: an entry whose name would leave the destination
    };

    using TProgressEvent =
        std::function<void(TBackupFile& sender, const std::string& fileName, TPercentage percent, bool& proceed)>;
    using TNeedDiskEvent = std::function<void(TBackupFile& sender, std::uint16_t diskId, bool& proceed)>;
    // fileName is the native target path; the handler may change it (and the decision). fa is the
    // entry's packed MS-DOS date and time.
    using TRestoreFileEvent =
        std::function<void(TBackupFile& sender, std::string& fileName, std::int32_t fa, bool& doRestore)>;
    using TBackupErrorEvent = std::function<void(TBackupFile& sender, std::int32_t error, const std::string& errString)>;

    enum class MessageKind { Information, Error };
    // The plain message dialog used when OnNeedDisk or OnError is not assigned. okCancel: OK and
    // Cancel buttons, else OK only. Returns true for OK. Unset: errors go to stderr and a disk
    // prompt counts as cancelled.
    using TMessageDialog = std::function<bool(MessageKind kind, const std::string& text, bool okCancel)>;

    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Properties.
    std::string Version() const { return "3.00"; }
    const std::string& BackupTitle() const { return m_backupTitle; }
    void setBackupTitle(const std::string& title) { m_backupTitle = title; }
    TBackupMode BackupMode() const { return m_backupMode; }
    void setBackupMode(TBackupMode mode); // bmIncremental also sets SetArchiveFlag
    TCompressionLevel CompressionLevel() const { return m_compressionLevel; }
    void setCompressionLevel(TCompressionLevel level) { m_compressionLevel = level; }
    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void setRestoreMode(TRestoreMode mode) { m_restoreMode = mode; }
    // Limit of each part file in bytes; 0: one file without limit. Read anew before every block,
    // so an OnNeedDisk handler may set it for the next disk.
    std::int64_t MaxSize() const { return m_maxSize; }
    void setMaxSize(std::int64_t bytes) { m_maxSize = bytes; }
    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void setSetArchiveFlag(bool on) { m_setArchiveFlag = on; }
    bool RestoreFullPath() const { return m_restoreFullPath; }
    void setRestoreFullPath(bool on) { m_restoreFullPath = on; }
    bool SaveFileID() const { return m_saveFileID; }
    void setSaveFileID(bool on) { m_saveFileID = on; }
    // Threads that compress and inflate blocks; 0 (the default): one per core. The archive is
    // the same whatever the number; 1 does all work on the calling thread.
    unsigned Threads() const { return m_threads; }
    void setThreads(unsigned threads) { m_threads = threads; }

    // Events.
    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;

    // Called after every block so the owner's window stays responsive and its Cancel can act.
    std::function<void()> ProcessMessages;
    TMessageDialog MessageDialog;

    // Drive letters and the folders they stand for (C: is the file system root by default).
    DriveMap& Drives() { return m_drives; }
    const DriveMap& Drives() const { return m_drives; }

    // Each item: a file path or a path with a wildcard mask, optionally followed by " /s" (also
    // search subfolders). True only when the whole archive was written.
    bool Backup(const std::vector<std::string>& files, const std::string& archiveName);
    // archiveName is the first part. destPath: a folder, or empty to restore to the stored paths.
    // False at once, silently, when the archive file does not exist.
    bool Restore(const std::string& archiveName, const std::string& destPath);
    bool IsBusy() const { return m_busy; }
    // Stops a running Backup or Restore after the block in hand.
    void Cancel() { m_proceed = false; }
    // Calls OnError with the code's text, or shows the text in the fallback dialog with the last
    // run's detail on the line beneath it.
    void ReportError(std::int32_t code);
    // The code's own text, always the same for a code: callers compare it.
    static std::string ErrorText(std::int32_t code);
    // What the last run's error concerns, apart from its text: the file or folder and the
    // system's cause ("/media/stick/backups: No such file or directory"); empty without error.
    const std::string& ErrorSubject() const { return m_errorSubject; }
    const std::string& ErrorCause() const { return m_errorCause; }
    std::string ErrorDetail() const;
    // The last run's error as the fallback dialog shows it: the text, and the detail on a line
    // beneath it when there is one.
    std::string ErrorMessage() const;

    // Working values of the last or running run.
    std::int32_t ErrorCode() const { return m_errorCode; }
    std::int32_t FileCount() const { return m_fileCount; }
    std::int64_t TotalBytes() const { return m_totalBytes; }
    std::int64_t BytesDone() const { return m_bytesDone; }
    const std::string& CurrentFile() const { return m_currentFile; }

private:
    friend class BackupRun;
    friend class RestoreRun;

    // Runs the owner's message loop, then reports progress of BytesDone against TotalBytes.
    void progress(const std::string& fileName);
    void progressPercent(const std::string& fileName, TPercentage percent);
    // Asks for disk diskId through OnNeedDisk or the fallback dialog; false when cancelled.
    bool needDisk(std::uint16_t diskId);
    void processMessages();
    // Records the run's first error, the file or folder it concerns and the system's errno text
    // for it (unless 0), and stops the run.
    void fail(std::int32_t code, const std::filesystem::path& subject, int cause = 0);
    // The same with a cause in words.
    void fail(std::int32_t code, const std::string& subject, const std::string& cause);
    // Reports the run's error after the run.
    void reportRunError();

    std::string m_backupTitle;
    TBackupMode m_backupMode = bmAll;
    TCompressionLevel m_compressionLevel = clFastest;
    TRestoreMode m_restoreMode = rmAll;
    std::int64_t m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_saveFileID = false;
    unsigned m_threads = 0;
    DriveMap m_drives;

    std::int32_t m_fileCount = 0;
    std::int64_t m_totalBytes = 0;
    std::int64_t m_bytesDone = 0;
    std::string m_currentFile;
    bool m_busy = false;
    bool m_proceed = false;
    std::int32_t m_errorCode = 0;
    std::string m_errorSubject;
    std::string m_errorCause;
};
