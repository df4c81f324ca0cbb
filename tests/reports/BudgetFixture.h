#pragma once

#include "ReportsFixture.h"

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <map>

// What the budget report tests share: budgets and postings written straight into the tables,
// and the result of the report run last. Every line is posted against the bank 002.001.
class BudgetReportsFixture : public ReportsFixture
{
protected:
    // Months 1 to 12; a missing month is stored empty.
    static void addBudget(const QString& accNo, int year, const char* total, const std::map<int, const char*>& months);
    static void addBudget(const QString& accNo, int year, const char* total, const char* everyMonth);
    // One line on the account, the opposite on the bank.
    static void post(const QString& tNo, const QDate& date, const char* accNo, const char* amount);
    // Income account 003.00A, Collections, in group 3, with two lines whose numbers differ from
    // it only in case: -5.00 as "003.00A" on 3 April 2024, then in June -10.00 as "003.00a" on
    // the 3rd and -1.00 as "003.00A" on the 5th.
    static void addCollectionsInEitherCase();

    // Keeps a report's result and returns its document (failing when it made none).
    const ReportDocument& run(ReportResult result);
    // The header texts of the first page of the document kept last.
    QStringList header() const;
    static QStringList allRows(const ReportDocument& doc);

    ReportOptions m_options;
    ReportResult m_result;
};

// Books for the budget reports, financial year from March (2024-03-01 to 2025-02-28), work
// date 15 June 2024 unless a test moves it.
//
//   002 Bank accounts (balance sheet)  002.001 Bank          budget Y0 5,000.00 (months empty)
//   003 Income                         003.001 Offerings     Y0 -1,200.00, -100.00 a month
//                                      003.002 Donations     Y0 -600.00, -50.00 a month, April empty
//                                      003.003 Bazaar        no budget; 75.00 in and back in April
//                                      003.004 Rentals       no budget
//   004 Expenses                       004.001 Salaries      Y0 9,600.00 (800.00), Y1 10,000.00, Y2 9,000.00
//                                      004.002 Electricity   Y0 1,200.00 (100.00)
//                                      004.003 Repairs       Y0 0.00
//                                      004.004 Insurance     Y0 240.00 (20.00), no lines
//                                      004.005 Youth         Y1 500.00 only
//   005 Missions (no accounts)
//   006 Building                       006.001 Building fund nothing
//   007 Sundry                         007.001 Flowers       Y0 300.00, all in March
//   008 Sundry                         008.001 Hall hire     Y0 -400.00 (-100.00 March to June), Y2 50.00
//   (no header)                        009.001 Orphan        Y0 100.00
//
// Lines: Offerings -999.00 on 10/02/2024 (previous year), -150.00 on 05/03, -200.00 on 10/06,
// -80.00 on 15/01/2025; Salaries 800.00 on 25/03, 800.00 on 12/06, 50.00 on 20/06, 999.00 on
// 02/03/2025 (next year); Electricity 150.00 on 03/05 and a refund of -40.00 on 05/06; Rentals
// -500.00 on 05/05; Donations -300.00 on 01/06; Bazaar -75.00 on 01/04 and 75.00 on 02/04.
class BudgetFixture : public BudgetReportsFixture
{
protected:
    BudgetFixture();
};

// "label|year|month 1|...|month 12" with "0.00" wherever no month is given.
QString monthsRow(const QString& label, const char* year, const std::map<int, const char*>& months);
