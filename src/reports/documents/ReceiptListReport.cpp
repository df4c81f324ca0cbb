#include "reports/documents/ReceiptListReport.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/Printout.h"
#include "reports/documents/AccountPages.h"
#include "reports/documents/AccountSummary.h"
#include "reports/documents/ListCells.h"

namespace {

const QString Columns = QStringLiteral("^1440|^1300|<3000|>1500|>1500|>1500");

} // namespace

QString ReceiptListReport::ReceiptsSql(bool dateOrder)
{
    return AccountPages::DocumentLinesSql()
           + QStringLiteral(" WHERE Transactions.TType='R' AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" AND (Accounts.AccType=? OR Accounts.AccType=?)")
           + (dateOrder ? QStringLiteral(" ORDER BY TLines.AccNo, Transactions.TDate, Transactions.TNo, TLines.TSeq")
                        : QStringLiteral(" ORDER BY TLines.AccNo, Transactions.DocNo, Transactions.TNo, TLines.TSeq"));
}

QString ReceiptListReport::AllocationsSql()
{
    // In the key order of the lines, so the rows come the same way every time.
    return QStringLiteral("SELECT tLines.AccNo, Amount, AccName ")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE TLines.TSeq>0 AND TLines.TNO = ? AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" ORDER BY TLines.TNo, TLines.TSeq");
}

void ReceiptListReport::Print(const ReportOptions& options, frmReport& preview)
{
    const bool dateOrder = options.sortOption == 1;
    auto receipts = MainDatabase->OpenRecordset(
        ReceiptsSql(dateOrder),
        {options.dateFrom, options.dateTo, int(AccountType::BankAccount), int(AccountType::Cash)}, dbOpenSnapshot);
    if (receipts->Eof()) {
        Printout::NoDocumentsFound();
        return;
    }

    Printout out(preview);
    VSPrinter& vp = out.vp();
    AccountPages pages(out);
    pages.Start(QStringLiteral("Lys van Kwitansies|List of Receipts"));

    const QStringList header = ListCells::DocumentHeader();
    const QString allocationsSql = AllocationsSql();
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
        auto lines = MainDatabase->OpenRecordset(allocationsSql, {tNo.asString(), options.dateFrom, options.dateTo},
                                                 dbOpenSnapshot);
        Field lineAccNo = lines->Fields(0), lineAmount = lines->Fields(1), lineName = lines->Fields(2);
        for (; !lines->Eof(); lines->MoveNext()) {
            const Currency line = lineAmount.asCurrency();
            subTotal += line;
            if (options.summary == 1)
                out.Row(Columns, header, ListCells::AllocationRow(lineAccNo.asString(), lineName.asString(), line));
            summary.Add(lineAccNo.asString(), lineName.asString(), line);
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
    out.Finish();
}
