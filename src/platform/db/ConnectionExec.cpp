/*
 * Runs SQL for a DAO-style Connection over SQLite. It covers action queries (execute,
 * deleteAllExcept) and opening recordsets, which are read whole, streamed one row at a time, paged
 * on demand or pivoted as a crosstab. It also maps nested transactions onto BEGIN and SAVEPOINT,
 * and can hold a read transaction open across a run of SELECTs. Each entry point calls
 * checkSchema, translates the text into a Translation and checks its parameter count before
 * running anything. Shared state ties the parts together: m_level and the m_lost fields track
 * transactions, noteChange and m_changeCount stamp rows, and m_knownSchema is set to -1 whenever
 * the schema may have changed. Recordsets are held as weak pointers so closeRecordsets can detach
 * the live ones.
 */
#include "platform/db/Connection.h"

#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/FailedReads.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqlEmitter.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlTranslator.h"

#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The statement's current row into a recordset row: its values, then its base tables' rowids.
void readRow(sqlite3_stmt* st, const RecordsetData& data, RecordsetRow& row, quint64 stamp)
{
    // The statement must return the value columns first and then one rowid per key. For example,
    // with 3 columns and 2 keys, the keys are read from result columns 3 and 4.
    const int n = int(data.columns.size());
    row.values.clear();
    row.values.reserve(n);
    for (int i = 0; i < n; ++i)
        row.values.append(readColumn(st, i, data.columns[i].type));
    for (int i = 0; i < int(data.keys.size()); ++i)
        row.setKey(i, sqlite3_column_int64(st, n + i));
    // Callers pass m_changeCount, so the stamp records which change the row was read after.
    row.stamp = stamp;
}

// The query's parameters by position; a statement that uses fewer takes the first ones.
void bindParameters(sqlite3_stmt* st, const QVariantList& parameters)
{
    // Extra parameters are ignored. Parameter i goes to placeholder i+1: with 3 parameters and 2
    // placeholders, only the first two are bound, at ?1 and ?2.
    const int count = std::min(int(parameters.size()), sqlite3_bind_parameter_count(st));
    for (int i = 0; i < count; ++i)
        bindValue(st, i + 1, parameters[i], JetType::Unknown);
}

// True for one bracketed name such as "[Order Details]", or for a run of letters, digits, '_' and
// '$' such as "Orders". Any space, dot or second '[' makes the text ordinary SQL. Empty or blank
// text is false.
bool isBareName(const QString& source)
{
    const QString s = source.trimmed();
    if (s.isEmpty())
        return false;
    if (s.startsWith(u'[') && s.endsWith(u']') && s.count(u'[') == 1)
        return true;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$'))
            return false;
    return true;
}

void checkParameters(const Translation& t, const QVariantList& parameters)
{
    // Only a shortfall is an error; surplus parameters are later dropped by bindParameters.
    if (parameters.size() < t.parameterCount)
        throw DaoError(3061, QStringLiteral("Too few parameters. Expected %1.").arg(t.parameterCount));
}

// Heading text for a pivot value: Null becomes "<>", and a double prints with 15 significant
// digits, so 0.1 reads "0.1" rather than 0.10000000000000001.
QString pivotName(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<>");
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString groupKey(const QVariantList& values, int from, int count)
{
    QString key;
    for (int i = from; i < from + count; ++i) {
        const QVariant& v = values[i];
        if (!v.isValid() || v.isNull())
            key += QStringLiteral("\x01N");
        else if (v.metaType().id() == QMetaType::QString)
            key += QStringLiteral("\x01T") + v.toString().toCaseFolded();
        else
            key += QStringLiteral("\x01V") + QString::number(v.toDouble(), 'g', 17);
    }
    return key;
}

} // namespace

