/*
 * Checks a transaction, stores it and reads it back, and decides whether its receipt prints. Save,
 * SaveWithSeries and BatchSave validate first. Each then runs its inserts inside
 * modCommon::TransactionOutcome. store draws the transaction number, inserts the header and hands
 * the same number to insertLines. linesToStore decides how many of the 1-based m_lines to write.
 * TFetch clears the record before reading Transactions and TLines. BatchRead overwrites only the
 * batch header fields and replaces the lines.
 */
#include "ledger/clsTransaction.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

namespace {

const QString InvalidDataText = QStringLiteral("Ongeldige data vir transaksie|Invalid transaction data");
const QString InvalidAccountText = QStringLiteral("Ongeldige rekening nr|Invalid account no");
const QString InvalidDateText = QStringLiteral("Ongeldige datum|Invalid date");

// The record is refused: the common text, a line break and why.
Outcome invalid(const QString& why)
{
    // The refusal carries the common text, then the reason, each passed through txt; for example,
    // invalid(InvalidDateText) gives the invalid-data text above the invalid-date text.
    return Outcome::Refused(txt(InvalidDataText) + u'\n' + txt(why), BoxCodes::Exclamation);
}

// Empty texts are stored as empty text, never as Null.
QVariant text(const QString& value)
{
    // Only a null QString is replaced: it becomes a non-null empty string, so the bound value is
    // empty text rather than Null.
    return QVariant(value.isNull() ? QString(QLatin1String("")) : value);
}

} // namespace

clsTransaction::clsTransaction() : m_tDate(1899, 12, 30) {}

void clsTransaction::Clear()
{
    m_tNo = 0;
    // Clear dates the record with the work calendar's current date, not the constructor's default
    // date.
    m_tDate = WorkCalendar.CurrentDate();
    m_tType.clear();
    m_docNo.clear();
    m_tDetail.clear();
    m_status.clear();
    m_notes.clear();
    m_lidNr.clear();
    m_wyk.clear();
    // Because the lines go too, a TFetch of a number with no row leaves an empty record dated
    // today.
    m_lines.RemoveAll();
}

QDate clsTransaction::ReservedDate()
{
    return QDate(1900, 1, 1);
}

QString clsTransaction::NotOnReservedDate(const QString& dateColumn)
{
    // With the default column this gives " AND Transactions.TDate <> " followed by the quoted
    // reserved date, with the spaces around the quoted date trimmed.
    return QStringLiteral(" AND ") + dateColumn + QStringLiteral(" <> ") + modCommon::QuoteSqlDate(ReservedDate()).trimmed();
}

Outcome clsTransaction::linesAreValid() const
{
    // Only an empty account number refuses the record; amounts and the balance of the lines are
    // not checked.
    for (const TLine& line : m_lines) {
        if (line.AccNo().isEmpty())
            return invalid(InvalidAccountText);
    }
    return {};
}

Outcome clsTransaction::ValidateTransaction() const
{
    // The date is checked before the lines, so a bad date is reported first; the batch check skips
    // the date entirely.
    if (!m_tDate.isValid() || m_tDate == ReservedDate())
        return invalid(InvalidDateText);
    return linesAreValid();
}

Outcome clsTransaction::ValidateBatchTransaction() const
{
    return linesAreValid();
}

int clsTransaction::linesToStore() const
{
    const int count = m_lines.Count();
    if (count == 0)
        return 0;
    // A type "S" posting stores only its main line, even when other lines carry amounts.
    if (m_tType == QStringLiteral("S"))
        return 1;
    // A zero main line stands alone only when nothing else carries an amount; a balanced
    // journal with a zero main line keeps all its lines.
    if (m_lines.Item(1).Amount().isZero()) {
        for (const TLine& line : m_lines) {
            if (!line.Amount().isZero())
                return count;
        }
        return 1;
    }
    return count;
}

void clsTransaction::insertLines(const QString& table, const QString& number) const
{
    // Bound values keep the statement text the same for every line, so it is prepared once.
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    const int count = linesToStore();
    // TLines is 1-based; TSeq is stored as p-1, so the main line has TSeq 0 and comes back first
    // under the fetch's ORDER BY TSeq.
    for (int p = 1; p <= count; ++p) {
        const TLine& line = m_lines.Item(p);
        // With dbFailOnError, a failing insert stops the loop, and no later line is inserted.
        MainDatabase->Execute(sql, {number, p - 1, text(line.AccNo()), QVariant::fromValue(line.Amount())}, dbFailOnError);
    }
}

