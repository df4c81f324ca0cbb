/*
 * Checks that the number of worker threads changes nothing a caller can observe. Each ThreadCount
 * case backs up the same sample folder on 1, 2, 8 and 0 threads, with a given compression level,
 * disk size and optional cancel point. It compares results, progress events, disk prompts, errors
 * and every byte left on the A folder. The ParallelRestore tests restore one spanned archive on
 * one thread and on 0 threads, and check that the first damage in archive order decides the error
 * whatever the thread count. RunTrace gathers what each run shows, so two runs compare member by
 * member.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// What a run shows its owner and leaves on the disks: every part's bytes, the progress events
// with their names, the disk prompts, the errors and the result.
struct RunTrace
{
    bool result = false;
    std::map<std::string, std::string> files;
    std::vector<std::pair<std::string, int>> progress;
    std::vector<std::uint16_t> prompts;
    std::vector<std::pair<std::int32_t, std::string>> errors;
    std::vector<std::string> details;

    // Takes what the run left in folder and what rec recorded.
    void collect(const RecordingBackupFile& rec, const fs::path& folder)
    {
        // Keys are paths relative to the folder with forward slashes, for example "data/big.mdb".
        // Traces from different temporary folders therefore compare equal.
        for (const auto& name : filesBeneath(folder))
            files[name] = readFile(folder / name);
        prompts = rec.diskPrompts;
        errors = rec.errors;
        details = rec.details;
    }
};

// Text and noise (stored raw), block-sized and odd-sized files, and small ones that fill parts
// between entries.
void writeSample(const fs::path& c)
{
    // The file holds 1,400,001 bytes of text, then noise, then text. It crosses many 16,384-byte
    // blocks and ends on an odd size.
    writeFile(c / "data" / "big.mdb", textBytes(900000, 1) + randomBytes(300000, 2) + textBytes(200001, 3));
    writeFile(c / "data" / "noise.grx", randomBytes(5 * 16384, 4));
    writeFile(c / "data" / "empty.mdb", "");
    writeFile(c / "data" / "block.mdb", textBytes(16384, 5));
    // Twelve small files of 700 to 1,767 bytes (700 + 97 × 11) that can fill a part's remaining
    // space between larger entries.
    for (int i = 0; i < 12; ++i)
        writeFile(c / "data" / "small" / ("s" + std::to_string(i) + ".rpx"), textBytes(700 + 97 * i, 10 + i));
}

struct ThreadCase
{
    const char* name;
    TCompressionLevel level;
    std::int64_t maxSize; // 0: one file
    int cancelAfter;      // progress events before a cancel; -1: none
};

class ThreadCount : public testing::TestWithParam<ThreadCase>
{
protected:
    RunTrace backup(unsigned threads)
    {
        // Each call gets its own A folder and recorder, while cDrive is shared, so every thread
        // count reads the same source files.
        TempFolder aDrive;
        RecordingBackupFile rec;
        RunTrace trace;
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.setThreads(threads);
        rec.file.setCompressionLevel(GetParam().level);
        rec.file.setMaxSize(GetParam().maxSize);
        rec.file.OnProgress = [&](TBackupFile& sender, const std::string& name, TPercentage percent, bool&) {
            trace.progress.emplace_back(name, percent);
            // Cancel is called on each event after the first cancelAfter. With 5, it is called
            // from the sixth event on.
            if (GetParam().cancelAfter >= 0 && static_cast<int>(trace.progress.size()) > GetParam().cancelAfter)
                sender.Cancel();
        };
        trace.result = rec.file.Backup({"C:\\data\\* /s"}, "A:\\set.swl");
        trace.collect(rec, aDrive.path());
        return trace;
    }

    TempFolder cDrive;
};

TEST_P(ThreadCount, BackupIsTheSameOnEveryCoreAsOnOne)
{
    writeSample(cDrive.path());
    const RunTrace one = backup(1);
    // Only uncancelled runs must succeed. A spanned one must prompt at least three times, so the
    // later comparison really covers part changes.
    if (GetParam().cancelAfter < 0) {
        ASSERT_TRUE(one.result);
        if (GetParam().maxSize > 0) {
            EXPECT_GE(one.prompts.size(), 3u) << "spread over several disks";
        }
    }
    for (unsigned threads : {2u, 8u, 0u}) {
        SCOPED_TRACE(threads);
        const RunTrace many = backup(threads);
        // Only a cancelled single-file run must leave nothing behind. A cancelled spanned run may
        // leave finished parts, and those are compared with the one-thread run instead.
        if (GetParam().cancelAfter >= 0 && GetParam().maxSize == 0) {
            EXPECT_TRUE(many.files.empty()) << "a cancelled run leaves no archive and no temporary file";
        }
        EXPECT_EQ(many.result, one.result);
        EXPECT_EQ(many.prompts, one.prompts);
        EXPECT_EQ(many.errors, one.errors);
        EXPECT_EQ(many.details, one.details);
        EXPECT_EQ(many.progress, one.progress);
        // Counting first, then matching each name and its bytes, catches both missing and extra
        // files.
        ASSERT_EQ(many.files.size(), one.files.size());
        for (const auto& [name, bytes] : one.files)
            EXPECT_TRUE(many.files.count(name) && many.files.at(name) == bytes) << name << " differs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ThreadCount,
    testing::Values(ThreadCase{"OneFileFastest", clFastest, 0, -1}, ThreadCase{"OneFileNone", clNone, 0, -1},
                    ThreadCase{"SpannedFastest", clFastest, 150000, -1}, ThreadCase{"SpannedMax", clMax, 90000, -1},
                    ThreadCase{"SpannedCancelled", clFastest, 150000, 40},
                    ThreadCase{"CancelledInABigFile", clFastest, 0, 5}),
    CaseName());

// Restores the same spanned archive on one thread and on every core: the same files, events
// and prompts.
TEST(ParallelRestore, GivesTheSameFilesAndEventsAsOneThread)
{
    TempFolder cDrive, aDrive;
    writeSample(cDrive.path());
    RecordingBackupFile writer;
    writer.file.Drives().setFolder('C', cDrive.path());
    writer.file.Drives().setFolder('A', aDrive.path());
    writer.file.setMaxSize(150000);
    ASSERT_TRUE(writer.file.Backup({"C:\\data\\* /s"}, "A:\\set.swl"));

    // Each restore writes into its own D folder from the one archive on A, built once above with
    // 150000-byte parts.
    auto restore = [&](unsigned threads) {
        TempFolder dDrive;
        RecordingBackupFile rec;
        RunTrace trace;
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('D', dDrive.path());
        rec.file.setRestoreFullPath(true);
        rec.file.setThreads(threads);
        rec.file.OnProgress = [&](TBackupFile&, const std::string& name, TPercentage percent, bool&) {
            // Progress names are made relative to that run's D folder, because the folder's
            // absolute path differs between the two runs.
            trace.progress.emplace_back(fs::path(name).lexically_relative(dDrive.path()).string(), percent);
        };
        trace.result = rec.file.Restore("A:\\set.swl", "D:\\");
        trace.collect(rec, dDrive.path());
        return trace;
    };
    const RunTrace one = restore(1);
    ASSERT_TRUE(one.result);
    // This checks that the largest sample file survives the round trip unchanged, so the later
    // equality is not two equally wrong results.
    EXPECT_EQ(one.files.at("data/big.mdb"), readFile(cDrive / "data" / "big.mdb"));
    const RunTrace many = restore(0);
    EXPECT_TRUE(many.result);
    EXPECT_EQ(many.files, one.files);
    EXPECT_EQ(many.progress, one.progress);
    EXPECT_EQ(many.prompts, one.prompts);
    EXPECT_TRUE(many.errors.empty());
}

// Damage met while reading ahead counts only after the blocks before it: a corrupt block ahead
// of a cut gives the corrupt block's error, on any number of threads, and nothing is restored.
TEST(ParallelRestore, FirstDamageInTheArchiveDecidesTheError)
{
    // A whole valid block is built, and one byte 20 bytes from its end is flipped with 0x55, so
    // the block's length framing stays intact but its contents no longer decompress.
    std::string corrupt = ArchiveBytes().zlibBlock(textBytes(16384, 2)).bytes();
    corrupt[corrupt.size() - 20] ^= 0x55;
    // The good block, the corrupt block and another good block are followed by a declared length
    // of 16000 that only nine bytes back. A reader working ahead could meet the cut before the
    // corrupt block's error surfaces.
    const ArchiveBytes archive = ArchiveBytes()
                                     .header()
                                     .entry("c:\\data\\a.txt", 0x50000000)
                                     .raw(std::string("EC2\0", 4))
                                     .zlibBlock(textBytes(16384, 1))
                                     .raw(corrupt)
                                     .zlibBlock(textBytes(16384, 3))
                                     .i32(16000)
                                     .raw("cut short");
    for (unsigned threads : {1u, 0u}) {
        SCOPED_TRACE(threads);
        TempFolder aDrive, dDrive;
        archive.save(aDrive / "x.swl");
        RecordingBackupFile rec;
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.setThreads(threads);
        EXPECT_FALSE(rec.file.Restore("A:\\x.swl", dDrive.path().string()));
        ASSERT_EQ(rec.errors.size(), 1u);
        // The error must be code 6 from the corrupt block and never code 3 from the later cut,
        // whichever the reader meets first.
        EXPECT_EQ(rec.errors.front().first, 6);
        // Only the first good block reports progress before the closing event. No event is sent
        // for blocks after the damage, even if they were decoded early.
        EXPECT_EQ(rec.percents.size(), 2u) << "the good block and the closing event";
        EXPECT_TRUE(fs::is_empty(dDrive.path()));
    }
}

} // namespace
