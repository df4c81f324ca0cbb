#include "DocumentsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"

namespace {

const QString ReceiptHeader = QStringLiteral("T:H:Doc no|Date|Detail||Amount|");
const QString SummaryHeader = QStringLiteral("T:H:Acc no|Acc Name|Debit|Credit");

class ReceiptListsTest : public DocumentsFixture
{
protected:
    static ReportDocument list(const ReportOptions& options) { return documentOf(ReceiptListReport::Print(options)); }
    static ReportDocument analysis(const ReportOptions& options)
    {
        return documentOf(ReceiptAnalysisReport::Print(options));
    }
    // The cells of the first row holding text on a page.
    static std::vector<const ReportItem*> rowOf(const ReportDocument& doc, int page, const QString& text)
    {
        std::vector<const ReportItem*> cells;
        int row = -1;
        for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
            if (item.kind == ReportItem::Cell && item.text == text && row < 0)
                row = item.row;
        for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
            if (item.kind == ReportItem::Cell && item.row == row)
                cells.push_back(&item);
        EXPECT_FALSE(cells.empty()) << "no row with " << text.toStdString();
        return cells;
    }
    static bool bold(const ReportDocument& doc, const std::vector<const ReportItem*>& cells)
    {
        bool all = !cells.empty();
        for (const ReportItem* c : cells)
            all = all && doc.font(c->font).bold;
        return all;
    }
};

// Date order, with detail: each bank or cash account on a page of its own under its heading, no
// sub totals, one total after the last account, then the summary in order of first occurrence.
TEST_F(ReceiptListsTest, DateOrderListsAccountsOnPagesOfTheirOwnAndClosesWithTotalAndSummary)
{
    const ReportDocument& doc = list(june(1, 1));
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "List of Receipts"}));
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_TRUE(texts(doc, 0).contains(QStringLiteral("Account : 002.001 - Standard Bank")));
    EXPECT_EQ(tableRows(doc, 0), (QStringList{ReceiptHeader,
                                              "9|03/06/2024|Sunday collection||150.00|",
                                              "||003.001 - Offerings|100.00||",
                                              "||003.002 - Donations|50.00||",
                                              "12|04/06/2024|Cash to bank||40.00|",
                                              "||002.003 - Petty cash|-20.00||",
                                              "||003.001 - Offerings|60.00||",
                                              "10|05/06/2024|Bazaar takings||80.00|",
                                              "||003.003 - Bazaar|80.00||",
                                              "11|07/06/2024|Unallocated||25.00|",
                                              "99|10/06/2024|Pledge||30.00|",
                                              "||003.002 - Donations|30.00||"}));
    EXPECT_TRUE(texts(doc, 1).contains(QStringLiteral("Account : 002.002 - First Bank")));
    EXPECT_EQ(tableRows(doc, 1), (QStringList{ReceiptHeader, "99|11/06/2024|Pledge cash||15.00|",
                                              "||003.002 - Donations|15.00||"}));
    // The receipt with two lines on bank or cash accounts lists its lines under each.
    EXPECT_EQ(tableRows(doc, 2), (QStringList{ReceiptHeader, "12|04/06/2024|Cash to bank||20.00|",
                                              "||002.003 - Petty cash|-20.00||", "||003.001 - Offerings|60.00||"}));
    // 150 + 40 + 80 + 25 + 30 + 15 + 20 + 45 - 45; the July receipt left out.
    EXPECT_EQ(tableRows(doc, 3), (QStringList{ReceiptHeader, "30|12/06/2024|Wrong entry||45.00|",
                                              "||003.001 - Offerings|45.00||", "30|13/06/2024|Reversal||-45.00|",
                                              "||003.001 - Offerings|-45.00||", "||Total|||360.00"}));
    EXPECT_TRUE(bold(doc, rowOf(doc, 3, QStringLiteral("Total"))));
    EXPECT_FALSE(bold(doc, rowOf(doc, 3, QStringLiteral("Wrong entry"))));

    // Allocations before their bank account; Petty cash 20 (as allocation of the bank row) + 20
    // (as allocation of its own row) + 20 (its row); Offerings 100 + 60 + 60 + 45 - 45 credit;
    // the Cash box nets to zero, in the credit column.
    EXPECT_TRUE(texts(doc, 4).contains(QStringLiteral("Summary")));
    EXPECT_EQ(tableRows(doc, 4), (QStringList{SummaryHeader,
                                              "003.001|Offerings||220.00",
                                              "003.002|Donations||95.00",
                                              "002.001|Standard Bank|325.00|",
                                              "002.003|Petty cash|60.00|",
                                              "003.003|Bazaar||80.00",
                                              "002.002|First Bank|15.00|",
                                              "002.004|Cash box||0.00"}));
    EXPECT_TRUE(bold(doc, rowOf(doc, 4, QStringLiteral("Bazaar"))));
    EXPECT_EQ(texts(doc, 4).last(), QStringLiteral("Page 5 of 5"));
}

