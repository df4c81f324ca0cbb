#include "FinancialFixture.h"

#include "foundation/preview/frmReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"

#include <QDir>
#include <QTest>
#include <functional>

namespace {

// Pictures for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the tests do nothing.
class FinancialScreenshots : public FinancialFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    }

    void shoot(const QString& file, const std::function<void(frmReport&)>& report)
    {
        frmReport::setShowHook([this, &file](frmReport& preview, bool) {
            preview.resize(900, 1000);
            preview.show();
            QTest::qWait(300);
            preview.grab().save(m_out.filePath(file));
        });
        frmReport preview;
        report(preview);
        frmReport::setShowHook({});
    }

    QDir m_out;
};

TEST_F(FinancialScreenshots, BalanceSheet)
{
    shoot(QStringLiteral("balance-sheet.png"), [](frmReport& preview) {
        BalanceSheetReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30)), preview);
    });
}

TEST_F(FinancialScreenshots, IncomeAndExpenditureByDepartment)
{
    shoot(QStringLiteral("income-by-department.png"), [](frmReport& preview) {
        IncomeStatementReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30), 3), preview);
    });
}

} // namespace
