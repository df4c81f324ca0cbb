#pragma once

#include "foundation/printout/ReportResult.h"
#include "platform/format/Currency.h"
#include "platform/report/VSPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One printout being made: the renderer with the program's page set-up (A4, the congregation's
// name in the header, the computer's date and the program title in the footer) and the recipe
// every report follows:
//
//   Printout out;
//   out.vp().StartDoc();
//   out.TitleLine(Printout::AsOn("Proefbalans soos op |Trial balance as on ", date));
//   out.Row(format, header, {accNo, accName, debit, credit}); // continues the table unless a page or group began
//   return out.Finish();                     // EndDoc, page numbers, the finished printout
//
// It lays out pages and nothing else: it neither opens recordsets nor shows anything. A report
// that writes to the database finishes its printout, then commits, then hands it back, so
// nothing stays locked while the user reads it.
class Printout
{
public:
    Printout();
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    VSPrinter& vp() { return m_vp; }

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

    // Whether the next row continues the table before it. A new page (its header drawn), a
    // group heading and a totals row end the table; each row continues it.
    bool ContinuesTable() const { return m_appendToTable; }
    void setContinuesTable(bool append) { m_appendToTable = append; }

    // One row, cell by cell; it continues the table unless a page or group began, and the next
    // row continues it.
    void Row(const QString& format, const QStringList& header, const QStringList& cells);
    // A row that continues the table before it whatever began since (the budget and difference
    // rows under an account's row).
    void ContinueRow(const QString& format, const QStringList& header, const QStringList& cells);
    // A blank line and the heading as a bold one-column row; the group's first row then starts a
    // new table under its column headers.
    void GroupHeading(const QString& format, const QString& heading);
    // A page break before every group but the first, when the page-break box is ticked.
    void GroupPageBreak(int pageBreaks, bool firstGroup);
    // The totals row as a table of its own in the given border style; the border stays.
    void TotalsRow(const QString& format, const QStringList& cells, int border = 3);
    // Where an amount of zero stands: under Debit (most reports) or under Credit (the batch run's
    // summary).
    enum class ZeroIn { Debit, Credit };
    // The debit and the credit cell: the absolute amount in the format, in the debit cell when
    // above zero, in the credit cell when below, and where `zero` says when zero.
    static QStringList DebitCredit(Currency amount, const QString& format = QStringLiteral("0.00"),
                                   ZeroIn zero = ZeroIn::Debit);
    // The only text of an empty financial statement, 14 point bold near the middle of the page.
    void NothingToPrint();

    // Overlays "Page i of n" (or "Bladsy i van n") on every page of the ended document.
    void NumberPages();
    // EndDoc (unless the document has ended) and, unless told otherwise, the page numbers; the
    // finished printout.
    PrintedReport Finish(bool numberPages = true);

private:
    VSPrinter m_vp;
    bool m_appendToTable = false;
};
