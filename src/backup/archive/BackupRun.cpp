#include "backup/archive/BackupRun.h"

#include "backup/archive/AnsiCodePage.h"
#include "backup/archive/ArchiveAttribute.h"
#include "backup/archive/DosDateTime.h"
#include "backup/archive/DriveMap.h"
#include "backup/archive/FileDescriptor.h"
#include "backup/archive/FileCollector.h"
#include "backup/archive/PartNames.h"
#include "backup/archive/TBackupFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr std::int64_t BlockBytes = static_cast<std::int64_t>(BlockCodec::BlockSize);
// What must stay free behind anything written so the part can still be closed: a record's
// terminator and the "NEXT:DISK" entry (or the end-of-archive zero, which is smaller).
constexpr std::int64_t CloseReserve = 4 + 4 + 12;
constexpr std::uint16_t LastPart = 999;
// Names of files the archive cannot hold, listed in full up to this many.
constexpr std::size_t NamedUnstorable = 5;
const char* const NoRoom = "Too little room on the disk";

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    case clFastest: break;
    }
    return 1;
}

} // namespace

BackupRun::BackupRun(TBackupFile& owner, const std::vector<std::string>& files, const std::string& archiveName)
    : m_owner(owner), m_fileItems(files), m_archiveName(archiveName),
      m_pool(BlockPool::Job::Compress, zlibLevel(owner.m_compressionLevel), owner.m_threads)
{
}

bool BackupRun::execute()
{
    TBackupFile& o = m_owner;
    o.m_errorCode = 0;
    o.m_errorSubject.clear();
    o.m_errorCause.clear();
    o.m_busy = true;
    o.m_proceed = true;
    o.m_totalBytes = 0;
    o.m_bytesDone = 0;
    o.m_fileCount = 0;
    o.m_currentFile.clear();
    bool result = false;

    std::vector<Item> items;
    std::string idList;
    // Nothing attaches a stream to the component, so the stream name can only fail.
    const auto archive = m_archiveName == ":STREAM" ? std::nullopt : o.m_drives.toNative(m_archiveName);
    if (!archive) {
        o.progressPercent({}, 0);
        o.fail(TBackupFile::errCannotWriteArchive, m_archiveName, DriveMap::whyNotNative(m_archiveName));
    } else {
        m_archive = *archive;
        m_parts.emplace(o.m_drives, m_archive);
        if (prepare(items, idList) && openPart()) {
            const auto fileCount = static_cast<std::int32_t>(items.size() - (o.m_saveFileID ? 1 : 0));
            o.m_fileCount = fileCount;
            if (writeHeader(fileCount)) {
                for (const Item& item : items) {
                    if (!o.m_proceed || !writeFile(item, idList))
                        break;
                }
                if (o.m_proceed) {
                    if (putInt32(0) && m_part.commit())
                        result = true;
                    else
                        failArchive(errno);
                }
            }
        }
    }
    m_part.discard();
    if (result)
        clearArchiveFlags();
    o.progressPercent({}, 100);
    o.m_busy = false;
    if (o.m_errorCode != 0)
        o.reportRunError();
    return result && o.m_proceed;
}

// Collects the files, counts their sizes and builds the file-ID list. Names the archive cannot
// hold stop the run before anything is written.
bool BackupRun::prepare(std::vector<Item>& items, std::string& idList)
{
    TBackupFile& o = m_owner;
    FileCollector collector(o.m_drives, o.m_backupMode, m_archive);
    for (const auto& item : m_fileItems)
        collector.add(item);
    o.progressPercent({}, 0);
    if (!o.m_proceed)
        return false;

    std::vector<std::string> storedNames;
    if (!checkNames(collector.files(), storedNames))
        return false;
    if (o.m_saveFileID)
        items.push_back(Item{{}, "FILE:LIST", true});
    std::int64_t total = 0;
    for (std::size_t i = 0; i < collector.files().size(); ++i) {
        const auto& path = collector.files()[i];
        const std::string& stored = storedNames[i];
        items.push_back(Item{path, stored, false});
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0)
            continue; // gone already: counted as a file, skipped when its turn comes
        if (!FileDescriptor::openForReading(path).valid()) {
            o.m_currentFile = path.string();
            o.fail(TBackupFile::errCannotReadFile, path, errno);
            return false;
        }
        total += st.st_size;
        if (o.m_saveFileID)
            idList += stored + "\t" + std::to_string(DosDateTime::pack(st.st_mtim.tv_sec)) + "="
                + std::to_string(st.st_size) + "\r\n";
    }
    o.m_totalBytes = total + static_cast<std::int64_t>(idList.size());
    return true;
}

