/*
 * Carries out the engine's data-definition work on the SQLite file: parsed CREATE, ALTER, DROP and
 * index statements, relations between tables, linked tables and stored queries. executeDdl sends
 * each parsed Statement to a method that builds SQLite DDL text and runs it with exec, then calls
 * m_catalog.invalidate() so the catalog is read again. Rules SQLite cannot hold directly are kept
 * with triggers: Null in key parts, and relations whose parent key is not unique or that are added
 * after the child table exists. Relations, links and stored queries are also stored as rows in
 * MSysVpRelations, MSysVpLinks and MSysVpQueries. Multi-step changes run inside a savepoint so
 * they happen whole or not at all.
 */
#include "platform/db/Connection.h"

#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/SqlAst.h"
#include "platform/db/SqlEmitter.h"
#include "platform/db/SqlParser.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

// Every table, column, index and trigger name that goes into generated SQL passes through here.
QString q(const QString& name)
{
    return SqlEmitter::quote(name);
}

// Raises 3010. It is used both for a table name that is already taken and for a link whose name is
// taken.
[[noreturn]] void tableExists(const QString& name)
{
    throw DaoError(3010, QStringLiteral("Table '%1' already exists.").arg(name));
}

[[noreturn]] void noSuchTable(const QString& name)
{
    throw DaoError(3376, QStringLiteral("Table '%1' does not exist.").arg(name));
}

// Only a constant can become a column DEFAULT. Numbers are copied as written, strings and dates
// become SQL literals, and a Yes/No value is written as its number. A minus sign in front of a
// number is kept, so -5 gives "-5". Any other expression, such as a+1, gives NULL.
QString defaultLiteral(const Expr& e)
{
    switch (e.kind) {
    case Expr::Number: return e.text;
    case Expr::String:
    case Expr::Date: return SqlEmitter::literal(e.text);
    case Expr::Boolean: return QString::number(e.number);
    case Expr::Unary:
        if (e.op == Expr::Operator::Negate && !e.args.isEmpty() && e.args[0]->kind == Expr::Number)
            return u'-' + e.args[0]->text;
        break;
    default: break;
    }
    return QStringLiteral("NULL");
}

// A relation made with its child table is kept by SQLite as a foreign key of that table; the
// text is made the same way when the relation goes, to find it in the table's definition.
QString foreignKeyClause(const CatalogRelation& r)
{
    // Each field pair holds (parent column, child column). "mine" collects the child's columns and
    // "theirs" the parent's.
    QStringList mine, theirs;
    for (const auto& f : r.fields) {
        theirs.append(q(f.first));
        mine.append(q(f.second));
    }
    // Example: relation R with fields [(ID, CustID)] to Customers gives CONSTRAINT vpfk_R FOREIGN
    // KEY (CustID) REFERENCES Customers (ID), with each name quoted. This text must be rebuilt
    // exactly the same way, or dropForeignKey will not find it in the table's definition.
    QString s = QStringLiteral("CONSTRAINT ") + q(QStringLiteral("vpfk_") + r.name) + QStringLiteral(" FOREIGN KEY (") + mine.join(QStringLiteral(", "))
        + QStringLiteral(") REFERENCES ") + q(r.table) + QStringLiteral(" (") + theirs.join(QStringLiteral(", ")) + u')';
    if (r.attributes & dbRelationDeleteCascade)
        s += QStringLiteral(" ON DELETE CASCADE");
    if (r.attributes & dbRelationUpdateCascade)
        s += QStringLiteral(" ON UPDATE CASCADE");
    return s;
}

// The relation a FOREIGN KEY constraint of `childTable` declares.
CatalogRelation relationOf(const ConstraintDef& k, const QString& childTable)
{
    CatalogRelation r;
    // An unnamed constraint is named after both tables: child Orders referring to Customers gives
    // "OrdersCustomers".
    r.name = k.name.isEmpty() ? childTable + k.refTable : k.name;
    r.table = k.refTable;
    r.foreignTable = childTable;
    r.attributes = (k.cascadeDelete ? dbRelationDeleteCascade : 0) | (k.cascadeUpdate ? dbRelationUpdateCascade : 0);
    // When the parent columns are not listed, each child column is paired with a parent column of
    // the same name.
    for (int i = 0; i < k.columns.size(); ++i)
        r.fields.append({k.refColumns.value(i, k.columns[i]), k.columns[i]});
    return r;
}

