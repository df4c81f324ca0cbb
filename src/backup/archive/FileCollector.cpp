/*
 * Turns item lines into a list of absolute file paths without duplicates. add trims the line,
 * strips a trailing "/s" flag, maps it through DriveMap and splits it into a folder and a wildcard
 * mask. search walks that folder, going down into subfolders when asked, and hands each matching
 * regular file to take. take drops files already seen, the archive being written and, in
 * incremental mode, files whose archive attribute is not set. m_files keeps the order in which
 * directory iteration met the files.
 */
#include "backup/archive/FileCollector.h"

#include "backup/archive/ArchiveAttribute.h"
#include "backup/archive/DriveMap.h"

#include <cctype>

namespace {

std::string trimmed(const std::string& s)
{
    // Trims only blanks and tabs; an all-blank line gives an empty string.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    // With the error_code overload a failed check, such as for an archive not yet on disk, counts
    // as not the same.
    return a == b || std::filesystem::equivalent(a, b, ec);
}

} // namespace

FileCollector::FileCollector(const DriveMap& drives, TBackupMode mode, const std::filesystem::path& archive)
    : m_drives(drives), m_mode(mode), m_archive(archive)
{
}

bool FileCollector::matchesMask(const std::string& name, const std::string& mask)
{
    // "*.*" becomes "*", so names without a dot match too.
    const std::string m = mask == "*.*" ? std::string("*") : mask;
    // Iterative wildcard match with back-tracking to the last '*'.
    std::size_t n = 0, k = 0, starK = std::string::npos, starN = 0;
    while (n < name.size()) {
        // '?' takes any one character; other characters compare without case.
        if (k < m.size() && (m[k] == '?' || std::tolower(static_cast<unsigned char>(m[k])) == std::tolower(static_cast<unsigned char>(name[n])))) {
            ++n;
            ++k;
        } else if (k < m.size() && m[k] == '*') {
            starK = k++;
            starN = n;
        } else if (starK != std::string::npos) {
            // No match after a '*': that star takes one more character and matching resumes.
            // Example: "*.txt" against "a.b.txt" first fails at ".b", then succeeds from ".txt".
            k = starK + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing.
    while (k < m.size() && m[k] == '*')
        ++k;
    return k == m.size();
}

void FileCollector::add(const std::string& item)
{
    std::string text = trimmed(item);
    bool subfolders = false;
    // " /s" at the end asks for subfolders; a drive path may also have it without the blank.
    if (text.size() >= 2 && text[text.size() - 2] == '/' && std::tolower(static_cast<unsigned char>(text.back())) == 's'
        && (DriveMap::isDrivePath(text) || (text.size() >= 3 && (text[text.size() - 3] == ' ' || text[text.size() - 3] == '\t')))) {
        subfolders = true;
        text = trimmed(text.substr(0, text.size() - 2));
    }
    const auto native = m_drives.toNative(text);
    // An unmapped drive, a relative path or a path ending in a slash gives no mask and adds
    // nothing.
    if (!native || native->filename().empty())
        return;
    search(native->parent_path(), native->filename().string(), subfolders);
}

void FileCollector::search(const std::filesystem::path& folder, const std::string& mask, bool subfolders)
{
    std::error_code ec;
    // A folder that cannot be opened adds nothing, and an error during iteration ends that
    // folder's listing.
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The mask is tested before the entry's type, so a subfolder is entered only when its own
        // name matches the mask.
        if (!matchesMask(name, mask))
            continue;
        std::error_code typeError;
        // Linked folders are not entered, so a link loop cannot make the search endless.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            if (subfolders)
                search(it->path(), mask, true);
        } else if (it->is_regular_file(typeError)) {
            take(it->path());
        }
    }
}

void FileCollector::take(const std::filesystem::path& file)
{
    // Absolute and normalised, so two spellings of one path share one key in m_seen.
    const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
    if (m_seen.count(full.string()) || sameFile(full, m_archive))
        return;
    // In incremental mode only files with the archive attribute set are taken.
    if (m_mode == bmIncremental && !ArchiveAttribute::current().isSet(full))
        return;
    m_seen.insert(full.string());
    m_files.push_back(full);
}