// Document order: a sub total after each document, shared by following rows of one number, also
// across the change from Standard Bank to First Bank; "10" before "9".
TEST_F(ReceiptListsTest, DocumentOrderSubTotalsEachDocumentNumber)
{
    const ReportDocument& doc = list(june(2, 1));
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{ReceiptHeader,
                                              "10|05/06/2024|Bazaar takings||80.00|",
                                              "||003.003 - Bazaar|80.00||",
                                              "||Sub Total|||80.00",
                                              "11|07/06/2024|Unallocated||25.00|",
                                              "||Sub Total|||0.00",
                                              "12|04/06/2024|Cash to bank||40.00|",
                                              "||002.003 - Petty cash|-20.00||",
                                              "||003.001 - Offerings|60.00||",
                                              "||Sub Total|||40.00",
                                              "9|03/06/2024|Sunday collection||150.00|",
                                              "||003.001 - Offerings|100.00||",
                                              "||003.002 - Donations|50.00||",
                                              "||Sub Total|||150.00",
                                              "99|10/06/2024|Pledge||30.00|",
                                              "||003.002 - Donations|30.00||"}));
    EXPECT_EQ(tableRows(doc, 1), (QStringList{ReceiptHeader, "99|11/06/2024|Pledge cash||15.00|",
                                              "||003.002 - Donations|15.00||", "||Sub Total|||45.00"}));
    EXPECT_TRUE(bold(doc, rowOf(doc, 1, QStringLiteral("Sub Total"))));
    EXPECT_EQ(tableRows(doc, 3).mid(1), (QStringList{"30|12/06/2024|Wrong entry||45.00|",
                                                     "||003.001 - Offerings|45.00||", "30|13/06/2024|Reversal||-45.00|",
                                                     "||003.001 - Offerings|-45.00||", "||Sub Total|||0.00",
                                                     "||Total|||360.00"}));
}

// Without detail the allocation lines are not printed but still count.
TEST_F(ReceiptListsTest, WithoutDetailTheSummaryAndSubTotalsStayTheSame)
{
    const ReportDocument on = list(june(2, 1));
    const ReportDocument off = list(june(2, 0));
    ASSERT_EQ(off.pageCount(), 5);
    EXPECT_EQ(tableRows(off, 4), tableRows(on, 4));
    EXPECT_EQ(tableRows(off, 1), (QStringList{ReceiptHeader, "99|11/06/2024|Pledge cash||15.00|", "||Sub Total|||45.00"}));
    EXPECT_EQ(tableRows(off, 3).last(), QStringLiteral("||Total|||360.00"));
}

// A summary longer than a page goes on as the same table on the next page.
TEST_F(ReceiptListsTest, ALongSummaryContinuesItsTableOnTheNextPage)
{
    {
        TestBooks books;
        for (int i = 1; i <= 120; ++i) {
            const QString accNo = QStringLiteral("005.%1").arg(i, 3, 10, QLatin1Char('0'));
            books.addAccount({.accNo = accNo, .name = QStringLiteral("Fund %1").arg(i)});
            books.addTransaction(document({.tNo = QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0')),
                                           .date = QDate(2024, 6, 20), .type = "R", .docNo = "F", .detail = "Fund",
                                           .lines = {{"002.001", "1.00"}, {accNo, "-1.00"}}}));
        }
    }
    const ReportDocument& doc = list(june(1, 0));
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 3);
    const QStringList first = tableRows(doc, pages - 2);
    const QStringList next = tableRows(doc, pages - 1);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_TRUE(first.front().startsWith(SummaryHeader));
    // The renderer repeats the header row at the top of the next page, in the same table.
    EXPECT_EQ(next.front(), QStringLiteral("T:H:Acc no|Acc Name|Debit|Credit"));
    EXPECT_EQ(next.filter(QStringLiteral("T:")).size(), 1);
    const auto tableOf = [&doc](int page, bool last) {
        int table = -1;
        for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
            if (item.kind == ReportItem::Cell && (last || table < 0))
                table = item.table;
        return table;
    };
    EXPECT_EQ(tableOf(pages - 1, false), tableOf(pages - 2, true));
    EXPECT_EQ(next.last(), QStringLiteral("002.004|Cash box||0.00"));
}

