/*
 * Runs whole backups of files under a temporary C: into A:, with D: as the restore target, and
 * checks what lands on each disk and what the events report. BackupFixture maps the three letters;
 * restoredNames restores A:\set.swl with full paths and lists the files under D:, so most tests
 * check a backup by restoring it. Covered are file selection and duplicates, cancels and failed
 * writes that leave the previous archive, and splitting into parts with disk prompts. Also covered
 * are names the archive cannot store, unwritable destinations, and the message dialog used when no
 * handlers are set.
 */
#include "ArchiveTestSupport.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BackupFixture : public testing::Test
{
protected:
    BackupFixture()
    {
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('D', dDrive.path());
    }

    // Names restored from A:\set.swl with full paths, relative to D:.
    std::vector<std::string> restoredNames()
    {
        // With full paths, C:\data\x lands at D:\data\x, so the expected names start with "data/".
        rec.file.setRestoreFullPath(true);
        EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
        return filesBeneath(dDrive.path());
    }
    std::vector<std::int32_t> errorCodes() const
    {
        std::vector<std::int32_t> codes;
        for (const auto& e : rec.errors)
            codes.push_back(e.first);
        return codes;
    }

    TempFolder cDrive, aDrive, dDrive;
    RecordingBackupFile rec;
};

TEST_F(BackupFixture, MaskWithSubfoldersEntersOnlyMatchingFolders)
{
    writeFile(cDrive / "data" / "top.mdb", "1");
    writeFile(cDrive / "data" / "top.txt", "2");
    writeFile(cDrive / "data" / "old.mdb" / "inner.mdb", "3");
    writeFile(cDrive / "data" / "old.mdb" / "deeper.mdb" / "x.MDB", "4");
    writeFile(cDrive / "data" / "other" / "skipped.mdb", "5");
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\*.mdb /S"}, "A:\\set.swl"));
    // "/S" descends only into subfolders whose own names match *.mdb, so "other" is skipped;
    // matching ignores case, so x.MDB is taken.
    EXPECT_EQ(restoredNames(),
              (std::vector<std::string>{"data/old.mdb/deeper.mdb/x.MDB", "data/old.mdb/inner.mdb", "data/top.mdb"}));
}

TEST_F(BackupFixture, FileNamedTwiceIsArchivedOnceAndTheArchiveNever)
{
    writeFile(cDrive / "data" / "a.mdb", "a");
    // A: now points into the searched folder, so the older set.swl also matches *.*.
    rec.file.Drives().setFolder('A', cDrive / "data"); // the archive goes into the searched folder
    writeFile(cDrive / "data" / "set.swl", "an older archive");
    // All three items reach the same file: the exact name, the mask, and a path in different case
    // that passes through "..".
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb", "C:\\data\\*.*", "c:\\DATA\\..\\data\\A.MDB"}, "A:\\set.swl"));
    EXPECT_EQ(rec.file.FileCount(), 1);
}

TEST_F(BackupFixture, FileMissingAtItsTurnCountsButHasNoEntry)
{
    writeFile(cDrive / "data" / "a.mdb", "a");
    writeFile(cDrive / "data" / "b.mdb", "b");
    // Replacing OnProgress drops the recording handler; b.mdb is deleted at a progress event,
    // after it was collected.
    rec.file.OnProgress = [&](TBackupFile&, const std::string&, TPercentage, bool&) {
        fs::remove(cDrive / "data" / "b.mdb"); // gone after collection
    };
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb", "C:\\data\\b.mdb"}, "A:\\set.swl"));
    // No title is set, so the header starts with a zero title length and the total-bytes field,
    // putting the file count at offset 8.
    EXPECT_EQ(int32At(readFile(aDrive / "set.swl"), 4 + 0 + 4), 2) << "FileCount";
    EXPECT_EQ(restoredNames(), std::vector<std::string>{"data/a.mdb"});
}

TEST_F(BackupFixture, OneFileArchiveIsReplacedOnlyBySuccess)
{
    writeFile(cDrive / "data" / "a.mdb", textBytes(100000, 1));
    writeFile(aDrive / "set.swl", "previous archive");
    // Cancelling at the third progress event stops the run partway through the 100,000-byte file.
    rec.cancelAfterProgress = 2;
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    EXPECT_TRUE(rec.errors.empty()) << "a cancel reports nothing";
    EXPECT_FALSE(rec.file.IsBusy());
    EXPECT_EQ(readFile(aDrive / "set.swl"), "previous archive");
    // The new archive is written to another name and replaces set.swl only on success, so a cancel
    // leaves just the old file.
    EXPECT_EQ(filesBeneath(aDrive.path()), std::vector<std::string>{"set.swl"}) << "no temporary file left";

    rec.cancelAfterProgress = -1;
    EXPECT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    EXPECT_EQ(restoredNames(), std::vector<std::string>{"data/a.mdb"});
}

