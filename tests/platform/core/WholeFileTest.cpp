/*
 * Tests WholeFile, which writes a new file and puts it under the target name only on commit. Each
 * failure path is checked: a limited file size, cancel, dropping the object unfinished, a missing
 * folder and a target that is a folder. In every one of them, the old file must keep its bytes, no
 * extra file may be left in the folder, and errorString must give a reason. Successful writes must
 * leave a file that group and others cannot read. The static Write and Copy helpers are checked
 * the same way. FileSizeLimit objects, alive only inside a block, make writes past a byte count
 * fail.
 */
#include "CaseName.h"
#include "platform/core/WholeFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so an absent file compares
// differently from an empty one.
QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct WriteCase
{
    const char* name;
    const char* old;    // the file there before; nullptr: none
    int lines;          // of 100 bytes each
    rlim_t limit;       // 0: none
    bool written;       // every line written and the file put in place
    const char* cause;  // the reason given when not
};

// Gtest prints a parameter through this overload, so a failing case shows its name instead of raw
// bytes.
void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class WholeFileWrite : public testing::TestWithParam<WriteCase>
{
protected:
    // A fresh temporary folder for each test; the folder listings below count on it holding only
    // what the test made.
    QTemporaryDir m_dir;
};

TEST_P(WholeFileWrite, LeavesTheWholeNewFileOrTheOldOne)
{
    const WriteCase& c = GetParam();
    const QString path = m_dir.filePath(QStringLiteral("out.txt"));
    if (c.old) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.old);
    }
    // 98 'x' plus CRLF gives the 100-byte line that WriteCase.lines counts in.
    const QByteArray line = QByteArray(98, 'x') + "\r\n";
    bool wrote = true;
    bool placed = false;
    WholeFile file(path);
    ASSERT_TRUE(file.open()) << file.errorString().toStdString();
    {
        // The limit lives only across the writes and the commit, and is gone again before the file
        // is read back and the folder is listed.
        std::optional<FileSizeLimit> limit;
        if (c.limit)
            limit.emplace(c.limit);
        // The loop stops at the first refused write, so nothing more is written after a failure.
        for (int i = 0; i < c.lines && wrote; ++i)
            wrote = file.write(line);
        // Commit is tried only when every line was accepted.
        if (wrote)
            placed = file.commit();
    }
    EXPECT_EQ(wrote && placed, c.written);
    if (c.written) {
        EXPECT_EQ(contents(path), line.repeated(c.lines));
        // The new file must have no read bit for group or others.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
    } else {
        EXPECT_EQ(file.errorString(), QString::fromLatin1(c.cause));
        EXPECT_FALSE(file.commit()) << "a failed file is never put in place";
        EXPECT_EQ(contents(path), c.old ? QByteArray(c.old) : QByteArray("<missing>"));
    }
    // Hidden is included so that a leftover dot-named file would also be counted.
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, c.old || c.written ? QStringList{QStringLiteral("out.txt")} : QStringList()) << "no half file beside it";
}

// Traced with 100-byte lines: under a 250-byte limit, lines one and two reach 200 bytes, and the
// third would end at 300, so it fails. Under a 200-byte limit, the third line starts exactly at
// the limit and still fails. EmptyFile writes no lines, yet its commit replaces "old\r\n" with an
// empty file.
const WriteCase writeCases[] = {
    {"AllFits", nullptr, 3, 0, true, ""},
    {"ReplacesTheOldFileWhenWhole", "old\r\n", 3, 0, true, ""},
    {"EmptyFile", "old\r\n", 0, 0, true, ""},
    // 250 bytes: the third line is cut in the middle, then refused.
    {"LimitMidLineNamesTheCause", nullptr, 3, 250, false, "File too large"},
    {"LimitKeepsTheOldFile", "old\r\n", 3, 250, false, "File too large"},
    {"LimitAtALineEnd", "old\r\n", 3, 200, false, "File too large"},
};

// The fourth argument is the name generator, so each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(WholeFile, WholeFileWrite, testing::ValuesIn(writeCases),
                         CaseName());

// The WholeFile goes out of scope without commit or cancel; the old bytes must remain and no
// second file may be left.
TEST(WholeFileTest, AbandonedFileLeavesTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        WholeFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new and unfinished"));
    }
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
}

