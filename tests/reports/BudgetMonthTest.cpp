/*
 * Checks the monthly income and expenditure report, whose columns are a total and the twelve
 * months from March to February, against the fixture's books. Each test adjusts m_options, the
 * work date, the language or the data, prints through the local print helper, and compares rows
 * built with monthsRow. That helper's map sets month cells by column from 1 and leaves the rest at
 * 0.00. Level adds Budget rows, summary adds Difference rows, and the cumulative flag turns month
 * cells into running sums.
 */
#include "BudgetFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/budget/BudgetMonthReport.h"

namespace {

// The year 1 March 2024 to 28 February 2025 in columns March (1) to February (12); January is
// the eleventh. Monthly actuals (the previous year's -999.00 and next year's 999.00 left out,
// the bank a balance-sheet account, Bazaar's reversed receipt all zero and so not listed):
//   Offerings  Mar -150, Jun -200, Jan -80: -430     Donations Jun -300     Rentals May -500
//   Salaries   Mar 800, Jun 800 + 50: 1,650          Electricity May 150, Jun -40: 110
// Budgets of the listed accounts only (Insurance, budget without lines, is not counted):
//   Income   -1,200 + -600 = -1,800, months -150 but April -100 (Donations' empty April)
//   Expenses  9,600 + 1,200 = 10,800, months 900
const char* const Header = "T:H:Acc No|Name|Total|March|April|May|June|July|August|September|October|November|December|"
                           "January|February";
const QString HeaderRow = QString::fromLatin1(Header).mid(4);

// Expected row with 0.00 as total and in every month, the empty map setting no month; used for
// Budget rows of accounts without a budget and for the rows of a year without movement.
QString zeros(const QString& label)
{
    return monthsRow(label, "0.00", {});
}

class BudgetMonthTest : public BudgetFixture
{
protected:
    // The cumulative flag is passed straight to Print; false, the default, gives month-by-month
    // amounts and the plain title.
    const ReportDocument& print(bool cumulative = false)
    {
        return run(BudgetMonthReport::Print(m_options, cumulative));
    }
};

// With level and summary both 0, only actual rows print. Grand Total is Income plus Expenses by
// column: -1,230 + 1,760 = 530, March -150 + 800 = 650, May -500 + 150 = -350, June -500 + 810 =
// 310, January -80.
TEST_F(BudgetMonthTest, NeitherBoxGivesAccountGroupAndGrandTotalRows)
{
    const ReportDocument& doc = print();
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", "Monthly Income and Expenditure", "15/06/2024"}));
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height); // landscape
    ASSERT_EQ(doc.pageCount(), 1);
    // The header row is expected again before the Expenses rows, each printed group starting its
    // own table.
    EXPECT_EQ(tableRows(doc, 0),
              (QStringList{
                  Header,
                  monthsRow("003.001|Offerings", "-430.00", {{1, "-150.00"}, {4, "-200.00"}, {11, "-80.00"}}),
                  monthsRow("003.002|Donations", "-300.00", {{4, "-300.00"}}),
                  monthsRow("003.004|Rentals", "-500.00", {{3, "-500.00"}}),
                  monthsRow("Income Total ", "-1,230.00", {{1, "-150.00"}, {3, "-500.00"}, {4, "-500.00"}, {11, "-80.00"}}),
                  Header,
                  monthsRow("004.001|Salaries", "1,650.00", {{1, "800.00"}, {4, "850.00"}}),
                  monthsRow("004.002|Electricity", "110.00", {{3, "150.00"}, {4, "-40.00"}}),
                  monthsRow("Expenses Total ", "1,760.00", {{1, "800.00"}, {3, "150.00"}, {4, "810.00"}}),
                  monthsRow("Grand Total ", "530.00", {{1, "650.00"}, {3, "-350.00"}, {4, "310.00"}, {11, "-80.00"}}),
              }));
}

// The Collections lines add -5.00 in April and -11.00 in June, so the income total grows by 16:
// -1,230 - 16 = -1,246, and June becomes -500 - 11 = -511.
TEST_F(BudgetMonthTest, LinesMeetTheirAccountWhateverTheCaseOfItsNumber)
{
    addCollectionsInEitherCase();
    const QStringList rows = allRows(print());
    EXPECT_TRUE(rows.contains(monthsRow("003.00A|Collections", "-16.00", {{2, "-5.00"}, {4, "-11.00"}})))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(monthsRow("Income Total ", "-1,246.00",
                                        {{1, "-150.00"}, {2, "-5.00"}, {3, "-500.00"}, {4, "-511.00"}, {11, "-80.00"}})))
        << rows.join(u'\n').toStdString();
}