// Compares column lists without regard to case or order. [ID, Code] matches [code, id], while
// lists of different lengths never match. The lists are taken by value, so folding and sorting
// leave the caller's lists untouched.
bool sameColumns(QStringList a, QStringList b)
{
    if (a.size() != b.size())
        return false;
    for (QString& s : a)
        s = s.toCaseFolded();
    for (QString& s : b)
        s = s.toCaseFolded();
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

QString Connection::columnDefinition(const ColumnDef& c, bool inCreate)
{
    // An AutoNumber column is always the table's rowid key, whatever type was declared. SQLite can
    // only make such a column together with the table, so an ALTER raises 3293.
    if (c.autoIncrement) {
        if (!inCreate)
            throw DaoError(3293, QStringLiteral("Syntax error in ALTER TABLE statement."));
        return q(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    const JetType type = jetTypeFromDdl(c.typeName);
    if (type == JetType::Unknown)
        throw DaoError(3292, QStringLiteral("Syntax error in field definition."));
    int size = c.size;
    // A Text size of 0 or less becomes 255.
    if (type == JetType::Text && (size <= 0 || size > 255))
        size = size <= 0 ? 255 : size;
    QString def = q(c.name) + u' ' + declaredTypeFor(type, size);
    // A primary key column gets NOT NULL here, so the branch below skips adding it again.
    if (c.primaryKey)
        def += QStringLiteral(" NOT NULL PRIMARY KEY");
    else if (c.unique)
        def += QStringLiteral(" UNIQUE");
    if (c.notNull && !c.primaryKey)
        def += QStringLiteral(" NOT NULL");
    if (isTextType(type))
        def += QStringLiteral(" COLLATE JETTEXT");
    QString defaultSql = c.defaultValue ? defaultLiteral(*c.defaultValue) : QString();
    // A Yes/No column is never Null: rows that leave it out, and rows already there when the
    // column is added, hold 0.
    if (type == JetType::Boolean && (defaultSql.isEmpty() || defaultSql == QStringLiteral("NULL")))
        defaultSql = QStringLiteral("0");
    if (!defaultSql.isEmpty())
        def += QStringLiteral(" DEFAULT ") + defaultSql;
    // The length limit is enforced by a named CHECK. Example: Name TEXT(50) gets CONSTRAINT
    // vplen_Name CHECK (length(Name) <= 50).
    if (type == JetType::Text)
        def += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(q(QStringLiteral("vplen_") + c.name), q(c.name)).arg(size);
    return def;
}

void Connection::executeDdl(const Statement& st)
{
    // Every kind of DDL is refused on a read-only connection, DROP INDEX included, before anything
    // is looked up.
    if (m_readOnly)
        throw DaoError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    switch (st.kind) {
    case Statement::CreateTable:
        createTable(st);
        break;
    case Statement::AlterAddColumn:
        addColumn(st);
        break;
    case Statement::AlterDropColumn:
        dropColumn(st);
        break;
    case Statement::AlterAddConstraint:
        addConstraint(st);
        break;
    case Statement::AlterDropConstraint:
        dropConstraint(st);
        break;
    case Statement::DropTable:
        dropTable(st.table);
        break;
    case Statement::CreateIndex:
        createIndex(st);
        break;
    case Statement::DropIndex:
        // The index name goes to SQLite unchanged, so an unknown index fails with SQLite's own
        // error.
        exec((QStringLiteral("DROP INDEX ") + q(st.name)).toUtf8());
        m_catalog.invalidate();
        break;
    default:
        // Any statement kind not handled above (a DML statement sent here) raises 3129.
        throw DaoError(3129, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', "
                                            "'PROCEDURE', 'SELECT', or 'UPDATE'."));
    }
}

void Connection::createTable(const Statement& st)
{
    // A stored query of the same name also blocks the table, since both share one namespace in the
    // catalog.
    if (m_catalog.findTable(st.table) || m_catalog.findQuery(st.table))
        tableExists(st.table);
    if (Catalog::isSystemName(st.table))
        throw DaoError(3110, QStringLiteral("Could not read definitions; no read definitions permission."));
    QStringList parts;
    QList<CatalogRelation> relations;
    QList<bool> native;
    bool hasPrimary = false;
    // No part of a primary key may be Null, whether the key has one column or several.
    QList<ColumnDef> columns = st.columnDefs;
    // Columns named by a table-level PRIMARY KEY are marked NOT NULL before their definitions are
    // built. This works on a copy, so the parsed statement stays unchanged.
    for (const ConstraintDef& k : st.constraints)
        if (k.kind == ConstraintDef::PrimaryKey)
            for (ColumnDef& c : columns)
                if (k.columns.contains(c.name, Qt::CaseInsensitive))
                    c.notNull = true;
    for (const ColumnDef& c : columns) {
        // A column-level key or an AutoNumber column counts as the primary key. A table-level
        // PRIMARY KEY found later then raises 3283.
        hasPrimary = hasPrimary || c.primaryKey || c.autoIncrement;
        parts.append(columnDefinition(c, true));
    }
    for (const ConstraintDef& k : st.constraints) {
        QStringList cols;
        for (const QString& c : k.columns)
            cols.append(q(c));
        if (k.kind == ConstraintDef::PrimaryKey) {
            if (hasPrimary)
                throw DaoError(3283, QStringLiteral("Primary key already exists."));
            hasPrimary = true;
            parts.append(QStringLiteral("PRIMARY KEY (") + cols.join(QStringLiteral(", ")) + u')');
        } else if (k.kind == ConstraintDef::Unique) {
            parts.append(QStringLiteral("UNIQUE (") + cols.join(QStringLiteral(", ")) + u')');
        } else {
            CatalogRelation r = relationOf(k, st.table);
            // SQLite keeps the rule itself when the parent is here and its key is unique;
            // that spares every insert of a child row a trigger.
            const CatalogTable* one = m_catalog.findTable(r.table);
            QStringList parentColumns;
            for (const auto& f : r.fields)
                parentColumns.append(f.first);
            // A native key needs four things: a parent table that exists now, is not linked, is
            // not the table being made (a self-reference), and whose referenced columns form its
            // primary key or a unique index. In every other case the relation is kept with
            // triggers.
            const bool keyed = one && !one->linked && one->name.compare(st.table, Qt::CaseInsensitive) != 0
                && isUniqueKey(one->name, parentColumns);
            if (keyed) {
                // The catalog's spelling of the parent name is used. That way the clause rebuilt
                // later from the stored relation matches the CREATE text character for character.
                r.table = one->name;
                parts.append(foreignKeyClause(r));
            }
            relations.append(r);
            native.append(keyed);
        }
    }
    // The relations are recorded only after the table exists and the catalog is invalidated.
    // addRelation and the trigger builder look both tables up in the catalog.
    exec((QStringLiteral("CREATE TABLE ") + q(st.table) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + u')').toUtf8());
    m_catalog.invalidate();
    for (int i = 0; i < relations.size(); ++i)
        addRelation(relations[i], native[i]);
}

void Connection::addColumn(const Statement& st)
{
    const CatalogTable* t = m_catalog.findTable(st.table);
    if (!t)
        noSuchTable(st.table);
    const ColumnDef& c = st.columnDefs.first();
    if (t->findColumn(c.name) >= 0)
        throw DaoError(3380, QStringLiteral("Field '%1' already exists in table '%2'.").arg(c.name, st.table));
    // SQLite's ADD COLUMN cannot add a PRIMARY KEY or UNIQUE column. The column is therefore added
    // plain, and uniqueness comes from an index named vpidx_<table>_<column>.
    if (c.primaryKey || c.unique) {
        ColumnDef plain = c;
        plain.primaryKey = plain.unique = false;
        exec((QStringLiteral("ALTER TABLE ") + t->sqlName() + QStringLiteral(" ADD COLUMN ") + columnDefinition(plain, false)).toUtf8());
        exec((QStringLiteral("CREATE UNIQUE INDEX ") + q(QStringLiteral("vpidx_") + st.table + u'_' + c.name) + QStringLiteral(" ON ") + q(t->sourceName)
              + QStringLiteral(" (") + q(c.name) + u')').toUtf8());
    } else {
        exec((QStringLiteral("ALTER TABLE ") + t->sqlName() + QStringLiteral(" ADD COLUMN ") + columnDefinition(c, false)).toUtf8());
    }
    m_catalog.invalidate();
}

void Connection::dropColumn(const Statement& st)
{
    const CatalogTable* t = m_catalog.findTable(st.table);
    if (!t)
        noSuchTable(st.table);
    // The catalog's spelling of the column is used in the ALTER, not the spelling from the
    // statement. A missing column raises 3265.
    const int i = t->findColumn(st.name);
    if (i < 0)
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    const QString column = t->columns[i].name;
    const QString table = t->sqlName();
    exec((QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") + q(column)).toUtf8());
    m_catalog.invalidate();
}

void Connection::addConstraint(const Statement& st)
{
    const CatalogTable* t = m_catalog.findTable(st.table);
    if (!t)
        noSuchTable(st.table);
    const ConstraintDef& k = st.constraints.first();
    QStringList cols;
    for (const QString& c : k.columns)
        cols.append(q(c));
    // A foreign key on an existing table is recorded with nativeKey false, so it is always kept by
    // triggers. The child's name takes the catalog's spelling.
    if (k.kind == ConstraintDef::ForeignKey) {
        CatalogRelation r = relationOf(k, st.table);
        r.foreignTable = t->name;
        addRelation(r);
        return;
    }
    // An unnamed key gets a generated name: table Orders with columns A and B gives
    // vpidx_Orders_A_B.
    const QString name = k.name.isEmpty() ? QStringLiteral("vpidx_") + st.table + u'_' + k.columns.join(u'_') : k.name;
    // The unique index and the Null guards form one unit. If guardKeyColumns raises, the savepoint
    // rolls back the index as well.
    StatementSavepoint sp(*this);
    exec((QStringLiteral("CREATE UNIQUE INDEX ") + q(name) + QStringLiteral(" ON ") + q(t->sourceName) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')').toUtf8());
    if (k.kind == ConstraintDef::PrimaryKey)
        guardKeyColumns(*t, k.columns);
    sp.commit();
    m_catalog.invalidate();
}

void Connection::requireKeyParts(const QString& table)
{
    const CatalogTable* t = m_catalog.findTable(table);
    if (!t)
        noSuchTable(table);
    if (t->linked)
        throw DaoError(3611, QStringLiteral("Cannot execute data definition statements on linked data sources."));
    QStringList open;
    // Key parts that are already NOT NULL, or are AutoNumber, need no guard. When nothing is left,
    // nothing is written.
    for (const CatalogColumn& c : t->columns)
        if (c.primaryKey && !c.required && !c.autoIncrement)
            open.append(c.name);
    if (open.isEmpty())
        return;
    StatementSavepoint sp(*this);
    guardKeyColumns(*t, open);
    sp.commit();
    m_catalog.invalidate();
}

void Connection::guardKeyColumns(const CatalogTable& table, const QStringList& columns)
{
    // A table that cannot be made again in place keeps Null out of its key with triggers; rows
    // already there stay as they are. A breaking row fails the statement, or is skipped where
    // the statement skips rows that break a rule.
    const QString refuse = QStringLiteral("SELECT CASE WHEN vp_failmode() THEN RAISE(ABORT, ") + SqlEmitter::literal(QStringLiteral("vp3058:") + table.name)
        + QStringLiteral(") ELSE RAISE(IGNORE) END;");
    for (const QString& name : columns) {
        // An unknown column raises 3265 partway through. The caller's savepoint then removes any
        // triggers already made.
        const int i = table.findColumn(name);
        if (i < 0)
            throw DaoError(3265, QStringLiteral("Item not found in this collection."));
        const CatalogColumn& c = table.columns[i];
        if (c.required)
            continue;
        // The trigger names come from keyGuardPrefix with ins or upd added.
        const QString prefix = CatalogTable::keyGuardPrefix(table.sourceName, c.name);
        const QString when = QStringLiteral(" FOR EACH ROW WHEN NEW.") + q(c.name) + QStringLiteral(" IS NULL BEGIN ") + refuse + QStringLiteral(" END;");
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("ins")) + QStringLiteral(" BEFORE INSERT ON ") + q(table.sourceName) + when).toUtf8());
        // The update trigger fires only when this column is named in the UPDATE's SET. Rows
        // already holding Null are not checked.
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("upd")) + QStringLiteral(" BEFORE UPDATE OF ") + q(c.name) + QStringLiteral(" ON ")
              + q(table.sourceName) + when).toUtf8());
    }
}

