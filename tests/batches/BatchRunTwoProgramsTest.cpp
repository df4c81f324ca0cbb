// Two programs running batches on one file at the same time, their postings drawing receipt
// numbers from the same series: no number of the series is stored twice, and the series ends at
// the highest number stored. A run holds the file's write lock from its start, so the number
// each posting is offered already counts the other program's committed run.
#include "BatchRunFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr int Runs = 3;
constexpr int Receipts = 40;

TEST(BatchRunTwoPrograms, RunsAtOnceNeverStoreASeriesNumberTwice)
{
    BatchRunFixture f;
    for (int i = 0; i < Receipts; ++i) {
        const QByteArray detail = QByteArray("T") + QByteArray::number(i);
        BatchRunFixture::Tx t;
        t.detail = detail.constData();
        t.lines = {{BatchRunFixture::Bank, "10.00"}, {BatchRunFixture::Offering, "-10.00"}};
        f.add(t);
    }
    BatchRunFixture::exec(QStringLiteral("DELETE * FROM SerialNumbers WHERE KeyName = 'BRECEIPT'"));
    BatchRunFixture::exec(
        QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BRECEIPT', '0', False)"));
    const QString db = MainDatabase->Name();

    for (int round = 0; round < Runs; ++round) {
        QProcess programs[2];
        for (QProcess& p : programs)
            p.start(QStringLiteral(VP_BATCH_RUN_CHILD), {db, QStringLiteral("batch"), QStringLiteral("2024-07-01")});
        for (QProcess& p : programs) {
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
    }
    const QStringList twice = BatchRunFixture::rows(
        QStringLiteral("SELECT DocNo & ' x' & Count(*) FROM Transactions GROUP BY DocNo HAVING Count(*) > 1"));
    EXPECT_EQ(twice, QStringList()) << "a receipt number stored twice";
    const QStringList count = BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM Transactions"));
    const QStringList highest = BatchRunFixture::rows(QStringLiteral("SELECT Max(Val(DocNo)) FROM Transactions"));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BRECEIPT'")),
              highest);
    EXPECT_EQ(count, QStringList{QString::number(2 * Runs * Receipts)}) << "every run posted whole";
}

} // namespace
