/*
 * Maps part numbers to file paths. The constructor records the archive's path relative to A:'s
 * folder when it lies inside it, so path() rebuilds later parts under whatever folder A: stands
 * for at the time of the call.
 */
#include "backup/archive/PartNames.h"

#include "backup/archive/DriveMap.h"

#include <cstdio>

PartNames::PartNames(const DriveMap& drives, std::filesystem::path archive)
    : m_drives(drives), m_archive(std::move(archive))
{
    const auto a = m_drives.folder('A');
    if (!a || m_archive.empty())
        return;
    const std::filesystem::path rel = m_archive.lexically_normal().lexically_relative(*a);
    // A result beginning with ".." lies outside A:'s folder, and "." is that folder itself;
    // neither is kept.
    if (!rel.empty() && *rel.begin() != ".." && rel != ".")
        m_onDriveA = rel;
}

std::string PartNames::digits(unsigned partNumber)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03u", partNumber % 1000);
    return text;
}

std::optional<std::filesystem::path> PartNames::path(unsigned partNumber) const
{
    if (partNumber <= 1)
        return m_archive;
    std::filesystem::path p = m_archive;
    if (m_onDriveA) {
        const auto a = m_drives.folder('A');
        if (!a)
            return std::nullopt;
        p = *a / *m_onDriveA;
    }
    // Part 2 of "/mnt/a/bak.arc" becomes "/mnt/a/bak.002".
    p.replace_extension(digits(partNumber));
    return p;
}
