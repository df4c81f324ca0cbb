#pragma once

#include "ReportsFixture.h"

#include "reports/ReportOptions.h"

// The books of a small congregation, financial year from March 2024, for the statements,
// ledgers and reprints. Balances worked out by hand:
//
//   Balance-sheet groups, Position order unlike their numbers:
//     120 Creditors (1), 110 Funds (2); 520 Current assets (1), 510 Fixed assets (2); 999 missing.
//   001.000 Accumulated funds  Ledger  liab 110 / asset 510   -6000.00 (opening "S")
//   002.000 Bank and cash      header
//   002.001 Standard Bank      110     120 / 520  1010.00 Dr (1500.00 b/f on 1 April)
//   002.002 Float              100     120 / 520     0.00 (25.00 out and back)
//   002.003 Building           100     110 / 510  5000.00 Dr  department Youth
//   002.004 Petty cash         120     120 / 520    20.00 Dr
//   002.005 Old fund           100     999 / 999    50.00 Dr  group missing
//   002.006 Accounts payable   100     120 / 520   200.00 Cr
//   002.008 Deposit held       100     110 / 510     0.00 (100.00 out and back)
//   003.000 Income             header
//   003.001 Offerings          3  department 1    500.00 Cr (and a 0.00 line)
//   003.002 Youth fees         3  Youth           300.00 Cr (March only)
//   003.003 Concert            3  Music            80.00 Cr
//   004.000 Expenses           header
//   004.001 Salaries           3  department 0    600.00 Dr
//   004.002 Youth camp         3  Youth           250.00 Dr
//   004.003 Sheet music        3  Music           120.00 Dr
//   005.001 Sundries           3  no department    30.00 Dr (group 5 has no header)
//   Income 880.00, expenditure 1000.00: a shortfall of 120.00; the balance sheet's accounts
//   sum to -120.00.
//
// Departments: 1 Geen, 2 Youth, 3 Music (by name Music comes first).
// Documents: receipts 100, 101, 103; cheques 100 (the same number as a receipt) and 102.
class FinancialFixture : public ReportsFixture
{
protected:
    FinancialFixture();

    // The transaction as these books hold them: reconciled (status "R").
    static TestBooks::Transaction booked(TestBooks::Transaction t);

    static ReportOptions period(const QDate& from, const QDate& to, int sortOption = 1);
};
