#include "ContributionsFixture.h"
#include "Screenshots.h"

#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/WardIncomesReport.h"

namespace {

class ContributionsScreenshots : public Screenshots<ContributionsFixture>
{
protected:
    void grab(const ReportResult& result, const QString& file) { grabPrintout(result, file, QSize(1200, 780)); }
};

TEST_F(ContributionsScreenshots, StatementWithPromises)
{
    pick({QStringLiteral("A1"), QStringLiteral("B2")});
    ReportOptions o = yearOptions();
    o.summary2 = 1;
    grab(MemberStatementReport::Print(o), QStringLiteral("member-statement.png"));
}

TEST_F(ContributionsScreenshots, RegisterPage)
{
    pick({QStringLiteral("A1")});
    grab(ContributionsRegisterReport::Print(), QStringLiteral("contributions-register.png"));
}

// Ward incomes over accounts nobody gave to, and over the real ones.
TEST_F(ContributionsScreenshots, WardIncomesEmptyAndFull)
{
    for (const char* account : {"005.001", "003.001"}) {
        ReportOptions o = yearOptions();
        o.accounts = {QString::fromLatin1(account)};
        const ReportResult result = WardIncomesReport::Print(o);
        savePage(documentOf(result), QStringLiteral("ward-incomes-%1.png").arg(QLatin1String(account)));
    }
}

} // namespace