void Connection::dropConstraint(const Statement& st)
{
    // A relation of that name is dropped with its triggers or its foreign key. Any other name is
    // treated as an index, and IF EXISTS means an unknown name passes without error.
    for (const CatalogRelation& r : m_catalog.relations())
        if (r.name.compare(st.name, Qt::CaseInsensitive) == 0) {
            dropRelation(r.name);
            return;
        }
    exec((QStringLiteral("DROP INDEX IF EXISTS ") + q(st.name)).toUtf8());
    m_catalog.invalidate();
}

void Connection::createIndex(const Statement& st)
{
    const CatalogTable* t = m_catalog.findTable(st.table);
    if (!t)
        noSuchTable(st.table);
    if (t->linked)
        throw DaoError(3611, QStringLiteral("Cannot execute data definition statements on linked data sources."));
    QStringList cols;
    for (const QString& c : st.columns)
        cols.append(q(c));
    exec((QStringLiteral("CREATE ") + QString(st.unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") + q(st.name)
          + QStringLiteral(" ON ") + q(t->sourceName) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')').toUtf8());
    m_catalog.invalidate();
}

void Connection::dropTable(const QString& name)
{
    const CatalogTable* t = m_catalog.findTable(name);
    // The name is not a table the catalog can open. It may still be a link whose source file is
    // gone, so MSysVpLinks is searched case-insensitively.
    if (!t) {
        // A link whose file is gone still goes.
        for (const Catalog::Link& l : m_catalog.links())
            if (l.name.compare(name, Qt::CaseInsensitive) == 0) {
                run("DELETE FROM MSysVpLinks WHERE Name = ?1", {l.name});
                definitionsChanged();
                return;
            }
        noSuchTable(name);
    }
    const QString realName = t->name;
    // Dropping a linked table removes only its link row. The table in the other file is left
    // alone.
    if (t->linked) {
        run("DELETE FROM MSysVpLinks WHERE Name = ?1", {realName});
        definitionsChanged();
        return;
    } else {
        // Every relation where the table is parent or child is dropped first. This removes
        // triggers on other tables that refer to it, and its rows in MSysVpRelations.
        for (const CatalogRelation& r : m_catalog.relations())
            if (r.table.compare(realName, Qt::CaseInsensitive) == 0
                || r.foreignTable.compare(realName, Qt::CaseInsensitive) == 0)
                dropRelation(r.name);
        exec((QStringLiteral("DROP TABLE ") + q(realName)).toUtf8());
    }
    m_catalog.invalidate();
}

// ---- relations ----------------------------------------------------------------------------

void Connection::createRelationTriggers(const CatalogRelation& r)
{
    const CatalogTable* one = m_catalog.findTable(r.table);
    const CatalogTable* many = m_catalog.findTable(r.foreignTable);
    // Both tables must be known; an unknown one is raised through throwUnknownTable. The check
    // runs even for relations that will not be enforced.
    if (!one)
        throwUnknownTable(r.table);
    if (!many)
        throwUnknownTable(r.foreignTable);
    // Relations to or from linked tables are kept but not enforced: the rows live in another file.
    if ((r.attributes & dbRelationDontEnforce) || one->linked || many->linked)
        return;
    const QString oneName = one->name, manyName = many->name;
    QStringList matchNew, matchOld, manyNotNull, keyChanged, setNew;
    // Here f.first is the parent column and f.second the child column. matchNew ties a new child
    // row to its parent, matchOld ties an old parent row to its children, keyChanged tests whether
    // a parent key part really changed (IS NOT also treats Null as a value), and setNew copies a
    // new parent key into the children.
    for (const auto& f : r.fields) {
        matchNew.append(q(f.first) + QStringLiteral(" = NEW.") + q(f.second));
        manyNotNull.append(QStringLiteral("NEW.") + q(f.second) + QStringLiteral(" IS NOT NULL"));
        matchOld.append(q(f.second) + QStringLiteral(" = OLD.") + q(f.first));
        keyChanged.append(QStringLiteral("OLD.") + q(f.first) + QStringLiteral(" IS NOT NEW.") + q(f.first));
        setNew.append(q(f.second) + QStringLiteral(" = NEW.") + q(f.first));
    }
    // The trigger names are vprel_<relation>_ followed by ins, upd, del or key. dropRelation
    // removes them by these same four suffixes, so the two lists must stay in step.
    const QString prefix = QStringLiteral("vprel_") + r.name + u'_';
    const QString need = QStringLiteral("SELECT CASE WHEN vp_failmode() THEN RAISE(ABORT, ") + SqlEmitter::literal(QStringLiteral("vp3201:") + oneName)
        + QStringLiteral(") ELSE RAISE(IGNORE) END;");
    const QString hasChildren = QStringLiteral("SELECT CASE WHEN vp_failmode() THEN RAISE(ABORT, ") + SqlEmitter::literal(QStringLiteral("vp3200:") + manyName)
        + QStringLiteral(") ELSE RAISE(IGNORE) END;");
    // True when no parent row matches the new child row's values.
    const QString parentMissing = QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + q(oneName) + QStringLiteral(" WHERE ") + matchNew.join(QStringLiteral(" AND ")) + u')';
    QStringList fkCols;
    for (const auto& f : r.fields)
        fkCols.append(q(f.second));
    // The check runs only when every child key part is non-Null. A child row with any Null part is
    // taken without a parent.
    exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("ins")) + QStringLiteral(" BEFORE INSERT ON ") + q(manyName) + QStringLiteral(" FOR EACH ROW WHEN ")
          + manyNotNull.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + parentMissing + QStringLiteral(" BEGIN ") + need + QStringLiteral(" END;")).toUtf8());
    // A change to a child row is checked only when its key columns appear in the SET.
    exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("upd")) + QStringLiteral(" BEFORE UPDATE OF ") + fkCols.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + q(manyName)
          + QStringLiteral(" FOR EACH ROW WHEN ") + manyNotNull.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + parentMissing + QStringLiteral(" BEGIN ") + need + QStringLiteral(" END;")).toUtf8());
    if (r.attributes & dbRelationDeleteCascade) {
        // With cascading delete, the parent row is deleted first and then its child rows.
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("del")) + QStringLiteral(" AFTER DELETE ON ") + q(oneName) + QStringLiteral(" FOR EACH ROW BEGIN DELETE FROM ")
              + q(manyName) + QStringLiteral(" WHERE ") + matchOld.join(QStringLiteral(" AND ")) + QStringLiteral("; END;")).toUtf8());
    } else {
        // Without cascading, deleting a parent that still has children is refused with the 3200
        // text. Otherwise that row is skipped.
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("del")) + QStringLiteral(" BEFORE DELETE ON ") + q(oneName) + QStringLiteral(" FOR EACH ROW WHEN EXISTS (SELECT 1 FROM ")
              + q(manyName) + QStringLiteral(" WHERE ") + matchOld.join(QStringLiteral(" AND ")) + QStringLiteral(") BEGIN ") + hasChildren + QStringLiteral(" END;")).toUtf8());
    }
    QStringList pkCols;
    for (const auto& f : r.fields)
        pkCols.append(q(f.first));
    if (r.attributes & dbRelationUpdateCascade) {
        // With cascading update, the children are moved to the parent's new key after the parent
        // row changes.
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("key")) + QStringLiteral(" AFTER UPDATE OF ") + pkCols.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + q(oneName)
              + QStringLiteral(" FOR EACH ROW BEGIN UPDATE ") + q(manyName) + QStringLiteral(" SET ") + setNew.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
              + matchOld.join(QStringLiteral(" AND ")) + QStringLiteral("; END;")).toUtf8());
    } else {
        // Without cascading, changing a key part of a parent that has children is refused. Writing
        // the same value back passes, because keyChanged is false.
        exec((QStringLiteral("CREATE TRIGGER ") + q(prefix + QStringLiteral("key")) + QStringLiteral(" BEFORE UPDATE OF ") + pkCols.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + q(oneName)
              + QStringLiteral(" FOR EACH ROW WHEN (") + keyChanged.join(QStringLiteral(" OR ")) + QStringLiteral(") AND EXISTS (SELECT 1 FROM ") + q(manyName)
              + QStringLiteral(" WHERE ") + matchOld.join(QStringLiteral(" AND ")) + QStringLiteral(") BEGIN ") + hasChildren + QStringLiteral(" END;")).toUtf8());
    }
}