// The name an entry stores for path: its drive name in the archive's code page; nothing when
// the archive cannot hold it.
std::optional<std::string> BackupRun::storedName(const std::filesystem::path& path) const
{
    const auto driveName = m_owner.m_drives.toDriveName(path);
    const auto stored = driveName ? AnsiCodePage::fromUtf8(*driveName) : std::nullopt;
    if (!stored || stored->find('/') != std::string::npos)
        return std::nullopt;
    return stored;
}

// Every name is looked at before anything is written, and all that the archive cannot hold
// are named at once, so the user can rename them in one go. stored gets the names, one a file.
bool BackupRun::checkNames(const std::vector<std::filesystem::path>& files, std::vector<std::string>& stored)
{
    std::vector<std::string> refused;
    stored.reserve(files.size());
    for (const auto& path : files) {
        if (auto name = storedName(path))
            stored.push_back(std::move(*name));
        else
            refused.push_back(path.string());
    }
    if (refused.empty())
        return true;
    std::string names;
    for (std::size_t i = 0; i < refused.size() && i < NamedUnstorable; ++i)
        names += (i == 0 ? "" : ", ") + refused[i];
    if (refused.size() > NamedUnstorable)
        names += " and " + std::to_string(refused.size() - NamedUnstorable) + " more";
    m_owner.m_currentFile = refused.front();
    m_owner.fail(TBackupFile::errCannotReadFile, names,
                 refused.size() == 1 ? "The name holds a character the archive cannot store; rename the file"
                                     : "The names hold characters the archive cannot store; rename the files");
    return false;
}

bool BackupRun::openPart()
{
    const auto path = m_parts->path(m_partNumber);
    if (!path) {
        m_owner.fail(TBackupFile::errCannotWriteArchive, m_archive, "More than 999 parts");
        return false;
    }
    m_partPath = *path;
    if (!m_part.create(*path)) {
        const int cause = errno;
        // Where the folder is what is missing or refused, the folder is named.
        const std::filesystem::path folder = path->parent_path();
        struct stat st{};
        if (::stat(folder.c_str(), &st) != 0)
            m_owner.fail(TBackupFile::errCannotWriteArchive, folder, errno);
        else if (!S_ISDIR(st.st_mode))
            m_owner.fail(TBackupFile::errCannotWriteArchive, folder, ENOTDIR);
        else if (::access(folder.c_str(), W_OK | X_OK) != 0)
            m_owner.fail(TBackupFile::errCannotWriteArchive, folder, errno);
        else
            failArchive(cause);
        return false;
    }
    return true;
}

bool BackupRun::writeHeader(std::int32_t fileCount)
{
    const std::string title = AnsiCodePage::fromUtf8(m_owner.m_backupTitle).value_or(std::string());
    const auto headerBytes = static_cast<std::int64_t>(4 + title.size() + 8);
    if (!fits(headerBytes + 4)) {
        failArchive(NoRoom);
        return false;
    }
    // The header's total is 32 bits; it only scales progress, so larger totals are capped.
    const auto total = static_cast<std::int32_t>(std::min<std::int64_t>(m_owner.m_totalBytes, INT32_MAX));
    return putInt32(static_cast<std::int32_t>(title.size())) && put(title.data(), title.size()) && putInt32(total)
        && putInt32(fileCount);
}

