/*
 * Prints budget against actual for every income and expenditure account, grouped, with group
 * totals and closing incomes, expenses and net rows. Print loads all figures up front into hashes
 * keyed by group or account number: the group list, each group's accounts, the month and
 * year-to-date sums from MovementSql, and the current budgets. It then walks the groups, building
 * each account's five cells and adding them to the group and to the income or expense totals. The
 * grand total rows come last. Two extra queries supply the whole Budgets table's year budgets for
 * the income and expense rows.
 */
#include "reports/budget/BudgetSummaryReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/budget/BudgetLayout.h"

#include <QHash>
#include <array>
#include <vector>

namespace {

// Alignment and width per column. The account rows have seven columns (number, name and the five
// amounts), and the totals rows have six, with a wider name column.
const QString AccountFormat = QStringLiteral("^800|<2700|>1300|>1300|>1300|>1300|>1300");
const QString TotalsFormat = QStringLiteral("<3500|>1300|>1300|>1300|>1300|>1300");
constexpr int AccountBorder = 9;

// Month, year to date, budget to date, difference, year budget.
enum Cell { MonthCell, YearToDate, BudgetToDate, Difference, YearBudget, CellCount };
using Cells = std::array<Currency, CellCount>;

// One listed account: its number is the key into the movement and budget hashes, and its name is
// printed beside it.
struct Account
{
    QString accNo;
    QString accName;
};

// Each group's accounts in account number order, by group number.
QHash<int, std::vector<Account>> accountsByGroup()
{
    // The Field handles are fetched once and read again on each row after MoveNext. Rows with a
    // Null group number are dropped. push_back keeps the query's account number order inside each
    // group.
    QHash<int, std::vector<Account>> groups;
    auto rs = MainDatabase->OpenRecordset(BudgetSummaryReport::AccountsSql(), dbOpenSnapshot);
    Field groupNo = rs->Fields(QStringLiteral("GroupNo"));
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field accName = rs->Fields(QStringLiteral("AccName"));
    for (; !rs->Eof(); rs->MoveNext())
        if (!groupNo.isNull())
            groups[groupNo.asInt()].push_back(Account{accNo.asString(), accName.asString()});
    return groups;
}

// An account's ledger sums for the two periods; both start at zero.
struct Movement
{
    Currency month;
    Currency yearToDate;
};

QHash<QString, Movement> movementByAccount()
{
    // operator[] creates a zeroed Movement on an account's first row, so a repeated key adds to
    // the sums rather than replacing them.
    QHash<QString, Movement> movement;
    auto rs = MainDatabase->OpenRecordset(BudgetSummaryReport::MovementSql(), dbOpenSnapshot);
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field month = rs->Fields(QStringLiteral("MonthTotal"));
    Field year = rs->Fields(QStringLiteral("YearTotal"));
    // Lines whose account number differs from the account's only in case meet in one account.
    for (; !rs->Eof(); rs->MoveNext()) {
        Movement& m = movement[accNo.asString()];
        m.month += month.asCurrency();
        m.yearToDate += year.asCurrency();
    }
    return movement;
}

// Texts of all five cells in Cell order, Difference included.
QStringList amountCells(const Cells& cells)
{
    QStringList out;
    for (const Currency& c : cells)
        out << BudgetLayout::Amount(c);
    return out;
}

// Each cell on its own: a negative one to the incomes, the others to the expenses.
void addBySign(const Cells& account, Cells& incomes, Cells& expenses)
{
    // Difference is left out because it is worked out from the summed cells afterwards. A zero
    // cell goes to the expenses. For example, a month of -100 and a year to date of 50 add -100 to
    // incomes[MonthCell] and 50 to expenses[YearToDate].
    for (int i : {MonthCell, YearToDate, BudgetToDate, YearBudget})
        (account[std::size_t(i)] < Currency() ? incomes : expenses)[std::size_t(i)] += account[std::size_t(i)];
}

// Sum of the Budgets table's Total over the rows the given WHERE clause selects. It reads one row,
// one column.
Currency yearBudgets(const char* condition)
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select Sum(Total) as STotal FROM Budgets ")
                                              + QString::fromLatin1(condition),
                                          dbOpenSnapshot);
    return rs->Fields(QStringLiteral("STotal")).asCurrency();
}

