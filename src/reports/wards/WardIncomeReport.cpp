#include "reports/wards/WardIncomeReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/wards/WardIncomeSums.h"
#include "reports/wards/WardMonths.h"

#include <array>

namespace {

const QString StoredQuery = QStringLiteral("qrySum");
const QString HeadingLayout = QStringLiteral("<1000|<7000|<800|<2000");
const QString Layout =
    QStringLiteral("^700|<2800|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
constexpr int HeadingBorder = 0;
constexpr int AccountBorder = 1;
constexpr int GrandTotalBorder = 4;
constexpr double RowSize = 6;

using Amounts = WardIncomeSums::Amounts;

QStringList cells(const Amounts& amounts)
{
    QStringList out;
    for (const Currency& a : amounts)
        out << vb::Format(a.abs(), QStringLiteral("##,##0.00"));
    return out;
}

void add(Amounts& sum, const Amounts& row)
{
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += row[i];
}

QStringList totalRow(const Amounts& amounts)
{
    return QStringList{QString(), txt(QStringLiteral("Totaal|Total"))} + cells(amounts);
}

// Committed at once: no other program's save waits while the report is laid out.
void replaceStoredQuery(const QString& sql)
{
    TransactionScope scope(MainWorkspace);
    try {
        MainDatabase->QueryDefs().Delete(StoredQuery);
    } catch (const DaoError&) {
        // It need not exist.
    }
    MainDatabase->QueryDefs().Append(std::make_shared<QueryDef>(StoredQuery, sql));
    scope.Commit();
}

} // namespace

QString WardIncomeReport::GroupingSql(const QDate& from, const QDate& to, const QString& filter)
{
    return QStringLiteral("SELECT Wyk, tLines.AccNo as TAccNo, Year([TDate]) & '/' & Format$(Month([TDate]),'00') AS Expr1, "
                          "Sum(TLines.Amount) AS SumOfAmount ")
           + QStringLiteral(" FROM Accounts INNER JOIN (Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo) ON ")
           + QStringLiteral(" Accounts.AccNo = TLines.AccNo ") + QStringLiteral(" WHERE (TDate BETWEEN ")
           + modCommon::QuoteSqlDate(from) + QStringLiteral(" AND ") + modCommon::QuoteSqlDate(to) + QStringLiteral(") ")
           + QStringLiteral(" AND AccType = ") + QString::number(int(AccountType::IncomeAndExpenditure))
           + QStringLiteral(" AND Wyk Like ") + modCommon::QuoteSql(filter + u'*')
           + QStringLiteral(" GROUP BY Wyk, Tlines.AccNo, Year([TDate]) & '/' & Format$(Month([TDate]),'00')")
           + QStringLiteral(" Having (Wyk <> '') ")
           + QStringLiteral(" ORDER BY Transactions.Wyk, TLines.AccNo, Year([TDate]) & '/' & Format$(Month([TDate]),'00')");
}

// The statement reads the lines in the order they are stored and looks each one's transaction up
// by its number: both tables are stored in the order of their numbers, so one pass over the
// lines walks the transactions in step. Read through their account index instead (what SQLite
// picks while that index covers every column asked of the lines), each account's lines send
// the lookups across the whole table again, a read a line once the books outgrow the cache.
// Asking for TSeq (never Null, so the condition holds for every line) is what the index lacks.
QString WardIncomeReport::MonthsSql()
{
    return QStringLiteral("SELECT Wyk, TLines.AccNo AS TAccNo, Last(Accounts.AccName) AS LAccName, Month([TDate]) AS MonthNo, "
                          "Sum(TLines.Amount) AS SumOfAmount ")
           + QStringLiteral(" FROM Accounts INNER JOIN (Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo) ON ")
           + QStringLiteral(" Accounts.AccNo = TLines.AccNo ") + QStringLiteral(" WHERE (TDate BETWEEN ? AND ?) ")
           + QStringLiteral(" AND AccType = ") + QString::number(int(AccountType::IncomeAndExpenditure))
           + QStringLiteral(" AND Wyk Like ? AND TLines.TSeq = TLines.TSeq ")
           + QStringLiteral(" GROUP BY Wyk, TLines.AccNo, Month([TDate])")
           + QStringLiteral(" Having (Wyk <> '') ") + QStringLiteral(" ORDER BY Transactions.Wyk, TLines.AccNo");
}

ReportResult WardIncomeReport::Print(const ReportOptions& options)
{
    const QStringList headers = Printout::AccountTotalMonthsHeader();
    std::vector<WardIncomeSums::AccountRow> rows;
    {
        const ReadScope reads(MainDatabase);
        rows = WardIncomeSums::Read(options.dateFrom, options.dateTo, QString(options.filter + u'*'));
    }
    // Replaced once the figures are read, so a run that cannot read them leaves the last one.
    replaceStoredQuery(GroupingSql(options.dateFrom, options.dateTo, options.filter));
    PrintedReport printed;
    {

        Printout out;
        VSPrinter& vp = out.vp();
        vp.setOrientation(VSPrinter::orLandscape);
        vp.StartDoc();
        out.TitleLine(Printout::FromTo(QStringLiteral("Wyksinkomstestaat|Ward Income Statement"), options.dateFrom,
                                       options.dateTo));

        Amounts wardSums{}, grandSums{};
        QString ward;
        bool firstWard = true;
        const auto wardTotal = [&] {
            const QStringList row = totalRow(wardSums);
            wardSums = {};
            vp.EndTable();
            vp.AddTableCells(Layout, {}, row, false);
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            const WardIncomeSums::AccountRow& row = rows[i];
            if (row.ward != ward) {
                vp.setFontSize(8);
                if (options.pageBreaks == 1) {
                    if (firstWard)
                        firstWard = false;
                    else
                        vp.NewPage();
                } else {
                    vp.setText(QStringLiteral("\r\n"));
                }
                vp.setTableBorder(HeadingBorder);
                vp.AddTableCells(HeadingLayout, {}, {QStringLiteral("Wyk"), row.ward}, true);
                ward = row.ward;
                vp.setTableBorder(AccountBorder);
                out.setContinuesTable(false);
                vp.StartTable();
            }
            vp.setFontSize(RowSize);
            add(wardSums, row.amounts);
            add(grandSums, row.amounts);
            out.Row(Layout, headers, QStringList{row.accNo, row.name} + cells(row.amounts));
            if (i + 1 < rows.size() && rows[i + 1].ward != ward)
                wardTotal();
        }
        // The totals stand in the rows' size also when there was no row to set it.
        vp.setFontSize(RowSize);
        wardTotal();
        vp.setText(QStringLiteral("\r\n"));
        vp.setTableBorder(GrandTotalBorder);
        vp.AddTableCells(Layout, headers, totalRow(grandSums), false);
        printed = out.Finish();
    }
    return printed;
}
