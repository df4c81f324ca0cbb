// A disk that fills up half way through a run or at its commit: the error rolls the run's whole
// transaction back, so the run stops there, stores nothing, and says so in one box, with the
// engine's cause; once there is room again the same run posts everything once.
#include "BatchRunFixture.h"
#include "CaseName.h"
#include "FileSizeLimit.h"

#include "batches/BatchRun.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr int Tagged = 40;
// The engine's cause, as the run's one box names it.
const QString Cause = QStringLiteral("Disk or network error.\nThe transaction was rolled back: none of its changes were saved.");

struct FullDiskCase
{
    const char* name;
    bool debitOrder;
    const char* stopped; // what the stopped run says of what it took back
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.name;
}

class FullDiskRun : public testing::TestWithParam<FullDiskCase>
{
protected:
    FullDiskRun()
    {
        // Books of some size: 4,000 transactions of members "00000", "00010", ... "39990".
        // Each posting of the run is for a member far from the one before, so it changes a
        // page of the members' index of its own, and the journal of the run's transaction
        // grows with every posting, as it does on real books.
        TestBooks books;
        for (int i = 0; i < 4000; ++i)
            books.addTransaction({.tNo = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), .date = QDate(2024, 1, 1),
                                  .type = "R", .detail = "old", .memberNo = QStringLiteral("%1").arg(i * 10, 5, 10, QLatin1Char('0'))});
        for (int i = 0; i < Tagged; ++i) {
            const QString member = QStringLiteral("%1").arg(i * 1000 + 5, 5, 10, QLatin1Char('0'));
            books.addMember({.memberNo = member, .name = QStringLiteral("Member ") + member,
                             .bankAccountName = QStringLiteral("MEMBER"), .bankAccountNo = QStringLiteral("62012345678"),
                             .bankBranchNo = QStringLiteral("250655"), .bankAccountType = QStringLiteral("CH")});
            const QByteArray lidNr = member.toLatin1();
            BatchRunFixture::Tx t;
            t.detail = "monthly";
            t.lidNr = lidNr.constData();
            t.lines = {{BatchRunFixture::Bank, "10.00"}, {BatchRunFixture::Offering, "-10.00"}};
            m_f.add(t);
        }
    }

    QString file() const { return m_dir.filePath(QStringLiteral("run.asc")); }

    std::unique_ptr<BatchRun> makeRun() const { return m_f.unprintedRun(GetParam().debitOrder, file()); }

    bool platformBoxShown() const
    {
        return !m_f.boxesIn(BoxCodes::Captions::Platform).empty();
    }

    // The run's postings in the ledger, the books' own left out.
    static int posted()
    {
        return BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TNo Not Like 'P*'")).value(0).toInt();
    }

    // The one box of a run stopped at the done-th transaction: the cause once, and what is stored.
    static QString stoppedBox(int done)
    {
        return Cause + QStringLiteral("\n\nBatch run stopped after %1 of %2 transactions: %3")
                           .arg(done)
                           .arg(Tagged)
                           .arg(QString::fromLatin1(GetParam().stopped));
    }

    // What the stopped run's box says is what is stored: nothing, and no transaction left open.
    void expectNothingStored(const QString& seriesBefore) const
    {
        EXPECT_EQ(posted(), 0);
        EXPECT_EQ(BatchRunFixture::series(), seriesBefore);
        EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
        EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
        EXPECT_FALSE(QFile::exists(file())) << "no bank file";
        EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
        EXPECT_EQ(MainDatabase->connection().transactionLevel(), 0);
    }

    mutable BatchRunFixture m_f;
    QTemporaryDir m_dir;
};

