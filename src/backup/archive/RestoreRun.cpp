#include "backup/archive/RestoreRun.h"

#include "backup/archive/AnsiCodePage.h"
#include "backup/archive/DosDateTime.h"
#include "backup/archive/DriveMap.h"
#include "backup/archive/Lzrw1KH.h"
#include "backup/archive/PartNames.h"
#include "backup/archive/TBackupFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace {

constexpr std::size_t LegacyChunk = Lzrw1KHBufferSize;
// Entry names are paths; anything longer than this is not one.
constexpr std::int32_t MaxNameLength = 32767;
constexpr std::uint16_t LastPart = 999;

bool equalsNoCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// Splits a decoded name on "\" and "/"; nothing when a component is empty, "." or "..", or
// holds a control character.
std::optional<std::vector<std::string>> safeComponents(const std::string& rest)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
            if (part.empty() || part == "." || part == "..")
                return std::nullopt;
            parts.push_back(part);
            part.clear();
            continue;
        }
        const auto c = static_cast<unsigned char>(rest[i]);
        // C0 controls, DEL, and the C1 controls (UTF-8 C2 80..C2 9F).
        if (c < 0x20 || c == 0x7F
            || (c == 0xC2 && i + 1 < rest.size() && static_cast<unsigned char>(rest[i + 1]) < 0xA0))
            return std::nullopt;
        part += rest[i];
    }
    return parts;
}

} // namespace

RestoreRun::RestoreRun(TBackupFile& owner, const std::string& archiveName, const std::string& destPath)
    : m_owner(owner), m_archiveName(archiveName), m_destPath(destPath),
      m_pool(BlockPool::Job::Inflate, 0, owner.m_threads), m_in(LegacyChunk), m_out(LegacyChunk)
{
}

std::unique_ptr<RestoreTarget> RestoreRun::targetFor(const std::string& storedName,
                                                     const std::optional<std::filesystem::path>& dest,
                                                     bool fullPath, const DriveMap& drives)
{
    const std::string name = AnsiCodePage::toUtf8(storedName);
    const bool hasDrive = DriveMap::isDrivePath(name);
    std::string rest = hasDrive ? name.substr(2) : name;
    // The separators after the drive (or of a network name) lead to the root.
    const auto first = rest.find_first_not_of("\\/");
    rest = first == std::string::npos ? std::string() : rest.substr(first);
    auto parts = safeComponents(rest);
    if (!parts || parts->empty())
        return nullptr;

    std::filesystem::path root;
    if (!dest) {
        const auto driveFolder = hasDrive ? drives.folder(name[0]) : std::nullopt;
        if (!driveFolder)
            return nullptr;
        root = *driveFolder;
    } else {
        root = *dest;
        if (!fullPath)
            parts->erase(parts->begin(), parts->end() - 1);
    }
    std::string file = parts->back();
    parts->pop_back();
    return std::make_unique<RestoreTarget>(root, std::move(*parts), std::move(file));
}

bool RestoreRun::execute()
{
    TBackupFile& o = m_owner;
    o.m_errorCode = 0;
    o.m_errorSubject.clear();
    o.m_errorCause.clear();
    o.m_proceed = true;
    o.m_currentFile.clear();
    o.m_bytesDone = 0;

    const bool streamMode = m_archiveName == ":STREAM";
    m_partPath = m_archiveName;
    if (!streamMode) {
        const auto archive = o.m_drives.toNative(m_archiveName);
        std::error_code ec;
        if (!archive || !std::filesystem::exists(*archive, ec))
            return false;
        m_archive = *archive;
        m_partPath = m_archive;
        m_parts.emplace(o.m_drives, m_archive);
    }
    o.m_busy = true;
    if (!m_destPath.empty())
        m_dest = o.m_drives.toNative(m_destPath);

    std::int32_t titleLength = 0, total = 0, count = 0;
    if (!m_destPath.empty() && !m_dest) {
        // An unmapped drive or a relative folder: without a destination every entry would go
        // back over its live original, so nothing is written at all.
        o.fail(TBackupFile::errUnsafeFileName, m_destPath, DriveMap::whyNotNative(m_destPath));
    } else if (streamMode || !m_reader.open(m_archive) || !m_reader.readInt32(titleLength) || titleLength < 0
               || !m_reader.skip(titleLength) || !m_reader.readInt32(total) || !m_reader.readInt32(count)) {
        fail(TBackupFile::errCannotReadArchive);
    } else {
        // Older writers let the 32-bit total wrap; read as unsigned it still scales progress.
        o.m_totalBytes = static_cast<std::uint32_t>(total);
        o.m_fileCount = count;
        readEntries();
    }
    if (m_target)
        m_target->discard();
    m_reader.close();

    // Entries skipped on the way count only once the run is through; the first is named.
    const bool wentThrough = o.m_errorCode == 0 && o.m_proceed;
    if (wentThrough && m_failedFolder)
        o.fail(TBackupFile::errCannotReadFile, *m_failedFolder, m_failedFolderCause);
    else if (wentThrough && m_unsafeName)
        o.fail(TBackupFile::errUnsafeFileName, *m_unsafeName, std::string());
    const bool result = o.m_errorCode == 0 && o.m_proceed;
    o.progressPercent({}, 100);
    o.m_busy = false;
    if (o.m_errorCode != 0)
        o.reportRunError();
    return result;
}

