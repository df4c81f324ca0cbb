#include "reports/wards/WardIncomeReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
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

namespace {

// One row of the statement: an account of a ward with its total and months.
struct AccountRow
{
    QString ward;
    QString accNo;
    QString name;
    Amounts amounts{};
};

// The rows of the statement from the sums by month, which come ordered by ward and account: a
// row is complete when the ward or the account changes, compared as the database groups them.
class AccountRows
{
public:
    explicit AccountRows(std::shared_ptr<Recordset> sums)
        : m_sums(std::move(sums)), m_ward(m_sums->Fields(QStringLiteral("Wyk"))),
          m_accNo(m_sums->Fields(QStringLiteral("TAccNo"))), m_name(m_sums->Fields(QStringLiteral("LAccName"))),
          m_month(m_sums->Fields(QStringLiteral("MonthNo"))), m_amount(m_sums->Fields(QStringLiteral("SumOfAmount")))
    {
    }

    // The next row; false after the last.
    bool next(AccountRow& row)
    {
        if (m_sums->Eof())
            return false;
        row.ward = m_ward.asString();
        row.accNo = m_accNo.asString();
        row.name = m_name.asString();
        row.amounts = {};
        do {
            if (!m_amount.isNull()) {
                const Currency amount = m_amount.asCurrency();
                row.amounts[0] += amount;
                row.amounts[std::size_t(WardMonths::PositionOfMonth(int(m_month.asLong())))] += amount;
            }
            m_sums->MoveNext();
        } while (!m_sums->Eof() && sameGroup(m_ward.asString(), row.ward) && sameGroup(m_accNo.asString(), row.accNo));
        return true;
    }

private:
    static bool sameGroup(const QString& a, const QString& b) { return a == b || compareJetText(a, b) == 0; }

    std::shared_ptr<Recordset> m_sums;
    Field m_ward, m_accNo, m_name, m_month, m_amount;
};

} // namespace

ReportResult WardIncomeReport::Print(const ReportOptions& options)
{
    const QStringList headers = Printout::AccountTotalMonthsHeader();
    TransactionScope scope(MainWorkspace);
    replaceStoredQuery(GroupingSql(options.dateFrom, options.dateTo, options.filter));
    PrintedReport printed;
    {
        AccountRows rows(MainDatabase->OpenRecordset(
            MonthsSql(), {options.dateFrom, options.dateTo, QString(options.filter + u'*')}, dbOpenForwardOnly));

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
        AccountRow row;
        bool more = rows.next(row);
        while (more) {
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
            more = rows.next(row);
            if (more && row.ward != ward)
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
    scope.Commit();
    return printed;
}
