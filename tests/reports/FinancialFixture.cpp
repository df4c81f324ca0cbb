/*
 * Resets the balance-sheet groups and the departments, then adds accounts and transactions for a
 * year starting in March 2024. Every transaction passes through booked(), so all of them carry
 * status "R". period() builds report options for any date range, with a sort option. Rows are
 * inserted directly with SQL before TestBooks adds its accounts, and those accounts refer to the
 * group numbers and department IDs inserted here.
 */
#include "FinancialFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

FinancialFixture::FinancialFixture()
{
    // The table is emptied first, so these four rows are its only groups. Their Position values
    // (2, 1, 2, 1) put the groups in an order unlike their numbers.
    exec(QStringLiteral("DELETE FROM BalanceGroups"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (110, 'Fondse|Funds', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (120, 'Krediteure|Creditors', 1)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Vaste bates|Fixed assets', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (520, 'Bedryfsbates|Current assets', 1)"));
    // Departments with an ID up to 1 are kept, and 2 Youth and 3 Music are added.
    exec(QStringLiteral("DELETE FROM Departments WHERE DepartmentID > 1"));
    exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (2, 'Youth')"));
    exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (3, 'Music')"));

    using namespace AccountType;
    TestBooks books;
    // Old fund uses group 999, which the table has no row for. The .group entries are headers.
    // Salaries has department 0, and Sundries has no department or type given.
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "001.000", .name = "Accumulated funds", .type = Ledger, .assetGroup = 510, .liabilityGroup = 110,
              .departmentId = 1},
             {.accNo = "002.000", .name = "Bank and cash", .type = BalanceSheet, .group = true, .departmentId = 1},
             {.accNo = "002.001", .name = "Standard Bank", .type = BankAccount, .assetGroup = 520,
              .liabilityGroup = 120, .departmentId = 1},
             {.accNo = "002.002", .name = "Float", .type = Account, .assetGroup = 520, .liabilityGroup = 120,
              .departmentId = 1},
             {.accNo = "002.003", .name = "Building", .type = Account, .assetGroup = 510, .liabilityGroup = 110,
              .departmentId = 2},
             {.accNo = "002.004", .name = "Petty cash", .type = Cash, .assetGroup = 520, .liabilityGroup = 120,
              .departmentId = 1},
             {.accNo = "002.005", .name = "Old fund", .type = Account, .assetGroup = 999, .liabilityGroup = 999,
              .departmentId = 1},
             {.accNo = "002.006", .name = "Accounts payable", .type = Account, .assetGroup = 520, .liabilityGroup = 120,
              .departmentId = 1},
             {.accNo = "002.008", .name = "Deposit held", .type = Account, .assetGroup = 510, .liabilityGroup = 110,
              .departmentId = 1},
             {.accNo = "003.000", .name = "Income", .group = true, .departmentId = 1},
             {.accNo = "003.001", .name = "Offerings", .departmentId = 1},
             {.accNo = "003.002", .name = "Youth fees", .departmentId = 2},
             {.accNo = "003.003", .name = "Concert", .departmentId = 3},
             {.accNo = "004.000", .name = "Expenses", .group = true, .departmentId = 1},
             {.accNo = "004.001", .name = "Salaries", .departmentId = 0},
             {.accNo = "004.002", .name = "Youth camp", .departmentId = 2},
             {.accNo = "004.003", .name = "Sheet music", .departmentId = 3},
             {.accNo = "005.001", .name = "Sundries"},
         })
        books.addAccount(a);

    // Standard Bank is traced as 1000 + 500 + 300 - 300 = 1500 by the end of March, then -100 +
    // 100 - 25 + 25 - 400 - 120 + 80 + 0 - 50 = 1010. Petty cash is 300 - 30 - 250 = 20. Cheque 4
    // reuses the number "100" of receipt 2. Transaction 9 has only 0.00 lines.
    for (const TestBooks::Transaction& t : std::initializer_list<TestBooks::Transaction>{
             {.tNo = "1", .date = QDate(2024, 3, 1), .type = "S", .docNo = "", .detail = "Starting balance",
              .lines = {{"002.001", "1000.00"}, {"002.003", "5000.00"}, {"001.000", "-6000.00"}}},
             {.tNo = "2", .date = QDate(2024, 3, 3), .type = "R", .docNo = "100", .detail = "Sunday collection",
              .lines = {{"002.001", "500.00"}, {"003.001", "-500.00"}}},
             {.tNo = "3", .date = QDate(2024, 3, 10), .type = "R", .docNo = "101", .detail = "Camp fees",
              .lines = {{"002.001", "300.00"}, {"003.002", "-300.00"}}},
             {.tNo = "5", .date = QDate(2024, 3, 5), .type = "J", .docNo = "J1", .detail = "Petty cash float",
              .lines = {{"002.004", "300.00"}, {"002.001", "-300.00"}}},
             {.tNo = "11", .date = QDate(2024, 4, 1), .type = "J", .docNo = "J2", .detail = "Deposit paid",
              .lines = {{"002.008", "100.00"}, {"002.001", "-100.00"}}},
             {.tNo = "12", .date = QDate(2024, 4, 2), .type = "J", .docNo = "J3", .detail = "Deposit back",
              .lines = {{"002.001", "100.00"}, {"002.008", "-100.00"}}},
             {.tNo = "14", .date = QDate(2024, 4, 3), .type = "J", .docNo = "J4", .detail = "Float out",
              .lines = {{"002.002", "25.00"}, {"002.001", "-25.00"}}},
             {.tNo = "15", .date = QDate(2024, 4, 4), .type = "J", .docNo = "J5", .detail = "Float back",
              .lines = {{"002.001", "25.00"}, {"002.002", "-25.00"}}},
             {.tNo = "4", .date = QDate(2024, 4, 5), .type = "C", .docNo = "100", .detail = "Organist",
              .lines = {{"004.001", "400.00"}, {"002.001", "-400.00"}}},
             {.tNo = "6", .date = QDate(2024, 5, 2), .type = "C", .docNo = "102", .detail = "Hymn books",
              .lines = {{"004.003", "120.00"}, {"002.001", "-120.00"}}},
             {.tNo = "7", .date = QDate(2024, 5, 15), .type = "R", .docNo = "103", .detail = "Concert tickets",
              .notes = "Paid at the door", .lines = {{"002.001", "80.00"}, {"003.003", "-80.00"}}},
             {.tNo = "8", .date = QDate(2024, 5, 20), .type = "J", .docNo = "J6", .detail = "Tea",
              .lines = {{"005.001", "30.00"}, {"002.004", "-30.00"}}},
             {.tNo = "13", .date = QDate(2024, 4, 20), .type = "J", .docNo = "J7", .detail = "Camp food",
              .lines = {{"004.002", "250.00"}, {"002.004", "-250.00"}}},
             {.tNo = "9", .date = QDate(2024, 6, 1), .type = "J", .docNo = "J8", .detail = "Correction",
              .lines = {{"002.001", "0.00"}, {"003.001", "0.00"}}},
             {.tNo = "10", .date = QDate(2024, 6, 10), .type = "J", .docNo = "J9", .detail = "Old fund",
              .lines = {{"002.005", "50.00"}, {"002.001", "-50.00"}}},
             {.tNo = "16", .date = QDate(2024, 6, 12), .type = "J", .docNo = "J10", .detail = "Salary owed",
              .lines = {{"004.001", "200.00"}, {"002.006", "-200.00"}}},
         })
        books.addTransaction(booked(t));
}

TestBooks::Transaction FinancialFixture::booked(TestBooks::Transaction t)
{
    // This overwrites any status the literal gave.
    t.status = QStringLiteral("R");
    return t;
}

// summary is not set, so it stays at ReportOptions' default.
ReportOptions FinancialFixture::period(const QDate& from, const QDate& to, int sortOption)
{
    ReportOptions o;
    o.dateFrom = from;
    o.dateTo = to;
    o.sortOption = sortOption;
    return o;
}
