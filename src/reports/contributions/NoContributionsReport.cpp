/*
 * Lists the members with no transaction dated in the chosen range, grouped under ward headings in
 * ward and name order, each with their current-year pledge, and closes with the pledge total.
 * Print first checks the period, then opens the member query with the two dates. For each member
 * row it runs the pledge query with that member's number before printing the row. A ward change
 * resets the table so the next row opens under fresh column headers, and with pageBreaks a changed
 * ward also starts a new page.
 */
#include "reports/contributions/NoContributionsReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/contributions/ContributionPeriod.h"

namespace {

// The alignment marker and width of each of the three columns: member number and name left, pledge
// right.
const QString Columns = QStringLiteral("<1000|<5000|>1500");
// The sections are for positive, negative and zero amounts; the zero section is a space, so a zero
// pledge prints as a blank cell.
const QString AmountFormat = QStringLiteral("#,##0.00;; ");
constexpr int RowBorder = 10;

QStringList columnHeaders()
{
    return Printout::Captions(txt("Lid nr|Naam|Belofte", "Member no|Name|Promise"));
}

// The shared tail of both member queries. It leaves the subquery's parenthesis open for each
// caller to close, and its two placeholders take dateFrom and dateTo. A member with any
// transaction in the range, to any account, is left out.
const QString WithoutTransactions = QStringLiteral(" WHERE Members.MemberNo Not In (")
                                    + QStringLiteral("       SELECT Distinct Members.MemberNo")
                                    + QStringLiteral("       FROM Members INNER JOIN Transactions ON Members.MemberNo = "
                                                     "Transactions.LidNr")
                                    + QStringLiteral("       WHERE Transactions.tDate BETWEEN ? AND ? ");

} // namespace

QString NoContributionsReport::MembersSql(bool onlyWithPledges)
{
    // Joining Promises keeps only members with a pledge row of year 0, the year PledgeSql reads;
    // DISTINCT folds a member's several pledge rows into one row.
    if (onlyWithPledges)
        return QStringLiteral("SELECT DISTINCT Members.Wyk, Members.MemberNo, Members.Naam, Promises.Year")
               + QStringLiteral(" FROM Members INNER JOIN Promises ON Members.MemberNo = Promises.MemberNo")
               + WithoutTransactions + QStringLiteral(" ) AND Promises.Year=0 ")
               + QStringLiteral(" ORDER BY Members.Wyk, Members.Naam");
    return QStringLiteral("SELECT Members.Wyk, Members.MemberNo, Members.Naam From Members") + WithoutTransactions
           + QStringLiteral(" ) ORDER BY Members.Wyk, Members.Naam;");
}

QString NoContributionsReport::PledgeSql()
{
    QString sums;
    // Builds one summed column per month, SumOfM1 to SumOfM12, matching the prefix Print passes to
    // PledgeOf.
    for (int m = 1; m <= 12; ++m)
        sums += QStringLiteral(", Sum(Promises.M%1) AS SumOfM%1").arg(m);
    return QStringLiteral("SELECT Promises.MemberNo") + sums + QStringLiteral(" FROM Promises")
           + QStringLiteral(" WHERE Year = 0") + QStringLiteral(" AND MemberNo = ?") + QStringLiteral(" GROUP BY Promises.MemberNo");
}

ReportResult NoContributionsReport::Print(const ReportOptions& options)
{
    const ContributionPeriod period(options);
    if (!period.CheckInThisYear())
        return ContributionPeriod::NotInThisYear();
    // A summary of 1 selects the pledges-only query; both queries take the same two date
    // parameters.
    auto members = MainDatabase->OpenRecordset(MembersSql(options.summary == 1), {options.dateFrom, options.dateTo},
                                               dbOpenSnapshot);

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    out.TitleLine(Printout::FromTo(QStringLiteral("Lidmate wat geen bydraes gemaak het nie|Members that have made no contributions"),
                                   options.dateFrom, options.dateTo));
    vp.StartDoc();

    const QStringList headers = columnHeaders();
    Field ward = members->Fields(QStringLiteral("Wyk"));
    Field memberNo = members->Fields(QStringLiteral("MemberNo"));
    Field name = members->Fields(QStringLiteral("Naam"));
    QString currentWard;
    Currency total;
    while (!members->Eof()) {
        // A null ward prints no heading and leaves currentWard as it was, so such members run on
        // in the previous ward's table.
        if (!ward.isNull() && ward.asString() != currentWard) {
            vp.Font().setSize(2);
            vp.setText(QStringLiteral("\r\n"));
            vp.Font().setSize(10);
            vp.setText(txt(QStringLiteral("Wyk|Ward")) + QStringLiteral(" : ") + ward.asString());
            vp.Font().setSize(8);
            vp.setText(QStringLiteral("\r\n"));
            vp.Font().setSize(8);
            // The next row opens a new table under the column headers.
            out.setContinuesTable(false);
            currentWard = ward.asString();
        }
        // One query per member, with the member number as its only parameter.
        auto pledge = MainDatabase->OpenRecordset(PledgeSql(), {memberNo.asString()}, dbOpenSnapshot);
        const Currency p = period.PledgeOf(pledge, QStringLiteral("SumOfM"));
        total += p;
        vp.setTableBorder(RowBorder);
        out.Row(Columns, headers, {memberNo.asString(), name.asString(), vb::Format(p, AmountFormat)});
        members->MoveNext();
        // A missing ward never starts a page of its own.
        if (!members->Eof() && !ward.isNull() && ward.asString() != currentWard && options.pageBreaks == 1)
            vp.NewPage();
    }

    // The total block: a small spacer, the caption, then a separate table (append false) with the
    // summed pledges in the third column under a Promises caption.
    vp.Font().setSize(2);
    vp.setText(QStringLiteral("\r\n\r\n"));
    vp.Font().setSize(10);
    vp.setText(txt(QStringLiteral("Totaal|Total")));
    vp.Font().setSize(8);
    vp.setText(QStringLiteral("\r\n"));
    vp.Font().setSize(8);
    vp.AddTableCells(Columns, {QString(), QString(), txt(QStringLiteral("Beloftes|Promises"))},
                     {QString(), QString(), vb::Format(total, AmountFormat)}, false);
    return out.Finish();
}
