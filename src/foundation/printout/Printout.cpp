/*
 * Wraps a VSPrinter with the program's page set-up and a flag that decides whether a row joins the
 * table before it. Handlers on BeforeHeader and BeforeFooter restyle every page's header and
 * footer. The header handler also clears the flag, so the first row on a new page starts a fresh
 * table. Row sets the flag and GroupHeading clears it. Finish ends the document, overlays page
 * numbers and hands the document out with a title taken from the header.
 */
#include "foundation/printout/Printout.h"

#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/format/Format.h"

namespace {

QString dateText(const QDate& date)
{
    return vb::Format(date, QStringLiteral("dd/mm/yyyy"));
}

} // namespace

Printout::Printout()
{
    // Every page opens with the header in 12 point bold and the footer in 9 point bold; a new
    // page starts a new table.
    QObject::connect(&m_vp, &VSPrinter::BeforeHeader, &m_vp, [this] {
        m_vp.setHeaderFontBold(true);
        m_vp.setHeaderFontSize(12);
        m_appendToTable = false;
    });
    QObject::connect(&m_vp, &VSPrinter::BeforeFooter, &m_vp, [this] {
        m_vp.setHeaderFontBold(true);
        m_vp.setHeaderFontSize(9);
    });
    m_vp.setPaperSize(VSPrinter::PaperA4);
    // The congregation's name is one part, printed whole.
    m_vp.setHeaderLines({{CongregationTitle}});
    // The leading "|" leaves the left part empty, so the date is the centre part and the program
    // title the right part.
    m_vp.setFooter(QStringLiteral("|") + ProgramServices::now().date().toString(QStringLiteral("dd/MM/yyyy"))
                   + QStringLiteral("|") + ProgramTitle());
}

QString Printout::FromTo(const QString& title, const QDate& from, const QDate& to)
{
    // In English this gives the title, " - ", the from date, " to " and the to date, with both
    // dates as day/month/year.
    return txt(title) + QStringLiteral(" - ") + dateText(from) + txt(QStringLiteral(" tot | to ")) + dateText(to);
}

QString Printout::AsOn(const QString& title, const QDate& asOn)
{
    // No separator is added here, so the title itself must end with the space or words that lead
    // into the date.
    return txt(title) + dateText(asOn);
}

QStringList Printout::WithWorkDate(const QString& title)
{
    return {txt(title), QString(), vb::Format(WorkCalendar.CurrentDate(), QStringLiteral("Short Date"))};
}

QStringList Printout::Captions(const QString& literal)
{
    return VSPrinter::splitCells(literal);
}

QStringList Printout::FinancialMonthColumns(int nameStyle)
{
    QStringList columns;
    const int first = WorkCalendar.FirstMonthOfFinYear();
    for (int i = 0; i < 12; ++i)
        columns << WorkCalendar.MonthName(short((first - 1 + i) % 12 + 1), nameStyle);
    return columns;
}

QStringList Printout::AccountTotalMonthsHeader()
{
    // Each half holds the cell separator, so the halves are given apart.
    return Captions(txt("Rek Nr|Naam|Totaal", "Acc No|Name|Total")) + FinancialMonthColumns();
}

void Printout::TitleLine(const QStringList& parts)
{
    vp().AddHeaderLine(parts);
}

void Printout::Row(const QString& format, const QStringList& header, const QStringList& cells)
{
    // The flag is read before it is set, so only the first row after a page header or group
    // heading starts a new table.
    m_vp.AddTableCells(format, header, cells, m_appendToTable);
    m_appendToTable = true;
}

void Printout::ContinueRow(const QString& format, const QStringList& header, const QStringList& cells)
{
    m_vp.AddTableCells(format, header, cells, true);
}

void Printout::GroupHeading(const QString& format, const QString& heading)
{
    vp().setText(QStringLiteral("\r\n"));
    vp().setFontBold(true);
    vp().AddTableCells(format, {}, {heading}, false);
    vp().setFontBold(false);
    m_appendToTable = false;
}

void Printout::GroupPageBreak(int pageBreaks, bool firstGroup)
{
    if (pageBreaks == 1 && !firstGroup)
        vp().NewPage();
}

void Printout::TotalsRow(const QString& format, const QStringList& cells, int border)
{
    vp().setTableBorder(border);
    vp().AddTableCells(format, {}, cells, false);
}

QStringList Printout::DebitCredit(Currency amount, const QString& format, ZeroIn zero)
{
    const QString shown = vb::Format(amount.abs(), format);
    // Example: -12.50 shows as 12.50 in the credit cell; zero goes to the credit cell only with
    // ZeroIn::Credit, and to the debit cell otherwise.
    const bool credit = amount.isNegative() || (amount.isZero() && zero == ZeroIn::Credit);
    return credit ? QStringList{QString(), shown} : QStringList{shown, QString()};
}

void Printout::NothingToPrint()
{
    const QString text = txt(QStringLiteral("Niks om te druk|Nothing to print"));
    const int width = int(vp().TextWidth(text) + vp().MarginRight());
    vp().setFontSize(14);
    vp().setFontBold(true);
    vp().setCurrentX((vp().PageWidth() - width) / 2);
    vp().setCurrentY(vp().PageHeight() / 2);
    vp().setText(text);
}

void Printout::NumberPages()
{
    // The bottom margin is saved and put back after the overlays, so later layout does not see the
    // -1 used while numbering.
    const int bottom = int(m_vp.MarginBottom());
    m_vp.setMarginBottom(-1);
    m_vp.setFontSize(9);
    m_vp.setFontBold(false);
    const int n = m_vp.PageCount();
    const QString of = txt(QStringLiteral(" van | of ")) + QString::number(n);
    for (int i = 1; i <= n; ++i) {
        m_vp.StartOverlay(i);
        m_vp.setCurrentX(m_vp.MarginLeft());
        // Example: with a bottom margin of 1440, the line starts 1240 above the page's bottom
        // edge, 200 inside the margin.
        m_vp.setCurrentY(m_vp.PageHeight() - (bottom - 200));
        m_vp.setText(txt(QStringLiteral("Bladsy |Page ")) + QString::number(i) + of);
        m_vp.EndOverlay();
    }
    m_vp.setMarginBottom(bottom);
}

PrintedReport Printout::Finish(bool numberPages)
{
    if (!m_vp.DocEnded())
        m_vp.EndDoc();
    if (numberPages)
        NumberPages();
    // The export's title is the report's own line of the header, its parts joined.
    const QStringList headerLines = m_vp.Header().split(QStringLiteral("\r\n"));
    // Example: a last header line "Trial balance|x|y" gives the title "Trial balance x y";
    // simplified also collapses runs of spaces.
    const QString title = headerLines.isEmpty() ? QString() : headerLines.last().split(u'|').join(u' ').simplified();
    return PrintedReport{m_vp.TakeDocument(), title};
}
