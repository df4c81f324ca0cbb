/*
 * Builds the SQL a batch manager window runs against batches, their transactions and those
 * transactions' lines, and carries out the writes. Adding a batch takes the next number of the
 * BATCH series inside one database transaction. Renaming, deleting, tagging and editing
 * transactions are the other writes. Values travel as bound parameters; only fixed texts and a
 * checked sort field are joined into statements. The helpers in the anonymous namespace sort
 * database errors into a refused name, which comes back as a refusal or false, and any other
 * error, which is rethrown for the window.
 */
#include "batches/BatchManager.h"

#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"

namespace {

// Joins each transaction to its lines. Together with TSeq=0 in a WHERE clause, only each
// transaction's main line is kept. BaseQuery and BatchTotals share it, so the grid and the totals
// read the same rows.
const QString FromLines = QStringLiteral(" FROM BatchTransactions INNER JOIN BatchTLines ON BatchTransactions.TNo = BatchTLines.TNo ");

Currency sumOf(const QString& sql, const QString& batchNo)
{
    auto rs = MainDatabase->OpenRecordset(sql, {batchNo}, dbOpenSnapshot);
    // When the recordset has no row, the result is a zero Currency instead of a read from a row
    // that is not there.
    const Currency sum = rs->Eof() ? Currency() : rs->Fields(0).asCurrency();
    rs->Close();
    return sum;
}

// Whether an error of a batch's INSERT or UPDATE is the database refusing its name. A batch
// deleted meanwhile, the file held by another program, a full disk or a damaged file is not: that
// error goes on to the window, which shows it (or ends the program for damage) instead of calling
// the name taken.
bool refusesTheName(const DaoError& e)
{
    // Only errors of kind Other count as a refusal. RecordGone is kept out explicitly, so a batch
    // deleted meanwhile is rethrown instead of being reported as a taken name.
    return e.number != modCommon::RecordGone && e.kind() == DaoError::Kind::Other;
}

// False when the database refuses the UPDATE of one batch; the window says why.
bool updatedOrRefused(const QString& sql, const QVariantList& parameters)
{
    try {
        modCommon::UpdateRecord(sql, parameters);
    } catch (const DaoError& e) {
        // Any other error leaves unchanged, for the caller to handle.
        if (!refusesTheName(e))
            throw;
        return false;
    }
    return true;
}

// Stores a row under the next number of the series "BATCH" (the statement's first parameter)
// and advances the series, both or neither.
Outcome addUnderNextNumber(const QString& sql, QVariantList valuesAfterNumber)
{
    try {
        // Everything up to Commit happens inside this scope, so the early return on an empty
        // number and a thrown DaoError both leave without committing.
        TransactionScope scope(MainWorkspace);
        clsSerial serial;
        const QString number = serial.GetSerial(QStringLiteral("BATCH"));
        // Stored, the batch would go without a number and make the empty number the series' last.
        if (number.isEmpty())
            return Outcome::Refused(clsSerial::NoNextNumber(QStringLiteral("BATCH"), txt("bondel|batch")),
                                    BoxCodes::Exclamation);
        // The number becomes the first bound value, matching the first ? of the INSERT. For
        // AddBatch, {name} becomes {number, name}.
        valuesAfterNumber.prepend(number);
        MainDatabase->Execute(sql, valuesAfterNumber, dbFailOnError);
        // The series advances only after the INSERT succeeded. A refused INSERT throws before this
        // line, so the series is not saved past that number.
        serial.SaveSerial(QStringLiteral("BATCH"), number);
        scope.Commit();
    } catch (const DaoError& e) {
        if (!refusesTheName(e))
            throw;
        return BatchManager::NameTaken();
    }
    return {};
}

} // namespace

// The order follows the grid's columns. TransQuery also uses this list to decide which sort fields
// are accepted.
const QStringList& BatchManager::TransFields()
{
    static const QStringList fields{QStringLiteral("Post"),  QStringLiteral("TType"),  QStringLiteral("DocNo"),
                                    QStringLiteral("Wyk"),   QStringLiteral("AccNo"),  QStringLiteral("Amount"),
                                    QStringLiteral("TDetail")};
    return fields;
}

QString BatchManager::BatchListQuery(Kind kind)
{
    // ControlAccount & '' turns a Null into the empty text, so a Null and an empty control account
    // both count as ordinary.
    return kind == Kind::Ordinary ? QStringLiteral("Select * from batches WHERE ControlAccount & '' = '' order by BatchName")
                                  : QStringLiteral("Select * from batches WHERE ControlAccount & '' <> '' order by BatchName");
}

QString BatchManager::BaseQuery()
{
    return QStringLiteral("SELECT BatchNo, BatchTransactions.TNo, BatchTransactions.LidNr, BatchTLines.TSeq, Post, TType, "
                          "DocNo, TDetail, AccNo, Amount, Wyk ")
           + FromLines + QStringLiteral(" WHERE BatchTLines.TSeq=0 AND BatchTransactions.BatchNo = ? ");
}

QString BatchManager::TransQuery(const QString& sortField)
{
    // Only a known field name goes into the statement.
    const QString field = TransFields().contains(sortField) ? sortField : QStringLiteral("AccNo");
    // For example, TransQuery("Amount") ends in ORDER BY Amount, while TransQuery("Notes") falls
    // back to ORDER BY AccNo because Notes is not in TransFields.
    return BaseQuery() + QStringLiteral("ORDER BY ") + field;
}

QString BatchManager::SplitsQuery()
{
    return QStringLiteral("SELECT Accounts.AccName, BatchTLines.Amount, BatchTLines.TNo FROM Accounts INNER JOIN BatchTLines "
                          "ON Accounts.AccNo = BatchTLines.AccNo  WHERE Tseq > 0 AND TNo = ?");
}

