/*
 * Supplies the budget reports' shared queries and cell text. It opens the income and expenditure
 * group headers as a recordset, and it reads the current year's budgets into MonthCells arrays
 * keyed by account number.
 */
#include "reports/budget/BudgetLayout.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <vector>

namespace BudgetLayout {

const QString GroupsSql =
    QStringLiteral("SELECT AccNo, AccName, GroupNo from accounts where AccGroup = True AND AccType = ? ORDER BY AccNo");
const QString CurrentBudgetsSql = QStringLiteral(
    "SELECT Accounts.AccNo, Budgets.Total, Budgets.M1, Budgets.M2, Budgets.M3, Budgets.M4, Budgets.M5, Budgets.M6, "
    "Budgets.M7, Budgets.M8, Budgets.M9, Budgets.M10, Budgets.M11, Budgets.M12 "
    "FROM Accounts INNER JOIN Budgets ON Accounts.AccNo = Budgets.AccNo WHERE Budgets.Year = 0 AND Accounts.AccGroup = False");

QString Amount(Currency value)
{
    return vb::Format(value, QStringLiteral("#,##0.00"));
}

QStringList YearAndMonths(const MonthCells& cells)
{
    // The year cell comes first, then months 1 to 12, giving 13 strings. Cell 0 is never read.
    QStringList out{Amount(cells[YearCell])};
    for (std::size_t i = 1; i <= 12; ++i)
        out << Amount(cells[i]);
    return out;
}

std::shared_ptr<Recordset> IncomeExpenditureGroups()
{
    return MainDatabase->OpenRecordset(GroupsSql, {QVariant::fromValue(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
}

QHash<QString, MonthCells> CurrentBudgets()
{
    QHash<QString, MonthCells> budgets;
    auto rs = MainDatabase->OpenRecordset(CurrentBudgetsSql, dbOpenSnapshot);
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field total = rs->Fields(QStringLiteral("Total"));
    std::vector<Field> months;
    // The twelve month fields are looked up once, and the loop reads them again on each row as the
    // cursor moves.
    for (int i = 1; i <= 12; ++i)
        months.push_back(rs->Fields(QStringLiteral("M") + QString::number(i)));
    for (; !rs->Eof(); rs->MoveNext()) {
        // operator[] creates a zeroed entry for a new account. A second row with the same number
        // overwrites the first.
        MonthCells& cells = budgets[accNo.asString()];
        cells[YearCell] = total.asCurrency();
        // An empty month reads as 0.
        for (std::size_t i = 1; i <= 12; ++i)
            cells[i] = months[i - 1].asCurrency();
    }
    return budgets;
}

} // namespace BudgetLayout
