/*
 * Prints the income and expenditure statement from one query of per-account sums over the period.
 * Print opens that query, starts the document and feeds each row to a Statement. The Statement
 * decides from the sort order when a group or department heading opens and when the running sub
 * totals are printed and reset. It keeps four running totals and the current group and department,
 * 0 meaning none opened yet, so account must see the rows in the query's order. close must come
 * last: it ends the open group and department and prints the grand totals, balanced by a surplus
 * or shortfall.
 */
#include "reports/financial/IncomeStatementReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

namespace {

// Four columns, one for each caption of columnHeaders: account number, name, then the expenditure
// amount and the income amount.
const QString Columns = QStringLiteral("^1500|<4500|>2000|>2000");
const QString Amount = QStringLiteral("0.00");
// Set in Print for the account tables; the totals rows use TotalsBorder instead.
constexpr int AccountBorder = 10;
constexpr int TotalsBorder = 3;
// Tables after the first department total go without lines.
constexpr int PlainBorder = 0;
// Font size of a department heading; the first group heading under each department sets
// DepartmentGroupSize, so the text after it is not left at the department size.
constexpr double DepartmentSize = 14;
constexpr int DepartmentGroupSize = 12;

// The values are those of options.sortOption. Any other value gets no ORDER BY in StatementSql,
// and the statement is laid out as under ByAmount, with neither headings nor sub totals.
enum SortOrder { ByAmount = 1, ByNumber = 2, ByDepartment = 3 };

QStringList columnHeaders()
{
    return Printout::Captions(txt("Rekening nr|Rekening naam|Uitgawes|Inkomstes", "Account no|Account name|Expenditures|Income"));
}

// One run of the statement: the totals it keeps and the headings it prints.
class Statement
{
public:
    Statement(Printout& out, int order) : m_out(out), m_vp(out.vp()), m_order(order), m_headers(columnHeaders())
    {
        // The header accounts and the departments stay open for the FindFirst lookups that the
        // headings make.
        m_groups = MainDatabase->OpenRecordset(
            QStringLiteral("Select AccNo, AccName from Accounts where AccGroup = True Order by AccNo"), dbOpenSnapshot);
        m_departments = MainDatabase->OpenRecordset(QStringLiteral("Select * from Departments ORDER BY DepartmentID"),
                                                    dbOpenSnapshot);
    }

    void account(const QString& accNo, const QString& name, Currency sum, int departmentId)
    {
        // The group is made from the account number's first three characters, e.g. "123.045" gives
        // 123. Characters that are no number give 0, the same value that means no group opened.
        const int group = accNo.left(3).toInt();
        if (m_order == ByDepartment) {
            // A new department first closes the open group and department, then opens both
            // headings. groupHeading sets m_group, so the group check below is false for this row
            // and the group heading is not printed twice.
            if (departmentId != m_department) {
                if (m_group != 0)
                    groupTotal();
                // StatementSql keeps only DepartmentID above 1, so 0 can stand for no department
                // opened yet.
                if (m_department != 0)
                    departmentTotal();
                departmentHeading(departmentId);
                groupHeading(group, DepartmentGroupSize);
            }
            if (group != m_group) {
                if (m_group != 0)
                    groupTotal();
                groupHeading(group);
            }
        } else if (m_order == ByNumber && group != m_group) {
            if (m_group != 0)
                groupTotal();
            groupHeading(group);
        }
        // DebitCredit places the sum in the amount columns. Sums below zero are credits and count
        // as income; the rest count as expenditure.
        m_out.Row(Columns, m_headers, QStringList{accNo, name} + Printout::DebitCredit(sum));
        // Both sub totals run under every order, but only ByNumber and ByDepartment print them.
        m_departmentTotal += sum;
        m_groupTotal += sum;
        if (sum < Currency())
            m_income += sum;
        else
            m_expenditure += sum;
    }