bool RestoreRun::readEntries()
{
    TBackupFile& o = m_owner;
    std::string name;
    while (o.m_proceed) {
        std::int32_t length = 0;
        if (!m_reader.readInt32(length))
            return endsEarly();
        if (length == 0)
            return finishPending();
        if (length < 0)
            continue;
        name.resize(static_cast<std::size_t>(std::min(length, MaxNameLength)));
        if (length > MaxNameLength || !m_reader.read(name.data(), name.size()))
            return endsEarly();
        if (name.compare(0, 9, "NEXT:DISK") == 0) {
            // A part switch continues the data of an entry; before the first there is none.
            if (!m_entrySeen) {
                fail(TBackupFile::errCannotReadArchive);
                return false;
            }
            if (!partSwitch(name))
                return false;
        } else {
            m_entrySeen = true;
            if (!fileEntry(name))
                return false;
        }
    }
    return false;
}

bool RestoreRun::fileEntry(const std::string& storedName)
{
    // A new entry means the previous file had all its data.
    if (!finishPending())
        return false;
    std::int32_t fileTime = 0;
    if (!m_reader.readInt32(fileTime)) {
        failCut();
        return false;
    }
    m_fileTime = fileTime;
    const bool doRestore = decide(storedName, fileTime);
    // Nothing is created for a record that cannot be read.
    const Record kind = readSignature();
    if (kind == Record::Invalid)
        return false;
    if (doRestore) {
        const auto status = m_target->open();
        if (status != RestoreTarget::Status::Ok) {
            if (status == RestoreTarget::Status::Unsafe) {
                if (!m_unsafeName)
                    m_unsafeName = m_target->fullPath().string();
            } else if (!m_failedFolder) {
                m_failedFolderCause = errno;
                m_failedFolder = m_target->fullPath().parent_path();
            }
            m_target.reset();
        }
    }
    return readRecordBody(kind);
}

// Fixes the target and asks the owner; true when the entry is to be written (m_target set).
bool RestoreRun::decide(const std::string& storedName, std::int32_t fileTime)
{
    TBackupFile& o = m_owner;
    m_target.reset();
    if (equalsNoCase(storedName, "FILE:LIST"))
        return false;
    auto target = targetFor(storedName, m_dest, o.m_restoreFullPath, o.m_drives);
    if (!target) {
        o.m_currentFile = AnsiCodePage::toUtf8(storedName);
        if (!m_unsafeName)
            m_unsafeName = o.m_currentFile;
        return false;
    }
    o.m_currentFile = target->fullPath().string();
    const auto existing = target->existingTime();
    const bool older = existing && static_cast<std::int32_t>(DosDateTime::pack(*existing)) < fileTime;
    bool doRestore = true;
    switch (o.m_restoreMode) {
    case rmAll: doRestore = true; break;
    case rmNoOverwrite: doRestore = !existing; break;
    case rmNewer: doRestore = !existing || older; break;
    case rmExisting: doRestore = existing.has_value(); break;
    case rmExistingNewer: doRestore = existing && older; break;
    }
    if (o.OnRestoreFile) {
        const std::string proposed = o.m_currentFile;
        o.OnRestoreFile(o, o.m_currentFile, fileTime, doRestore);
        // The owner may send the file elsewhere; its own choice is taken as it is.
        if (o.m_currentFile != proposed && !o.m_currentFile.empty())
            target = RestoreTarget::owned(o.m_currentFile);
    }
    if (doRestore)
        m_target = std::move(target);
    return doRestore;
}

