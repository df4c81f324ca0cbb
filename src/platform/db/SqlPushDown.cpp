#include "platform/db/SqlEmitter.h"

#include <algorithm>

// A query that reads a grouped stored query (or subquery) and filters on its group keys would
// have SQLite group every row of the source first: a stored query is read whole, and for a
// crosstab it is materialised once for both of its parts. A filter on group keys alone holds
// for all rows of a group or for none, so applying it to the source's rows before they are
// grouped gives the same groups, only fewer of them. The query keeps its own WHERE as well.

namespace {

using Op = Expr::Operator;

bool isConstant(const Expr& e)
{
    switch (e.kind) {
    case Expr::Null:
    case Expr::Number:
    case Expr::String:
    case Expr::Date:
    case Expr::Boolean:
    case Expr::Parameter:
        return true;
    case Expr::Unary:
        return e.op == Op::Negate && e.args[0]->kind == Expr::Number;
    default:
        return false;
    }
}

// A column as it stands, or a constant.
bool isOperand(const Expr& e)
{
    return e.kind == Expr::Column || isConstant(e);
}

// Comparisons of columns as they stand with constants (or each other), joined by logic. Text
// keys group without regard to case, as columns compare it and Like matches it, so such a
// condition has one truth for all rows of a group; a function of a key (Asc, InStr, ...) may not.
bool isComparisonShaped(const Expr& e)
{
    switch (e.kind) {
    case Expr::Binary:
        switch (e.op) {
        case Op::And:
        case Op::Or:
        case Op::Xor:
        case Op::Eqv:
        case Op::Imp:
            return isComparisonShaped(*e.args[0]) && isComparisonShaped(*e.args[1]);
        case Op::Equal:
        case Op::NotEqual:
        case Op::Less:
        case Op::Greater:
        case Op::LessOrEqual:
        case Op::GreaterOrEqual:
            return isOperand(*e.args[0]) && isOperand(*e.args[1]);
        default:
            return false;
        }
    case Expr::Unary:
        return e.op == Op::Not && isComparisonShaped(*e.args[0]);
    case Expr::Like:
    case Expr::Between:
    case Expr::InList:
    case Expr::IsNull:
        return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr& a) { return isOperand(*a); });
    default:
        return false;
    }
}

void collectColumns(const Expr& e, QList<const Expr*>& out)
{
    if (e.kind == Expr::Column)
        out.append(&e);
    for (const ExprPtr& a : e.args)
        collectColumns(*a, out);
}

void conjuncts(const Expr& e, QList<const Expr*>& out)
{
    if (e.kind == Expr::Binary && e.op == Op::And) {
        conjuncts(*e.args[0], out);
        conjuncts(*e.args[1], out);
    } else {
        out.append(&e);
    }
}

bool readsDerivedSource(const TableRef& ref, Catalog& catalog)
{
    if (ref.kind == TableRef::Join)
        return readsDerivedSource(*ref.left, catalog) || readsDerivedSource(*ref.right, catalog);
    return ref.kind == TableRef::Subquery || (!catalog.findTable(ref.name) && catalog.findQuery(ref.name));
}

} // namespace

void SqlEmitter::planPushDown(const QList<TableRefPtr>& list, const Expr& where)
{
    m_pushCandidates.clear();
    if (std::none_of(list.begin(), list.end(), [&](const TableRefPtr& t) { return readsDerivedSource(*t, m_catalog); }))
        return;
    Scope probe;
    for (const TableRefPtr& t : list)
        tableRef(*t, probe, false);
    QList<const Expr*> parts;
    conjuncts(where, parts);
    for (const Expr* part : parts) {
        if (!isComparisonShaped(*part))
            continue;
        QList<const Expr*> columns;
        collectColumns(*part, columns);
        // Every column from one source of this FROM clause (not from an enclosing query).
        int index = -1;
        bool one = !columns.isEmpty();
        for (const Expr* c : columns) {
            const Resolved r = resolve(*c, probe);
            int at = -1;
            for (qsizetype i = 0; r.source && !r.ambiguous && i < probe.sources.size(); ++i)
                if (&probe.sources.at(i) == r.source)
                    at = int(i);
            one = one && at >= 0 && (index < 0 || index == at);
            index = at;
        }
        // A source that gets Nulls for unmatched rows must keep all its rows for the join.
        if (one && !probe.sources.at(index).table && !probe.sources.at(index).outerJoined)
            m_pushCandidates[index].append(part);
    }
}

QString SqlEmitter::derivedSelect(const SelectStmt& body, Source& src, int sourceIndex)
{
    SqlEmitter inner(m_catalog, m_depth + 1);
    const QString sql = inner.select(body, nullptr, &src.columns);
    const QList<const Expr*> candidates = m_pushCandidates.value(sourceIndex);
    if (candidates.isEmpty())
        return sql;
    // The conditions as the query writes them, each column replaced by the source's own
    // expression for it: the same comparison with the same collation, on the rows before grouping.
    Scope own;
    own.sources.append(src);
    own.sources.first().substitutes = inner.m_itemSql;
    QStringList pushed;
    for (const Expr* c : candidates) {
        QList<const Expr*> columns;
        collectColumns(*c, columns);
        const bool onKeys = std::all_of(columns.begin(), columns.end(), [&](const Expr* column) {
            const Resolved r = resolve(*column, own);
            return r.source && !r.ambiguous && inner.m_exactKeys.value(r.column);
        });
        if (onKeys)
            pushed.append(condition(*c, own));
    }
    if (pushed.isEmpty())
        return sql;
    inner.m_extraWhere = pushed.join(QStringLiteral(" AND "));
    return inner.select(body, nullptr, &src.columns);
}

bool SqlEmitter::isCaseStable(const Expr& e, const Scope& scope)
{
    // A number or date formatted by a fixed pattern: the pattern fixes the case of every letter.
    if (e.kind != Expr::Function || e.text != QStringLiteral("FORMAT") || e.args.size() != 2
        || e.args[1]->kind != Expr::String)
        return false;
    const JetType t = typeOf(*e.args[0], scope);
    return isNumericType(t) || t == JetType::Date || t == JetType::Boolean;
}
