#pragma once

#include "entry/RunningBalance.h"
#include "platform/core/RowSource.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

class RowStream;

// The lines of one account's ledger in the order the view shows them, read as a dynaset keeps
// them: a read takes each line's transaction number and amount (for the running balance),
// and the other fields of the lines on screen are read a window of rows at a time by those
// numbers. A ledger of any length so opens in the time of one pass over its keys, and holds
// some twelve bytes a line. A row shows its fields as first read until the next requery.
// A read gives lines of their own, with the fields of the rows the view is to show first, handed
// in to be shown at the model's next requery: one the file refuses leaves the rows shown, and
// the model bound to them, as they were.
class LedgerRows : public RowSource
{
public:
    // The fields of a row, as the ledger view's statement names them.
    enum Column { TNo, TSeq, AccNo, Amount, TDate, TType, DocNo, TDetail, Status, Notes };
    // Rows read at a time for the screen.
    static constexpr int WindowRows = 64;

    // The lines of one read, kept whole until they are shown.
    class Lines
    {
    public:
        int Count() const { return int(tnos.size()); }
        // The first row of the transaction, -1 without one.
        int Find(const QString& tno) const;
        // Reads the fields of the rows within `rows` of the row, so that they show without a read
        // of their own. Engine errors go to the caller.
        void ReadAround(int row, int rows) const;

    private:
        friend class LedgerRows;

        // The key of a line's transaction number (see tnos).
        qint32 keyOf(const RowStream& rows, int column);
        void readInOrder();
        void readInDateOrder();
        QString tnoText(int row) const;
        const QVariantList* row(int row) const;
        void readWindow(int window) const;

        QString accNo;
        QString order;
        // A whole transaction number as itself; any other (a placeholder's "OLD7") as -1 - its
        // place in otherTNos.
        std::vector<qint32> tnos;
        QStringList otherTNos;
        RunningBalance balances;
        // Windows read, by number; a handful of screens' worth, dropped whole when full.
        mutable QHash<int, QList<QVariantList>> windows;
    };

    // No rows, in date order.
    LedgerRows();

    // Reads the account's lines in the order (an ORDER BY list of the view's statement). Engine
    // errors go to the caller.
    static Lines Read(const QString& accNo, const QString& order);
    // The lines read, to be shown from the next Requery on.
    void Show(Lines lines);
    // Shows the lines handed to Show; without them reads the rows shown afresh, in their order,
    // and shows them once the read succeeded.
    void Requery() override;
    QStringList Fields() const override;
    int Count() const override { return m_shown.Count(); }
    QVariant Value(int row, int field) const override;

    // The running balance of the rows in their order.
    const RunningBalance& Balances() const { return m_shown.balances; }
    // The order of the rows shown.
    const QString& Order() const { return m_shown.order; }
    // The first row of the transaction, -1 without one.
    int Find(const QString& tno) const { return m_shown.Find(tno); }

private:
    Lines m_shown;
    // Handed to Show, and not shown yet.
    std::optional<Lines> m_toShow;
};