TEST_P(FullDiskRun, StopsAtTheFailedPostingAndStoresNothingThenPostsOnceThereIsRoom)
{
    const FullDiskCase& c = GetParam();
    const QString series = BatchRunFixture::series();
    std::unique_ptr<BatchRun> run = makeRun();
    {
        // Room for the journal's header and twenty pages: the first postings fit, a later one
        // does not. SQLite's rollback frees the journal's room, so a run that went on after
        // the failure would find room for more.
        std::optional<FileSizeLimit> disk(std::in_place, 4096 + 20 * 4104);
        const BatchRun& r = *run;
        run->setProgress([&disk, &r](int, int) {
            if (r.Failed() > 0)
                disk.reset();
        });
        m_f.run(*run);
    }
    ASSERT_GT(run->Posted(), 1) << "the disk filled after a few postings";
    ASSERT_LT(run->Posted(), Tagged);
    EXPECT_EQ(run->Failed(), 1) << "the run stops at the first posting that failed";
    EXPECT_EQ(m_f.textsIn(BoxCodes::Captions::Program), QStringList{stoppedBox(run->Posted() + 1)});
    EXPECT_FALSE(platformBoxShown()) << "no box of the platform's own";
    expectNothingStored(series);

    // With room again, the same run posts every transaction once.
    std::unique_ptr<BatchRun> again = makeRun();
    m_f.run(*again);
    EXPECT_EQ(again->Posted(), Tagged);
    EXPECT_EQ(m_f.textsIn(BoxCodes::Captions::Program).last(), QStringLiteral("Batch Posted"));
    EXPECT_EQ(posted(), Tagged);
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Format$(LastPost, 'yyyy-mm-dd') FROM Batches")),
              QStringList{"2024-06-20"});
    if (c.debitOrder) {
        QFile bankFile(file());
        ASSERT_TRUE(bankFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(bankFile.readAll().count('\n'), Tagged);
    }
}

// Full at the first write of the run: the number of its first posting. The run stops there as at
// any later posting; the program goes on.
TEST_P(FullDiskRun, FullAtTheFirstPostingStopsTheRunWithNothingStored)
{
    const QString series = BatchRunFixture::series();
    std::unique_ptr<BatchRun> run = makeRun();
    {
        FileSizeLimit disk(0);
        m_f.run(*run);
    }
    EXPECT_EQ(run->Posted(), 0);
    EXPECT_EQ(run->Failed(), 1);
    EXPECT_EQ(m_f.textsIn(BoxCodes::Captions::Program), QStringList{stoppedBox(1)});
    EXPECT_FALSE(platformBoxShown()) << "no box of the platform's own";
    expectNothingStored(series);
}

// Full at the commit, after every posting went through: the commit grows the database and
// finds no room. The run is taken back whole and says so in the one box of a stop in the
// middle, not in the engine's box and then the stop's.
TEST_P(FullDiskRun, FullAtTheCommitStopsTheRunInOneBoxWithNothingStored)
{
    const QString series = BatchRunFixture::series();
    // Postings that take more room than the pages they touch have free: the commit must grow
    // the file. (The debit-order run's bank file copy takes room of its own.)
    BatchRunFixture::exec(QStringLiteral("UPDATE BatchTransactions SET Notes = ?"), {QString(250, u'n')});
    std::unique_ptr<BatchRun> run = makeRun();
    {
        // The database's own size: the journal of the postings fits below it, the pages the
        // postings add do not.
        const qint64 full = QFileInfo(MainDatabase->Name()).size();
        std::optional<FileSizeLimit> disk;
        run->setProgress([&disk, full](int step, int steps) {
            if (step == steps)
                disk.emplace(full);
        });
        m_f.run(*run);
    }
    ASSERT_EQ(run->Posted(), Tagged) << "every posting went through; the commit failed";
    EXPECT_EQ(m_f.boxes().prompts(QStringLiteral("msgbox")), QStringList{stoppedBox(Tagged)}) << "every box shown";
    EXPECT_FALSE(platformBoxShown()) << "no box of the platform's own";
    expectNothingStored(series);
}

const FullDiskCase fullDiskCases[] = {
    {"BatchRun", false, "nothing was posted"},
    {"DebitOrderRun", true, "nothing was posted and the bank file was not written"},
};

INSTANTIATE_TEST_SUITE_P(Runs, FullDiskRun, testing::ValuesIn(fullDiskCases), CaseName());

} // namespace
