#pragma once

#include "platform/db/Catalog.h"
#include "platform/db/SqlTranslator.h"

#include <QHash>

// Writes SQLite text for the parts of a statement tree: expressions in Jet's meaning, FROM
// clauses with tables, links and stored queries, and SELECTs with typed, named output columns.
class SqlEmitter
{
public:
    struct Source
    {
        QString exposed; // the name queries qualify columns with
        const CatalogTable* table = nullptr;
        QList<OutputColumn> columns;
        // On the side of an outer join that gets Nulls for a row without its match.
        bool outerJoined = false;
        // When set, each column is written as this SQL instead of by its name: the query's
        // filters said in terms of a stored query's or subquery's own expressions.
        QStringList substitutes;
    };
    struct Scope
    {
        QList<Source> sources;
        const Scope* parent = nullptr;
        const QList<OutputColumn>* aliases = nullptr; // output columns, for ORDER BY / HAVING
        const QList<OutputColumn>* fields = nullptr;  // criteria over a recordset's fields
        const QList<ExprPtr>* groupBy = nullptr;      // of the SELECT these sources belong to
    };

    SqlEmitter(Catalog& catalog, int depth = 0);

    // From now on the stored queries and subqueries of this emitter's own FROM clauses are
    // written once into `bodies` and named there (as "vpw0", "vpw1", ... of a WITH clause), so
    // that the parts of one statement reading the same source share one evaluation of it.
    void shareDerivedSources(QStringList* bodies) { m_derivedBodies = bodies; }
    static QString derivedName(int index);

    // A SELECT. keys (may be null) receives the base tables of an updatable query, whose rowids
    // are then added after the visible columns. targetTypes converts the values for an INSERT.
    QString select(const SelectStmt& s, const Scope* parent, QList<OutputColumn>* columns,
                   QList<KeySource>* keys = nullptr, const QList<JetType>* targetTypes = nullptr);
    // The FROM list into scope.sources. With the query's WHERE, its conditions on a grouped
    // stored query's or subquery's group keys are applied inside it as well, before its grouping
    // (see SqlPushDown.cpp).
    QString from(const QList<TableRefPtr>& list, Scope& scope, const Expr* where = nullptr);
    // withSql false: only the sources and their typed columns go into scope.
    QString tableRef(const TableRef& ref, Scope& scope, bool withSql = true);
    // The named, typed output columns of a SELECT, without writing its SQL.
    QList<OutputColumn> columnsOf(const SelectStmt& s, const Scope* parent);

    QString value(const Expr& e, const Scope& scope);
    QString condition(const Expr& e, const Scope& scope);
    JetType typeOf(const Expr& e, const Scope& scope);
    // A value converted for a column of the given type (currency rounded, Yes/No as -1/0).
    QString valueFor(const Expr& e, const Scope& scope, JetType target);
    // The SQL of a value converted so, for a column of the given type.
    static QString converted(const QString& value, JetType target);
    // An expression for grouping or sorting: text compares without regard to case.
    QString sortKey(const Expr& e, const Scope& scope);
    // A GROUP BY term: text groups on vp_groupkey so the sort needs no collation callbacks.
    QString groupKey(const Expr& e, const Scope& scope);

    // A name as SQLite reads it ("..."), and a text value as an SQL literal ('...').
    static QString quote(const QString& name);
    static QString literal(const QString& text);
    static bool containsAggregate(const Expr& e);

    // The source of a column reference: index into scope.sources and the column, or -1.
    struct Resolved
    {
        const Source* source = nullptr;
        int column = -1;
        int field = -1;
        bool ambiguous = false;
    };
    Resolved resolve(const Expr& column, const Scope& scope) const;

private:
    struct SelectColumn
    {
        QString sql;
        OutputColumn column;
        bool named = false;
        // Grouping on this value puts together only rows a comparison cannot tell apart.
        bool exactKey = false;
    };
    QList<SelectColumn> selectColumns(const SelectStmt& s, const Scope& scope, bool withSql);
    void addKeys(const Scope& scope, QStringList& selectList, QList<OutputColumn>& columns, QList<KeySource>& keys);
    QString orderBy(const SelectStmt& s, const QList<OutputColumn>& columns, const Scope& aliasScope);
    bool isBoolean(const Expr& e) const;
    JetType binaryType(const Expr& e, const Scope& scope); // typeOf for a Binary node
    bool isDirectColumn(const Expr& e, const Scope& scope) const;
    // A period: a date column against a given date. SQLite takes each end of a range to keep a
    // quarter of the rows and would walk a ledger's lines in date order, one random lookup per
    // line; but the books hold few open years and a report's period takes in most of them. Such
    // a comparison goes to SQLite inside likely(), which returns its argument unchanged, so the
    // plan reads the lines in the order of their index and still uses the date where it is
    // the only way in.
    bool isDateBound(const Expr& column, const Expr& bound, const Scope& scope);
    QString comparison(const Expr& e, const Scope& scope);
    QString function(const Expr& e, const Scope& scope);
    // Whether a column has one value in each group: it belongs to a table of this SELECT whose
    // key, never Null, is grouped on whole.
    bool isConstantInGroup(const Expr& column, const Scope& scope) const;
    QString column(const Expr& e, const Scope& scope);
    QString arithmetic(const Expr& e, const Scope& scope);
    QString subselect(const SelectStmt& s, const Scope& scope, QList<OutputColumn>* columns = nullptr);
    [[noreturn]] void undefinedFunction(const QString& name) const;

    QString derivedSource(const QString& sql, const QString& exposed);
    // A stored query's or subquery's SELECT for the FROM clause, with the WHERE conditions
    // planned for it applied inside (SqlPushDown.cpp).
    QString derivedSelect(const SelectStmt& body, Source& src, int sourceIndex);
    // Picks the conditions of `where` that may go inside the derived sources of `list`.
    void planPushDown(const QList<TableRefPtr>& list, const Expr& where);
    bool isCaseStable(const Expr& e, const Scope& scope);

    // Set by from() for its tableRef calls: by source position, the WHERE conditions that read
    // only that source's columns; and whether the current join side gets Nulls.
    QHash<int, QList<const Expr*>> m_pushCandidates;
    int m_outerJoinDepth = 0;
    // Of the last select(): its columns' SQL, which of them are exact group keys, and the
    // conditions it is to add to its WHERE.
    QStringList m_itemSql;
    QList<bool> m_exactKeys;
    QString m_extraWhere;

    Catalog& m_catalog;
    int m_depth;
    QStringList* m_derivedBodies = nullptr;
};