// Level 1 adds a Budget row and summary 1 a Difference row after each account, group total and
// grand total; the group and grand ones carry indented labels instead of a leading pipe.
TEST_F(BudgetMonthTest, BudgetAndDifferenceRows)
{
    m_options.level = 1;
    m_options.summary = 1;
    const QStringList rows = allRows(print());
    // Group budget by month: Offerings -100 plus Donations -50 is -150, and -100 in the fourth
    // column, where Donations has no budget.
    const std::map<int, const char*> incomeBudget{{1, "-150.00"}, {2, "-150.00"}, {3, "-150.00"}, {4, "-100.00"},
                                                  {5, "-150.00"}, {6, "-150.00"}, {7, "-150.00"}, {8, "-150.00"},
                                                  {9, "-150.00"}, {10, "-150.00"}, {11, "-150.00"}, {12, "-150.00"}};
    // The Expenses budget by month is Salaries 800 plus Electricity 100 = 900. The grand budget
    // adds income's -150, giving 750, and 800 in the fourth column, where income is -100. For the
    // year: 10,800 - 1,800 = 9,000.
    std::map<int, const char*> all900, all750;
    for (int m = 1; m <= 12; ++m) {
        all900[m] = "900.00";
        all750[m] = "750.00";
    }
    all750[4] = "800.00";
    // Difference is budget minus actual per cell: Offerings March -100 - (-150) = 50, group year
    // -1,800 - (-1,230) = -570, group May -150 - (-500) = 350.
    const QStringList expected{
        Header,
        monthsRow("003.001|Offerings", "-430.00", {{1, "-150.00"}, {4, "-200.00"}, {11, "-80.00"}}),
        monthsRow("|Budget ", "-1,200.00",
                  {{1, "-100.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "-100.00"}, {5, "-100.00"}, {6, "-100.00"},
                   {7, "-100.00"}, {8, "-100.00"}, {9, "-100.00"}, {10, "-100.00"}, {11, "-100.00"}, {12, "-100.00"}}),
        // Budget minus actual: an income budget of -1,200 against -430 received is -770.
        monthsRow("|Difference ", "-770.00",
                  {{1, "50.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "100.00"}, {5, "-100.00"}, {6, "-100.00"},
                   {7, "-100.00"}, {8, "-100.00"}, {9, "-100.00"}, {10, "-100.00"}, {11, "-20.00"}, {12, "-100.00"}}),
        monthsRow("003.002|Donations", "-300.00", {{4, "-300.00"}}),
        monthsRow("|Budget ", "-600.00",
                  {{1, "-50.00"}, {2, "-50.00"}, {3, "-50.00"}, {5, "-50.00"}, {6, "-50.00"}, {7, "-50.00"},
                   {8, "-50.00"}, {9, "-50.00"}, {10, "-50.00"}, {11, "-50.00"}, {12, "-50.00"}}),
        monthsRow("|Difference ", "-300.00",
                  {{1, "-50.00"}, {2, "-50.00"}, {3, "-50.00"}, {4, "300.00"}, {5, "-50.00"}, {6, "-50.00"},
                   {7, "-50.00"}, {8, "-50.00"}, {9, "-50.00"}, {10, "-50.00"}, {11, "-50.00"}, {12, "-50.00"}}),
        monthsRow("003.004|Rentals", "-500.00", {{3, "-500.00"}}),
        // No budget: thirteen zeros, the actuals with the opposite sign.
        zeros("|Budget "),
        monthsRow("|Difference ", "500.00", {{3, "500.00"}}),
        monthsRow("Income Total ", "-1,230.00", {{1, "-150.00"}, {3, "-500.00"}, {4, "-500.00"}, {11, "-80.00"}}),
        monthsRow("      Budget", "-1,800.00", incomeBudget),
        monthsRow("      Difference", "-570.00",
                  {{1, "0.00"}, {2, "-150.00"}, {3, "350.00"}, {4, "400.00"}, {5, "-150.00"}, {6, "-150.00"},
                   {7, "-150.00"}, {8, "-150.00"}, {9, "-150.00"}, {10, "-150.00"}, {11, "-70.00"}, {12, "-150.00"}}),
    };
    // Comparing row by row names the first index that differs; value() yields an empty string past
    // the end, so a short report fails the check rather than reading out of range.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows.value(i), expected[i]) << i;
    // The grand budget holds the listed accounts' budgets only.
    EXPECT_EQ(rows.value(rows.size() - 2), monthsRow("      Budget", "9,000.00", all750));
    // Counting back from the last row: the grand Difference and Budget rows, the Grand Total row,
    // then the Expenses Difference row and, five from the end, the Expenses Budget row.
    EXPECT_EQ(rows.value(rows.size() - 5), monthsRow("      Budget", "10,800.00", all900));
    // Insurance, with a budget but no lines, and Bazaar, whose receipt and reversal cancel, stay
    // out even when budget rows are asked for.
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Insurance")));
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Bazaar")));
}

// Page breaks are on with neither budget nor difference rows; the third page repeats the header
// before the grand total.
TEST_F(BudgetMonthTest, PageBreaksEndEachPrintedGroupOnly)
{
    m_options.pageBreaks = 1;
    const ReportDocument& doc = print();
    // Income, Expenses, then the grand total alone; the groups without movement add no page.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(tableRows(doc, 2),
              (QStringList{Header, monthsRow("Grand Total ", "530.00",
                                             {{1, "650.00"}, {3, "-350.00"}, {4, "310.00"}, {11, "-80.00"}})}));
}

TEST_F(BudgetMonthTest, NoMovementGivesTheZeroGrandTotal)
{
    // A work date in June 2026 gives a year in which the expected output lists no account: only
    // the zero grand total and its zero Budget row, the grand budget counting listed accounts
    // only.
    WorkCalendar.setCurrentDate(QDate(2026, 6, 15));
    m_options.level = 1;
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    // The grand total opens the only table, under the column headers cut to its fourteen columns.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{QString::fromLatin1(Header).section(u'|', 0, 13), zeros("Grand Total "),
                                              zeros("      Budget")}));
}

