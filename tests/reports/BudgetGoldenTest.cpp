/*
 * Golden-file tests print each budget report over small fixed books and compare the whole document
 * with a stored one named after the case. The fixture adds two income accounts and two expense
 * accounts, two of whose names contain '|', together with their budgets and postings. It also
 * fixes the clock at 09:30 on 15 June 2024. Each GoldenCase carries a print function and the
 * page-break, level and summary options. DocumentAsExpected copies those options into m_options,
 * runs the print through run() and passes the document to ExpectGoldenDocument under the case's
 * name.
 */
#include "CaseName.h"
#include "BudgetFixture.h"
#include "ReportDump.h"

#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/BudgetPlanningReport.h"
#include "reports/budget/BudgetSummaryReport.h"
#include "reports/budget/MonthlyBudgetReport.h"

#include <functional>

namespace {

// Two groups of two accounts, one name of each holding the cell separator, over the year from
// March 2024 with the work date and the computer's date 15 June 2024:
//
//   003 Income    003.001 Offerings     Y0 -1,200.00 (-100.00)      Mar -150.00, Jun -200.00
//                 003.002 Rent | hall   Y0 -240.00 (-20.00), Y2 -200.00   Apr -60.00
//   004 Expenses  004.001 Salaries      Y0 9,600.00 (800.00), Y1 10,000.00   Mar 800.00, Jun 800.00
//                 004.002 Water|lights  Y0 1,200.00 (100.00)        May 90.00, Jun -15.00
class BudgetGoldenTest : public BudgetReportsFixture
{
protected:
    BudgetGoldenTest()
    {
        using namespace AccountType;
        TestBooks()
            .addAccount({.accNo = "002.000", .name = "Bank accounts", .type = BalanceSheet, .group = true})
            .addAccount({.accNo = "002.001", .name = "Bank", .type = BankAccount})
            .addAccount({.accNo = "003.000", .name = "Income", .type = IncomeAndExpenditure, .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "003.002", .name = "Rent | hall"})
            .addAccount({.accNo = "004.000", .name = "Expenses", .type = IncomeAndExpenditure, .group = true})
            .addAccount({.accNo = "004.001", .name = "Salaries"})
            .addAccount({.accNo = "004.002", .name = "Water|lights"});

        addBudget(QStringLiteral("003.001"), 0, "-1200.00", "-100.00");
        addBudget(QStringLiteral("003.002"), 0, "-240.00", "-20.00");
        // A year-2 budget with a total but no months, so every month column of that row is null.
        addBudget(QStringLiteral("003.002"), 2, "-200.00", {});
        addBudget(QStringLiteral("004.001"), 0, "9600.00", "800.00");
        addBudget(QStringLiteral("004.001"), 1, "10000.00", "833.33");
        addBudget(QStringLiteral("004.002"), 0, "1200.00", "100.00");

        // Postings are numbered 1 to 7 in date order. Water|lights nets 90.00 - 15.00 = 75.00,
        // with the refund falling in June.
        post(QStringLiteral("1"), QDate(2024, 3, 5), "003.001", "-150.00");
        post(QStringLiteral("2"), QDate(2024, 3, 25), "004.001", "800.00");
        post(QStringLiteral("3"), QDate(2024, 4, 2), "003.002", "-60.00");
        post(QStringLiteral("4"), QDate(2024, 5, 3), "004.002", "90.00");
        post(QStringLiteral("5"), QDate(2024, 6, 5), "004.002", "-15.00");
        post(QStringLiteral("6"), QDate(2024, 6, 10), "003.001", "-200.00");
        post(QStringLiteral("7"), QDate(2024, 6, 12), "004.001", "800.00");
    }

    // Built with each fixture instance, so every case prints with the same work time.
    FixedClock m_clock{QDateTime(QDate(2024, 6, 15), QTime(9, 30))};
};

// name serves both as the golden document's name and as the parameter's printed form. The three
// ints are copied into the matching ReportOptions fields before printing.
struct GoldenCase
{
    const char* name;
    std::function<ReportResult(const ReportOptions&)> print;
    int pageBreaks, level, summary;
};

// GoogleTest prints parameters through PrintTo, so failure messages show the case name rather than
// the struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BudgetGoldenCaseTest : public BudgetGoldenTest, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(BudgetGoldenCaseTest, DocumentAsExpected)
{
    const GoldenCase& c = GetParam();
    m_options.pageBreaks = c.pageBreaks;
    m_options.level = c.level;
    m_options.summary = c.summary;
    ExpectGoldenDocument(run(c.print(m_options)), QString::fromLatin1(c.name));
}

// Adapts the two-argument BudgetMonthReport::Print to the one-argument signature that GoldenCase
// needs. The monthly and cumulative cases differ only in the bool passed.
ReportResult monthly(const ReportOptions& options)
{
    return BudgetMonthReport::Print(options, false);
}

ReportResult cumulative(const ReportOptions& options)
{
    return BudgetMonthReport::Print(options, true);
}

// A page of its own for each group (a report that reads the box), with every optional row.
INSTANTIATE_TEST_SUITE_P(
    Report, BudgetGoldenCaseTest,
    ::testing::Values(GoldenCase{"BudgetSummaryGroupsOnPages", &BudgetSummaryReport::Print, 1, 0, 0},
                      GoldenCase{"BudgetSummaryTotalsOnly", &BudgetSummaryReport::Print, 0, 0, 1},
                      GoldenCase{"BudgetMonthBudgetAndDifferenceOnPages", &monthly, 1, 1, 1},
                      GoldenCase{"BudgetCumulativeBudgetAndDifferenceOnPages", &cumulative, 1, 1, 1},
                      GoldenCase{"MonthlyBudgetTwoGroups", &MonthlyBudgetReport::Print, 1, 0, 0},
                      GoldenCase{"BudgetPlanningGroupsOnPages", &BudgetPlanningReport::Print, 1, 0, 0}),
    CaseName());

} // namespace
