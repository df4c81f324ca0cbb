/*
 * Builds the budget traffic-light figures in two passes. The first maps each account number,
 * upper-cased, to the Total of its last budget row. The second walks the per-account ledger sums
 * in name order, drops accounts with no budget and folds consecutive accounts of equal name into
 * one Light. Colour then grades a Light's actual against its budget.
 */
#include "reports/budget/BudgetLights.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QHash>

namespace BudgetLights {

std::vector<Light> Load()
{
    // Budgets in key order, so the last row of an account is its greatest year.
    QHash<QString, Currency> lastBudget;
    {
        auto budgets = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo, Total FROM Budgets ORDER BY AccNo, [Year]"),
                                                   dbOpenSnapshot);
        Field accNo = budgets->Fields(QStringLiteral("AccNo"));
        Field total = budgets->Fields(QStringLiteral("Total"));
        for (; !budgets->Eof(); budgets->MoveNext())
            lastBudget.insert(accNo.asString().toUpper(), total.asCurrency());
    }
    auto actuals = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Accounts.AccName, Accounts.AccNo, Sum(TLines.Amount) AS Actual "
                       " FROM Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo "
                       " GROUP BY Accounts.AccName, Accounts.AccNo ORDER BY Accounts.AccName, Accounts.AccNo"),
        dbOpenSnapshot);
    Field accName = actuals->Fields(QStringLiteral("AccName"));
    Field accNo = actuals->Fields(QStringLiteral("AccNo"));
    Field actual = actuals->Fields(QStringLiteral("Actual"));
    std::vector<Light> lights;
    for (; !actuals->Eof(); actuals->MoveNext()) {
        const auto budget = lastBudget.constFind(accNo.asString().toUpper());
        if (budget == lastBudget.constEnd())
            continue;
        const QString name = accName.asString();
        // Names compare as the database groups them, without regard to case; the account
        // latest in key order gives the budget.
        if (!lights.empty() && lights.back().accName.compare(name, Qt::CaseInsensitive) == 0) {
            // The budget is replaced, not added, while actuals are summed. Two accounts named
            // alike with budgets 100 and 50 and actuals 30 and 20 give budget 50 and actual 50.
            lights.back().budget = *budget;
            lights.back().actual += actual.asCurrency();
        } else {
            lights.push_back({name, *budget, actual.asCurrency()});
        }
    }
    return lights;
}

QString Colour(Currency budget, Currency actual)
{
    if (actual == budget)
        return QString();
    const bool income = budget < Currency();
    // A budget of -100 with an actual of -150 is Green (more income). A budget of 100 with an
    // actual of 80 is Red.
    const bool beyond = income ? actual < budget : actual > budget;
    return beyond ? QStringLiteral("Green") : QStringLiteral("Red");
}

} // namespace BudgetLights
