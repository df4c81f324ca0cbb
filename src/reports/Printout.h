#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

class frmReport;
class VSPrinter;

// The recipe every report of the menu follows, on the preview the printout draws into:
//
//   frmReport preview;
//   Printout out(preview);
//   out.vp().StartDoc();
//   out.TitleLine(Printout::AsOn("Proefbalans soos op |Trial balance as on ", date));
//   out.Row(format, header, {accNo, accName, debit, credit}); // continues the table unless a page or group began
//   out.Finish();                            // EndDoc, page numbers, modal preview
//
// A report that writes to the database completes the document, commits, then shows it, so
// nothing stays locked while the user reads it:
//   out.Complete(); scope.Commit(); out.Show();
// It draws and shows; it neither opens recordsets nor catches errors (ReportRun does).
class Printout
{
public:
    explicit Printout(frmReport& preview);

    frmReport& preview() { return m_preview; }
    VSPrinter& vp();

    // Title texts (bilingual texts are translated here; dates "DD/MM/YYYY").
    static QString FromTo(const QString& title, const QDate& from, const QDate& to);
    static QString AsOn(const QString& title, const QDate& asOn);
    // The title on the left and the work date, in the short date form, on the right.
    static QStringList WithWorkDate(const QString& title);
    // The captions of a column-header row written as the program's own literal, joined by "|".
    static QStringList Captions(const QString& literal);
    // The twelve month names from the first month of the financial year, in the calendar's name
    // style (0 full, 1 short), for the month columns of a header row.
    static QStringList FinancialMonthColumns(int nameStyle = 0);
    // "Rek Nr", "Naam", "Totaal" ("Acc No", "Name", "Total" in English) and the full month names.
    static QStringList AccountTotalMonthsHeader();
    // Adds the line under the header's lines (the congregation title first): its left, centred
    // and right parts, each printed whole; a text alone is the left part.
    void TitleLine(const QStringList& parts);
    void TitleLine(const QString& line) { TitleLine(QStringList{line}); }

    // One row, cell by cell: added with AppendToTable, which then turns true.
    void Row(const QString& format, const QStringList& header, const QStringList& cells);
    // A blank line and the heading as a bold one-column row; the group's first row then starts a
    // new table under its column headers.
    void GroupHeading(const QString& format, const QString& heading);
    // A page break before every group but the first, when the page-break box is ticked.
    void GroupPageBreak(int pageBreaks, bool firstGroup);
    // The totals row as a table of its own in the given border style; the border stays.
    void TotalsRow(const QString& format, const QStringList& cells, int border = 3);
    // The debit and the credit cell: the absolute amount in the debit cell when zero or more,
    // else in the credit cell.
    static QStringList DebitCredit(Currency amount, const QString& format = QStringLiteral("0.00"));
    // The only text of an empty financial statement, 14 point bold near the middle of the page.
    void NothingToPrint();
    // The document lists' answer when they find nothing; no document is made.
    static void NoDocumentsFound();

    // EndDoc and, unless told otherwise, the page numbers.
    void Complete(bool numberPages = true);
    // The modal preview.
    void Show();
    void Finish(bool numberPages = true);

private:
    frmReport& m_preview;
};
