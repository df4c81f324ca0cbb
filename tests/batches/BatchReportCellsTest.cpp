/*
 * Checks that a "|" typed into a value stays inside its own cell in both batch reports. The first
 * test drives BatchRunReport by hand into a frmReport preview: it adds lines, then totals, then
 * the per-account summary, then calls Complete. The second test edits the batch and account names
 * in the database and lets BatchPrintout::PrintBatch show its document through the fixture's
 * capture. Both compare ReportPages::tableCells, which returns each row as its own list of cells.
 */
#include "BatchRunFixture.h"
#include "ReportPages.h"

#include "batches/BatchPrintout.h"
#include "batches/BatchRunReport.h"
#include "foundation/preview/frmReport.h"
#include "ledger/clsTransaction.h"

#include <gtest/gtest.h>

namespace {

// Texts typed with the cell separator "|" in them: a batch's name, a detail, a document
// number, a ward, an account's name. Each prints as typed, whole in its own cell.
class BatchReportCellsTest : public ::testing::Test
{
protected:
    BatchRunFixture m_f;
};

TEST_F(BatchReportCellsTest, TheRunReportKeepsEveryTypedValueInItsCell)
{
    frmReport preview;
    // The batch name goes into the title line, and the run date shows in the header as 20/06/2024.
    BatchRunReport report(preview, QStringLiteral("Rent | March"), QDate(2024, 6, 20));
    clsTransaction posting;
    posting.setTType(QStringLiteral("R"));
    posting.setDocNo(QStringLiteral("R|5"));
    posting.setTDetail(QStringLiteral("Rent | March"));
    posting.setWyk(QStringLiteral("3|B"));
    // With true, this line's row carries the transaction's type, doc no, detail and ward; the
    // false line after it leaves those cells blank. The -100 prints unsigned under Credit.
    report.AddLine(posting, true, QStringLiteral("008.002"), QStringLiteral("Offering | Sunday"), Currency::fromWhole(-100));
    report.AddLine(posting, false, QStringLiteral("008.001"), QStringLiteral("Bank"), Currency::fromWhole(100));
    // AddTotals adds a Total row for both columns; AddSummary adds a second table with one row per
    // account.
    report.AddTotals();
    report.AddSummary();
    report.Complete(false);

    const ReportDocument& doc = preview.vp().Document();
    // The run date stays at the right of the title line, the name whole at its left.
    const QStringList header = ReportPages::headerTexts(doc, 0);
    EXPECT_TRUE(header.contains(QStringLiteral("Batch run - Rent | March"))) << header.join(u'/').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("20/06/2024"))) << header.join(u'/').toStdString();

    const std::vector<QStringList> cells = ReportPages::tableCells(doc, 0);
    // Seven rows: the column header, the two lines, the total, then the summary's header and its
    // two account rows.
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0], (QStringList{"Type", "Doc no", "Detail", "Acc no", "Acc Name", "Debit", "Credit", "District"}));
    // The amount under Credit, the ward under District.
    EXPECT_EQ(cells[1], (QStringList{"R", "R|5", "Rent | March", "008.002", "Offering | Sunday", "", "100.00", "3|B"}));
    EXPECT_EQ(cells[2], (QStringList{"", "", "", "008.001", "Bank", "100.00", "", ""}));
    EXPECT_EQ(cells[3], (QStringList{"", "", "", "", "Total", "100.00", "100.00", ""}));
    EXPECT_EQ(cells[4], (QStringList{"Acc no", "Acc Name", "Debit", "Credit"}));
    EXPECT_EQ(cells[5], (QStringList{"008.002", "Offering | Sunday", "", "100.00"}));
    EXPECT_EQ(cells[6], (QStringList{"008.001", "Bank", "100.00", ""}));
}

TEST_F(BatchReportCellsTest, ThePrintoutKeepsTheBatchNameDetailAndNoteWhole)
{
    // Both the batch name and the Offering account's name now contain the separator.
    BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET BatchName = 'Rent | March' WHERE BatchNo = '1'"));
    BatchRunFixture::exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offering | Sunday' WHERE AccNo = ?"),
                          {BatchRunFixture::Offering});
    BatchRunFixture::Tx t;
    t.docNo = QStringLiteral("R|5");
    t.detail = "Rent | March";
    t.notes = QStringLiteral("Paid | late");
    t.lines = {{BatchRunFixture::Bank, "40.00"}, {BatchRunFixture::Offering, "-40.00"}};
    m_f.add(t);
    // PrintBatch shows its document through the fixture's capture, which must record exactly one
    // shown document.
    ASSERT_TRUE(BatchPrintout::PrintBatch(QStringLiteral("1")));
    ASSERT_EQ(m_f.capture().shown().size(), 1u);
    const std::vector<QStringList> cells = ReportPages::tableCells(m_f.capture().shown().front().document, 0);
    // Six rows: batch number, batch name, column header, the transaction row, then the Bank and
    // Offering lines.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1], (QStringList{"Batch name", "Rent | March"}));
    EXPECT_EQ(cells[3], (QStringList{"R", "R|5", "Rent | March", "Paid | late", "", ""}));
    // Account number and name share one cell, joined by " - ", and the name's "|" stays inside
    // that cell; the credit prints unsigned.
    EXPECT_EQ(cells[5], (QStringList{"", "", "", "008.002 - Offering | Sunday", "", "40.00"}));
}

} // namespace