    void close()
    {
        // The last group and department are still open here, because account closes one only when
        // the next one opens.
        if (m_order == ByNumber && m_group != 0)
            groupTotal();
        // Under ByDepartment, every row has opened a department and a group heading, so both
        // totals are due.
        if (m_order == ByDepartment && m_department != 0) {
            groupTotal();
            departmentTotal();
        }

        // The closing block has no column headers.
        m_vp.setText(QStringLiteral("\r\n"));
        m_vp.AddTableCells(Columns, {},
                           {QString(), txt("Groot totaal|Grand total"), vb::Format(m_expenditure.abs(), Amount),
                            vb::Format(m_income.abs(), Amount)},
                           false);
        // Income sums are negative, so the two sides are compared as magnitudes. Expenditure 500
        // against income -300 gives -200: a shortfall of 200 under income, m_income becomes -500,
        // and both totals print 500.00. Income -800 against 500 gives a surplus of 300 under
        // expenditures and totals of 800.00 each. Equal sides print a surplus of 0.00.
        const Currency difference = m_income.abs() - m_expenditure.abs();
        if (difference < Currency()) {
            m_out.ContinueRow(Columns, {}, {QString(), txt("Tekort|Shortfall"), QString(), vb::Format(difference.abs(), Amount)});
            m_income -= difference.abs();
        } else {
            // Only three cells: the surplus stands in the expenditures column and the income
            // column stays empty.
            m_out.ContinueRow(Columns, {}, {QString(), QStringLiteral("Surplus"), vb::Format(difference, Amount)});
            m_expenditure += difference;
        }
        m_out.TotalsRow(Columns,
                        {QString(), txt("Totale|Totals"), vb::Format(m_expenditure.abs(), Amount),
                         vb::Format(m_income.abs(), Amount)},
                        TotalsBorder);
    }

private:
    void groupTotal()
    {
        m_vp.setFontBold(true);
        m_out.Row(Columns, m_headers, QStringList{QString(), QStringLiteral("Totaal")} + Printout::DebitCredit(m_groupTotal));
        m_vp.setFontBold(false);
        // Reset, so the next group starts from zero.
        m_groupTotal = Currency();
    }

    void departmentTotal()
    {
        m_vp.setFontBold(true);
        // Only the department total row takes TotalsBorder.
        m_vp.setTableBorder(TotalsBorder);
        m_out.Row(Columns, m_headers,
                  QStringList{QString(), m_departmentName + QStringLiteral(" totaal")} + Printout::DebitCredit(m_departmentTotal));
        m_vp.setFontBold(false);
        m_departmentTotal = Currency();
        m_vp.setTableBorder(PlainBorder);
    }

    void departmentHeading(int departmentId)
    {
        m_department = departmentId;
        // The department order joins Departments, so the row is there.
        m_departments->FindFirst(QStringLiteral("DepartmentID = ") + QString::number(departmentId));
        // With no match, the heading prints only its "** " marker.
        m_departmentName = m_departments->NoMatch() ? QString()
                                                     : m_departments->Fields(QStringLiteral("Department")).asString();
        m_vp.setFontBold(true);
        m_vp.setCurrentX(lineStart());
        m_vp.setFontSize(DepartmentSize);
        m_vp.setText(QStringLiteral("\n") + txt("** |** ") + m_departmentName);
        m_vp.setFontBold(false);
        // The next Row opens a new table under this heading instead of continuing the table above.
        m_out.setContinuesTable(false);
    }

    // fontSize 0 keeps the size in force.
    void groupHeading(int group, int fontSize = 0)
    {
        m_group = group;
        // The header account is the group as three digits followed by ".000", e.g. group 12 is
        // looked up as '012.000' among the accounts marked AccGroup.
        m_groups->FindFirst(QStringLiteral("AccNo = ")
                            + modCommon::QuoteSql(vb::Format(group, QStringLiteral("000")) + QStringLiteral(".000")));
        m_vp.setFontBold(true);
        m_vp.setCurrentX(lineStart());
        if (fontSize != 0)
            m_vp.setFontSize(fontSize);
        // A group without a header account gets no heading text; its accounts still open a
        // table of their own and close with its sub total.
        if (!m_groups->NoMatch())
            m_vp.setText(QStringLiteral("\n") + m_groups->Fields(QStringLiteral("AccName")).asString()
                         + QStringLiteral("\n"));
        m_vp.setFontBold(false);
        m_out.setContinuesTable(false);
    }

