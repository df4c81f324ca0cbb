#pragma once

#include <filesystem>
#include <optional>
#include <string>

class DriveMap;

// The file names of an archive's parts: part 1 is the archive itself, part n its path with the
// extension replaced by n's three digits. An archive on the removable drive A: keeps its place
// relative to that drive: each later part goes to the folder A: stands for when the part is
// opened, so the owner may point A: at a disk that mounted somewhere else.
class PartNames
{
public:
    PartNames(const DriveMap& drives, std::filesystem::path archive);

    // "002" for 2; numbers above 999 keep their last three digits.
    static std::string digits(unsigned partNumber);
    // Nothing when A: has been unmapped since.
    std::optional<std::filesystem::path> path(unsigned partNumber) const;

private:
    const DriveMap& m_drives;
    std::filesystem::path m_archive;
    std::optional<std::filesystem::path> m_onDriveA; // the archive's path beneath A:
};
