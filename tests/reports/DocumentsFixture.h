#pragma once

#include "ReportsFixture.h"

#include "reports/ReportOptions.h"

// June 2024's receipts, cheques and journals on two bank accounts (002.001, 002.002) and two
// cash accounts (002.003, 002.004), with a placeholder of the reconciliation on 1 January 1900.
// Receipts (main line on the bank or cash account, allocations credited):
//   101  3 Jun  doc "9"   Standard Bank 150.00   Offerings 100.00, Donations 50.00
//   104  4 Jun  doc "12"  Standard Bank 40.00 and Petty cash 20.00 (line 1), Offerings 60.00
//   102  5 Jun  doc "10"  Standard Bank 80.00    Bazaar 80.00
//   103  7 Jun  doc "11"  Standard Bank 25.00    (no allocation)
//   105 10 Jun  doc "99"  Standard Bank 30.00    Donations 30.00
//   106 11 Jun  doc "99"  First Bank 15.00       Donations 15.00
//   107 12 Jun  doc "30"  Cash box 45.00         Offerings 45.00
//   108 13 Jun  doc "30"  Cash box -45.00        Offerings -45.00 (the two net to zero)
//   109  1 Jul  doc "40"  Standard Bank 99.00    Offerings 99.00 (after the period)
// Cheques (bank line credited): 201 3 Jun "C1" Standard Bank 800.00 to Salaries; 202 4 Jun "C2"
// First Bank 100.00 split Salaries 60.00, Electricity 40.00; 203 6 Jun "C3" Standard Bank 50.00
// to Salaries.
// Journals (numbered 9, 10, 12): 9 on 8 Jun Standard Bank -100.00, Salaries 70.00, Electricity
// 30.00; 10 on 9 Jun First Bank 5.00, Standard Bank -5.00; 12 on 14 Jun Electricity 12.00 and
// 8.00, First Bank -20.00.
// Placeholder "OLD1", no type, 1 Jan 1900, Standard Bank 500.00.
class DocumentsFixture : public ReportsFixture
{
public:
    // June 2024 by date (1) or number (2), with detail (1) or not.
    static ReportOptions june(int sortOption = 1, int summary = 1);

protected:
    DocumentsFixture();

    // The transaction as these books hold their documents: notes "n<number>".
    static TestBooks::Transaction document(TestBooks::Transaction t);
    // Texts typed with a "|": Standard Bank becomes "Standard | Bank", Offerings "Offerings |
    // Sunday", Salaries "Salaries | staff"; receipt 101 is numbered "9|A" with detail
    // "Sunday|collection" and note "n|101"; cheque 201 "C|1", "Salary|June"; journal 9 "J|9",
    // "Journal|9".
    static void typeBars();
    // The texts of the messages a report gives its caller, in order.
    static QStringList messages(const ReportResult& result);
};
