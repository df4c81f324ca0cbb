/*
 * Checks the batch printout that BatchPrintout::Print builds from the rows a BatchRunFixture
 * writes. Each test adds transactions, prints batch "1" and compares the rows ReportPages flattens
 * to text: cells are joined by "|", "T:" marks the first row of a table and "H:" marks a header
 * row. The two heading tables come first, then the detail table, where each transaction's row is
 * followed by one row per line. The language setting is global, so the test that changes it sets
 * it back to 1.
 */
#include "BatchRunFixture.h"
#include "ReportPages.h"

#include "batches/BatchPrintout.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Tx = BatchRunFixture::Tx;
// References to the fixture's account numbers; the printout shows each one as number, " - " and
// name, e.g. Bank as "008.001 - Bank".
const QString& Bank = BatchRunFixture::Bank;
const QString& Offering = BatchRunFixture::Offering;
const QString& Salaries = BatchRunFixture::Salaries;
// The detail table's English header row as ReportPages renders it: "T:" because it opens the
// table, "H:" because it is a header.
const QString EnglishHead = QStringLiteral("T:H:Type|Doc no|Detail/Note|Account|Debit|Credit");

class BatchPrintoutTest : public ::testing::Test
{
protected:
    // The printout of batch "1"; an empty document, after a failure, when there is none.
    ReportDocument printed()
    {
        const ReportResult result = BatchPrintout::Print(QStringLiteral("1"));
        EXPECT_TRUE(result.hasDocument());
        EXPECT_FALSE(result.hasMessage());
        // An empty document on failure lets the caller's row comparison still run and report after
        // the EXPECT above has failed.
        return result.hasDocument() ? result.document() : ReportDocument();
    }
    // The detail table's rows of page 1, below the two heading tables.
    QStringList detailRows(const ReportDocument& doc) { return ReportPages::tableRows(doc, 0).mid(2); }

    // Built anew for each test, so each test starts with no transactions added; the empty-batch
    // test relies on this.
    BatchRunFixture m_f;
};

TEST_F(BatchPrintoutTest, ThreeLinesPrintUnderOneTransactionRowWithCreditsUnsigned)
{
    Tx t;
    t.tType = "C";
    t.docNo = QStringLiteral("CH5");
    t.detail = "Stipend";
    t.notes = QStringLiteral("June");
    t.lines = {{Salaries, "100.00"}, {Bank, "-60.00"}, {Offering, "-40.00"}};
    m_f.add(t);
    // A positive amount goes under Debit and a negative one under Credit without its sign, so
    // -60.00 prints as 60.00; the transaction row leaves both amount cells empty.
    EXPECT_EQ(detailRows(printed()), (QStringList{EnglishHead, "C|CH5|Stipend|June||", "|||008.004 - Salaries|100.00|",
                                                  "|||008.001 - Bank||60.00", "|||008.002 - Offering||40.00"}));
}

TEST_F(BatchPrintoutTest, SameDetailKeepsEachTransactionTogetherAndUntaggedNullsPrint)
{
    // Lines stored interleaved, so only the sort keeps each transaction's lines together.
    BatchRunFixture::exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes) VALUES "
                        "(False, '1', '10', 'R', Null, 'Levy', Null)"));
    // Post is False for TNo 10 and True for TNo 9; both print, and 10's null DocNo and Notes print
    // as empty cells.
    BatchRunFixture::exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes) VALUES "
                        "(True, '1', '9', 'R', 'R1', 'Levy', 'n')"));
    // Each entry is TNo, TSeq, AccNo and Amount; in each transaction TSeq 0 debits Bank and TSeq 1
    // credits Offering.
    const char* lines[][4] = {{"10", "1", "008.002", "-5"}, {"9", "1", "008.002", "-7"}, {"10", "0", "008.001", "5"},
                              {"9", "0", "008.001", "7"}};
    for (const auto& l : lines)
        BatchRunFixture::exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]).toInt(), QString::fromLatin1(l[2]),
              QString::fromLatin1(l[3]).toDouble()});
    // Transaction 9 prints before 10 although both share the detail "Levy", and each is followed
    // only by its own lines in TSeq order.
    EXPECT_EQ(detailRows(printed()),
              (QStringList{EnglishHead, "R|R1|Levy|n||", "|||008.001 - Bank|7.00|", "|||008.002 - Offering||7.00",
                           "R||Levy|||", "|||008.001 - Bank|5.00|", "|||008.002 - Offering||5.00"}));
}

