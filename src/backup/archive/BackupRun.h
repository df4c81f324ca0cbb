#pragma once

#include "backup/archive/BlockPool.h"
#include "backup/archive/PartNames.h"
#include "backup/archive/ReplacingFile.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TBackupFile;

// One run of TBackupFile::Backup: collects the files, writes the header, the entries and their
// data records, and switches to a new part file on a new disk where the part would outgrow
// MaxSize.
class BackupRun
{
public:
    BackupRun(TBackupFile& owner, const std::vector<std::string>& files, const std::string& archiveName);
    bool execute();

private:
    struct Item
    {
        std::filesystem::path path;
        std::string storedName; // code page bytes
        bool isList = false;
    };
    struct Archived
    {
        std::filesystem::path path;
        std::int64_t size;
        struct timespec mtime;
    };
    // Reads the next n bytes of the file; false (errno set where the system failed) otherwise.
    using Reader = std::function<bool(std::uint8_t* data, std::size_t n)>;

    bool prepare(std::vector<Item>& items, std::string& idList);
    std::optional<std::string> storedName(const std::filesystem::path& path) const;
    bool checkNames(const std::vector<std::filesystem::path>& files, std::vector<std::string>& stored);
    bool openPart();
    bool writeHeader(std::int32_t fileCount);
    bool writeFile(const Item& item, const std::string& idList);
    bool makeRoomForEntry(std::int64_t entryBytes);
    bool writeData(std::int64_t size, const Reader& read);
    bool writeBlocks(std::int64_t size, const Reader& read);
    bool writeBlock(const BlockPool::Slot& block);
    bool switchPart();
    bool fits(std::int64_t bytes) const;
    bool put(const void* data, std::size_t n);
    bool putInt32(std::int32_t value);
    // Cannot write to the part in hand, for the system's reason (errno) or one in words.
    void failArchive(int cause);
    void failArchive(const char* cause);
    void clearArchiveFlags();

    TBackupFile& m_owner;
    const std::vector<std::string>& m_fileItems;
    std::string m_archiveName;
    std::filesystem::path m_archive;
    std::filesystem::path m_partPath; // the part being written
    std::optional<PartNames> m_parts; // fixed once the archive is known
    ReplacingFile m_part;
    BlockPool m_pool;
    std::uint16_t m_partNumber = 1;
    bool m_haveEntry = false;
    std::vector<Archived> m_archived;
};