bool RestoreRun::partSwitch(const std::string& name)
{
    TBackupFile& o = m_owner;
    const std::string digits = name.substr(9);
    // Only the next part may follow: anything else is damage, and a loop back would never end.
    if (name.size() != 12 || m_partNumber >= LastPart || digits != PartNames::digits(m_partNumber + 1u)) {
        fail(TBackupFile::errCannotReadArchive);
        return false;
    }
    m_reader.close();
    ++m_partNumber;
    // Looked for anew after every prompt: the handler may have pointed A: at the disk just inserted.
    std::optional<std::filesystem::path> part;
    for (;;) {
        if (!o.needDisk(m_partNumber))
            return false;
        part = m_parts ? m_parts->path(m_partNumber) : std::nullopt;
        std::error_code ec;
        if (part && std::filesystem::exists(*part, ec))
            break;
    }
    m_partPath = *part;
    if (!m_reader.open(*part)) {
        fail(TBackupFile::errCannotReadArchive, errno);
        return false;
    }
    const Record kind = readSignature();
    return kind != Record::Invalid && readRecordBody(kind);
}

// Renames the file in hand into place with its archived time.
bool RestoreRun::finishPending()
{
    if (!m_target)
        return true;
    const bool ok = m_target->commit(DosDateTime::unpack(static_cast<std::uint32_t>(m_fileTime)));
    if (!ok)
        fail(TBackupFile::errCannotReadFile, errno);
    m_target.reset();
    return ok;
}

// The archive ends where the next entry should begin (a backup that was stopped or a copy cut
// short). The file before had all its data up to its terminator, so it is kept; the run still
// reports the archive as incomplete.
bool RestoreRun::endsEarly()
{
    finishPending();
    failCut();
    return false;
}

void RestoreRun::failCut()
{
    std::string cause = "It ends early";
    // Its temporary file is discarded, so the copy on disk stays as it was.
    if (m_target)
        cause += "; " + m_target->fullPath().string() + " was not restored";
    m_owner.fail(TBackupFile::errCannotReadArchive, m_partPath.string(), cause);
}

void RestoreRun::failRead(Length how)
{
    if (how == Length::Cut)
        failCut();
    else
        fail(TBackupFile::errCannotReadArchive);
}

RestoreRun::Record RestoreRun::readSignature()
{
    char signature[4];
    if (!m_reader.read(signature, 4)) {
        failCut();
        return Record::Invalid;
    }
    if (signature[3] == 0 && signature[0] == 'E' && signature[1] == 'C' && signature[2] == '2')
        return Record::Zlib;
    if (signature[3] == 0 && signature[0] == 'E' && signature[1] == 'C' && signature[2] == 'S')
        return Record::Legacy;
    fail(TBackupFile::errInvalidArchiveType);
    return Record::Invalid;
}

bool RestoreRun::readRecordBody(Record kind)
{
    return kind == Record::Zlib ? readZlibRecord() : readLegacyRecord();
}

bool RestoreRun::readZlibRecord()
{
    return m_target ? inflateBlocks() : skipBlocks();
}

// The next block's length, checked against the block size and what the part still holds.
RestoreRun::Length RestoreRun::readBlockLength(std::int32_t& length)
{
    const auto BlockBytes = static_cast<std::int32_t>(BlockCodec::BlockSize);
    if (!m_reader.readInt32(length))
        return Length::Cut;
    if (length < -BlockBytes || length > BlockBytes)
        return Length::Damaged;
    return (length < 0 ? -length : length) <= m_reader.remaining() ? Length::Ok : Length::Cut;
}

bool RestoreRun::skipBlocks()
{
    TBackupFile& o = m_owner;
    std::int32_t length = 1;
    while (length != 0 && o.m_proceed) {
        Length read = readBlockLength(length);
        if (read == Length::Ok && !m_reader.skip(length < 0 ? -length : length))
            read = Length::Cut;
        if (read != Length::Ok) {
            failRead(read);
            return false;
        }
        o.processMessages();
    }
    return o.m_proceed;
}