void clsTransaction::store() const
{
    // The number is drawn inside the posting's transaction, so a rollback returns it.
    const QString number = clsSerial().NextTNO();
    // The header is inserted before its lines, under the same number; CreatedOn keeps only the
    // date part of the current time.
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, "
                                         "LidNr,  Wyk, CreatedBy, CreatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {number, m_tDate, text(m_tType), text(m_docNo), text(m_tDetail), text(m_status),
                           text(m_notes), text(m_lidNr), text(m_wyk), text(CurrentUser.UserName()),
                           ProgramServices::now().date()},
                          dbFailOnError);
    insertLines(QStringLiteral("TLines"), number);
}

Outcome clsTransaction::Save()
{
    Outcome valid = ValidateTransaction();
    if (!valid.done())
        return valid;
    // The drawn number is never copied into m_tNo, so after a save TNo keeps the value it had
    // before.
    return modCommon::TransactionOutcome([this] { store(); });
}

Outcome clsTransaction::SaveWithSeries(const QString& series, const QString& proposed)
{
    // Checked before the transaction, so a refusal leaves the series alone.
    Outcome valid = ValidateTransaction();
    if (!valid.done())
        return valid;
    // Kept so that any refusal can put the typed document number back.
    const QString typed = m_docNo;
    // Leaves the transaction, rolling it back, when the books hold every number within reach.
    struct NoFreeNumber
    {
    };
    Outcome committed;
    try {
        committed = modCommon::TransactionOutcome([this, &series, &proposed, &typed] {
            // Taken under the transaction's write lock, so no other program takes the same number.
            if (!series.isEmpty()) {
                // TakeNumber may return a number other than the typed one when the proposed number
                // is already held; an empty result means no number is free.
                m_docNo = clsSerial().TakeNumber(series, typed, proposed, m_tType);
                if (m_docNo.isEmpty())
                    throw NoFreeNumber{};
            }
            store();
        });
    } catch (const NoFreeNumber&) {
        // The number the user typed fills %1.
        committed = Outcome::Refused(txt("Nommer %1 is intussen elders gebruik en die volgende nommers ook; tik 'n "
                                         "nommer|Number %1 was used elsewhere meanwhile, and so were the numbers after "
                                         "it; type a number")
                                         .arg(typed),
                                     BoxCodes::Exclamation);
    }
    // Any refusal, including an engine error raised by store after m_docNo was replaced, restores
    // the typed number.
    if (!committed.done())
        m_docNo = typed;
    return committed;
}

Outcome clsTransaction::BatchSave()
{
    Outcome valid = ValidateBatchTransaction();
    if (!valid.done())
        return valid;
    // The flag is set inside the lambda because an early return there still lets the transaction
    // finish; the refusal is built afterwards.
    bool noNumber = false;
    Outcome saved = modCommon::TransactionOutcome([this, &noNumber] {
        clsSerial serial;
        const QString number = serial.GetSerial(QStringLiteral("BTNO"));
        // Stored, the transaction would go without a number and the empty number become the
        // series' last: nothing is written.
        if (number.isEmpty()) {
            noNumber = true;
            return;
        }
        MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, "
                                             "Notes, LidNr, Wyk) VALUES (True, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {text(m_batchNo), number, text(m_tType), text(m_docNo), text(m_tDetail), text(m_notes),
                               text(m_lidNr), text(m_wyk)},
                              dbFailOnError);
        insertLines(QStringLiteral("BatchTLines"), number);
        // The series is advanced only after the header and lines are inserted, inside the same
        // transaction.
        serial.SaveSerial(QStringLiteral("BTNO"), number);
    });
    if (noNumber)
        return Outcome::Refused(clsSerial::NoNextNumber(QStringLiteral("BTNO"), txt("bondeltransaksie|batch transaction")),
                                BoxCodes::Exclamation);
    return saved;
}

