/*
 * Loads and saves one row of table Budgets for an account and a year. It converts between the
 * stored signed form and the window's form of unsigned amounts plus an income flag. Load takes the
 * flag from the sign of Total alone and drops the sign of every amount. Save writes all 13 amounts
 * back with the one sign the flag chooses.
 */
#include "ledger/budget/BudgetEntry.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/budget/BudgetYears.h"
#include "platform/db/Dao.h"

namespace BudgetEntry {

YearBudget Load(const QString& accNo, int year)
{
    YearBudget b;
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select * from budgets where Accno = ") + modCommon::QuoteSql(accNo)
                                              + QStringLiteral(" AND Year = ") + QString::number(year),
                                          dbOpenSnapshot);
    if (!rs->Eof()) {
        b.found = true;
        const Currency total = rs->Fields(QStringLiteral("Total")).asCurrency();
        b.income = total.isNegative();
        b.amounts[0] = total.abs();
        // The month signs are not checked; each month is kept by its absolute value.
        for (int m = 1; m <= 12; ++m)
            b.amounts[m] = rs->Fields(QStringLiteral("M%1").arg(m)).asCurrency().abs();
    }
    rs->Close();
    return b;
}

Outcome Save(const QString& accNo, int year, const Amounts& amounts, bool income)
{
    QString insert = QStringLiteral("INSERT INTO BUDGETS (AccNo, Year ,Total,  M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, "
                                    "M11, M12) VALUES (")
                     + modCommon::QuoteSql(accNo) + QStringLiteral(", ") + QString::number(year);
    // The array order, total and then months 1 to 12, must match the column list. With income set,
    // 100 is stored as -100; otherwise it is stored as 100.
    for (const Currency& a : amounts)
        insert += QStringLiteral(", ") + (income ? -a.abs() : a.abs()).toString();
    insert += QStringLiteral(")");
    // The delete comes first so the insert never meets an existing row for that account and year.
    // Both run in one transaction, so a failed insert leaves the old row in place.
    return BudgetYears::RunInOneTransaction(
        {QStringLiteral("Delete from Budgets where accno = ") + modCommon::QuoteSql(accNo) + QStringLiteral(" AND Year = ")
             + QString::number(year),
         insert});
}

} // namespace BudgetEntry
