/*
 * Builds the document list one account at a time. Print begins one portrait document and calls
 * PrintAccount for each selected account, with a new page before every account but the first, and
 * collects one "No documents found" for each account whose query comes back empty. PrintAccount
 * runs DocumentsSql for that account and period and prints a two-row label block. It then prints
 * one row per transaction number as rows arrive, so the ordering in the SQL decides both the
 * grouping and which line of a transaction is shown. typeText turns the type letter into the word
 * shown.
 */
#include "reports/documents/DocumentListReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/ListCells.h"

#include <optional>

namespace {

const QString LabelColumns = QStringLiteral("<3000|<7000");
// Seven columns: type, document number, date, detail and notes, then the cells
// Printout::DebitCredit makes of the amount.
const QString Columns = QStringLiteral("^1000|<1000|<1000|<2500|<2500|>1440|>1440");
constexpr int RowBorder = 10;
constexpr double LabelPoints = 12;
constexpr double RowPoints = 8;

// A letter other than C, R or J keeps the word shown for the previous document, so such a document
// repeats its predecessor's type. Before the first known letter of an account the word is empty.
QString typeText(const QString& type, const QString& before)
{
    if (type == QLatin1String("C"))
        return txt(QStringLiteral("Tjek|Cheque"));
    if (type == QLatin1String("R"))
        return txt(QStringLiteral("Kwitansie|Receipt"));
    if (type == QLatin1String("J"))
        return txt(QStringLiteral("Joernaal|Journal"));
    return before;
}

} // namespace

QString DocumentListReport::DocumentsSql(const ReportOptions& options)
{
    // Each tick adds one test, and the tests are joined by OR inside one bracket. With pageBreaks
    // and level at 1 and summary at 0 the text is " AND (TType = 'C' OR TType = 'J')". With none
    // at 1 it stays empty and every type passes. Only the value 1 counts as ticked.
    QString types;
    QString separator = QStringLiteral(" AND (");
    const auto add = [&](int ticked, const char* test) {
        if (ticked != 1)
            return;
        types += separator + QLatin1String(test);
        separator = QStringLiteral(" OR ");
    };
    add(options.pageBreaks, "TType = 'C'");
    add(options.summary, "TType = 'R'");
    add(options.level, "TType = 'J'");
    if (!types.isEmpty())
        types += u')';

    // ORDER BY starts with TType, so documents are grouped by type letter before the chosen date
    // or number order. TSeq comes last, so a transaction's lines on this account follow one
    // another in line order.
    return QStringLiteral("SELECT Accounts.AccNo, Accounts.AccName, Transactions.TDate, Transactions.TNo, "
                          "Transactions.TType, Transactions.DocNo, Transactions.TDetail, Transactions.Status, "
                          "Transactions.Notes, Transactions.LidNr, Transactions.Wyk, TLines.TSeq, TLines.AccNo, "
                          "TLines.Amount, Members.Wyk, Members.Naam ")
           + QStringLiteral(" FROM Members RIGHT JOIN (Accounts INNER JOIN (Transactions INNER JOIN TLines ON "
                            "Transactions.TNo = TLines.TNo) ON Accounts.AccNo = TLines.AccNo) ON Members.MemberNo = "
                            "Transactions.LidNr ")
           + QStringLiteral("WHERE Accounts.AccNo = ? AND (Transactions.TDate BETWEEN ? AND ?) ") + types
           + (options.sortOption == 1 ? QStringLiteral(" ORDER BY TType, Transactions.TDate, Transactions.TNo, TLines.TSeq")
                                      : QStringLiteral(" ORDER BY TType, Transactions.DocNo, Transactions.TNo, TLines.TSeq"));
}

ReportResult DocumentListReport::Print(const ReportOptions& options)
{
    if (options.accounts.isEmpty())
        return ReportResult::NoAccountsSelected();
    Printout out;
    // The document is begun once, and every PrintAccount call writes into it.
    out.vp().StartDoc();
    out.vp().setOrientation(VSPrinter::orPortrait);
    out.TitleLine(Printout::FromTo(QStringLiteral("Lys van Dokumente|List of Documents"), options.dateFrom, options.dateTo));
    bool first = true;
    ReportResult notFound;
    for (const QString& accNo : options.accounts) {
        if (!first)
            out.vp().NewPage();
        first = false;
        if (!PrintAccount(out, accNo, options))
            notFound.addMessages(ReportResult::NoDocumentsFound());
    }
    // The not-found messages are joined to the result of the finished printout.
    ReportResult result(out.Finish());
    result.addMessages(notFound);
    return result;
}

bool DocumentListReport::PrintAccount(Printout& out, const QString& accNo, const ReportOptions& options)
{
    // The empty check comes before anything is printed, so an account without rows leaves its page
    // just as NewPage left it.
    auto rows = MainDatabase->OpenRecordset(DocumentsSql(options), {accNo, options.dateFrom, options.dateTo}, dbOpenSnapshot);
    if (rows->Eof())
        return false;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(RowBorder);
    vp.setFontSize(LabelPoints);
    vp.AddTableCells(LabelColumns, {}, {txt(QStringLiteral("Rekening nommer|Account number")), accNo}, false);
    vp.AddTableCells(LabelColumns, {},
                     {txt(QStringLiteral("Rekening naam|Account name")), rows->Fields(QStringLiteral("AccName")).asString()},
                     false);
    // A blank line separates the label block from the table; the rows then print in the smaller
    // size.
    vp.setText(QStringLiteral("\r\n"));
    vp.setFontSize(RowPoints);

    // The English header keeps its empty eighth cell; there is no eighth column to show it.
    const QStringList header = Printout::Captions(txt("Tipe|Doknr|Datum|Detail|Nota/Rekening|Debiet|Krediet", "Type|Doc no|Date|Detail/Note|Account|Debit|Credit|"));
    Field tNo = rows->Fields(QStringLiteral("TNo"));
    Field type = rows->Fields(QStringLiteral("TType"));
    Field docNo = rows->Fields(QStringLiteral("DocNo"));
    Field date = rows->Fields(QStringLiteral("TDate"));
    Field detail = rows->Fields(QStringLiteral("TDetail"));
    Field notes = rows->Fields(QStringLiteral("Notes"));
    Field amount = rows->Fields(QStringLiteral("Amount"));
    out.setContinuesTable(false);
    // Compared as text: the reconciliation's placeholders are numbered "OLD...".
    std::optional<QString> last;
    QString shownType;
    for (; !rows->Eof(); rows->MoveNext()) {
        if (tNo.asString() != last) {
            shownType = typeText(type.asString(), shownType);
            out.Row(Columns, header,
                    QStringList{shownType, docNo.asString(), ListCells::Date(date.asDate()), detail.asString(),
                                notes.asString()}
                        + Printout::DebitCredit(amount.asCurrency()));
            last = tNo.asString();
        }
    }
    return true;
}
