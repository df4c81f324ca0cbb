/*
 * Lists the journal transactions of a period. JournalsSql returns every line of every 'J'
 * transaction with its account name, ordered by transaction and then by amount, descending. Print
 * lays these rows out in one landscape table and starts a new journal block whenever the
 * transaction number changes.
 */
#include "reports/documents/JournalListReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/ListCells.h"

#include <optional>

namespace {

const QString Columns = QStringLiteral("^1440|^1440|<2600|^1440|<3500|>2000|>2000");
constexpr int RowBorder = 10;

} // namespace

QString JournalListReport::JournalsSql()
{
    // The inner joins drop any line whose account is missing from Accounts. Amount DESC puts
    // positive amounts ahead of negative ones within a journal, for example 500, 200, -700.
    return QStringLiteral("SELECT Transactions.TType, Transactions.TNo, Transactions.TDate, Transactions.DocNo, "
                          "Transactions.TDetail, TLines.AccNo, TLines.Amount, Accounts.AccName ")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE Transactions.TType='J'") + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" ORDER BY Transactions.Tno, Tlines.Amount DESC");
}

ReportResult JournalListReport::Print(const ReportOptions& options)
{
    // The two dates fill the two placeholders in order.
    auto journals = MainDatabase->OpenRecordset(JournalsSql(), {options.dateFrom, options.dateTo}, dbOpenSnapshot);
    if (journals->Eof())
        return ReportResult::NoDocumentsFound();

    Printout out;
    VSPrinter& vp = out.vp();
    out.TitleLine(txt(QStringLiteral("Lys van Joernale|List of Journals")));
    vp.setOrientation(VSPrinter::orLandscape);
    vp.setTableBorder(RowBorder);
    vp.StartDoc();
    out.setContinuesTable(false);

    const QStringList header = Printout::Captions(txt("Datum|Dok Nr|Detail|Rek No|Rek Naam|Debiet|Krediet", "Date|Doc Nr|Detail|Acc No|Acc Name|Debit|Credit"));
    Field tNo = journals->Fields(QStringLiteral("TNo"));
    Field date = journals->Fields(QStringLiteral("TDate"));
    Field docNo = journals->Fields(QStringLiteral("DocNo"));
    Field detail = journals->Fields(QStringLiteral("TDetail"));
    Field accNo = journals->Fields(QStringLiteral("AccNo"));
    Field amount = journals->Fields(QStringLiteral("Amount"));
    Field accName = journals->Fields(QStringLiteral("AccName"));
    // Compared as text: a transaction number need not be a number.
    std::optional<QString> journal;
    for (; !journals->Eof(); journals->MoveNext()) {
        // Three empty leading cells by default, so only a journal's first line carries its date,
        // number and detail.
        QStringList lead{QString(), QString(), QString()};
        if (tNo.asString() != journal) {
            lead = QStringList{ListCells::Date(date.asDate()), docNo.asString(), detail.asString()};
            journal = tNo.asString();
            // A horizontal line at the current height, drawn before a journal's first row, marks
            // where each journal begins.
            vp.DrawLine(vp.MarginLeft(), vp.CurrentY(), vp.PageWidth() - (vp.MarginLeft() + vp.MarginRight()),
                        vp.CurrentY());
        }
        // The five cells plus those DebitCredit adds make seven, matching Columns.
        out.Row(Columns, header, lead + QStringList{accNo.asString(), accName.asString()} + Printout::DebitCredit(amount.asCurrency()));
    }
    return out.Finish();
}