// Returns the first table with a foreign key to table that now holds a row whose parent is
// missing, or an empty string if there is none. The child names are gathered inside their own
// block so that statement's lease ends before the per-child checks run.
QString Connection::referringTable(const QString& table)
{
    QStringList children;
    {
        StatementLease st(*this, "SELECT m.name FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f "
                                 "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE");
        bindValue(st.get(), 1, table, JetType::Unknown);
        while (step(st.get()))
            children.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))));
    }
    for (const QString& child : children) {
        StatementLease st(*this, "SELECT 1 FROM pragma_foreign_key_check(?1) WHERE \"parent\" = ?2 COLLATE NOCASE LIMIT 1");
        bindValue(st.get(), 1, child, JetType::Unknown);
        bindValue(st.get(), 2, table, JetType::Unknown);
        if (step(st.get()))
            return child;
    }
    return QString();
}

// Checks for any trigger on the table, matching the name without regard to case.
bool Connection::hasTriggers(const QString& table)
{
    StatementLease st(*this, "SELECT 1 FROM main.sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE LIMIT 1");
    bindValue(st.get(), 1, table, JetType::Unknown);
    return step(st.get());
}

// Deletes every row of table except those matching keepCondition. The kept rows are first copied
// to temp.vp_kept. The table is then trimmed to them, either by deleting the others or by emptying
// it and copying them back. Everything runs inside one savepoint that is committed only if no
// related table is left with orphans.
void Connection::deleteAllExcept(const QString& table, const QString& keepCondition, const QVariantList& parameters)
{
    checkSchema();
    // Set so a constraint failure aborts the whole delete instead of skipping rows.
    m_failOnError = true;
    const auto t = translate(QStringLiteral("DELETE FROM [") + table + QStringLiteral("] WHERE ") + keepCondition, false);
    checkParameters(*t, parameters);
    // An empty bulkTable means the condition does not translate to a single-table delete.
    if (t->bulkTable.isEmpty())
        throw DaoError(3086, QStringLiteral("Could not delete from specified tables."));
    if (m_readOnly)
        throw DaoError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    long deleted = 0;
    {
        StatementSavepoint sp(*this, true);
        // Clears a table left by an earlier call that stopped before its own drop.
        exec("DROP TABLE IF EXISTS temp.vp_kept");
        // Only the parameters the condition uses are passed; the rest are cut off.
        run("CREATE TEMP TABLE vp_kept AS " + t->bulkSelectSql, parameters.mid(0, t->parameterCount));
        if (hasTriggers(t->bulkName)) {
            // Relations kept by triggers (cascades, refusals) act on every row deleted, so emptying
            // the table would reach the kept rows' children too: only the other rows go.
            deleted = run("DELETE FROM " + t->bulkTable + " WHERE rowid NOT IN (SELECT vp_rowid FROM temp.vp_kept)");
        } else {
            // Emptying a table that takes part in a foreign key is otherwise done row by row.
            struct KeysOff
            {
                sqlite3* db;
                // Foreign-key enforcement is off only while this object lives. The destructor
                // turns it back on even when a statement throws.
                KeysOff(sqlite3* d) : db(d) { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr); }
                ~KeysOff() { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr); }
            } keysOff(m_db);
            deleted = run("DELETE FROM " + t->bulkTable);
            // The count becomes rows removed minus rows put back: 100 rows with 30 kept gives 100
            // - 30 = 70. SELECT * requires vp_kept's columns to be the rowid and then bulkColumns,
            // in that order.
            deleted -= run("INSERT INTO " + t->bulkTable + " (rowid, " + t->bulkColumns + ") SELECT * FROM temp.vp_kept");
        }
        exec("DROP TABLE temp.vp_kept");
        // Enforcement was off, or triggers did the work, so orphans are looked for afterwards.
        // Throwing here skips sp.commit.
        const QString orphans = referringTable(t->bulkName);
        if (!orphans.isEmpty())
            throw DaoError(3200, QStringLiteral("The record cannot be deleted or changed because table '%1' "
                                                "includes related records.").arg(orphans));
        sp.commit();
    }
    // Assigned only after the savepoint commits, so a throw leaves the previous count in place.
    m_recordsAffected = deleted;
    noteChange();
}

