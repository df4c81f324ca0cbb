/*
 * Restores hand-built archives written to A: with ArchiveBytes. They check how Restore treats
 * unsafe names, damaged or truncated bytes, missing or looping parts and the older "ECS" record
 * form. The CraftedArchive fixture gives each test a box folder holding dest, the restore target,
 * and outside, whose keep.txt must never change; C: is mapped into the box and full-path restore
 * is on. Parameterised suites pair each archive with its expected error code. After each run the
 * checks cover the reported error, the destination's files and times, leftover temporary files and
 * IsBusy.
 */
#include "CaseName.h"
#include "ArchiveTestSupport.h"

#include "backup/archive/DosDateTime.h"

#include <gtest/gtest.h>

namespace {

// Every crafted entry uses this one packed time; CutArchives compares restored modification times
// with its unpacked value.
const std::uint32_t PackedTime = DosDateTime::pack(1600000000);

// Crafted or damaged archives on A:, restored with full paths into box/dest; box/outside holds
// what must never be touched.
class CraftedArchive : public testing::Test
{
protected:
    CraftedArchive()
    {
        fs::create_directories(dest());
        writeFile(outside() / "keep.txt", "keep");
        rec.file.Drives().setFolder('A', aDrive.path());
        rec.file.Drives().setFolder('C', box / "c");
        rec.file.setRestoreFullPath(true);
    }
    fs::path dest() const { return box / "dest"; }
    fs::path outside() const { return box / "outside"; }

    bool restore(const ArchiveBytes& archive)
    {
        archive.save(aDrive / "x.swl");
        return rec.file.Restore("A:\\x.swl", dest().string());
    }
    std::vector<std::int32_t> errorCodes() const
    {
        std::vector<std::int32_t> codes;
        for (const auto& e : rec.errors)
            codes.push_back(e.first);
        return codes;
    }
    // Everything in the box but the destination and the untouched file.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> stray;
        // rfind with position 0 tests only for a "dest/" prefix.
        for (const auto& f : filesBeneath(box.path()))
            if (f.rfind("dest/", 0) != 0 && f != "outside/keep.txt")
                stray.push_back(f);
        return stray;
    }

    TempFolder box, aDrive;
    RecordingBackupFile rec;
};

struct NameCase
{
    const char* name;
    std::string stored;
};

class UnsafeNames : public CraftedArchive, public testing::WithParamInterface<NameCase>
{
};

TEST_P(UnsafeNames, AreSkippedAndReportedOnceAfterTheRun)
{
    // The unsafe entry comes both before and after a safe one, so the run must go past a bad name
    // and still report it only once.
    const bool ok = restore(ArchiveBytes()
                                .header()
                                .entry(GetParam().stored, PackedTime)
                                .zlibRecord("evil")
                                .entry("c:\\data\\good.txt", PackedTime)
                                .zlibRecord("good")
                                .entry(GetParam().stored, PackedTime)
                                .zlibRecord("evil again")
                                .i32(0));
    EXPECT_FALSE(ok);
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{8});
    EXPECT_EQ(rec.errors.front().second, "Unsafe file name in archive");
    // The detail is the first unsafe name exactly as stored.
    EXPECT_EQ(rec.details.front(), GetParam().stored) << "names the first one";
    EXPECT_EQ(readFile(dest() / "data" / "good.txt"), "good") << "the safe entry is still restored";
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
    EXPECT_EQ(readFile(outside() / "keep.txt"), "keep");
}

// Names escaping through "..", using forward slashes or no drive, holding empty or "." components,
// control or NUL characters, or naming only a folder are all refused.
INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeNames,
    testing::Values(NameCase{"ParentFolders", "c:\\..\\outside\\keep.txt"},
                    NameCase{"ParentInTheMiddle", "c:\\data\\..\\..\\outside\\keep.txt"},
                    NameCase{"ForwardSlashes", "c:/../outside/keep.txt"},
                    NameCase{"NoDrive", "..\\outside\\keep.txt"},
                    NameCase{"EmptyComponent", "c:\\data\\\\x.txt"},
                    NameCase{"DotComponent", "c:\\data\\.\\x.txt"},
                    NameCase{"ControlCharacter", "c:\\data\\x\x01y.txt"},
                    NameCase{"NulCharacter", std::string("c:\\data\\x\0.txt", 15)},
                    NameCase{"FolderOnly", "c:\\"}),
    CaseName());

