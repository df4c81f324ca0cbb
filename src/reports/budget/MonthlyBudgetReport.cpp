#include "reports/budget/MonthlyBudgetReport.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/Printout.h"
#include "reports/budget/BudgetLayout.h"

#include <array>

namespace {

const QString Format = QStringLiteral("^700|<2800|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");

using BudgetLayout::YearCell;
using Cells = BudgetLayout::MonthCells;

} // namespace

void MonthlyBudgetReport::Print(const ReportOptions&, frmReport& preview)
{
    const QString header = BudgetLayout::MonthColumnsHeader();
    Printout out(preview);
    VSPrinter& vp = out.vp();
    vp.setFontSize(7);
    vp.setOrientation(1);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(QStringLiteral("Maandelikse Begroting|Monthly Budget")));

    auto groups = BudgetLayout::IncomeExpenditureGroups();
    Field groupNo = groups->Fields(QStringLiteral("GroupNo"));
    Field groupName = groups->Fields(QStringLiteral("AccName"));
    Cells group{}, grand{};
    for (; !groups->Eof(); groups->MoveNext()) {
        auto accounts = MainDatabase->OpenRecordset(
            QStringLiteral("SELECT Accounts.AccNo, Accounts.AccName FROM Accounts WHERE Accounts.GroupNo = ? "
                           "AND Accounts.AccType = ?  AND ACCGroup = False  ORDER BY Accounts.AccNo"),
            {groupNo.asInt(), QVariant::fromValue(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
        AppendToTable = false;
        vp.setText(QStringLiteral("\r\n") + groupName.asString() + QStringLiteral("\r\n"));
        vp.setFontSize(7);
        Field accNo = accounts->Fields(QStringLiteral("AccNo"));
        Field accName = accounts->Fields(QStringLiteral("AccName"));
        for (; !accounts->Eof(); accounts->MoveNext()) {
            auto budget = BudgetLayout::CurrentBudget(accNo.asString());
            QString row = accNo.asString() + u'|' + accName.asString();
            if (budget->Eof()) {
                for (int i = 0; i <= 12; ++i)
                    row += QStringLiteral("|0.00");
            } else {
                Cells account{};
                account[YearCell] = budget->Fields(QStringLiteral("Total")).asCurrency();
                for (int i = 1; i <= 12; ++i)
                    account[std::size_t(i)] = BudgetLayout::Month(*budget, i);
                for (std::size_t i = 1; i <= YearCell; ++i) {
                    group[i] += account[i];
                    grand[i] += account[i];
                }
                row += BudgetLayout::YearAndMonths(account);
            }
            out.Row(Format, header, row);
        }
        vp.AddTable(Format, header, u'|' + groupName.asString() + BudgetLayout::YearAndMonths(group), {}, {}, AppendToTable);
        vp.setText(QStringLiteral("\r\n"));
        vp.setFontSize(7);
        group = Cells{};
    }
    vp.AddTable(Format, header,
                u'|' + AppLanguage.GetString(QStringLiteral("Groot totaal|Grand Total")) + BudgetLayout::YearAndMonths(grand), {}, {},
                AppendToTable);
    out.Finish();
}
