/*
 * Checks the byte layout TBackupFile writes. An archive is a header (title, total bytes, file
 * count), then for each file a length-prefixed name, a packed DOS time and a data record, and
 * finally a zero. The ArchiveFormat fixture maps C: and A: to temporary folders and backs up into
 * A:\set.swl. Helper functions walk the written bytes with int32At, and ArchiveBytes builds the
 * expected bytes. Parameterised cases pin the 16,384-byte block split and the choice between raw
 * and compressed blocks; small standalone tests cover DosDateTime, AnsiCodePage and DriveMap.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include "backup/archive/AnsiCodePage.h"
#include "backup/archive/DosDateTime.h"
#include "backup/archive/DriveMap.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// A backup of files under C:\data into A:\set.swl, C: and A: being temporary folders.
class ArchiveFormat : public testing::Test
{
protected:
    ArchiveFormat()
    {
        rec.file.setBackupTitle("Quenmar");
        rec.file.Drives().setFolder('C', cDrive.path());
        rec.file.Drives().setFolder('A', aDrive.path());
    }

    std::string backup(const std::vector<std::string>& items = {"C:\\data\\*.*"})
    {
        EXPECT_TRUE(rec.file.Backup(items, "A:\\set.swl"));
        return readFile(aDrive / "set.swl");
    }

    TempFolder cDrive;
    TempFolder aDrive;
    RecordingBackupFile rec;
};

// Block lengths of the data record starting at offset (its signature); offset ends after it.
std::vector<std::int32_t> blockLengths(const std::string& bytes, std::size_t& offset)
{
    // Each block that follows has its own length: positive for zlib data, negative for raw bytes.
    // A zero length ends the record.
    EXPECT_EQ(bytes.substr(offset, 4), std::string("EC2\0", 4));
    offset += 4;
    std::vector<std::int32_t> lengths;
    for (;;) {
        const std::int32_t length = int32At(bytes, offset);
        offset += 4;
        if (length == 0)
            return lengths;
        lengths.push_back(length);
        // The absolute value is skipped either way; lengths -16384 then 0 advance offset by 4 +
        // 16384 + 4.
        offset += static_cast<std::size_t>(length < 0 ? -length : length);
    }
}

std::size_t firstEntryOffset(const std::string& bytes)
{
    // Skips the title length field, the title, and the total-bytes and file-count fields; with
    // "Quenmar" this is 4 + 7 + 8 = 19.
    return 4 + static_cast<std::size_t>(int32At(bytes, 0)) + 8;
}

TEST_F(ArchiveFormat, ArchiveOfNoFilesIsHeaderAndEndZero)
{
    const std::string bytes = backup({"C:\\data\\*.mdb"});
    EXPECT_EQ(bytes, ArchiveBytes().header("Quenmar", 0, 0).i32(0).bytes());
}

struct LayoutCase
{
    const char* name;
    std::string data;
    TCompressionLevel level;
    std::vector<std::int32_t> rawLengths; // expected negative lengths; 0 stands for "compressed"
};

class BlockLayout : public ArchiveFormat, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(BlockLayout, BlocksFollowTheSixteenKilobyteReads)
{
    const LayoutCase& c = GetParam();
    writeFile(cDrive / "data" / "f.mdb", c.data);
    rec.file.setCompressionLevel(c.level);
    const std::string bytes = backup();
    std::size_t at = firstEntryOffset(bytes);
    ASSERT_EQ(int32At(bytes, at), 13);
    EXPECT_EQ(bytes.substr(at + 4, 13), "c:\\data\\f.mdb");
    // Skips the name length, the name and the packed file time, leaving at on the record
    // signature.
    at += 4 + 13 + 4;
    const std::size_t recordStart = at;
    const auto lengths = blockLengths(bytes, at);
    ASSERT_EQ(lengths.size(), c.rawLengths.size());
    std::string restored;
    // p walks the record a second time to pull out each block's bytes, starting just past the
    // signature; each iteration first skips that block's length field.
    std::size_t p = recordStart + 4;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        p += 4;
        if (c.rawLengths[i] != 0) {
            EXPECT_EQ(lengths[i], c.rawLengths[i]);
            restored += bytes.substr(p, static_cast<std::size_t>(-lengths[i]));
            p += static_cast<std::size_t>(-lengths[i]);
        } else {
            ASSERT_GT(lengths[i], 0);
            // The output buffer holds exactly one block, so uncompress returns Z_BUF_ERROR if a
            // block inflates beyond 16,384 bytes.
            std::string out(16384, '\0');
            uLongf outLength = out.size();
            ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                                 reinterpret_cast<const Bytef*>(bytes.data() + p), static_cast<uLong>(lengths[i])), Z_OK);
            restored += out.substr(0, outLength);
            p += static_cast<std::size_t>(lengths[i]);
        }
    }
    EXPECT_EQ(restored, c.data);
    EXPECT_EQ(int32At(bytes, at), 0) << "end-of-archive zero";
    EXPECT_EQ(at + 4, bytes.size());
}

// Expected lengths: 16,385 bytes give a full block and a one-byte block, and random data that does
// not shrink is stored with a negative length. With clNone the full block is raw while the short
// tail is still compressed; with clMax a 6-byte random tail is compressed too.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockLayout,
    testing::Values(LayoutCase{"EmptyFileHasNoBlock", "", clFastest, {}},
                    LayoutCase{"ExactlyOneBlock", textBytes(16384, 1), clFastest, {0}},
                    LayoutCase{"OneByteMore", textBytes(16385, 2), clFastest, {0, 0}},
                    LayoutCase{"RandomDataIsStoredRaw", randomBytes(16384, 3), clDefault, {-16384}},
                    LayoutCase{"LevelNoneStoresFullBlocksRaw", textBytes(16385, 4), clNone, {-16384, 0}},
                    LayoutCase{"ShortRandomTailStillCompresses", randomBytes(16390, 5), clMax, {-16384, 0}}),
    CaseName());

TEST_F(ArchiveFormat, FileListComesFirstAndIsNotCounted)
{
    writeFile(cDrive / "data" / "a.mdb", "alpha", 1600000000);
    writeFile(cDrive / "data" / "b.mdb", "bravo!", 1600000000);
    rec.file.setSaveFileID(true);
    const std::string bytes = backup({"C:\\data\\a.mdb", "C:\\data\\b.mdb"});
    std::size_t at = firstEntryOffset(bytes);
    EXPECT_EQ(int32At(bytes, at - 4), 2) << "FileCount";
    ASSERT_EQ(int32At(bytes, at), 9);
    EXPECT_EQ(bytes.substr(at + 4, 9), "FILE:LIST");
    // Skips the name length, "FILE:LIST", its time field, the record signature and the first
    // block's length, so at - 4 reads that length.
    at += 4 + 9 + 4 + 4 + 4;
    std::string out(16384, '\0');
    uLongf outLength = out.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                         reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uLong>(int32At(bytes, at - 4))), Z_OK);
    const std::string time = std::to_string(DosDateTime::pack(1600000000));
    // Each list line is the stored name, a tab, the packed time in decimal, "=" and the file size,
    // ending in CR LF.
    EXPECT_EQ(out.substr(0, outLength),
              "c:\\data\\a.mdb\t" + time + "=5\r\nc:\\data\\b.mdb\t" + time + "=6\r\n");
    // TotalBytes, at offset 4 + 7 after the title, sums the file sizes 5 and 6 plus the list's
    // uncompressed length.
    EXPECT_EQ(int32At(bytes, 4 + 7), static_cast<std::int32_t>(5 + 6 + outLength)) << "TotalBytes";
}

TEST_F(ArchiveFormat, TwelfthPartIsAnnouncedAndNamedWithItsDigits)
{
    // Random blocks are stored raw at 4 + 16384 = 16,388 bytes each, so at 17,000 bytes per part
    // the twelve blocks need twelve parts.
    writeFile(cDrive / "data" / "r.bin", randomBytes(12 * 16384, 7));
    rec.file.setMaxSize(17000); // one raw block per part
    backup();
    std::vector<std::uint16_t> expected;
    for (std::uint16_t d = 2; d <= 12; ++d)
        expected.push_back(d);
    EXPECT_EQ(rec.diskPrompts, expected);
    const std::string part11 = readFile(aDrive / "set.011");
    // The last 16 bytes of part 11 are the length-prefixed marker, 4 + 12 bytes. The next part
    // number has three digits in both the marker and the file extension.
    EXPECT_EQ(part11.substr(part11.size() - 16), ArchiveBytes().name("NEXT:DISK012").bytes());
    const std::string part12 = readFile(aDrive / "set.012");
    EXPECT_EQ(part12.substr(0, 4), std::string("EC2\0", 4));
    for (const auto& name : filesBeneath(aDrive.path()))
        EXPECT_LE(fs::file_size(aDrive / name), 17000u) << name;
}

TEST_F(ArchiveFormat, NegativeNameLengthIsPassedOver)
{
    TempFolder dest;
    ArchiveBytes()
        .header()
        .entry("c:\\data\\one.txt", DosDateTime::pack(1600000000))
        .zlibRecord("first")
        .i32(-1)
        .entry("c:\\data\\two.txt", DosDateTime::pack(1600000000))
        .zlibRecord("second")
        .i32(0)
        .save(aDrive / "crafted.swl");
    EXPECT_TRUE(rec.file.Restore("A:\\crafted.swl", dest.path().string()));
    EXPECT_EQ(readFile(dest / "one.txt"), "first");
    EXPECT_EQ(readFile(dest / "two.txt"), "second");
    EXPECT_TRUE(rec.errors.empty());
}

TEST(DosDateTime, PacksLocalTimeToTwoSeconds)
{
    std::tm tm{};
    tm.tm_year = 99;
    tm.tm_mon = 11;
    tm.tm_mday = 13;
    tm.tm_hour = 17;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    // tm_isdst -1 lets mktime decide daylight saving, so the expected fields hold in any local
    // zone.
    tm.tm_isdst = -1;
    const std::time_t t = mktime(&tm);
    const std::uint32_t packed = DosDateTime::pack(t);
    EXPECT_EQ(packed >> 16, (19u << 9) | (12u << 5) | 13u);
    // DOS time counts seconds in two-second steps, so 31 seconds is stored as 15 and unpacking
    // gives t - 1.
    EXPECT_EQ(packed & 0xFFFF, (17u << 11) | (45u << 5) | 15u);
    EXPECT_EQ(DosDateTime::unpack(packed), std::optional<std::time_t>(t - 1));
    // Times before 1980 pack as year 0, month 1, day 1 at midnight.
    EXPECT_EQ(DosDateTime::pack(0), 0x00210000u) << "before 1980";
    EXPECT_FALSE(DosDateTime::unpack((19u << 9 | 13u << 5 | 1u) << 16).has_value()) << "month 13";
    EXPECT_FALSE(DosDateTime::unpack((19u << 9 | 2u << 5 | 31u) << 16).has_value()) << "31 February";
    EXPECT_FALSE(DosDateTime::unpack(((19u << 9 | 2u << 5 | 1u) << 16) | (24u << 11)).has_value()) << "hour 24";
}

TEST(AnsiCodePage, ConvertsTheWesternCodePage)
{
    EXPECT_EQ(AnsiCodePage::fromUtf8("f\xC3\xAAte \xE2\x82\xAC"), std::optional<std::string>("f\xEAte \x80"));
    EXPECT_EQ(AnsiCodePage::toUtf8("f\xEAte \x80"), "f\xC3\xAAte \xE2\x82\xAC");
    EXPECT_FALSE(AnsiCodePage::fromUtf8("\xC5\x82").has_value()) << "l with stroke is not in the code page";
    EXPECT_FALSE(AnsiCodePage::fromUtf8("bad \xFF").has_value()) << "not UTF-8";
    EXPECT_FALSE(AnsiCodePage::fromUtf8("\xC3").has_value()) << "cut character";
}

TEST(DriveMap, MapsLettersToFoldersAndBack)
{
    DriveMap drives;
    drives.setFolder('a', "/media/stick/");
    drives.setFolder('D', "/srv/restore");
    EXPECT_EQ(drives.toNative("A:\\Quenmar 13-12-1999.swl"), std::optional<fs::path>("/media/stick/Quenmar 13-12-1999.swl"));
    // C: is not set here yet still maps to the filesystem root. The unmapped E: and a name without
    // a drive give no path.
    EXPECT_EQ(drives.toNative("c:\\data\\x.mdb"), std::optional<fs::path>("/data/x.mdb"));
    EXPECT_FALSE(drives.toNative("E:\\x").has_value());
    EXPECT_FALSE(drives.toNative("relative\\x").has_value());
    EXPECT_EQ(drives.toDriveName("/media/stick/Data/X.mdb"), std::optional<std::string>("a:\\Data\\X.mdb"));
    // "/srv/restoreX" shares a text prefix with D:'s folder but is not beneath it, so it falls
    // back to c: with the full path.
    EXPECT_EQ(drives.toDriveName("/srv/restoreX/y"), std::optional<std::string>("c:\\srv\\restoreX\\y"));
    EXPECT_EQ(drives.toDriveName("/srv/restore"), std::optional<std::string>("d:\\"));
}

} // namespace
