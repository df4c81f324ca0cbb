/*
 * Prints one batch through a Printout. Every line of every transaction is read with its account
 * name, and the batch number and name are written as a heading. Then comes a detail table: each
 * transaction gets one row with its type, document number, detail and note, followed by a row per
 * line holding the account and its amount split into debit or credit. An empty result is checked
 * first and returns a message instead of a report. The Printout keeps track of whether each new
 * row continues the table.
 */
#include "batches/BatchPrintout.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

namespace {

const QString HeadingFormat = QStringLiteral("<2000|<7000");
// One width per column of ColumnHeader, six in all, matching the four text cells plus the debit
// and credit cells.
const QString DetailFormat = QStringLiteral("^500|<1000|<2680|<2900|>1440|>1440");
constexpr int DetailBorder = 10;
constexpr double HeadingSize = 12;
constexpr double DetailSize = 8;

} // namespace

// Print relies on this ordering to keep one transaction's lines adjacent. Val sorts the numbers as
// numbers, so transaction 9 comes before 10 under the same detail.
QString BatchPrintout::Query()
{
    // Sorted by the number too, so two transactions with the same detail never interleave.
    return QStringLiteral(
        "SELECT Batches.BatchNo, Batches.BatchName, BatchTransactions.TNo, BatchTransactions.TType, "
        "BatchTransactions.DocNo, BatchTransactions.TDetail, BatchTransactions.Notes, BatchTransactions.LidNr, "
        "BatchTransactions.Wyk, BatchTLines.AccNo, BatchTLines.Amount, Accounts.AccName "
        " FROM (Accounts INNER JOIN ((Batches INNER JOIN BatchTransactions ON Batches.BatchNo = BatchTransactions.BatchNo) "
        "INNER JOIN BatchTLines ON BatchTransactions.TNo = BatchTLines.TNo) ON Accounts.AccNo = BatchTLines.AccNo) "
        "Left JOIN Members ON BatchTransactions.LidNr = Members.MemberNo "
        " WHERE Batches.BatchNo = ? ORDER BY tDetail, Val(BatchTransactions.TNo), BatchTLines.TSeq");
}

QString BatchPrintout::ColumnHeader()
{
    // Two separate texts, not one bilingual one; the English one ends in an empty cell.
    return txt("Tipe|Doknr|Detail|Nota/Rekening|Debiet|Krediet", "Type|Doc no|Detail/Note|Account|Debit|Credit|");
}

ReportResult BatchPrintout::Print(const QString& batchNo)
{
    auto rs = MainDatabase->OpenRecordset(Query(), {batchNo}, dbOpenSnapshot);
    // An empty or unknown batchNo matches no row, so it also ends here.
    if (rs->Eof()) {
        rs->Close();
        return ReportResult::Message(
            txt("Geen bondel gekies of geen transaksies in bondel|No batch selected or no transactions in batch"),
            BoxCodes::Information);
    }

    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(DetailBorder);
    // Three cells: the title, an empty middle cell and the current work date.
    vp.AddHeaderLine({txt("Bondel detail|Batch Detail"), QString(), vb::Format(WorkCalendar.CurrentDate(), QStringLiteral("Short Date"))});

    vp.setFontSize(HeadingSize);
    vp.AddTableCells(HeadingFormat, {}, {txt("Bondel nommer|Batch number"), rs->Fields(QStringLiteral("BatchNo")).asString()},
                     false);
    vp.AddTableCells(HeadingFormat, {}, {txt("Bondel naam|Batch name"), rs->Fields(QStringLiteral("BatchName")).asString()},
                     false);
    // A blank line between the heading and the detail table.
    vp.setText(QStringLiteral("\r\n"));
    vp.setFontSize(DetailSize);

    const QStringList header = VSPrinter::splitCells(ColumnHeader());
    qint64 previous = -100; // no transaction has this number
    for (; !rs->Eof(); rs->MoveNext()) {
        // Compared as a number; text that does not parse as one reads as 0.
        const qint64 tNo = rs->Fields(QStringLiteral("TNo")).asString().toLongLong();
        // The first row always differs from the starting value, so its transaction row is printed.
        // After that, a new row is printed only when the number changes.
        if (tNo != previous) {
            vp.AddTableCells(DetailFormat, header,
                             {rs->Fields(QStringLiteral("TType")).asString(), rs->Fields(QStringLiteral("DocNo")).asString(),
                              rs->Fields(QStringLiteral("TDetail")).asString(), rs->Fields(QStringLiteral("Notes")).asString()},
                             out.ContinuesTable());
            previous = tNo;
        }
        // A line row continues the table even at the top of a new page; the next transaction
        // row continues it too.
        out.ContinueRow(DetailFormat, header,
                        QStringList{QString(), QString(), QString(),
                                    rs->Fields(QStringLiteral("AccNo")).asString() + QStringLiteral(" - ")
                                        + rs->Fields(QStringLiteral("AccName")).asString()}
                            + Printout::DebitCredit(rs->Fields(QStringLiteral("Amount")).asCurrency()));
        // From the first line row on, every later row continues the same table.
        out.setContinuesTable(true);
    }
    rs->Close();
    return out.Finish();
}