TEST_F(BatchPrintoutTest, HeadingsTitleAndColumnHeadersFollowTheLanguage)
{
    Tx t;
    t.detail = "Levy";
    // A single line of zero, to see which column a zero amount takes.
    t.lines = {{Bank, "0"}};
    m_f.add(t);
    const ReportDocument english = printed();
    // The first two rows are the heading tables: the batch number and the fixture's batch name.
    EXPECT_EQ(ReportPages::tableRows(english, 0).mid(0, 2), (QStringList{"T:Batch number|1", "T:Batch name|Monthly"}));
    EXPECT_EQ(detailRows(english).value(2), QStringLiteral("|||008.001 - Bank|0.00|")) << "zero is a debit";
    const QStringList header = ReportPages::headerTexts(english, 0);
    EXPECT_TRUE(header.contains(QStringLiteral("Batch Detail"))) << header.join(u'/').toStdString();
    EXPECT_TRUE(header.contains(vb::Format(QDate(2024, 6, 15), QStringLiteral("Short Date")))) << "the work date";
    EXPECT_EQ(BatchPrintout::ColumnHeader(), QStringLiteral("Type|Doc no|Detail/Note|Account|Debit|Credit|"));

    // Language 0 gives the Afrikaans column header, heading labels and title; the batch name is
    // data and prints as stored.
    AppLanguage.setLanguage(0);
    EXPECT_EQ(BatchPrintout::ColumnHeader(), QStringLiteral("Tipe|Doknr|Detail|Nota/Rekening|Debiet|Krediet"));
    const ReportDocument afrikaans = printed();
    EXPECT_EQ(ReportPages::tableRows(afrikaans, 0).mid(0, 3),
              (QStringList{"T:Bondel nommer|1", "T:Bondel naam|Monthly", "T:H:Tipe|Doknr|Detail|Nota/Rekening|Debiet|Krediet"}));
    EXPECT_TRUE(ReportPages::headerTexts(afrikaans, 0).contains(QStringLiteral("Bondel detail")));
    // Restores the global language to 1 so later tests see English again.
    AppLanguage.setLanguage(1);
}

TEST_F(BatchPrintoutTest, ALongBatchRunsOverNumberedPagesAsOneTable)
{
    // Sixty two-line transactions give 180 detail rows, which is more than one page holds.
    for (int i = 0; i < 60; ++i) {
        Tx t;
        t.detail = "Levy";
        t.lines = {{Bank, "10.00"}, {Offering, "-10.00"}};
        m_f.add(t);
    }
    const ReportDocument doc = printed();
    ASSERT_GT(doc.pageCount(), 1);
    int transactionRows = 0;
    int tablesOpened = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Every page carries its own "Page p of n" text, e.g. "Page 1 of 3" when there are three
        // pages.
        EXPECT_TRUE(ReportPages::texts(doc, p).contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount())));
        const QStringList rows = ReportPages::tableRows(doc, p);
        // Transaction rows are counted by their "R||Levy" start; line rows begin with empty cells
        // and do not match.
        transactionRows += int(rows.filter(QStringLiteral("R||Levy")).size());
        // A "T:" row marks where a table starts on a page, including where the detail table
        // carries on.
        tablesOpened += int(std::count_if(rows.cbegin(), rows.cend(), [](const QString& r) { return r.startsWith(u"T:"); }));
    }
    EXPECT_EQ(transactionRows, 60);
    // The two heading tables, then the detail table carried on from page to page: no
    // transaction opens a table of its own.
    EXPECT_EQ(tablesOpened, 2 + doc.pageCount());
}

TEST_F(BatchPrintoutTest, AnEmptyBatchOnlySaysSo)
{
    // A batch with no transactions and an empty batch number both give the same result.
    for (const QString& batchNo : {QStringLiteral("1"), QString()}) {
        const ReportResult result = BatchPrintout::Print(batchNo);
        EXPECT_FALSE(result.hasDocument()) << batchNo.toStdString();
        EXPECT_EQ(result.message(), QStringLiteral("No batch selected or no transactions in batch"));
        EXPECT_EQ(result.style(), BoxCodes::Information);
    }
    // Print returns the message in its result instead of raising a box, so the fixture records
    // none.
    EXPECT_TRUE(m_f.boxes().shown().empty()) << "the window shows the message";
}

} // namespace
