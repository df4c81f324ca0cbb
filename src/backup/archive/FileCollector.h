#pragma once

#include "backup/archive/TBackupFile.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class DriveMap;

// Collects the files a backup takes from items such as "C:\data\*.mdb /s": every regular file
// of the item's folder whose name matches the mask (without regard to case, as the masks were
// meant), and with " /s" those of the subfolders whose own names match the mask too. Each file
// is taken once, the archive being written never, and in incremental mode only files whose
// archive attribute is set.
class FileCollector
{
public:
    FileCollector(const DriveMap& drives, TBackupMode mode, const std::filesystem::path& archive);

    void add(const std::string& item);
    const std::vector<std::filesystem::path>& files() const { return m_files; }

    static bool matchesMask(const std::string& name, const std::string& mask);

private:
    void search(const std::filesystem::path& folder, const std::string& mask, bool subfolders);
    void take(const std::filesystem::path& file);

    const DriveMap& m_drives;
    TBackupMode m_mode;
    std::filesystem::path m_archive;
    std::vector<std::filesystem::path> m_files;
    std::set<std::string> m_seen;
};
