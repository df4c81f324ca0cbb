#include "BudgetFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/budget/BudgetPlanningReport.h"
#include "reports/budget/MonthlyBudgetReport.h"

namespace {

const char* const MonthHeader = "T:H:Acc No|Name|Total|March|April|May|June|July|August|September|October|November|"
                                "December|January|February";

std::map<int, const char*> every(const char* value, std::map<int, const char*> except = {})
{
    for (int m = 1; m <= 12; ++m)
        except.emplace(m, value);
    return except;
}

class MonthlyBudgetTest : public BudgetFixture
{
protected:
    const ReportDocument& print()
    {
        return run(MonthlyBudgetReport::Print(m_options));
    }
};

// Year-0 budgets of every income and expenditure account, zeros where there is none (Bazaar,
// Rentals, Youth with next year's budget only, Building fund); Donations' empty April as 0.00.
// Group totals: Income -1,800, months -150 (April -100); Expenses 9,600 + 1,200 + 0 + 240 =
// 11,040, months 920. Grand: -1,800 + 11,040 + 300 - 400 = 9,140 (the listed Totals summed),
// March -150 + 920 + 300 - 100 = 970, April and May 670, June -100 + 920 - 100 = 720, later 770.
TEST_F(MonthlyBudgetTest, EveryAccountWithItsYearBudgetByMonth)
{
    m_options.pageBreaks = 1; // offered by the menu, not read
    const ReportDocument& doc = print();
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", "Monthly Budget", "15/06/2024"}));
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height); // landscape
    EXPECT_EQ(allRows(doc),
              (QStringList{
                  MonthHeader,
                  monthsRow("003.001|Offerings", "-1,200.00", every("-100.00")),
                  monthsRow("003.002|Donations", "-600.00", every("-50.00", {{4, "0.00"}})),
                  monthsRow("003.003|Bazaar", "0.00", {}),
                  monthsRow("003.004|Rentals", "0.00", {}),
                  monthsRow("|Income", "-1,800.00", every("-150.00", {{4, "-100.00"}})),
                  MonthHeader,
                  monthsRow("004.001|Salaries", "9,600.00", every("800.00")),
                  monthsRow("004.002|Electricity", "1,200.00", every("100.00")),
                  monthsRow("004.003|Repairs", "0.00", {}),
                  monthsRow("004.004|Insurance", "240.00", every("20.00")),
                  monthsRow("004.005|Youth", "0.00", {}),
                  monthsRow("|Expenses", "11,040.00", every("920.00")),
                  // No accounts: the zero total opens a table under the column headers.
                  MonthHeader,
                  monthsRow("|Missions", "0.00", {}),
                  MonthHeader,
                  monthsRow("006.001|Building fund", "0.00", {}),
                  monthsRow("|Building", "0.00", {}),
                  MonthHeader,
                  monthsRow("007.001|Flowers", "300.00", {{1, "300.00"}}),
                  monthsRow("|Sundry", "300.00", {{1, "300.00"}}),
                  MonthHeader,
                  monthsRow("008.001|Hall hire", "-400.00", {{1, "-100.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "-100.00"}}),
                  monthsRow("|Sundry", "-400.00", {{1, "-100.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "-100.00"}}),
                  monthsRow("|Grand Total", "9,140.00",
                            every("770.00", {{1, "970.00"}, {2, "670.00"}, {3, "670.00"}, {4, "720.00"}})),
              }));
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, 0).first(), QStringLiteral("Income"));
}

TEST_F(MonthlyBudgetTest, YearCellShowsTheStoredTotal)
{
    // A Total that is not the sum of its months.
    exec(QStringLiteral("UPDATE Budgets SET Total = 1000 WHERE AccNo = '004.002' AND [Year] = 0"));
    const QStringList rows = allRows(print());
    EXPECT_TRUE(rows.contains(monthsRow("004.002|Electricity", "1,000.00", every("100.00"))));
    EXPECT_TRUE(rows.contains(monthsRow("|Expenses", "10,840.00", every("920.00"))));
}

class BudgetPlanningTest : public BudgetFixture
{
protected:
    const ReportDocument& print()
    {
        return run(BudgetPlanningReport::Print(m_options));
    }
};

const char* const Caption =
    "|Income Previous Year|Income Current Year|Income Next Year|Expenses Prev Year|Expenses Current Year|Expenses Next Year";

QString caption(const char* group)
{
    return QString::fromLatin1(group) + QString::fromLatin1(Caption);
}

// Columns: income previous, current, next year, expenditure previous, current, next year; no
// sign, blank at zero. Orphan (no group header) is not listed; the bank is, under its header;
// the two Sundry groups run together. Grand: income current 1,200 + 600 + 400 = 2,200;
// expenditure previous 9,000 + 50 = 9,050, current 5,000 + 9,600 + 1,200 + 240 + 300 = 16,340,
// next 10,000 + 500 = 10,500.
// The captions wrap in their narrow columns.
QStringList unwrapped(QStringList rows)
{
    for (QString& row : rows)
        row.replace(u'\n', u' ');
    return rows;
}

const QStringList PlanningRows{
    "T:" + caption("Bank accounts"),
    "T:|002.001|Bank| | | | |5,000.00| ",
    "Bank accounts| | | | |5,000.00| ",
    caption("Income"),
    "T:|003.001|Offerings| |1,200.00| | | | ",
    "|003.002|Donations| |600.00| | | | ",
    "Income| |1,800.00| | | | ",
    caption("Expenses"),
    "T:|004.001|Salaries| | | |9,000.00|9,600.00|10,000.00",
    "|004.002|Electricity| | | | |1,200.00| ",
    "|004.003|Repairs| | | | | | ",
    "|004.004|Insurance| | | | |240.00| ",
    "|004.005|Youth| | | | | |500.00",
    "Expenses| | | |9,000.00|11,040.00|10,500.00",
    caption("Sundry"),
    "T:|007.001|Flowers| | | | |300.00| ",
    "|008.001|Hall hire| |400.00| |50.00| | ",
    "Sundry| |400.00| |50.00|300.00| ",
    QString::fromLatin1(Caption),
    "Grand Total| |2,200.00| |9,050.00|16,340.00|10,500.00",
};

TEST_F(BudgetPlanningTest, ThreeYearsSideBySideWithoutSign)
{
    const ReportDocument& doc = print();
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", "Budget", "15/06/2024"}));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(unwrapped(tableRows(doc, 0)), PlanningRows);
}

TEST_F(BudgetPlanningTest, PageBreaksPutTheGrandTotalOnAPageOfItsOwn)
{
    m_options.pageBreaks = 1;
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(tableRows(doc, 0).last(), PlanningRows[2]);
    EXPECT_EQ(tableRows(doc, 3).last(), PlanningRows[17]);
    // A new page starts a new table, so the grand total opens one of its own.
    EXPECT_EQ(unwrapped(tableRows(doc, 4)), (QStringList{"T:" + PlanningRows[18], "T:" + PlanningRows[19]}));
}

class BudgetPlanningEmptyTest : public BudgetPlanningTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(BudgetPlanningEmptyTest, NoBudgetGivesTheMessageAndNoPrintout)
{
    AppLanguage.setLanguage(GetParam());
    exec(QStringLiteral("DELETE FROM Budgets"));
    const ReportResult result = BudgetPlanningReport::Print(m_options);
    EXPECT_FALSE(result.hasDocument());
    ASSERT_EQ(result.messages().size(), 1u);
    EXPECT_EQ(result.message(), GetParam() == 0 ? QStringLiteral("Geen begroting ingevoer") : QStringLiteral("No budgets entered"));
    EXPECT_EQ(result.style(), 48);
    // The next printout's header holds the congregation title and its own line only.
    addBudget(QStringLiteral("004.002"), 0, "10.00", {});
    print();
    EXPECT_EQ(header(), (QStringList{"NG Gemeente Varnhol", GetParam() == 0 ? "Begroting" : "Budget", "15/06/2024"}));
}

INSTANTIATE_TEST_SUITE_P(Language, BudgetPlanningEmptyTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Afrikaans" : "English"; });

} // namespace