void Connection::addRelation(const CatalogRelation& r, bool nativeKey)
{
    if (m_readOnly)
        throw DaoError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    if (r.fields.isEmpty())
        throw DaoError(3366, QStringLiteral("Cannot append a relation with no fields defined."));
    for (const CatalogRelation& existing : m_catalog.relations())
        if (existing.name.compare(r.name, Qt::CaseInsensitive) == 0)
            throw DaoError(3012, QStringLiteral("Object '%1' already exists.").arg(r.name));
    // The system tables must exist before the relation's row is written.
    m_catalog.ensureSystemTables();
    QStringList pairs;
    // The field pairs are stored as parent=child joined by ";", for example
    // ID=CustID;Code=CustCode.
    for (const auto& f : r.fields)
        pairs.append(f.first + u'=' + f.second);
    // The triggers and the row are written together. On any exception, ROLLBACK TO undoes both and
    // RELEASE ends the savepoint; the result of that cleanup is not checked before the exception
    // is passed on.
    exec("SAVEPOINT vp_relation");
    try {
        if (!nativeKey)
            createRelationTriggers(r);
        run("INSERT INTO MSysVpRelations (Name, TableName, ForeignTable, Attributes, Fields) VALUES (?1, ?2, ?3, ?4, ?5)",
            {r.name, r.table, r.foreignTable, r.attributes, pairs.join(u';')});
        exec("RELEASE vp_relation");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO vp_relation; RELEASE vp_relation", nullptr, nullptr, nullptr);
        throw;
    }
    m_catalog.invalidate();
}

