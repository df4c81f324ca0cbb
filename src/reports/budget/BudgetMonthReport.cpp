/*
 * Prints the monthly income and expenditure report from data read up front. Print starts the
 * landscape document and title. Run::Load reads every account's monthly sums, keyed by group
 * number, along with the current budgets. Print then calls Run::Group for each group header in
 * account number order, and finally Run::Grand. Run keeps account, group and grand month cells:
 * account() prints and clears the account cells when the account number changes, Group clears the
 * group cells after its totals, and the grand cells only grow. Cumulative mode switches to running
 * sums and a wider last column.
 */
#include "reports/budget/BudgetMonthReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/budget/BudgetLayout.h"

#include <QHash>
#include <vector>

namespace {

using BudgetLayout::YearCell;
using Cells = BudgetLayout::MonthCells;

// Fifteen columns to match AccountTotalMonthsHeader: number, name, year and twelve months.
const QString MonthlyAccountFormat =
    QStringLiteral("^700|<2800|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
// Fourteen columns, where the first takes the place of both number and name and holds the totals
// label.
const QString MonthlyTotalsFormat =
    QStringLiteral("<3500|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
// Running sums grow widest in the last month.
const QString CumulativeAccountFormat =
    QStringLiteral("^700|<2800|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>1000");
const QString CumulativeTotalsFormat =
    QStringLiteral("<3500|>1000|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>1000");

bool monthsZero(const Cells& cells)
{
    // Only months 1 to 12 are tested; the year cell is ignored.
    for (int i = 1; i <= 12; ++i)
        if (cells[std::size_t(i)] != Currency())
            return false;
    return true;
}

void runningSums(Cells& cells)
{
    // Cell 1 stays as it is and each later month adds the one before, so {10, 5, -3} becomes {10,
    // 15, 12}. The year cell is untouched.
    for (std::size_t i = 2; i <= 12; ++i)
        cells[i] += cells[i - 1];
}

Cells minus(const Cells& a, const Cells& b)
{
    Cells out{};
    // Starting at 1 skips the unused cell 0. The loop reaches the year cell, so differences and
    // sums include the year.
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = a[i] - b[i];
    return out;
}

void addTo(Cells& sum, const Cells& cells)
{
    for (std::size_t i = 1; i < sum.size(); ++i)
        sum[i] += cells[i];
}

class Run
{
public:
    Run(const ReportOptions& options, Printout& out, bool cumulative)
        : m_options(options), m_out(out), m_vp(out.vp()), m_cumulative(cumulative),
          m_accountFormat(cumulative ? CumulativeAccountFormat : MonthlyAccountFormat),
          m_totalsFormat(cumulative ? CumulativeTotalsFormat : MonthlyTotalsFormat),
          m_header(Printout::AccountTotalMonthsHeader())
    {
    }

    // Reads the year's movement and budget of every account once.
    void Load();
    void Group(int groupNo, const QString& groupName);
    void Grand();

private:
    void account();
    void accountBudget();
    void totals(const QString& label, const Cells& actuals, const Cells& budgets);

    const ReportOptions& m_options;
    Printout& m_out;
    VSPrinter& m_vp;
    const bool m_cumulative;
    const QString m_accountFormat;
    const QString m_totalsFormat;
    const QStringList m_header;

    struct Movement
    {
        QString accNo;
        int month = 0;
        QString accName;
        Currency total;
    };
    // Rows in account number order under each group number.
    QHash<int, std::vector<Movement>> m_movements;
    // The current year's budget by the account's own number.
    QHash<QString, Cells> m_budgets;

    QString m_accNo;
    QString m_accName;
    Cells m_accountActuals{}, m_accountBudgets{};
    Cells m_groupActuals{}, m_groupBudgets{};
    Cells m_grandActuals{}, m_grandBudgets{};
};

void Run::Load()
{
    auto rs = MainDatabase->OpenRecordset(BudgetMonthReport::MovementSql(),
                                          {QVariant::fromValue(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
    Field groupNo = rs->Fields(QStringLiteral("GroupNo"));
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field month = rs->Fields(QStringLiteral("lMonth"));
    Field name = rs->Fields(QStringLiteral("AccName"));
    Field total = rs->Fields(QStringLiteral("MTotal"));
    for (; !rs->Eof(); rs->MoveNext()) {
        // An account without a group number belongs to no group's list.
        if (groupNo.isNull())
            continue;
        // Rows arrive in account number order, so each group's list keeps that order and one
        // account's months stay adjacent. Group relies on this to spot an account change.
        m_movements[groupNo.asInt()].push_back(Movement{accNo.asString(), month.asInt(), name.asString(), total.asCurrency()});
    }

    m_budgets = BudgetLayout::CurrentBudgets();
}

void Run::Group(int groupNo, const QString& groupName)
{
    const auto found = m_movements.constFind(groupNo);
    if (found != m_movements.constEnd() && !found->empty()) {
        // Seeded with the first row's number so that the first row does not flush an empty
        // account.
        m_accNo = found->front().accNo;
        m_out.setContinuesTable(false);
        for (const Movement& row : *found) {
            if (row.accNo != m_accNo) {
                account();
                m_accNo = row.accNo;
            }
            // The calendar month becomes its financial-year cell. Each account has one row per
            // month, so the cell is assigned, not added.
            const auto i = std::size_t(WorkCalendar.MonthOrdinal(row.month));
            m_accName = row.accName;
            m_accountActuals[i] = row.total;
            m_accountActuals[YearCell] += row.total;
            // Monthly sums go to the group and grand cells at once. In cumulative mode they wait
            // for account(), which adds the account's running sums instead, so the group and grand
            // cells become running sums too.
            if (!m_cumulative) {
                m_groupActuals[i] += row.total;
                m_grandActuals[i] += row.total;
                m_groupActuals[YearCell] += row.total;
                m_grandActuals[YearCell] += row.total;
            }
        }
    }
    // Flushes the group's last account. For a group with no movement, this only clears the account
    // cells.
    account();

    // A blank line at size 3 gives a small gap before the totals, and then the font returns to 7.
    m_vp.setFontSize(3);
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.setFontSize(7);
    // A group with no month movement prints no totals and gets no page break or blank line.
    if (!monthsZero(m_groupActuals)) {
        totals(groupName + txt(" Totaal ", " Total "), m_groupActuals, m_groupBudgets);
        if (m_options.pageBreaks == 1)
            m_vp.NewPage();
        else
            m_vp.setText(QStringLiteral("\r\n"));
    }
    m_groupActuals = Cells{};
    m_groupBudgets = Cells{};
}

void Run::account()
{
    if (!monthsZero(m_accountActuals)) {
        if (m_cumulative) {
            // Running sums are taken only for accounts that will print, and before the row is
            // built, so the printed months are cumulative.
            runningSums(m_accountActuals);
            addTo(m_groupActuals, m_accountActuals);
            addTo(m_grandActuals, m_accountActuals);
        }
        m_out.Row(m_accountFormat, m_header, QStringList{m_accNo, m_accName} + BudgetLayout::YearAndMonths(m_accountActuals));
        accountBudget();
    }
    m_accountActuals = Cells{};
    m_accName.clear();
}

void Run::accountBudget()
{
    const auto budget = m_budgets.constFind(m_accNo);
    QStringList row{QString(), txt("Begroot ", "Budget ")};
    if (budget == m_budgets.constEnd()) {
        // With no budget, thirteen "0.00" cells fill the year and months. m_accountBudgets stays
        // zero, so the difference row shows the actuals negated.
        for (int i = 0; i <= 12; ++i)
            row << QStringLiteral("0.00");
    } else {
        m_accountBudgets = *budget;
        if (m_cumulative)
            runningSums(m_accountBudgets);
        // Group and grand budgets grow whether or not the budget row prints, because the totals'
        // difference rows need them.
        addTo(m_groupBudgets, m_accountBudgets);
        addTo(m_grandBudgets, m_accountBudgets);
        row << BudgetLayout::YearAndMonths(m_accountBudgets);
    }
    if (m_options.level == 1)
        m_out.ContinueRow(m_accountFormat, m_header, row);
    // The difference is budget minus actual, so a budget of 100 and an actual of 80 give 20.
    if (m_options.summary == 1)
        m_out.ContinueRow(m_accountFormat, m_header, QStringList{QString(), txt("Verskil ", "Difference ")}
                               + BudgetLayout::YearAndMonths(minus(m_accountBudgets, m_accountActuals)));
    m_accountBudgets = Cells{};
}

void Run::totals(const QString& label, const Cells& actuals, const Cells& budgets)
{
    m_out.ContinueRow(m_totalsFormat, m_header, QStringList{label} + BudgetLayout::YearAndMonths(actuals));
    if (m_options.level == 1)
        m_out.ContinueRow(m_totalsFormat, m_header, QStringList{txt("      Begroot", "      Budget")}
                               + BudgetLayout::YearAndMonths(budgets));
    if (m_options.summary == 1)
        m_out.ContinueRow(m_totalsFormat, m_header, QStringList{txt("      Verskil", "      Difference")}
                               + BudgetLayout::YearAndMonths(minus(budgets, actuals)));
}

void Run::Grand()
{
    // Printed even when every group was empty, as rows of zeros.
    totals(txt("Groot Totaal ", "Grand Total "), m_grandActuals, m_grandBudgets);
}

} // namespace

QString BudgetMonthReport::MovementSql()
{
    // One statement over the year for every group, account by account: the lines come from the
    // account index in account order and each line's date from the covering (TNo, TDate) index,
    // so only the year's few sums per account are sorted. The year holds each calendar month
    // once, so the month number alone keys a column.
    return QStringLiteral("SELECT First(Accounts.GroupNo) AS GroupNo, Accounts.AccNo, First(Accounts.AccName) AS AccName, "
                          "Month(Transactions.TDate) AS lMonth, Sum(TLines.Amount) AS MTotal "
                          "FROM (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                          "INNER JOIN Transactions ON TLines.TNo = Transactions.TNo "
                          "WHERE Accounts.AccType = ? AND Accounts.AccGroup = False AND Transactions.TDate ")
           + WorkCalendar.sThisYear()
           + QStringLiteral(" GROUP BY Accounts.AccNo, Month(Transactions.TDate) ORDER BY Accounts.AccNo");
}

ReportResult BudgetMonthReport::Print(const ReportOptions& options, bool cumulative)
{
    Printout out;
    VSPrinter& vp = out.vp();
    // Font and orientation are set before StartDoc, and the title is added straight after it.
    vp.setFontSize(7);
    vp.setOrientation(VSPrinter::orLandscape);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(
        cumulative ? QStringLiteral("Maandelikse Inkomste en Uitgawe (Kumulatief)|Monthly Income and Expenditure (Cumulative)")
                   : QStringLiteral("Maandelikse Inkomste en Uitgawe|Monthly Income and Expenditure")));
    Run run(options, out, cumulative);
    run.Load();
    // Groups come in account number order, and each calls Group even if no rows were loaded for
    // it.
    auto groups = BudgetLayout::IncomeExpenditureGroups();
    Field groupNo = groups->Fields(QStringLiteral("GroupNo"));
    Field groupName = groups->Fields(QStringLiteral("AccName"));
    for (; !groups->Eof(); groups->MoveNext())
        run.Group(groupNo.asInt(), groupName.asString());
    run.Grand();
    return out.Finish();
}
