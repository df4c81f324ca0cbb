#pragma once

#include "foundation/Outcome.h"
#include "ledger/TLines.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct PrintedReport;

// One ledger transaction (Transactions and TLines) or batch transaction (BatchTransactions and
// BatchTLines) with its ordered lines, the first being the main line. Every posting is stored
// whole, with its number, or not at all.
class clsTransaction
{
public:
    clsTransaction();

    void setBatchNo(const QString& vData) { m_batchNo = vData; }

    // The receipt of a receipt transaction, drawn from this record and shown in the print
    // preview the program installed (PrintoutPreview); other types print nothing. Without pFlag
    // the option "ReceiptPrint" decides, asking through the dialogue in use; with it (any value)
    // the receipt always prints.
    void PrintReceipt() const;
    void PrintReceipt(const QVariant& pFlag) const;
    // What the option "ReceiptPrint" says after a save: NothingToDo (not a receipt, or never),
    // Done (print it) or a Question to ask first (print on Yes).
    Outcome ReceiptDue() const;
    // The receipt's printout, shown by nobody; none for other types.
    std::optional<PrintedReport> ReceiptPrintout() const;

    // Loads a stored ledger transaction; vTNo comes from a stored row.
    void TFetch(qint32 vTNo);
    TLines& Lines() { return m_lines; }
    const TLines& Lines() const { return m_lines; }
    void setLines(const TLines& vData) { m_lines = vData; }
    // Done when the header and every line to be stored were committed; otherwise Refused with
    // why, for the window to show, and nothing stored. The record itself, TNo included, is left
    // as it was. Shows nothing. Inside an outer transaction it is a level of its own: a refusal
    // rolls back this posting only, unless its error lost the whole transaction
    // (Workspace::TransactionLost).
    [[nodiscard]] Outcome Save();
    // Save, with the document number taken from series (none when empty) in the same commit, so
    // a number in the ledger is never proposed again, even after a crash. proposed is the number
    // the series proposed when the entry started: when DocNo is that number and the books hold
    // it for the transaction's type by now (another program saved it), the next number they do
    // not hold is stored instead, and DocNo then holds the number stored; a number typed over
    // it is stored as typed. Either becomes the series' last (clsSerial::TakeNumber). Refused,
    // storing nothing, when the books hold every number within reach after the proposal.
    // On a refusal DocNo is left as typed.
    [[nodiscard]] Outcome SaveWithSeries(const QString& series, const QString& proposed = QString());
    // Save for a batch transaction (numbered from BTNO), in the batch set.
    [[nodiscard]] Outcome BatchSave();
    // Refused (with the engine's text) when the transaction could not be read whole.
    [[nodiscard]] Outcome BatchFetch(const QString& vTNo);
    // BatchFetch for a caller that lets engine errors pass (3021 when there is no such
    // transaction).
    void BatchRead(const QString& vTNo);
    void Clear();

    // The date kept for the placeholders of a running bank reconciliation, which stay out of
    // the account's balance: no transaction is saved with it.
    static QDate ReservedDate();
    // " AND <dateColumn> <> #01/01/1900#": keeps the placeholders out of a sum of the books, so
    // a reconciliation that is running, or was cut off, changes no balance.
    static QString NotOnReservedDate(const QString& dateColumn = QStringLiteral("Transactions.TDate"));

    void setWyk(const QString& vData) { m_wyk = vData; }
    QString Wyk() const { return m_wyk; }
    void setLidNr(const QString& vData) { m_lidNr = vData; }
    QString LidNr() const { return m_lidNr; }
    void setNotes(const QString& vData) { m_notes = vData; }
    QString Notes() const { return m_notes; }
    void setStatus(const QString& vData) { m_status = vData; }
    QString Status() const { return m_status; }
    void setTDetail(const QString& vData) { m_tDetail = vData; }
    QString TDetail() const { return m_tDetail; }
    void setDocNo(const QString& vData) { m_docNo = vData; }
    QString DocNo() const { return m_docNo; }
    void setTType(const QString& vData) { m_tType = vData; }
    QString TType() const { return m_tType; }
    void setTDate(const QDate& vData) { m_tDate = vData; }
    QDate TDate() const { return m_tDate; }
    void setTNo(qint32 vData) { m_tNo = vData; }
    qint32 TNo() const { return m_tNo; }

private:
    // Refused with the box's text when the record may not be stored.
    Outcome ValidateTransaction() const;
    Outcome ValidateBatchTransaction() const;
    Outcome linesAreValid() const;
    // How many of the lines a posting stores: only the main line for an opening balance and
    // for a document whose lines are all zero, otherwise every line.
    int linesToStore() const;
    void insertLines(const QString& table, const QString& number) const;
    // Inserts the posting with its next transaction number; run inside a transaction.
    void store() const;
    void loadLines(const QString& sql, const QVariantList& parameters);

    qint32 m_tNo = 0;
    QDate m_tDate;
    QString m_tType;
    QString m_docNo;
    QString m_tDetail;
    QString m_status;
    QString m_notes;
    QString m_lidNr;
    QString m_wyk;
    TLines m_lines;
    QString m_batchNo;
};
