#include "FinancialFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

FinancialFixture::FinancialFixture()
{
    exec(QStringLiteral("DELETE FROM BalanceGroups"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (110, 'Fondse|Funds', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (120, 'Krediteure|Creditors', 1)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Vaste bates|Fixed assets', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (520, 'Bedryfsbates|Current assets', 1)"));
    exec(QStringLiteral("DELETE FROM Departments WHERE DepartmentID > 1"));
    exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (2, 'Youth')"));
    exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (3, 'Music')"));

    struct Acc
    {
        const char* accNo;
        const char* name;
        long type;
        bool group;
        int liability, asset;
        QVariant department;
    };
    const Acc accounts[] = {
        {"001.000", "Accumulated funds", AccountType::Ledger, false, 110, 510, 1},
        {"002.000", "Bank and cash", AccountType::BalanceSheet, true, 0, 0, 1},
        {"002.001", "Standard Bank", AccountType::BankAccount, false, 120, 520, 1},
        {"002.002", "Float", AccountType::Account, false, 120, 520, 1},
        {"002.003", "Building", AccountType::Account, false, 110, 510, 2},
        {"002.004", "Petty cash", AccountType::Cash, false, 120, 520, 1},
        {"002.005", "Old fund", AccountType::Account, false, 999, 999, 1},
        {"002.006", "Accounts payable", AccountType::Account, false, 120, 520, 1},
        {"002.008", "Deposit held", AccountType::Account, false, 110, 510, 1},
        {"003.000", "Income", AccountType::IncomeAndExpenditure, true, 0, 0, 1},
        {"003.001", "Offerings", AccountType::IncomeAndExpenditure, false, 0, 0, 1},
        {"003.002", "Youth fees", AccountType::IncomeAndExpenditure, false, 0, 0, 2},
        {"003.003", "Concert", AccountType::IncomeAndExpenditure, false, 0, 0, 3},
        {"004.000", "Expenses", AccountType::IncomeAndExpenditure, true, 0, 0, 1},
        {"004.001", "Salaries", AccountType::IncomeAndExpenditure, false, 0, 0, 0},
        {"004.002", "Youth camp", AccountType::IncomeAndExpenditure, false, 0, 0, 2},
        {"004.003", "Sheet music", AccountType::IncomeAndExpenditure, false, 0, 0, 3},
        {"005.001", "Sundries", AccountType::IncomeAndExpenditure, false, 0, 0, QVariant()},
    };
    for (const Acc& a : accounts) {
        const QString accNo = QString::fromLatin1(a.accNo);
        addAccount(accNo, QString::fromLatin1(a.name), a.type, a.group);
        if (a.liability != 0) {
            setAccount(accNo, QStringLiteral("LiabilityGroup"), a.liability);
            setAccount(accNo, QStringLiteral("AssetGroup"), a.asset);
        }
        setAccount(accNo, QStringLiteral("DepartmentID"), a.department);
    }

    add({"1", QDate(2024, 3, 1), "S", "", "Starting balance", {{"002.001", "1000.00"}, {"002.003", "5000.00"}, {"001.000", "-6000.00"}}});
    add({"2", QDate(2024, 3, 3), "R", "100", "Sunday collection", {{"002.001", "500.00"}, {"003.001", "-500.00"}}});
    add({"3", QDate(2024, 3, 10), "R", "101", "Camp fees", {{"002.001", "300.00"}, {"003.002", "-300.00"}}});
    add({"5", QDate(2024, 3, 5), "J", "J1", "Petty cash float", {{"002.004", "300.00"}, {"002.001", "-300.00"}}});
    add({"11", QDate(2024, 4, 1), "J", "J2", "Deposit paid", {{"002.008", "100.00"}, {"002.001", "-100.00"}}});
    add({"12", QDate(2024, 4, 2), "J", "J3", "Deposit back", {{"002.001", "100.00"}, {"002.008", "-100.00"}}});
    add({"14", QDate(2024, 4, 3), "J", "J4", "Float out", {{"002.002", "25.00"}, {"002.001", "-25.00"}}});
    add({"15", QDate(2024, 4, 4), "J", "J5", "Float back", {{"002.001", "25.00"}, {"002.002", "-25.00"}}});
    add({"4", QDate(2024, 4, 5), "C", "100", "Organist", {{"004.001", "400.00"}, {"002.001", "-400.00"}}});
    add({"6", QDate(2024, 5, 2), "C", "102", "Hymn books", {{"004.003", "120.00"}, {"002.001", "-120.00"}}});
    add({"7", QDate(2024, 5, 15), "R", "103", "Concert tickets", {{"002.001", "80.00"}, {"003.003", "-80.00"}},
         "Paid at the door"});
    add({"8", QDate(2024, 5, 20), "J", "J6", "Tea", {{"005.001", "30.00"}, {"002.004", "-30.00"}}});
    add({"13", QDate(2024, 4, 20), "J", "J7", "Camp food", {{"004.002", "250.00"}, {"002.004", "-250.00"}}});
    add({"9", QDate(2024, 6, 1), "J", "J8", "Correction", {{"002.001", "0.00"}, {"003.001", "0.00"}}});
    add({"10", QDate(2024, 6, 10), "J", "J9", "Old fund", {{"002.005", "50.00"}, {"002.001", "-50.00"}}});
    add({"16", QDate(2024, 6, 12), "J", "J10", "Salary owed", {{"004.001", "200.00"}, {"002.006", "-200.00"}}});
}

void FinancialFixture::add(const Tx& tx)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes) "
                                         "VALUES (?, ?, ?, ?, ?, 'R', ?)"),
                          {QString::fromLatin1(tx.tNo), tx.date, QString::fromLatin1(tx.type), QString::fromLatin1(tx.docNo),
                           QString::fromLatin1(tx.detail),
                           *tx.notes ? QVariant(QString::fromLatin1(tx.notes)) : QVariant()},
                          dbFailOnError);
    int seq = 0;
    for (const auto& [accNo, amount] : tx.lines)
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {QString::fromLatin1(tx.tNo), seq++, accNo,
                               QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))},
                              dbFailOnError);
}

void FinancialFixture::setAccount(const QString& accNo, const QString& column, const QVariant& value)
{
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET ") + column + QStringLiteral(" = ? WHERE AccNo = ?"), {value, accNo},
                          dbFailOnError);
}

ReportOptions FinancialFixture::period(const QDate& from, const QDate& to, int sortOption)
{
    ReportOptions o;
    o.dateFrom = from;
    o.dateTo = to;
    o.sortOption = sortOption;
    return o;
}
