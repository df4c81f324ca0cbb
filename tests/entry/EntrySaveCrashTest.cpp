// The ledger entry dialog killed at random moments while it saves cheques, many times over:
// after each kill every cheque it reported is stored whole, no cheque number of the series is
// used twice, and the series stands at least at the highest number stored, so the next entry
// is never offered a number already in the ledger.
#include "KilledFile.h"
#include "EntryFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <signal.h>
#include <thread>

namespace {

// Each run starts one child and kills it once at a random moment, so more runs cover more points
// inside a save.
constexpr int Kills = 36;

// Gives each test small books whose CHEQUE series is a single row starting at 1000.
class EntrySaveCrash : public EntryFixture
{
protected:
    EntrySaveCrash()
    {
        smallBooks();
        // Deleting any CHEQUE row before the insert leaves exactly one series row, so the
        // Val(SerialNo) scalars below read a single value.
        exec(QStringLiteral("DELETE * FROM SerialNumbers WHERE KeyName = 'CHEQUE'"));
        exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('CHEQUE', '1000', False)"));
    }
};

TEST_F(EntrySaveCrash, KilledAtRandomNoChequeNumberIsUsedTwiceAndTheSeriesKeepsUp)
{
    // The seed is drawn anew on each run and written into the trace, so a failing sequence of kill
    // delays can be replayed by fixing it.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // Delays run from 0 to 60000 microseconds (0 to 60 ms) after "ready", so some kills land
    // before a save, some during one and some after.
    std::uniform_int_distribution<int> delayUs(0, 60000);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);

    // Collected across all runs, because a cheque reported before an earlier kill must still be
    // stored after every later one.
    QSet<QString> reported;
    int killedAfterASave = 0;
    for (int run = 0; run < Kills; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        QProcess child;
        child.start(QStringLiteral(VP_ENTRY_SAVE_CHILD), {m_db.path()});
        ASSERT_TRUE(child.waitForStarted());
        // The child writes "ready" once its dialog is open. Each wait is capped at 20 s, and the
        // child's stderr goes into the failure message.
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(20000)) << "the child did not open the dialog: "
                                                       << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());
        // A crash exit shows the SIGKILL ended the child; a normal exit would mean the run never
        // tested an interrupted save.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the child stopped before the kill: " << child.readAllStandardError().toStdString();
        // Every non-empty stdout line is a cheque number the child reported saved before it died.
        // The empty piece after a trailing newline is skipped.
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        bool saved = false;
        for (const QByteArray& line : lines) {
            if (!line.isEmpty()) {
                reported.insert(QString::fromUtf8(line));
                saved = true;
            }
        }
        if (saved)
            ++killedAfterASave;

        // Reading runs the recovery of an interrupted commit, as the program's next start would.
        EXPECT_EQ(KilledFile::Integrity(), QStringLiteral("ok"));
        const QStringList stored = rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'C'"));
        for (const QString& number : reported)
            ASSERT_TRUE(stored.contains(number)) << "reported cheque " << number.toStdString() << " lost";
        EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'C' GROUP BY DocNo HAVING Count(*) > 1")),
                  QStringList())
            << "a cheque number used twice";
        // With no cheques stored, Nz yields 1000, the start the fixture wrote. Example: cheques
        // 1000 to 1005 stored means SerialNo must read at least 1005.
        EXPECT_GE(scalar(QStringLiteral("SELECT Val(SerialNo) FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toLongLong(),
                  scalar(QStringLiteral("SELECT Nz(Max(Val(DocNo)), 1000) FROM Transactions WHERE TType = 'C'")).toLongLong())
            << "the series fell behind the cheques stored";
        // Unlike the cheque series, the TNO series must equal the highest stored TNo exactly, or 0
        // with no transactions.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Val(SerialNo) FROM SerialNumbers WHERE KeyName = 'TNO'")).toLongLong(),
                  scalar(QStringLiteral("SELECT Nz(Max(Val(TNo)), 0) FROM Transactions")).toLongLong());
        // The LEFT JOIN gives a transaction without lines a count of 0, so it fails together with
        // any cheque whose lines are not exactly two summing to zero.
        EXPECT_EQ(rows(QStringLiteral("SELECT t.TNo FROM Transactions AS t LEFT JOIN TLines AS l ON l.TNo = t.TNo "
                                      "GROUP BY t.TNo HAVING Count(l.TNo) <> 2 OR Sum(l.Amount) <> 0")),
                  QStringList())
            << "a cheque stored in part or out of balance";
        EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM TLines WHERE TNo NOT IN (SELECT TNo FROM Transactions)")), QStringList());
        // Stops at the first run with a failure, so later kills do not add to a file already found
        // wrong.
        if (HasFailure())
            break;
    }
    // Checked only when every run passed.
    if (!HasFailure()) {
        EXPECT_FALSE(reported.isEmpty()) << "no save finished before a kill: the test showed nothing";
    }
    RecordProperty("cheques", int(reported.size()));
    RecordProperty("killedAfterASave", killedAfterASave);
}

} // namespace
