#include "BudgetFixture.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/frmStatus.h"

#include <QDir>
#include <QTest>

namespace {

// Pictures for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the tests do nothing.
class BudgetScreenshots : public BudgetFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    }

    QDir m_out;
};

TEST_F(BudgetScreenshots, MonthlyReportWithBudgetAndDifferenceRows)
{
    frmReport::setShowHook([this](frmReport& preview, bool) {
        preview.resize(1270, 780);
        preview.show();
        QTest::qWait(300);
        preview.grab().save(m_out.filePath(QStringLiteral("budget-month.png")));
    });
    m_options.level = 1;
    m_options.summary = 1;
    frmReport preview;
    BudgetMonthReport::Print(m_options, preview, false);
    frmReport::setShowHook({});
}

TEST_F(BudgetScreenshots, TrafficLights)
{
    frmStatus form;
    form.show();
    QTest::qWait(200);
    form.grab().save(m_out.filePath(QStringLiteral("frmStatus.png")));
}

} // namespace
