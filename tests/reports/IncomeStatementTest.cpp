/*
 * Checks the income and expenditure statement over FinancialFixture's books in its three orders:
 * by amount, by account number with group headings, and by department. The print helper runs
 * IncomeStatementReport::Print for a period and order and hands back the result's document; find
 * picks one item on page 0 by exact text so that its font or edges can be checked. Rows are
 * compared as the joined cell texts from tableRows, and the remaining page texts, such as headings
 * and the footer, come from texts.
 */
#include "FinancialFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "reports/financial/IncomeStatementReport.h"

namespace {

// Expenditures come before Income, so a debit amount sits in the third cell and a credit in the
// fourth.
const QString Header = QStringLiteral("H:Account no|Account name|Expenditures|Income");

class IncomeStatementTest : public FinancialFixture
{
protected:
    // The default period is 1 March to 30 June 2024; the sort option is 1 by amount, 2 by number
    // or 3 by department.
    const ReportDocument& print(int sortOption, const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2024, 6, 30))
    {
        // The result is stored in m_result, not a local, since documentOf is given it and its
        // document is used after print returns.
        m_result = IncomeStatementReport::Print(period(from, to, sortOption));
        return documentOf(m_result);
    }

    // Only the first page is searched; when nothing matches, a non-fatal failure naming the text
    // is recorded and null is returned.
    static const ReportItem* find(const ReportDocument& doc, const QString& text)
    {
        for (const ReportItem& item : doc.pages.at(0).items)
            if (item.text == text)
                return &item;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    ReportResult m_result;
};

TEST_F(IncomeStatementTest, ByAmountLargestDebitFirstWithoutHeadings)
{
    // The lines are ordered by signed amount, highest first: 600, 250, 120, 30, then the credits
    // -80, -300 and -500.
    const ReportDocument& doc = print(1);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "Income and Expenditure - 01/03/2024 to 30/06/2024"}));
    // Expenditure of 1000.00 against income of 880.00 leaves a shortfall of 1000.00 - 880.00 =
    // 120.00.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     QStringLiteral("T:") + Header,
                                     "004.001|Salaries|600.00|",
                                     "004.002|Youth camp|250.00|",
                                     "004.003|Sheet music|120.00|",
                                     "005.001|Sundries|30.00|",
                                     "003.003|Concert||80.00",
                                     "003.002|Youth fees||300.00",
                                     "003.001|Offerings||500.00",
                                     // Expenditure above income: the shortfall in the income
                                     // column, the expenditure total twice.
                                     "T:|Grand total|1000.00|880.00",
                                     "|Shortfall||120.00",
                                     "T:|Totals|1000.00|1000.00",
                                 }));
    // The page footer is the only text outside the table, so this order prints no headings.
    EXPECT_EQ(texts(doc, 0), QStringList{QStringLiteral("Page 1 of 1")});
}

TEST_F(IncomeStatementTest, ByNumberHeadsGroupsAndPlacesSubTotalsBySign)
{
    const ReportDocument& doc = print(2);
    // Each sub total goes in the column its sign picks: income 500.00 + 300.00 + 80.00 = 880.00
    // Cr, expenses 600.00 + 250.00 + 120.00 = 970.00 Dr.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     QStringLiteral("T:") + Header,
                                     "003.001|Offerings||500.00", // with its 0.00 line
                                     "003.002|Youth fees||300.00",
                                     "003.003|Concert||80.00",
                                     "|Totaal||880.00",
                                     QStringLiteral("T:") + Header,
                                     "004.001|Salaries|600.00|",
                                     "004.002|Youth camp|250.00|",
                                     "004.003|Sheet music|120.00|",
                                     "|Totaal|970.00|",
                                     // Group 5 has no header account: no heading, but a table
                                     // and a sub total of its own.
                                     QStringLiteral("T:") + Header,
                                     "005.001|Sundries|30.00|",
                                     "|Totaal|30.00|",
                                     "T:|Grand total|1000.00|880.00",
                                     "|Shortfall||120.00",
                                     "T:|Totals|1000.00|1000.00",
                                 }));
    // The headings are bold text, not rows; none for group 5.
    EXPECT_EQ(texts(doc, 0), (QStringList{"Income", "Expenses", "Page 1 of 1"}));
    EXPECT_TRUE(doc.font(find(doc, QStringLiteral("Income"))->font).bold);
    EXPECT_TRUE(doc.font(find(doc, QStringLiteral("Totaal"))->font).bold);
    EXPECT_FALSE(doc.font(find(doc, QStringLiteral("Offerings"))->font).bold);
}

