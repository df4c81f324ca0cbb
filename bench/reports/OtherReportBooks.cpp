/*
 * Sets up the shared books once BooksGenerator::EnsureCongregation returns true. It sets the
 * financial year to start in March and sets the congregation's title. It marks every member as
 * picked and copies the ledger's first transactions into two batches, all within one transaction
 * scope. copyBatch reads the ledger's headers and lines as snapshots and writes them as batch rows
 * under new numbers. That lets both batches draw on the same ledger transactions without sharing
 * numbers.
 */
#include "OtherReportBooks.h"

#include "BooksGenerator.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

namespace OtherReportBooks {

namespace {

// The ledger's transactions numbered 1 to count, with their lines, as a batch whose own
// numbers start at firstTNo; every one tagged.
void copyBatch(const char* batchNo, int count, int firstTNo)
{
    // The batch row is written first; its name is "Bondel" followed by the batch number, so batch
    // "2" is named "Bondel 2".
    MainDatabase->Execute(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, ?)"),
                          {QString::fromLatin1(batchNo), QStringLiteral("Bondel %1").arg(QLatin1String(batchNo))},
                          dbFailOnError);
    // Val(TNo) compares the numbers as numbers, so a count of 5000 takes ledger transactions 1 to
    // 5000 in numeric order rather than text order.
    auto tx = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk FROM Transactions WHERE Val(TNo) <= ? "
                       "ORDER BY Val(TNo)"),
        {count}, dbOpenSnapshot);
    auto lines = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TLines.TNo, TSeq, AccNo, Amount FROM TLines INNER JOIN Transactions ON "
                       "TLines.TNo = Transactions.TNo WHERE Val(Transactions.TNo) <= ? ORDER BY Val(TLines.TNo), TSeq"),
        {count}, dbOpenSnapshot);
    const QString header = QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes, "
                                          "LidNr, Wyk) VALUES (True, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString line = QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    // Ledger number N becomes firstTNo - 1 + N. With firstTNo 5001, ledger transaction 3 becomes
    // batch transaction 5003; with firstTNo 1 the numbers stay as they are.
    auto batchTNo = [firstTNo](const QString& tNo) { return QString::number(firstTNo - 1 + tNo.toInt()); };
    for (; !tx->Eof(); tx->MoveNext()) {
        QVariantList values{QString::fromLatin1(batchNo), batchTNo(tx->Fields(0).asString())};
        // Fields 1 to 6 fill the six placeholders after TNo, in the order the SELECT lists them.
        for (int f = 1; f < 7; ++f)
            values << tx->Fields(f).asString();
        MainDatabase->Execute(header, values, dbFailOnError);
    }
    // Lines use the same renumbering as their headers, so every batch line stays with its batch
    // transaction.
    for (; !lines->Eof(); lines->MoveNext())
        MainDatabase->Execute(line, {batchTNo(lines->Fields(0).asString()), lines->Fields(1).asLong(),
                                     lines->Fields(2).asString(), QVariant::fromValue(lines->Fields(3).asCurrency())},
                              dbFailOnError);
}

} // namespace

void Ensure()
{
    // Nothing below runs unless EnsureCongregation returns true, the same test ReceiptListsBench
    // makes before it adds its receipts.
    if (!BooksGenerator::EnsureCongregation({}, BooksGenerator::LastDate()))
        return;
    WorkCalendar.setFirstMonthOfFinYear(3);
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    // The member update and both batch copies become final only when Commit is reached.
    TransactionScope scope(MainWorkspace);
    MainDatabase->Execute(QStringLiteral("UPDATE Members SET Pick = True"), dbFailOnError);
    copyBatch(BatchToPrint, PrintedBatch, 1);
    // Numbering starts after the printed batch, so the run batch's 1000 transactions take 5001 to
    // 6000, clear of batch 1's numbers 1 to 5000.
    copyBatch(BatchToRun, RunBatch, PrintedBatch + 1);
    scope.Commit();
}

} // namespace OtherReportBooks