TEST_F(CraftedArchive, LinkLeadingOutOfTheDestinationIsNotFollowed)
{
    // dest/data is a symbolic link to outside, so writing through it would overwrite keep.txt.
    fs::create_symlink(outside(), dest() / "data");
    EXPECT_FALSE(restore(ArchiveBytes().header().entry("c:\\data\\keep.txt", PackedTime).zlibRecord("evil").i32(0)));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{8});
    EXPECT_EQ(readFile(outside() / "keep.txt"), "keep");
    EXPECT_EQ(filesBeneath(outside()), std::vector<std::string>{"keep.txt"});
}

TEST_F(CraftedArchive, UnmappedDriveIsRefusedWithoutDestination)
{
    ArchiveBytes().header().entry("q:\\data\\x.txt", PackedTime).zlibRecord("x").i32(0).save(aDrive / "x.swl");
    // With no destination folder, q: has no mapped folder to restore into, and the entry is
    // refused with error 8.
    EXPECT_FALSE(rec.file.Restore("A:\\x.swl", ""));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{8});
}

struct DamageCase
{
    const char* name;
    ArchiveBytes archive;
    std::int32_t error;
};

class DamagedArchives : public CraftedArchive, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedArchives, GiveTheirErrorAndLeaveTheTargetUntouched)
{
    // Both the existing file's content and its 1500000000 modification time must survive the
    // failed restore.
    writeFile(dest() / "data" / "a.txt", "good old file", 1500000000);
    EXPECT_FALSE(restore(GetParam().archive));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{GetParam().error});
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors.front().second, TBackupFile::ErrorText(GetParam().error));
    // ErrorSubject names the archive's native path rather than the entry.
    EXPECT_EQ(rec.file.ErrorSubject(), (aDrive / "x.swl").string()) << "names the archive";
    EXPECT_FALSE(rec.file.IsBusy());
    EXPECT_TRUE(readFile(dest() / "data" / "a.txt") == "good old file");
    EXPECT_EQ(mtimeOf(dest() / "data" / "a.txt"), 1500000000);
    EXPECT_EQ(filesBeneath(dest()), std::vector<std::string>{"data/a.txt"}) << "no temporary file left";
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

ArchiveBytes withEntry() { return ArchiveBytes().header().entry("c:\\data\\a.txt", PackedTime); }

ArchiveBytes corruptBlock()
{
    ArchiveBytes good = withEntry().zlibRecord(textBytes(10000, 1)).i32(0);
    std::string bytes = good.bytes();
    // The last 8 bytes are the record terminator and the end-of-archive zero; 10,000 bytes make
    // one block, so 30 bytes from the end falls inside it.
    bytes[bytes.size() - 30] ^= 0x55; // inside the deflate data or its checksum
    return ArchiveBytes().raw(bytes);
}

ArchiveBytes truncated()
{
    const std::string bytes = withEntry().zlibRecord(textBytes(40000, 2)).i32(0).bytes();
    return ArchiveBytes().raw(bytes.substr(0, bytes.size() / 2));
}

ArchiveBytes overlongBlock()
{
    // A valid stream that inflates to more than one block's 16,384 bytes.
    return withEntry().raw(std::string("EC2\0", 4)).zlibBlock(std::string(20000, 'a')).i32(0).i32(0);
}

ArchiveBytes trailingBytesInBlock()
{
    ArchiveBytes block;
    block.zlibBlock("hello");
    // substr(4) drops zlibBlock's length field. The new length also counts the four junk bytes, so
    // the zlib stream ends before its block does.
    std::string payload = block.bytes().substr(4) + "junk";
    return withEntry().raw(std::string("EC2\0", 4)).i32(static_cast<std::int32_t>(payload.size())).raw(payload).i32(0).i32(0);
}