// Runs an action query or SELECT ... INTO. It returns no rows and sets m_recordsAffected to the
// number of rows its own statements changed.
void Connection::execute(const QString& sql, const QVariantList& parameters, int options)
{
    checkSchema();
    // Rows breaking a rule are skipped only for the length of this statement.
    struct ModeGuard
    {
        bool& flag;
        // Whatever way execute leaves, including a throw, fail-on-error mode goes back to true.
        ~ModeGuard() { flag = true; }
    } guard{m_failOnError};
    m_failOnError = (options & dbFailOnError) != 0;
    const auto t = translate(sql, false);
    checkParameters(*t, parameters);
    m_recordsAffected = 0;
    if (t->ddl) {
        // The schema is marked unknown before the call, so a throw still leaves it unknown. It is
        // marked again after, overriding any value set during executeDdl.
        m_knownSchema = -1;
        executeDdl(*t->statement);
        m_knownSchema = -1;
        noteChange();
        return;
    }
    // A plain SELECT has nothing to execute; a SELECT ... INTO is let through as a make-table
    // query.
    if (t->kind == Statement::Select && t->intoTable.isEmpty())
        throw DaoError(3065, QStringLiteral("Cannot execute a select query."));
    // The statement's own rows: sqlite3_changes leaves out rows that cascades and triggers touch.
    long affected = 0;
    {
        // A savepoint is asked for only when there are several statements or a table is made. A
        // single statement is already atomic in SQLite.
        StatementSavepoint sp(*this, t->sql.size() > 1 || !t->intoTable.isEmpty());
        if (!t->intoTable.isEmpty()) {
            // The new name may not clash with an existing table or a stored query.
            if (m_catalog.findTable(t->intoTable) || m_catalog.findQuery(t->intoTable))
                throw DaoError(3010, QStringLiteral("Table '%1' already exists.").arg(t->intoTable));
            QStringList cols;
            for (const OutputColumn& c : t->columns) {
                QString decl = SqlEmitter::quote(c.name);
                if (c.type != JetType::Unknown)
                    decl += u' ' + declaredTypeFor(c.type, c.size);
                if (isTextType(c.type))
                    decl += QStringLiteral(" COLLATE JETTEXT");
                // A Yes/No column is never Null, as in every table made by CREATE TABLE.
                if (c.type == JetType::Boolean)
                    decl += QStringLiteral(" DEFAULT 0");
                cols.append(decl);
            }
            // The target table is created before the statements that fill it run.
            exec((QStringLiteral("CREATE TABLE ") + SqlEmitter::quote(t->intoTable) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')').toUtf8());
        }
        for (const QByteArray& s : t->sql) {
            StatementLease st(*this, s);
            bindParameters(st.get(), parameters);
            int rc;
            // Any rows the statement returns are stepped past and discarded.
            while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            }
            // With skipKeyFailure and fail-on-error off, a foreign-key failure only skips this
            // statement and adds nothing to the count.
            if (rc == SQLITE_CONSTRAINT_FOREIGNKEY && t->skipKeyFailure && !m_failOnError)
                continue; // the one row lacks its parent and was not written
            if (rc != SQLITE_DONE) {
                // The flag is restored before raise, so the error is handled in fail-on-error
                // mode.
                m_failOnError = true;
                raise(rc, QString::fromUtf8(s));
            }
            // sqlite3_changes counts only this statement, so the counts are summed over all
            // statements.
            affected += long(sqlite3_changes(m_db));
        }
        sp.commit();
    }
    m_recordsAffected = affected;
    if (!t->intoTable.isEmpty())
        m_knownSchema = -1;
    noteChange();
}