void clsTransaction::loadLines(const QString& sql, const QVariantList& parameters)
{
    auto lines = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // Lines are appended, so callers empty m_lines first: TFetch does it through Clear and
    // BatchRead does it itself.
    for (; !lines->Eof(); lines->MoveNext())
        m_lines.Add(lines->Fields(QStringLiteral("AccNo")).asString(), lines->Fields(QStringLiteral("Amount")).asCurrency());
    lines->Close();
}

void clsTransaction::TFetch(qint32 vTNo)
{
    Clear();
    // The number is quoted into the statement text; unlike BatchRead, no value is bound here.
    const QString key = modCommon::QuoteSql(QString::number(vTNo));
    auto header = MainDatabase->OpenRecordset(QStringLiteral("Select * from transactions where tno = ") + key,
                                              dbOpenSnapshot);
    // When no header row exists, the cleared fields stay as they are, and the lines query still
    // runs with the same key.
    if (!header->Eof()) {
        // TNo is read as text and converted; text that is not a number gives 0.
        m_tNo = header->Fields(QStringLiteral("TNo")).asString().toInt();
        m_tDate = header->Fields(QStringLiteral("TDate")).asDate();
        m_tType = header->Fields(QStringLiteral("TType")).asString();
        m_docNo = header->Fields(QStringLiteral("DocNo")).asString();
        m_tDetail = header->Fields(QStringLiteral("TDetail")).asString();
        m_status = header->Fields(QStringLiteral("Status")).asString();
        m_notes = header->Fields(QStringLiteral("Notes")).asString();
        m_lidNr = header->Fields(QStringLiteral("LidNr")).asString();
        m_wyk = header->Fields(QStringLiteral("Wyk")).asString();
    }
    header->Close();
    loadLines(QStringLiteral("Select * from TLines where tno = ") + key + QStringLiteral(" ORDER BY TSeq"), {});
}

Outcome clsTransaction::BatchFetch(const QString& vTNo)
{
    try {
        BatchRead(vTNo);
        return {};
    } catch (const DaoError& e) {
        // Only DaoError is turned into a refusal; any other exception passes to the caller.
        return Outcome::Refused(EngineError::Note(e));
    }
}

void clsTransaction::BatchRead(const QString& vTNo)
{
    // Bound, so a run over many transactions prepares the two statements once.
    auto header = MainDatabase->OpenRecordset(QStringLiteral("Select * From BatchTransactions Where TNo = ?"), {vTNo},
                                              dbOpenSnapshot);
    // The fields are read without an Eof check, so a missing transaction raises the engine's error
    // here.
    m_batchNo = header->Fields(QStringLiteral("BatchNo")).asString();
    m_docNo = header->Fields(QStringLiteral("DocNo")).asString();
    m_tNo = header->Fields(QStringLiteral("TNo")).asString().toInt();
    m_tType = header->Fields(QStringLiteral("TType")).asString();
    m_tDetail = header->Fields(QStringLiteral("TDetail")).asString();
    m_notes = header->Fields(QStringLiteral("Notes")).asString();
    m_lidNr = header->Fields(QStringLiteral("LidNr")).asString();
    m_wyk = header->Fields(QStringLiteral("Wyk")).asString();
    header->Close();
    // BatchRead never calls Clear, so m_tDate and m_status keep whatever values they held before.
    m_lines.RemoveAll();
    loadLines(QStringLiteral("Select * From BatchTLines Where TNo = ? ORDER BY TSeq"), {vTNo});
}

Outcome clsTransaction::ReceiptDue() const
{
    if (m_tType != QLatin1String("R"))
        return Outcome::Silent(Outcome::Kind::NothingToDo);
    // Option text that is not a number gives 0, which, like any value other than 1 or 2, ends in
    // Done.
    const int receiptPrint = int(vb::Val(AppOptions.Item(QStringLiteral("ReceiptPrint")).OptValue().toString()));
    if (receiptPrint == 1)
        return Outcome::Silent(Outcome::Kind::NothingToDo);
    // The text matches the question PrintReceipt asks when it shows the dialogue itself.
    if (receiptPrint == 2)
        return Outcome::Question(txt("Druk kwitansie?|Print receipt|"), BoxCodes::YesNoQuestion);
    return {};
}
