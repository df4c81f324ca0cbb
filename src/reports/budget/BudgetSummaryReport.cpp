#include "reports/budget/BudgetSummaryReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/Printout.h"
#include "reports/budget/BudgetLayout.h"

#include <array>

namespace {

const QString AccountFormat = QStringLiteral("^800|<2700|>1300|>1300|>1300|>1300|>1300");
const QString TotalsFormat = QStringLiteral("<3500|>1300|>1300|>1300|>1300|>1300");
constexpr int AccountBorder = 9;

// Month, year to date, budget to date, difference, year budget.
enum Cell { MonthCell, YearToDate, BudgetToDate, Difference, YearBudget, CellCount };
using Cells = std::array<Currency, CellCount>;

const QString LinesSum = QStringLiteral(
    "SELECT Sum(Amount) AS Total FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = "
    "TLines.AccNo) ON Transactions.TNo = TLines.TNo  WHERE Accounts.AccNo = ?");

Currency sumOf(const QString& sql, const QString& accNo)
{
    auto rs = MainDatabase->OpenRecordset(sql, {accNo}, dbOpenSnapshot);
    return rs->Fields(QStringLiteral("Total")).asCurrency();
}

QString cellsText(const Cells& cells)
{
    QString text;
    for (const Currency& c : cells)
        text += u'|' + BudgetLayout::Amount(c);
    return text;
}

// Each cell on its own: a negative one to the incomes, the others to the expenses.
void addBySign(const Cells& account, Cells& incomes, Cells& expenses)
{
    for (int i : {MonthCell, YearToDate, BudgetToDate, YearBudget})
        (account[std::size_t(i)] < Currency() ? incomes : expenses)[std::size_t(i)] += account[std::size_t(i)];
}

Currency yearBudgets(const char* condition)
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select Sum(Total) as STotal FROM Budgets ")
                                              + QString::fromLatin1(condition),
                                          dbOpenSnapshot);
    return rs->Fields(QStringLiteral("STotal")).asCurrency();
}

void plainHeading(VSPrinter& vp, const QString& text)
{
    vp.setText(QStringLiteral("\r\n"));
    vp.setFontSize(8);
    vp.setText(text);
    vp.setText(QStringLiteral("\r\n"));
    vp.setFontSize(7);
}

} // namespace

QString BudgetSummaryReport::AccountsSql()
{
    return QStringLiteral(" Select AccNo, AccName From Accounts  WHERE GroupNo = ? AND ACCGroup = False ORDER BY AccNo");
}

QString BudgetSummaryReport::MonthSql()
{
    return LinesSum + QStringLiteral(" AND TDate ") + WorkCalendar.sThisMonth();
}

QString BudgetSummaryReport::YearToDateSql()
{
    return LinesSum + QStringLiteral(" AND TDate BETWEEN ") + modCommon::QuoteSqlDate(WorkCalendar.StartOfThisYear())
           + QStringLiteral(" AND ") + modCommon::QuoteSqlDate(WorkCalendar.CurrentDate());
}