QString BatchManager::BatchCriterion(const QString& batchNo)
{
    // Quoted into text, not bound, because the criterion is a plain string used with FindFirst.
    return QStringLiteral("BatchNo = ") + modCommon::QuoteSql(batchNo);
}

QString BatchManager::TransactionCriterion(const QString& tNo)
{
    return QStringLiteral("Tno = ") + modCommon::QuoteSql(tNo);
}

BatchManager::Totals BatchManager::BatchTotals(const QString& batchNo)
{
    // The same main-line filter as BaseQuery.
    const QString where = FromLines + QStringLiteral(" WHERE BatchTLines.TSeq=0 And BatchTransactions.BatchNo = ? ");
    Totals t;
    // Two sums over tagged main lines: positive amounts for debits, negative ones for credits, so
    // credits comes back negative. Lines of 100, -40 and -10 give debits 100 and credits -50.
    t.debits = sumOf(QStringLiteral("Select Sum(Amount) as DRAmount ") + where + QStringLiteral(" AND Amount > 0 AND Post = True"),
                     batchNo);
    t.credits = sumOf(QStringLiteral("Select Sum(Amount) as CRAmount ") + where + QStringLiteral(" AND Amount < 0 AND POst = True"),
                      batchNo);
    return t;
}

QString BatchManager::DebitText(Currency debits)
{
    return txt("Debiete R|Debits R") + vb::Format(debits, QStringLiteral("0.00"));
}

QString BatchManager::CreditText(Currency credits)
{
    // The sign is dropped for display, so credits of -50 show as Credits R50.00 with the format's
    // trailing spaces.
    return txt("Krediete R|Credits R") + vb::Format(credits.abs(), QStringLiteral("0.00   "));
}

bool BatchManager::DebitOrderBatch::complete() const
{
    return !name.isEmpty() && !controlAcc.isEmpty() && !nominatedAcc.isEmpty();
}

Outcome BatchManager::NameTaken()
{
    return Outcome::Refused(txt("Naam bestaan reeds|Name already exists"), BoxCodes::Exclamation);
}

Outcome BatchManager::AddBatch(const QString& name)
{
    // The name follows the number that addUnderNextNumber puts first.
    return addUnderNextNumber(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, ?)"), {name});
}

Outcome BatchManager::AddDebitOrderBatch(const DebitOrderBatch& batch)
{
    return addUnderNextNumber(
        QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, NominatedAccount, ControlAccount) VALUES (?, ?, ?, ?)"),
        {batch.name, batch.nominatedAcc, batch.controlAcc});
}

bool BatchManager::RenameBatch(const QString& batchNo, const QString& name)
{
    // Values follow the placeholders: the name for SET, then the batch number for WHERE.
    return updatedOrRefused(QStringLiteral("UPDATE Batches SET BatchName = ? WHERE BatchNo = ?"), {name, batchNo});
}

bool BatchManager::ChangeDebitOrderBatch(const QString& batchNo, const DebitOrderBatch& batch)
{
    return updatedOrRefused(
        QStringLiteral("UPDATE Batches SET BatchName = ?, NominatedAccount = ?, ControlAccount = ? WHERE BatchNo = ?"),
        {batch.name, batch.nominatedAcc, batch.controlAcc, batchNo});
}

Outcome BatchManager::DeleteBatch(const QString& batchNo)
{
    // Transactions go before the batch row, both inside one transaction, so a failure of either
    // keeps both.
    return modCommon::TransactionOutcome([&batchNo] {
        MainDatabase->Execute(QStringLiteral("DELETE * FROM BatchTransactions WHERE BatchNo = ?"), {batchNo}, dbFailOnError);
        MainDatabase->Execute(QStringLiteral("DELETE * FROM Batches WHERE BatchNo = ?"), {batchNo}, dbFailOnError);
    });
}

void BatchManager::DoTags(const QString& batchNo, TagState state)
{
    QString set;
    // Only fixed texts reach the statement. With FlipAll, Not Post reverses each row's own value,
    // so mixed tags stay mixed but swapped.
    switch (state) {
    case UntagAll:
        set = QStringLiteral("False");
        break;
    case TagAll:
        set = QStringLiteral("True");
        break;
    case FlipAll:
        set = QStringLiteral("Not Post");
        break;
    }
    // Unlike FlipTag, this runs without dbFailOnError.
    MainDatabase->Execute(QStringLiteral("UPDATE BatchTransactions SET Post = ") + set + QStringLiteral(" WHERE BatchNo = ?"),
                          {batchNo});
}

void BatchManager::FlipTag(const QString& batchNo, const QString& tNo)
{
    // BatchNo is matched too, so a TNo belonging to another batch changes nothing.
    MainDatabase->Execute(QStringLiteral("Update BatchTransactions Set Post = Not Post where Tno = ? AND BatchNo = ?"),
                          {tNo, batchNo}, dbFailOnError);
}

void BatchManager::SetDocNo(const QString& batchNo, const QString& tNo, const QString& docNo)
{
    MainDatabase->Execute(QStringLiteral("Update BatchTransactions Set DocNo = ? where Tno = ? AND BatchNo = ?"),
                          {docNo, tNo, batchNo}, dbFailOnError);
}

void BatchManager::DeleteTransaction(const QString& batchNo, const QString& tNo)
{
    // Bound as BatchNo then TNo, the reverse of FlipTag's order, to match the placeholders here.
    MainDatabase->Execute(QStringLiteral("DELETE * FROM BatchTransactions  WHERE BatchTransactions.BatchNo = ? AND "
                                         "BatchTransactions.TNo = ?"),
                          {batchNo, tNo});
}