// Opens a recordset over a table name, a stored query name or SQL text. The type selects dynaset,
// snapshot or forward-only. With onDemand, an updatable result is read a page at a time.
std::shared_ptr<RecordsetData> Connection::openRecordset(const QString& source, const QVariantList& parameters,
                                                         int type, bool onDemand)
{
    checkSchema();
    m_failOnError = true;
    QString sql = source;
    // A bare name becomes the stored query's SQL when a query has that name, and otherwise SELECT
    // * from the table.
    if (isBareName(source)) {
        QString name = source.trimmed();
        if (name.startsWith(u'['))
            name = name.mid(1, name.size() - 2);
        if (auto q = m_catalog.findQuery(name))
            sql = *q;
        else
            sql = QStringLiteral("SELECT * FROM [") + name + u']';
    }
    // Every type other than snapshot and forward-only is treated as a dynaset.
    const bool dynaset = type != dbOpenSnapshot && type != dbOpenForwardOnly;
    const auto t = translate(sql, dynaset);
    checkParameters(*t, parameters);
    if (t->ddl || t->kind != Statement::Select || !t->intoTable.isEmpty())
        throw DaoError(3219, QStringLiteral("Invalid operation."));
    auto data = std::make_shared<RecordsetData>();
    data->connection = this;
    data->type = dynaset ? dbOpenDynaset : dbOpenSnapshot;
    data->columns = t->columns;
    data->parameters = parameters;
    // A crosstab fills data itself and always ends as a read-only snapshot.
    if (t->crosstab) {
        executeCrosstab(*data, *t);
    } else {
        data->sql = t->sql.first();
        data->keys = t->keys;
        data->updatable = t->updatable && !m_readOnly;
        if (data->updatable) {
            QStringList where;
            for (int k = 0; k < data->keys.size(); ++k)
                where.append(QStringLiteral("\"__vpk%1\" IS ?%2").arg(k).arg(t->parameterCount + 1 + k));
            data->refetchSql = "SELECT * FROM (" + data->sql + ") WHERE " + where.join(QStringLiteral(" AND ")).toUtf8();
        }
        // With TOP n PERCENT the total row count must be known, so such a request is read whole as
        // a snapshot instead.
        if (type == dbOpenForwardOnly && t->topPercent < 0) {
            data->type = dbOpenForwardOnly;
            data->forwardOnly = true;
            sqlite3_stmt* st = nullptr;
            // Prepared outside the lease pool because the statement stays alive across calls. The
            // shared_ptr's deleter finalizes it.
            const int rc = sqlite3_prepare_v2(m_db, data->sql.constData(), int(data->sql.size()), &st, nullptr);
            if (rc != SQLITE_OK)
                raise(rc, QString::fromUtf8(data->sql));
            data->stream.reset(st, sqlite3_finalize);
            bindParameters(st, parameters);
            // A forward-only recordset holds only its current row, in slot 0.
            data->rows.resize(1);
            stepStream(*data);
            registerRecordset(data);
            return data;
        }
        if (onDemand && data->updatable && !t->countSql.isEmpty()) {
            // LIMIT and OFFSET take the two placeholders after the query's own parameters.
            const QByteArray limit = "?" + QByteArray::number(t->parameterCount + 1);
            const QByteArray offset = "?" + QByteArray::number(t->parameterCount + 2);
            data->rangeSql = "SELECT * FROM (" + data->sql + ") LIMIT " + limit + " OFFSET " + offset;
            fetchFirstRows(*data, t->countSql);
        } else {
            fetch(*data);
        }
        if (t->topPercent >= 0) {
            // The row count is rounded up: 7 rows at 50 percent keep ceil(3.5) = 4.
            const qint64 keep = qint64(std::ceil(double(data->rows.size()) * double(t->topPercent) / 100.0));
            data->rows = data->rows.mid(0, keep);
        }
    }
    registerRecordset(data);
    return data;
}

// Replaces all rows with the full result of data.sql, stamping each row with the current change
// count.
void Connection::fetch(RecordsetData& data)
{
    StatementLease st(*this, data.sql);
    bindParameters(st.get(), data.parameters);
    data.rows.clear();
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        RecordsetRow row;
        readRow(st.get(), data, row, m_changeCount);
        data.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(rc);
}