TEST_F(BackupFixture, MaxSizeTooSmallForOneBlockFailsWithoutPrompting)
{
    writeFile(cDrive / "data" / "r.bin", randomBytes(20000, 2));
    // Random data is stored raw at 4 + 16,384 bytes, which never fits in 16,000, so another disk
    // would not help and none is asked for.
    rec.file.setMaxSize(16000);
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\r.bin"}, "A:\\set.swl"));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{4});
    EXPECT_EQ(rec.errors.front().second, "Cannot write to archive");
    // The detail is the archive's native path, ": " and the cause.
    EXPECT_EQ(rec.details.front(), (aDrive / "set.swl").string() + ": Too little room on the disk");
    EXPECT_TRUE(rec.diskPrompts.empty());
    EXPECT_FALSE(rec.file.IsBusy());
}

TEST_F(BackupFixture, CancelAtDiskPromptLeavesTheClosedPart)
{
    writeFile(cDrive / "data" / "r.bin", randomBytes(3 * 16384, 3));
    rec.file.setMaxSize(17000);
    // Answering the first disk prompt with cancel ends the run with no error reported.
    rec.diskAnswers = {false};
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\r.bin"}, "A:\\set.swl"));
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_EQ(rec.diskPrompts, std::vector<std::uint16_t>{2});
    const std::string part = readFile(aDrive / "set.swl");
    EXPECT_EQ(part.substr(part.size() - 16), ArchiveBytes().name("NEXT:DISK002").bytes());
    EXPECT_EQ(filesBeneath(aDrive.path()), std::vector<std::string>{"set.swl"});
}

TEST_F(BackupFixture, EntriesThatNoLongerFitMoveToTheNextPart)
{
    // Many small files: the part fills up between entries rather than inside a file's data.
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i)
        writeFile(cDrive / "data" / ("f" + std::to_string(i) + ".txt"), i % 3 == 0 ? "" : textBytes(300 + i, i));
    rec.file.setMaxSize(1000);
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\*.txt"}, "A:\\set.swl"));
    // At 1,000 bytes per part, the entries need at least three more disks.
    EXPECT_GE(rec.diskPrompts.size(), 3u);
    for (const auto& part : filesBeneath(aDrive.path()))
        EXPECT_LE(fs::file_size(aDrive / part), 1000u) << part;
    EXPECT_EQ(restoredNames().size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        EXPECT_EQ(readFile(dDrive / "data" / name), readFile(cDrive / "data" / name)) << name;
    }
}

TEST_F(BackupFixture, EachDiskMayMountAtItsOwnFolder)
{
    // Sticks with different names mount at different folders: the disk handler points A: at
    // the one just inserted, for writing and for reading alike.
    const std::string data = randomBytes(5 * 16384, 9);
    writeFile(cDrive / "data" / "r.bin", data);
    std::vector<std::unique_ptr<TempFolder>> disks;
    // Each prompt creates a new folder and maps A: to it, so later parts go wherever A: then
    // points while the first stays in aDrive.
    auto nextDisk = [&](TBackupFile& sender, std::uint16_t, bool& proceed) {
        disks.push_back(std::make_unique<TempFolder>());
        sender.Drives().setFolder('A', disks.back()->path());
        proceed = true;
    };
    rec.file.OnNeedDisk = nextDisk;
    // Two raw blocks of 16,388 bytes fit in 40,000 but three do not, so the five blocks take three
    // parts.
    rec.file.setMaxSize(40000);
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\r.bin"}, "A:\\set.swl"));
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(filesBeneath(aDrive.path()), std::vector<std::string>{"set.swl"});
    EXPECT_EQ(filesBeneath(disks[0]->path()), std::vector<std::string>{"set.002"});
    EXPECT_EQ(filesBeneath(disks[1]->path()), std::vector<std::string>{"set.003"});

    // Read back from the same folders, again one per disk.
    std::vector<fs::path> folders{disks[0]->path(), disks[1]->path()};
    std::size_t asked = 0;
    // Restore opens set.swl from the original folder, and each prompt maps A: to the next disk's
    // folder in order; at() throws if a third prompt comes.
    rec.file.Drives().setFolder('A', aDrive.path());
    rec.file.OnNeedDisk = [&](TBackupFile& sender, std::uint16_t, bool& proceed) {
        sender.Drives().setFolder('A', folders.at(asked++));
        proceed = true;
    };
    EXPECT_EQ(restoredNames(), std::vector<std::string>{"data/r.bin"});
    EXPECT_EQ(asked, 2u);
    EXPECT_EQ(readFile(dDrive / "data" / "r.bin"), data);
    EXPECT_TRUE(rec.errors.empty());
}

