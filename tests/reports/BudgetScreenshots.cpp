/*
 * Saves two screenshots: a preview of the monthly report with Budget and Difference rows, grabbed
 * at 1270 by 780, and the shown frmStatus form.
 */
#include "BudgetFixture.h"
#include "Screenshots.h"

#include "foundation/Globals.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/ui/frmStatus.h"

#include <QDir>
#include <QTest>

namespace {

using BudgetScreenshots = Screenshots<BudgetFixture>;

TEST_F(BudgetScreenshots, MonthlyReportWithBudgetAndDifferenceRows)
{
    m_options.level = 1;
    m_options.summary = 1;
    grabPreview(BudgetMonthReport::Print(m_options, false), QStringLiteral("budget-month.png"), QSize(1270, 780));
}

TEST_F(BudgetScreenshots, TrafficLights)
{
    frmStatus form;
    form.show();
    // The wait lets the shown form paint before it is grabbed.
    QTest::qWait(200);
    form.grab().save(m_out.filePath(QStringLiteral("frmStatus.png")));
}

} // namespace
