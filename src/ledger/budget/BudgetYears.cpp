/*
 * Runs the budget-year commands as lists of SQL statements through one executor inside modCommon's
 * transaction wrapper. Age, Copy and AgeAccount first check the Budgets right and return a silent
 * refusal without it. Age and Copy add a Done message once the transaction went through. A hook
 * kept in a function-local static is called before each statement when set, so a test can watch
 * the run or make it fail.
 */
#include "ledger/budget/BudgetYears.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

namespace {

BudgetYears::StatementHook& hookRef()
{
    static BudgetYears::StatementHook hook;
    return hook;
}

// The three aging steps, in the order that keeps one row per account and year.
QStringList agingStatements(const QString& condition)
{
    // Year 2 is cleared first so year 0 can move into it without making two rows. Year 1 then
    // moves into the freed year 0. For example, rows for years 0, 1 and 2 become the old 0 as year
    // 2 and the old 1 as year 0, with no year 1 left. The condition is appended to each statement
    // and is empty for all accounts.
    return {QStringLiteral("Delete from Budgets where year = 2") + condition,
            QStringLiteral("Update Budgets set Year = 2 where year = 0") + condition,
            QStringLiteral("Update Budgets set Year = 0 where year = 1") + condition};
}

void execute(const QStringList& statements)
{
    for (const QString& sql : statements) {
        // A hook that throws ends the loop before its statement runs, so the run fails as a
        // database error would.
        if (hookRef())
            hookRef()(sql);
        MainDatabase->Execute(sql, dbFailOnError);
    }
}

// A command that went through says so.
Outcome withDone(Outcome outcome)
{
    if (outcome.done())
        outcome.addMessage(txt("Klaar|Done"), BoxCodes::Information);
    return outcome;
}

// Without the Budgets right nothing runs and nothing is said.
Outcome notAllowed()
{
    return Outcome::Silent(Outcome::Kind::Refused);
}

} // namespace

namespace BudgetYears {

bool MayChangeBudgets()
{
    return CurrentUser.Budgets();
}

void setStatementHook(StatementHook hook)
{
    hookRef() = std::move(hook);
}

Outcome RunInOneTransaction(const QStringList& statements)
{
    return modCommon::TransactionOutcome([&statements] { execute(statements); });
}

Outcome Age()
{
    if (!MayChangeBudgets())
        return notAllowed();
    return withDone(RunInOneTransaction(agingStatements(QString())));
}

Outcome Copy()
{
    if (!MayChangeBudgets())
        return notAllowed();
    // Next year's rows are cleared before the copy, so each account ends with at most one year-1
    // row.
    const QStringList statements = {
        QStringLiteral("DELETE FROM Budgets WHERE Year = 1"),
        QStringLiteral("Insert Into Budgets (AccNo, Year, Total, M1, m2, m3, m4, m5, m6, m7, m8 ,m9, m10, m11, m12) "
                       "SELECT AccNo, 1, Total, M1, m2, m3, m4, m5, m6, m7, m8 ,m9, m10, m11, m12 from Budgets "
                       "WHERE year = 0")};
    return withDone(RunInOneTransaction(statements));
}

Outcome AgeAccount(const QString& accNo)
{
    if (!MayChangeBudgets())
        return notAllowed();
    // Unlike Age, this adds no Done message on success.
    return RunInOneTransaction(agingStatements(QStringLiteral(" and accno = ") + modCommon::QuoteSql(accNo)));
}

} // namespace BudgetYears
