#pragma once

#include "ReportsFixture.h"

#include "reports/ReportOptions.h"

// A small congregation for the contribution reports (financial year from March 2024, work date
// 15 June 2024). Accounts: 001.001 Bank (110), 003.001 Offerings, 003.002 Building fund,
// 003.003 Missions (3), 005.001 Loans (balance sheet).
// Members (ward, pledges of year 0 per financial month M1 = March):
//   G7  Grobler, T   no ward (Null)  none
//   D4  Du Toit, M   ward ""          only a year-1 pledge (003.001 7.00)
//   A1  Adams, P     "1"             003.001 100.00, 003.002 50.00 (never given to)
//   B2  Botha, J     "1"             003.001 120.00
//   E5  Els, R       "2"             none
//   F6  Fourie, S    "2"             003.001 5.00
//   O'3 O'Neill, K   "2", no street  003.001 10.00, 003.002 Mi = i.00, 003.003 30.00
// Transactions (type, member, ward on the transaction, income lines):
//   T1  10/03/2024 R A1 "1"  003.001 -200.00, 003.003 -50.00
//   T2  15/04/2024 R A1 "1"  003.001 -100.00
//   T3  03/05/2024 C A1 "1"  003.001 +30.00 (a refund)
//   T4  20/03/2024 R B2 "1"  003.001 -100.00
//   T5  12/05/2024 R B2 "2"  003.001 -60.00
//   T6  01/04/2024 J F6 "2"  005.001 -500.00 only
//   T7  01/03/2025 R A1 "1"  003.001 -999.00 (the day after the year)
//   T8  29/02/2024 R F6 "2"  003.001 -888.00 (the day before the year)
//   T9  01/06/2024 D O'3 "2" 003.002 -40.00
//   T10 05/04/2024 R D4 ""   003.001 -25.00
class ContributionsFixture : public ReportsFixture
{
protected:
    ContributionsFixture();

    // The transaction as these books hold gifts: document number the transaction's, detail
    // "Gift <number>".
    static TestBooks::Transaction gift(TestBooks::Transaction t);
    static void pick(const QStringList& memberNos);
    // Texts typed with a "|": Venter (member "V|9", "Venter | Smit, A", ward "3|B", no street)
    // gave 15.00 to the offerings on 7 July 2024 under that ward, and the offerings are named
    // "Offerings | Sunday".
    static void addBarMember();

    static ReportOptions yearOptions();
};
