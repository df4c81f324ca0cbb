#include "FileSizeLimit.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto Everyone = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// A disk that fills up while the file is written: the way the bytes arrive decides where the
// failure shows (in a write, in the buffer's flush before the rename).
struct FullDisk
{
    const char* name;
    bool oldFile;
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
        FileSizeLimit full(c.room);
        WholeFile file(target);
        written = file.open();
        for (int done = 0; written && done < c.total; done += c.piece)
            written = file.write(piece);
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

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileFullDisk,
    ::testing::Values(FullDisk{"OnePieceLargerThanTheRoom", true, 200'000, 200'000, 65'536},
                      FullDisk{"SmallPiecesStillInTheBufferAtTheEnd", true, 100, 10'000, 4'096},
                      FullDisk{"SmallPiecesThatOutgrowTheBuffer", true, 1'000, 100'000, 32'768},
                      FullDisk{"NoOldFileLeavesNoFile", false, 100, 10'000, 4'096}),
    [](const ::testing::TestParamInfo<FullDisk>& info) { return std::string(info.param.name); });

TEST(WholeFile, ReplacesTheOldFileWholeAndOnlyItsOwnerCanReadIt)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.htm"));
    writePlain(target, "an older and longer file than the new one");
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
        FileSizeLimit full(1'000);
        EXPECT_FALSE(file.write(QByteArray(50'000, 'x')));
    }
    EXPECT_FALSE(file.write("more")) << "room again, but the file already has a hole";
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), FileSizeLimit::Reason());
    EXPECT_EQ(readAll(target), QByteArray("old"));
}

} // namespace
