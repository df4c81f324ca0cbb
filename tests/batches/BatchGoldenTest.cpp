// The batch printout and the batch run report compared whole with their expected documents.
#include "BatchRunFixture.h"
#include "ReportDump.h"
#include "TestSeams.h"

#include "batches/BatchPrintout.h"
#include "batches/BatchRun.h"

#include <gtest/gtest.h>

namespace {

using Tx = BatchRunFixture::Tx;

class BatchGoldenTest : public ::testing::Test
{
protected:
    // A cheque split over two accounts, one of them named with a "|", a receipt whose detail
    // and note hold one, and a journal with a zero line that leaves the bank at net zero.
    BatchGoldenTest()
    {
        BatchRunFixture::exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offering | Sunday' WHERE AccNo = ?"),
                              {BatchRunFixture::Offering});
        Tx cheque;
        cheque.tType = "C";
        cheque.docNo = QStringLiteral("CH5");
        cheque.detail = "Stipend";
        cheque.wyk = "3";
        cheque.lines = {{BatchRunFixture::Salaries, "100.00"}, {BatchRunFixture::Bank, "-60.00"},
                        {BatchRunFixture::Offering, "-40.00"}};
        m_f.add(cheque);
        Tx receipt;
        receipt.detail = "Rent | March";
        receipt.notes = QStringLiteral("Paid | late");
        receipt.lines = {{BatchRunFixture::Bank, "40.00"}, {BatchRunFixture::Offering, "-40.00"}};
        m_f.add(receipt);
        Tx journal;
        journal.tType = "J";
        journal.detail = "Transfer";
        journal.lines = {{BatchRunFixture::Bank, "20.00"}, {BatchRunFixture::Salaries, "-20.00"},
                         {BatchRunFixture::Donations, "0"}};
        m_f.add(journal);
    }

    FixedClock m_clock{QDateTime(QDate(2024, 6, 21), QTime(8, 0))};
    BatchRunFixture m_f;
};

TEST_F(BatchGoldenTest, BatchPrintout)
{
    const ReportResult result = BatchPrintout::Print(QStringLiteral("1"));
    ASSERT_TRUE(result.hasDocument());
    ExpectGoldenDocument(result.document(), QStringLiteral("BatchPrintoutThreeTransactions"));
}

TEST_F(BatchGoldenTest, BatchRunReport)
{
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Month | end");
    o.runDate = QDate(2024, 6, 20);
    m_f.run(BatchRun(o));
    ASSERT_EQ(m_f.reports().size(), 1u);
    ExpectGoldenDocument(m_f.reports().front().document, QStringLiteral("BatchRunReportThreeTransactions"));
}

} // namespace
