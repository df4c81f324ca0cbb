/*
 * Checks the trial balance. It covers which journal lines count as on a date, how balances split
 * into debit and credit columns, how sorting by number heads each group while sorting by name
 * gives one list, and what prints in Afrikaans or English, across several pages, or with nothing
 * to show. The fixture constructor fills the books. print builds the options and keeps the result
 * so its document stays reachable, and cell finds a single drawn cell so its font and edges can be
 * checked. Rows come back from tableRows as pipe-joined strings, with T: marking a table's first
 * row and H: a header row.
 */
#include "ReportPages.h"
#include "ReportsFixture.h"

#include "foundation/Globals.h"
#include "platform/report/ReportStyle.h"
#include "reports/financial/TrialBalanceReport.h"

namespace {

// A financial year from March; groups 2 (bank), 3 (income) and 4 (expenses) with headers,
// group 5 without a header row and an account of group 0; names sorting otherwise than numbers.
// Balances as on 15/06/2024, worked out by hand:
//   000.001 Suspense        10.00 Dr     003.001 Offerings     1500.00 Cr
//   002.001 Standard Bank  680.50 Dr     003.002 Donations      250.50 Cr
//   002.002 Petty cash      79.75 Dr     003.003 Bazaar           0.00 (75.00 in, 75.00 back)
//   004.001 Salaries       800.00 Dr     004.002 Electricity    120.25 Dr (dated on the day)
//   005.001 Youth camp      60.00 Dr
//   Totals: debit 1750.50, credit 1750.50. The salary of 16/06/2024 (999.99) is left out.
class TrialBalanceTest : public ReportsFixture
{
protected:
    // Filled in the constructor, before any test body, so a test can add more accounts and
    // journals on top. Journal 10 moves 200.00 from the bank to petty cash in March. That is why
    // petty cash ends at 200.00 - 120.25 - 75.00 + 75.00 = 79.75 and the bank at 1500.00 + 250.50
    // - 800.00 - 60.00 - 10.00 - 200.00 = 680.50.
    TrialBalanceTest()
    {
        TestBooks()
            .addAccount({.accNo = "000.001", .name = "Suspense", .type = AccountType::BalanceSheet})
            .addAccount({.accNo = "002.000", .name = "Bank accounts", .type = AccountType::BalanceSheet, .group = true})
            .addAccount({.accNo = "002.001", .name = "Standard Bank", .type = AccountType::BankAccount})
            .addAccount({.accNo = "002.002", .name = "Petty cash", .type = AccountType::Cash})
            .addAccount({.accNo = "003.000", .name = "Income", .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "003.002", .name = "Donations"})
            .addAccount({.accNo = "003.003", .name = "Bazaar"})
            .addAccount({.accNo = "004.000", .name = "Expenses", .group = true})
            .addAccount({.accNo = "004.001", .name = "Salaries"})
            .addAccount({.accNo = "004.002", .name = "Electricity"})
            .addAccount({.accNo = "005.001", .name = "Youth camp"})
            .addTransaction(journal({.tNo = "1", .date = QDate(2024, 3, 5),
                                     .lines = {{"002.001", "1500.00"}, {"003.001", "-1500.00"}}}))
            .addTransaction(journal({.tNo = "2", .date = QDate(2024, 4, 10),
                                     .lines = {{"002.001", "250.50"}, {"003.002", "-250.50"}}}))
            .addTransaction(journal({.tNo = "3", .date = QDate(2024, 5, 20),
                                     .lines = {{"004.001", "800.00"}, {"002.001", "-800.00"}}}))
            .addTransaction(journal({.tNo = "4", .date = QDate(2024, 6, 15),
                                     .lines = {{"004.002", "120.25"}, {"002.002", "-120.25"}}}))
            .addTransaction(journal({.tNo = "5", .date = QDate(2024, 6, 16),
                                     .lines = {{"004.001", "999.99"}, {"002.001", "-999.99"}}}))
            .addTransaction(journal({.tNo = "6", .date = QDate(2024, 4, 1),
                                     .lines = {{"003.003", "75.00"}, {"002.002", "-75.00"}}}))
            .addTransaction(journal({.tNo = "7", .date = QDate(2024, 4, 2),
                                     .lines = {{"002.002", "75.00"}, {"003.003", "-75.00"}}}))
            .addTransaction(journal({.tNo = "8", .date = QDate(2024, 5, 1),
                                     .lines = {{"005.001", "60.00"}, {"002.001", "-60.00"}}}))
            .addTransaction(journal({.tNo = "9", .date = QDate(2024, 5, 2),
                                     .lines = {{"000.001", "10.00"}, {"002.001", "-10.00"}}}))
            .addTransaction(journal({.tNo = "10", .date = QDate(2024, 3, 10),
                                     .lines = {{"002.002", "200.00"}, {"002.001", "-200.00"}}}));
    }

