#include "reports/documents/ReceiptListReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/AccountPages.h"
#include "reports/documents/AccountSummary.h"
#include "reports/documents/ListCells.h"

#include <QHash>

namespace {

const QString Columns = QStringLiteral("^1440|^1300|<3000|>1500|>1500|>1500");

} // namespace

QString ReceiptListReport::ReceiptsSql(bool dateOrder)
{
    return AccountPages::DocumentLinesSql()
           + QStringLiteral(" WHERE Transactions.TType='R' AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" AND (Accounts.AccType=? OR Accounts.AccType=?)")
           // By the account's own number, which the join makes equal to the line's: ordered by the
           // line's, SQLite walks every line of the books in that order rather than the period's
           // transactions.
           + (dateOrder ? QStringLiteral(" ORDER BY Accounts.AccNo, Transactions.TDate, Transactions.TNo, TLines.TSeq")
                        : QStringLiteral(" ORDER BY Accounts.AccNo, Transactions.DocNo, Transactions.TNo, TLines.TSeq"));
}

QString ReceiptListReport::AllocationsSql()
{
    return QStringLiteral("SELECT Transactions.TNo, TLines.AccNo, TLines.Amount, Accounts.AccName ")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE TLines.TSeq>0 AND Transactions.TType='R' AND Transactions.TDate BETWEEN ? AND ?")
           // By date first, as the date index gives them: by number alone SQLite walks every
           // transaction of the books. A transaction's lines still come together, in line order.
           + QStringLiteral(" ORDER BY Transactions.TDate, Transactions.TNo, TLines.TSeq");
}

namespace {

struct Allocation
{
    QString accNo, accName;
    Currency amount;
};

// Every receipt's allocation lines by its transaction number (exact text, as the receipt rows
// give it), in line order. The rows come account by account, so a transaction with lines on
// two bank or cash accounts is listed twice, far apart: its lines are kept for the whole list.
QHash<QString, QList<Allocation>> readAllocations(const ReportOptions& options)
{
    QHash<QString, QList<Allocation>> allocations;
    auto lines = MainDatabase->OpenRecordset(ReceiptListReport::AllocationsSql(), {options.dateFrom, options.dateTo},
                                             dbOpenForwardOnly);
    Field tNo = lines->Fields(0), accNo = lines->Fields(1), amount = lines->Fields(2), accName = lines->Fields(3);
    QList<Allocation>* current = nullptr;
    QString currentTNo;
    for (; !lines->Eof(); lines->MoveNext()) {
        const QString t = tNo.asString();
        if (!current || t != currentTNo) {
            currentTNo = t;
            current = &allocations[t];
        }
        current->append({accNo.asString(), accName.asString(), amount.asCurrency()});
    }
    return allocations;
}

} // namespace

ReportResult ReceiptListReport::Print(const ReportOptions& options)
{
    const bool dateOrder = options.sortOption == 1;
    // Read as laid out: not held.
    auto receipts = MainDatabase->OpenRecordset(
        ReceiptsSql(dateOrder),
        {options.dateFrom, options.dateTo, int(AccountType::BankAccount), int(AccountType::Cash)}, dbOpenForwardOnly);
    if (receipts->Eof())
        return ReportResult::NoDocumentsFound();

    Printout out;
    VSPrinter& vp = out.vp();
    AccountPages pages(out);
    pages.Start(QStringLiteral("Lys van Kwitansies|List of Receipts"));

    const QStringList header = ListCells::DocumentHeader();
    const QHash<QString, QList<Allocation>> allocations = readAllocations(options);
    const QList<Allocation> none;
    Field date = receipts->Fields(QStringLiteral("TDate"));
    Field tNo = receipts->Fields(QStringLiteral("Tno"));
    Field docNo = receipts->Fields(QStringLiteral("DocNo"));
    Field detail = receipts->Fields(QStringLiteral("TDetail"));
    Field amount = receipts->Fields(QStringLiteral("Amount"));
    Field accNo = receipts->Fields(QStringLiteral("AccNo"));
    Field accName = receipts->Fields(QStringLiteral("AccName"));

    AccountSummary summary;
    QString document;
    Currency subTotal, total;
    while (!receipts->Eof()) {
        pages.Heading(accNo.asString(), accName.asString());
        if (docNo.asString() != document) {
            subTotal = Currency();
            document = docNo.asString();
        }
        const Currency receipt = amount.asCurrency();
        total += receipt;
        out.Row(Columns, header,
                {document, ListCells::Date(date.asDate()), detail.asString(), QString(), ListCells::Amount(receipt)});

        // Every other line of the transaction, also one on a bank or cash account: a receipt
        // with two such lines lists them under each.
        const auto found = allocations.constFind(tNo.asString());
        for (const Allocation& line : found == allocations.constEnd() ? none : *found) {
            subTotal += line.amount;
            if (options.summary == 1)
                out.Row(Columns, header, ListCells::AllocationRow(line.accNo, line.accName, line.amount));
            summary.Add(line.accNo, line.accName, line.amount);
        }
        summary.Add(accNo.asString(), accName.asString(), receipt);

        receipts->MoveNext();
        if (!dateOrder && (receipts->Eof() || docNo.asString() != document)) {
            vp.setFontBold(true);
            out.Row(Columns, header,
                    ListCells::LabelRow(QStringLiteral("Sub Totaal|Sub Total"),
                                        {QString(), QString(), ListCells::Amount(-subTotal)}));
            vp.setFontBold(false);
        }
    }

    // Bold from here to the end, the summary page included.
    vp.setFontBold(true);
    out.Row(Columns, header,
            ListCells::LabelRow(QStringLiteral("Totaal|Total"), {QString(), QString(), ListCells::Amount(total)}));
    summary.PrintPage(out);
    return out.Finish();
}