// Codes: 3 for archives that end early or hold impossible lengths or part numbers, 5 for a wrong
// record signature, 6 for block or chunk data that does not decode into a valid block.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedArchives,
    testing::Values(
        DamageCase{"TruncatedInsideABlock", truncated(), 3},
        DamageCase{"TruncatedHeader", ArchiveBytes().i32(7).raw("Quen"), 3},
        DamageCase{"BadSignature", withEntry().raw(std::string("EC3\0", 4)).i32(0).i32(0), 5},
        DamageCase{"SignatureWithoutZero", withEntry().raw("EC2X").i32(0).i32(0), 5},
        DamageCase{"CorruptBlock", corruptBlock(), 6},
        DamageCase{"StreamLongerThanABlock", overlongBlock(), 6},
        DamageCase{"BytesAfterTheStream", trailingBytesInBlock(), 6},
        DamageCase{"HugeTitleLength", ArchiveBytes().i32(0x7FFFFFFF).raw("Quenmar").i32(0).i32(0).i32(0), 3},
        DamageCase{"NegativeTitleLength", ArchiveBytes().i32(-5).i32(0).i32(0).i32(0), 3},
        DamageCase{"HugeNameLength", ArchiveBytes().header().i32(0x7FFFFFFF).raw("c:\\x"), 3},
        DamageCase{"HugeBlockLength", withEntry().raw(std::string("EC2\0", 4)).i32(0x7FFFFFFF).raw("xx").i32(0).i32(0), 3},
        DamageCase{"HugeRawBlockLength", withEntry().raw(std::string("EC2\0", 4)).i32(-0x7FFFFFFF).raw("xx").i32(0).i32(0), 3},
        DamageCase{"RawBlockBeyondSixteenKilobytes",
                   withEntry().raw(std::string("EC2\0", 4)).rawBlock(std::string(16385, 'r')).i32(0).i32(0), 3},
        DamageCase{"HugeLegacyRecordLength", withEntry().raw(std::string("ECS\0", 4)).i32(0x7FFFFFFF).i32(0), 3},
        DamageCase{"LegacyChunkBeyondItsRecord",
                   withEntry().raw(std::string("ECS\0", 4)).i32(8).i32(20).raw(std::string(20, 'x')).i32(0), 3},
        DamageCase{"LegacyChunkOutOfBounds",
                   withEntry().raw(std::string("ECS\0", 4)).i32(9).i32(5).raw(std::string("\x00\x80\x00\x00\x20", 5)).i32(0), 6},
        DamageCase{"LegacyChunkEndsWithABareControlWord",
                   withEntry()
                       .raw(std::string("ECS\0", 4))
                       .i32(4 + 21)
                       .name(std::string("\x00\x00\x00", 3) + std::string(16, 'a') + std::string("\x00\x00", 2))
                       .i32(0),
                   6},
        DamageCase{"NextDiskWithoutDigits", withEntry().zlibRecord("a").name("NEXT:DISKab2"), 3},
        DamageCase{"NextDiskTooLong", withEntry().zlibRecord("a").name("NEXT:DISK0021"), 3},
        DamageCase{"NextDiskSkipsAPart", withEntry().zlibRecord("a").name("NEXT:DISK003"), 3},
        DamageCase{"NextDiskBackToItself", withEntry().zlibRecord("a").name("NEXT:DISK001"), 3}),
    CaseName());

// An archive that ends after a complete entry, without its end mark (a backup stopped there, a
// copy cut short): every complete entry is restored, and the run still says the archive is
// incomplete. A cut after the next entry's name was decided on names that file as not restored.
struct CutCase
{
    const char* name;
    std::string after;               // what follows the two complete entries
    const char* notRestored = nullptr; // beneath the destination
};

class CutArchives : public CraftedArchive, public testing::WithParamInterface<CutCase>
{
};

TEST_P(CutArchives, RestoreEveryCompleteEntryFirst)
{
    // b.txt already exists with an old time; a complete b.txt entry must still replace it.
    writeFile(dest() / "data" / "b.txt", "old b", 1500000000);
    const ArchiveBytes archive = ArchiveBytes()
                                     .header()
                                     .entry("c:\\data\\a.txt", PackedTime)
                                     .zlibRecord("first")
                                     .entry("c:\\data\\b.txt", PackedTime)
                                     .zlibRecord(textBytes(40000, 3))
                                     .raw(GetParam().after);
    EXPECT_FALSE(restore(archive));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{3});
    EXPECT_EQ(rec.errors.front().second, "Cannot read archive");
    // A file is named only when its name and time were read in full before the bytes ran out.
    std::string cause = "It ends early";
    if (GetParam().notRestored)
        cause += "; " + (dest() / GetParam().notRestored).string() + " was not restored";
    EXPECT_EQ(rec.details.front(), (aDrive / "x.swl").string() + ": " + cause);
    EXPECT_EQ(readFile(dest() / "data" / "a.txt"), "first");
    EXPECT_EQ(readFile(dest() / "data" / "b.txt"), textBytes(40000, 3)) << "the last complete entry too";
    EXPECT_EQ(mtimeOf(dest() / "data" / "b.txt"), *DosDateTime::unpack(PackedTime));
    EXPECT_EQ(filesBeneath(dest()), (std::vector<std::string>{"data/a.txt", "data/b.txt"}));
    EXPECT_FALSE(rec.file.IsBusy());
}

// Only the cut inside the next signature leaves c.txt's name and time complete, so only that case
// names a file.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutArchives,
    testing::Values(CutCase{"NoEndMark", ""}, CutCase{"HalfAnEndMark", std::string(2, '\0')},
                    CutCase{"InsideTheNextName", ArchiveBytes().i32(14).raw("c:\\da").bytes()},
                    CutCase{"InsideTheNextTime", ArchiveBytes().name("c:\\data\\c.txt").raw("ab").bytes()},
                    CutCase{"InsideTheNextSignature",
                            ArchiveBytes().entry("c:\\data\\c.txt", PackedTime).raw("EC").bytes(), "data/c.txt"}),
    CaseName());

