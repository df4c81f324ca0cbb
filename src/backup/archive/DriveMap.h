#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Drive letters and the folders that stand for them. The removable drive "A:" is a folder the
// user sets, normally the mount point of a USB stick; "C:" is the file system root unless set
// otherwise; other letters are unmapped until set.
class DriveMap
{
public:
    DriveMap();

    // An empty folder unmaps the letter. Letters are taken in either case.
    void setFolder(char letter, const std::filesystem::path& folder);
    std::optional<std::filesystem::path> folder(char letter) const;

    // True for "X:" followed by nothing, "\" or "/".
    static bool isDrivePath(std::string_view path);

    // "A:\x\y" -> folder of A / "x" / "y"; a native absolute path is returned as it is;
    // nothing for an unmapped drive or a relative path.
    std::optional<std::filesystem::path> toNative(const std::string& path) const;
    // Why toNative gives nothing for path: "Drive Q: is not available" or "Not a full path".
    static std::string whyNotNative(const std::string& path);

    // A native absolute path -> "c:\x\y" (lower-case drive letter, the rest in its real case),
    // through the drive whose folder holds the path most closely; nothing when none does.
    std::optional<std::string> toDriveName(const std::filesystem::path& native) const;

private:
    std::array<std::filesystem::path, 26> m_folders;
};
