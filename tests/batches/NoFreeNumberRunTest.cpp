// A run whose series gives no number for a transaction: the books hold the next numbers as far
// as a proposal looks, or the series' last number cannot be counted on. The run stops there,
// posts nothing and leaves the series as it stands, in one box that names the series and says
// what to do; once the series' last number is typed, the same run posts with its numbers.
#include "BatchRunFixture.h"
#include "CaseName.h"

#include "batches/BatchRun.h"
#include "batches/DebitOrderRun.h"
#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Member = QStringLiteral("10234");

struct NoNumberCase
{
    const char* name;
    bool debitOrder;
    const char* series;  // BRECEIPT before the run
    int firstHeld;       // the receipts the books hold: firstHeld to firstHeld + FreeNumberReach - 1
    int stoppedAt;       // the tagged transaction the run stops at
    const char* stopped; // what the stopped run says of what it took back
};

void PrintTo(const NoNumberCase& c, std::ostream* out)
{
    *out << c.name;
}

const char* const NothingPosted = "nothing was posted";
const char* const NothingPostedNoFile = "nothing was posted and the bank file was not written";

const NoNumberCase noNumberCases[] = {
    {"BatchRunNextNumbersAllHeld", false, "0", 1, 1, NothingPosted},
    {"DebitOrderRunNextNumbersAllHeld", true, "0", 1, 1, NothingPostedNoFile},
    // The first transaction takes 1; from 2 on the books hold every number in reach.
    {"BatchRunSecondTransactionFindsNone", false, "0", 2, 2, NothingPosted},
    {"DebitOrderRunSecondTransactionFindsNone", true, "0", 2, 2, NothingPostedNoFile},
    // Twenty digits: more than a whole number of 64 bits or a double counts exactly.
    {"BatchRunTwentyDigitSeries", false, "99999999999999999999", 0, 1, NothingPosted},
    {"DebitOrderRunTwentyDigitSeries", true, "99999999999999999999", 0, 1, NothingPostedNoFile},
};

class NoFreeNumberRun : public testing::TestWithParam<NoNumberCase>
{
protected:
    NoFreeNumberRun()
    {
        const NoNumberCase& c = GetParam();
        TestBooks books;
        books.addMember({.memberNo = Member, .name = "Jan van der Merwe", .bankAccountName = "J VAN DER MERWE",
                         .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"});
        if (c.firstHeld > 0)
            for (int n = c.firstHeld; n < c.firstHeld + clsSerial::FreeNumberReach; ++n)
                books.addTransaction({.tNo = QStringLiteral("H%1").arg(n), .date = QDate(2024, 1, 1), .type = "R",
                                      .docNo = QString::number(n)});
        BatchRunFixture::exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = 'BRECEIPT'"),
                              {QString::fromLatin1(c.series)});
        const QByteArray lidNr = Member.toLatin1();
        for (const char* detail : {"A", "B"}) {
            BatchRunFixture::Tx t;
            t.detail = detail;
            t.lidNr = lidNr.constData();
            t.lines = {{BatchRunFixture::Bank, "10.00"}, {BatchRunFixture::Offering, "-10.00"}};
            m_f.add(t);
        }
    }

    QString file() const { return m_dir.filePath(QStringLiteral("run.asc")); }

    void run()
    {
        BatchRun::Options o;
        o.batchNo = QStringLiteral("1");
        o.batchName = QStringLiteral("Monthly");
        o.runDate = QDate(2024, 6, 20);
        o.print = false;
        if (!GetParam().debitOrder) {
            m_f.run(BatchRun(o));
            return;
        }
        m_f.boxes().answerFile(file());
        m_f.run(DebitOrderRun(o, {QStringLiteral("NG Gemeente Varnhol"), true, true, nullptr}));
    }

    // The run's postings, the books' own left out: "DocNo|TDetail".
    static QStringList posted()
    {
        return BatchRunFixture::rows(
            QStringLiteral("SELECT DocNo, TDetail FROM Transactions WHERE TNo Not Like 'H*' ORDER BY Val(TNo)"));
    }
    static QString receiptSeries()
    {
        return BatchRunFixture::rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BRECEIPT'")).value(0);
    }

    BatchRunFixture m_f;
    QTemporaryDir m_dir;
};

TEST_P(NoFreeNumberRun, StopsInOneBoxThatNamesTheSeriesWithNothingPostedAndTheSeriesAsItStood)
{
    const NoNumberCase& c = GetParam();
    run();
    const QString box =
        QStringLiteral("The series BRECEIPT (batch receipts) has no number for the next transaction: the books already "
                       "hold the next 10000 numbers after its last, or its last number cannot be counted on.\n"
                       "Type the series' last number under System Settings (Document Numbers, Batch), or give the "
                       "batch transactions their own numbers.\n\nBatch run stopped after %1 of 2 transactions: %2")
            .arg(c.stoppedAt)
            .arg(QString::fromLatin1(c.stopped));
    EXPECT_EQ(m_f.boxes().prompts(QStringLiteral("msgbox")), QStringList{box}) << "every box shown";
    EXPECT_EQ(posted(), QStringList());
    EXPECT_EQ(receiptSeries(), QString::fromLatin1(c.series));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
    EXPECT_FALSE(QFile::exists(file())) << "no bank file";
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);

    // What the box says to do: with the series' last number typed, the same run numbers both.
    BatchRunFixture::exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '20000' WHERE KeyName = 'BRECEIPT'"));
    run();
    EXPECT_EQ(m_f.boxes().prompts(QStringLiteral("msgbox")).last(), QStringLiteral("Batch Posted"));
    EXPECT_EQ(posted(), (QStringList{"20001|A", "20002|B"}));
    EXPECT_EQ(receiptSeries(), QStringLiteral("20002"));
}

INSTANTIATE_TEST_SUITE_P(Runs, NoFreeNumberRun, testing::ValuesIn(noNumberCases), CaseName());

} // namespace