// An archive cut inside the data of the file being restored: the files before it are restored,
// that file keeps its old copy, and the error says the archive ends early and which file was not
// restored. A file skipped by choice is not named.
struct CutInsideCase
{
    const char* name;
    std::string record;       // b.txt's data record as the archive holds it, cut
    std::string secondPart;   // when not empty: b.txt goes on in x.002, which holds this
    bool skipped = false;     // the owner declines b.txt
};

// Lets gtest print a case by its name instead of dumping the raw record bytes.
void PrintTo(const CutInsideCase& c, std::ostream* out)
{
    *out << c.name;
}

class CutInsideAnEntry : public CraftedArchive, public testing::WithParamInterface<CutInsideCase>
{
};

TEST_P(CutInsideAnEntry, SaysItEndsEarlyAndNamesTheFileNotRestored)
{
    const CutInsideCase& c = GetParam();
    writeFile(dest() / "data" / "b.txt", "old b", 1500000000);
    // In the skipped case the handler declines every name holding "b.txt", so the cut falls inside
    // a file that would not be written anyway.
    if (c.skipped)
        rec.file.OnRestoreFile = [](TBackupFile&, std::string& name, std::int32_t, bool& doRestore) {
            doRestore = name.find("b.txt") == std::string::npos;
        };
    const ArchiveBytes head = ArchiveBytes()
                                  .header()
                                  .entry("c:\\data\\a.txt", PackedTime)
                                  .zlibRecord("first")
                                  .entry("c:\\data\\b.txt", PackedTime);
    // The error subject is the part where the bytes run out: x.swl, or x.002 when the record
    // continues there.
    fs::path cutPart = aDrive / "x.swl";
    if (!c.secondPart.empty()) {
        ArchiveBytes().raw(c.secondPart).save(aDrive / "x.002");
        cutPart = aDrive / "x.002";
    }
    EXPECT_FALSE(restore(ArchiveBytes(head).raw(c.record)));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{3});
    EXPECT_EQ(rec.errors.front().second, "Cannot read archive") << "the text alone, as callers compare it";
    EXPECT_EQ(rec.file.ErrorSubject(), cutPart.string());
    EXPECT_EQ(rec.file.ErrorCause(),
              c.skipped ? "It ends early" : "It ends early; " + (dest() / "data" / "b.txt").string() + " was not restored");
    EXPECT_EQ(readFile(dest() / "data" / "a.txt"), "first");
    // The cut b.txt keeps its old content and time; no partly written file replaces it.
    EXPECT_EQ(readFile(dest() / "data" / "b.txt"), "old b");
    EXPECT_EQ(mtimeOf(dest() / "data" / "b.txt"), 1500000000);
    EXPECT_EQ(filesBeneath(dest()), (std::vector<std::string>{"data/a.txt", "data/b.txt"})) << "no temporary file left";
    EXPECT_FALSE(rec.file.IsBusy());
}

std::string cut(const ArchiveBytes& record, std::size_t keep)
{
    // Keeps the first keep bytes of the record, so the offsets below count from its signature.
    return record.bytes().substr(0, keep);
}

ArchiveBytes bigRecord()
{
    // 40,000 text bytes make three blocks (16,384, 16,384 and 7,232), so each cut below still
    // leaves part of the record.
    return ArchiveBytes().zlibRecord(textBytes(40000, 3));
}

ArchiveBytes legacyRecord()
{
    const std::string stored("\x80hello ", 7);
    const std::string packed("\x00\x20\x00" "ab" "\x00\x22", 7);
    // The record length counts both length-prefixed chunks: 4 + 7 + 4 + 7 = 22.
    return ArchiveBytes()
        .raw(std::string("ECS\0", 4))
        .i32(static_cast<std::int32_t>(4 + stored.size() + 4 + packed.size()))
        .name(stored)
        .name(packed);
}