void Connection::dropRelation(const QString& name)
{
    std::optional<CatalogRelation> relation;
    for (const CatalogRelation& r : m_catalog.relations())
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            relation = r;
    exec("SAVEPOINT vp_relation");
    try {
        // First the relation is removed from the child's CREATE text. Triggers are dropped instead
        // when the relation is unknown, when its child is missing or linked, or when its clause is
        // not found in that text. IF EXISTS covers relations that never had triggers.
        if (!relation || !dropForeignKey(*relation))
            for (const char* suffix : {"ins", "upd", "del", "key"})
                exec((QStringLiteral("DROP TRIGGER IF EXISTS ") + q(QStringLiteral("vprel_") + name + u'_' + QLatin1String(suffix))).toUtf8());
        // The relation's row goes in the same savepoint, so on failure the triggers or the clause
        // come back with it.
        run("DELETE FROM MSysVpRelations WHERE Name = ?1", {name});
        exec("RELEASE vp_relation");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO vp_relation; RELEASE vp_relation", nullptr, nullptr, nullptr);
        throw;
    }
    m_catalog.invalidate();
}

bool Connection::dropForeignKey(const CatalogRelation& r)
{
    const CatalogTable* many = m_catalog.findTable(r.foreignTable);
    if (!many || many->linked)
        return false;
    const QString child = many->name;
    QString definition;
    {
        StatementLease st(*this, "SELECT sql FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
        const QByteArray n = child.toUtf8();
        sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (step(st.get()))
            definition = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    // The clause is removed together with the ", " that joined it to the column list in
    // createTable. That keeps the remaining definition valid SQL.
    const QString clause = QStringLiteral(", ") + foreignKeyClause(r);
    if (!definition.contains(clause))
        return false;
    definition.remove(clause);
    // Dropping a foreign key leaves the rows as they are: SQLite allows editing the table's
    // text in place, with a new schema version so that every connection reads it again.
    int version = 0;
    {
        StatementLease st(*this, "PRAGMA main.schema_version");
        if (step(st.get()))
            version = sqlite3_column_int(st.get(), 0);
    }
    exec("PRAGMA writable_schema=ON");
    try {
        run("UPDATE main.sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2", {definition, child});
        // Raising schema_version by one makes SQLite, in this and every other connection, parse
        // the schema again, so the edited text takes effect.
        exec("PRAGMA main.schema_version=" + QByteArray::number(version + 1));
    } catch (...) {
        // If the edit fails, writable_schema is reset before the exception is passed on, so the
        // connection is not left able to write the schema table.
        sqlite3_exec(m_db, "PRAGMA writable_schema=RESET", nullptr, nullptr, nullptr);
        throw;
    }
    exec("PRAGMA writable_schema=RESET");
    // The known version is forgotten, so this connection also treats the schema as changed.
    m_knownSchema = -1;
    return true;
}

bool Connection::isUniqueKey(const QString& table, const QStringList& columns)
{
    const QByteArray name = table.toUtf8();
    const auto names = [&](const QByteArray& sql, const QByteArray& argument) {
        QStringList out;
        StatementLease st(*this, sql);
        sqlite3_bind_text(st.get(), 1, argument.constData(), int(argument.size()), SQLITE_TRANSIENT);
        while (step(st.get()))
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))));
        return out;
    };
    // The primary key is tried first (the pk > 0 columns); after that, each unique index in turn.
    if (sameColumns(names("SELECT name FROM main.pragma_table_info(?1) WHERE pk > 0", name), columns))
        return true;
    for (const QString& index : names("SELECT name FROM main.pragma_index_list(?1) WHERE \"unique\"", name))
        if (sameColumns(names("SELECT name FROM main.pragma_index_info(?1)", index.toUtf8()), columns))
            return true;
    return false;
}