TEST_F(BudgetMonthTest, AfrikaansMonthNamesAndLabels)
{
    // Language 0 is Afrikaans: month names, Begroot and Groot Totaal change, while the amounts and
    // their formatting stay as in English.
    AppLanguage.setLanguage(0);
    m_options.level = 1;
    const QStringList rows = allRows(print());
    EXPECT_EQ(rows.first(), QStringLiteral("T:H:Rek Nr|Naam|Totaal|Maart|April|Mei|Junie|Julie|Augustus|September|"
                                           "Oktober|November|Desember|Januarie|Februarie"));
    EXPECT_TRUE(rows.contains(zeros("|Begroot ")));
    EXPECT_TRUE(rows.contains(
        monthsRow("Groot Totaal ", "530.00", {{1, "650.00"}, {3, "-350.00"}, {4, "310.00"}, {11, "-80.00"}})));
}

// Cumulative month cells hold running sums from March. Offerings stays at -150 until June adds
// -200 (-350), and January's -80 brings it to -430. The grand total runs 650, 650, 650 - 350 =
// 300, 300 + 310 = 610, then 530 from January.
TEST_F(BudgetMonthTest, CumulativeRunsTheActualsAndBudgets)
{
    m_options.level = 1;
    m_options.summary = 1;
    const ReportDocument& doc = print(true);
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", "Monthly Income and Expenditure (Cumulative)", "15/06/2024"}));
    const QStringList rows = allRows(doc);
    auto running = [](std::initializer_list<const char*> values) {
        std::map<int, const char*> out;
        int m = 1;
        for (const char* v : values)
            out[m++] = v;
        return out;
    };
    EXPECT_EQ(rows.value(1), monthsRow("003.001|Offerings", "-430.00",
                                       running({"-150.00", "-150.00", "-150.00", "-350.00", "-350.00", "-350.00",
                                                "-350.00", "-350.00", "-350.00", "-350.00", "-430.00", "-430.00"})));
    // Donations: a stored Total of -600.00 beside a running sum of -550.00 (April empty).
    EXPECT_TRUE(rows.contains(monthsRow("|Budget ", "-600.00",
                                        running({"-50.00", "-100.00", "-150.00", "-150.00", "-200.00", "-250.00",
                                                 "-300.00", "-350.00", "-400.00", "-450.00", "-500.00", "-550.00"}))));
    EXPECT_TRUE(rows.contains(monthsRow("Income Total ", "-1,230.00",
                                        running({"-150.00", "-150.00", "-650.00", "-1,150.00", "-1,150.00", "-1,150.00",
                                                 "-1,150.00", "-1,150.00", "-1,150.00", "-1,150.00", "-1,230.00",
                                                 "-1,230.00"}))));
    EXPECT_TRUE(rows.contains(monthsRow("Grand Total ", "530.00",
                                        running({"650.00", "650.00", "300.00", "610.00", "610.00", "610.00", "610.00",
                                                 "610.00", "610.00", "610.00", "530.00", "530.00"}))));
    // Every actual row: the twelfth month equals the year.
    for (const QString& row : rows) {
        // cells.size() - 13 is the Total cell, followed by the twelve month cells. Budget rows are
        // skipped because their stored Total may differ from their running sum.
        const QStringList cells = row.split(u'|');
        const bool actual = !row.startsWith(QStringLiteral("T:")) && !row.contains(QStringLiteral("Budget"))
                            && !row.contains(QStringLiteral("Difference"));
        if (actual) {
            EXPECT_EQ(cells.last(), cells.at(cells.size() - 13)) << row.toStdString();
        }
    }
}

