#include "FinancialFixture.h"
#include "Screenshots.h"

#include "foundation/preview/frmReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"

#include <QDir>
#include <QTest>
#include <functional>

namespace {

class FinancialScreenshots : public Screenshots<FinancialFixture>
{
protected:
    void shoot(const QString& file, const std::function<void(frmReport&)>& report)
    {
        grabPreview(file, QSize(900, 1000));
        frmReport preview;
        report(preview);
    }
};

TEST_F(FinancialScreenshots, BalanceSheet)
{
    shoot(QStringLiteral("balance-sheet.png"), [](frmReport& preview) {
        BalanceSheetReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30)), preview);
    });
}

// Totals from ten billion on, and an account whose heading is missing.
TEST_F(FinancialScreenshots, BalanceSheetWithLargeTotals)
{
    TestBooks().addTransaction(booked({.tNo = "40", .date = QDate(2024, 6, 1), .type = "J", .docNo = "J40",
                                       .detail = "Bequest",
                                       .lines = {{"002.003", "12345678901.00"}, {"001.000", "-12345678901.00"}}}));
    frmReport::setShowHook([this](frmReport& preview, bool) {
        savePage(preview.vp().Document(), QStringLiteral("balance-sheet-large.png"));
    });
    frmReport preview;
    BalanceSheetReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30)), preview);
}

TEST_F(FinancialScreenshots, IncomeAndExpenditureByDepartment)
{
    shoot(QStringLiteral("income-by-department.png"), [](frmReport& preview) {
        IncomeStatementReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30), 3), preview);
    });
}

} // namespace
