/*
 * Prints the trial balance from one query that sums each account's ledger lines up to the date.
 * Print walks the sums once. In number order, a change of group looks up the group's header
 * account and prints its name as a heading. Each row adds its sum to the debit or the credit
 * total, and both totals are printed as magnitudes at the end.
 */
#include "reports/financial/TrialBalanceReport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "foundation/printout/Printout.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

namespace {

const QString Columns = QStringLiteral("^1500|<4500|>2000|>2000");
const QString HeadingFormat = QStringLiteral("<4500");
constexpr int AccountBorder = 10;
constexpr int TotalsBorder = 3;

QStringList columnHeaders()
{
    return Printout::Captions(txt("Rekening nr|Rekening naam|Debiet|Krediet", "Account no|Account name|Debit|Credit"));
}

} // namespace

QString TrialBalanceReport::BalancesSql(bool byNumber)
{
    // The inner joins keep only accounts with lines up to the date; the condition from
    // NotOnReservedDate is appended to the date test.
    return QStringLiteral("SELECT Accounts.AccNo, Last(Accounts.GroupNo) as LGroup, Last(Accounts.AccName) AS LAccName, "
                          "Sum(TLines.Amount) AS SAmount ")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo")
           + QStringLiteral(" WHERE Transactions.TDate <= ?") + clsTransaction::NotOnReservedDate()
           + QStringLiteral(" GROUP BY Accounts.AccNo")
           + (byNumber ? QStringLiteral(" ORDER BY Accounts.Accno;") : QStringLiteral(" ORDER BY Last(Accounts.AccName);"));
}

ReportResult TrialBalanceReport::Print(const ReportOptions& options)
{
    const bool byNumber = options.sortOption == 1;
    // Used only for the headings in number order.
    auto groups = MainDatabase->OpenRecordset(
        QStringLiteral("Select AccNo, AccName from Accounts where AccGroup = True Order by AccNo"), dbOpenSnapshot);
    auto balances = MainDatabase->OpenRecordset(BalancesSql(byNumber), {options.dateTo}, dbOpenSnapshot);

    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(AccountBorder);
    out.TitleLine(Printout::AsOn(QStringLiteral("Proefbalans soos op |Trial balance as on "), options.dateTo));

    if (balances->Eof()) {
        out.NothingToPrint();
        return out.Finish();
    }

    const QStringList headers = columnHeaders();
    Field accNo = balances->Fields(QStringLiteral("AccNo"));
    Field group = balances->Fields(QStringLiteral("LGroup"));
    Field name = balances->Fields(QStringLiteral("LAccName"));
    Field amount = balances->Fields(QStringLiteral("SAmount"));
    // -1 matches no group, so the first row always takes the group branch, even in group 0.
    int lastGroup = -1;
    Currency debitTotal, creditTotal;
    const Currency zero;
    for (; !balances->Eof(); balances->MoveNext()) {
        if (byNumber && group.asInt() != lastGroup) {
            lastGroup = group.asInt();
            // Group 0 and below get neither a heading nor a new table.
            if (lastGroup > 0) {
                // For example, group 7 is looked up as '007.000'.
                groups->FindFirst(QStringLiteral("AccNo = ")
                                  + modCommon::QuoteSql(vb::Format(lastGroup, QStringLiteral("000")) + QStringLiteral(".000")));
                // A group without a header row gets no heading, though its accounts still
                // open a table of their own.
                if (groups->NoMatch())
                    out.setContinuesTable(false);
                else
                    out.GroupHeading(HeadingFormat, groups->Fields(QStringLiteral("AccName")).asString());
            }
        }
        const Currency sum = amount.asCurrency();
        out.Row(Columns, headers, QStringList{accNo.asString(), name.asString()} + Printout::DebitCredit(sum));
        // Credits are negative sums. Sums of 100, -40 and -60 give a debit total of 100 and a
        // credit total of -100, printed as 100.00 and 100.00.
        if (sum < zero)
            creditTotal += sum;
        else
            debitTotal += sum;
    }

    // The one totals row takes TotalsBorder; no sub total is printed per group.
    out.TotalsRow(Columns,
                  {QString(), txt(QStringLiteral("Totale|Totals")),
                   vb::Format(debitTotal.abs(), QStringLiteral("0.00")), vb::Format(creditTotal.abs(), QStringLiteral("0.00"))},
                  TotalsBorder);
    return out.Finish();
}