    // Only dateTo and sortOption shape the report. The default date is the day the hand-worked
    // balances above are for.
    const ReportDocument& print(int sortOption, const QDate& asOn = QDate(2024, 6, 15))
    {
        ReportOptions options;
        options.dateTo = asOn;
        options.dateFrom = QDate(2024, 1, 1); // not read
        options.sortOption = sortOption;
        m_result = TrialBalanceReport::Print(options);
        return documentOf(m_result);
    }

    // Searches one page for the first Cell item whose text matches exactly; at() checks the page
    // index. A missing cell records a failure but lets the test go on with nullptr.
    static const ReportItem* cell(const ReportDocument& doc, int page, const QString& text)
    {
        for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
            if (item.kind == ReportItem::Cell && item.text == text)
                return &item;
        ADD_FAILURE() << "no cell " << text.toStdString();
        return nullptr;
    }

    ReportResult m_result;
};

// The column header row shared by these tests. Each table starts with it, prefixed T:.
const char* const Header = "H:Account no|Account name|Debit|Credit";

// Sort option 1 orders by account number.
TEST_F(TrialBalanceTest, ByNumberHeadsEachGroupOnceAndSplitsDebitAndCredit)
{
    const ReportDocument& doc = print(1);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "Trial balance as on 15/06/2024"}));
    // No message is expected on the result when there are balances to show.
    EXPECT_FALSE(m_result.hasMessage());
    const QString h = QString::fromLatin1(Header);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     QStringLiteral("T:") + h,
                                     "000.001|Suspense|10.00|",           // group 0: no heading
                                     "T:Bank accounts",                   // the heading, a table of its own
                                     QStringLiteral("T:") + h,
                                     "002.001|Standard Bank|680.50|",
                                     "002.002|Petty cash|79.75|",
                                     "T:Income",
                                     QStringLiteral("T:") + h,
                                     "003.001|Offerings||1500.00",
                                     "003.002|Donations||250.50",
                                     "003.003|Bazaar|0.00|",             // sums to zero: debit, counts nowhere
                                     "T:Expenses",
                                     QStringLiteral("T:") + h,
                                     "004.001|Salaries|800.00|",         // the 16th's 999.99 left out
                                     "004.002|Electricity|120.25|",      // dated on the day: in
                                     QStringLiteral("T:") + h,           // group 5 has no header row: no heading
                                     "005.001|Youth camp|60.00|",
                                     "T:|Totals|1750.50|1750.50",
                                 }));
    // Headings bold, accounts not; the account rows boxed (10), the totals ruled above and below (3).
    EXPECT_TRUE(doc.font(cell(doc, 0, QStringLiteral("Income"))->font).bold);
    EXPECT_FALSE(doc.font(cell(doc, 0, QStringLiteral("Offerings"))->font).bold);
    // Totals must have both the top and the bottom edge set; other edge bits are not checked.
    const ReportItem* total = cell(doc, 0, QStringLiteral("Totals"));
    ASSERT_NE(total, nullptr);
    const auto ruled = ReportStyle::EdgeTop | ReportStyle::EdgeBottom;
    EXPECT_EQ(total->edges & ruled, ruled);
    // Petty cash follows Standard Bank in the same table and sets no top edge of its own.
    EXPECT_EQ(cell(doc, 0, QStringLiteral("Petty cash"))->edges & ReportStyle::EdgeTop, 0);
    // The page footer is the last free text on the page.
    EXPECT_EQ(texts(doc, 0).last(), QStringLiteral("Page 1 of 1"));
}

TEST_F(TrialBalanceTest, ByNameIsOneListWithoutHeadings)
{
    // By name, the group headings drop out and the nine accounts sort alphabetically, with Bazaar
    // first.
    const ReportDocument& doc = print(2);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     QStringLiteral("T:") + QString::fromLatin1(Header),
                                     "003.003|Bazaar|0.00|",
                                     "003.002|Donations||250.50",
                                     "004.002|Electricity|120.25|",
                                     "003.001|Offerings||1500.00",
                                     "002.002|Petty cash|79.75|",
                                     "004.001|Salaries|800.00|",
                                     "002.001|Standard Bank|680.50|",
                                     "000.001|Suspense|10.00|",
                                     "005.001|Youth camp|60.00|",
                                     "T:|Totals|1750.50|1750.50",
                                 }));
}

TEST_F(TrialBalanceTest, LinesAfterTheDateAreLeftOutAndTheBooksStillBalance)
{
    // As on the 16th the second salary is in: 1799.99 Dr on salaries, the bank 999.99 lower at
    // 319.49 Cr; debit 1750.50 - 800.00 + 1799.99 - 680.50 = 2069.99 = credit 1750.50 + 319.49.
    const ReportDocument& doc = print(1, QDate(2024, 6, 16));
    const QStringList rows = tableRows(doc, 0);
    EXPECT_TRUE(rows.contains(QStringLiteral("004.001|Salaries|1799.99|")));
    // The bank now falls in the credit column, as 680.50 - 999.99 = -319.49.
    EXPECT_TRUE(rows.contains(QStringLiteral("002.001|Standard Bank||319.49")));
    EXPECT_EQ(rows.last(), QStringLiteral("T:|Totals|2069.99|2069.99"));
}