TEST_F(IncomeStatementTest, ByDepartmentHeadsDepartmentsAndTheirGroups)
{
    // Music nets 120.00 Dr - 80.00 Cr = 40.00 Dr. Expenditure is 5000.00 + 250.00 + 120.00 =
    // 5370.00 and income is 300.00 + 80.00 = 380.00, so the shortfall is 4990.00.
    const ReportDocument& doc = print(3);
    // Music (3) before Youth (2) by name; Offerings (department 1), Salaries (0) and Sundries
    // (none) left out; the building, a balance-sheet account of Youth, listed with its opening
    // balance. Youth: 5000.00 - 300.00 + 250.00 = 4950.00 Dr; totals 5370.00 against 380.00.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     QStringLiteral("T:") + Header,
                                     "003.003|Concert||80.00",
                                     "|Totaal||80.00",
                                     QStringLiteral("T:") + Header,
                                     "004.003|Sheet music|120.00|",
                                     "|Totaal|120.00|",
                                     "|Music totaal|40.00|",
                                     QStringLiteral("T:") + Header,
                                     "002.003|Building|5000.00|",
                                     "|Totaal|5000.00|",
                                     QStringLiteral("T:") + Header,
                                     "003.002|Youth fees||300.00",
                                     "|Totaal||300.00",
                                     QStringLiteral("T:") + Header,
                                     "004.002|Youth camp|250.00|",
                                     "|Totaal|250.00|",
                                     "|Youth totaal|4950.00|",
                                     "T:|Grand total|5370.00|380.00",
                                     "|Shortfall||4990.00",
                                     "T:|Totals|5370.00|5370.00",
                                 }));
    // Each department heading, "** " and its name, comes before its groups' headings; Youth
    // carries the balance-sheet group "Bank and cash" for the building.
    EXPECT_EQ(texts(doc, 0), (QStringList{"** Music", "Income", "Expenses", "** Youth", "Bank and cash", "Income",
                                          "Expenses", "Page 1 of 1"}));
    // Department headings are 14 point bold; group headings and account lines are 12 point.
    EXPECT_EQ(doc.font(find(doc, QStringLiteral("** Music"))->font).size, 14.0);
    EXPECT_TRUE(doc.font(find(doc, QStringLiteral("** Music"))->font).bold);
    EXPECT_EQ(doc.font(find(doc, QStringLiteral("Income"))->font).size, 12.0);
    EXPECT_EQ(doc.font(find(doc, QStringLiteral("Concert"))->font).size, 12.0);

    // Lines up to the first department total, none after it; department totals and the closing
    // totals ruled.
    const auto edges = [&](const QString& text) { return find(doc, text)->edges; };
    EXPECT_NE(edges(QStringLiteral("Concert")), 0);
    EXPECT_NE(edges(QStringLiteral("Music totaal")), 0);
    EXPECT_EQ(edges(QStringLiteral("Building")), 0);
    EXPECT_NE(edges(QStringLiteral("Youth totaal")), 0);
    EXPECT_EQ(edges(QStringLiteral("Grand total")), 0);
    EXPECT_NE(edges(QStringLiteral("Totals")), 0);
}

TEST_F(IncomeStatementTest, IncomeEqualToExpenditureIsASurplusOfNothing)
{
    // The only July journal moves 75.00 to each side, so the two totals are equal.
    TestBooks().addTransaction(booked({.tNo = "20", .date = QDate(2024, 7, 3), .type = "J", .docNo = "J20",
                                       .detail = "Even", .lines = {{"004.001", "75.00"}, {"003.001", "-75.00"}}}));
    const QStringList rows = tableRows(print(2, QDate(2024, 7, 1), QDate(2024, 7, 31)), 0);
    // Equal totals take the surplus path, which puts 0.00 in the expenditure column instead of a
    // shortfall.
    EXPECT_EQ(rows.mid(rows.size() - 3), (QStringList{"T:|Grand total|75.00|75.00", "|Surplus|0.00|", "T:|Totals|75.00|75.00"}));
}

TEST_F(IncomeStatementTest, ASurplusStandsInTheExpenditureColumn)
{
    // Only the collection of 3 March: 500.00 income, no expenditure.
    const QStringList rows = tableRows(print(1, QDate(2024, 3, 3), QDate(2024, 3, 3)), 0);
    // The 500.00 surplus stands in the expenditure column, which brings both closing totals to
    // 500.00.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("T:") + Header, "003.001|Offerings||500.00", "T:|Grand total|0.00|500.00",
                                 "|Surplus|500.00|", "T:|Totals|500.00|500.00"}));
}

// The parameter is the sort option passed to print, so one test covers all three orders.
class IncomeStatementEmptyTest : public IncomeStatementTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(IncomeStatementEmptyTest, AnEmptyPeriodShowsOnlyNothingToPrint)
{
    // No row of these books falls in January or February 2024 for any order, so each order prints
    // a single page.
    const ReportDocument& doc = print(GetParam(), QDate(2024, 1, 1), QDate(2024, 2, 28));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    EXPECT_EQ(texts(doc, 0), (QStringList{"Nothing to print", "Page 1 of 1"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, IncomeStatementEmptyTest, ::testing::Values(1, 2, 3), [](const auto& info) {
    // Sort options 1, 2 and 3 are named for their orders, so each instance's name shows which
    // order failed.
    return info.param == 1 ? "ByAmount" : info.param == 2 ? "ByNumber" : "ByDepartment";
});

TEST_F(IncomeStatementTest, AfrikaansKeepsTotaalAndSurplus)
{
    // Language 0 is the one whose headings this test expects: the title, column names, "tot" and
    // "Groot totaal" follow it.
    AppLanguage.setLanguage(0);
    TestBooks().addTransaction(booked({.tNo = "20", .date = QDate(2024, 7, 3), .type = "J", .docNo = "J20",
                                       .detail = "Gift", .lines = {{"002.001", "10.00"}, {"003.001", "-10.00"}}}));
    const ReportDocument& doc = print(2, QDate(2024, 7, 1), QDate(2024, 7, 31));
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "Inkomste en Uitgawes - 01/07/2024 tot 31/07/2024"}));
    // "Totaal" and "Surplus" read the same in both languages, while the column and closing-total
    // labels change.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{"T:H:Rekening nr|Rekening naam|Uitgawes|Inkomstes", "003.001|Offerings||10.00",
                                              "|Totaal||10.00", "T:|Groot totaal|0.00|10.00", "|Surplus|10.00|",
                                              "T:|Totale|10.00|10.00"}));
}

} // namespace
