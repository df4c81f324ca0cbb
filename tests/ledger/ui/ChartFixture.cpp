/*
 * Switches the program to English and adds two extra balance-sheet headings, then offers tests
 * static SQL helpers over MainDatabase plus writers for postings, budgets and a small chart of
 * accounts. The destructor clears the budget statement hook, the ledger view hooks and the
 * picker's beeper. Those hooks are static, and the tests hand them lambdas that capture their own
 * locals or `this`, so a test's callables must not reach the next one.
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
    // Headings 510 and 110 sit beside the template's defaults, so a test that deletes 100 and 500
    // still finds one heading on each side for the root.
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Vaste bates|Fixed assets', 2)"));
    exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (110, 'Korttermyn|Current liabilities', 2)"));
}

ChartFixture::~ChartFixture()
{
    // Empty callables replace whatever a test installed, since the hooks outlive the fixture.
    BudgetYears::setStatementHook({});
    LedgerViewHook::setHooks({}, {});
    frmPickAccount::setBeeper({});
}

void ChartFixture::exec(const QString& sql)
{
    // dbFailOnError makes a failing statement raise an error rather than pass silently, so a bad
    // seed row stops the test at once.
    MainDatabase->Execute(sql, dbFailOnError);
}

QVariant ChartFixture::scalar(const QString& sql)
{
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    // No row gives a null QVariant, so a missing row is told apart from a stored zero or empty
    // value.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

Currency ChartFixture::money(const QString& sql)
{
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    // No row gives a default Currency rather than failing.
    return rs->Eof() ? Currency() : rs->Fields(0).asCurrency();
}

int ChartFixture::count(const QString& sql)
{
    return int(MainDatabase->OpenRecordset(sql, dbOpenSnapshot)->RecordCount());
}

void ChartFixture::post(const QString& type, const QString& accNo, const QString& amount)
{
    // Each call takes the next transaction number from m_nextTNo, starting at 1, so postings in
    // one test never share a number. The amount must parse, because the optional from
    // Currency::parse is dereferenced.
    TestBooks().addTransaction({.tNo = QString::number(m_nextTNo++), .date = QDate(2024, 6, 1), .type = type,
                                .status = QStringLiteral("R"), .lines = {{accNo, *Currency::parse(amount)}}});
}

void ChartFixture::addBudget(const QString& accNo, int year, const QString& total, const QString& month)
{
    // For addBudget("003.001", 0, "-1200") this builds VALUES ('003.001', 0, -1200, 0, 0, … 0)
    // with twelve month values. The values go in unquoted, so total and month must be SQL numbers.
    QString sql = QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, "
                                 "M12) VALUES ('%1', %2, %3")
                      .arg(accNo)
                      .arg(year)
                      .arg(total);
    for (int m = 1; m <= 12; ++m)
        sql += QStringLiteral(", ") + month;
    exec(sql + QStringLiteral(")"));
}

void ChartFixture::smallChart()
{
    using namespace AccountType;
    TestBooks books;
    // Rows that name no type or headings (the 003 and 004 income and expense rows) leave them to
    // TestBooks::Account's defaults.
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "001.000", .name = "Ledger", .type = Ledger, .assetGroup = 1, .liabilityGroup = 1},
             {.accNo = "002.000", .name = "Bank and cash", .type = BalanceSheet, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = "002.001", .name = "Cheque account", .type = BankAccount, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = "002.002", .name = "Petty cash", .type = Cash, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = "003.000", .name = "Income"},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Thanksgiving"},
             {.accNo = "004.000", .name = "Expenses"},
             {.accNo = "004.001", .name = "Electricity"},
             {.accNo = "004.002", .name = "Salaries"},
             {.accNo = "004.003", .name = "Youth ministry"},
             {.accNo = "005.000", .name = "Liabilities", .type = BalanceSheet, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = "005.001", .name = "Building fund", .type = Account, .assetGroup = 500, .liabilityGroup = 100},
         })
        books.addAccount(TestBooks::charted(a));
}
