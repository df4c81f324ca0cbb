#pragma once

#include "foundation/Outcome.h"
#include "platform/format/Currency.h"

#include <QString>
#include <QStringList>

// The statements and rules of the batch managers, without a window: which batches a manager
// lists, the main lines of a batch's transactions in a chosen order, the totals of the tagged
// ones, adding, renaming and deleting batches, the tags, the document number and deleting a
// transaction. Values reach SQL as bound parameters. Showing messages is left to the windows.
class BatchManager
{
public:
    // Ordinary batches have no control account; debit-order batches have one.
    enum class Kind { Ordinary, DebitOrder };
    // DoTags: untag all, tag all, flip all.
    enum TagState : qint16 { UntagAll = 0, TagAll = 1, FlipAll = -1 };

    struct Totals
    {
        Currency debits;  // the positive main lines of tagged transactions
        Currency credits; // the negative ones, as a negative sum
    };

    // What a debit-order batch is stored with besides its number.
    struct DebitOrderBatch
    {
        QString name;
        QString controlAcc;
        QString nominatedAcc;
        // All three given; otherwise nothing is stored and nothing said.
        bool complete() const;
    };

    // The fields of the transaction list in the order of its grid columns.
    static const QStringList& TransFields();

    static QString BatchListQuery(Kind kind);
    // The main lines of one batch's transactions without a sort clause; its one parameter is
    // the BatchNo (the empty text when no batch is current).
    static QString BaseQuery();
    // BaseQuery sorted by one of TransFields (AccNo for anything else).
    static QString TransQuery(const QString& sortField = QStringLiteral("AccNo"));
    // The other lines of one transaction with their account names; its parameter is the TNo.
    static QString SplitsQuery();
    // What finds one batch in the batch list, and one transaction in a batch's main lines
    // (FindFirst), after a requery.
    static QString BatchCriterion(const QString& batchNo);
    static QString TransactionCriterion(const QString& tNo);

    static Totals BatchTotals(const QString& batchNo);
    // "Debits R1250.00" and "Credits R300.00   ", translated.
    static QString DebitText(Currency debits);
    static QString CreditText(Currency credits);

    // Stores a batch under the next number of the series "BATCH" and advances the series, both
    // or neither. Refused when the database refuses the row (above all: the name is taken,
    // NameTaken), or when the series has no next number (it holds text), naming the series; a
    // file held by another program throws its DaoError.
    static Outcome AddBatch(const QString& name);
    // As AddBatch, a debit-order batch with its two accounts.
    static Outcome AddDebitOrderBatch(const DebitOrderBatch& batch);
    // The refusal of a batch name the database refuses.
    static Outcome NameTaken();
    // False when the database refuses the name; a batch deleted meanwhile throws DaoError
    // modCommon::RecordGone, a file held by another program its lock error.
    static bool RenameBatch(const QString& batchNo, const QString& name);
    // Name and both accounts written together, also where unchanged. False when the database
    // refuses the name; the row then keeps its stored values. A batch deleted meanwhile throws
    // as RenameBatch.
    static bool ChangeDebitOrderBatch(const QString& batchNo, const DebitOrderBatch& batch);
    // Deletes the batch with its transactions (their lines go by cascade), all or nothing. A
    // refusal holds the database's message.
    static Outcome DeleteBatch(const QString& batchNo);

    // Every transaction of the batch; rows the database refuses are passed over.
    static void DoTags(const QString& batchNo, TagState state);
    // One transaction's tag flipped, or its document number set. A refusal is thrown (DaoError).
    static void FlipTag(const QString& batchNo, const QString& tNo);
    static void SetDocNo(const QString& batchNo, const QString& tNo, const QString& docNo);
    // The lines go by cascade; a refusal is passed over.
    static void DeleteTransaction(const QString& batchNo, const QString& tNo);
};