// Blank line, then the text at size 8, then size 7 again for the rows that follow.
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
    return QStringLiteral("SELECT AccNo, AccName, GroupNo FROM Accounts WHERE AccGroup = False ORDER BY AccNo");
}

// The WHERE keeps only lines dated in either period, and each IIf then routes a line's amount into
// one column or both. A line dated in this month and also inside the year to date counts in
// MonthTotal and in YearTotal.
QString BudgetSummaryReport::MovementSql()
{
    // One pass over the lines for both periods, account by account: the lines come from the
    // account index in account order, so the sums need no sort, and each line's date from the
    // covering (TNo, TDate) index. Lines whose account number differs from the account's only in
    // case meet in one account.
    const QString month = WorkCalendar.sThisMonth();
    // sThisMonth() is used as the tail of a TDate condition, like this BETWEEN clause, so both
    // texts must read as a predicate after "Transactions.TDate ".
    const QString yearToDate = QStringLiteral("BETWEEN ") + modCommon::QuoteSqlDate(WorkCalendar.StartOfThisYear())
                               + QStringLiteral(" AND ") + modCommon::QuoteSqlDate(WorkCalendar.CurrentDate());
    return QStringLiteral("SELECT Accounts.AccNo, Sum(IIf(Transactions.TDate ") + month
           + QStringLiteral(", TLines.Amount, 0)) AS MonthTotal, Sum(IIf(Transactions.TDate ") + yearToDate
           + QStringLiteral(", TLines.Amount, 0)) AS YearTotal "
                            "FROM (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "INNER JOIN Transactions ON TLines.TNo = Transactions.TNo "
                            "WHERE Accounts.AccGroup = False AND ((Transactions.TDate ")
           + month + QStringLiteral(") OR (Transactions.TDate ") + yearToDate + QStringLiteral(")) GROUP BY Accounts.AccNo");
}

