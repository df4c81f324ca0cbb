#pragma once

#include <QDate>
#include <QString>

// The busy books of a large congregation, written into the open database (a copy of the
// template, as TemplateDatabase opens it) for the benchmarks of every area:
//   - the root account, balance-sheet groups 2 to 11 (group 2: two bank accounts and a cash
//     account, types 110 and 120) in the template's balance-sheet groups, and income-and-expenditure
//     groups 12 to 51 (type 3); 20 accounts a group, 1,000 accounts in all;
//   - budgets of the previous, current and next year for every type-3 account;
//   - members in wards, each with pledges for the current year on two income accounts;
//   - transactions over two financial years (March 2023 to February 2025): receipts of members
//     on a bank or cash account with one or two allocation lines, cheques and journals; 100,000
//     transactions with 250,000 lines by default.
// The same sizes give the same rows every time.
class BenchBooks
{
public:
    struct Sizes
    {
        int groups = 50;             // of 20 accounts each; the first 10 are balance-sheet groups
        int transactions = 100000;   // half with two lines, half with three
        int members = 2000;
        int wards = 40;
    };

    static constexpr int AccountsPerGroup = 20;
    static constexpr int BalanceSheetGroups = 10;

    // Writes everything in one transaction.
    static void generate(const Sizes& sizes);
    static void generate() { generate(Sizes()); }

    // Account number of group g (2 upwards) and minor m (0 for the group header).
    static QString accNo(int group, int minor);
    static QDate firstDate() { return QDate(2023, 3, 1); }
    static QDate lastDate() { return QDate(2025, 2, 28); }
    // Peak resident memory of this process so far, in megabytes.
    static double peakMemoryMb();
};
