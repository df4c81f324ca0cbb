/*
 * Lists the cheque transactions in the date range whose lines go to bank accounts, under bank
 * account headings, and ends with a grand total. Print picks one of two queries: the plain cheque
 * lines, or, with summary 1, each cheque line repeated once per allocation line of its
 * transaction. The loop prints a cheque row only when the cheque differs from the row before, and
 * prints an allocation row for each joined allocation. It calls AccountPages::Heading on every
 * cheque row, so a change of bank account starts a new page.
 */
#include "reports/documents/ChequeListReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/AccountPages.h"
#include "reports/documents/ListCells.h"

#include <optional>
#include <utility>

namespace {

// Document number, date, detail and two amount columns; cheque rows fill only the last one.
const QString Columns = QStringLiteral("^1440|^1440|<4000|>1500|>1500");

} // namespace

QString ChequeListReport::ChequesSql(bool dateOrder)
{
    // The parameters are the account type, then the two dates. A sortOption of 1 orders by date
    // and any other value by document number, each followed by TNo and TSeq so a transaction's
    // lines stay together.
    return AccountPages::DocumentLinesSql()
           + QStringLiteral(" WHERE Transactions.TType ='C' AND Accounts.AccType=? ")
           + QStringLiteral(" AND (Transactions.TDate BETWEEN ? AND ?) ")
           + (dateOrder ? QStringLiteral(" ORDER BY Transactions.TDate, Transactions.TNo, TLines.TSeq")
                        : QStringLiteral(" ORDER BY Transactions.DocNo, Transactions.TNo, TLines.TSeq"));
}

QString ChequeListReport::ChequesWithAllocationsSql(bool dateOrder)
{
    // The cheques of ChequesSql, each followed by its transaction's other lines: one walk over
    // the period, which has to read every transaction to find its cheques. Joined in a chain:
    // SQLite would build a nested join on the right of the LEFT JOIN from every line of the
    // books. A line whose account is missing comes with a null AllocationAccount and is not an
    // allocation.
    return QStringLiteral("SELECT Transactions.TDate, Transactions.Tno, Transactions.DocNo, Transactions.TDetail, "
                          "TLines.Amount, TLines.AccNo, Accounts.AccName, TLines.TSeq, "
                          "AllocationAccounts.AccNo AS AllocationAccount, "
                          "Allocations.AccNo AS AllocationAccNo, Allocations.Amount AS AllocationAmount, "
                          "AllocationAccounts.AccName AS AllocationAccName")
           + QStringLiteral(" FROM ((Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo) LEFT JOIN TLines AS Allocations ON "
                            "(Allocations.TNo = Transactions.TNo AND Allocations.TSeq > 0)) LEFT JOIN Accounts AS "
                            "AllocationAccounts ON Allocations.AccNo = AllocationAccounts.AccNo")
           + QStringLiteral(" WHERE Transactions.TType ='C' AND Accounts.AccType=? ")
           + QStringLiteral(" AND (Transactions.TDate BETWEEN ? AND ?) ")
           + (dateOrder ? QStringLiteral(" ORDER BY Transactions.TDate, Transactions.TNo, TLines.TSeq, Allocations.TSeq")
                        : QStringLiteral(" ORDER BY Transactions.DocNo, Transactions.TNo, TLines.TSeq, Allocations.TSeq"));
}

ReportResult ChequeListReport::Print(const ReportOptions& options)
{
    const bool dateOrder = options.sortOption == 1;
    const bool withAllocations = options.summary == 1;
    // Read as laid out: never all held.
    auto cheques = MainDatabase->OpenRecordset(
        withAllocations ? ChequesWithAllocationsSql(dateOrder) : ChequesSql(dateOrder),
        {int(AccountType::BankAccount), options.dateFrom, options.dateTo}, dbOpenForwardOnly);
    // When nothing is found, the no-documents result returns before any document is started.
    if (cheques->Eof())
        return ReportResult::NoDocumentsFound();

    Printout out;
    AccountPages pages(out);
    pages.Start(QStringLiteral("Lys van tjeks|List of cheques"));

    const QStringList header = ListCells::DocumentHeader();
    Field date = cheques->Fields(QStringLiteral("TDate"));
    Field tNo = cheques->Fields(QStringLiteral("Tno"));
    Field docNo = cheques->Fields(QStringLiteral("DocNo"));
    Field detail = cheques->Fields(QStringLiteral("TDetail"));
    Field amount = cheques->Fields(QStringLiteral("Amount"));
    Field accNo = cheques->Fields(QStringLiteral("AccNo"));
    Field accName = cheques->Fields(QStringLiteral("AccName"));
    // These are bound only with allocations, because the plain query has no such columns.
    std::optional<Field> seq, allocationAccount, allocationAccNo, allocationAmount, allocationName;
    if (withAllocations) {
        seq.emplace(cheques->Fields(QStringLiteral("TSeq")));
        allocationAccount.emplace(cheques->Fields(QStringLiteral("AllocationAccount")));
        allocationAccNo.emplace(cheques->Fields(QStringLiteral("AllocationAccNo")));
        allocationAmount.emplace(cheques->Fields(QStringLiteral("AllocationAmount")));
        allocationName.emplace(cheques->Fields(QStringLiteral("AllocationAccName")));
    }
    // The cheque (transaction and bank line) of the row before: its allocation lines follow it.
    std::optional<std::pair<QString, qlonglong>> last;
    Currency total;
    for (; !cheques->Eof(); cheques->MoveNext()) {
        std::optional<std::pair<QString, qlonglong>> cheque;
        if (withAllocations)
            cheque.emplace(tNo.asString(), seq->asLong());
        // Without allocations, cheque stays empty, so every row prints as a cheque. With them, a
        // cheque with three allocation lines arrives as three rows with the same TNo and TSeq, and
        // only the first prints the cheque row.
        if (!cheque || cheque != last) {
            // Rows are ordered by date or document number, not by account, so consecutive cheques
            // from different bank accounts each bring a heading and a new page.
            pages.Heading(accNo.asString(), accName.asString());
            // The bank line of a cheque is a credit: it prints positive.
            const Currency line = amount.asCurrency();
            out.Row(Columns, header,
                    {docNo.asString(), ListCells::Date(date.asDate()), detail.asString(), QString(),
                     ListCells::Amount(-line)});
            total -= line;
        }
        // A cheque whose transaction has no allocation lines arrives once with null allocation
        // columns and prints the cheque row alone.
        if (withAllocations && !allocationAccount->isNull())
            out.Row(Columns, header,
                    ListCells::AllocationRow(allocationAccNo->asString(), allocationName->asString(),
                                             allocationAmount->asCurrency()));
        last = std::move(cheque);
    }

    // The bold total row sums the negated bank amounts: cheques of -250 and -100 total 350.
    out.vp().setFontBold(true);
    out.Row(Columns, header, ListCells::LabelRow(QStringLiteral("Totaal|Total"), {QString(), ListCells::Amount(total)}));
    return out.Finish();
}
