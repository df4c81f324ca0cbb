/*
 * Maps drive-style names such as "a:\x\y" to native paths and back through a table of 26 letter
 * folders. toNative splits the rest of the name at either slash kind onto the letter's folder;
 * toDriveName picks the deepest folder that holds a native path and rebuilds the name with
 * backslashes.
 */
#include "backup/archive/DriveMap.h"

#include <cctype>

namespace {

// A to Z give 0 to 25 in either case; anything else gives -1.
int indexOf(char letter)
{
    const int up = std::toupper(static_cast<unsigned char>(letter));
    return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

} // namespace

DriveMap::DriveMap()
{
    // Index 2 is the letter C.
    m_folders[2] = "/";
}

void DriveMap::setFolder(char letter, const std::filesystem::path& folder)
{
    const int i = indexOf(letter);
    if (i < 0)
        return;
    // An empty folder stays empty, which unmaps the letter.
    std::filesystem::path normal = folder.empty() ? folder : folder.lexically_normal();
    // "/media/stick/" and "/media/stick" are the same folder.
    if (!normal.empty() && normal.filename().empty() && normal != normal.root_path())
        normal = normal.parent_path();
    m_folders[i] = normal;
}

std::optional<std::filesystem::path> DriveMap::folder(char letter) const
{
    const int i = indexOf(letter);
    if (i < 0 || m_folders[i].empty())
        return std::nullopt;
    return m_folders[i];
}

bool DriveMap::isDrivePath(std::string_view path)
{
    // "a:" and "a:\x" qualify; "a:x" does not.
    return path.size() >= 2 && indexOf(path[0]) >= 0 && path[1] == ':'
        && (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

std::optional<std::filesystem::path> DriveMap::toNative(const std::string& path) const
{
    if (!isDrivePath(path)) {
        // Without a drive letter only an absolute native path is taken.
        if (path.empty() || path[0] != '/')
            return std::nullopt;
        return std::filesystem::path(path).lexically_normal();
    }
    auto root = folder(path[0]);
    if (!root)
        return std::nullopt;
    std::filesystem::path result = *root;
    std::string part;
    // Empty parts are skipped, so "a:\\x" equals "a:\x"; the pass at i == size adds the last part.
    // With A at /media/stick, "a:\docs\b.txt" gives /media/stick/docs/b.txt.
    for (std::size_t i = 2; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            if (!part.empty())
                result /= part;
            part.clear();
        } else {
            part += path[i];
        }
    }
    return result.lexically_normal();
}

std::string DriveMap::whyNotNative(const std::string& path)
{
    if (!isDrivePath(path))
        return "Not a full path";
    return std::string("Drive ") + static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))
        + ": is not available";
}

std::optional<std::string> DriveMap::toDriveName(const std::filesystem::path& native) const
{
    const std::filesystem::path target = native.lexically_normal();
    int best = -1;
    std::size_t bestDepth = 0;
    std::filesystem::path bestRest;
    // With C at "/" and A at "/media/stick", /media/stick/x is inside both; A's folder has 3
    // elements against 1, so the result is "a:\x".
    for (int i = 0; i < 26; ++i) {
        if (m_folders[i].empty())
            continue;
        const std::filesystem::path rel = target.lexically_relative(m_folders[i]);
        // An empty result means the paths cannot be related; a leading ".." means the path lies
        // outside the folder.
        if (rel.empty() || *rel.begin() == "..")
            continue;
        const std::size_t depth = static_cast<std::size_t>(std::distance(m_folders[i].begin(), m_folders[i].end()));
        if (best < 0 || depth > bestDepth) {
            best = i;
            bestDepth = depth;
            bestRest = rel;
        }
    }
    if (best < 0)
        return std::nullopt;
    std::string name;
    name += static_cast<char>('a' + best);
    name += ":";
    for (const auto& part : bestRest) {
        // The path equal to the folder gives ".", which adds nothing; "a:" then becomes "a:\"
        // below.
        if (part == ".")
            continue;
        name += '\\';
        name += part.string();
    }
    if (name.size() == 2)
        name += '\\';
    return name;
}
