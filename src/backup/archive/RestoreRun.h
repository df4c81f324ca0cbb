#pragma once

#include "backup/archive/ArchiveReader.h"
#include "backup/archive/BlockPool.h"
#include "backup/archive/PartNames.h"
#include "backup/archive/RestoreTarget.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBackupFile;

// One run of TBackupFile::Restore: walks the entries of an archive over its part files, decides
// for each file whether to write it and restores it beneath the destination.
class RestoreRun
{
public:
    RestoreRun(TBackupFile& owner, const std::string& archiveName, const std::string& destPath);
    bool execute();

    // Where a stored name goes beneath the destination (or its own drive's folder when the
    // destination is empty); nothing for names that would lead elsewhere.
    static std::unique_ptr<RestoreTarget> targetFor(const std::string& storedName,
                                                    const std::optional<std::filesystem::path>& dest,
                                                    bool fullPath, const class DriveMap& drives);

private:
    bool readEntries();
    bool fileEntry(const std::string& storedName);
    bool partSwitch(const std::string& name);
    bool decide(const std::string& storedName, std::int32_t fileTime);
    enum class Record { Zlib, Legacy, Invalid };
    Record readSignature();
    bool readRecordBody(Record kind);
    bool readZlibRecord();
    // A length read whole and in bounds; one the part cannot hold, or none at all, is a cut.
    enum class Length { Ok, Cut, Damaged };
    Length readBlockLength(std::int32_t& length);
    bool skipBlocks();
    bool inflateBlocks();
    bool writeBlock(const BlockPool::Slot& block);
    bool readLegacyRecord();
    bool finishPending();
    bool endsEarly();
    // The part ends before the archive does; a file being restored is named as not restored.
    void failCut();
    void failRead(Length how);
    void fail(std::int32_t code, int cause = 0);

    TBackupFile& m_owner;
    std::string m_archiveName;
    std::string m_destPath;
    std::filesystem::path m_archive;
    std::filesystem::path m_partPath; // the part being read
    std::optional<PartNames> m_parts; // fixed once the archive is known
    std::optional<std::filesystem::path> m_dest;
    ArchiveReader m_reader;
    BlockPool m_pool;
    std::unique_ptr<RestoreTarget> m_target; // the file being written, kept over part switches
    std::int32_t m_fileTime = 0;
    std::uint16_t m_partNumber = 1;
    bool m_entrySeen = false;
    // The first entry skipped for a name that leads out of the destination, and the first folder
    // that could not be made, reported after the run.
    std::optional<std::string> m_unsafeName;
    std::optional<std::filesystem::path> m_failedFolder;
    int m_failedFolderCause = 0;
    std::vector<std::uint8_t> m_in;
    std::vector<std::uint8_t> m_out;
};