// The analysis: per bank or cash account the document numbers, each with the allocations of
// every receipt with that number, and its sub total; the Cash box's document nets to zero.
TEST_F(ReceiptListsTest, AnalysisGroupsByDocumentAndLeavesOutZeroDocuments)
{
    const ReportDocument& doc = analysis(june(2, 1));
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "List of Receipts (Analysis)"}));
    ASSERT_EQ(doc.pageCount(), 5);
    const QString header = QStringLiteral("T:H:Doc no|Date|Detail|Amount|Total");
    EXPECT_EQ(tableRows(doc, 0), (QStringList{header,
                                              "10|05/06/2024|003.003 - Bazaar|80.00|",
                                              "||Sub Total|----->|80.00",
                                              "||Sub Total|----->|25.00", // no allocation: its sub total alone
                                              "12|04/06/2024|002.003 - Petty cash|-20.00|",
                                              "||003.001 - Offerings|60.00|",
                                              "||Sub Total|----->|40.00",
                                              "9|03/06/2024|003.001 - Offerings|100.00|",
                                              "||003.002 - Donations|50.00|",
                                              "||Sub Total|----->|150.00", // balanced: 100 + 50
                                              "99|10/06/2024|003.002 - Donations|45.00|", // both receipts "99"
                                              "||Sub Total|----->|30.00"}));
    EXPECT_EQ(tableRows(doc, 1), (QStringList{header, "99|11/06/2024|003.002 - Donations|45.00|",
                                              "||Sub Total|----->|15.00"}));
    EXPECT_EQ(tableRows(doc, 2), (QStringList{header, "12|04/06/2024|002.003 - Petty cash|-20.00|",
                                              "||003.001 - Offerings|60.00|", "||Sub Total|----->|20.00"}));
    // The Cash box keeps its heading on a page of its own; the total follows it.
    EXPECT_TRUE(texts(doc, 3).contains(QStringLiteral("Account : 002.004 - Cash box")));
    EXPECT_EQ(tableRows(doc, 3), (QStringList{header, "||Total||360.00"}));
    EXPECT_FALSE(bold(doc, rowOf(doc, 0, QStringLiteral("Sub Total"))));
    EXPECT_TRUE(bold(doc, rowOf(doc, 3, QStringLiteral("Total"))));
    EXPECT_EQ(tableRows(doc, 4), (QStringList{SummaryHeader,
                                              "003.003|Bazaar||80.00",
                                              "002.001|Standard Bank|325.00|",
                                              "002.003|Petty cash|60.00|",
                                              "003.001|Offerings||220.00",
                                              "003.002|Donations||140.00",
                                              "002.002|First Bank|15.00|"}));
    EXPECT_TRUE(bold(doc, rowOf(doc, 4, QStringLiteral("Bazaar"))));
}

// Two receipts under one number on one account on different dates: the date of the one that
// comes last in key order (the higher transaction number), whatever order the rows come in.
TEST_F(ReceiptListsTest, AnalysisDatesADocumentByItsLastTransaction)
{
    TestBooks()
        .addTransaction(document({.tNo = "301", .date = QDate(2024, 6, 25), .type = "R", .docNo = "77",
                                  .detail = "Late", .lines = {{"002.003", "5.00"}, {"003.001", "-5.00"}}}))
        .addTransaction(document({.tNo = "302", .date = QDate(2024, 6, 21), .type = "R", .docNo = "77",
                                  .detail = "Early", .lines = {{"002.003", "6.00"}, {"003.002", "-6.00"}}}));
    const ReportDocument& doc = analysis(june(1, 0));
    const QStringList rows = tableRows(doc, 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("77|21/06/2024|003.001 - Offerings|5.00|"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("||003.002 - Donations|6.00|")));
    EXPECT_TRUE(rows.contains(QStringLiteral("||Sub Total|----->|11.00")));
}

} // namespace
