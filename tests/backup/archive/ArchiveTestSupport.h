#pragma once

#include "backup/archive/TBackupFile.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A fresh folder that stands for a disk; removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

std::string randomBytes(std::size_t n, unsigned seed);
std::string textBytes(std::size_t n, unsigned seed);
void writeFile(const fs::path& file, const std::string& data, std::time_t mtime = 0);
std::string readFile(const fs::path& file);
std::time_t mtimeOf(const fs::path& file);
// Every regular file beneath a folder, as paths relative to it.
std::vector<std::string> filesBeneath(const fs::path& folder);

// Little-endian bytes of a crafted archive.
class ArchiveBytes
{
public:
    ArchiveBytes& i32(std::int32_t v);
    ArchiveBytes& raw(const std::string& bytes);
    ArchiveBytes& header(const std::string& title = "Quenmar", std::int32_t total = 0, std::int32_t count = 0);
    ArchiveBytes& name(const std::string& text); // length and text
    ArchiveBytes& entry(const std::string& text, std::uint32_t fileTime);
    ArchiveBytes& zlibBlock(const std::string& data, int level = 6);
    ArchiveBytes& rawBlock(const std::string& data);
    ArchiveBytes& zlibRecord(const std::string& data); // signature, blocks, terminator
    const std::string& bytes() const { return m_bytes; }
    void save(const fs::path& file) const;

private:
    std::string m_bytes;
};

// Reads the int32 at a byte offset of an archive file's content.
std::int32_t int32At(const std::string& bytes, std::size_t offset);

// A component whose events are recorded and whose disk prompts are answered from a script.
struct RecordingBackupFile
{
    RecordingBackupFile();
    TBackupFile file;
    std::vector<std::pair<std::int32_t, std::string>> errors;
    // What each reported error concerns (ErrorDetail at the time of the report).
    std::vector<std::string> details;
    std::vector<std::uint16_t> diskPrompts;
    std::vector<int> percents;
    // Answers to disk prompts in order; when they run out, the prompt is answered OK.
    std::vector<bool> diskAnswers;
    int cancelAfterProgress = -1; // cancel from the progress event after that many events
};