// The same fixture and books, run once for each language parameter.
class TrialBalanceNothingTest : public TrialBalanceTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TrialBalanceNothingTest, BeforeTheFirstTransactionOnlyNothingToPrint)
{
    // 0 selects Afrikaans and 1 English, matching the names the instantiation gives them.
    AppLanguage.setLanguage(GetParam());
    // 4 March 2024 is the day before journal 1, the earliest, so no journal line falls on or
    // before the date.
    const ReportDocument& doc = print(1, QDate(2024, 3, 4));
    ASSERT_EQ(doc.pageCount(), 1);
    // With nothing to print there is no table at all, not even a header row.
    EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    const bool english = GetParam() != 0;
    const QString nothing = english ? QStringLiteral("Nothing to print") : QStringLiteral("Niks om te druk");
    EXPECT_EQ(texts(doc, 0), (QStringList{nothing, english ? QStringLiteral("Page 1 of 1") : QStringLiteral("Bladsy 1 van 1")}));
    for (const ReportItem& item : doc.pages[0].items) {
        if (item.kind != ReportItem::Text || item.text != nothing)
            continue;
        // The notice is 14 point bold. Only texts equal to the notice are checked here.
        EXPECT_EQ(doc.font(item.font).size, 14.0);
        EXPECT_TRUE(doc.font(item.font).bold);
        // Near the middle: its top at half the page height, centred by its width plus the margin.
        EXPECT_NEAR(item.rect.top(), doc.pages[0].height / 2, 1.0);
        EXPECT_NEAR(item.rect.center().x(), doc.pages[0].width / 2, 800.0);
    }
    // The heading still names the requested date, in the chosen language's words.
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", english ? QStringLiteral("Trial balance as on 04/03/2024")
                                                          : QStringLiteral("Proefbalans soos op 04/03/2024")}));
}

// The lambda gives each run a readable name instead of its index.
INSTANTIATE_TEST_SUITE_P(Language, TrialBalanceNothingTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Afrikaans" : "English"; });

TEST_F(TrialBalanceTest, AfrikaansColumnHeadersAndTotals)
{
    // 0 is Afrikaans. print(2) sorts by name, so the first row is the header and the last is the
    // totals.
    AppLanguage.setLanguage(0);
    const QStringList rows = tableRows(print(2), 0);
    EXPECT_EQ(rows.first(), QStringLiteral("T:H:Rekening nr|Rekening naam|Debiet|Krediet"));
    EXPECT_EQ(rows.last(), QStringLiteral("T:|Totale|1750.50|1750.50"));
}

TEST_F(TrialBalanceTest, ThreePagesRepeatTheColumnHeadersAndAreNumbered)
{
    // 120 more expense accounts of 10.00 each, paid from the bank: the bank ends 680.50 - 1200.00
    // = 519.50 Cr; totals 1750.50 + 1200.00 - 680.50 = 2270.00 Dr and 250.50 + 1500.00 + 519.50
    // = 2270.00 Cr.
    {
        // A separate TestBooks adds to the books the constructor filled; the braces end it before
        // the report is printed.
        TestBooks books;
        // This creates accounts 004.010 to 004.129. i runs from 10 to 129 and arg pads it to three
        // digits with zeros, so i = 10 gives 004.010. Each journal is dated 1 June, inside the 15
        // June cut-off.
        for (int i = 10; i < 130; ++i) {
            const QString accNo = QStringLiteral("004.%1").arg(i, 3, 10, QLatin1Char('0'));
            books.addAccount({.accNo = accNo, .name = QStringLiteral("Expense item %1").arg(i)});
            books.addTransaction(journal({.tNo = QStringLiteral("E%1").arg(i), .date = QDate(2024, 6, 1),
                                          .lines = {{accNo, "10.00"}, {"002.001", "-10.00"}}}));
        }
    }
    const ReportDocument& doc = print(1);
    // The extra rows must spill over onto exactly three pages.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QStringList rows = tableRows(doc, page);
        // Every page opens with the column header row again; streaming page into the failure
        // message names the page that failed.
        EXPECT_EQ(rows.first(), QStringLiteral("T:") + QString::fromLatin1(Header)) << page;
        EXPECT_EQ(texts(doc, page).last(), QStringLiteral("Page %1 of 3").arg(page + 1));
    }
    // Totals print once, at the end of the last page.
    EXPECT_EQ(tableRows(doc, 2).last(), QStringLiteral("T:|Totals|2270.00|2270.00"));
    // Standard Bank, early in number order, stays on the first page with its balance now in the
    // credit column.
    EXPECT_TRUE(tableRows(doc, 0).contains(QStringLiteral("002.001|Standard Bank||519.50")));
}

} // namespace