// Reads ahead and lets the pool inflate while the blocks are written in order. A block is
// checked where it is written, and damage met while reading ahead counts only once every block
// before it is written and the run still goes on: the outcome, the events and their order are
// those of a run without the pool.
bool RestoreRun::inflateBlocks()
{
    TBackupFile& o = m_owner;
    bool ended = false;           // the terminator was read
    Length damage = Length::Ok;   // a length out of bounds or an archive that ends early
    for (;;) {
        while (!ended && damage == Length::Ok && !m_pool.full() && o.m_proceed) {
            std::int32_t length = 0;
            damage = readBlockLength(length);
            if (damage != Length::Ok)
                break;
            if (length == 0) {
                ended = true;
                break;
            }
            BlockPool::Slot& slot = m_pool.next();
            slot.inSize = static_cast<std::size_t>(length < 0 ? -length : length);
            slot.work = length > 0; // a raw block is written as it is
            if (!m_reader.read(slot.in.data(), slot.inSize)) {
                damage = Length::Cut;
                break;
            }
            m_pool.submit();
        }
        if (m_pool.empty() || !o.m_proceed)
            break;
        const bool written = writeBlock(m_pool.oldest());
        m_pool.release();
        if (!written)
            break;
    }
    m_pool.clear();
    if (damage != Length::Ok && o.m_proceed)
        failRead(damage);
    if (ended && o.m_proceed) {
        // The terminator has its turn too; its report repeats the last percentage.
        o.processMessages();
        o.progress(o.m_currentFile);
    }
    return o.m_proceed;
}

bool RestoreRun::writeBlock(const BlockPool::Slot& block)
{
    TBackupFile& o = m_owner;
    const std::uint8_t* data = block.in.data();
    std::size_t written = block.inSize;
    if (block.work) {
        if (!block.inflated) {
            fail(TBackupFile::errCompression);
            return false;
        }
        data = block.out.data();
        written = block.outSize;
    }
    if (!m_target->write(data, written)) {
        fail(TBackupFile::errCannotReadFile, errno);
        return false;
    }
    o.processMessages();
    o.m_bytesDone += static_cast<std::int64_t>(written);
    o.progress(o.m_currentFile);
    return true;
}

bool RestoreRun::readLegacyRecord()
{
    TBackupFile& o = m_owner;
    std::int32_t left = 0;
    if (!m_reader.readInt32(left) || left > m_reader.remaining()) {
        failCut();
        return false;
    }
    if (left < 0) {
        fail(TBackupFile::errCannotReadArchive);
        return false;
    }
    while (left > 0 && o.m_proceed) {
        std::int32_t chunk = 0;
        if (!m_reader.readInt32(chunk)) {
            failCut();
            return false;
        }
        if (chunk < 1 || chunk > static_cast<std::int32_t>(LegacyChunk) || chunk > left - 4) {
            fail(TBackupFile::errCannotReadArchive);
            return false;
        }
        std::size_t decoded = 0;
        if (!m_target) {
            if (!m_reader.skip(chunk)) {
                failCut();
                return false;
            }
        } else {
            if (!m_reader.read(m_in.data(), static_cast<std::size_t>(chunk))) {
                failCut();
                return false;
            }
            const auto n = Lzrw1KHDecompress(m_in.data(), m_out.data(), static_cast<std::uint16_t>(chunk), LegacyChunk);
            if (!n) {
                fail(TBackupFile::errCompression);
                return false;
            }
            decoded = *n;
            if (!m_target->write(m_out.data(), decoded)) {
                fail(TBackupFile::errCannotReadFile, errno);
                return false;
            }
        }
        left -= chunk + 4;
        o.processMessages();
        o.m_bytesDone += static_cast<std::int64_t>(decoded);
        o.progress(o.m_currentFile);
    }
    return o.m_proceed;
}

void RestoreRun::fail(std::int32_t code, int cause)
{
    // A restored file that cannot be written is named; every other error is of the part read.
    const bool ofTarget = code == TBackupFile::errCannotReadFile && m_target;
    m_owner.fail(code, ofTarget ? m_target->fullPath() : m_partPath, cause);
}
