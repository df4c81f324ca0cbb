/*
 * Builds the small chart of accounts, and the postings and budgets that the chart tests read, in
 * the global main database. The constructor sets the language and adds two balance groups. The
 * destructor sets the budget, ledger-view and picker hooks back to empty. The helpers either
 * execute SQL with dbFailOnError, so a bad statement fails, or open a snapshot and read the first
 * field of its first row. Rows go straight into the tables, so a test sees exactly what it wrote.
 */
#include "ChartFixture.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/budget/BudgetYears.h"
#include "ledger/ui/LedgerViewHook.h"
#include "ledger/ui/frmPickAccount.h"
#include "platform/db/Dao.h"

ChartFixture::ChartFixture()
{
    AppLanguage.setLanguage(1);
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Vaste bates|Fixed assets', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (110, 'Korttermyn|Current liabilities', 2)"));
}

ChartFixture::~ChartFixture()
{
    BudgetYears::setStatementHook({});
    LedgerViewHook::setHooks({}, {});
    frmPickAccount::setBeeper({});
}

void ChartFixture::exec(const QString& sql)
{
    MainDatabase->Execute(sql, dbFailOnError);
}

QVariant ChartFixture::scalar(const QString& sql)
{
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    // An empty result gives a null QVariant, so a test can tell no row apart from a stored zero.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

Currency ChartFixture::money(const QString& sql)
{
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    // No row reads as a default Currency rather than failing.
    return rs->Eof() ? Currency() : rs->Fields(0).asCurrency();
}

int ChartFixture::count(const QString& sql)
{
    return int(MainDatabase->OpenRecordset(sql, dbOpenSnapshot)->RecordCount());
}

void ChartFixture::addAccount(const QString& accNo, const QString& name, int type, long asset, long liability)
{
    // An account number ending in .000 is stored as a group, except 001.000: so 002.000 is a
    // group, while 002.001 and 001.000 are not.
    const bool group = accNo.endsWith(QLatin1String(".000")) && accNo != QLatin1String("001.000");
    // GroupNo and MinorNo are cut from the number, so 004.003 gives 4 and 3; every account gets
    // DepartmentID 1.
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                         "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                          {accNo, type, group, accNo.left(3).toInt(), accNo.mid(4).toInt(), name, qlonglong(asset),
                           qlonglong(liability)},
                          dbFailOnError);
}

void ChartFixture::post(const QString& type, const QString& accNo, const QString& amount)
{
    // Each call takes the next transaction number and makes a one-line transaction with status R
    // on the date fixed in the SQL. The amount goes into the SQL unquoted, so it is read as a
    // number.
    const QString tno = QString::number(m_nextTNo++);
    exec(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, Status) VALUES ('%1', #06/01/2024#, '%2', 'R')")
             .arg(tno, type));
    exec(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ('%1', 0, '%2', %3)").arg(tno, accNo, amount));
}

void ChartFixture::addBudget(const QString& accNo, int year, const QString& total, const QString& month)
{
    QString sql = QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, "
                                 "M12) VALUES ('%1', %2, %3")
                      .arg(accNo)
                      .arg(year)
                      .arg(total);
    // The same month amount fills all twelve columns M1 to M12; the total is written as given and
    // is not derived from them.
    for (int m = 1; m <= 12; ++m)
        sql += QStringLiteral(", ") + month;
    exec(sql + QStringLiteral(")"));
}

// The balance-sheet, bank, cash and plain accounts get asset group 500 and liability group 100.
// The income and expenditure accounts are added without groups.
void ChartFixture::smallChart()
{
    addAccount(QStringLiteral("001.000"), QStringLiteral("Ledger"), AccountType::Ledger, 1, 1);
    addAccount(QStringLiteral("002.000"), QStringLiteral("Bank and cash"), AccountType::BalanceSheet, 500, 100);
    addAccount(QStringLiteral("002.001"), QStringLiteral("Cheque account"), AccountType::BankAccount, 500, 100);
    addAccount(QStringLiteral("002.002"), QStringLiteral("Petty cash"), AccountType::Cash, 500, 100);
    addAccount(QStringLiteral("003.000"), QStringLiteral("Income"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("003.002"), QStringLiteral("Thanksgiving"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("004.000"), QStringLiteral("Expenses"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("004.001"), QStringLiteral("Electricity"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("004.002"), QStringLiteral("Salaries"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("004.003"), QStringLiteral("Youth ministry"), AccountType::IncomeAndExpenditure);
    addAccount(QStringLiteral("005.000"), QStringLiteral("Liabilities"), AccountType::BalanceSheet, 500, 100);
    addAccount(QStringLiteral("005.001"), QStringLiteral("Building fund"), AccountType::Account, 500, 100);
}