TEST(WholeFileTest, CancelLeavesTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    WholeFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new"));
    // After cancel the object is closed, and a later commit must refuse.
    file.cancel();
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(contents(path), QByteArray("old"));
}

struct OpenCase
{
    const char* name;
    const char* file;
};

class WholeFileOpen : public testing::TestWithParam<OpenCase>
{
};

// Each case must fail on open with a real reason: not empty and not Qt's default "Unknown error".
// Write and commit must also refuse after that failed open.
TEST_P(WholeFileOpen, FailsWithItsCause)
{
    QTemporaryDir dir;
    // The folder exists, so the NameOfAFolder case names an existing directory as the target.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    WholeFile file(dir.filePath(QString::fromLatin1(GetParam().file)));
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_NE(file.errorString(), QStringLiteral("Unknown error"));
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit());
}

const OpenCase openCases[] = {
    {"MissingFolder", "nowhere/out.txt"},
    {"NameOfAFolder", "folder"},
};

INSTANTIATE_TEST_SUITE_P(WholeFile, WholeFileOpen, testing::ValuesIn(openCases),
                         CaseName());

} // namespace



namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An ASSERT failure inside this void helper ends only the helper; the calling test goes on.
void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The owner's read and write bits; the next line holds every group and other bit.
constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto Everyone = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// A disk that fills up while the file is written: the way the bytes arrive decides where the
// failure shows (in a write, in the buffer's flush before the rename).
struct FullDisk
{
    const char* name;
    bool oldFile;
    // Bytes per write; total is the sum of all writes and room is the size the FileSizeLimit
    // allows.
    int piece;
    int total;
    qint64 room;
};

void PrintTo(const FullDisk& c, std::ostream* out)
{
    *out << c.name;
}

class WholeFileFullDisk : public ::testing::TestWithParam<FullDisk>
{
protected:
    QTemporaryDir m_dir;
};

TEST_P(WholeFileFullDisk, FailsWithTheReasonAndLeavesTheOldFileAndNothingBesideIt)
{
    const FullDisk& c = GetParam();
    const QString target = m_dir.filePath(QStringLiteral("report.csv"));
    if (c.oldFile)
        writePlain(target, "the old file");
    const QByteArray piece(c.piece, 'x');
    QString reason;
    bool written = true;
    {
        // The limit is in place before open, so both the writes and the commit run under it.
        FileSizeLimit full(c.room);
        WholeFile file(target);
        written = file.open();
        // Writes piece after piece until total is reached or a write fails. For example, 100-byte
        // pieces with total 10000 make 100 writes against 4096 bytes of room.
        for (int done = 0; written && done < c.total; done += c.piece)
            written = file.write(piece);
        // The reason is read whether the failure came in a write or in the commit.
        written = written && file.commit();
        reason = file.errorString();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, FileSizeLimit::Reason());
    EXPECT_EQ(readAll(target), c.oldFile ? QByteArray("the old file") : QByteArray("<missing>"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              c.oldFile ? QStringList{QStringLiteral("report.csv")} : QStringList())
        << "no temporary file is left";
}

// Traced: one 200000-byte write against 65536 bytes of room; 100 writes of 100 bytes against 4096;
// 100 writes of 1000 bytes against 32768; and the 4096 case again with no old file, which must end
// with no file at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileFullDisk,
    ::testing::Values(FullDisk{"OnePieceLargerThanTheRoom", true, 200'000, 200'000, 65'536},
                      FullDisk{"SmallPiecesStillInTheBufferAtTheEnd", true, 100, 10'000, 4'096},
                      FullDisk{"SmallPiecesThatOutgrowTheBuffer", true, 1'000, 100'000, 32'768},
                      FullDisk{"NoOldFileLeavesNoFile", false, 100, 10'000, 4'096}),
    CaseName());

TEST(WholeFile, ReplacesTheOldFileWholeAndOnlyItsOwnerCanReadIt)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.htm"));
    writePlain(target, "an older and longer file than the new one");
    // The old file is readable and writable by everyone, so the test shows that the new file does
    // not take over those bits.
    ASSERT_TRUE(QFile::setPermissions(target, OwnerOnly | Everyone));
    QString error;
    ASSERT_TRUE(WholeFile::Write(target, "new", error)) << error.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(target) & Everyone, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(target) & OwnerOnly, OwnerOnly);
    EXPECT_TRUE(error.isEmpty());
}

