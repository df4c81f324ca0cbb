/*
 * Prints each income and expenditure group's accounts with their current budget for the year and
 * the twelve months, a total row under each group, and a grand total. One hash read at the start
 * supplies every account's budget. Each group then runs one parameterised account query, with
 * group number and account type bound. Group cells are reset after each group, while the grand
 * cells run through to the end.
 */
#include "reports/budget/MonthlyBudgetReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/budget/BudgetLayout.h"

#include <QHash>

namespace {

// Account number, name, then thirteen right-aligned amount columns, the first wider than the rest.
const QString Format = QStringLiteral("^700|<2800|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");

using BudgetLayout::YearCell;
using Cells = BudgetLayout::MonthCells;

} // namespace

ReportResult MonthlyBudgetReport::Print(const ReportOptions&)
{
    const QStringList header = Printout::AccountTotalMonthsHeader();
    Printout out;
    VSPrinter& vp = out.vp();
    vp.setFontSize(7);
    vp.setOrientation(VSPrinter::orLandscape);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(QStringLiteral("Maandelikse Begroting|Monthly Budget")));

    // Every account's budget read at once, not a query per account.
    const QHash<QString, Cells> budgets = BudgetLayout::CurrentBudgets();
    auto groups = BudgetLayout::IncomeExpenditureGroups();
    Field groupNo = groups->Fields(QStringLiteral("GroupNo"));
    Field groupName = groups->Fields(QStringLiteral("AccName"));
    Cells group{}, grand{};
    for (; !groups->Eof(); groups->MoveNext()) {
        // Only accounts of this group that are of the income and expenditure type and not group
        // headers, in account number order.
        auto accounts = MainDatabase->OpenRecordset(
            QStringLiteral("SELECT Accounts.AccNo, Accounts.AccName FROM Accounts WHERE Accounts.GroupNo = ? "
                           "AND Accounts.AccType = ?  AND ACCGroup = False  ORDER BY Accounts.AccNo"),
            {groupNo.asInt(), QVariant::fromValue(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
        // Each group's rows start a new table under the group's name instead of continuing the
        // previous group's.
        out.setContinuesTable(false);
        vp.setText(QStringLiteral("\r\n") + groupName.asString() + QStringLiteral("\r\n"));
        // Resets the size after the heading text, for the rows that follow.
        vp.setFontSize(7);
        Field accNo = accounts->Fields(QStringLiteral("AccNo"));
        Field accName = accounts->Fields(QStringLiteral("AccName"));
        for (; !accounts->Eof(); accounts->MoveNext()) {
            // An account without a budget prints and counts as zeros.
            const Cells account = budgets.value(accNo.asString());
            // Cells 1 through YearCell add to both totals. Cell 0 is not summed.
            for (std::size_t i = 1; i <= YearCell; ++i) {
                group[i] += account[i];
                grand[i] += account[i];
            }
            out.Row(Format, header, QStringList{accNo.asString(), accName.asString()} + BudgetLayout::YearAndMonths(account));
        }
        // Printed even when the group had no accounts, which then gives a row of zeros. It
        // continues the group's table when one was started.
        vp.AddTableCells(Format, header, QStringList{QString(), groupName.asString()} + BudgetLayout::YearAndMonths(group),
                         out.ContinuesTable());
        vp.setText(QStringLiteral("\r\n"));
        vp.setFontSize(7);
        // The grand cells keep running while the group starts again at zero.
        group = Cells{};
    }
    vp.AddTableCells(Format, header,
                     QStringList{QString(), txt(QStringLiteral("Groot totaal|Grand Total"))}
                         + BudgetLayout::YearAndMonths(grand),
                     out.ContinuesTable());
    return out.Finish();
}
