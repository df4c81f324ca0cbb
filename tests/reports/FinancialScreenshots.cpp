/*
 * Renders financial reports over FinancialFixture's books to image files to be looked at, not
 * compared. grabPrintout takes a printed result, a file name and a size; savePage saves a page of
 * a document.
 */
#include "FinancialFixture.h"
#include "Screenshots.h"

#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"

namespace {

using FinancialScreenshots = Screenshots<FinancialFixture>;

TEST_F(FinancialScreenshots, BalanceSheet)
{
    grabPrintout(BalanceSheetReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30))), QStringLiteral("balance-sheet.png"),
                QSize(900, 1000));
}

// Totals from ten billion on, and an account whose heading is missing.
TEST_F(FinancialScreenshots, BalanceSheetWithLargeTotals)
{
    // The journal balances, 12,345,678,901.00 Dr against the same Cr, so the sheet's totals widen
    // while it still balances.
    TestBooks().addTransaction(booked({.tNo = "40", .date = QDate(2024, 6, 1), .type = "J", .docNo = "J40",
                                       .detail = "Bequest",
                                       .lines = {{"002.003", "12345678901.00"}, {"001.000", "-12345678901.00"}}}));
    const ReportResult result = BalanceSheetReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30)));
    savePage(documentOf(result), QStringLiteral("balance-sheet-large.png"));
}

TEST_F(FinancialScreenshots, IncomeAndExpenditureByDepartment)
{
    // The third argument 3 is the sort option that orders the statement by department.
    grabPrintout(IncomeStatementReport::Print(period(QDate(2024, 3, 1), QDate(2024, 6, 30), 3)),
                QStringLiteral("income-by-department.png"), QSize(900, 1000));
}

} // namespace
