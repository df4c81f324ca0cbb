/*
 * Checks the table of accounts printed from FinancialFixture's chart for June 2024. It covers how
 * sorting by number or by name shapes the headings and rows, how page breaks put each group on its
 * own page, and what an empty chart prints. The print helper builds the options and keeps the
 * result. texts and tableRows reduce each page to its free texts and its pipe-joined table rows,
 * which the tests compare whole.
 */
#include "FinancialFixture.h"
#include "ReportPages.h"

#include "reports/financial/TableOfAccountsReport.h"

namespace {

// The column header row. T: marks a row that starts a table and H: a header row, as tableRows
// renders them.
const QString Header = QStringLiteral("T:H:Account no|Account name");

class TableOfAccountsTest : public FinancialFixture
{
protected:
    // Sort option 1 is by number and 2 by name, and pageBreaks 1 asks for a break per group. The
    // result is kept in m_result so the returned reference to its document is still usable after
    // the call.
    const ReportDocument& print(int sortOption, int pageBreaks)
    {
        ReportOptions options = period(QDate(2024, 6, 1), QDate(2024, 6, 30), sortOption);
        options.pageBreaks = pageBreaks;
        m_result = TableOfAccountsReport::Print(options);
        return documentOf(m_result);
    }

    ReportResult m_result;
};

// The rows expected under each group heading, in account number order, as number|name.
const QStringList BankGroup = {"002.001|Standard Bank", "002.002|Float",      "002.003|Building",    "002.004|Petty cash",
                               "002.005|Old fund",      "002.006|Accounts payable", "002.008|Deposit held"};
const QStringList IncomeGroup = {"003.001|Offerings", "003.002|Youth fees", "003.003|Concert"};
const QStringList ExpenseGroup = {"004.001|Salaries", "004.002|Youth camp", "004.003|Sheet music"};

TEST_F(TableOfAccountsTest, ByNumberTheOpeningAccountHeadsItsGroup)
{
    const ReportDocument& doc = print(1, 0);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "Table of accounts as on 30/06/2024"}));
    ASSERT_EQ(doc.pageCount(), 1);
    // The root and group 5 have no header row: their first account is the heading and has no row.
    EXPECT_EQ(texts(doc, 0), (QStringList{"Accumulated funds", "Bank and cash", "Income", "Expenses", "Sundries", "Page 1 of 1"}));
    // Each headed group forms its own table starting with Header. The root and group 5 add no
    // table rows.
    EXPECT_EQ(tableRows(doc, 0), QStringList{Header} + BankGroup + QStringList{Header} + IncomeGroup + QStringList{Header}
                                     + ExpenseGroup);
    // Group headings print as plain text, not bold.
    for (const ReportItem& item : doc.pages[0].items) {
        if (item.kind == ReportItem::Text && item.text == QLatin1String("Income")) {
            EXPECT_FALSE(doc.font(item.font).bold);
        }
    }
}

TEST_F(TableOfAccountsTest, ByNumberWithPageBreaksEachGroupOnItsOwnPage)
{
    const ReportDocument& doc = print(1, 1);
    ASSERT_EQ(doc.pageCount(), 5);
    const QStringList headings = {"Accumulated funds", "Bank and cash", "Income", "Expenses", "Sundries"};
    // The first and last pages carry only their heading, so no table is expected there.
    const QList<QStringList> groups = {{}, BankGroup, IncomeGroup, ExpenseGroup, {}};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(texts(doc, page), (QStringList{headings[page], QStringLiteral("Page %1 of 5").arg(page + 1)}));
        EXPECT_EQ(tableRows(doc, page), groups[page].isEmpty() ? QStringList() : QStringList{Header} + groups[page]);
    }
}

TEST_F(TableOfAccountsTest, ByNameOnePlainListWithoutHeadingsOrBreaks)
{
    // Page breaks are asked for, yet sorting by name still gives a single page.
    const ReportDocument& doc = print(2, 1);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, 0), QStringList{QStringLiteral("Page 1 of 1")});
    // Group accounts appear here as ordinary rows, sorted by name with the rest.
    EXPECT_EQ(tableRows(doc, 0),
              (QStringList{Header, "002.006|Accounts payable", "001.000|Accumulated funds", "002.000|Bank and cash",
                           "002.003|Building", "003.003|Concert", "002.008|Deposit held", "004.000|Expenses", "002.002|Float",
                           "003.000|Income", "003.001|Offerings", "002.005|Old fund", "002.004|Petty cash", "004.001|Salaries",
                           "004.003|Sheet music", "002.001|Standard Bank", "005.001|Sundries", "004.002|Youth camp",
                           "003.002|Youth fees"}));
}

// The bare ReportsFixture adds no accounts, so no table rows print, only the notice and the page
// footer.
TEST_F(ReportsFixture, TableOfAccountsOfAnEmptyChartHasNothingToPrint)
{
    ReportOptions options;
    options.dateTo = QDate(2024, 6, 30);
    const ReportResult result = TableOfAccountsReport::Print(options);
    const ReportDocument& doc = documentOf(result);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    EXPECT_EQ(texts(doc, 0), (QStringList{"Nothing to print", "Page 1 of 1"}));
}

} // namespace
