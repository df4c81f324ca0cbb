/*
 * Prints the ledger detail of the selected accounts into one document. PrintLedgers starts the
 * document and calls PrintLedger for each selected account in list order. Each account first gets
 * its balance brought forward by summing its lines dated before the period. It then reads the
 * period's lines once, keeping a running balance and the debit and credit totals. m_firstLedger is
 * shared between the calls. Only the first account that actually prints clears it, so page breaks
 * come only between printed accounts.
 */
#include "reports/financial/AccountLedgerReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

namespace {

// Eight columns, one per header and per cell of a row.
const QString Columns = QStringLiteral("^1100|^500|^700|<1000|<2680|>1440|>1440|>1440");
const QString Amount = QStringLiteral("0.00");
constexpr int LineBorder = 10;
// The rules above and below the totals run from the debit column to the balance.
constexpr double RuleFrom = 3100;
constexpr double RuleTo = 10200;
constexpr double TitleGap = 60;

QStringList columnHeaders()
{
    return Printout::Captions(txt("Datum|Tipe|Status|Doknr|Detail/Nota|Debiet|Krediet|Saldo ", "Date|Type|Status|Doc no|Detail/Note|Debit|Credit|Balance "));
}

// A balance with its side: " DR " or " CR " after the absolute amount, "0.00" when nil.
QString balanceText(Currency balance)
{
    return vb::Format(balance, txt("0.00 \\D\\T ;0.00 \\K\\T ;0.00|0.00 \\D\\R ;0.00 \\C\\R ;0.00"));
}

} // namespace

// PrintLedgers sets m_firstLedger to true again whatever the options hold.
AccountLedgerReport::AccountLedgerReport(const ReportOptions& options)
    : m_options(options), m_firstLedger(options.firstLedger)
{
}

// With no lines before the first date the sum is Null, which PrintLedger reads as zero.
QString AccountLedgerReport::BroughtForwardSql()
{
    return QStringLiteral("SELECT SUM(Amount) as SAmount ")
           + QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE TLines.AccNo = ?") + QStringLiteral(" AND TDate < ?")
           + clsTransaction::NotOnReservedDate(QStringLiteral("TDate"));
}

QString AccountLedgerReport::LinesSql()
{
    return QStringLiteral("SELECT Transactions.TDate, Transactions.TType, Transactions.DocNo, Transactions.TDetail, "
                          "Transactions.Status, Transactions.Notes, TLines.AccNo, TLines.Amount ")
           + QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE Transactions.TDate BETWEEN ? AND ?") + QStringLiteral(" AND TLines.AccNo = ?")
           + QStringLiteral(" ORDER BY TDate, TLines.TNo");
}

ReportResult AccountLedgerReport::PrintLedgers()
{
    // Returns before StartDoc, so no document is begun.
    if (m_options.accounts.isEmpty())
        return ReportResult::NoAccountsSelected();
    VSPrinter& vp = m_out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    m_out.TitleLine(Printout::FromTo(QStringLiteral("Grootboek detail|Ledger detail"), m_options.dateFrom, m_options.dateTo));
    // Reset here, so a second call on the same object again prints its first account without a
    // page break.
    m_firstLedger = true;
    for (const QString& accNo : m_options.accounts)
        PrintLedger(accNo);
    return m_out.Finish();
}