void Connection::foreignKeyFailure(const QString& sql)
{
    // SQLite names no table: take it from the statement that failed.
    static const QRegularExpression target(QStringLiteral(R"re(\b(INSERT|UPDATE|DELETE)\b(?: OR \w+)?(?: INTO| FROM)? "((?:[^"]|"")*)")re"));
    const QRegularExpressionMatch m = target.match(sql);
    const QString verb = m.captured(1);
    const QString table = m.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QString parent, child;
    bool childWrite = false;
    // Relations that are not enforced are skipped. For the failed table, the first relation where
    // it is the child gives the parent, and the first where it is the parent gives the child.
    for (const CatalogRelation& r : m_catalog.relations()) {
        if (r.attributes & dbRelationDontEnforce)
            continue;
        if (r.foreignTable.compare(table, Qt::CaseInsensitive) == 0 && parent.isEmpty()) {
            parent = r.table;
            for (const auto& f : r.fields)
                childWrite = childWrite || sql.contains(q(f.second), Qt::CaseInsensitive);
        }
        if (r.table.compare(table, Qt::CaseInsensitive) == 0 && child.isEmpty())
            child = r.foreignTable;
    }
    // An INSERT is always reported as a missing parent (3201). So is an UPDATE of a child table
    // that either writes key columns or belongs to a table with no children. Everything else is
    // reported as existing children (3200).
    if (verb == QStringLiteral("INSERT") || (verb == QStringLiteral("UPDATE") && !parent.isEmpty() && (childWrite || child.isEmpty())))
        throw DaoError(3201, QStringLiteral("You cannot add or change a record because a related record "
                                            "is required in table '%1'.").arg(parent));
    throw DaoError(3200, QStringLiteral("The record cannot be deleted or changed because table '%1' "
                                        "includes related records.").arg(child));
}

// ---- links and stored queries ---------------------------------------------------------------

void Connection::definitionsChanged()
{
    // Stored queries and links live in rows, not in the schema: touch the schema so every
    // connection on the file drops its translations.
    exec("CREATE TABLE MSysVpBump (x); DROP TABLE MSysVpBump;");
    m_catalog.invalidate();
    m_knownSchema = -1;
}

// A name taken by a table or query raises 3010 before the other file is touched.
void Connection::addLink(const QString& name, const QString& connect, const QString& sourceTable)
{
    if (m_catalog.findTable(name) || m_catalog.findQuery(name))
        tableExists(name);
    const QString path = Catalog::pathFromConnect(connect);
    // The link must reach a table of one of our files before it is kept.
    const QString schema = m_catalog.attach(path);
    {
        // The source table is found case-insensitively in the attached file's schema. If it is
        // missing, throwUnknownTable raises and no row is written.
        StatementLease st(*this, "SELECT 1 FROM " + q(schema).toUtf8() + ".sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
        const QByteArray n = sourceTable.toUtf8();
        sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (!step(st.get()))
            throwUnknownTable(sourceTable);
    }
    m_catalog.ensureSystemTables();
    run("INSERT INTO MSysVpLinks (Name, Connect, SourceTable) VALUES (?1, ?2, ?3)", {name, connect, sourceTable});
    definitionsChanged();
}

void Connection::relink(const QString& name, const QString& connect)
{
    // A link is found case-insensitively; if several match, the last one wins. An empty source
    // table counts as not found and raises 3265.
    QString source;
    for (const Catalog::Link& l : m_catalog.links())
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            source = l.sourceTable;
    if (source.isEmpty())
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    // The new file is attached before the row changes. The source table is not checked again here.
    m_catalog.attach(Catalog::pathFromConnect(connect));
    run("UPDATE MSysVpLinks SET Connect = ?2 WHERE Name = ?1", {name, connect});
    definitionsChanged();
}

void Connection::saveQuery(const QString& name, const QString& sql, bool replace)
{
    // With replace set, no clash check is made and an existing row of that name is overwritten.
    if (!replace && (m_catalog.findTable(name) || m_catalog.findQuery(name)))
        throw DaoError(3012, QStringLiteral("Object '%1' already exists.").arg(name));
    // The text must be a statement we can run.
    { SqlParser check(sql); check.parseStatement(); }
    m_catalog.ensureSystemTables();
    run("INSERT OR REPLACE INTO MSysVpQueries (Name, SqlText) VALUES (?1, ?2)", {name, sql});
    definitionsChanged();
}

void Connection::deleteQuery(const QString& name)
{
    // Only a query the catalog knows can be deleted, so an unknown name raises 3265 before
    // anything is written.
    if (!m_catalog.findQuery(name))
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    run("DELETE FROM MSysVpQueries WHERE Name = ?1", {name});
    definitionsChanged();
}
