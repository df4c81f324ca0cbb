/*
 * Backs up a set of sample files at four compression levels, either as one file or split into
 * parts of at most 3 MiB, then restores them with full paths to D:. Each file must come back byte
 * for byte, with its time kept to within 2 s, and with no extra files left.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

struct RoundTripCase
{
    const char* name;
    TCompressionLevel level;
    // spanned limits each part to 3 MiB, so the disk-prompt and part-size checks apply.
    bool spanned;
};

// Files of every awkward size and name, in nested folders under C:\data.
std::map<std::string, std::string> sampleFiles()
{
    // 20 MiB, half text and half random, so a spanned run needs several parts.
    std::string big = textBytes(12 * 1024 * 1024, 11) + randomBytes(8 * 1024 * 1024, 12);
    // The set has empty files, sizes either side of 16384, random bytes, names with non-ASCII
    // bytes, and a deep folder.
    return {
        {"data/empty.mdb", ""},
        {"data/block.mdb", textBytes(16384, 13)},
        {"data/block1.mdb", textBytes(16385, 14)},
        {"data/noise.grx", randomBytes(100000, 15)},
        {"data/big.mdb", std::move(big)},
        {"data/f\xC3\xAAte/cr\xC3\xA8me.rpx", textBytes(5000, 16)},
        {"data/a/b/c/deep.mdb", textBytes(40000, 17)},
        {"data/a/b/c/empty.grx", ""},
    };
}

class RoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RoundTrip, RestoresEveryFileByteForByteWithItsTime)
{
    TempFolder cDrive, aDrive, dDrive;
    RecordingBackupFile rec;
    rec.file.Drives().setFolder('C', cDrive.path());
    rec.file.Drives().setFolder('A', aDrive.path());
    rec.file.Drives().setFolder('D', dDrive.path());
    rec.file.setCompressionLevel(GetParam().level);
    if (GetParam().spanned)
        rec.file.setMaxSize(3 * 1024 * 1024);

    const auto files = sampleFiles();
    // Each file gets a time 3601 s after the previous one, so the times fall on both even and odd
    // seconds. The check below therefore allows a 2 s difference.
    std::time_t mtime = 1262347871; // odd seconds: the archive keeps two-second steps
    for (const auto& [name, data] : files)
        writeFile(cDrive / name, data, mtime += 3601);

    // The /s pattern has to pick up the nested folders, as the file-list check at the end
    // requires.
    ASSERT_TRUE(rec.file.Backup({"C:\\data\\* /s"}, "A:\\Quenmar 13-12-1999.swl"));
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_FALSE(rec.file.IsBusy());
    if (GetParam().spanned) {
        EXPECT_GE(rec.diskPrompts.size(), 2u) << "at least three disks";
        for (const auto& part : filesBeneath(aDrive.path()))
            EXPECT_LE(fs::file_size(aDrive / part), 3u * 1024 * 1024) << part;
    } else {
        EXPECT_EQ(filesBeneath(aDrive.path()), std::vector<std::string>{"Quenmar 13-12-1999.swl"});
    }

    rec.file.setRestoreFullPath(true);
    const auto promptsAfterBackup = rec.diskPrompts.size();
    ASSERT_TRUE(rec.file.Restore("A:\\Quenmar 13-12-1999.swl", "D:\\"));
    EXPECT_TRUE(rec.errors.empty());
    // The restore must prompt as many times as the backup did, once for each part.
    EXPECT_EQ(rec.diskPrompts.size() - promptsAfterBackup, promptsAfterBackup) << "one prompt per part";
    EXPECT_EQ(rec.percents.back(), 100);

    std::vector<std::string> expectedNames;
    for (const auto& [name, data] : files) {
        expectedNames.push_back(name);
        // The comparison is made as a bool, so a mismatch of megabytes is not printed.
        EXPECT_EQ(readFile(dDrive / name) == data, true) << name;
        EXPECT_LE(std::llabs(static_cast<long long>(mtimeOf(dDrive / name) - mtimeOf(cDrive / name))), 2) << name;
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    // filesBeneath is compared with the sorted names, so any extra or temporary file fails the
    // test.
    EXPECT_EQ(filesBeneath(dDrive.path()), expectedNames) << "no temporary files left behind";
}

INSTANTIATE_TEST_SUITE_P(Levels, RoundTrip,
                         testing::Values(RoundTripCase{"FastestOneFile", clFastest, false},
                                         RoundTripCase{"NoneOneFile", clNone, false},
                                         RoundTripCase{"DefaultOneFile", clDefault, false},
                                         RoundTripCase{"MaxOneFile", clMax, false},
                                         RoundTripCase{"FastestSpanned", clFastest, true},
                                         RoundTripCase{"NoneSpanned", clNone, true},
                                         RoundTripCase{"DefaultSpanned", clDefault, true},
                                         RoundTripCase{"MaxSpanned", clMax, true}),
                         CaseName());

} // namespace
