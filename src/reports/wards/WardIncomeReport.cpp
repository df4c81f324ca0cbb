#include "reports/wards/WardIncomeReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/wards/WardMonths.h"

#include <array>

namespace {

const QString StoredQuery = QStringLiteral("qrySum");
const QString HeadingLayout = QStringLiteral("<1000|<7000|<800|<2000");
const QString Layout =
    QStringLiteral("^700|<2800|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
constexpr int FirstMonthField = 4; // after Wyk, TAccNo, LAccName and TotalAmount
constexpr int HeadingBorder = 0;
constexpr int AccountBorder = 1;
constexpr int GrandTotalBorder = 4;
constexpr double RowSize = 6;

// The total and the twelve financial months.
using Amounts = std::array<Currency, 13>;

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

void replaceStoredQuery(const QString& sql)
{
    try {
        MainDatabase->QueryDefs().Delete(StoredQuery);
    } catch (const DaoError&) {
        // It need not exist.
    }
    MainDatabase->QueryDefs().Append(std::make_shared<QueryDef>(StoredQuery, sql));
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

QString WardIncomeReport::CrossTabSql()
{
    return QStringLiteral("TRANSFORM First(qrySum.SumOfAmount) AS [The Value]")
           + QStringLiteral(" SELECT Wyk, qrySum.TAccNo, Last(AccName) AS LAccName, Sum(qrySum.SumOfAmount) AS [TotalAmount] ")
           + QStringLiteral(" FROM qrySum INNER JOIN Accounts ON qrySum.TAccNo = Accounts.AccNo ")
           + QStringLiteral(" GROUP BY qrySum.Wyk, qrySum.TAccNo PIVOT qrySum.Expr1");
}

ReportResult WardIncomeReport::Print(const ReportOptions& options)
{
    const QStringList headers = Printout::AccountTotalMonthsHeader();
    TransactionScope scope(MainWorkspace);
    replaceStoredQuery(GroupingSql(options.dateFrom, options.dateTo, options.filter));
    auto rows = MainDatabase->OpenRecordset(CrossTabSql(), dbOpenSnapshot);

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orLandscape);
    vp.StartDoc();
    out.TitleLine(Printout::FromTo(QStringLiteral("Wyksinkomstestaat|Ward Income Statement"), options.dateFrom,
                                   options.dateTo));

    Field wyk = rows->Fields(QStringLiteral("Wyk"));
    Field accNo = rows->Fields(QStringLiteral("TAccNo"));
    Field name = rows->Fields(QStringLiteral("LAccName"));
    Field total = rows->Fields(QStringLiteral("TotalAmount"));
    Amounts wardSums{}, grandSums{};
    QString ward;
    bool firstWard = true;
    const auto wardTotal = [&] {
        const QStringList row = totalRow(wardSums);
        wardSums = {};
        vp.EndTable();
        vp.AddTableCells(Layout, {}, row, false);
    };
    while (!rows->Eof()) {
        if (wyk.asString() != ward) {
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
            vp.AddTableCells(HeadingLayout, {}, {QStringLiteral("Wyk"), wyk.asString()}, true);
            ward = wyk.asString();
            vp.setTableBorder(AccountBorder);
            out.setContinuesTable(false);
            vp.StartTable();
        }
        vp.setFontSize(RowSize);
        Amounts current{};
        current[0] = total.asCurrency();
        const WardMonths::Row months = WardMonths::Read(*rows, FirstMonthField);
        std::copy(months.amounts.begin(), months.amounts.end(), current.begin() + 1);
        add(wardSums, current);
        add(grandSums, current);
        out.Row(Layout, headers, QStringList{accNo.asString(), name.asString()} + cells(current));
        rows->MoveNext();
        if (!rows->Eof() && wyk.asString() != ward)
            wardTotal();
    }
    // The totals stand in the rows' size also when there was no row to set it.
    vp.setFontSize(RowSize);
    wardTotal();
    vp.setText(QStringLiteral("\r\n"));
    vp.setTableBorder(GrandTotalBorder);
    vp.AddTableCells(Layout, headers, totalRow(grandSums), false);

    PrintedReport printed = out.Finish();
    scope.Commit();
    return printed;
}
