/*
 * Tests that restoring an archive picks target files by restore mode and file time, maps each
 * drive letter to a temporary folder, refuses destinations that cannot be mapped, and reports
 * progress, errors and the busy state. A fixture maps C:, A: and D: to three temporary folders.
 * Its archiveOneFile helper backs up one file, and most tests call it before they change the
 * target or the settings. Parameterised suites run five restore modes against a missing, older,
 * equal or newer target, and run a set of destinations that cannot be mapped. An in-memory archive
 * attribute checks the incremental rule whatever the file system offers, and a last test checks
 * the real attribute where the file system supports it.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include "backup/archive/ArchiveAttribute.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sys/stat.h>

namespace {

// Fixed modification time of the archived file. The Older and Newer targets are set 3600 s either
// side of it, and Equal uses it exactly.
constexpr std::time_t ArchivedAt = 1600000000;

// One file c:\data\a.mdb archived to A:\set.swl, restored to D: with full paths.
class RestoreFixture : public testing::Test
{
protected:
    RestoreFixture()
    {
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('D', dDrive.path());
        rec.file.setRestoreFullPath(true);
    }

    // A failed ASSERT here returns only from this helper, so the calling test goes on, but the
    // failure is still recorded.
    void archiveOneFile()
    {
        writeFile(cDrive / "data" / "a.mdb", "archived", ArchivedAt);
        ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    }

    // rec is declared after the folders, so it is destroyed before they are removed.
    TempFolder cDrive, aDrive, dDrive;
    RecordingBackupFile rec;
};

// State of the target before the restore: absent, or present with a time 3600 s before, equal to,
// or 3600 s after ArchivedAt.
enum class Target { Missing, Older, Equal, Newer };

// One row of the mode table. name becomes the test name through CaseName, and restored says
// whether the archived contents must end up at the target.
struct ModeCase
{
    const char* name;
    TRestoreMode mode;
    Target target;
    bool restored;
};

class RestoreModes : public RestoreFixture, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(RestoreModes, DecideByExistenceAndTime)
{
    archiveOneFile();
    const fs::path target = dDrive / "data" / "a.mdb";
    // An existing target holds "present", so the final check can tell a kept file from an
    // overwritten one.
    switch (GetParam().target) {
    case Target::Missing: break;
    case Target::Older: writeFile(target, "present", ArchivedAt - 3600); break;
    case Target::Equal: writeFile(target, "present", ArchivedAt); break;
    case Target::Newer: writeFile(target, "present", ArchivedAt + 3600); break;
    }
    rec.file.setRestoreMode(GetParam().mode);
    // Restore returns true even when the mode skips the file, because a skip is not a failure of
    // the run.
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    // Three outcomes are checked: the archived contents were written, a missing target is still
    // missing, or an existing target is untouched.
    if (GetParam().restored)
        EXPECT_EQ(readFile(target), "archived");
    else if (GetParam().target == Target::Missing)
        EXPECT_FALSE(fs::exists(target));
    else
        EXPECT_EQ(readFile(target), "present");
}

// Reading the table: rmAll restores in every case; rmNoOverwrite only when the target is missing;
// rmNewer when it is missing or older; rmExisting only when it exists, whatever its time;
// rmExistingNewer only when it exists and is older. An equal time never counts as older.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreModes,
    testing::Values(ModeCase{"AllMissing", rmAll, Target::Missing, true}, ModeCase{"AllOlder", rmAll, Target::Older, true},
                    ModeCase{"AllEqual", rmAll, Target::Equal, true}, ModeCase{"AllNewer", rmAll, Target::Newer, true},
                    ModeCase{"NoOverwriteMissing", rmNoOverwrite, Target::Missing, true},
                    ModeCase{"NoOverwriteOlder", rmNoOverwrite, Target::Older, false},
                    ModeCase{"NoOverwriteEqual", rmNoOverwrite, Target::Equal, false},
                    ModeCase{"NoOverwriteNewer", rmNoOverwrite, Target::Newer, false},
                    ModeCase{"NewerMissing", rmNewer, Target::Missing, true},
                    ModeCase{"NewerOlder", rmNewer, Target::Older, true},
                    ModeCase{"NewerEqual", rmNewer, Target::Equal, false},
                    ModeCase{"NewerNewer", rmNewer, Target::Newer, false},
                    ModeCase{"ExistingMissing", rmExisting, Target::Missing, false},
                    ModeCase{"ExistingOlder", rmExisting, Target::Older, true},
                    ModeCase{"ExistingEqual", rmExisting, Target::Equal, true},
                    ModeCase{"ExistingNewer", rmExisting, Target::Newer, true},
                    ModeCase{"ExistingNewerMissing", rmExistingNewer, Target::Missing, false},
                    ModeCase{"ExistingNewerOlder", rmExistingNewer, Target::Older, true},
                    ModeCase{"ExistingNewerEqual", rmExistingNewer, Target::Equal, false},
                    ModeCase{"ExistingNewerNewer", rmExistingNewer, Target::Newer, false}),
    CaseName());

// The destination and the full-path setting together decide where the restored file goes.
TEST_F(RestoreFixture, TargetPathFollowsDestinationAndFullPathSetting)
{
    archiveOneFile();
    // Full path under the destination.
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_EQ(readFile(dDrive / "data" / "a.mdb"), "archived");
    // File name only, straight into the destination.
    rec.file.setRestoreFullPath(false);
    // With full paths off, only the file name is used, so D:\flat ends up holding a.mdb and no
    // data folder.
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\flat"));
    EXPECT_EQ(filesBeneath(dDrive / "flat"), std::vector<std::string>{"a.mdb"});
    // No destination: back to the stored path on its own drive.
    fs::remove(cDrive / "data" / "a.mdb");
    // An empty destination sends the file back to its stored path, C:\data\a.mdb, through the C
    // mapping.
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", ""));
    EXPECT_EQ(readFile(cDrive / "data" / "a.mdb"), "archived");
}

class UnmappableDestinations : public RestoreFixture, public testing::WithParamInterface<const char*>
{
};

// Each destination is either an unmapped letter, D: after its mapping is dropped, or a relative
// path. The run must fail with one error and write nothing anywhere.
TEST_P(UnmappableDestinations, AreRefusedBeforeAnythingIsWritten)
{
    archiveOneFile();
    // A newer live copy replaces the source, so any fallback to the stored path would show up as
    // "archived" replacing "live copy".
    writeFile(cDrive / "data" / "a.mdb", "live copy", ArchivedAt + 60);
    // An empty folder unmaps D, so "D:\\" and "d:\\restored" can no longer be resolved.
    rec.file.Drives().setFolder('D', {});
    EXPECT_FALSE(rec.file.Restore("A:\\set.swl", GetParam()));
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors.front().first, 8);
    EXPECT_EQ(readFile(cDrive / "data" / "a.mdb"), "live copy") << "the original is not overwritten";
    EXPECT_EQ(filesBeneath(cDrive.path()), std::vector<std::string>{"data/a.mdb"});
    EXPECT_TRUE(fs::is_empty(dDrive.path()));
    // The busy flag is cleared even when the run is refused up front.
    EXPECT_FALSE(rec.file.IsBusy());
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_',
// and the index keeps names unique. For example, "q:\\" becomes "q__" and then "q___0".
INSTANTIATE_TEST_SUITE_P(Destinations, UnmappableDestinations,
                         testing::Values("q:\\", "D:\\", "d:\\restored", "restored\\here", "restored"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* p = info.param; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(RestoreFixture, ArchivesAndRestoredFilesAreForTheirOwnerOnly)
{
    // With umask 022, new files would normally get 0644, so the 0600 expected below comes from the
    // archive code and not from the umask.
    const mode_t previous = ::umask(022);
    writeFile(cDrive / "data" / "a.mdb", randomBytes(40000, 3), ArchivedAt);
    // 40000 random bytes with a 30000-byte limit split the archive into set.swl and set.002, so
    // both parts have their permissions checked.
    rec.file.setMaxSize(30000); // the second part too
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    writeFile(dDrive / "data" / "a.mdb", "an older copy");
    // The existing target starts at 0644 and must drop to 0600 once it is overwritten.
    fs::permissions(dDrive / "data" / "a.mdb", fs::perms(0644));
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    ::umask(previous);
    // Masking with perms::all drops the non-permission bits before the comparison.
    for (const fs::path& file : {aDrive / "set.swl", aDrive / "set.002", dDrive / "data" / "a.mdb"})
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600)) << file;
}

// With setSaveFileID on, the handler is offered exactly one name and only a.mdb lands under D.
TEST_F(RestoreFixture, FileListIsWrittenButNeverRestoredNorOffered)
{
    writeFile(cDrive / "data" / "a.mdb", "archived", ArchivedAt);
    rec.file.setSaveFileID(true);
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    std::vector<std::string> offered;
    // The handler receives the full target path, as the expected vector shows.
    rec.file.OnRestoreFile = [&](TBackupFile&, std::string& name, std::int32_t, bool&) { offered.push_back(name); };
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_EQ(offered, std::vector<std::string>{(dDrive / "data" / "a.mdb").string()});
    EXPECT_EQ(filesBeneath(dDrive.path()), std::vector<std::string>{"data/a.mdb"});
}

TEST_F(RestoreFixture, HandlerMayDeclineOrRedirect)
{
    archiveOneFile();
    writeFile(dDrive / "data" / "a.mdb", "present", ArchivedAt - 10);
    // Setting doRestore to false leaves the existing file as it was.
    rec.file.OnRestoreFile = [](TBackupFile&, std::string&, std::int32_t, bool& doRestore) { doRestore = false; };
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_EQ(readFile(dDrive / "data" / "a.mdb"), "present");

    const fs::path elsewhere = dDrive / "other" / "b.mdb";
    // Renaming redirects the restore to a folder that does not exist yet, which the restore must
    // create.
    rec.file.OnRestoreFile = [&](TBackupFile&, std::string& name, std::int32_t, bool&) { name = elsewhere.string(); };
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_EQ(readFile(elsewhere), "archived");
}

TEST_F(RestoreFixture, ProgressReachesHundredAndBusyEnds)
{
    archiveOneFile();
    bool busyDuringRun = false;
    rec.file.OnProgress = [&](TBackupFile& sender, const std::string&, TPercentage p, bool&) {
        // The busy state is sampled inside the callback, and the || keeps it true once it has been
        // seen.
        busyDuringRun = busyDuringRun || sender.IsBusy();
        rec.percents.push_back(p);
    };
    rec.percents.clear();
    EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
    EXPECT_TRUE(busyDuringRun);
    EXPECT_FALSE(rec.file.IsBusy());
    // The last progress figure must be 100.
    EXPECT_EQ(rec.percents.back(), 100);
}

TEST_F(RestoreFixture, EveryBlockAndTheTerminatorReportOnAnyNumberOfThreads)
{
    // The 20000 text bytes give the two blocks the expected sequence counts on.
    writeFile(cDrive / "data" / "a.mdb", textBytes(20000, 4), ArchivedAt);
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\set.swl"));
    // The same sequence is expected with the thread setting at 1 and at 0.
    for (unsigned threads : {1u, 0u}) {
        SCOPED_TRACE(threads);
        rec.file.setThreads(threads);
        // The figures are cleared on each pass, so each sequence is checked on its own.
        rec.percents.clear();
        EXPECT_TRUE(rec.file.Restore("A:\\set.swl", "D:\\"));
        // Two blocks, the terminator repeating the last figure, the closing event.
        EXPECT_EQ(rec.percents, (std::vector<int>{81, 100, 100, 100}));
    }
}

TEST_F(RestoreFixture, AFolderThatCannotBeMadeIsNamedAfterTheRun)
{
    archiveOneFile();
    // A regular file where the data folder belongs stops the folder from being created.
    writeFile(dDrive / "data", "a file where the folder belongs");
    EXPECT_FALSE(rec.file.Restore("A:\\set.swl", "D:\\"));
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors.front().second, "Cannot read file");
    // The detail text is the path followed by the system's cause, here ": Not a directory".
    EXPECT_EQ(rec.details.front(), (dDrive / "data").string() + ": Not a directory");
}

TEST_F(RestoreFixture, MissingArchiveReturnsFalseSilently)
{
    // A missing archive fails without any recorded error or progress figure.
    EXPECT_FALSE(rec.file.Restore("A:\\nothing.swl", "D:\\"));
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_TRUE(rec.percents.empty());
}

// The archive attribute kept in memory, so the rule is tested whatever the file system offers.
class MemoryArchiveAttribute : public ArchiveAttribute
{
public:
    // The constructor installs the object as the current attribute and the destructor removes it,
    // so it must outlive every backup that uses it.
    MemoryArchiveAttribute() { install(this); }
    ~MemoryArchiveAttribute() override { install(nullptr); }
    // Every file counts as set until its name is cleared.
    bool isSet(const fs::path& file) const override { return !m_cleared.count(file.string()); }
    // Returns false when the file is already cleared, because insert reports a duplicate.
    bool clear(const fs::path& file) const override { return m_cleared.insert(file.string()).second; }
    // Returns false when the file was not cleared.
    bool set(const fs::path& file) const override { return m_cleared.erase(file.string()) > 0; }

private:
    // mutable because the interface methods are const but must still record changes.
    mutable std::set<std::string> m_cleared;
};

TEST_F(RestoreFixture, IncrementalClearsFlagsOnlyAfterSuccess)
{
    MemoryArchiveAttribute attribute;
    writeFile(cDrive / "data" / "a.mdb", "one");
    writeFile(cDrive / "data" / "b.mdb", "two");
    rec.file.setBackupMode(bmIncremental);
    // SetArchiveFlag reports true in incremental mode, and again in bmAll mode.
    EXPECT_TRUE(rec.file.SetArchiveFlag());
    rec.file.setBackupMode(bmAll);
    EXPECT_TRUE(rec.file.SetArchiveFlag()) << "stays set";
    rec.file.setBackupMode(bmIncremental);

    // A cancelled run clears nothing.
    rec.cancelAfterProgress = 1;
    EXPECT_FALSE(rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\inc.swl"));
    EXPECT_TRUE(attribute.isSet(cDrive / "data" / "a.mdb"));
    EXPECT_TRUE(attribute.isSet(cDrive / "data" / "b.mdb"));

    // With -1 the run completes, and both files are archived and cleared.
    rec.cancelAfterProgress = -1;
    EXPECT_TRUE(rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\inc.swl"));
    EXPECT_EQ(rec.file.FileCount(), 2);
    EXPECT_FALSE(attribute.isSet(cDrive / "data" / "a.mdb"));

    // Nothing has changed since the last run, so an incremental run archives no file.
    EXPECT_TRUE(rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\inc.swl"));
    EXPECT_EQ(rec.file.FileCount(), 0);
    // Setting b.mdb's flag again acts as a change, so exactly one file is archived next.
    attribute.set(cDrive / "data" / "b.mdb");
    EXPECT_TRUE(rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\inc.swl"));
    EXPECT_EQ(rec.file.FileCount(), 1);
    EXPECT_TRUE(rec.errors.empty());
}

TEST(ArchiveAttribute, FileSystemAttributeFollowsChanges)
{
    TempFolder folder;
    const fs::path file = folder / "a.mdb";
    writeFile(file, "one", 1600000000);
    const ArchiveAttribute& attribute = ArchiveAttribute::current();
    EXPECT_TRUE(attribute.isSet(file)) << "never archived";
    // Where the file system gives no extended attributes, clear fails and the test is skipped.
    if (!attribute.clear(file))
        GTEST_SKIP() << "no extended attributes on this file system";
    EXPECT_FALSE(attribute.isSet(file));
    // Writing without a time must set the flag again.
    writeFile(file, "one, changed");
    EXPECT_TRUE(attribute.isSet(file)) << "a write sets it again";
    EXPECT_TRUE(attribute.clear(file));
    EXPECT_TRUE(attribute.set(file));
    EXPECT_TRUE(attribute.isSet(file));
}

} // namespace
