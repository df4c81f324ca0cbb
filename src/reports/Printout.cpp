/*
 * Turns report pieces into calls on the VSPrinter held by the wrapped frmReport preview. Static
 * helpers build title texts, header captions and debit/credit cells, and member calls add header
 * lines, table rows, group headings and totals to the open document. Row and GroupHeading share
 * the AppendToTable flag, which decides whether the next row extends the current table or starts a
 * new one. A run calls StartDoc on vp(), adds its lines, then calls Complete and Show, or Finish
 * for both.
 */
#include "reports/Printout.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "platform/widgets/StdDialogs.h"

namespace {

QString dateText(const QDate& date)
{
    return vb::Format(date, QStringLiteral("dd/mm/yyyy"));
}

} // namespace

Printout::Printout(frmReport& preview) : m_preview(preview) {}

VSPrinter& Printout::vp()
{
    return m_preview.vp();
}

QString Printout::FromTo(const QString& title, const QDate& from, const QDate& to)
{
    return txt(title) + QStringLiteral(" - ") + dateText(from) + txt(QStringLiteral(" tot | to ")) + dateText(to);
}

QString Printout::AsOn(const QString& title, const QDate& asOn)
{
    // The date follows the title with no separator, so the title carries its own trailing space,
    // as in "Trial balance as on ".
    return txt(title) + dateText(asOn);
}

QStringList Printout::WithWorkDate(const QString& title)
{
    // The empty middle part leaves the centre of the line blank, so the date sits alone on the
    // right.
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
    // The modulo wraps past December. With the year starting in month 3, i = 9 gives (2 + 9) % 12
    // + 1 = 12 and i = 10 gives 1, so the columns run March to February.
    for (int i = 0; i < 12; ++i)
        columns << WorkCalendar.MonthName(short((first - 1 + i) % 12 + 1), nameStyle);
    return columns;
}

QStringList Printout::AccountTotalMonthsHeader()
{
    // The pair holds the cell separator, so the language picks it rather than GetString.
    return Captions(AppLanguage.Language() == 0 ? QStringLiteral("Rek Nr|Naam|Totaal") : QStringLiteral("Acc No|Name|Total"))
           + FinancialMonthColumns();
}

void Printout::TitleLine(const QStringList& parts)
{
    vp().AddHeaderLine(parts);
}

void Printout::Row(const QString& format, const QStringList& header, const QStringList& cells)
{
    // The flag is passed as it stands, so the first row after GroupHeading starts a new table with
    // the header and every later row joins it.
    vp().AddTableCells(format, header, cells, AppendToTable);
    AppendToTable = true;
}

void Printout::GroupHeading(const QString& format, const QString& heading)
{
    vp().setText(QStringLiteral("\r\n"));
    vp().setFontBold(true);
    vp().AddTableCells(format, {}, {heading}, false);
    vp().setFontBold(false);
    AppendToTable = false;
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

QStringList Printout::DebitCredit(Currency amount, const QString& format)
{
    const QString shown = vb::Format(amount.abs(), format);
    // For -12.5 this gives an empty debit cell and "12.50" as the credit.
    return amount < Currency() ? QStringList{QString(), shown} : QStringList{shown, QString()};
}

void Printout::NothingToPrint()
{
    const QString text = txt(QStringLiteral("Niks om te druk|Nothing to print"));
    // The width is measured before the switch to 14 point bold, so it reflects the font in effect
    // at the call. The x position takes half of what is left of the page width.
    const int width = int(vp().TextWidth(text) + vp().MarginRight());
    vp().setFontSize(14);
    vp().setFontBold(true);
    vp().setCurrentX((vp().PageWidth() - width) / 2);
    vp().setCurrentY(vp().PageHeight() / 2);
    vp().setText(text);
}

void Printout::NoDocumentsFound()
{
    AppMessageBox.Show(txt(QStringLiteral("Geen dokumente gevind|No documents found")), int(StdDialogs::Information),
                       ProgramTitle());
}

void Printout::Complete(bool numberPages)
{
    vp().EndDoc();
    // Numbering runs after EndDoc, once the document is complete.
    if (numberPages)
        m_preview.NumberPages();
}

void Printout::Show()
{
    m_preview.ShowModal();
}

void Printout::Finish(bool numberPages)
{
    Complete(numberPages);
    Show();
}
