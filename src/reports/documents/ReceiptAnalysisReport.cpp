#include "reports/documents/ReceiptAnalysisReport.h"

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
#include <vector>

namespace {

const QString Columns = QStringLiteral("^1440|^1300|<4000|>1500|>1500");

struct Allocation
{
    QString accNo;
    QString accName;
    Currency sum;
};

// The engine compares document numbers without regard to case, as the grouping does.
QString documentKey(const QString& docNo)
{
    return docNo.toCaseFolded();
}

} // namespace

QString ReceiptAnalysisReport::DocumentsSql()
{
    // The date is that of the group's last transaction in key order (the highest TNo; all lines
    // of a transaction share its date), taken explicitly: Last would depend on the order rows
    // reach the grouping. The account number and name are the same on every row of a group.
    return QStringLiteral("SELECT G.AccNo, G.DocNo, Transactions.TDate AS LastOfTDate, G.SumOfAmount, G.LastOfAccNo, "
                          "G.LastOfAccName FROM (")
           + QStringLiteral("SELECT TLines.AccNo, Transactions.DocNo, Max(Transactions.TNo) AS LastOfTNo, "
                            "Sum(TLines.Amount) AS SumOfAmount, Last(TLines.AccNo) AS LastOfAccNo, "
                            "Last(Accounts.AccName) AS LastOfAccName")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo")
           + QStringLiteral(" WHERE Transactions.TType='R' ") + QStringLiteral(" AND (Accounts.AccType=? Or Accounts.AccType=?) ")
           + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" GROUP BY TLines.AccNo, Transactions.DocNo ")
           + QStringLiteral(") AS G INNER JOIN Transactions ON Transactions.TNo = G.LastOfTNo")
           + QStringLiteral(" ORDER BY G.LastOfAccNo, G.DocNo");
}

QString ReceiptAnalysisReport::AllocationsSql()
{
    return QStringLiteral("SELECT Transactions.DocNo, TLines.AccNo, Last(Accounts.AccName) AS LastOfAccName, "
                          "Sum(TLines.Amount) AS SumOfAmount")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo")
           + QStringLiteral(" WHERE Transactions.TType = 'R' ") + QStringLiteral(" AND tSeq > 0 ")
           + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" GROUP BY Transactions.DocNo, TLines.AccNo ORDER BY Transactions.DocNo, TLines.AccNo");
}

ReportResult ReceiptAnalysisReport::Print(const ReportOptions& options)
{
    auto documents = MainDatabase->OpenRecordset(
        DocumentsSql(), {int(AccountType::BankAccount), int(AccountType::Cash), options.dateFrom, options.dateTo},
        dbOpenSnapshot);
    if (documents->Eof())
        return ReportResult::NoDocumentsFound();

    // The allocations of each document number, read once for the period rather than once per
    // document: the number alone selects them, whatever bank or cash account its receipts are on.
    QHash<QString, std::vector<Allocation>> allocations;
    {
        auto rs = MainDatabase->OpenRecordset(AllocationsSql(), {options.dateFrom, options.dateTo}, dbOpenSnapshot);
        Field docNo = rs->Fields(0), accNo = rs->Fields(1), name = rs->Fields(2), sum = rs->Fields(3);
        for (; !rs->Eof(); rs->MoveNext())
            allocations[documentKey(docNo.asString())].push_back({accNo.asString(), name.asString(), sum.asCurrency()});
    }

    Printout out;
    VSPrinter& vp = out.vp();
    AccountPages pages(out);
    pages.Start(QStringLiteral("Lys van Kwitansies (Analise)|List of Receipts (Analysis)"));

    const QStringList header = Printout::Captions(txt("Doknr|Datum|Detail|Bedrag|Totaal", "Doc no|Date|Detail|Amount|Total"));
    Field docNo = documents->Fields(QStringLiteral("DocNo"));
    Field date = documents->Fields(QStringLiteral("LastOfTDate"));
    Field sum = documents->Fields(QStringLiteral("SumOfAmount"));
    Field accNo = documents->Fields(QStringLiteral("LastOfAccNo"));
    Field accName = documents->Fields(QStringLiteral("LastOfAccName"));

    AccountSummary summary;
    Currency total;
    const std::vector<Allocation> none;
    for (; !documents->Eof(); documents->MoveNext()) {
        // The heading comes first: an account whose documents all net to zero still gets it.
        pages.Heading(accNo.asString(), accName.asString());
        const Currency amount = sum.asCurrency();
        if (amount == Currency())
            continue;
        total += amount;

        const QString document = docNo.asString();
        const auto found = allocations.constFind(documentKey(document));
        bool first = true;
        for (const Allocation& a : found == allocations.constEnd() ? none : *found) {
            // The document's number and date on its first line only.
            out.Row(Columns, header,
                    {first ? document : QString(), first ? ListCells::Date(date.asDate()) : QString(),
                     a.accNo + QStringLiteral(" - ") + a.accName, ListCells::Amount(-a.sum)});
            first = false;
            summary.Add(a.accNo, a.accName, a.sum);
        }
        out.Row(Columns, header,
                ListCells::LabelRow(QStringLiteral("Sub Totaal|Sub Total"), QStringList{QStringLiteral("----->"), ListCells::Amount(amount)}));
        summary.Add(accNo.asString(), accName.asString(), amount);
    }

    // Bold from here to the end, the summary page included.
    vp.setFontBold(true);
    out.Row(Columns, header, ListCells::LabelRow(QStringLiteral("Totaal|Total"), QStringList{QString(), ListCells::Amount(total)}));
    summary.PrintPage(out);
    return out.Finish();
}