TEST_F(BudgetMonthTest, CumulativeTakesTheGroupsInNumberOrder)
{
    // A group header inserted last that sorts first.
    TestBooks().addAccount({.accNo = "001.500", .name = "Early"});
    // AccGroup True makes 001.500 the header of group 1, and GroupNo 1 puts 001.501 in that group;
    // the 4 April line falls in the second column.
    exec(QStringLiteral("UPDATE Accounts SET GroupNo = 1, AccGroup = True WHERE AccNo = '001.500'"));
    TestBooks().addAccount({.accNo = "001.501", .name = "Early gift"});
    exec(QStringLiteral("UPDATE Accounts SET GroupNo = 1 WHERE AccNo = '001.501'"));
    TestBooks().addTransaction(journal({.tNo = "E", .date = QDate(2024, 4, 4),
                                        .lines = againstBank("001.501", "-10.00")}));
    const QStringList rows = allRows(print(true));
    // Row 1 comes straight after the table header: a total of -10.00, March 0.00, and April -10.00
    // carried on as the running sum.
    EXPECT_TRUE(rows.value(1).startsWith(QStringLiteral("001.501|Early gift|-10.00|0.00|-10.00")));
    EXPECT_TRUE(rows.value(2).startsWith(QStringLiteral("Early Total ")));
}

TEST_F(BudgetMonthTest, LongReportRepeatsTheHeaderOnEveryLandscapePage)
{
    // 60 more expense accounts with a line each, budget and difference rows: three rows each.
    {
        // The block ends the lifetime of books before the report is printed.
        TestBooks books;
        // Sixty accounts, 004.010 to 004.069 with the number padded to three digits, each with
        // 10.00 on 1 May 2024. With budget and difference rows that adds 180 rows, enough for at
        // least three landscape pages.
        for (int i = 10; i < 70; ++i) {
            const QString accNo = QStringLiteral("004.%1").arg(i, 3, 10, QLatin1Char('0'));
            books.addAccount({.accNo = accNo, .name = QStringLiteral("Expense item %1").arg(i)});
            books.addTransaction(
                journal({.tNo = QStringLiteral("X%1").arg(i), .date = QDate(2024, 5, 1),
                         .lines = againstBank(accNo, "10.00")}));
        }
    }
    m_options.level = 1;
    m_options.summary = 1;
    const ReportDocument& doc = print();
    ASSERT_GE(doc.pageCount(), 3);
    // Each page is checked for landscape size, the column header as its first table row and a
    // "Page n of N" footer as its last text.
    for (int page = 0; page < doc.pageCount(); ++page) {
        EXPECT_GT(doc.pages[std::size_t(page)].width, doc.pages[std::size_t(page)].height);
        EXPECT_EQ(tableRows(doc, page).first(), QString::fromLatin1(Header)) << page;
        EXPECT_EQ(texts(doc, page).last(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(doc.pageCount()));
    }
}

} // namespace
