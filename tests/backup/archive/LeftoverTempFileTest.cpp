#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The hidden temporary files of runs that were killed are removed by the next run in their
// folder; nothing else is, and never a file a running copy still writes.
class LeftoverTempFiles : public testing::Test
{
protected:
    LeftoverTempFiles()
    {
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('D', dDrive.path());
        writeFile(cDrive / "data" / "a.mdb", "data");
    }
    ~LeftoverTempFiles() override
    {
        if (m_locked >= 0)
            ::close(m_locked);
    }

    // In folder: leftovers of a killed run, and what looks like them but is not theirs to take.
    void plant(const fs::path& folder)
    {
        const std::time_t old = std::time(nullptr) - 3600;
        writeFile(folder / ".sw0123456789ab.tmp", std::string(1000, 'x'), old);
        writeFile(folder / ".swfedcba987654.tmp", "", old);
        for (const char* name : {".sw0123456789AB.tmp", ".sw0123.tmp", "x.sw0123456789ab.tmp", ".sw0123456789ab.tmp.bak",
                                 ".sw0123456789ag.tmp", "keep.tmp"})
            writeFile(folder / name, "not ours", old);
        fs::create_directory(folder / ".sw0000000000aa.tmp");
        writeFile(outside / "linked", "linked", old);
        fs::create_symlink(outside / "linked", folder / ".sw0000000000bb.tmp");
        // One a running copy holds, and one made a moment ago (not yet locked by its maker).
        writeFile(folder / ".sw0000000000cc.tmp", "in use", old);
        m_locked = ::open((folder / ".sw0000000000cc.tmp").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(m_locked, LOCK_EX | LOCK_NB), 0);
        writeFile(folder / ".sw0000000000dd.tmp", "just made");
    }
    static std::vector<std::string> kept()
    {
        return {".sw0000000000aa.tmp", ".sw0000000000bb.tmp", ".sw0000000000cc.tmp", ".sw0000000000dd.tmp",
                ".sw0123.tmp",         ".sw0123456789AB.tmp", ".sw0123456789ab.tmp.bak", ".sw0123456789ag.tmp",
                "keep.tmp",            "x.sw0123456789ab.tmp"};
    }
    static std::vector<std::string> entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> with(std::vector<std::string> names, const std::string& more)
    {
        names.push_back(more);
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder cDrive, aDrive, dDrive, outside;
    RecordingBackupFile rec;
    int m_locked = -1;
};

TEST_F(LeftoverTempFiles, ABackupRemovesThoseInTheArchiveFolder)
{
    plant(aDrive.path());
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    EXPECT_EQ(entries(aDrive.path()), with(kept(), "set.swl"));
    EXPECT_EQ(readFile(outside / "linked"), "linked");
}

TEST_F(LeftoverTempFiles, ARestoreRemovesThoseInTheFoldersItWritesTo)
{
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    plant(dDrive / "data");
    rec.file.setRestoreFullPath(true);
    ASSERT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_EQ(entries(dDrive / "data"), with(kept(), "a.mdb"));
}

} // namespace