// Names the archive cannot hold stop the run before a byte is written, and the error names them.
struct UnstorableNames
{
    const char* name;
    std::vector<std::string> refused; // file names beneath C:\data, sorted
    const char* cause;
};

class UnstorableNameBackup : public BackupFixture, public testing::WithParamInterface<UnstorableNames>
{
};

TEST_P(UnstorableNameBackup, IsRefusedBeforeWritingAndNamesTheFiles)
{
    writeFile(cDrive / "data" / "a.mdb", "a");
    writeFile(aDrive / "set.swl", "the last good archive");
    for (const auto& name : GetParam().refused)
        writeFile(cDrive / "data" / name, "b");
    // Only *.mdb files are collected, and each refused name also ends in .mdb, so the refusal
    // comes from its characters.
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\set.swl"));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{1});
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors.front().second, "Cannot read file");
    const std::string& message = rec.details.front();
    // Every refused file appears by its full native path.
    for (const auto& name : GetParam().refused)
        EXPECT_NE(message.find((cDrive / "data" / name).string()), std::string::npos) << message;
    EXPECT_EQ(message.find("a.mdb"), std::string::npos) << "a name the archive holds is not named: " << message;
    // The cause follows the last ": " and its wording changes with the number of refused names.
    EXPECT_EQ(message.substr(message.rfind(": ") + 2), GetParam().cause);
    EXPECT_EQ(filesBeneath(aDrive.path()), std::vector<std::string>{"set.swl"}) << "nothing begun";
    EXPECT_EQ(readFile(aDrive / "set.swl"), "the last good archive");
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnstorableNameBackup,
    testing::Values(UnstorableNames{"Cyrillic", {"\xD1\x88\xD0\xBA.mdb"},
                                    "The name holds a character the archive cannot store; rename the file"},
                    UnstorableNames{"PolishAndGreek", {"\xC5\x82\xC3\xB3" "d\xC5\xBA.mdb", "\xCE\xB1.mdb"},
                                    "The names hold characters the archive cannot store; rename the files"}),
    CaseName());

TEST_F(BackupFixture, UnwritableArchiveIsErrorFourAndNamesTheFolderOrName)
{
    writeFile(cDrive / "data" / "a.mdb", "a");
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\no such folder\\set.swl"));
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\a.mdb"}, "Q:\\set.swl"));
    // ":STREAM" has no drive letter, giving "Not a full path".
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\a.mdb"}, ":STREAM"));
    writeFile(aDrive / "a file", "x");
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\a file\\set.swl"));
    EXPECT_EQ(errorCodes(), (std::vector<std::int32_t>{4, 4, 4, 4}));
    for (const auto& e : rec.errors)
        EXPECT_EQ(e.second, "Cannot write to archive");
    EXPECT_EQ(rec.details, (std::vector<std::string>{(aDrive / "no such folder").string() + ": No such file or directory",
                                                     "Q:\\set.swl: Drive Q: is not available",
                                                     ":STREAM: Not a full path",
                                                     (aDrive / "a file").string() + ": Not a directory"}));
    // ErrorMessage joins the error text and the last detail with a newline.
    EXPECT_EQ(rec.file.ErrorMessage(), "Cannot write to archive\n" + rec.details.back());
}

TEST_F(BackupFixture, FallbackDialogAsksForDisksAndShowsErrors)
{
    writeFile(cDrive / "data" / "r.bin", randomBytes(2 * 16384, 4));
    // With OnNeedDisk and OnError cleared, both the disk prompt and the error go to MessageDialog.
    rec.file.OnNeedDisk = nullptr;
    rec.file.OnError = nullptr;
    std::vector<std::string> shown;
    rec.file.MessageDialog = [&](TBackupFile::MessageKind, const std::string& text, bool) {
        shown.push_back(text);
        // Returning false declines the prompt, so the first run stops at disk 2. The second run,
        // at 100 bytes per part, shows only its error.
        return false;
    };
    rec.file.setMaxSize(17000);
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\r.bin"}, "A:\\set.swl"));
    rec.file.setMaxSize(100);
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\r.bin"}, "A:\\set.swl"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Please insert disk 2 and click OK to continue.",
                                               "Cannot write to archive\n" + (aDrive / "set.swl").string()
                                                   + ": Too little room on the disk"}));
}

} // namespace
