// A batch run and a debit-order run, each in a process of its own, killed at random moments many
// times over. After each kill the run is either wholly in the ledger or not at all, running it
// again never posts a batch transaction a second time, every posting balances, the series agree
// with the postings, and the bank file is the old one or a whole new one: never a new file
// without its postings, and once the next start has put a waiting file in place, never
// postings without their file.
#include "KilledFile.h"
#include "BatchFixture.h"
#include "BatchRunFixture.h"

#include "batches/PendingBankFiles.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <signal.h>
#include <thread>

namespace {

using Tx = BatchRunFixture::Tx;

constexpr int Kills = 30;
constexpr int MostRuns = 90;
constexpr int Receipts = 60;
// Receipts whose member's account number does not fit the bank file: the debit-order run
// leaves them out.
constexpr int Misfits = 2;

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList rows(const char* sql)
{
    return BatchRunFixture::rows(QString::fromLatin1(sql));
}

class BatchRunCrash : public testing::TestWithParam<bool>
{
protected:
    BatchRunCrash()
    {
        TestBooks()
            .addMember({.memberNo = "10234", .name = "Jan van der Merwe", .bankAccountName = "J VAN DER MERWE",
                        .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"})
            .addMember({.memberNo = "20002", .name = "Piet Pompies", .bankAccountName = "P POMPIES",
                        .bankAccountNo = "1122334455", .bankBranchNo = "051001", .bankAccountType = "S"})
            .addMember({.memberNo = "20001", .name = "Sannie Smit", .bankAccountName = "S SMIT",
                        .bankAccountNo = "12345678901234567", .bankBranchNo = "632005", .bankAccountType = "S"});
        BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET NominatedAccount = ? WHERE BatchNo = '1'"),
                              {BatchFixture::Nominated5});
        for (int i = 0; i < Receipts; ++i) {
            const QByteArray detail = QByteArray("T") + QByteArray::number(1000 + i);
            const QByteArray own = QByteArray("OWN") + QByteArray::number(i);
            Tx t;
            t.detail = detail.constData();
            // Every seventh keeps its own number; the others draw theirs from the series.
            if (i % 7 == 0)
                t.docNo = QString::fromLatin1(own);
            t.lidNr = i < Misfits ? "20001" : (i % 2 ? "10234" : "20002");
            t.lines = {{BatchRunFixture::Bank, i % 3 ? "125.00" : "80.50"},
                       {BatchRunFixture::Offering, i % 3 ? "-125.00" : "-80.50"}};
            m_f.add(t);
        }
        Tx untagged;
        untagged.post = false;
        untagged.detail = "Untagged";
        untagged.lidNr = "10234";
        untagged.lines = {{BatchRunFixture::Bank, "1.00"}, {BatchRunFixture::Offering, "-1.00"}};
        m_f.add(untagged);
    }

    BatchRunFixture m_f;
};

TEST_P(BatchRunCrash, KilledAtRandomTheRunIsWholeOrAbsentAndNeverPostsTwice)
{
    const bool debit = GetParam();
    const int perRun = debit ? Receipts - Misfits : Receipts;
    const QString db = MainDatabase->Name();
    QTemporaryDir dir;
    const QString bank = dir.filePath(QStringLiteral("run.asc"));
    {
        QFile old(bank);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month\r\n");
    }
    QByteArray before = contents(bank);

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);

    QDate date(2024, 7, 1);
    qint64 runMs = 0;
    int kills = 0;
    int killedBeforeCommit = 0;
    int killedInCommit = 0;
    int fileBeforeCommit = 0;
    int placedAtStart = 0;
    int runs = 0;
    for (; runs < MostRuns && kills < Kills; ++runs) {
        QStringList arguments{db, debit ? QStringLiteral("debit") : QStringLiteral("batch"), date.toString(Qt::ISODate)};
        if (debit)
            arguments << bank;
        QProcess child;
        child.start(QStringLiteral(VP_BATCH_RUN_CHILD), arguments);
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(20000)) << "the child did not open the file";
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
        QElapsedTimer timer;
        timer.start();
        if (runs == 0) {
            // The first run is left to finish: its length spreads the kills over a whole run.
            ASSERT_TRUE(child.waitForFinished(60000));
            runMs = std::max<qint64>(timer.elapsed(), 1);
        } else {
            std::uniform_int_distribution<qint64> delayUs(0, runMs * 1100);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            // Only a child still there: a pid of 0 would be this whole process group.
            const qint64 pid = child.processId();
            if (pid > 0)
                ::kill(pid_t(pid), SIGKILL);
            ASSERT_TRUE(child.waitForFinished(20000));
            // A first run slowed by a busy machine leaves most kills after the end: a run that
            // finished before its kill narrows the window the kills are spread over.
            if (child.exitStatus() != QProcess::CrashExit)
                runMs = std::max<qint64>(runMs * 3 / 4, 1);
        }
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        if (!killed) {
            ASSERT_EQ(child.exitCode(), 0);
            ASSERT_TRUE(child.readAllStandardOutput().contains("done"));
        }
        const bool inCommit = killed && KilledFile::HotJournal(db);
        SCOPED_TRACE(testing::Message() << "run " << runs << " on " << date.toString(Qt::ISODate).toStdString()
                                        << (killed ? " killed" : " finished"));

