#include "reports/financial/BalanceSheetReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

#include <vector>

namespace {

const QString Columns = QStringLiteral("<1000|<3000|>1500|>1500|^50|>1500|>1500");
const QString Amount = QStringLiteral("#,##0.00");
const QString CrLf = QStringLiteral("\r\n");
const QString RootAccount = QStringLiteral("001.000");
// Temp's columns of the account, typed as their sources, and the lines the balances are
// summed from.
const QString AccountColumns =
    QStringLiteral("SELECT Accounts.AccNo, Last(Accounts.AccName) AS LAccName, Last(Accounts.AssetGroup) AS LAssetGroup, "
                   "Last(Accounts.LiabilityGroup) AS LLiabilityGroup");
const QString AccountLines = QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = "
                                            "TLines.AccNo) ON Transactions.TNo = TLines.TNo");
constexpr double SectionSize = 10;
constexpr double BodySize = 8;
// Rules under the account amounts of a group, and twice under a section's total.
constexpr double GroupRuleFrom = 4000;
constexpr double GroupRuleTo = 5500;
constexpr double TotalRuleTo = 7000;
constexpr double DoubleRuleGap = 20;

void dropTemp()
{
    try {
        MainDatabase->Execute(QStringLiteral("DROP TABLE Temp"));
    } catch (const DaoError& e) {
        // No Temp yet: nothing to drop. Anything else, a lock or a damaged file, is the report's
        // error.
        if (!e.isMissingTable())
            throw;
    }
}

// One row of Temp, as read from the books.
struct Balance
{
    QVariant accNo, accName, assetGroup, liabilityGroup, amount;
};

// The result goes to the root account: added to its balance, or as its only balance when it
// has no lines of its own up to the date. Nothing changes when there are no income or
// expenditure lines.
void addResultToRoot(std::vector<Balance>& balances, const QDate& asOn)
{
    auto result = MainDatabase->OpenRecordset(BalanceSheetReport::ResultSql(), {asOn}, dbOpenSnapshot);
    const Field sum = result->Fields(QStringLiteral("SAmount"));
    if (sum.isNull())
        return;
    const Currency amount = sum.asCurrency();
    for (Balance& b : balances) {
        if (b.accNo.toString() != RootAccount)
            continue;
        // A Null balance stays Null, as Null plus the result is.
        if (!b.amount.isNull())
            b.amount = QVariant::fromValue(b.amount.value<Currency>() + amount);
        return;
    }
    auto account = MainDatabase->OpenRecordset(QStringLiteral("Select * From accounts where accno = ?"), {RootAccount},
                                               dbOpenSnapshot);
    if (account->Eof())
        return;
    // A root account without balance-sheet groups goes in with Null groups, and so stands
    // under "No balance group" like any account without a group.
    balances.push_back({account->Fields(QStringLiteral("AccNo")).Value(), account->Fields(QStringLiteral("AccName")).Value(),
                        account->Fields(QStringLiteral("AssetGroup")).Value(),
                        account->Fields(QStringLiteral("LiabilityGroup")).Value(), QVariant::fromValue(amount)});
}

// Every account's balance up to the date, the result added to the root: all the summing of
// the lines, done before Temp is written.
std::vector<Balance> readBalances(const QDate& asOn)
{
    std::vector<Balance> out;
    auto rows = MainDatabase->OpenRecordset(BalanceSheetReport::BalancesSql(), {asOn}, dbOpenSnapshot);
    const Field accNo = rows->Fields(QStringLiteral("AccNo"));
    const Field accName = rows->Fields(QStringLiteral("LAccName"));
    const Field assetGroup = rows->Fields(QStringLiteral("LAssetGroup"));
    const Field liabilityGroup = rows->Fields(QStringLiteral("LLiabilityGroup"));
    const Field amount = rows->Fields(QStringLiteral("SAmount"));
    for (; !rows->Eof(); rows->MoveNext())
        out.push_back({accNo.Value(), accName.Value(), assetGroup.Value(), liabilityGroup.Value(),
                       amount.isNull() ? QVariant() : QVariant::fromValue(amount.asCurrency())});
    addResultToRoot(out, asOn);
    return out;
}

