#pragma once

#include "platform/db/SqlTranslator.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

class Connection;
struct sqlite3_stmt;

// One row of a recordset: its values, and for a dynaset the rowids of its base table rows.
struct RecordsetRow
{
    QVariantList values;
    // Rowid of base table k, 0 for a missing row of an outer join. The first is held in the row
    // itself: most dynasets have one table, and a long run of AddNew then allocates nothing per row.
    qint64 key(int k) const { return k == 0 ? firstKey : moreKeys[k - 1]; }
    void setKey(int k, qint64 rowid) { k == 0 ? void(firstKey = rowid) : moreKeys.append(rowid); }
    qint64 firstKey = 0;
    QList<qint64> moreKeys; // set in order of k
    quint64 stamp = 0; // the connection's change count when the row was read
    bool deleted = false;
    bool pending = false; // not read yet (a recordset read on demand)
};
// Rows a recordset read on demand reads at least at a time; its first read.
constexpr long OnDemandPage = 128;

// Rows move in memory as they are: a recordset grown by AddNew does not copy each row again.
Q_DECLARE_TYPEINFO(RecordsetRow, Q_RELOCATABLE_TYPE);

// The rows of a recordset and what is needed to write them back; shared by its clones.
struct RecordsetData
{
    Connection* connection = nullptr;
    bool open = true;
    int type = 0;
    bool updatable = false;
    QList<OutputColumn> columns;
    QList<KeySource> keys;
    QByteArray sql;
    QByteArray refetchSql; // the same query narrowed to one row by its rowids
    QByteArray rangeSql;   // the same query narrowed to a range of positions, for rows read on demand
    long lastRange = 0;    // rows read by the last range read
    // The connection's change count and the file's data version when the first rows were read:
    // while both hold, the rows not read yet are where the open found them.
    quint64 openChange = 0;
    qint64 openVersion = 0;
    QVariantList parameters;
    QList<RecordsetRow> rows;
    // A forward-only recordset reads its statement as it moves: rows holds the current row
    // only (none at the end), and the statement is finalized once it is done or closed.
    bool forwardOnly = false;
    std::shared_ptr<sqlite3_stmt> stream;
    long streamed = 0; // rows read so far
    // Per column, the text its current value was read from (none when it did not come as
    // text): a column whose text is that of the row before (a date, a type, the account of a
    // ledger) keeps its value instead of reading it again.
    struct StreamText
    {
        bool set = false;
        std::string bytes;
    };
    std::vector<StreamText> streamTexts;
    QHash<QByteArray, QByteArray> writeSql; // INSERT/UPDATE texts by the columns they set
    // The last AddNew's set fields, with its columns and INSERT text per base table: a run of
    // AddNew setting the same fields finds them without building a key.
    QList<bool> insertSet;
    QList<QList<int>> insertColumns;
    QList<QByteArray> insertSql;
};