// The cells come from the hashes, so accounts without movement or without a budget get zeros.
ReportResult BudgetSummaryReport::Print(const ReportOptions& options)
{
    const bool summary = options.summary == 1;
    // Position of the work date's month in the financial year. It bounds the budget months summed
    // into BudgetToDate.
    const int months = WorkCalendar.MonthOrdinal();
    // Every figure comes from these few statements, read once.
    auto groups = BudgetLayout::IncomeExpenditureGroups();
    const QHash<int, std::vector<Account>> accountsOf = accountsByGroup();
    const QHash<QString, Movement> movement = movementByAccount();
    const QHash<QString, BudgetLayout::MonthCells> budgets = BudgetLayout::CurrentBudgets();

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(
        txt(QStringLiteral("Afwykings jaar tot datum - |Deviations year to date - "))
        + WorkCalendar.MonthName(short(WorkCalendar.StartOfThisMonth().month()), 0)));

    const QStringList accountHeader = Printout::Captions(txt(
        "Rek Nr|Naam|Maand|JTD|JTD Begroot|Verskil|Jaar begroot", "Acc No|Name|Month|YTD|YTD Budget|Difference|Year budget"));
    const QStringList totalsHeader = Printout::Captions(txt(
        "Naam|Maand|JTD|JTD Begroot|Verskil|Jaar begroot", "Name|Month|YTD|YTD Budget|Difference|Year budget"));
    // group collects one group at a time and is reset after each; incomes and expenses run across
    // the whole report.
    Cells group{}, incomes{}, expenses{};
    // Whether the one summary table has started. The first totals row opens it and the later ones
    // continue it.
    bool summaryTable = false;
    Field groupNo = groups->Fields(QStringLiteral("GroupNo"));
    Field groupName = groups->Fields(QStringLiteral("AccName"));
    for (; !groups->Eof(); groups->MoveNext()) {
        // Groups without any listed account print nothing.
        const auto accounts = accountsOf.constFind(groupNo.asInt());
        if (accounts != accountsOf.constEnd()) {
            // Stays true until the group prints its first account. It delays the heading until
            // then and decides whether the group total appears.
            bool groupFlag = true;
            vp.setTableBorder(AccountBorder);
            // The group's accounts form a table of their own, which the group total continues;
            // the totals of "summary only" form one table over all groups.
            if (!summary)
                vp.StartTable();
            for (const Account& listed : *accounts) {
                const QString& number = listed.accNo;
                Cells account{};
                const auto lines = movement.constFind(number);
                if (lines != movement.constEnd()) {
                    account[MonthCell] = lines->month;
                    account[YearToDate] = lines->yearToDate;
                }
                const auto budget = budgets.constFind(number);
                if (budget != budgets.constEnd()) {
                    account[YearBudget] = (*budget)[BudgetLayout::YearCell];
                    // Budget cells 1 through the month ordinal. For example, in the third
                    // financial month cells 1, 2 and 3 add up to the budget to date.
                    for (std::size_t i = 1; i <= std::size_t(months); ++i)
                        account[BudgetToDate] += (*budget)[i];
                }
                // Positive when less was spent or received than budgeted to date.
                account[Difference] = account[BudgetToDate] - account[YearToDate];
                // Every listed account counts in the group and in the sign totals, including one
                // whose row is not printed.
                for (int i : {MonthCell, YearToDate, BudgetToDate, YearBudget})
                    group[std::size_t(i)] += account[std::size_t(i)];
                addBySign(account, incomes, expenses);

                const Currency zero;
                // An account with no month movement, no year-to-date movement and no year budget
                // is not printed. Its budget to date still counts in the totals.
                if (account[MonthCell] != zero || account[YearToDate] != zero || account[YearBudget] != zero) {
                    if (groupFlag && !summary)
                        plainHeading(vp, groupName.asString());
                    groupFlag = false;
                    if (!summary)
                        out.Row(AccountFormat, accountHeader, QStringList{number, listed.accName} + amountCells(account));
                }
            }
            // A group with no printed account gets no total row and no page break.
            if (!groupFlag) {
                // Worked out from the summed cells, which gives the same figure as adding the
                // accounts' differences.
                group[Difference] = group[BudgetToDate] - group[YearToDate];
                const QStringList row = QStringList{groupName.asString()} + amountCells(group);
                if (summary) {
                    vp.AddTableCells(TotalsFormat, totalsHeader, row, summaryTable);
                    summaryTable = true;
                } else {
                    out.ContinueRow(TotalsFormat, totalsHeader, row);
                    // Closes the table the group opened before its first account.
                    vp.EndTable();
                }
                if (options.pageBreaks == 1)
                    vp.NewPage();
            }
        }
        // Reset for every group, whether or not it printed anything.
        group = Cells{};
    }

    plainHeading(vp, txt("Groot Totale", "Grand Totals"));
    const Currency incomeBudgets = yearBudgets("WHERE Year = 0 and Total < 0");
    const Currency expenseBudgets = yearBudgets("WHERE Year = 0 and Total > 0");
    const QStringList closingHeader = Printout::Captions(txt(
        "|Maand|JTD|JTD Begroot|Verskil|Jaar begroot", "|Month|YTD|YTD Budget|Difference|Year budget"));
    // As for each account: budget to date minus year to date, per side.
    incomes[Difference] = incomes[BudgetToDate] - incomes[YearToDate];
    expenses[Difference] = expenses[BudgetToDate] - expenses[YearToDate];
    // The incomes and expenses rows show the year budgets of the whole Budgets table, the net
    // row those of the listed accounts.
    Cells incomesRow = incomes;
    incomesRow[YearBudget] = incomeBudgets;
    Cells expensesRow = expenses;
    expensesRow[YearBudget] = expenseBudgets;
    // Every cell, Difference included, is incomes plus expenses. Net YearBudget is therefore the
    // listed accounts' budgets, not the two Budgets table sums.
    Cells net{};
    for (std::size_t i = 0; i < net.size(); ++i)
        net[i] = incomes[i] + expenses[i];
    // The closing rows start a table of their own instead of joining the last group's.
    out.setContinuesTable(false);
    const std::pair<const char*, const Cells*> closing[] = {
        {"Inkomste|Incomes", &incomesRow}, {"Uitgawes|Expenses", &expensesRow}, {"Verskil|Difference", &net}};
    for (const auto& [label, cells] : closing) {
        out.Row(TotalsFormat, closingHeader,
                QStringList{txt(QString::fromLatin1(label))} + amountCells(*cells));
    }
    return out.Finish();
}
