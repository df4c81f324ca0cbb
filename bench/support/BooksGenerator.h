#pragma once

#include <QDate>
#include <QString>

// Busy books written into the open database (MainDatabase) in one transaction: a root, groups
// of accounts (the first ten groups balance-sheet groups whose first account is a bank
// account), journal transactions of two lines each and current-year budgets for the
// income-and-expenditure accounts.
namespace BooksGenerator {

struct Shape
{
    int groups = 50;
    int accountsPerGroup = 20;
    int lines = 250000;
    // When set, the first line of this many transactions goes to this account.
    QString busyAccount;
    int busyLines = 0;
    // Dates spread over some four years instead of one day.
    bool spreadDates = false;
};

QString AccNo(int group, int minor);
void Fill(const Shape& shape);
// On first use opens a copy of the template, logs in and fills it; kept until the benchmarks
// end. Returns the file's path.
QString EnsureOpen(const Shape& shape);

inline QDate FirstDate() { return QDate(2023, 3, 1); }
inline QDate LastDate() { return QDate(2025, 2, 28); }

// A large congregation's books for the report benchmarks, written in one transaction:
//   - the root account, balance-sheet groups 2 to 11 (group 2: two bank accounts and a cash
//     account, types 110 and 120) in the template's balance-sheet groups, and
//     income-and-expenditure groups 12 upwards (type 3); 20 accounts a group, 1,000 in all;
//   - budgets of the previous, current and next year for every type-3 account;
//   - members in wards, each with pledges for the current year on two income accounts;
//   - transactions from firstDate to LastDate() (by default two financial years, from
//     FirstDate()): receipts of members on a bank or cash account with one or two allocation
//     lines, cheques and journals; 100,000 transactions with 250,000 lines by default.
// The same sizes give the same rows every time; account names run against their numbers.
// 100,000, or the number VP_BENCH_TRANSACTIONS gives (to measure the reports at 1,000,000).
int DefaultTransactions();
struct Congregation
{
    int groups = 50;                          // of 20 accounts each; the first 10 are balance-sheet groups
    int transactions = DefaultTransactions(); // half with two lines, half with three
    int members = 2000;
    int wards = 40;
    // The transactions are dated from this day to LastDate().
    QDate firstDate = FirstDate();
};
void FillCongregation(const Congregation& sizes);
// On first use opens a copy of the template at the work date and fills it with a congregation
// of these sizes; kept until the benchmarks end, shared by every report benchmark of the
// program. True on the call that filled it.
bool EnsureCongregation(const Congregation& sizes = {}, const QDate& workDate = LastDate());
// Peak resident memory of this process so far, in megabytes.
double PeakMemoryMb();
// Starts the peak afresh from what the process holds now, so a benchmark's peak is its own and
// not that of the books' making or of an earlier benchmark.
void ResetPeakMemory();

} // namespace BooksGenerator
