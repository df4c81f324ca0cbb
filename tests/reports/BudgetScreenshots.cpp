#include "BudgetFixture.h"
#include "Screenshots.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/ui/frmStatus.h"

#include <QDir>
#include <QTest>

namespace {

using BudgetScreenshots = Screenshots<BudgetFixture>;

TEST_F(BudgetScreenshots, MonthlyReportWithBudgetAndDifferenceRows)
{
    grabPreview(QStringLiteral("budget-month.png"), QSize(1270, 780));
    m_options.level = 1;
    m_options.summary = 1;
    frmReport preview;
    BudgetMonthReport::Print(m_options, preview, false);
}

TEST_F(BudgetScreenshots, TrafficLights)
{
    frmStatus form;
    form.show();
    QTest::qWait(200);
    form.grab().save(m_out.filePath(QStringLiteral("frmStatus.png")));
}

} // namespace