    // The renderer measures from the paper's edge; a heading starts where the body does.
    double lineStart() const { return m_vp.MarginLeft(); }

    Printout& m_out;
    VSPrinter& m_vp;
    const int m_order;
    const QStringList m_headers;
    std::shared_ptr<Recordset> m_groups;
    std::shared_ptr<Recordset> m_departments;
    Currency m_expenditure, m_income, m_groupTotal, m_departmentTotal;
    int m_group = 0;
    int m_department = 0;
    QString m_departmentName;
};

} // namespace

QString IncomeStatementReport::StatementSql(int sortOption)
{
    // Gives one row per department and account with lines in the period. It takes only departments
    // above 1 and orders them by department name and then by account number, so the departments
    // come alphabetically rather than by id.
    if (sortOption == ByDepartment)
        return QStringLiteral("SELECT Accounts.DepartmentID, Last(Departments.Department) AS LastOfDepartment, Accounts.AccNo, "
                              "Last(Accounts.AccName) AS LAccName, Sum(TLines.Amount) AS SAmount")
               + QStringLiteral(" FROM Departments INNER JOIN (Accounts INNER JOIN (Transactions INNER JOIN TLines ON "
                                "Transactions.TNo = TLines.TNo) ON Accounts.AccNo = TLines.AccNo) ON "
                                "Departments.DepartmentID = Accounts.DepartmentID")
               + QStringLiteral(" WHERE Transactions.TDate BETWEEN ? AND ?") + QStringLiteral(" AND Accounts.DepartmentID > 1")
               + QStringLiteral(" GROUP BY Accounts.DepartmentID, Accounts.AccNo")
               + QStringLiteral(" ORDER BY Last(Departments.Department), Last(Accounts.AccNo);");
    // Gives one row per account, AccType 3 only; ByAmount puts the largest debit first and the
    // largest credit last.
    QString sql = QStringLiteral("SELECT Accounts.AccNo, Last(Accounts.AccName) AS LAccName, Last(Accounts.DepartmentID) AS DeptID, "
                                 "Sum(TLines.Amount) AS SAmount ")
                  + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                                   "ON Transactions.TNo = TLines.TNo")
                  + QStringLiteral(" WHERE Transactions.TDate BETWEEN ? AND ?") + QStringLiteral(" AND Accounts.AccType = 3 ")
                  + QStringLiteral(" GROUP BY Accounts.AccNo");
    if (sortOption == ByAmount)
        sql += QStringLiteral(" ORDER BY Sum(TLines.Amount) DESC;");
    else if (sortOption == ByNumber)
        sql += QStringLiteral(" ORDER BY Last(Accounts.AccNo);");
    return sql;
}

ReportResult IncomeStatementReport::Print(const ReportOptions& options)
{
    auto rows = MainDatabase->OpenRecordset(StatementSql(options.sortOption), {options.dateFrom, options.dateTo},
                                            dbOpenSnapshot);
    Printout out;
    Statement statement(out, options.sortOption);
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(AccountBorder);
    out.TitleLine(Printout::FromTo(QStringLiteral("Inkomste en Uitgawes|Income and Expenditure"), options.dateFrom,
                                   options.dateTo));

    // On an empty result only the title and the nothing-to-print note are printed. The Statement
    // has been built, but close never runs, so there is no totals block.
    if (rows->Eof()) {
        out.NothingToPrint();
        return out.Finish();
    }
    Field accNo = rows->Fields(QStringLiteral("AccNo"));
    Field name = rows->Fields(QStringLiteral("LAccName"));
    Field amount = rows->Fields(QStringLiteral("SAmount"));
    const bool byDepartment = options.sortOption == ByDepartment;
    // The department query names this column DepartmentID and the others name it DeptID. Outside
    // the department order 0 is passed, and account then never looks at it.
    Field department = rows->Fields(byDepartment ? QStringLiteral("DepartmentID") : QStringLiteral("DeptID"));
    for (; !rows->Eof(); rows->MoveNext())
        statement.account(accNo.asString(), name.asString(), amount.asCurrency(), byDepartment ? department.asInt() : 0);
    // Must follow the last row: the last group and department totals are printed only here.
    statement.close();
    return out.Finish();
}