// Moves a forward-only recordset to its next row in slot 0. At the end, or on an error, it empties
// the rows and drops the statement. A null stream counts as already at the end.
void Connection::stepStream(RecordsetData& data)
{
    sqlite3_stmt* st = data.stream.get();
    const int rc = st ? sqlite3_step(st) : SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        RecordsetRow& row = data.rows.first();
        const int n = int(data.columns.size());
        row.values.resize(n);
        data.streamTexts.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            RecordsetData::StreamText& last = data.streamTexts[std::size_t(i)];
            if (sqlite3_column_type(st, i) != SQLITE_TEXT) {
                last.set = false;
                row.values[i] = readColumn(st, i, data.columns[i].type);
                continue;
            }
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const std::size_t bytes = std::size_t(sqlite3_column_bytes(st, i));
            // If a text column has the same bytes as in the previous row, the value already in the
            // slot is kept and not converted again.
            if (last.set && last.bytes.size() == bytes && std::memcmp(last.bytes.data(), text, bytes) == 0)
                continue;
            row.values[i] = readColumn(st, i, data.columns[i].type);
            last.set = true;
            last.bytes.assign(text, bytes);
        }
        row.stamp = m_changeCount;
        ++data.streamed;
        return;
    }
    data.rows.clear();
    data.stream.reset();
    if (rc != SQLITE_DONE)
        raise(rc);
}

qint64 Connection::dataVersion()
{
    StatementLease st(*this, "PRAGMA data_version");
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW)
        raise(rc);
    return sqlite3_column_int64(st.get(), 0);
}

// Sets up an on-demand recordset. It reads the first page into pending placeholders and records
// the change count and data version at open. Only when that page is full does it run countSql,
// then grows the list with pending rows up to the count.
void Connection::fetchFirstRows(RecordsetData& data, const QByteArray& countSql)
{
    // A list shorter than a page is read whole by its first page, without a count.
    RecordsetRow pending;
    pending.pending = true;
    data.rows.fill(pending, OnDemandPage);
    data.openChange = m_changeCount;
    data.openVersion = dataVersion();
    const long read = fetchRows(data, 0, OnDemandPage);
    data.lastRange = OnDemandPage;
    if (read < OnDemandPage) {
        data.rows.resize(read);
        return;
    }
    StatementLease st(*this, countSql);
    bindParameters(st.get(), data.parameters);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW)
        raise(rc);
    const qint64 count = sqlite3_column_int64(st.get(), 0);
    // If the count is not above the rows read, the list keeps exactly the rows read.
    if (count > read)
        data.rows.resize(count, pending);
}

namespace {

// Joins the raw bytes of each key into one byte string, so equal key tuples give equal strings for
// the set below.
QByteArray keysOf(const RecordsetRow& row, int keys)
{
    QByteArray out;
    for (int k = 0; k < keys; ++k) {
        const qint64 key = row.key(k);
        out.append(reinterpret_cast<const char*>(&key), sizeof key);
    }
    return out;
}

} // namespace

// Reads the whole query again. Rows whose keys are already loaded are skipped, and the rest fill
// the pending places in order. Rows beyond the counted places are appended, and places left
// unfilled are marked deleted.
void Connection::fetchRemainingByKey(RecordsetData& data)
{
    const int keys = int(data.keys.size());
    QSet<QByteArray> held;
    for (const RecordsetRow& r : data.rows)
        if (!r.pending)
            held.insert(keysOf(r, keys));
    const long places = long(data.rows.size());
    long place = 0;
    StatementLease st(*this, data.sql);
    bindParameters(st.get(), data.parameters);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        RecordsetRow row;
        readRow(st.get(), data, row, m_changeCount);
        if (held.contains(keysOf(row, keys)))
            continue;
        while (place < places && !data.rows[place].pending)
            ++place;
        if (place < places)
            data.rows[place++] = std::move(row);
        else
            data.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(rc);
    // Places left over: rows gone since the open.
    for (; place < places; ++place)
        if (data.rows[place].pending) {
            data.rows[place].pending = false;
            data.rows[place].deleted = true;
        }
}