        // Each batch transaction at most once on each date, and a run's postings all or none.
        EXPECT_EQ(rows("SELECT TDetail, Format$(TDate, 'yyyy-mm-dd') FROM Transactions "
                       "GROUP BY TDetail, TDate HAVING Count(*) > 1"),
                  QStringList());
        const QStringList perDate = rows("SELECT Format$(TDate, 'yyyy-mm-dd') & '=' & Count(*) FROM Transactions "
                                         "GROUP BY TDate ORDER BY TDate");
        for (const QString& d : perDate)
            EXPECT_EQ(d.section(u'=', 1).toInt(), perRun) << d.toStdString();
        const int postedToday = int(
            BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TDate = ?"), {date}).value(0).toInt());
        EXPECT_EQ(rows("SELECT Format$(LastPost, 'yyyy-mm-dd') FROM Batches WHERE BatchNo = '1'").value(0),
                  perDate.isEmpty() ? QString() : perDate.last().section(u'=', 0, 0))
            << "LastPost belongs to the run's commit";
        EXPECT_EQ(rows("SELECT Count(*) FROM Transactions WHERE TDetail = 'Untagged'"), QStringList{"0"});
        if (debit) {
            EXPECT_EQ(rows("SELECT Count(*) FROM Transactions WHERE LidNr = '20001'"), QStringList{"0"});
        }
        // Every posting whole and balanced; no line without its posting.
        EXPECT_EQ(rows("SELECT t.TNo FROM Transactions AS t LEFT JOIN TLines AS l ON l.TNo = t.TNo "
                       "GROUP BY t.TNo HAVING Count(l.TNo) <> 2 OR Sum(l.Amount) <> 0"),
                  QStringList());
        EXPECT_EQ(rows("SELECT TNo FROM TLines WHERE TNo NOT IN (SELECT TNo FROM Transactions)"), QStringList());
        // The series agree with what was stored: no number lost, none given twice.
        EXPECT_EQ(rows("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'").value(0),
                  rows("SELECT Nz(Max(Val(TNo)), 0) & '' FROM Transactions").value(0));
        EXPECT_EQ(rows("SELECT Count(*) FROM Transactions").value(0),
                  rows("SELECT Nz(Max(Val(TNo)), 0) & '' FROM Transactions").value(0));
        const QString drawn = rows("SELECT Count(*) FROM Transactions WHERE DocNo NOT LIKE 'OWN*'").value(0);
        EXPECT_EQ(rows("SELECT DocNo FROM Transactions WHERE DocNo NOT LIKE 'OWN*' GROUP BY DocNo HAVING Count(*) > 1"),
                  QStringList());
        const QString receiptSeries = rows("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BRECEIPT'").value(0);
        EXPECT_EQ(receiptSeries.isEmpty() ? QStringLiteral("0") : receiptSeries, drawn);
        EXPECT_EQ(KilledFile::Integrity(), QStringLiteral("ok"));

        if (debit) {
            QByteArray now = contents(bank);
            EXPECT_TRUE(now == before || BatchRunFixture::WholeBankFileOf(now, date, perRun)) << "the bank file is the old one or a whole new one";
            if (postedToday == 0 && now != before) {
                ++fileBeforeCommit;
                ADD_FAILURE() << "a new bank file without its postings";
            }
            // The next start puts in place the file of a run that committed.
            const PendingBankFiles::Placings placed = PendingBankFiles::PutInPlace(Dialogue::current());
            EXPECT_EQ(placed.waiting, QStringList());
            EXPECT_EQ(placed.beside, QStringList()) << "no later file stood under the name";
            EXPECT_EQ(placed.kept, QStringList()) << "never in doubt whether a file was written";
            if (!placed.placed.isEmpty()) {
                ++placedAtStart;
                EXPECT_GT(postedToday, 0) << "only a committed run's file waits";
            }
            EXPECT_EQ(rows("SELECT Count(*) FROM PendingBankFiles"), QStringList{"0"});
            now = contents(bank);
            if (postedToday > 0)
                EXPECT_TRUE(BatchRunFixture::WholeBankFileOf(now, date, perRun)) << "stored postings have their whole bank file";
            else
                EXPECT_EQ(now, before) << "no postings, no new bank file";
            before = now;
            // Half files the kill left beside the bank file hold bank details: owner only.
            for (const QFileInfo& left : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
                if (left.fileName() != QLatin1String("run.asc")) {
                    EXPECT_EQ(left.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                              QFileDevice::Permissions());
                    QFile::remove(left.filePath());
                }
        }

        if (killed) {
            ++kills;
            if (inCommit)
                ++killedInCommit;
            else if (postedToday == 0)
                ++killedBeforeCommit;
        }
        // A run that was stored is followed by the next month's; one that was not is run again.
        if (postedToday > 0)
            date = date.addMonths(1);
        if (HasFailure())
            break;
    }
    EXPECT_GE(kills, Kills);
    EXPECT_GT(killedBeforeCommit, 0) << "no kill met a run under way";
    // The first run is left to finish: a child that cannot run (a bank file it is never given)
    // would pass every check above without storing anything.
    EXPECT_GT(date, QDate(2024, 7, 1)) << "no run was stored";
    RecordProperty("runs", runs);
    RecordProperty("killedBeforeCommit", killedBeforeCommit);
    RecordProperty("killedInCommit", killedInCommit);
    RecordProperty("fileBeforeCommit", fileBeforeCommit);
    RecordProperty("placedAtStart", placedAtStart);
    RecordProperty("runMs", int(runMs));
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchRunCrash, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "DebitOrderRun" : "BatchRun");
                         });

} // namespace