// 4 + 4 + 10 is ten bytes into the first compressed block, 4 + 2 is halfway through its length
// field, and size - 2 is halfway through the terminator.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutInsideAnEntry,
    testing::Values(
        CutInsideCase{"InsideACompressedBlock", cut(bigRecord(), 4 + 4 + 10), {}},
        CutInsideCase{"InsideABlockLength", cut(bigRecord(), 4 + 2), {}},
        CutInsideCase{"InsideTheTerminator", cut(bigRecord(), bigRecord().bytes().size() - 2), {}},
        CutInsideCase{"InsideARawBlock",
                      cut(ArchiveBytes().raw(std::string("EC2\0", 4)).rawBlock(randomBytes(1000, 5)), 4 + 4 + 500), {}},
        CutInsideCase{"InsideALegacyChunk", cut(legacyRecord(), legacyRecord().bytes().size() - 3), {}},
        CutInsideCase{"InsideTheNextDisksPart",
                      ArchiveBytes().zlibRecord("part one").name("NEXT:DISK002").bytes(), cut(bigRecord(), 4 + 4 + 10)},
        CutInsideCase{"InASkippedFile", cut(bigRecord(), 4 + 4 + 10), {}, true}),
    CaseName());

TEST_F(CraftedArchive, BadSignatureCreatesNoFolderNorFile)
{
    // No folder is made before the signature check, so c:\new\deep never appears under dest.
    EXPECT_FALSE(restore(ArchiveBytes().header().entry("c:\\new\\deep\\a.txt", PackedTime).raw("ZIP").i32(0).i32(0)));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{5});
    EXPECT_TRUE(fs::is_empty(dest()));
}

TEST_F(CraftedArchive, PartThatLoopsBackIsRefused)
{
    // Part 2 announces itself again: a reader that followed it would never stop.
    withEntry().zlibRecord("one").name("NEXT:DISK002").save(aDrive / "x.swl");
    // Part 2 ends by announcing disk 2 again; the restore stops after the single prompt for it.
    ArchiveBytes().zlibRecord("two").name("NEXT:DISK002").save(aDrive / "x.002");
    EXPECT_FALSE(rec.file.Restore("A:\\x.swl", dest().string()));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{3});
    EXPECT_EQ(rec.diskPrompts, std::vector<std::uint16_t>{2});
}

TEST_F(CraftedArchive, PartSwitchBeforeAnyEntryIsDamage)
{
    // Whatever the next part holds, a switch with no entry to continue cannot come from a backup.
    ArchiveBytes().header().name("NEXT:DISK002").save(aDrive / "x.swl");
    // Part 2 looks like a valid continuation, but it is never asked for and dest stays empty.
    ArchiveBytes().zlibRecord("orphan").entry("c:\\data\\a.txt", PackedTime).zlibRecord("a").i32(0).save(aDrive / "x.002");
    EXPECT_FALSE(rec.file.Restore("A:\\x.swl", dest().string()));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{3});
    EXPECT_TRUE(rec.diskPrompts.empty());
    EXPECT_TRUE(fs::is_empty(dest()));
}

TEST_F(CraftedArchive, MissingPartIsAskedForUntilCancelled)
{
    withEntry().zlibRecord("one").name("NEXT:DISK002").save(aDrive / "x.swl");
    // x.002 never exists, so each accepted prompt asks for disk 2 again until the third answer
    // cancels.
    rec.diskAnswers = {true, true, false};
    EXPECT_FALSE(rec.file.Restore("A:\\x.swl", dest().string()));
    EXPECT_EQ(rec.diskPrompts, (std::vector<std::uint16_t>{2, 2, 2}));
    EXPECT_TRUE(rec.errors.empty()) << "a cancel reports nothing";
    EXPECT_FALSE(fs::exists(dest() / "data" / "a.txt")) << "the unfinished file is not put in place";
}

TEST_F(CraftedArchive, LegacyRecordsAreRestored)
{
    // A stored chunk and a compressed one ("ab" then a copy of five: "abababa").
    const std::string stored("\x80hello ", 7);
    const std::string packed("\x00\x20\x00" "ab" "\x00\x22", 7);
    // The record length field again counts the two chunk fields, 4 + 7 + 4 + 7 = 22 bytes.
    EXPECT_TRUE(restore(withEntry()
                            .raw(std::string("ECS\0", 4))
                            .i32(static_cast<std::int32_t>(4 + stored.size() + 4 + packed.size()))
                            .name(stored)
                            .name(packed)
                            .i32(0)));
    EXPECT_EQ(readFile(dest() / "data" / "a.txt"), "hello abababa");
}

TEST_F(CraftedArchive, StreamNameCannotBeRead)
{
    // A name with no drive letter cannot be opened; the detail is the name unchanged.
    EXPECT_FALSE(rec.file.Restore(":STREAM", dest().string()));
    EXPECT_EQ(errorCodes(), std::vector<std::int32_t>{3});
    EXPECT_EQ(rec.errors.front().second, "Cannot read archive");
    EXPECT_EQ(rec.details.front(), ":STREAM");
}

} // namespace
