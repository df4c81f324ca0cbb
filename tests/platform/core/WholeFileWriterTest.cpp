/*
 * Runs the full-disk, replace, cancel and missing-folder checks against WholeFileWriter. Its
 * static writeAll takes an optional pointer for the error text and the permissions for the new
 * file. On every failure, the old file must keep its bytes and no other file may be left in the
 * folder. The failure reason must be the system's message for EFBIG.
 */
#include "platform/core/WholeFileWriter.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A repeating alphabet, so shifted or cut bytes change the contents.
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
    ASSERT_TRUE(WholeFileWriter::writeAll(path, old));
    bool committed = true;
    QString error;
    {
        // The disk holds 4096 bytes while this object lives.
        const FileSizeLimit disk(4096);
        WholeFileWriter writer(path);
        ASSERT_TRUE(writer.open());
        bool written = true;
        for (int i = 0; i < c.pieces && written; ++i)
            written = writer.write(bytes(c.pieceSize));
        // Commit only when every piece was accepted.
        committed = written && writer.commit();
        error = writer.errorString();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.rcs")})
        << "no temporary file is left";
}

// Traced against 4096 bytes: 100000 in one write; ten pieces of 1000; and 4097 bytes, one too
// many.
const SpaceCase spaceCases[] = {
    {"OneLargeWrite", 100000, 1},
    {"SmallWritesFailingAtTheFlush", 1000, 10},
    {"ExactlyOneByteTooMany", 4097, 1},
};

// The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Core, WholeFileOnAFullDisk, ::testing::ValuesIn(spaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileWriter, WritesAndReplacesWholeFilesWithThePermissionsAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rcs"));
    ASSERT_TRUE(WholeFileWriter::writeAll(path, bytes(10)));
    EXPECT_EQ(contents(path), bytes(10));
    {
        // Exactly as much as the disk holds still fits.
        const FileSizeLimit disk(4096);
        // A null error pointer and owner-only read and write permissions; 4096 bytes exactly fill
        // the limit and must succeed.
        ASSERT_TRUE(WholeFileWriter::writeAll(path, bytes(4096), nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    EXPECT_EQ(contents(path), bytes(4096));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(WholeFileWriter, ACancelledOrDroppedWriterLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rcs"));
    ASSERT_TRUE(WholeFileWriter::writeAll(path, QByteArray("old")));
    {
        // Cancel, then a refused commit; the second block drops a writer without commit. Both must
        // keep "old".
        WholeFileWriter writer(path);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(bytes(100)));
        writer.cancel();
        EXPECT_FALSE(writer.commit());
    }
    {
        WholeFileWriter dropped(path);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write(bytes(100)));
    }
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.rcs")});
}

TEST(WholeFileWriter, AMissingFolderIsRefusedWithAReason)
{
    QTemporaryDir dir;
    QString error;
    // The error is requested through a pointer here, and it must be filled in.
    EXPECT_FALSE(WholeFileWriter::writeAll(dir.filePath(QStringLiteral("no such folder/report.rcs")), bytes(10), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
