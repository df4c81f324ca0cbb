#include "CaseName.h"
#include "BudgetFixture.h"

#include "foundation/Globals.h"
#include "reports/budget/BudgetSummaryReport.h"

namespace {

// Work date 15 June 2024, the fourth month of the year: the month is June (days after the
// 15th included), the year to date 1 March to 15 June, the budget to date M1 to M4.
//   Offerings   -200 | -150 - 200 = -350 | -400        | -400 + 350 = -50  | -1,200
//   Donations   -300 | -300             | -50 x 3 + empty April = -150 | 150 | -600
//   Bazaar      0 everywhere: not printed; Rentals 0 | -500 | 0 | 500 | 0
//   Salaries    800 + 50 = 850 | 800 + 800 = 1,600 | 3,200 | 1,600 | 9,600
//   Electricity -40 (the refund) | 150 - 40 = 110 | 400 | 290 | 1,200
//   Repairs (0 budget) and Youth (next year's budget only): not printed; Insurance 0 | 0 | 80 | 80 | 240
//   Missions has no accounts, Building's only account is all zero: neither prints anything.
// Incomes, each cell on its own by sign: month -200 - 300 - 40 (the refund) = -540, year to date
// -350 - 300 - 500 = -1,150, budget to date -400 - 150 - 400 (Hall hire) = -950; expenses 850,
// 1,600 + 110 (Electricity's year) = 1,710, 3,200 + 400 + 80 + 300 = 3,980. Year budgets of the
// whole table: -1,200 - 600 - 400 = -2,200 and 5,000 (Bank) + 9,600 + 1,200 + 240 + 300 + 100
// (Orphan) = 16,440; the net row's year budget is that of the listed accounts: -2,200 + 11,340 = 9,140.
const char* const AccountHeader = "T:H:Acc No|Name|Month|YTD|YTD Budget|Difference|Year budget";
const char* const ClosingHeader = "T:H:|Month|YTD|YTD Budget|Difference|Year budget";
const char* const Incomes = "Incomes|-540.00|-1,150.00|-950.00|200.00|-2,200.00";
const char* const Expenses = "Expenses|850.00|1,710.00|3,980.00|2,270.00|16,440.00";
const char* const Net = "Difference|310.00|560.00|3,030.00|2,470.00|9,140.00";

class BudgetSummaryTest : public BudgetFixture
{
protected:
    const ReportDocument& print()
    {
        return run(BudgetSummaryReport::Print(m_options));
    }
};

TEST_F(BudgetSummaryTest, AccountsUnderTheirGroupsWithTotalsAndTheClosingTable)
{
    const ReportDocument& doc = print();
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", "Deviations year to date - June", "15/06/2024"}));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     AccountHeader,
                                     "003.001|Offerings|-200.00|-350.00|-400.00|-50.00|-1,200.00",
                                     "003.002|Donations|-300.00|-300.00|-150.00|150.00|-600.00",
                                     "003.004|Rentals|0.00|-500.00|0.00|500.00|0.00",
                                     "Income|-500.00|-1,150.00|-550.00|600.00|-1,800.00",
                                     AccountHeader,
                                     "004.001|Salaries|850.00|1,600.00|3,200.00|1,600.00|9,600.00",
                                     "004.002|Electricity|-40.00|110.00|400.00|290.00|1,200.00",
                                     "004.004|Insurance|0.00|0.00|80.00|80.00|240.00",
                                     "Expenses|810.00|1,710.00|3,680.00|1,970.00|11,040.00",
                                     AccountHeader,
                                     "007.001|Flowers|0.00|0.00|300.00|300.00|300.00",
                                     "Sundry|0.00|0.00|300.00|300.00|300.00",
                                     AccountHeader,
                                     "008.001|Hall hire|0.00|0.00|-400.00|-400.00|-400.00",
                                     "Sundry|0.00|0.00|-400.00|-400.00|-400.00",
                                     ClosingHeader,
                                     Incomes,
                                     Expenses,
                                     Net,
                                 }));
    // Headings as plain text, only for groups with a printed account.
    EXPECT_EQ(texts(doc, 0), (QStringList{"Income", "Expenses", "Sundry", "Sundry", "Grand Totals", "Page 1 of 1"}));
}

struct PeriodCase
{
    const char* name;
    QDate workDate;
    const char* title;
    const char* date;
    QStringList rows;
};

class BudgetSummaryPeriodTest : public BudgetSummaryTest, public ::testing::WithParamInterface<PeriodCase>
{
};

