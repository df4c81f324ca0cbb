#include "ReportDump.h"
#include "ReportPages.h"
#include "WardsFixture.h"

#include "reports/wards/WardContributionReport.h"
#include "reports/wards/WardIncomeReport.h"

namespace {

// The wards beginning with "1" of the ward books, with a member and an account whose typed
// names hold the cell separator: Smit | Jones of ward 1 gave 40.00 on Offerings in April, and
// ward 10 gave 25.00 to Missions | Outreach in June. Every ward on a page of its own; the
// printing day is fixed, so the footers stand still.
class WardsGolden : public WardsFixture
{
protected:
    WardsGolden()
    {
        TestBooks()
            .addMember({.memberNo = "M8", .name = "Smit | Jones", .ward = "1", .surname = "Smit", .initials = "P"})
            .addAccount({.accNo = "003.004", .name = "Missions | Outreach"})
            .addTransaction(receipt({.tNo = "20", .date = QDate(2024, 4, 28), .memberNo = "M8", .ward = "1",
                                     .lines = {{"003.001", "-40.00"}}}))
            .addTransaction(receipt({.tNo = "21", .date = QDate(2024, 6, 9), .memberNo = "O'2", .ward = "10",
                                     .lines = {{"003.004", "-25.00"}}}));
    }

    static ReportOptions options(int level = 0)
    {
        ReportOptions o;
        o.dateFrom = QDate(2024, 3, 1);
        o.dateTo = QDate(2025, 2, 28);
        o.filter = QStringLiteral("1");
        o.level = level;
        o.pageBreaks = 1;
        o.accounts = {QStringLiteral("003.001")};
        return o;
    }

    FixedClock m_clock{QDateTime(QDate(2024, 6, 15), QTime(9, 30))};
};

TEST_F(WardsGolden, WardContributionPledgesPageBreaks)
{
    const ReportResult result = WardContributionReport::Print(options(1));
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::rowHolding(doc, QStringLiteral("Smit | Jones")),
              (QStringList{"Smit | Jones", "Contrib", "R40.00", "R0.00", "R40.00", "", "R0.00", "", "", "", "", "", "", "", ""}));
    ExpectGoldenDocument(doc, QStringLiteral("WardContributionPledgesPageBreaks"));
}

TEST_F(WardsGolden, WardIncomePageBreaks)
{
    const ReportResult result = WardIncomeReport::Print(options());
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::rowHolding(doc, QStringLiteral("Missions | Outreach")),
              (QStringList{"003.004", "Missions | Outreach", "25.00", "0.00", "0.00", "0.00", "25.00", "0.00", "0.00", "0.00",
                           "0.00", "0.00", "0.00", "0.00", "0.00"}));
    ExpectGoldenDocument(doc, QStringLiteral("WardIncomePageBreaks"));
}

} // namespace
