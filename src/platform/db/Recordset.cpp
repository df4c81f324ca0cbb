/*
 * A cursor over a RecordsetData that clones share: rows, columns, one key per source table and
 * cached statements. Pending rows are read on demand in growing ranges. Read rows carry the
 * connection's change count and are reread by rowid once it moves. Edits go into a buffer through
 * AddNew or Edit and setFieldValue, and Update writes them per source table. Positions index rows,
 * with -1 before the first row and rowCount after the last. Deleted rows stay in the list,
 * flagged, and moves skip them. Forward-only sets step a stream instead of moving.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqlEmitter.h"

#include <QDataStream>
#include <cstring>
#include <sqlite3.h>

namespace {

[[noreturn]] void noCurrentRecord()
{
    throw DaoError(3021, QStringLiteral("No current record."));
}

[[noreturn]] void readOnly()
{
    throw DaoError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
}

[[noreturn]] void notSupported()
{
    throw DaoError(3251, QStringLiteral("Operation is not supported for this type of object."));
}

[[noreturn]] void notSet()
{
    throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
}

} // namespace

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : m_data(std::move(data))
{
    // Start on the first live row; with none, the position is -1 for an empty set and rowCount
    // when every row is deleted.
    m_pos = nextLive(0, 1);
    if (m_pos >= long(m_data->rows.size()))
        m_pos = m_data->rows.isEmpty() ? -1 : long(m_data->rows.size());
}

Recordset::~Recordset() = default;

void Recordset::checkOpen() const
{
    // Closing either this cursor or the shared data makes every checked call raise 91.
    if (!m_open || !m_data || !m_data->open)
        notSet();
}

long Recordset::rowCount() const
{
    return long(m_data->rows.size());
}

// The next row not deleted from `from` in direction step, or -1 / rowCount when there is none.
long Recordset::nextLive(long from, int step) const
{
    const long n = rowCount();
    for (long i = from; i >= 0 && i < n; i += step) {
        // A row not read yet may turn out gone when it is read.
        if (m_data->rows[i].pending)
            readPending(i);
        if (!m_data->rows[i].deleted)
            return i;
    }
    // With three rows all deleted, a forward search gives 3 and a backward one gives -1.
    return step > 0 ? n : -1;
}

void Recordset::checkCurrent() const
{
    checkOpen();
    if (m_pos < 0 || m_pos >= rowCount())
        noCurrentRecord();
    // A pending row is read, or a stale row of an updatable set reread, before the deleted flag is
    // looked at, since the reread may find the row gone.
    refreshIfStale(m_pos);
    if (m_data->rows[m_pos].deleted)
        throw DaoError(3167, QStringLiteral("Record is deleted."));
}

void Recordset::checkScrollable() const
{
    checkOpen();
    if (m_data->forwardOnly)
        notSupported();
}

void Recordset::checkUpdatable() const
{
    checkOpen();
    if (!m_data->updatable)
        readOnly();
}

// Reads a row not read yet with its pending neighbours: each read twice the rows of the last,
// so a reader going through every row costs as much as one read of them all.
void Recordset::readPending(long row) const
{
    RecordsetData& d = *m_data;
    if (!d.connection)
        notSet();
    // Each range doubles the last one, never below OnDemandPage nor above 65536 rows: after a
    // range of 40000 rows the next takes 65536.
    const long want = qBound(OnDemandPage, 2 * d.lastRange, 65536L);
    const long n = rowCount();
    long end = row;
    // The range grows forward from row through consecutive pending rows, then backward with what
    // is left of the quota, so it holds row and only pending rows.
    while (end < n && end - row < want && d.rows[end].pending)
        ++end;
    long start = row;
    while (start > 0 && end - start < want && d.rows[start - 1].pending)
        --start;
    d.connection->fetchRows(d, start, end - start);
    // The size recorded here sets the next range.
    d.lastRange = end - start;
}

void Recordset::refreshIfStale(long row) const
{
    RecordsetData& d = *m_data;
    if (d.rows[row].pending) {
        readPending(row);
        return;
    }
    // Read-only sets and sets without a connection keep their rows as first read.
    if (!d.updatable || !d.connection)
        return;
    RecordsetRow& r = d.rows[row];
    // Added rows get stamp 0 from writeNew and no values; this reread is what fills them on first
    // look.
    if (r.deleted || r.stamp == d.connection->changeCount())
        return;
    Connection& c = *d.connection;
    StatementLease st(c, d.refetchSql);
    // Query parameters take the first markers and the row's keys the last, one per source table.
    // With 2 parameters and 2 keys in a 4-marker statement, the keys go to markers 3 and 4.
    const int params = int(d.parameters.size());
    for (int i = 0; i < params; ++i)
        bindValue(st.get(), i + 1, d.parameters[i], JetType::Unknown);
    const int keyCount = int(d.keys.size());
    const int firstKey = sqlite3_bind_parameter_count(st.get()) - keyCount + 1;
    for (int k = 0; k < keyCount; ++k) {
        if (r.key(k) == 0)
            sqlite3_bind_null(st.get(), firstKey + k);
        else
            sqlite3_bind_int64(st.get(), firstKey + k, r.key(k));
    }
    const int rc = sqlite3_step(st.get());
    // A returned row replaces the values in column order; no row means the record is gone, so it
    // is flagged deleted; any other code raises.
    if (rc == SQLITE_ROW) {
        r.values.resize(d.columns.size());
        for (int i = 0; i < d.columns.size(); ++i)
            r.values[i] = readColumn(st.get(), i, d.columns[i].type);
    } else if (rc == SQLITE_DONE) {
        r.deleted = true;
    } else {
        c.raise(rc);
    }
    r.stamp = c.changeCount();
}

bool Recordset::Eof() const
{
    checkOpen();
    // Eof is true past the end, and also when no live row remains at all, even if m_pos still
    // names a deleted row.
    return rowCount() == 0 || m_pos >= rowCount() || nextLive(0, 1) >= rowCount();
}

bool Recordset::Bof() const
{
    checkOpen();
    // Bof likewise: before the start, or when every row is deleted.
    return rowCount() == 0 || m_pos < 0 || nextLive(0, 1) >= rowCount();
}

long Recordset::RecordCount() const
{
    checkOpen();
    if (m_data->forwardOnly)
        return m_data->streamed; // the rows read so far
    // Pending rows count as live, since they are flagged deleted only when read.
    long n = 0;
    for (const RecordsetRow& r : m_data->rows)
        if (!r.deleted)
            ++n;
    return n;
}

long Recordset::AbsolutePosition() const
{
    checkOpen();
    // The before and after positions report -1; a deleted current row still reports its index.
    return m_pos >= 0 && m_pos < rowCount() ? m_pos : -1;
}

void Recordset::setAbsolutePosition(long position)
{
    checkOpen();
    if (position < 0 || position >= rowCount())
        throw DaoError(3001, QStringLiteral("Invalid argument."));
    // Any edit in progress is dropped unwritten. If the row is deleted, checkCurrent raises 3167
    // after m_pos has already moved.
    m_editMode = dbEditNone;
    m_pos = position;
    checkCurrent();
}

int Recordset::Type() const
{
    checkOpen();
    return m_data->type;
}

bool Recordset::Updatable() const
{
    checkOpen();
    return m_data->updatable;
}

void Recordset::MoveFirst()
{
    checkScrollable();
    const long p = nextLive(0, 1);
    if (p >= rowCount())
        noCurrentRecord();
    m_editMode = dbEditNone;
    m_pos = p;
}

void Recordset::MoveLast()
{
    checkScrollable();
    const long p = nextLive(rowCount() - 1, -1);
    if (p < 0)
        noCurrentRecord();
    m_editMode = dbEditNone;
    m_pos = p;
}

void Recordset::MoveNext()
{
    checkOpen();
    // No scrolling check, so forward-only sets can step. From -1 this goes to the first live row;
    // past the end, or on an empty set, it raises 3021.
    if (m_pos >= rowCount() || rowCount() == 0)
        noCurrentRecord();
    m_editMode = dbEditNone;
    advance();
}

void Recordset::advance()
{
    if (!m_data->forwardOnly) {
        // This can land on rowCount, the after-last position.
        m_pos = nextLive(m_pos + 1, 1);
        return;
    }
    // The one row held is replaced by the next one read.
    if (!m_data->connection)
        notSet();
    m_data->connection->stepStream(*m_data);
}

void Recordset::MovePrevious()
{
    checkScrollable();
    if (m_pos < 0 || rowCount() == 0)
        noCurrentRecord();
    m_editMode = dbEditNone;
    // From the first live row this lands on -1.
    m_pos = nextLive(m_pos - 1, -1);
}

void Recordset::Move(long rows)
{
    checkOpen();
    // Move(0) only checks that there is a current record, raising 3021 or 3167.
    if (rows == 0) {
        checkCurrent();
        return;
    }
    // Forward moves work on forward-only sets; only backward ones need scrolling.
    if (rows < 0)
        checkScrollable();
    const int step = rows > 0 ? 1 : -1;
    // Steps one row at a time, so deleted rows are skipped and not counted. Move(3) from row 0,
    // with row 2 deleted, ends on row 4. An error part way leaves the cursor where it got to.
    for (long i = 0; i != rows; i += step) {
        if (step > 0)
            MoveNext();
        else
            MovePrevious();
    }
}

bool Recordset::findFrom(const QString& criteria, long start, int step)
{
    checkScrollable();
    RecordsetData& d = *m_data;
    if (!d.connection)
        notSet();
    // The criteria statement is prepared once. Each row's values go to its markers in column
    // order, at most as many as it has.
    const QByteArray sql = d.connection->criteriaSql(criteria, d.columns);
    StatementLease st(*d.connection, sql);
    const int bound = sqlite3_bind_parameter_count(st.get());
    for (long i = start; i >= 0 && i < rowCount(); i += step) {
        refreshIfStale(i);
        const RecordsetRow& r = d.rows[i];
        if (r.deleted)
            continue;
        // Reset so the same statement can be stepped again with the next row's values.
        sqlite3_reset(st.get());
        for (int c = 0; c < d.columns.size() && c < bound; ++c)
            bindValue(st.get(), c + 1, r.values[c], d.columns[c].type);
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW)
            d.connection->raise(rc);
        // A row matches when the first result is non-null and nonzero, so criteria giving Null
        // count as no match.
        if (sqlite3_column_type(st.get(), 0) != SQLITE_NULL && sqlite3_column_double(st.get(), 0) != 0) {
            m_pos = i;
            m_noMatch = false;
            m_editMode = dbEditNone;
            return true;
        }
    }
    // Without a match the position stays where it was.
    m_noMatch = true;
    return false;
}

void Recordset::FindFirst(const QString& criteria)
{
    findFrom(criteria, 0, 1);
}

void Recordset::FindNext(const QString& criteria)
{
    // From before the first row the search starts at 0. From the after-last position it starts
    // beyond the end and finds nothing.
    findFrom(criteria, m_pos < 0 ? 0 : m_pos + 1, 1);
}

void Recordset::FindPrevious(const QString& criteria)
{
    // From the after-last position the search starts at the last row; from -1 it starts at -2 and
    // finds nothing.
    findFrom(criteria, m_pos >= rowCount() ? rowCount() - 1 : m_pos - 1, -1);
}

void Recordset::FindLast(const QString& criteria)
{
    findFrom(criteria, rowCount() - 1, -1);
}

bool Recordset::NoMatch() const
{
    checkOpen();
    return m_noMatch;
}

QByteArray Recordset::Bookmark() const
{
    checkScrollable();
    checkCurrent();
    // The bookmark is the row index as decimal text, such as "12". Clones share the row list, so
    // it holds in them too.
    return QByteArray::number(qlonglong(m_pos));
}

void Recordset::setBookmark(const QByteArray& bookmark)
{
    checkScrollable();
    bool ok = false;
    const long p = long(bookmark.toLongLong(&ok));
    // Text that is not a number in range gives 3159. A deleted row's bookmark passes here and
    // raises 3167 in checkCurrent.
    if (!ok || p < 0 || p >= rowCount())
        throw DaoError(3159, QStringLiteral("Not a valid bookmark."));
    m_editMode = dbEditNone;
    m_pos = p;
    checkCurrent();
}

QByteArray Recordset::LastModified() const
{
    checkOpen();
    // A negative value means this cursor has written no row.
    if (m_lastModified < 0)
        noCurrentRecord();
    return QByteArray::number(qlonglong(m_lastModified));
}

std::shared_ptr<Recordset> Recordset::Clone()
{
    checkScrollable();
    // A clone shares the data, so rows added, changed or deleted through one are seen by the
    // other; only the position and edit buffer are its own.
    return std::make_shared<Recordset>(m_data);
}

std::shared_ptr<Recordset> Recordset::OpenRecordset(int type)
{
    checkScrollable();
    (void)type;
    // Added rows not yet looked at hold no values: read them before they are copied.
    for (long i = 0; i < rowCount(); ++i)
        if (m_data->rows[i].values.isEmpty())
            refreshIfStale(i);
    // The row list is copied, so later changes to this set's list do not reach the copy.
    auto copy = std::make_shared<RecordsetData>(*m_data);
    copy->type = dbOpenSnapshot;
    copy->updatable = false;
    if (copy->connection)
        copy->connection->registerRecordset(copy);
    return std::make_shared<Recordset>(copy);
}

void Recordset::AddNew()
{
    checkUpdatable();
    // With m_editSet all false, only fields set after this are written.
    m_editMode = dbEditAdd;
    // Added rows keep no values, so the buffer of the last AddNew is reused.
    m_editValues.fill(QVariant(), m_data->columns.size());
    m_editSet.fill(false, m_data->columns.size());
}

void Recordset::Edit()
{
    checkUpdatable();
    checkCurrent();
    m_editMode = dbEditInProgress;
    // checkCurrent has just refreshed the row, so fields left unset keep their stored values.
    m_editValues = m_data->rows[m_pos].values;
    m_editSet = QList<bool>(m_data->columns.size(), false);
}

void Recordset::CancelUpdate()
{
    checkOpen();
    // The buffer is left as it is; the next AddNew or Edit refills it.
    m_editMode = dbEditNone;
}

void Recordset::Update()
{
    checkOpen();
    if (m_editMode == dbEditNone)
        throw DaoError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    Connection& c = *m_data->connection;
    // Rows of one table are written by one statement; several tables need a savepoint.
    const bool several = m_data->keys.size() > 1;
    if (several)
        c.run("SAVEPOINT vp_update");
    try {
        if (m_editMode == dbEditAdd)
            writeNew();
        else
            writeEdit();
        if (several)
            c.run("RELEASE vp_update");
    } catch (...) {
        // On failure the savepoint undoes the tables already written and is then released. The
        // edit mode stays, so Update can be retried or cancelled.
        if (several) {
            c.run("ROLLBACK TO vp_update");
            c.run("RELEASE vp_update");
        }
        throw;
    }
    // The edit ends only after a full write.
    m_editMode = dbEditNone;
}

namespace {

// The columns of source k that the pending change sets, as positions.
QList<int> setColumns(const RecordsetData& d, const QList<bool>& set, int k)
{
    QList<int> cols;
    // With fields 0 and 3 set in source 0 and field 1 in source 1, k 0 gives [0, 3].
    for (int i = 0; i < d.columns.size(); ++i)
        if (set[i] && d.columns[i].keySource == k)
            cols.append(i);
    return cols;
}

// A key for the statement cache: kind, source and the set columns as bits (text beyond 56).
QByteArray signature(char kind, int k, const QList<int>& cols)
{
    // Kind 'U', source 1 and columns {0, 2} give 'U', byte 1, then the eight bytes of 0b101.
    // Column 60 would add "60,".
    quint64 bits = 0;
    QByteArray extra;
    for (int c : cols) {
        if (c < 56)
            bits |= quint64(1) << c;
        else
            extra += QByteArray::number(c) + ',';
    }
    QByteArray sig(2 + sizeof bits, Qt::Uninitialized);
    sig[0] = kind;
    sig[1] = char(k);
    std::memcpy(sig.data() + 2, &bits, sizeof bits);
    return sig + extra;
}

} // namespace

void Recordset::writeEdit()
{
    RecordsetData& d = *m_data;
    Connection& c = *d.connection;
    RecordsetRow& row = d.rows[m_pos];
    // One UPDATE per source table that has set fields; tables without changes are skipped.
    for (int k = 0; k < d.keys.size(); ++k) {
        const QList<int> cols = setColumns(d, m_editSet, k);
        if (cols.isEmpty())
            continue;
        // A source with key 0 has no row to update, so the change is refused as read-only.
        if (row.key(k) == 0)
            readOnly();
        const QByteArray sig = signature('U', k, cols);
        // A reference into writeSql, so a statement built here is reused by later edits with the
        // same signature.
        QByteArray& sql = d.writeSql[sig];
        if (sql.isEmpty()) {
            QStringList sets;
            for (int n = 0; n < cols.size(); ++n)
                sets.append(SqlEmitter::quote(d.columns[cols[n]].baseColumn) + QStringLiteral(" = ?%1").arg(n + 1));
            sql = (QStringLiteral("UPDATE ") + d.keys[k].sqlName + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                   + QStringLiteral(" WHERE rowid = ?%1").arg(cols.size() + 1)).toUtf8();
        }
        StatementLease st(c, sql);
        for (int n = 0; n < cols.size(); ++n)
            bindValue(st.get(), n + 1, m_editValues[cols[n]], d.columns[cols[n]].type);
        sqlite3_bind_int64(st.get(), int(cols.size()) + 1, row.key(k));
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            c.raise(rc, QString::fromUtf8(sqlite3_sql(st.get())));
    }
    c.noteChange();
    m_lastModified = m_pos;
    // After noteChange the row's stamp lags the count, so this rereads the stored values.
    refreshIfStale(m_pos);
}

void Recordset::writeNew()
{
    RecordsetData& d = *m_data;
    Connection& c = *d.connection;
    RecordsetRow row;
    // The INSERT statements are rebuilt only when the set fields differ from the last AddNew, so a
    // run of AddNew setting the same fields reuses them.
    if (d.insertSet != m_editSet) {
        d.insertSet = QList<bool>(m_editSet.begin(), m_editSet.end());
        d.insertColumns.clear();
        d.insertSql.clear();
        for (int k = 0; k < d.keys.size(); ++k) {
            const QList<int> cols = setColumns(d, m_editSet, k);
            // One row: OR FAIL stops it as ABORT would, without a statement journal per insert.
            QByteArray& sql = d.writeSql[signature('I', k, cols)];
            if (sql.isEmpty()) {
                QStringList names, marks;
                QStringList written;
                for (int n = 0; n < cols.size(); ++n) {
                    written.append(d.columns[cols[n]].baseColumn);
                    names.append(SqlEmitter::quote(written.last()));
                    marks.append(QStringLiteral("?%1").arg(n + 1));
                }
                // Yes/No columns neither written nor defaulted get 0, so a new row holds no Null
                // there.
                if (const CatalogTable* t = c.catalog().findTable(d.keys[k].tableName))
                    for (const QString& column : t->yesNoWithoutDefault(written)) {
                        names.append(SqlEmitter::quote(column));
                        marks.append(QStringLiteral("0"));
                    }
                // With no column to write, the row is inserted with its defaults only.
                sql = names.isEmpty()
                    ? (QStringLiteral("INSERT OR FAIL INTO ") + d.keys[k].sqlName + QStringLiteral(" DEFAULT VALUES")).toUtf8()
                    : (QStringLiteral("INSERT OR FAIL INTO ") + d.keys[k].sqlName + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                       + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')').toUtf8();
            }
            d.insertColumns.append(cols);
            d.insertSql.append(sql);
        }
    }
    bool any = false;
    for (int k = 0; k < d.keys.size(); ++k) {
        const QList<int>& cols = d.insertColumns[k];
        const QByteArray& sql = d.insertSql[k];
        // The first source is always inserted, even with no field set. A later source without set
        // fields gets no row and key 0.
        if (cols.isEmpty() && (any || k > 0)) {
            row.setKey(k, 0);
            continue;
        }
        StatementLease st(c, sql);
        for (int n = 0; n < cols.size(); ++n)
            bindValue(st.get(), n + 1, m_editValues[cols[n]], d.columns[cols[n]].type);
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            c.raise(rc, QString::fromUtf8(sqlite3_sql(st.get())));
        // The rowid of each inserted row becomes that source's key.
        row.setKey(k, sqlite3_last_insert_rowid(c.handle()));
        any = true;
    }
    c.noteChange();
    // Only the rowids are kept: the values (with defaults and automatic numbers) are read
    // back when the row is first looked at, so a long run of AddNew holds little memory.
    row.stamp = 0;
    // The new row goes at the end of the list whatever the set's order.
    d.rows.append(row);
    const long index = rowCount() - 1;
    m_lastModified = index;
    // A cursor at the after-last position stays there (now index + 1); a cursor before it does not
    // move.
    if (m_pos >= index)
        m_pos = index + 1;
}

void Recordset::Delete()
{
    checkUpdatable();
    checkCurrent();
    RecordsetData& d = *m_data;
    Connection& c = *d.connection;
    RecordsetRow& row = d.rows[m_pos];
    // The row goes from the query's first table.
    const QByteArray sql = (QStringLiteral("DELETE FROM ") + d.keys[0].sqlName + QStringLiteral(" WHERE rowid = ?1")).toUtf8();
    {
        StatementLease st(c, sql);
        sqlite3_bind_int64(st.get(), 1, row.key(0));
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            c.raise(rc, QString::fromUtf8(sqlite3_sql(st.get())));
    }
    c.noteChange();
    // The row stays in the list, flagged, so other rows keep their indices and bookmarks. The
    // cursor stays on it until moved.
    row.deleted = true;
    m_editMode = dbEditNone;
}

int Recordset::EditMode() const
{
    checkOpen();
    return m_editMode;
}

QList<QVariantList> Recordset::GetRows(long numRows)
{
    checkOpen();
    // One list per column: result[c][r] is column c of the r-th row taken.
    QList<QVariantList> result(m_data->columns.size());
    long taken = 0;
    // Stops after numRows live rows or at the end. Deleted rows are skipped without counting.
    while (taken < numRows && m_pos >= 0 && m_pos < rowCount()) {
        refreshIfStale(m_pos);
        const RecordsetRow& r = m_data->rows[m_pos];
        if (!r.deleted) {
            for (int i = 0; i < r.values.size(); ++i)
                result[i].append(r.values[i]);
            ++taken;
        }
        advance();
    }
    return result;
}

Field Recordset::Fields(const QString& name)
{
    checkOpen();
    const int i = FieldIndex(name);
    if (i < 0)
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    return Field(shared_from_this(), i);
}

Field Recordset::Fields(int index)
{
    checkOpen();
    if (index < 0 || index >= m_data->columns.size())
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    return Field(shared_from_this(), index);
}

int Recordset::FieldCount() const
{
    checkOpen();
    return int(m_data->columns.size());
}

int Recordset::FieldIndex(const QString& name) const
{
    const QList<OutputColumn>& cols = m_data->columns;
    // Lookup goes by output name first. Then "Table.Column" is split at the last dot and matched
    // by table and base column. Last, a plain name matches the base column of an output name that
    // has a dot.
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot > 0) {
        const QString table = name.left(dot), column = name.mid(dot + 1);
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].table.compare(table, Qt::CaseInsensitive) == 0
                && cols[i].baseColumn.compare(column, Qt::CaseInsensitive) == 0)
                return i;
    }
    // A repeated column named "Table.Column" is also found by its plain name.
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].baseColumn.compare(name, Qt::CaseInsensitive) == 0 && cols[i].name.contains(u'.'))
            return i;
    return -1;
}

void Recordset::Close()
{
    checkOpen();
    // Only this cursor closes; the shared data stays open for clones.
    m_data->stream.reset();
    m_open = false;
    m_editMode = dbEditNone;
}

bool Recordset::isOpen() const
{
    return m_open && m_data && m_data->open;
}

QVariant Recordset::rowValue(long row, int index) const
{
    checkOpen();
    if (row < 0 || row >= rowCount())
        return QVariant();
    if (m_data->rows[row].pending)
        readPending(row);
    // value() gives an invalid QVariant for an index beyond the row's values.
    return m_data->rows[row].values.value(index);
}

QVariant Recordset::fieldValue(int index) const
{
    checkOpen();
    // While editing, reads come from the buffer, so an AddNew field not yet set reads as Null.
    if (m_editMode != dbEditNone)
        return m_editValues.value(index);
    checkCurrent();
    return m_data->rows[m_pos].values.value(index);
}

void Recordset::setFieldValue(int index, const QVariant& value)
{
    checkUpdatable();
    if (m_editMode == dbEditNone)
        throw DaoError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // Columns with no source table, such as computed ones, refuse writes with 3164.
    if (m_data->columns[index].keySource < 0)
        throw DaoError(3164, QStringLiteral("Field cannot be updated."));
    const JetType type = m_data->columns[index].type;
    if (type == JetType::Currency && !fitsCurrencyColumn(value))
        throw DaoError(6, QStringLiteral("Overflow"));
    // A Yes/No field is never Null.
    if (type == JetType::Boolean && (!value.isValid() || value.isNull())) {
        // False is stored and counted as set.
        m_editValues[index] = false;
        m_editSet[index] = true;
        return;
    }
    m_editValues[index] = value;
    m_editSet[index] = true;
}

QString Recordset::fieldName(int index) const
{
    checkOpen();
    return m_data->columns[index].name;
}

int Recordset::fieldType(int index) const
{
    checkOpen();
    const JetType t = m_data->columns[index].type;
    if (t != JetType::Unknown)
        return daoTypeNumber(t);
    // Computed columns: the type of the value in the first row.
    for (const RecordsetRow& r : m_data->rows) {
        if (index >= r.values.size())
            continue; // an added row not read yet
        const QVariant& v = r.values[index];
        if (!v.isValid() || v.isNull())
            continue;
        // Int and LongLong both give dbLong. Any other non-null type gives dbText, as does a
        // column holding only Nulls.
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong: return dbLong;
        case QMetaType::Double: return dbDouble;
        case QMetaType::QDateTime: return dbDate;
        case QMetaType::Bool: return dbBoolean;
        default: return dbText;
        }
    }
    return dbText;
}

int Recordset::fieldSize(int index) const
{
    checkOpen();
    return m_data->columns[index].size;
}

QString Recordset::fieldTable(int index) const
{
    checkOpen();
    return m_data->columns[index].table;
}
