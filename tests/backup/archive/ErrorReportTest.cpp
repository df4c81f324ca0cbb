/*
 * Checks how TBackupFile reports errors. ErrorTexts pins the fixed text of each error code.
 * RunErrors drives real backups and restores into failure through the ErrorReport fixture, whose
 * drive letters map to temporary folders. It then checks that only the code and its text reach the
 * error callback, while the subject and cause are stored beside them, are already known when
 * OnError runs, and join the text in ErrorMessage. Each expected path is written with {A}, {C} or
 * {D} and resolved by onDrives, because the folders change on every run.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include "backup/archive/DosDateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each code has one text, whatever the run; callers compare it.
struct TextCase
{
    const char* name;
    std::int32_t code;
    const char* text;
};

class ErrorTexts : public testing::TestWithParam<TextCase>
{
};

// Codes 0 and 9 both map to an empty text, so ErrorText gives an empty string both for no error
// and for a code beyond the table.
TEST_P(ErrorTexts, AreTheCodesOwn)
{
    EXPECT_EQ(TBackupFile::ErrorText(GetParam().code), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorTexts,
    testing::Values(TextCase{"None", 0, ""}, TextCase{"CannotReadFile", 1, "Cannot read file"},
                    TextCase{"OverwriteFailed", 2, "Overwriting file failed"},
                    TextCase{"CannotReadArchive", 3, "Cannot read archive"},
                    TextCase{"CannotWriteArchive", 4, "Cannot write to archive"},
                    TextCase{"InvalidArchiveType", 5, "Invalid archive type"},
                    TextCase{"Compression", 6, "Compression error"},
                    TextCase{"CannotCreateIdFile", 7, "Cannot create temporary file to save the file IDs"},
                    TextCase{"UnsafeFileName", 8, "Unsafe file name in archive"}, TextCase{"Unknown", 9, ""}),
    CaseName());

// A failed run reports the code's text alone; the file and the cause come beside it. Public:
// the table's runs set their failure up through it.
class ErrorReport : public testing::Test
{
public:
    // Every case gets fresh A, C and D folders. Restoring with full paths sends the entry
    // c:\data\a.txt to {D}/data/a.txt, which is why the restore cases below name paths under
    // {D}/data.
    ErrorReport()
    {
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('D', dDrive.path());
        rec.file.setRestoreFullPath(true);
    }
    bool restoreCrafted(const ArchiveBytes& archive)
    {
        // The crafted archive is always saved as A:\x.swl, so each crafted-restore case expects
        // the subject {A}/x.swl.
        archive.save(aDrive / "x.swl");
        return rec.file.Restore("A:\\x.swl", "D:\\");
    }
    // A text of the table with {A}, {C} and {D} standing for the folders of those drives.
    std::string onDrives(std::string text) const
    {
        // Each mark is searched again from the start after every replacement, so a text holding a
        // mark twice gets both replaced. For example, "{D}/data" becomes the D folder's path
        // followed by "/data".
        for (const auto& [mark, folder] : {std::pair{"{A}", &aDrive}, std::pair{"{C}", &cDrive}, std::pair{"{D}", &dDrive}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, 3, folder->path().string());
        return text;
    }

    TempFolder cDrive, aDrive, dDrive;
    RecordingBackupFile rec;
};

// One packed timestamp is shared by every crafted entry, so the cases differ only in the bytes
// that follow the entry.
const std::uint32_t PackedTime = DosDateTime::pack(1600000000);

ArchiveBytes oneEntry()
{
    return ArchiveBytes().header().entry("c:\\data\\a.txt", PackedTime);
}

struct RunCase
{
    const char* name;
    std::int32_t code;
    std::function<bool(ErrorReport&)> run;
    // The file or folder and the cause the run names (ErrorReport::onDrives).
    std::string subject;
    std::string cause;
};

// This prints only the case name, so gtest does not try to print the std::function or the strings
// of a failing case.
void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunErrors : public ErrorReport, public testing::WithParamInterface<RunCase>
{
};

TEST_P(RunErrors, ReportTheTextAndGiveFileAndCauseApart)
{
    const RunCase& c = GetParam();
    EXPECT_FALSE(c.run(*this));
    const std::string text = TBackupFile::ErrorText(c.code);
    // Every run case must use a code with a non-empty text (1 to 8). Otherwise the message and
    // callback checks below would compare against an empty string.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(rec.errors, (std::vector<std::pair<std::int32_t, std::string>>{{c.code, text}}));
    EXPECT_EQ(rec.file.ErrorCode(), c.code);
    const std::string subject = onDrives(c.subject), cause = onDrives(c.cause);
    EXPECT_EQ(rec.file.ErrorSubject(), subject);
    EXPECT_EQ(rec.file.ErrorCause(), cause);
    // Without a cause, the detail is the subject alone. For BadSignature this gives the message
    // "Invalid archive type", then a newline, then the A folder's path followed by "/x.swl".
    const std::string detail = cause.empty() ? subject : subject + ": " + cause;
    EXPECT_EQ(rec.details, std::vector<std::string>{detail}) << "known when OnError runs";
    EXPECT_EQ(rec.file.ErrorMessage(), text + "\n" + detail);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunErrors,
    testing::Values(
        RunCase{"BackupOfANameTheArchiveCannotHold", 1,
                [](ErrorReport& t) {
                    // This file name holds bytes the archive cannot store, so the backup fails on
                    // it. The subject is the full path on the C folder.
                    writeFile(t.cDrive / "data" / "\xD1\x88\xD0\xBA.mdb", "x");
                    return t.rec.file.Backup({"C:\\data\\*.mdb"}, "A:\\set.swl");
                },
                "{C}/data/\xD1\x88\xD0\xBA.mdb",
                "The name holds a character the archive cannot store; rename the file"},
        RunCase{"RestoreIntoAFolderThatIsAFile", 1,
                [](ErrorReport& t) {
                    // A plain file sits where the restore must create the data folder, so creating
                    // that folder fails with "Not a directory".
                    writeFile(t.dDrive / "data", "a file where the folder belongs");
                    // This differs from ArchiveEndsBetweenEntries only by the trailing i32(0).
                    // Without that value, reading fails with code 3 instead of reaching the folder
                    // error.
                    return t.restoreCrafted(oneEntry().zlibRecord("a").i32(0));
                },
                "{D}/data", "Not a directory"},
        RunCase{"ArchiveEndsBetweenEntries", 3,
                [](ErrorReport& t) { return t.restoreCrafted(oneEntry().zlibRecord("a")); },
                "{A}/x.swl", "It ends early"},
        RunCase{"ArchiveEndsInsideAnEntry", 3,
                [](ErrorReport& t) { return t.restoreCrafted(oneEntry().raw(std::string("EC2\0", 4)).i32(100).raw("abc")); },
                "{A}/x.swl", "It ends early; {D}/data/a.txt was not restored"},
        RunCase{"ArchiveFolderMissing", 4,
                [](ErrorReport& t) {
                    writeFile(t.cDrive / "data" / "a.mdb", "a");
                    // The archive's folder does not exist, so the subject is that folder rather
                    // than the archive file.
                    return t.rec.file.Backup({"C:\\data\\a.mdb"}, "A:\\no such folder\\set.swl");
                },
                "{A}/no such folder", "No such file or directory"},
        RunCase{"BadSignature", 5,
                [](ErrorReport& t) { return t.restoreCrafted(oneEntry().raw(std::string("EC3\0", 4)).i32(0).i32(0)); },
                "{A}/x.swl", ""},
        RunCase{"DamagedBlock", 6,
                [](ErrorReport& t) {
                    // The block declares five bytes and holds "xxxxx", which do not decompress,
                    // giving code 6.
                    return t.restoreCrafted(oneEntry().raw(std::string("EC2\0", 4)).i32(5).raw("xxxxx").i32(0).i32(0));
                },
                "{A}/x.swl", ""},
        RunCase{"UnsafeName", 8,
                [](ErrorReport& t) {
                    // The subject is the entry name exactly as stored in the archive. It holds no
                    // marks, so onDrives leaves it as it is.
                    return t.restoreCrafted(
                        ArchiveBytes().header().entry("c:\\..\\x.txt", PackedTime).zlibRecord("a").i32(0));
                },
                "c:\\..\\x.txt", ""}),
    CaseName());

} // namespace
