/*
 * Prints the blank contributions register, one landscape page per picked member. Each page has a
 * borderless heading with ward, name and street address. Under it sits a bordered grid of an
 * account column and twelve month columns, with blank rows, a Total row and an Initials row. The
 * members come from MembersSql in ward and name order.
 */
#include "reports/contributions/ContributionsRegisterReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"

namespace {

const QString MemberFormat = QStringLiteral("<1000|<4000");
constexpr int MemberBorder = 0;
constexpr int GridBorder = 7;
constexpr int BlankRows = 15;
constexpr int Months = 12;

QString gridFormat()
{
    // One wide account column, then one centred column per month, giving thirteen in all to match
    // MonthHeader.
    QString format = QStringLiteral("+<2830");
    for (int i = 0; i < Months; ++i)
        format += QStringLiteral("|+^1030");
    return format + u';';
}

} // namespace

QString ContributionsRegisterReport::MembersSql()
{
    return QStringLiteral("SELECT Members.Wyk, Members.Naam, Members.StraatAdres ") + QStringLiteral(" FROM Members ")
           + QStringLiteral(" Where (((Members.Pick) = True))") + QStringLiteral(" ORDER BY Members.Wyk, Members.Naam");
}

QStringList ContributionsRegisterReport::MonthHeader()
{
    return QStringList{txt(QStringLiteral("Rekening|Account"))} + Printout::FinancialMonthColumns(1);
}

ReportResult ContributionsRegisterReport::Print()
{
    auto members = MainDatabase->OpenRecordset(MembersSql(), dbOpenSnapshot);
    const QString format = gridFormat();
    const QStringList header = MonthHeader();

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orLandscape);
    vp.StartDoc();
    vp.setFontSize(10);
    out.TitleLine(txt(QStringLiteral("Bydraeregister|Contributions Register")));
    out.setContinuesTable(false);

    Field ward = members->Fields(QStringLiteral("Wyk"));
    Field name = members->Fields(QStringLiteral("Naam"));
    Field street = members->Fields(QStringLiteral("StraatAdres"));
    // first stays true only for the first member, so a new page comes before every member but that
    // one.
    for (bool first = true; !members->Eof(); members->MoveNext(), first = false) {
        if (!first)
            vp.NewPage();
        vp.Font().setSize(12);
        vp.setTableBorder(MemberBorder);
        // The first heading row opens a new table and the next two continue it.
        vp.AddTableCells(MemberFormat, {}, {QStringLiteral("Wyk"), ward.asString()}, false);
        vp.AddTableCells(MemberFormat, {}, {QStringLiteral("Naam"), name.asString()}, true);
        vp.AddTableCells(MemberFormat, {}, {QStringLiteral("Adres"), street.asString()}, true);

        vp.setTableBorder(GridBorder);
        for (int row = 0; row < BlankRows; ++row)
            out.Row(format, header, {QStringLiteral(" ")});

        vp.Font().setSize(8);
        // A short line at size 8 sets the Total row apart from the grid.
        vp.setText(QStringLiteral("\r\n"));
        vp.Font().setSize(12);
        // The Total row continues the table of the blank rows.
        vp.AddTableCells(format, header, {txt(QStringLiteral("Totaal|Total"))}, out.ContinuesTable());

        vp.Font().setSize(14);
        // A taller blank line at size 14 puts space before the Initials row.
        vp.setText(QStringLiteral("\r\n"));
        vp.Font().setSize(12);
        out.Row(format, header, {txt(QStringLiteral("Paraaf|Initials"))});
    }
    return out.Finish(false);
}
