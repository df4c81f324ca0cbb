/*
 * Turns a parsed Jet statement into SQLite text plus the metadata a connection needs to run it.
 * translate parses once and then dispatches on the statement kind. SELECT goes through SqlEmitter,
 * with rewrites for SELECT INTO and TRANSFORM; INSERT, UPDATE and DELETE are assembled here from
 * emitter pieces; any other kind is returned as its tree with ddl set. When failOnError is false,
 * writes use OR IGNORE. Because SQLite still rejects rows that break enforced relations, keyRules,
 * parentExists, noChildren and updateRules add conditions that leave those rows out.
 */
#include "platform/db/SqlTranslator.h"

#include "platform/db/Catalog.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/SqlEmitter.h"
#include "platform/db/SqlParser.h"

#include <algorithm>
#include <functional>

namespace {

const CatalogTable* requireTable(Catalog& catalog, const QString& name)
{
    const CatalogTable* t = catalog.findTable(name);
    if (!t)
        throwUnknownTable(name);
    return t;
}

// The tables of a join, left to right.
void collectTables(const TableRef& ref, QList<const TableRef*>& out)
{
    // Join nodes are flattened depth-first, so (A JOIN B) JOIN C gives A, B, C; translateDelete
    // takes the first as its default target.
    if (ref.kind == TableRef::Join) {
        collectTables(*ref.left, out);
        collectTables(*ref.right, out);
    } else {
        out.append(&ref);
    }
}

QString exposedName(const TableRef& ref)
{
    // When an alias is given, it is the name the rest of the statement uses for the table.
    return ref.alias.isEmpty() ? ref.name : ref.alias;
}

QString q(const QString& name)
{
    return SqlEmitter::quote(name);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Enforced relations between tables of this file. SQLite refuses rows that break them even
// under OR IGNORE, so statements that skip such rows filter them out themselves.
struct KeyRule
{
    // In each field pair, first is the column of relation.table (the parent) and second is the
    // column of relation.foreignTable (the child), as parentExists and noChildren read them.
    CatalogRelation relation;
    QString parentSql;
    QString childSql;
};

QList<KeyRule> keyRules(Catalog& catalog)
{
    QList<KeyRule> out;
    // A relation is skipped if it is marked not enforced, or if either of its tables is missing
    // from the catalog or is linked.
    for (const CatalogRelation& r : catalog.relations()) {
        if (r.attributes & dbRelationDontEnforce)
            continue;
        const CatalogTable* one = catalog.findTable(r.table);
        if (!one || one->linked)
            continue;
        const QString parentSql = one->sqlName();
        const CatalogTable* many = catalog.findTable(r.foreignTable);
        if (!many || many->linked)
            continue;
        out.append({r, parentSql, many->sqlName()});
    }
    return out;
}

// New key values of a child row have their parent (or hold a Null).
QString parentExists(const KeyRule& k, const std::function<QString(const QString&)>& newValue)
{
    // For one field with child value v this builds (v IS NULL OR EXISTS (SELECT 1 FROM parent AS
    // vpk WHERE vpk."ID" = v)). With several fields, a Null in any one of them lets the row pass.
    // newValue maps a child column name to the SQL of its new value.
    QStringList nulls, match;
    for (const auto& f : k.relation.fields) {
        const QString v = newValue(f.second);
        nulls.append(v + QStringLiteral(" IS NULL"));
        match.append(QStringLiteral("vpk.") + q(f.first) + QStringLiteral(" = ") + v);
    }
    return u'(' + nulls.join(QStringLiteral(" OR ")) + QStringLiteral(" OR EXISTS (SELECT 1 FROM ") + k.parentSql
        + QStringLiteral(" AS vpk WHERE ") + match.join(QStringLiteral(" AND ")) + QStringLiteral("))");
}

// A parent row has no children under its old key (or keeps its key).
QString noChildren(const KeyRule& k, const QString& alias, const std::function<QString(const QString&)>& newValue)
{
    // The rule holds when no child row points at the old key. When newValue is given, it also
    // holds when every key column keeps its value; IS is used so that Null equals Null.
    // translateDelete passes no newValue, so only the NOT EXISTS test remains.
    QStringList match, same;
    for (const auto& f : k.relation.fields) {
        const QString old = alias + u'.' + q(f.first);
        match.append(QStringLiteral("vpk.") + q(f.second) + QStringLiteral(" = ") + old);
        if (newValue)
            same.append(newValue(f.first) + QStringLiteral(" IS ") + old);
    }
    QString sql = QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + k.childSql + QStringLiteral(" AS vpk WHERE ")
        + match.join(QStringLiteral(" AND ")) + u')';
    if (!same.isEmpty())
        sql += QStringLiteral(" OR (") + same.join(QStringLiteral(" AND ")) + u')';
    return u'(' + sql + u')';
}

// Conditions that keep an UPDATE of `table` from breaking a relation; `assigned` maps the
// written columns (folded) to their new values, `alias` names the row's old values.
QStringList updateRules(Catalog& catalog, const CatalogTable& table, const QHash<QString, QString>& assigned,
                        const QString& alias)
{
    QStringList conditions;
    const auto newValue = [&](const QString& column) {
        // A key column the update does not write keeps its old value alias.column, so a partial
        // key change is checked against the rest of the old key.
        return assigned.value(column.toCaseFolded(), alias + u'.' + q(column));
    };
    for (const KeyRule& k : keyRules(catalog)) {
        // A rule matters only if the update writes at least one of its key columns. The child side
        // gets parentExists, and the parent side gets noChildren unless updates cascade. A
        // relation from a table to itself can add both.
        bool childKey = false, parentKey = false;
        for (const auto& f : k.relation.fields) {
            childKey = childKey || assigned.contains(f.second.toCaseFolded());
            parentKey = parentKey || assigned.contains(f.first.toCaseFolded());
        }
        if (childKey && sameName(k.relation.foreignTable, table.name))
            conditions.append(parentExists(k, newValue));
        if (parentKey && !(k.relation.attributes & dbRelationUpdateCascade) && sameName(k.relation.table, table.name))
            conditions.append(noChildren(k, alias, newValue));
    }
    return conditions;
}

} // namespace

SqlTranslator::SqlTranslator(Catalog& catalog)
    : m_catalog(catalog)
{
}

// The statement is held in a shared_ptr so a DDL tree can travel inside the returned Translation.
Translation SqlTranslator::translate(const QString& sql, bool dynaset, bool failOnError)
{
    SqlParser parser(sql);
    auto st = std::make_shared<Statement>(parser.parseStatement());
    Translation t;
    t.kind = st->kind;
    t.parameterCount = st->parameterCount;
    switch (st->kind) {
    case Statement::Select:
        translateSelect(*st->select, dynaset, t);
        break;
    case Statement::Insert:
        translateInsert(*st, failOnError, t);
        break;
    case Statement::Update:
        translateUpdate(*st, failOnError, t);
        break;
    case Statement::Delete:
        translateDelete(*st, failOnError, t);
        break;
    default:
        // Other kinds produce no SQL text; the connection runs them from the parsed tree.
        t.ddl = true;
        t.statement = st;
        break;
    }
    return t;
}

void SqlTranslator::translateSelect(const SelectStmt& s, bool dynaset, Translation& t)
{
    // A TRANSFORM clause takes the crosstab path, which builds crosstabSql instead of sql.
    if (s.transform) {
        translateCrosstab(s, t);
        return;
    }
    SqlEmitter em(m_catalog);
    if (!s.into.isEmpty()) {
        // SELECT ... INTO: the connection checks the name and makes the table from the
        // typed columns; then the rows go in.
        t.intoTable = s.into;
        // A copy without INTO makes the emitter write a plain SELECT and fill t.columns with typed
        // columns, from which the connection makes the table.
        SelectStmt body = s;
        body.into.clear();
        QString select = em.select(body, nullptr, &t.columns);
        // A Yes/No column holds No where the query gives Null (the side of an outer join
        // without a row), as every Yes/No column does.
        QStringList values;
        bool yesNo = false;
        // Example: with column A (text) and B (Yes/No), the rows come from SELECT "A",
        // coalesce("B", 0) FROM (...). The wrapper is added only when some column is Yes/No.
        for (const OutputColumn& c : t.columns) {
            const QString name = SqlEmitter::quote(c.name);
            yesNo = yesNo || c.type == JetType::Boolean;
            values.append(c.type == JetType::Boolean ? QStringLiteral("coalesce(") + name + QStringLiteral(", 0)") : name);
        }
        if (yesNo)
            select = QStringLiteral("SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + select + u')';
        // Only the INSERT is produced here; making the table is left to the connection through
        // intoTable.
        t.sql.append((QStringLiteral("INSERT INTO ") + SqlEmitter::quote(s.into) + u' ' + select).toUtf8());
        return;
    }
    QList<KeySource> keys;
    // Rowid keys are requested only for a dynaset. The result is updatable only if the emitter
    // reported at least one key source.
    t.sql.append(em.select(s, nullptr, &t.columns, dynaset ? &keys : nullptr).toUtf8());
    t.keys = keys;
    t.updatable = dynaset && !keys.isEmpty();
    // topPercent stays -1 unless the statement says TOP n PERCENT.
    if (s.top >= 0 && s.topPercent)
        t.topPercent = s.top;
    // For an updatable result without TOP, a row-count query is built from the statement with
    // ORDER BY dropped, since order cannot change the count: SELECT count(*) FROM (...).
    if (t.updatable && s.top < 0) {
        SelectStmt unordered = s;
        unordered.orderBy.clear();
        QList<OutputColumn> columns;
        const QString rows = SqlEmitter(m_catalog).select(unordered, nullptr, &columns);
        t.countSql = (QStringLiteral("SELECT count(*) FROM (") + rows + u')').toUtf8();
    }
}

// Crosstab: one statement of two parts, the row headings (with their order and the group values
// after them) and the cells (group values, pivot value, cell value); the connection joins them
// and makes the pivot columns. Stored queries and subqueries of the FROM clause go into a WITH
// clause, so the two parts read them from one evaluation.
void SqlTranslator::translateCrosstab(const SelectStmt& s, Translation& t)
{
    // The row headings are the groups: a crosstab without them has no rows to pivot into.
    if (s.groupBy.isEmpty())
        throw DaoError(3130, QStringLiteral("Syntax error in TRANSFORM statement."));
    // Both emitters share the derived list, so each stored query or FROM subquery is emitted once
    // and later named by its position through derivedName.
    t.crosstab = true;
    QStringList derived;
    SqlEmitter em(m_catalog);
    em.shareDerivedSources(&derived);
    SqlEmitter::Scope scope;
    // The FROM text and scope built here are reused for the cell part, so it reads the same
    // sources as the row headings.
    const QString fromSql = em.from(s.from, scope, s.where.get());
    SelectStmt rows = s;
    rows.transform.reset();
    rows.pivot.reset();
    rows.orderBy.clear();
    // Group expressions are appended after the visible items as __vpg plus their position. With
    // two items and one group, the group column is __vpg2.
    for (const ExprPtr& g : s.groupBy)
        rows.items.append(SelectItem{g, QStringLiteral("__vpg%1").arg(rows.items.size())});
    // TOP takes the first rows in the order of the groups; otherwise the order travels in the
    // row headings' place numbers.
    if (s.top >= 0)
        for (const ExprPtr& g : s.groupBy)
            rows.orderBy.append(OrderItem{g, OrderItem::Direction::Ascending});
    QList<OutputColumn> all;
    SqlEmitter rowsEmitter(m_catalog);
    rowsEmitter.shareDerivedSources(&derived);
    QString rowsSql = rowsEmitter.select(rows, nullptr, &all);
    // all holds the visible columns followed by the group columns. With 5 columns and 2 groups,
    // the first 3 stay visible.
    t.groupCount = int(s.groupBy.size());
    t.columns = all.mid(0, all.size() - t.groupCount);
    // Group keys sort as their values do (text by its collation key), with plain compares.
    QStringList groupValues, groupKeys;
    for (const ExprPtr& g : s.groupBy) {
        groupValues.append(em.value(*g, scope));
        groupKeys.append(em.groupKey(*g, scope));
    }
    // A union's parts come in no set order: the row headings carry their place in the order.
    const qsizetype head = s.distinct ? QStringLiteral("SELECT DISTINCT ").size() : QStringLiteral("SELECT ").size();
    rowsSql.insert(head, QStringLiteral("0 AS vpkind, row_number() OVER (ORDER BY ") + groupKeys.join(QStringLiteral(", "))
                             + QStringLiteral(") AS vporder, NULL, NULL, "));
    // A cell row has 1, Null, the pivot value, the cell value, one Null per visible column, then
    // the group values. This gives the same width as a heading row, so UNION ALL lines them up;
    // with 3 visible columns and 2 groups, each row has 9 columns.
    QString cells = QStringLiteral("SELECT 1, NULL, ") + em.value(*s.pivot, scope) + QStringLiteral(", ")
        + em.value(*s.transform, scope) + QStringLiteral(", ") + QStringLiteral("NULL, ").repeated(t.columns.size())
        + groupValues.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + fromSql;
    if (s.where)
        cells += QStringLiteral(" WHERE ") + em.condition(*s.where, scope);
    // Grouping by the group keys and then the pivot key gives one cell per group and pivot value.
    cells += QStringLiteral(" GROUP BY ") + groupKeys.join(QStringLiteral(", ")) + QStringLiteral(", ") + em.groupKey(*s.pivot, scope);
    QString sql;
    // MATERIALIZED makes SQLite evaluate each shared source once for both halves of the UNION ALL.
    for (qsizetype i = 0; i < derived.size(); ++i)
        sql += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + SqlEmitter::derivedName(int(i))
            + QStringLiteral(" AS MATERIALIZED (") + derived[i] + u')';
    sql += QStringLiteral(" SELECT * FROM (") + rowsSql + QStringLiteral(") UNION ALL SELECT * FROM (") + cells + u')';
    t.crosstabSql = sql.toUtf8();
    t.cellType = em.typeOf(*s.transform, scope);
    // PIVOT ... IN accepts only string, number or date literals, and keeps their text as written.
    for (const ExprPtr& p : s.pivotIn) {
        if (p->kind != Expr::String && p->kind != Expr::Number && p->kind != Expr::Date)
            throw DaoError(3130, QStringLiteral("Syntax error in TRANSFORM statement."));
        t.fixedPivots.append(p->text);
    }
}

void SqlTranslator::translateInsert(const Statement& st, bool failOnError, Translation& t)
{
    const QString orIgnore = failOnError ? QString() : QStringLiteral("OR IGNORE ");
    SqlEmitter em(m_catalog);
    const CatalogTable* table = requireTable(m_catalog, st.table);
    // With no column list, every table column is written in table order.
    QStringList names = st.columns;
    if (names.isEmpty())
        for (const CatalogColumn& c : table->columns)
            names.append(c.name);
    QList<JetType> types;
    QStringList quoted;
    for (const QString& n : names) {
        // The lookup also gives the column's stored spelling and its type, which the values are
        // converted to by position.
        const int i = table->findColumn(n);
        if (i < 0)
            throw DaoError(3127, QStringLiteral("The INSERT INTO statement contains the following "
                                                "unknown field name: '%1'. Make sure you have typed "
                                                "the name correctly, and try the operation again.").arg(n));
        types.append(table->columns[i].type);
        quoted.append(SqlEmitter::quote(table->columns[i].name));
    }
    // Yes/No columns left out are written as 0 where the table declares no default (tables
    // made before their Yes/No columns had one).
    QStringList zeroColumns;
    // Example: with Yes/No column Done lacking a default, and only Name inserted, "Done" joins the
    // column list and each row gets ", 0".
    for (const QString& c : table->yesNoWithoutDefault(names))
        zeroColumns.append(SqlEmitter::quote(c));
    const QString zeros = QStringLiteral(", 0").repeated(zeroColumns.size());
    quoted += zeroColumns;
    QString head = QStringLiteral("INSERT ") + orIgnore + QStringLiteral("INTO ") + table->sqlName() + QStringLiteral(" (");
    QString body;
    if (st.select) {
        QList<OutputColumn> cols;
        // The destination types are passed so the emitter can shape the selected values to them.
        body = em.select(*st.select, nullptr, &cols, nullptr, &types);
        if (cols.size() != names.size())
            throw DaoError(3346, QStringLiteral("Number of query values and destination fields "
                                                "are not the same."));
        if (!zeroColumns.isEmpty())
            body = QStringLiteral("SELECT *") + zeros + QStringLiteral(" FROM (") + body + u')';
        head += quoted.join(QStringLiteral(", ")) + u')';
    } else {
        QStringList rows;
        SqlEmitter::Scope scope;
        for (const QList<ExprPtr>& row : std::as_const(st.values)) {
            if (row.size() != names.size())
                throw DaoError(3346, QStringLiteral("Number of query values and destination "
                                                    "fields are not the same."));
            QStringList vals;
            for (int i = 0; i < row.size(); ++i)
                vals.append(em.valueFor(*row[i], scope, types[i]));
            rows.append(u'(' + vals.join(QStringLiteral(", ")) + zeros + u')');
        }
        head += quoted.join(QStringLiteral(", ")) + u')';
        body = QStringLiteral("VALUES ") + rows.join(QStringLiteral(", "));
    }
    QString sqlText = head + u' ' + body;
    // Parent checks are added only when rows that break a rule are to be skipped.
    if (!failOnError) {
        QStringList conditions;
        QStringList sourceCols;
        // vpc0, vpc1, ... name the source columns by position in quoted, zero columns included.
        for (int i = 0; i < quoted.size(); ++i)
            sourceCols.append(QStringLiteral("vpc%1").arg(i));
        // A rule applies only where this table is the child and every child column of the relation
        // exists in the table and is written by the insert.
        for (const KeyRule& k : keyRules(m_catalog)) {
            if (!sameName(k.relation.foreignTable, table->name))
                continue;
            bool all = true;
            for (const auto& f : k.relation.fields)
                all = all && table->findColumn(f.second) >= 0
                    && std::any_of(names.begin(), names.end(), [&](const QString& n) { return sameName(n, f.second); });
            if (!all)
                continue;
            // newValue returns the vpc name of the written child column; the other checks here
            // keep the Null fallback from being reached.
            conditions.append(parentExists(k, [&](const QString& column) {
                for (int i = 0; i < names.size(); ++i)
                    if (sameName(names[i], column))
                        return sourceCols[i];
                return QStringLiteral("NULL");
            }));
        }
        if (!conditions.isEmpty()) {
            // A single VALUES row is not rewritten. Instead the connection is told, through
            // skipKeyFailure, to treat SQLite's refusal as the skipped row.
            if (!st.select && st.values.size() == 1) {
                t.skipKeyFailure = true;
            } else {
                // Run the rows through a filter that drops those without their parent.
                sqlText = QStringLiteral("WITH vpsrc(") + sourceCols.join(QStringLiteral(", ")) + QStringLiteral(") AS (") + body + QStringLiteral(") ")
                    + head + QStringLiteral(" SELECT ") + sourceCols.join(QStringLiteral(", ")) + QStringLiteral(" FROM vpsrc WHERE ")
                    + conditions.join(QStringLiteral(" AND "));
            }
        }
    }
    t.sql.append(sqlText.toUtf8());
}

void SqlTranslator::translateUpdate(const Statement& st, bool failOnError, Translation& t)
{
    const QString orIgnore = failOnError ? QString() : QStringLiteral("OR IGNORE ");
    SqlEmitter em(m_catalog);
    SqlEmitter::Scope scope;
    // tableRef fills scope with the target's sources; resolve, condition and valueFor all depend
    // on it being filled first.
    const QString fromSql = em.tableRef(*st.target, scope);
    // Group the assignments by the table they write.
    QList<const SqlEmitter::Source*> targets;
    QList<QList<int>> assignments;
    // Each SET target must resolve to exactly one source that is a base table. A name matching
    // nothing raises the Too few parameters error.
    for (int i = 0; i < st.sets.size(); ++i) {
        const SqlEmitter::Resolved r = em.resolve(*st.sets[i].first, scope);
        if (r.ambiguous)
            throw DaoError(3079, QStringLiteral("The specified field '%1' could refer to more than "
                                                "one table listed in the FROM clause of your SQL "
                                                "statement.").arg(st.sets[i].first->text));
        if (!r.source)
            throw DaoError(3061, QStringLiteral("Too few parameters. Expected 1."));
        if (!r.source->table)
            throw DaoError(3073, QStringLiteral("Operation must use an updatable query."));
        // Assignments are grouped by source in first-seen order. Each group becomes its own
        // UPDATE, so writing two tables of a join yields two statements in t.sql.
        int k = int(targets.indexOf(r.source));
        if (k < 0) {
            targets.append(r.source);
            assignments.append(QList<int>());
            k = int(targets.size()) - 1;
        }
        assignments[k].append(i);
    }
    const QString where = st.where ? em.condition(*st.where, scope) : QString();
    const bool single = st.target->kind != TableRef::Join;
    for (int k = 0; k < targets.size(); ++k) {
        const SqlEmitter::Source* src = targets[k];
        QStringList sets;
        QString sqlText;
        QHash<QString, QString> assigned;
        if (single) {
            for (int i : assignments[k]) {
                // The column is looked up again in the resolved table to get its stored name and
                // type.
                const CatalogColumn& c = src->table->columns[src->table->findColumn(st.sets[i].first->text)];
                const QString value = em.valueFor(*st.sets[i].second, scope, c.type);
                assigned.insert(c.name.toCaseFolded(), value);
                sets.append(SqlEmitter::quote(c.name) + QStringLiteral(" = ") + value);
            }
            // The table is aliased by its exposed name so the WHERE text, which was emitted
            // against that name, still fits.
            sqlText = QStringLiteral("UPDATE ") + orIgnore + src->table->sqlName() + QStringLiteral(" AS ") + SqlEmitter::quote(src->exposed)
                + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
            QStringList conditions;
            if (!where.isEmpty())
                conditions.append(u'(' + where + u')');
            if (!failOnError)
                conditions += updateRules(m_catalog, *src->table, assigned, SqlEmitter::quote(src->exposed));
            if (!conditions.isEmpty())
                sqlText += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        } else {
            // Over a join: compute the new values inside the join, then write them by rowid.
            QStringList inner;
            // The inner SELECT returns the target rowid as vprid and each new value as vpv0, vpv1,
            // ...; the outer UPDATE ... FROM matches rows on rowid. For two assignments it writes
            // SET "A" = vpj.vpv0, "B" = vpj.vpv1.
            inner.append(SqlEmitter::quote(src->exposed) + QStringLiteral(".rowid AS vprid"));
            int n = 0;
            for (int i : assignments[k]) {
                const CatalogColumn& c = src->table->columns[src->table->findColumn(st.sets[i].first->text)];
                inner.append(em.valueFor(*st.sets[i].second, scope, c.type) + QStringLiteral(" AS vpv%1").arg(n));
                sets.append(SqlEmitter::quote(c.name) + QStringLiteral(" = vpj.vpv%1").arg(n));
                // The relation checks read new values from vpj and old values from vpt.
                assigned.insert(c.name.toCaseFolded(), QStringLiteral("vpj.vpv%1").arg(n));
                ++n;
            }
            QString sub = QStringLiteral("SELECT ") + inner.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + fromSql;
            if (!where.isEmpty())
                sub += QStringLiteral(" WHERE ") + where;
            sqlText = QStringLiteral("UPDATE ") + orIgnore + src->table->sqlName() + QStringLiteral(" AS vpt SET ") + sets.join(QStringLiteral(", "))
                + QStringLiteral(" FROM (") + sub + QStringLiteral(") AS vpj WHERE vpt.rowid = vpj.vprid");
            // AND is used because the statement already has its WHERE on rowid.
            if (!failOnError)
                for (const QString& c : updateRules(m_catalog, *src->table, assigned, QStringLiteral("vpt")))
                    sqlText += QStringLiteral(" AND ") + c;
        }
        t.sql.append(sqlText.toUtf8());
    }
}

void SqlTranslator::translateDelete(const Statement& st, bool failOnError, Translation& t)
{
    SqlEmitter em(m_catalog);
    SqlEmitter::Scope scope;
    const QString fromSql = em.tableRef(*st.target, scope);
    QList<const TableRef*> tables;
    // Without a qualifier, the first table of the join is the target. With one (DELETE q.* FROM
    // ...), the match is by exposed name, ignoring case, and the last match wins.
    collectTables(*st.target, tables);
    const TableRef* target = tables.first();
    if (!st.deleteQualifier.isEmpty()) {
        target = nullptr;
        for (const TableRef* r : tables)
            if (exposedName(*r).compare(st.deleteQualifier, Qt::CaseInsensitive) == 0)
                target = r;
        if (!target)
            throwUnknownTable(st.deleteQualifier);
    }
    // The target must be a stored table, not a query or subquery.
    if (target->kind != TableRef::Table)
        throw DaoError(3086, QStringLiteral("Could not delete from specified tables."));
    const CatalogTable* table = requireTable(m_catalog, target->name);
    const QString where = st.where ? em.condition(*st.where, scope) : QString();
    QString sqlText;
    // A single-table delete uses the exposed name as its alias so the WHERE text fits. A join
    // delete uses vpd because the join sources keep their own names inside the subquery.
    const QString alias = tables.size() == 1 ? SqlEmitter::quote(exposedName(*target)) : QStringLiteral("vpd");
    QStringList kept;
    if (!failOnError)
        for (const KeyRule& k : keyRules(m_catalog))
            if (sameName(k.relation.table, table->name) && !(k.relation.attributes & dbRelationDeleteCascade))
                kept.append(noChildren(k, alias, nullptr));
    if (tables.size() == 1) {
        sqlText = QStringLiteral("DELETE FROM ") + table->sqlName() + QStringLiteral(" AS ") + alias;
        // Bulk data is given only when no relation condition applies and the table is not linked.
        if (kept.isEmpty() && !table->linked) {
            QStringList columns;
            for (const CatalogColumn& c : table->columns)
                columns.append(SqlEmitter::quote(c.name));
            t.bulkName = table->name;
            t.bulkTable = table->sqlName().toUtf8();
            t.bulkColumns = columns.join(QStringLiteral(", ")).toUtf8();
            // Named: the rowid of a table keyed by a whole number takes its key column's name.
            t.bulkSelectSql = (QStringLiteral("SELECT ") + alias + QStringLiteral(".rowid AS vp_rowid, ") + alias + u'.'
                               + columns.join(QStringLiteral(", ") + alias + u'.') + QStringLiteral(" FROM ")
                               + table->sqlName() + QStringLiteral(" AS ") + alias
                               + (where.isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + u')'))
                                  .toUtf8();
        }
        // The user's condition is placed before the relation conditions.
        if (!where.isEmpty())
            kept.prepend(u'(' + where + u')');
    } else {
        sqlText = QStringLiteral("DELETE FROM ") + table->sqlName() + QStringLiteral(" AS vpd");
        // Over a join, rows are chosen by rowid: rowid IN (SELECT target.rowid FROM join WHERE
        // ...).
        kept.prepend(QStringLiteral("rowid IN (SELECT ") + SqlEmitter::quote(exposedName(*target)) + QStringLiteral(".rowid FROM ") + fromSql
                     + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + u')');
    }
    if (!kept.isEmpty())
        sqlText += QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" AND "));
    t.sql.append(sqlText.toUtf8());
}

QByteArray SqlTranslator::translateCriteria(const QString& criteria, const QList<OutputColumn>& fields)
{
    // The criteria text is parsed alone. Setting scope.fields lets its names resolve to the given
    // recordset fields, and the result is a one-value SELECT of the condition.
    SqlParser parser(criteria);
    const ExprPtr e = parser.parseStandaloneExpression();
    SqlEmitter em(m_catalog);
    SqlEmitter::Scope scope;
    scope.fields = &fields;
    return (QStringLiteral("SELECT ") + em.condition(*e, scope)).toUtf8();
}
