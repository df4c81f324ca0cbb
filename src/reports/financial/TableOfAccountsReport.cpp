#include "reports/financial/TableOfAccountsReport.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/report/VSPrinter.h"
#include "reports/Printout.h"

namespace {

const QString Columns = QStringLiteral("^1500|<4500");
constexpr int AccountBorder = 10;

QStringList columnHeaders()
{
    return Printout::Captions(AppLanguage.Language() == 0 ? QStringLiteral("Rekening nr|Rekening naam")
                                                          : QStringLiteral("Account no|Account name"));
}

} // namespace

void TableOfAccountsReport::Print(const ReportOptions& options, frmReport& preview)
{
    const bool byNumber = options.sortOption == 1;
    auto rows = MainDatabase->OpenRecordset(QStringLiteral("SELECT * from accounts")
                                                + (byNumber ? QStringLiteral(" ORDER BY Accno") : QStringLiteral(" ORDER BY AccName")),
                                            dbOpenSnapshot);
    Printout out(preview);
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(AccountBorder);
    out.TitleLine(Printout::AsOn(QStringLiteral("Lys van rekeninge soos op |Table of accounts as on "), options.dateTo));

    if (rows->Eof()) {
        out.NothingToPrint();
        out.Finish();
        return;
    }
    const QStringList headers = columnHeaders();
    Field accNo = rows->Fields(QStringLiteral("AccNo"));
    Field name = rows->Fields(QStringLiteral("AccName"));
    Field group = rows->Fields(QStringLiteral("GroupNo"));
    int lastGroup = 0;
    for (; !rows->Eof(); rows->MoveNext()) {
        if (byNumber && group.asInt() != lastGroup) {
            out.GroupPageBreak(options.pageBreaks, lastGroup == 0);
            // The account that opens the group is its heading, in the body font, not a row.
            vp.setText(QStringLiteral("\r\n") + name.asString() + QStringLiteral("\r\n"));
            lastGroup = group.asInt();
            AppendToTable = false;
        } else {
            out.Row(Columns, headers, {accNo.asString(), name.asString()});
        }
    }
    out.Finish();
}