bool BackupRun::writeFile(const Item& item, const std::string& idList)
{
    TBackupFile& o = m_owner;
    const auto entryBytes = static_cast<std::int64_t>(4 + item.storedName.size() + 4 + 4);
    if (item.isList) {
        o.m_currentFile = item.storedName;
        if (!makeRoomForEntry(entryBytes))
            return false;
        std::size_t offset = 0;
        const bool ok = putInt32(static_cast<std::int32_t>(item.storedName.size()))
            && put(item.storedName.data(), item.storedName.size())
            && putInt32(static_cast<std::int32_t>(DosDateTime::now()))
            && writeData(static_cast<std::int64_t>(idList.size()), [&](std::uint8_t* data, std::size_t n) {
                   std::copy_n(idList.data() + offset, n, data);
                   offset += n;
                   return true;
               });
        return ok;
    }

    const FileDescriptor source = FileDescriptor::openForReading(item.path);
    if (!source.valid()) {
        if (errno == ENOENT)
            return true; // gone since it was counted: no entry
        o.m_currentFile = item.path.string();
        o.fail(TBackupFile::errCannotReadFile, item.path, errno);
        return false;
    }
    struct stat st{};
    if (::fstat(source.get(), &st) != 0) {
        o.fail(TBackupFile::errCannotReadFile, item.path, errno);
        return false;
    }
    o.m_currentFile = item.path.string();
    if (!makeRoomForEntry(entryBytes))
        return false;
    const bool ok = putInt32(static_cast<std::int32_t>(item.storedName.size()))
        && put(item.storedName.data(), item.storedName.size())
        && putInt32(static_cast<std::int32_t>(DosDateTime::pack(st.st_mtim.tv_sec)))
        && writeData(st.st_size, [&](std::uint8_t* data, std::size_t n) { return source.readExact(data, n); });
    if (ok && o.m_proceed)
        m_archived.push_back(Archived{item.path, st.st_size, st.st_mtim});
    return ok;
}

// An entry starts only where its name, time and record signature still fit with room to close
// the part. Where they do not, the part ends here and the next one begins with an empty record
// that continues the previous file.
bool BackupRun::makeRoomForEntry(std::int64_t entryBytes)
{
    if (!fits(entryBytes + CloseReserve)) {
        const std::int64_t max = m_owner.m_maxSize;
        if (!m_haveEntry || 8 + entryBytes + CloseReserve > max) {
            failArchive(NoRoom);
            return false;
        }
        if (!switchPart() || !put("EC2", 4) || !putInt32(0))
            return false;
        if (!fits(entryBytes + CloseReserve)) {
            failArchive(NoRoom);
            return false;
        }
    }
    m_haveEntry = true;
    return true;
}

// The data records of one file: the signature, blocks of up to 16 KB (compressed, or raw where
// the compressed stream would not fit into 16 KB), the terminator; a new part where the next
// block would not fit.
bool BackupRun::writeData(std::int64_t size, const Reader& read)
{
    if (!put("EC2", 4))
        return false;
    const bool written = writeBlocks(size, read);
    m_pool.clear();
    return written && putInt32(0);
}

// Reads ahead and lets the pool compress while the blocks are written in file order. Everything
// that depends on a block (its place in the part, progress, a stop) happens when it is written,
// in the order and with the outcome a run without the pool has; a failed read counts only once
// every block before it is written and the run still goes on. False when the archive could not
// be written (no terminator then).
bool BackupRun::writeBlocks(std::int64_t size, const Reader& read)
{
    TBackupFile& o = m_owner;
    std::int64_t unread = size;
    int readError = -1; // errno of a failed read, -1 while none failed
    for (;;) {
        while (readError < 0 && unread > 0 && !m_pool.full() && o.m_proceed) {
            BlockPool::Slot& slot = m_pool.next();
            slot.inSize = static_cast<std::size_t>(std::min(unread, BlockBytes));
            errno = 0;
            if (!read(slot.in.data(), slot.inSize)) {
                readError = errno;
                break;
            }
            unread -= static_cast<std::int64_t>(slot.inSize);
            m_pool.submit();
        }
        if (m_pool.empty() || !o.m_proceed)
            break;
        const BlockPool::Slot& block = m_pool.oldest();
        const bool written = writeBlock(block);
        m_pool.release();
        if (!written)
            return false;
    }
    if (readError >= 0 && o.m_proceed)
        o.fail(TBackupFile::errCannotReadFile, std::filesystem::path(o.m_currentFile), readError);
    return true;
}

