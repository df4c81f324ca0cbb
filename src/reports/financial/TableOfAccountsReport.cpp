/*
 * Lists the accounts from one query, ordered by number or by name. In number order, a change of
 * GroupNo starts a group: a page break when asked for, then that row printed as text rather than
 * as a table row. After that, the group's accounts open a new table.
 */
#include "reports/financial/TableOfAccountsReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"

namespace {

const QString Columns = QStringLiteral("^1500|<4500");
constexpr int AccountBorder = 10;

QStringList columnHeaders()
{
    return Printout::Captions(txt("Rekening nr|Rekening naam", "Account no|Account name"));
}

} // namespace

ReportResult TableOfAccountsReport::Print(const ReportOptions& options)
{
    const bool byNumber = options.sortOption == 1;
    auto rows = MainDatabase->OpenRecordset(QStringLiteral("SELECT * from accounts")
                                                + (byNumber ? QStringLiteral(" ORDER BY Accno") : QStringLiteral(" ORDER BY AccName")),
                                            dbOpenSnapshot);
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(AccountBorder);
    out.TitleLine(Printout::AsOn(QStringLiteral("Lys van rekeninge soos op |Table of accounts as on "), options.dateTo));

    if (rows->Eof()) {
        out.NothingToPrint();
        return out.Finish();
    }
    const QStringList headers = columnHeaders();
    Field accNo = rows->Fields(QStringLiteral("AccNo"));
    Field name = rows->Fields(QStringLiteral("AccName"));
    Field group = rows->Fields(QStringLiteral("GroupNo"));
    // 0 means no group yet, so accounts with GroupNo 0 never start a group and print as plain
    // rows.
    int lastGroup = 0;
    for (; !rows->Eof(); rows->MoveNext()) {
        if (byNumber && group.asInt() != lastGroup) {
            // Is told whether this is the first group.
            out.GroupPageBreak(options.pageBreaks, lastGroup == 0);
            // The account that opens the group is its heading, in the body font, not a row.
            vp.setText(QStringLiteral("\r\n") + name.asString() + QStringLiteral("\r\n"));
            lastGroup = group.asInt();
            out.setContinuesTable(false);
        } else {
            // In name order every account is a row, the group-opening accounts included.
            out.Row(Columns, headers, {accNo.asString(), name.asString()});
        }
    }
    return out.Finish();
}