TEST(WholeFile, AFolderThatIsMissingGivesAReasonAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/report.htm"));
    QString error;
    EXPECT_FALSE(WholeFile::Write(target, "new", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
    // Lists hidden entries and directories as well, so not even a temporary or a new folder may
    // appear.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(WholeFile, AfterAFailedWriteNothingMoreIsWrittenAndTheCommitFails)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.csv"));
    writePlain(target, "old");
    WholeFile file(target);
    ASSERT_TRUE(file.open());
    {
        // The 1000-byte limit ends with this block, so the next write has room again.
        FileSizeLimit full(1'000);
        EXPECT_FALSE(file.write(QByteArray(50'000, 'x')));
    }
    EXPECT_FALSE(file.write("more")) << "room again, but the file already has a hole";
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), FileSizeLimit::Reason());
    EXPECT_EQ(readAll(target), QByteArray("old"));
}

} // namespace

// Replacing a report file: the old one stays until the new one is whole.
namespace replace_cases {


// Same reading helper as above, inside its own namespace.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The error text is dropped; callers check only success.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QString error;
    return WholeFile::Write(path, bytes, error);
}

// A repeating alphabet, for example bytes(28) is "abcd…zab", so lost or shifted bytes change the
// contents.
QByteArray bytes(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

// How the new file is written: in one piece, or in pieces small enough to wait in the buffer
// until the flush, where a full disk then shows.
struct SpaceCase
{
    const char* name;
    int pieceSize;
    int pieces;
};

class WholeFileOnAFullDisk : public ::testing::TestWithParam<SpaceCase>
{
};

TEST_P(WholeFileOnAFullDisk, FailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    const SpaceCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rcs"));
    const QByteArray old("the old report");
    ASSERT_TRUE(writeAll(path, old));
    bool committed = true;
    QString error;
    {
        // The disk holds 4096 bytes while this object lives.
        const FileSizeLimit disk(4096);
        WholeFile writer(path);
        ASSERT_TRUE(writer.open());
        bool written = true;
        for (int i = 0; i < c.pieces && written; ++i)
            written = writer.write(bytes(c.pieceSize));
        // Commit only when every piece was accepted; otherwise committed stays false.
        committed = written && writer.commit();
        error = writer.errorString();
    }
    EXPECT_FALSE(committed);
    // Here the expected reason is the system's own message for EFBIG.
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.rcs")})
        << "no temporary file is left";
}

// Traced against 4096 bytes: 100000 at once; ten 1000-byte pieces, 10000 in all; and 4097 bytes,
// one more than the room.
const SpaceCase spaceCases[] = {
    {"OneLargeWrite", 100000, 1},
    {"SmallWritesFailingAtTheFlush", 1000, 10},
    {"ExactlyOneByteTooMany", 4097, 1},
};

INSTANTIATE_TEST_SUITE_P(Core, WholeFileOnAFullDisk, ::testing::ValuesIn(spaceCases),
                         CaseName());

TEST(WholeFileReplace, WritesAndReplacesWholeFilesWithThePermissionsAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rcs"));
    ASSERT_TRUE(writeAll(path, bytes(10)));
    EXPECT_EQ(contents(path), bytes(10));
    {
        // Exactly as much as the disk holds still fits.
        const FileSizeLimit disk(4096);
        // 4096 bytes against a 4096-byte limit must succeed, next to the 4097-byte case above that
        // must fail.
        ASSERT_TRUE(writeAll(path, bytes(4096)));
    }
    EXPECT_EQ(contents(path), bytes(4096));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Only the target remains after two replacements.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Cancel and plain destruction are each checked to keep "old" and to leave only the target in the
// folder.
TEST(WholeFileReplace, ACancelledOrDroppedWriterLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rcs"));
    ASSERT_TRUE(writeAll(path, QByteArray("old")));
    {
        WholeFile writer(path);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(bytes(100)));
        writer.cancel();
        EXPECT_FALSE(writer.commit());
    }
    {
        WholeFile dropped(path);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write(bytes(100)));
    }
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.rcs")});
}

TEST(WholeFileReplace, AMissingFolderIsRefusedWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WholeFile::Write(dir.filePath(QStringLiteral("no such folder/report.rcs")), bytes(10), error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace replace_cases

namespace {

// A copy is the whole source or nothing: the file under the target's name stays as it was
// when the source cannot be read or the copy cannot be written, and the reason names the file.
struct CopyCase
{
    const char* name;
    const char* from;   // relative to the folder
    const char* source; // the source's text; nullptr: no file books.mdb
    int megabytes;      // the source's size beyond its text, across several reads
    const char* target; // relative to the folder
    bool oldTarget;
    qint64 limit;       // 0: none
    bool copied;
    const char* failedFile; // named in the reason
};

class WholeFileCopy : public testing::TestWithParam<CopyCase>
{
protected:
    QTemporaryDir m_dir;
};

// Builds the source and an optional old target in the temporary folder, then runs Copy, under a
// limit where the case sets one. It checks the result, the target's bytes and permissions, that
// the source is unchanged, and that the folder holds exactly what it should.
TEST_P(WholeFileCopy, CopiesEveryByteOrKeepsTheTarget)
{
    const CopyCase& c = GetParam();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    const QString from = m_dir.filePath(QString::fromLatin1(c.from));
    const QString to = m_dir.filePath(QString::fromLatin1(c.target));
    QByteArray source;
    if (c.source) {
        // The source is its text followed by megabytes MiB plus 17 bytes of 'b'. For example,
        // NewFile is 5 + 3·1048576 + 17 = 3145750 bytes, and ShortSource is 17 bytes.
        source = QByteArray(c.source) + QByteArray(c.megabytes * (1 << 20) + 17, 'b');
        // The source is always written as books.mdb; a case whose from names anything else copies
        // from that other path.
        writePlain(m_dir.filePath(QStringLiteral("books.mdb")), source);
    }
    if (c.oldTarget)
        writePlain(to, "last year");
    QString error;
    bool copied = false;
    {
        std::optional<FileSizeLimit> limit;
        if (c.limit)
            limit.emplace(c.limit);
        copied = WholeFile::Copy(from, to, error);
    }
    EXPECT_EQ(copied, c.copied) << error.toStdString();
    if (c.copied) {
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(readAll(to), source);
        EXPECT_EQ(QFile::permissions(to) & Everyone, QFileDevice::Permissions());
    } else {
        // The reason must start with the failing file's path, in native separators, followed by ":
        // ".
        const QString file = QDir::toNativeSeparators(m_dir.filePath(QString::fromLatin1(c.failedFile)));
        EXPECT_TRUE(error.startsWith(file + QStringLiteral(": "))) << error.toStdString();
        EXPECT_GT(error.size(), file.size() + 2) << "a reason follows the name";
        EXPECT_EQ(readAll(to), c.oldTarget ? QByteArray("last year") : QByteArray("<missing>"));
    }
    if (c.source) {
        EXPECT_EQ(readAll(m_dir.filePath(QStringLiteral("books.mdb"))), source) << "the source is only read";
    }
    // Expected entries: the folder, always; books.mdb when a source was made; the target only when
    // it was copied or existed before.
    QStringList expected{QStringLiteral("folder")};
    if (c.source)
        expected << QStringLiteral("books.mdb");
    if (c.copied || c.oldTarget)
        expected << QString::fromLatin1(c.target);
    expected.sort();
    QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, expected) << "no half copy beside it";
}

// DiskFullKeepsTheOldFile copies about 2 MiB under a 1 MiB limit, so the copy fails, the reason
// names copy.mdb, and "last year" stays. TargetIsAFolder names the existing folder as the target,
// so the failure names "folder".
const CopyCase copyCases[] = {
    {"NewFile", "books.mdb", "books", 3, "copy.mdb", false, 0, true, ""},
    {"ReplacesTheOldFileWhenWhole", "books.mdb", "books", 1, "copy.mdb", true, 0, true, ""},
    {"ShortSource", "books.mdb", "", 0, "copy.mdb", false, 0, true, ""},
    {"MissingSource", "books.mdb", nullptr, 0, "copy.mdb", true, 0, false, "books.mdb"},
    {"SourceIsAFolder", "folder", nullptr, 0, "copy.mdb", false, 0, false, "folder"},
    {"TargetIsAFolder", "books.mdb", "books", 0, "folder", false, 0, false, "folder"},
    {"DiskFullKeepsTheOldFile", "books.mdb", "books", 2, "copy.mdb", true, 1 << 20, false, "copy.mdb"},
};

INSTANTIATE_TEST_SUITE_P(WholeFile, WholeFileCopy, testing::ValuesIn(copyCases), CaseName());

} // namespace
