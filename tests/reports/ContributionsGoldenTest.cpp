#include "CaseName.h"
#include "ContributionsFixture.h"
#include "GoldenTest.h"

#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/NoContributionsReport.h"
#include "reports/contributions/WardIncomesReport.h"

namespace {

using ContributionsGoldenTest = GoldenTest<ContributionsFixture>;

// Over the year, with a member, ward and account typed with bars, a page a member or ward.
TEST_P(ContributionsGoldenTest, PrintsItsExpectedDocument)
{
    addBarMember();
    pick({QStringLiteral("A1"), QStringLiteral("O'3"), QStringLiteral("V|9")});
    expectGolden();
}

// From 1 March 2024 to the given date, with the boxes given: summary, level, summary2, page
// breaks; the accounts.
ReportOptions from1March(const QDate& to, int summary, int level, int summary2, int pageBreaks,
                         const QStringList& accounts = {})
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 3, 1);
    o.dateTo = to;
    o.summary = summary;
    o.level = level;
    o.summary2 = summary2;
    o.pageBreaks = pageBreaks;
    o.accounts = accounts;
    return o;
}

const QDate YearEnd(2025, 2, 28);

ReportResult contributionsRegister(const ReportOptions&)
{
    return ContributionsRegisterReport::Print();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ContributionsGoldenTest,
    ::testing::Values(GoldenCase{"MemberStatementPageEachWithPromises", &MemberStatementReport::Print,
                                 from1March(YearEnd, 0, 0, 1, 1)},
                      GoldenCase{"WardIncomesPageEachWard", &WardIncomesReport::Print,
                                 from1March(YearEnd, 0, 0, 0, 1, {"003.001", "003.002", "003.003"})},
                      // Venter gave only in July: listed under the ward "3|B".
                      GoldenCase{"NoContributionsMarchPageEachWard", &NoContributionsReport::Print,
                                 from1March(QDate(2024, 3, 31), 0, 0, 0, 1)},
                      GoldenCase{"ContributionsRegisterPicked", &contributionsRegister, ReportOptions()}),
    CaseName());

} // namespace
