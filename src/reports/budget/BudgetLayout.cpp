#include "reports/budget/BudgetLayout.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "reports/Printout.h"

namespace BudgetLayout {

const QString GroupsSql =
    QStringLiteral("SELECT AccNo, AccName, GroupNo from accounts where AccGroup = True AND AccType = ? ORDER BY AccNo");
const QString CurrentBudgetSql = QStringLiteral("Select * from budgets where Year = 0 and AccNo = ?");

QString ByLanguage(const char* afrikaans, const char* english)
{
    return QString::fromUtf8(AppLanguage.Language() == 0 ? afrikaans : english);
}

QString Amount(Currency value)
{
    return vb::Format(value, QStringLiteral("#,##0.00"));
}

QString YearAndMonths(const MonthCells& cells)
{
    QString text = u'|' + Amount(cells[YearCell]);
    for (std::size_t i = 1; i <= 12; ++i)
        text += u'|' + Amount(cells[i]);
    return text;
}

QString MonthColumnsHeader()
{
    return ByLanguage("Rek Nr|Naam|Totaal", "Acc No|Name|Total") + Printout::FinancialMonthColumns();
}

std::shared_ptr<Recordset> IncomeExpenditureGroups()
{
    return MainDatabase->OpenRecordset(GroupsSql, {QVariant::fromValue(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
}

std::shared_ptr<Recordset> CurrentBudget(const QString& accNo)
{
    return MainDatabase->OpenRecordset(CurrentBudgetSql, {accNo}, dbOpenSnapshot);
}

Currency Month(Recordset& budget, int i)
{
    return budget.Fields(QStringLiteral("M") + QString::number(i)).asCurrency();
}

} // namespace BudgetLayout