// One compressed block in its part (a new part first where it would not fit), then the owner's
// turn. False when the archive could not be written; a run that stops otherwise clears Proceed.
bool BackupRun::writeBlock(const BlockPool::Slot& block)
{
    TBackupFile& o = m_owner;
    const std::size_t n = block.inSize;
    o.m_bytesDone += static_cast<std::int64_t>(n);
    if (block.packed == BlockCodec::Packed::Failed) {
        o.fail(TBackupFile::errCompression, std::filesystem::path(o.m_currentFile));
        return true;
    }
    const bool raw = block.packed == BlockCodec::Packed::DoesNotFit;
    const std::size_t payload = raw ? n : block.outSize;
    const auto blockBytes = static_cast<std::int64_t>(4 + payload);
    if (!fits(blockBytes + CloseReserve)) {
        // Not even an empty disk could take this block: asking for one would never end.
        if (4 + blockBytes + CloseReserve > o.m_maxSize) {
            failArchive(NoRoom);
            return true;
        }
        if (!putInt32(0) || !switchPart() || !put("EC2", 4))
            return false;
        if (!fits(blockBytes + CloseReserve)) {
            failArchive(NoRoom);
            return true;
        }
    }
    const std::int32_t length = raw ? -static_cast<std::int32_t>(n) : static_cast<std::int32_t>(block.outSize);
    if (!putInt32(length) || !put(raw ? block.in.data() : block.out.data(), payload))
        return false;
    o.processMessages();
    o.progress(o.m_currentFile);
    return true;
}

// Ends the part with "NEXT:DISK" and the next part's digits, asks for the next disk and opens
// the next part there.
bool BackupRun::switchPart()
{
    TBackupFile& o = m_owner;
    if (m_partNumber >= LastPart) {
        o.fail(TBackupFile::errCannotWriteArchive, m_archive, "More than 999 parts");
        return false;
    }
    ++m_partNumber;
    const std::string name = "NEXT:DISK" + PartNames::digits(m_partNumber);
    if (!putInt32(static_cast<std::int32_t>(name.size())) || !put(name.data(), name.size()))
        return false;
    if (!m_part.commit()) {
        failArchive(errno);
        return false;
    }
    if (!o.needDisk(m_partNumber))
        return false;
    return openPart();
}

bool BackupRun::fits(std::int64_t bytes) const
{
    const std::int64_t max = m_owner.m_maxSize;
    return max <= 0 || m_part.position() + bytes <= max;
}

bool BackupRun::put(const void* data, std::size_t n)
{
    if (m_part.write(data, n))
        return true;
    failArchive(errno);
    return false;
}

bool BackupRun::putInt32(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return put(bytes, 4);
}

void BackupRun::failArchive(int cause)
{
    m_owner.fail(TBackupFile::errCannotWriteArchive, m_partPath, cause);
}

void BackupRun::failArchive(const char* cause)
{
    m_owner.fail(TBackupFile::errCannotWriteArchive, m_partPath.string(), cause);
}

// Only files archived whole in a run that ended well lose the attribute, and only when they
// have not changed since they were read.
void BackupRun::clearArchiveFlags()
{
    if (!m_owner.m_setArchiveFlag)
        return;
    for (const Archived& a : m_archived) {
        struct stat st{};
        if (::stat(a.path.c_str(), &st) != 0 || st.st_size != a.size || st.st_mtim.tv_sec != a.mtime.tv_sec
            || st.st_mtim.tv_nsec != a.mtime.tv_nsec)
            continue;
        ArchiveAttribute::current().clear(a.path);
    }
}
