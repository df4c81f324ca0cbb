#include "reports/documents/ChequeListReport.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/Printout.h"
#include "reports/documents/AccountPages.h"
#include "reports/documents/ListCells.h"

namespace {

const QString Columns = QStringLiteral("^1440|^1440|<4000|>1500|>1500");

} // namespace

QString ChequeListReport::ChequesSql(bool dateOrder)
{
    return AccountPages::DocumentLinesSql()
           + QStringLiteral(" WHERE Transactions.TType ='C' AND Accounts.AccType=? ")
           + QStringLiteral(" AND (Transactions.TDate BETWEEN ? AND ?) ")
           + (dateOrder ? QStringLiteral(" ORDER BY Transactions.TDate, Transactions.TNo, TLines.TSeq")
                        : QStringLiteral(" ORDER BY Transactions.DocNo, Transactions.TNo, TLines.TSeq"));
}

QString ChequeListReport::AllocationsSql()
{
    // In the key order of the lines, so the rows come the same way every time.
    return QStringLiteral("SELECT tLines.AccNo, Amount, AccName  FROM TLines INNER JOIN Accounts ON Tlines.AccNo = "
                          "Accounts.ACCNO WHERE tSeq > 0 and TNO = ? ORDER BY TLines.TNo, TLines.TSeq");
}

void ChequeListReport::Print(const ReportOptions& options, frmReport& preview)
{
    const bool dateOrder = options.sortOption == 1;
    auto cheques = MainDatabase->OpenRecordset(
        ChequesSql(dateOrder), {int(AccountType::BankAccount), options.dateFrom, options.dateTo}, dbOpenSnapshot);
    if (cheques->Eof()) {
        Printout::NoDocumentsFound();
        return;
    }

    Printout out(preview);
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
    const QString allocationsSql = AllocationsSql();
    Currency total;
    for (; !cheques->Eof(); cheques->MoveNext()) {
        pages.Heading(accNo.asString(), accName.asString());
        // The bank line of a cheque is a credit: it prints positive.
        const Currency line = amount.asCurrency();
        out.Row(Columns, header,
                {docNo.asString(), ListCells::Date(date.asDate()), detail.asString(), QString(), ListCells::Amount(-line)});
        total -= line;
        if (options.summary == 1) {
            auto lines = MainDatabase->OpenRecordset(allocationsSql, {tNo.asString()}, dbOpenSnapshot);
            Field lineAccNo = lines->Fields(0), lineAmount = lines->Fields(1), lineName = lines->Fields(2);
            for (; !lines->Eof(); lines->MoveNext())
                out.Row(Columns, header,
                        ListCells::AllocationRow(lineAccNo.asString(), lineName.asString(), lineAmount.asCurrency()));
        }
    }

    out.vp().setFontBold(true);
    out.Row(Columns, header, ListCells::LabelRow(QStringLiteral("Totaal|Total"), {QString(), ListCells::Amount(total)}));
    out.Finish();
}