// Reads rows from..from+count-1 into data.rows, which must already be that long, and returns how
// many came from the query. The first page (from 0) always reads by position.
long Connection::fetchRows(RecordsetData& data, long from, long count)
{
    // After a change rows may have moved, and positions no longer find them: the rows not read
    // yet are read in one pass by their keys, in order into the places not read yet, so none
    // is shown twice or left out.
    if (from > 0 && (m_changeCount != data.openChange || dataVersion() != data.openVersion)) {
        fetchRemainingByKey(data);
        // The key pass fills every remaining place, so the full count is returned.
        return count;
    }
    StatementLease st(*this, data.rangeSql);
    bindParameters(st.get(), data.parameters);
    // The last two placeholders are LIMIT and OFFSET. With 2 query parameters there are 4
    // placeholders, so first is 3: ?3 gets count and ?4 gets from.
    const int first = sqlite3_bind_parameter_count(st.get()) - 1;
    sqlite3_bind_int64(st.get(), first, count);
    sqlite3_bind_int64(st.get(), first + 1, from);
    long at = from;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW && at < from + count) {
        RecordsetRow& row = data.rows[at++];
        readRow(st.get(), data, row, m_changeCount);
        row.pending = false;
    }
    // SQLITE_ROW is accepted because the loop can stop on the count after a row was already
    // stepped.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        raise(rc);
    const long read = at - from;
    // Fewer rows than were counted: some went since the recordset opened.
    for (; at < from + count; ++at) {
        data.rows[at].pending = false;
        data.rows[at].deleted = true;
    }
    return read;
}

// Builds a crosstab from one query whose result mixes two kinds of rows. In every row, column 0 is
// a flag, column 1 a sort key, columns 2 and 3 the pivot value and cell value, and the visible
// columns start at column 4. A flag of 0 marks a heading row, which has the visible columns
// followed by the group columns. Any other flag marks a cell row, which has the group columns at
// groupsAt.
void Connection::executeCrosstab(RecordsetData& data, const Translation& t)
{
    const int visible = int(t.columns.size());
    constexpr int pivotAt = 2;
    const int groupsAt = 4 + visible;
    QList<std::pair<qint64, QVariantList>> rows;
    struct Cell
    {
        QString rowKey;
        QString pivot;
        QVariant value;
    };
    QList<Cell> cells;
    QList<QVariant> pivotValues;
    QSet<QString> seenPivots;
    {
        StatementLease st(*this, t.crosstabSql);
        bindParameters(st.get(), data.parameters);
        QVariantList g;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (sqlite3_column_int(st.get(), 0) == 0) {
                QVariantList v;
                v.reserve(visible + t.groupCount);
                for (int i = 0; i < visible + t.groupCount; ++i)
                    v.append(readColumn(st.get(), 4 + i, i < visible ? t.columns[i].type : JetType::Unknown));
                rows.append({sqlite3_column_int64(st.get(), 1), std::move(v)});
                continue;
            }
            g.clear();
            for (int i = 0; i < t.groupCount; ++i)
                g.append(readColumn(st.get(), groupsAt + i, JetType::Unknown));
            const QVariant p = readColumn(st.get(), pivotAt, JetType::Unknown);
            // The pivot is case-folded so "East" and "east" feed one column; the first spelling
            // seen is kept for the heading.
            Cell c{groupKey(g, 0, t.groupCount), pivotName(p).toCaseFolded(), readColumn(st.get(), pivotAt + 1, t.cellType)};
            if (!seenPivots.contains(c.pivot)) {
                seenPivots.insert(c.pivot);
                pivotValues.append(p);
            }
            cells.append(std::move(c));
        }
        if (rc != SQLITE_DONE)
            raise(rc);
    }
    // Heading rows are put in the order of their column-1 sort key.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList pivotNames;
    if (!t.fixedPivots.isEmpty()) {
        // A fixed heading list is used as given. Cells whose pivot is not in it are dropped, and
        // headings with no cells stay Null.
        pivotNames = t.fixedPivots;
    } else {
        // Column headings in ascending order: numbers by value, then text without regard to case.
        std::sort(pivotValues.begin(), pivotValues.end(), [](const QVariant& a, const QVariant& b) {
            const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
            // Null headings sort first and numbers sort before text.
            if (na || nb)
                return na && !nb;
            const bool ta = a.metaType().id() == QMetaType::QString, tb = b.metaType().id() == QMetaType::QString;
            if (ta != tb)
                return !ta;
            if (!ta)
                return a.toDouble() < b.toDouble();
            return compareJetText(a.toString(), b.toString()) < 0;
        });
        for (const QVariant& v : pivotValues)
            pivotNames.append(pivotName(v));
    }
    QHash<QString, int> pivotIndex;
    for (int i = 0; i < pivotNames.size(); ++i)
        pivotIndex.insert(pivotNames[i].toCaseFolded(), i);
    QHash<QString, int> rowIndex;
    for (int i = 0; i < rows.size(); ++i)
        rowIndex.insert(groupKey(rows[i].second, visible, t.groupCount), i);
    data.columns = t.columns;
    for (const QString& name : pivotNames) {
        OutputColumn c;
        c.name = name;
        c.type = t.cellType;
        data.columns.append(c);
    }
    data.rows.clear();
    for (const auto& r : std::as_const(rows)) {
        RecordsetRow row;
        row.values = r.second.mid(0, visible);
        for (int i = 0; i < pivotNames.size(); ++i)
            row.values.append(QVariant());
        row.stamp = m_changeCount;
        data.rows.append(row);
    }
    for (const Cell& c : cells) {
        const auto r = rowIndex.find(c.rowKey);
        const auto p = pivotIndex.find(c.pivot);
        // A cell with no matching heading row or column is dropped. A later cell for the same
        // place overwrites an earlier one.
        if (r != rowIndex.end() && p != pivotIndex.end())
            data.rows[r.value()].values[visible + p.value()] = c.value;
    }
    data.updatable = false;
    data.type = dbOpenSnapshot;
}

