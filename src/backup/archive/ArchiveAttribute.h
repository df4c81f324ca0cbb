#pragma once

#include <filesystem>

// The archive attribute of a file: set when the file changed since it was last archived.
// On FAT file systems it is the file system's own attribute; elsewhere an extended attribute of
// ours records the modification time and size the file had when it was archived, and the
// attribute counts as set when the file no longer matches it (or has no record). Where neither
// exists every file counts as changed.
class ArchiveAttribute
{
public:
    virtual ~ArchiveAttribute() = default;

    virtual bool isSet(const std::filesystem::path& file) const;
    // Clears the attribute, leaving the file's other attributes alone. False when it cannot.
    virtual bool clear(const std::filesystem::path& file) const;
    // Sets it again (as any write to the file would).
    virtual bool set(const std::filesystem::path& file) const;

    static const ArchiveAttribute& current();
    // Installs a replacement (not owned); nullptr restores the file system's.
    static void install(const ArchiveAttribute* replacement);
};