// Temp made anew with the balances' rows.
void writeTemp(const std::vector<Balance>& balances)
{
    dropTemp();
    MainDatabase->Execute(BalanceSheetReport::MakeTempSql(), dbFailOnError);
    const QString insert =
        QStringLiteral("INSERT INTO TEMP (ACCNo, LaccName, LassetGroup, LLiabilityGroup, sAmount) values(?, ?, ?, ?, ?)");
    for (const Balance& b : balances)
        MainDatabase->Execute(insert, {b.accNo, b.accName, b.assetGroup, b.liabilityGroup, b.amount}, dbFailOnError);
}

void sectionHeading(VSPrinter& vp, const QString& title)
{
    vp.setFontBold(true);
    vp.setText(txt(title));
    vp.setText(CrLf);
    vp.setFontSize(BodySize);
    vp.setFontBold(false);
}

// One account's row of a side, as read from Temp.
struct SideRow
{
    QVariant groupNo; // Null for an account without a group
    QString groupName; // empty for the accounts whose group is missing
    QString accNo;
    QString accName;
    Currency amount;
};

// A side's rows and the accounts of that side whose group is missing.
struct Side
{
    std::vector<SideRow> grouped;
    std::vector<SideRow> missing;
};

std::vector<SideRow> readRows(const QString& sql, bool missing)
{
    std::vector<SideRow> out;
    auto rows = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    Field groupNo = rows->Fields(QStringLiteral("GroupNo"));
    Field accNo = rows->Fields(QStringLiteral("AccNo"));
    Field accName = rows->Fields(QStringLiteral("AccName"));
    Field amount = rows->Fields(QStringLiteral("Amount"));
    for (; !rows->Eof(); rows->MoveNext())
        out.push_back({groupNo.Value(), missing ? QString() : rows->Fields(QStringLiteral("GroupName")).asString(),
                       accNo.asString(), accName.asString(), amount.asCurrency()});
    return out;
}

Side readSide(bool liabilities)
{
    return {readRows(BalanceSheetReport::SideSql(liabilities), false),
            readRows(BalanceSheetReport::MissingGroupSql(liabilities), true)};
}

QString missingGroupHeading(const QVariant& groupNo)
{
    if (groupNo.isNull())
        return txt("Geen balansgroep|No balance group");
    return txt("Balansgroep |Balance group ") + QString::number(groupNo.toLongLong()) + txt(" ontbreek| missing");
}

// The rows of one side's query, group by group: each under its heading, a zero balance shown
// only where it closes its group, the group's total beside its last row. The liabilities close
// each group with a row that starts a table of its own; the assets append it.
void printGroups(VSPrinter& vp, const std::vector<SideRow>& rows, bool liabilities, bool missing, Currency& sectionTotal)
{
    Currency groupTotal;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SideRow& r = rows[i];
        if (i == 0 || r.groupNo != rows[i - 1].groupNo) {
            vp.setFontBold(true);
            vp.setText(CrLf + (missing ? missingGroupHeading(r.groupNo) : txt(r.groupName)));
            vp.setText(CrLf);
            vp.setFontSize(BodySize);
            vp.setFontBold(false);
            groupTotal = Currency();
            vp.StartTable();
        }
        groupTotal += r.amount;
        sectionTotal += r.amount;
        QStringList row{r.accNo, r.accName, vb::Format(r.amount, Amount)};
        if (i + 1 == rows.size() || rows[i + 1].groupNo != r.groupNo) {
            row << vb::Format(groupTotal, Amount);
            vp.AddTableCells(Columns, {}, row, !liabilities);
            vp.EndTable();
            const double y = vp.CurrentY();
            vp.DrawLine(vp.MarginLeft() + GroupRuleFrom, y, vp.MarginLeft() + GroupRuleTo, y);
        } else if (r.amount != Currency()) {
            vp.AddTableCells(Columns, {}, row, true);
        }
    }
}

// One side: its groups, then the accounts whose group is missing, then the side's total.
void printSide(VSPrinter& vp, const Side& side, bool liabilities)
{
    Currency sectionTotal;
    printGroups(vp, side.grouped, liabilities, false, sectionTotal);
    printGroups(vp, side.missing, liabilities, true, sectionTotal);
    vp.AddTableCells(Columns, {}, {QString(), QString(), QString(), vb::Format(sectionTotal, Amount)}, false);
    const double y = vp.CurrentY();
    vp.DrawLine(vp.MarginLeft() + GroupRuleTo, y, vp.MarginLeft() + TotalRuleTo, y);
    vp.DrawLine(vp.MarginLeft() + GroupRuleTo, y + DoubleRuleGap, vp.MarginLeft() + TotalRuleTo, y + DoubleRuleGap);
}

} // namespace