// ---- transactions -----------------------------------------------------------------------

void Connection::beginTransaction()
{
    // Nesting stops at 20 levels.
    if (m_level >= 20)
        throw DaoError(3003, QStringLiteral("Could not start transaction; too many transactions already nested."));
    if (m_level == 0) {
        // IMMEDIATE takes the write lock at once on a writable database; a read-only one starts a
        // deferred transaction.
        exec(m_readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
        // Another program may have changed the schema since our last statement, also while the
        // begin waited for the lock: the transaction's first statement sees what it committed.
        try {
            readSchema();
        } catch (const DaoError&) {
            // The level is not counted, so the engine transaction is undone before the error goes
            // on.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else {
        // A savepoint is named after the level below it: the first nested level is vp_level1.
        exec("SAVEPOINT vp_level" + QByteArray::number(m_level));
    }
    ++m_level;
}

void Connection::commitTransaction()
{
    if (m_level == 0)
        throw DaoError(3034, QStringLiteral("You tried to commit or rollback a transaction without "
                                            "first beginning a transaction."));
    // A lost transaction fails here (in exec) and keeps its level for the rollback.
    if (m_level == 1)
        exec("COMMIT");
    else
        exec("RELEASE vp_level" + QByteArray::number(m_level - 1));
    // Lowered only after exec succeeds.
    --m_level;
}

void Connection::rollbackTransaction()
{
    if (m_level == 0)
        throw DaoError(3034, QStringLiteral("You tried to commit or rollback a transaction without "
                                            "first beginning a transaction."));
    // The level ends whatever the rollback meets: a level left counted would turn every later
    // level into a savepoint outside any transaction, committed on its own.
    const int level = m_level--;
    // Dynaset rows read inside the transaction are read again.
    noteChange();
    // The rollback may undo schema changes, so the catalog and schema version are discarded.
    m_catalog.invalidate();
    m_knownSchema = -1;
    if (level == 1) {
        // Ending the outermost level also ends any lost state, so the next transaction starts
        // clean.
        m_lost = false;
        m_lostNumber = 0;
        m_lostCause.clear();
        // The engine may already have ended the transaction; rolling back with none open is
        // skipped.
        if (!sqlite3_get_autocommit(m_db)) {
            const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                raise(rc);
        }
        return;
    }
    // Nothing is left to undo: only the count goes down.
    if (m_lost || sqlite3_get_autocommit(m_db)) {
        // An error number of 0 makes transactionLostError fall back to 3043 and its default text.
        loseTransaction(DaoError(0, QString()));
        return;
    }
    const QByteArray name = "vp_level" + QByteArray::number(level - 1);
    // ROLLBACK TO leaves the savepoint open; RELEASE removes it so the names stay in step with
    // m_level.
    const int rc = sqlite3_exec(m_db, "ROLLBACK TO " + name + "; RELEASE " + name, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A level that cannot be undone by itself leaves the rest of the transaction in doubt.
        try {
            // throwError is used only to turn the code into a DaoError, which becomes the recorded
            // cause. The rollback itself returns without throwing.
            throwError(FailedReads::Classify(rc), QString());
        } catch (const DaoError& e) {
            loseTransaction(e);
        }
    }
}

// Builds the error for a lost transaction, using the first recorded number and text, or 3043 and a
// default message.
DaoError Connection::transactionLostError() const
{
    const QString cause = m_lostCause.isEmpty() ? QStringLiteral("The database engine ended the transaction.") : m_lostCause;
    return DaoError(m_lostNumber ? m_lostNumber : 3043,
                    cause + QStringLiteral("\nThe transaction was rolled back: none of its changes were saved."));
}

void Connection::loseTransaction(const DaoError& cause)
{
    // Only the first cause is kept; later calls change nothing.
    if (m_lost)
        return;
    m_lost = true;
    m_lostNumber = cause.number;
    m_lostCause = cause.description;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Throws when a transaction is counted but lost, or when the engine is back in autocommit. The
// second case is first recorded as a loss with no cause.
void Connection::requireTransaction()
{
    if (m_level == 0 || (!m_lost && !sqlite3_get_autocommit(m_db)))
        return;
    if (!m_lost)
        loseTransaction(DaoError(0, QString()));
    throw transactionLostError();
}

// ---- read scopes ------------------------------------------------------------------------

void Connection::beginRead()
{
    // Read scopes nest by count; only the last endRead closes the shared read.
    ++m_readers;
}

void Connection::endRead()
{
    if (m_readers > 0 && --m_readers == 0)
        closeRead();
}

void Connection::shareRead(const QByteArray& sql, sqlite3_stmt* statement)
{
    // Nothing is shared when no scope is active, or inside a user transaction, which already holds
    // its own.
    if (m_readers == 0 || m_level > 0)
        return;
    // Only a SELECT shares it: a write, a savepoint or a pragma runs and commits as it would
    // without the scope (some pragmas do nothing inside a transaction).
    qsizetype i = 0;
    // Leading spaces, newlines and '(' are skipped before the first word.
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '(' || sql[i] == '\n'))
        ++i;
    const QByteArray word = sql.mid(i, 6).toUpper();
    // "WITH " fits in the six characters taken, so a CTE counts, but only when SQLite reports the
    // statement as read-only.
    if ((word == "SELECT" || word.startsWith("WITH ")) && sqlite3_stmt_readonly(statement))
        openRead();
    else
        closeRead();
}

// Starts a deferred transaction that later SELECTs share. A failed BEGIN leaves the read closed.
void Connection::openRead()
{
    // Not inside a savepoint of a statement or an update that runs meanwhile.
    if (m_readOpen || !sqlite3_get_autocommit(m_db))
        return;
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_readOpen = true;
        // The schema must be checked again inside the new read.
        m_readSchemaKnown = false;
    }
}

void Connection::closeRead()
{
    if (!m_readOpen)
        return;
    m_readOpen = false;
    m_readSchemaKnown = false;
    // Nothing was written in it: ending it only lets go of the file.
    if (!sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::registerRecordset(const std::shared_ptr<RecordsetData>& data)
{
    // Expired entries are pruned only once the list passes 64, keeping it bounded by the live
    // recordsets.
    if (m_recordsets.size() > 64) {
        QList<std::weak_ptr<RecordsetData>> live;
        for (const auto& w : m_recordsets)
            if (!w.expired())
                live.append(w);
        m_recordsets = live;
    }
    m_recordsets.append(data);
}

// Detaches every live recordset from this connection and finalizes any stream it holds, then
// forgets them all.
void Connection::closeRecordsets()
{
    for (const auto& w : m_recordsets)
        if (auto d = w.lock()) {
            d->open = false;
            d->connection = nullptr;
            d->stream.reset();
        }
    m_recordsets.clear();
}
