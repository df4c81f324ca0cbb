/*
 * Implements the test helpers: temporary folders that stand for disks, repeatable test data, and
 * file reads and writes with a chosen modification time. It also provides a little-endian builder
 * and reader for crafted archive bytes, and a TBackupFile wrapper whose handlers record each
 * event. ArchiveBytes calls chain, each appending to one byte string, so a crafted archive is
 * written in the order it will be read.
 */
#include "ArchiveTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <zlib.h>

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "swtestXXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so on success pattern holds the created
    // folder's name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    // mt19937's output sequence is fixed by the standard, so the same n and seed give the same
    // bytes on every run.
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(random());
    return s;
}

std::string textBytes(std::size_t n, unsigned seed)
{
    static const char* words[] = {"ledger ", "account ", "offering ", "1999 ", "payment ", "balance\r\n", "member ", "ward "};
    std::mt19937 random(seed);
    std::string s;
    s.reserve(n + 16);
    // Whole words are appended until there are at least n bytes, then resize cuts the last word
    // short; the reserve covers that overshoot.
    while (s.size() < n)
        s += words[random() % 8];
    s.resize(n);
    return s;
}

void writeFile(const fs::path& file, const std::string& data, std::time_t mtime)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    // A zero mtime leaves the time the write gave; any other value sets both access and
    // modification times.
    if (mtime != 0) {
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::time_t mtimeOf(const fs::path& file)
{
    struct stat st{};
    ::stat(file.c_str(), &st);
    return st.st_mtim.tv_sec;
}

std::vector<std::string> filesBeneath(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file())
            files.push_back(fs::relative(e.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

ArchiveBytes& ArchiveBytes::i32(std::int32_t v)
{
    // Writes the least significant byte first; -1 becomes four 0xFF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        m_bytes += static_cast<char>((u >> (8 * k)) & 0xFF);
    return *this;
}

ArchiveBytes& ArchiveBytes::raw(const std::string& bytes)
{
    m_bytes += bytes;
    return *this;
}

ArchiveBytes& ArchiveBytes::header(const std::string& title, std::int32_t total, std::int32_t count)
{
    return name(title).i32(total).i32(count);
}

ArchiveBytes& ArchiveBytes::name(const std::string& text)
{
    return i32(static_cast<std::int32_t>(text.size())).raw(text);
}

ArchiveBytes& ArchiveBytes::entry(const std::string& text, std::uint32_t fileTime)
{
    return name(text).i32(static_cast<std::int32_t>(fileTime));
}

ArchiveBytes& ArchiveBytes::zlibBlock(const std::string& data, int level)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), level);
    out.resize(size);
    // A positive length marks compressed data; rawBlock writes its length negated.
    return i32(static_cast<std::int32_t>(size)).raw(out);
}

ArchiveBytes& ArchiveBytes::rawBlock(const std::string& data)
{
    return i32(-static_cast<std::int32_t>(data.size())).raw(data);
}

ArchiveBytes& ArchiveBytes::zlibRecord(const std::string& data)
{
    raw(std::string("EC2\0", 4));
    // Each 16,384-byte slice becomes one block, so empty data gives only the signature and the
    // zero terminator.
    for (std::size_t at = 0; at < data.size(); at += 16384)
        zlibBlock(data.substr(at, 16384));
    return i32(0);
}

void ArchiveBytes::save(const fs::path& file) const
{
    writeFile(file, m_bytes);
}

std::int32_t int32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    // at() throws std::out_of_range when fewer than four bytes remain, rather than reading past
    // the end.
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(bytes.at(offset + k));
    return static_cast<std::int32_t>(v);
}

RecordingBackupFile::RecordingBackupFile()
{
    // The handlers capture this, so a RecordingBackupFile must not be copied or moved once built.
    file.OnError = [this](TBackupFile& sender, std::int32_t code, const std::string& text) {
        errors.emplace_back(code, text);
        details.push_back(sender.ErrorDetail());
    };
    file.OnNeedDisk = [this](TBackupFile&, std::uint16_t disk, bool& proceed) {
        const std::size_t i = diskPrompts.size();
        diskPrompts.push_back(disk);
        // The i-th prompt takes the i-th scripted answer; once the answers run out, every prompt
        // proceeds.
        proceed = i < diskAnswers.size() ? diskAnswers[i] : true;
    };
    file.OnProgress = [this](TBackupFile& sender, const std::string&, TPercentage percent, bool& /*proceed*/) {
        percents.push_back(percent);
        // With cancelAfterProgress n, Cancel is called on event n + 1 and every event after it; -1
        // never cancels.
        if (cancelAfterProgress >= 0 && static_cast<int>(percents.size()) > cancelAfterProgress)
            sender.Cancel();
    };
}