QString BalanceSheetReport::BalancesSql()
{
    return AccountColumns + QStringLiteral(", Sum(TLines.Amount) AS SAmount") + AccountLines
           + QStringLiteral(" WHERE Accounts.AccType <> 3") + QStringLiteral(" AND Transactions.TDate <= ?")
           + clsTransaction::NotOnReservedDate() + QStringLiteral(" GROUP BY Accounts.AccNo");
}

QString BalanceSheetReport::MakeTempSql()
{
    // Made from the accounts alone, with no row: the lines are not read while the file is
    // held for writing.
    return AccountColumns + QStringLiteral(", CCur(0) AS SAmount INTO Temp FROM Accounts WHERE False")
           + QStringLiteral(" GROUP BY Accounts.AccNo");
}

QString BalanceSheetReport::ResultSql()
{
    return QStringLiteral("SELECT Sum(TLines.Amount) AS SAmount ")
           + AccountLines + QStringLiteral(" WHERE Accounts.AccType = 3") + QStringLiteral(" AND Transactions.TDate <= ?")
           + clsTransaction::NotOnReservedDate();
}

QString BalanceSheetReport::SideSql(bool liabilities)
{
    const QString select = QStringLiteral("SELECT Position, GroupNo, GroupName, SAmount as Amount, Temp.AccNo, LAccName as AccName");
    if (liabilities)
        return select + QStringLiteral(" FROM BalanceGroups INNER JOIN Temp ON BalanceGroups.GroupNo = Temp.LLiabilityGroup ")
               + QStringLiteral(" WHERE SAmount < 0") + QStringLiteral(" ORDER BY Position, Temp.AccNo");
    return select + QStringLiteral(" FROM BalanceGroups INNER JOIN Temp ON BalanceGroups.GroupNo = Temp.LAssetGroup ")
           + QStringLiteral(" WHERE SAmount >= 0") + QStringLiteral(" ORDER BY Position, Temp.AccNo");
}

QString BalanceSheetReport::MissingGroupSql(bool liabilities)
{
    const QString group = liabilities ? QStringLiteral("Temp.LLiabilityGroup") : QStringLiteral("Temp.LAssetGroup");
    return QStringLiteral("SELECT ") + group + QStringLiteral(" AS GroupNo, SAmount as Amount, Temp.AccNo, LAccName as AccName")
           + QStringLiteral(" FROM Temp LEFT JOIN BalanceGroups ON BalanceGroups.GroupNo = ") + group
           + QStringLiteral(" WHERE BalanceGroups.GroupNo Is Null")
           + (liabilities ? QStringLiteral(" AND SAmount < 0") : QStringLiteral(" AND SAmount >= 0"))
           + QStringLiteral(" ORDER BY ") + group + QStringLiteral(", Temp.AccNo");
}

ReportResult BalanceSheetReport::Print(const ReportOptions& options)
{
    // The lines are summed under a read transaction, so another program saves meanwhile; Temp
    // is then made, written and its rows read back in one short transaction, so another
    // program's balance sheet cannot replace it in between, and the pages are laid out after
    // the file is let go.
    std::vector<Balance> balances;
    {
        const ReadScope reads(MainDatabase);
        balances = readBalances(options.dateTo);
    }
    Side liabilities, assets;
    {
        TransactionScope scope(MainWorkspace);
        writeTemp(balances);
        liabilities = readSide(true);
        assets = readSide(false);
        scope.Commit();
    }

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.StartDoc();
    out.TitleLine(Printout::AsOn(QStringLiteral("Balansstaat soos op |Balance sheet as on "), options.dateTo));
    vp.setTableBorder(0);

    vp.setFontSize(SectionSize);
    sectionHeading(vp, QStringLiteral("Laste|Liabilities"));
    printSide(vp, liabilities, true);

    vp.setFontSize(SectionSize);
    vp.setText(CrLf);
    vp.setFontSize(SectionSize);
    sectionHeading(vp, QStringLiteral("Bates|Assets"));
    printSide(vp, assets, false);

    return out.Finish();
}
