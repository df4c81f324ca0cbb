#pragma once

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

} // namespace BooksGenerator