void BudgetSummaryReport::Print(const ReportOptions& options, frmReport& preview)
{
    const bool summary = options.summary == 1;
    const QString monthSql = MonthSql();
    const QString yearSql = YearToDateSql();
    const int months = WorkCalendar.MonthOrdinal();
    auto groups = BudgetLayout::IncomeExpenditureGroups();

    Printout out(preview);
    VSPrinter& vp = out.vp();
    vp.setOrientation(0);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(
        AppLanguage.GetString(QStringLiteral("Afwykings jaar tot datum - |Deviations year to date - "))
        + WorkCalendar.MonthName(short(WorkCalendar.StartOfThisMonth().month()), 0)));

    const QString accountHeader = BudgetLayout::ByLanguage("Rek Nr|Naam|Maand|JTD|JTD Begroot|Verskil|Jaar begroot",
                                                           "Acc No|Name|Month|YTD|YTD Budget|Difference|Year budget");
    const QString totalsHeader = BudgetLayout::ByLanguage("Naam|Maand|JTD|JTD Begroot|Verskil|Jaar begroot",
                                                          "Name|Month|YTD|YTD Budget|Difference|Year budget");
    Cells group{}, incomes{}, expenses{};
    bool summaryTable = false;
    Field groupNo = groups->Fields(QStringLiteral("GroupNo"));
    Field groupName = groups->Fields(QStringLiteral("AccName"));
    for (; !groups->Eof(); groups->MoveNext()) {
        auto accounts = MainDatabase->OpenRecordset(
            AccountsSql(), QVariantList{groupNo.asInt()}, dbOpenSnapshot);
        if (!accounts->Eof()) {
            bool groupFlag = true;
            AppendToTable = false;
            vp.setTableBorder(AccountBorder);
            // The group's accounts form a table of their own, which the group total continues;
            // the totals of "summary only" form one table over all groups.
            if (!summary)
                vp.StartTable();
            Field accNo = accounts->Fields(QStringLiteral("AccNo"));
            Field accName = accounts->Fields(QStringLiteral("AccName"));
            for (; !accounts->Eof(); accounts->MoveNext()) {
                const QString number = accNo.asString();
                Cells account{};
                account[MonthCell] = sumOf(monthSql, number);
                account[YearToDate] = sumOf(yearSql, number);
                auto budget = BudgetLayout::CurrentBudget(number);
                if (!budget->Eof()) {
                    account[YearBudget] = budget->Fields(QStringLiteral("Total")).asCurrency();
                    for (int i = 1; i <= months; ++i)
                        account[BudgetToDate] += BudgetLayout::Month(*budget, i);
                }
                account[Difference] = account[BudgetToDate] - account[YearToDate];
                for (int i : {MonthCell, YearToDate, BudgetToDate, YearBudget})
                    group[std::size_t(i)] += account[std::size_t(i)];
                addBySign(account, incomes, expenses);

                const Currency zero;
                if (account[MonthCell] != zero || account[YearToDate] != zero || account[YearBudget] != zero) {
                    if (groupFlag && !summary)
                        plainHeading(vp, groupName.asString());
                    groupFlag = false;
                    if (!summary)
                        vp.AddTable(AccountFormat, accountHeader, number + u'|' + accName.asString() + cellsText(account),
                                    {}, {}, AppendToTable);
                }
                AppendToTable = true;
            }
            if (!groupFlag) {
                group[Difference] = group[BudgetToDate] - group[YearToDate];
                const QString row = groupName.asString() + cellsText(group);
                if (summary) {
                    vp.AddTable(TotalsFormat, totalsHeader, row, {}, {}, summaryTable);
                    summaryTable = true;
                } else {
                    vp.AddTable(TotalsFormat, totalsHeader, row, {}, {}, AppendToTable);
                    vp.EndTable();
                }
                if (options.pageBreaks == 1)
                    vp.NewPage();
            }
        }
        group = Cells{};
    }

    plainHeading(vp, BudgetLayout::ByLanguage("Groot Totale", "Grand Totals"));
    const Currency incomeBudgets = yearBudgets("WHERE Year = 0 and Total < 0");
    const Currency expenseBudgets = yearBudgets("WHERE Year = 0 and Total > 0");
    const QString closingHeader = BudgetLayout::ByLanguage("|Maand|JTD|JTD Begroot|Verskil|Jaar begroot",
                                                           "|Month|YTD|YTD Budget|Difference|Year budget");
    incomes[Difference] = incomes[BudgetToDate] - incomes[YearToDate];
    expenses[Difference] = expenses[BudgetToDate] - expenses[YearToDate];
    // The incomes and expenses rows show the year budgets of the whole Budgets table, the net
    // row those of the listed accounts.
    Cells incomesRow = incomes;
    incomesRow[YearBudget] = incomeBudgets;
    Cells expensesRow = expenses;
    expensesRow[YearBudget] = expenseBudgets;
    Cells net{};
    for (std::size_t i = 0; i < net.size(); ++i)
        net[i] = incomes[i] + expenses[i];
    AppendToTable = false;
    const std::pair<const char*, const Cells*> closing[] = {
        {"Inkomste|Incomes", &incomesRow}, {"Uitgawes|Expenses", &expensesRow}, {"Verskil|Difference", &net}};
    for (const auto& [label, cells] : closing) {
        vp.AddTable(TotalsFormat, closingHeader, AppLanguage.GetString(QString::fromLatin1(label)) + cellsText(*cells),
                    {}, {}, AppendToTable);
        AppendToTable = true;
    }
    out.Finish();
}