void AccountLedgerReport::PrintLedger(const QString& accNo)
{
    clsAccount account;
    account.TFetch(accNo);
    // Parameters in the order of the marks: the account, then the first date.
    auto broughtForward = MainDatabase->OpenRecordset(BroughtForwardSql(), {accNo, m_options.dateFrom}, dbOpenSnapshot);
    const Field bf = broughtForward->Fields(QStringLiteral("SAmount"));
    Currency balance = bf.isNull() ? Currency() : bf.asCurrency();
    Currency debitTotal, creditTotal;

    // Read once, in order, as the rows are laid out: not held.
    auto lines = MainDatabase->OpenRecordset(LinesSql(), {m_options.dateFrom, m_options.dateTo, accNo}, dbOpenForwardOnly);
    VSPrinter& vp = m_out.vp();
    vp.setTableBorder(LineBorder);
    // The balance brought forward alone is not printed.
    if (lines->Eof())
        return;

    // An account skipped for having no lines never clears the flag, so the first printed account
    // never gets a page break before it.
    if (m_firstLedger)
        m_firstLedger = false;
    else if (m_options.pageBreaks == 1)
        vp.NewPage();

    // The renderer measures from the paper's edge; the title starts where the body does.
    vp.setCurrentX(vp.MarginLeft());
    vp.setFontBold(true);
    vp.setText(accNo + QStringLiteral(" - ") + account.AccName());
    // A little room below the title's descenders, so the table's top rule does not touch them.
    vp.setCurrentY(vp.CurrentY() + vp.TextHeight(accNo) + TitleGap);
    vp.setFontBold(false);

    const QStringList headers = columnHeaders();
    // A zero balance brought forward prints no row.
    if (balance != Currency())
        m_out.Row(Columns, headers,
                  {vb::Format(m_options.dateFrom, QStringLiteral("dd/mm/yyyy")), QString(), QString(), QString(),
                   txt("Saldo oorgebring|Balance b/f"), QString(), QString(), balanceText(balance)});

    Field date = lines->Fields(QStringLiteral("TDate"));
    Field type = lines->Fields(QStringLiteral("TType"));
    Field status = lines->Fields(QStringLiteral("Status"));
    Field docNo = lines->Fields(QStringLiteral("DocNo"));
    Field detail = lines->Fields(QStringLiteral("TDetail"));
    Field notes = lines->Fields(QStringLiteral("Notes"));
    Field amountField = lines->Fields(QStringLiteral("Amount"));
    // One row's cells, filled anew for each line.
    QStringList cells(8);
    const QString shortDate = QStringLiteral("Short Date");
    for (; !lines->Eof(); lines->MoveNext()) {
        const Currency amount = amountField.asCurrency();
        balance += amount;
        // Positive amounts count as debits, all others as credits by absolute value. From 100
        // brought forward, lines of +50 and -30 give balances 150 and 120, a debit total of 50 and
        // a credit total of 30.
        if (amount > Currency())
            debitTotal += amount;
        else
            creditTotal += amount.abs();
        cells[0] = vb::Format(date.asDate(), shortDate);
        cells[1] = type.asString();
        cells[2] = status.asString();
        cells[3] = docNo.asString();
        cells[4] = detail.asString();
        const QStringList debitCredit = Printout::DebitCredit(amount);
        cells[5] = debitCredit[0];
        cells[6] = debitCredit[1];
        cells[7] = balanceText(balance);
        m_out.Row(Columns, headers, cells);
        const QString note = notes.asString();
        // The note goes in a row of its own, under the Detail/Note column.
        if (!note.isEmpty())
            m_out.Row(Columns, headers, {QString(), QString(), QString(), QString(), note});
    }

    // Offset by the left margin for the same reason as the title, since the renderer measures from
    // the paper's edge.
    const double ruleFrom = vp.MarginLeft() + RuleFrom;
    const double ruleTo = vp.MarginLeft() + RuleTo;
    vp.DrawLine(ruleFrom, vp.CurrentY(), ruleTo, vp.CurrentY());
    // The totals row comes between the two rules, which are drawn at the current Y before and
    // after it.
    m_out.ContinueRow(Columns, headers,
                      {QString(), QString(), QString(), QString(), QStringLiteral("Totaal"), vb::Format(debitTotal, Amount),
                       vb::Format(creditTotal, Amount), balanceText(balance)});
    vp.DrawLine(ruleFrom, vp.CurrentY(), ruleTo, vp.CurrentY());
    // A line break separates this account from the next one on the same page.
    vp.setText(QStringLiteral("\r\n"));
}