TEST_P(BudgetSummaryPeriodTest, PeriodsFollowTheWorkDate)
{
    WorkCalendar.setCurrentDate(GetParam().workDate);
    const ReportDocument& doc = print();
    EXPECT_EQ(header().mid(1), (QStringList{GetParam().title, GetParam().date}));
    const QStringList rows = allRows(doc);
    for (const QString& row : GetParam().rows)
        EXPECT_TRUE(rows.contains(row)) << row.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WorkDate, BudgetSummaryPeriodTest,
    ::testing::Values(
        // The year's first month: the month is all March, the year to date 1 to 15 March (the
        // salary of the 25th only in the month), the budget to date M1; no budget row: 0.00.
        PeriodCase{"FifteenthOfTheFirstMonth", QDate(2024, 3, 15), "Deviations year to date - March", "15/03/2024",
                   {"003.001|Offerings|-150.00|-150.00|-100.00|50.00|-1,200.00",
                    "004.001|Salaries|800.00|0.00|800.00|800.00|9,600.00"}},
        // February closes the year: M1 to M12 (Donations' empty April as 0), every line of
        // the year to the 20th, the previous and next years' lines left out.
        PeriodCase{"FebruaryOfAYearFromMarch", QDate(2025, 2, 20), "Deviations year to date - February", "20/02/2025",
                   {"003.001|Offerings|0.00|-430.00|-1,200.00|-770.00|-1,200.00",
                    "003.002|Donations|0.00|-300.00|-550.00|-250.00|-600.00",
                    "003.004|Rentals|0.00|-500.00|0.00|500.00|0.00",
                    "004.001|Salaries|0.00|1,650.00|9,600.00|7,950.00|9,600.00"}}),
    CaseName());

TEST_F(BudgetSummaryTest, LinesMeetTheirAccountWhateverTheCaseOfItsNumber)
{
    addCollectionsInEitherCase();
    const QStringList rows = allRows(print());
    EXPECT_TRUE(rows.contains(QStringLiteral("003.00A|Collections|-11.00|-16.00|0.00|16.00|0.00"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Income|-511.00|-1,166.00|-550.00|616.00|-1,800.00"))) << rows.join(u'\n').toStdString();
}

TEST_F(BudgetSummaryTest, SummaryOnlyIsOneTableOfGroupTotals)
{
    m_options.summary = 1;
    const ReportDocument& doc = print();
    EXPECT_EQ(allRows(doc), (QStringList{
                                "T:H:Name|Month|YTD|YTD Budget|Difference|Year budget",
                                "Income|-500.00|-1,150.00|-550.00|600.00|-1,800.00",
                                "Expenses|810.00|1,710.00|3,680.00|1,970.00|11,040.00",
                                "Sundry|0.00|0.00|300.00|300.00|300.00",
                                "Sundry|0.00|0.00|-400.00|-400.00|-400.00",
                                ClosingHeader,
                                Incomes,
                                Expenses,
                                Net,
                            }));
    EXPECT_EQ(texts(doc, 0), (QStringList{"Grand Totals", "Page 1 of 1"}));
}

TEST_F(BudgetSummaryTest, PageBreaksPutTheClosingTableOnAPageOfItsOwn)
{
    m_options.pageBreaks = 1;
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(tableRows(doc, 0).last(), QStringLiteral("Income|-500.00|-1,150.00|-550.00|600.00|-1,800.00"));
    EXPECT_EQ(tableRows(doc, 4), (QStringList{ClosingHeader, Incomes, Expenses, Net}));
    EXPECT_EQ(texts(doc, 4), (QStringList{"Grand Totals", "Page 5 of 5"}));
}

TEST_F(BudgetSummaryTest, AfrikaansHeadersAndLabels)
{
    AppLanguage.setLanguage(0);
    const QStringList rows = allRows(print());
    EXPECT_EQ(rows.first(), QStringLiteral("T:H:Rek Nr|Naam|Maand|JTD|JTD Begroot|Verskil|Jaar begroot"));
    EXPECT_TRUE(rows.contains(QStringLiteral("T:H:|Maand|JTD|JTD Begroot|Verskil|Jaar begroot")));
    EXPECT_EQ(rows.last(), QStringLiteral("Verskil|310.00|560.00|3,030.00|2,470.00|9,140.00"));
    EXPECT_EQ(header().mid(1), (QStringList{"Afwykings jaar tot datum - Junie", "15/06/2024"}));
}

} // namespace
