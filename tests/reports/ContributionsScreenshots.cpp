/*
 * Saves preview images of the contribution reports. Each test picks members or sets options, arms
 * a capture under a file name, and then prints into a frmReport preview, whose showing is what
 * gets captured. The ward incomes test sets the show hook itself so that it can save one image per
 * account.
 */
#include "ContributionsFixture.h"
#include "Screenshots.h"

#include "foundation/preview/frmReport.h"
#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/WardIncomesReport.h"

#include <QDir>
#include <QTest>

namespace {

class ContributionsScreenshots : public Screenshots<ContributionsFixture>
{
protected:
    // Every image of this file is taken at 1200 by 780.
    void grabPreview(const QString& file) { Screenshots::grabPreview(file, QSize(1200, 780)); }
};

TEST_F(ContributionsScreenshots, StatementWithPromises)
{
    pick({QStringLiteral("A1"), QStringLiteral("B2")});
    // The grab is armed before printing, just as the third test sets its hook before Print.
    grabPreview(QStringLiteral("member-statement.png"));
    ReportOptions o = yearOptions();
    // summary2 set to 1, as in the golden case named for printing promises.
    o.summary2 = 1;
    frmReport preview;
    MemberStatementReport::Print(o, preview);
}

TEST_F(ContributionsScreenshots, RegisterPage)
{
    pick({QStringLiteral("A1")});
    grabPreview(QStringLiteral("contributions-register.png"));
    frmReport preview;
    ContributionsRegisterReport::Print(preview);
}

// Ward incomes over accounts nobody gave to, and over the real ones.
TEST_F(ContributionsScreenshots, WardIncomesEmptyAndFull)
{
    // 005.001 is the balance-sheet loans account, which has no income lines, giving the empty
    // image; 003.001 gives the full one.
    for (const char* account : {"005.001", "003.001"}) {
        // The hook is replaced on each pass and captures the account by value, so each pass saves
        // its own file, e.g. "ward-incomes-005.001.png".
        frmReport::setShowHook([this, account](frmReport& preview, bool) {
            savePage(preview.vp().Document(), QStringLiteral("ward-incomes-%1.png").arg(QLatin1String(account)));
        });
        ReportOptions o = yearOptions();
        o.accounts = {QString::fromLatin1(account)};
        frmReport preview;
        WardIncomesReport::Print(o, preview);
    }
}

} // namespace
