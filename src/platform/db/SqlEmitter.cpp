/*
 * Turns the parsed Jet statement tree into SQLite SQL text. SqlEmitter::select first builds a
 * Scope from the FROM list through from and tableRef, which turn each table, stored query or
 * subquery into a Source with typed columns. selectColumns then names and types the output, and
 * condition, value, arithmetic and function render expressions recursively, asking resolve and
 * typeOf about names and types along the chain of scopes. A Yes/No expression is written two ways:
 * condition gives SQLite's truth for WHERE, ON and HAVING, while value gives Jet's -1 or 0. Each
 * nested query gets its own SqlEmitter one level deeper, and the constructor refuses nesting that
 * goes too deep.
 */
#include "platform/db/SqlEmitter.h"

#include "platform/db/DaoError.h"
#include "platform/db/SqlParser.h"

namespace {

// Appended after a parenthesised expression so that text compares, sorts and groups without regard
// to case. Plain columns do not get it from the emitter, since their own declared collation
// already applies.
const char* const Collate = " COLLATE JETTEXT";

using Op = Expr::Operator;

// The one place an operator becomes SQLite text, for the operators SQLite writes as Jet does.
// The others become calls or expansions where they are written.
QString sqliteText(Op op)
{
    // Every enumerator is listed and there is no default, so a compiler that warns on unhandled
    // enum cases points here when an operator is added. Callers only pass the operators that have
    // a direct spelling: condition passes And and Or, comparison passes the six comparisons, and
    // arithmetic passes Add, Subtract and Multiply. The rest fall through to the empty string.
    switch (op) {
    case Op::Equal: return QStringLiteral("=");
    case Op::NotEqual: return QStringLiteral("<>");
    case Op::Less: return QStringLiteral("<");
    case Op::Greater: return QStringLiteral(">");
    case Op::LessOrEqual: return QStringLiteral("<=");
    case Op::GreaterOrEqual: return QStringLiteral(">=");
    case Op::And: return QStringLiteral("AND");
    case Op::Or: return QStringLiteral("OR");
    case Op::Add: return QStringLiteral("+");
    case Op::Subtract: return QStringLiteral("-");
    case Op::Multiply: return QStringLiteral("*");
    case Op::None:
    case Op::Not:
    case Op::Negate:
    case Op::Identity:
    case Op::Imp:
    case Op::Eqv:
    case Op::Xor:
    case Op::Concat:
    case Op::Mod:
    case Op::IntDivide:
    case Op::Divide:
    case Op::Power:
        break;
    }
    return QString();
}

// Only the join keyword; tableRef appends " JOIN " and the ON condition after it.
QString sqliteText(TableRef::JoinType type)
{
    switch (type) {
    case TableRef::JoinType::Inner: return QStringLiteral("INNER");
    case TableRef::JoinType::Left: return QStringLiteral("LEFT");
    case TableRef::JoinType::Right: return QStringLiteral("RIGHT");
    }
    return QString();
}

// The six operators that isBoolean always counts as Yes/No and that comparison renders with
// sqliteText.
bool isComparison(Op op)
{
    return op == Op::Equal || op == Op::NotEqual || op == Op::Less || op == Op::Greater
        || op == Op::LessOrEqual || op == Op::GreaterOrEqual;
}

// And, Or, Xor, Eqv, Imp: logical on Yes/No values, bitwise on numbers.
bool isLogical(Op op)
{
    // isBoolean uses this to decide that a logical operator is Yes/No when one of its operands is;
    // otherwise arithmetic writes it as bitwise SQL.
    return op == Op::And || op == Op::Or || op == Op::Xor || op == Op::Eqv || op == Op::Imp;
}

// Result type of numeric arithmetic. Any Unknown or non-numeric side gives Unknown. Double or
// Single on either side wins, then Currency, and every other numeric pair gives Long. For example,
// Long with Currency gives Currency, Integer with Single gives Double, and Byte with Integer gives
// Long.
JetType promote(JetType a, JetType b)
{
    if (a == JetType::Unknown || b == JetType::Unknown)
        return JetType::Unknown;
    if (!isNumericType(a) || !isNumericType(b))
        return JetType::Unknown;
    if (a == JetType::Double || a == JetType::Single || b == JetType::Double || b == JetType::Single)
        return JetType::Double;
    if (a == JetType::Currency || b == JetType::Currency)
        return JetType::Currency;
    return JetType::Long;
}

// Matches the upper-case names the parser stores. containsAggregate relies on this list to decide
// whether a SELECT is an aggregate query.
bool isAggregateName(const QString& n)
{
    return n == QStringLiteral("SUM") || n == QStringLiteral("AVG") || n == QStringLiteral("COUNT") || n == QStringLiteral("MIN") || n == QStringLiteral("MAX")
        || n == QStringLiteral("FIRST") || n == QStringLiteral("LAST") || n == QStringLiteral("STDEV") || n == QStringLiteral("VAR");
}

// One row of the mapping table: the Jet name as stored by the parser, the SQL function written in
// its place, the argument range that function() checks through need(), and the type typeOf
// reports. Unknown means the type depends on the argument.
struct SimpleFunction
{
    const char* jet;
    const char* sql;
    int minArgs;
    int maxArgs;
    JetType result;
};

// Functions that map one to one onto a function of ours or of SQLite.
const SimpleFunction SimpleFunctions[] = {
    {"VAL", "vp_val", 1, 1, JetType::Double},
    {"RIGHT", "vp_right", 2, 2, JetType::Text},
    {"UCASE", "vp_ucase", 1, 1, JetType::Text},
    {"LCASE", "vp_lcase", 1, 1, JetType::Text},
    {"SPACE", "vp_space", 1, 1, JetType::Text},
    {"STRING", "vp_string", 2, 2, JetType::Text},
    {"STR", "vp_str", 1, 1, JetType::Text},
    {"CLNG", "vp_clng", 1, 1, JetType::Long},
    {"CINT", "vp_cint", 1, 1, JetType::Integer},
    {"CBYTE", "vp_cbyte", 1, 1, JetType::Byte},
    {"INT", "vp_int", 1, 1, JetType::Unknown},
    {"FIX", "vp_fix", 1, 1, JetType::Unknown},
    {"ROUND", "vp_round", 1, 2, JetType::Unknown},
    {"SGN", "vp_sgn", 1, 1, JetType::Integer},
    {"ABS", "abs", 1, 1, JetType::Unknown},
    {"ISNUMERIC", "vp_isnumeric", 1, 1, JetType::Boolean},
    {"ISDATE", "vp_isdate", 1, 1, JetType::Boolean},
    {"CDATE", "vp_cdate", 1, 1, JetType::Date},
    {"DATEVALUE", "vp_cdate", 1, 1, JetType::Date},
    {"DATESERIAL", "vp_dateserial", 3, 3, JetType::Date},
    {"DATEADD", "vp_dateadd", 3, 3, JetType::Date},
    {"DATEDIFF", "vp_datediff", 3, 3, JetType::Long},
    {"YEAR", "vp_year", 1, 1, JetType::Integer},
    {"MONTH", "vp_month", 1, 1, JetType::Integer},
    {"DAY", "vp_day", 1, 1, JetType::Integer},
    {"HOUR", "vp_hour", 1, 1, JetType::Integer},
    {"MINUTE", "vp_minute", 1, 1, JetType::Integer},
    {"SECOND", "vp_second", 1, 1, JetType::Integer},
    {"WEEKDAY", "vp_weekday", 1, 2, JetType::Integer},
    {"LEN", "length", 1, 1, JetType::Long},
    {"ASC", "unicode", 1, 1, JetType::Integer},
    {"CHR", "char", 1, 1, JetType::Text},
    {"REPLACE", "replace", 3, 3, JetType::Text},
    {"SQR", "vp_sqr", 1, 1, JetType::Double},
};

} // namespace

// Every subquery, derived table, stored query and UNION branch builds its own emitter with m_depth
// + 1. A chain deeper than twenty levels therefore throws a DaoError before any SQL is built for
// it.
SqlEmitter::SqlEmitter(Catalog& catalog, int depth)
    : m_catalog(catalog)
    , m_depth(depth)
{
    if (depth > 20)
        throw DaoError(3360, QStringLiteral("Query is too complex."));
}

// Writes an identifier in double quotes and doubles any embedded quote, so a"b becomes "a""b". The
// result is used for table, alias and column names alike.
QString SqlEmitter::quote(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Doubles single quotes, so O'Neil becomes 'O''Neil'. A value holding a nul is split around it:
// the three characters a, nul, b become ('a' || char(0) || 'b').
QString SqlEmitter::literal(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    // SQLite's text ends at a nul: a nul inside the value is put in by char(0).
    if (q.contains(QChar(0)))
        return QStringLiteral("('") + q.replace(QChar(0), QStringLiteral("' || char(0) || '")) + QStringLiteral("')");
    return u'\'' + q + u'\'';
}

// Searches depth-first through the args only. It does not descend into e.select, so an aggregate
// inside a subquery does not make the outer query an aggregate query.
bool SqlEmitter::containsAggregate(const Expr& e)
{
    if (e.kind == Expr::Function && isAggregateName(e.text))
        return true;
    for (const ExprPtr& a : e.args)
        if (a && containsAggregate(*a))
            return true;
    return false;
}

// Always throws, so callers can treat the call as the end of their path.
void SqlEmitter::undefinedFunction(const QString& name) const
{
    throw DaoError(3085, QStringLiteral("Undefined function '%1' in expression.").arg(name));
}

// ---- resolution and types -----------------------------------------------------------------

SqlEmitter::Resolved SqlEmitter::resolve(const Expr& e, const Scope& scope) const
{
    // Searches the scope chain from the innermost scope outward, so inner names shadow outer ones
    // and correlated subqueries still reach outer columns. A scope holding fields matches against
    // that output list and reports only a field index. Otherwise every source is searched, and a
    // second source with the same column name makes the result ambiguous. If nothing matches, r
    // keeps the defaults of Resolved.
    Resolved r;
    for (const Scope* s = &scope; s; s = s->parent) {
        if (s->fields) {
            const QList<OutputColumn>& f = *s->fields;
            // With qualifier T and text Id this is "T.Id", which matches a field named that way by
            // selectColumns' rule for repeated names.
            const QString full = e.qualifier.isEmpty() ? e.text : e.qualifier + u'.' + e.text;
            for (int i = 0; i < f.size(); ++i)
                if (f[i].name.compare(full, Qt::CaseInsensitive) == 0) {
                    r.field = i;
                    return r;
                }
            // The second pass matches on the owning table together with the base column, or on the
            // bare output name, for references that do not spell the field's full name.
            for (int i = 0; i < f.size(); ++i)
                if ((e.qualifier.isEmpty() || f[i].table.compare(e.qualifier, Qt::CaseInsensitive) == 0)
                    && (f[i].baseColumn.compare(e.text, Qt::CaseInsensitive) == 0
                        || f[i].name.compare(e.text, Qt::CaseInsensitive) == 0)) {
                    r.field = i;
                    return r;
                }
            // A scope holding fields never searches its own sources; the search moves on to the
            // parent.
            continue;
        }
        for (const Source& src : s->sources) {
            if (!e.qualifier.isEmpty() && src.exposed.compare(e.qualifier, Qt::CaseInsensitive) != 0)
                continue;
            // The break stops after the first match within one source, so only a match in a second
            // source counts as ambiguous.
            for (int i = 0; i < src.columns.size(); ++i) {
                if (src.columns[i].name.compare(e.text, Qt::CaseInsensitive) == 0) {
                    if (r.source) {
                        r.ambiguous = true;
                        return r;
                    }
                    r.source = &src;
                    r.column = i;
                    break;
                }
            }
        }
        if (r.source)
            return r;
        // A qualifier that names a source in this scope ends the search even though the column is
        // missing, so a same-named table in an outer scope cannot capture the reference.
        if (!e.qualifier.isEmpty()) {
            for (const Source& src : s->sources)
                if (src.exposed.compare(e.qualifier, Qt::CaseInsensitive) == 0)
                    return r; // the table is here but lacks the column
        }
    }
    return r;
}

// True only for a column that resolves to a source of some scope. A field, an alias or an
// unresolved name does not count. Callers use this to decide whether the column's own collation
// already applies.
bool SqlEmitter::isDirectColumn(const Expr& e, const Scope& scope) const
{
    if (e.kind != Expr::Column)
        return false;
    const Resolved r = resolve(e, scope);
    return r.source != nullptr;
}

// A purely structural test with no type lookup. For example, (a = 1) And b is Yes/No because one
// side is a comparison, while x And 3 is numeric and gets written bitwise.
bool SqlEmitter::isBoolean(const Expr& e) const
{
    switch (e.kind) {
    case Expr::Like:
    case Expr::Between:
    case Expr::InList:
    case Expr::InSelect:
    case Expr::Exists:
    case Expr::IsNull:
        return true;
    case Expr::Binary:
        if (isComparison(e.op))
            return true;
        if (isLogical(e.op))
            return isBoolean(*e.args[0]) || isBoolean(*e.args[1]);
        return false;
    case Expr::Unary:
        // Not of a non-Yes/No operand is the bitwise complement, which value writes with ~.
        return e.op == Op::Not && isBoolean(*e.args[0]);
    case Expr::Function:
        // IsNull is the only function counted as Yes/No; CBool already returns -1 or 0 through its
        // own CASE expression.
        return e.text == QStringLiteral("ISNULL");
    default:
        return false;
    }
}

JetType SqlEmitter::typeOf(const Expr& e, const Scope& scope)
{
    // Yes/No shapes are checked first, so a comparison never falls into the Binary case below.
    if (isBoolean(e))
        return JetType::Boolean;
    switch (e.kind) {
    case Expr::Number:
        // A literal with a point or an exponent, such as 1.5 or 1E3, is Double; 42 is Long.
        return e.text.contains(u'.') || e.text.contains(u'e', Qt::CaseInsensitive) ? JetType::Double
                                                                                   : JetType::Long;
    case Expr::String:
        return JetType::Text;
    case Expr::Date:
        return JetType::Date;
    case Expr::Boolean:
        return JetType::Boolean;
    case Expr::Column: {
        const Resolved r = resolve(e, scope);
        // A field index is looked up in the nearest scope that holds fields.
        if (r.field >= 0) {
            for (const Scope* s = &scope; s; s = s->parent)
                if (s->fields)
                    return (*s->fields)[r.field].type;
        }
        if (r.source)
            return r.source->columns[r.column].type;
        // An unqualified name that matched nothing is tried against the select-list aliases. Those
        // are present only in the aliasScope that select builds for HAVING and ORDER BY.
        if (e.qualifier.isEmpty()) {
            for (const Scope* s = &scope; s; s = s->parent)
                if (s->aliases)
                    for (const OutputColumn& c : *s->aliases)
                        if (c.name.compare(e.text, Qt::CaseInsensitive) == 0)
                            return c.type;
        }
        return JetType::Unknown;
    }
    case Expr::Unary:
        return typeOf(*e.args[0], scope);
    case Expr::Binary:
        return binaryType(e, scope);
    case Expr::Subquery: {
        // The subquery's first output column gives the type, worked out by a nested emitter with
        // this scope as parent so that correlated names resolve.
        const QList<OutputColumn> cols = SqlEmitter(m_catalog, m_depth + 1).columnsOf(*e.select, &scope);
        return cols.isEmpty() ? JetType::Unknown : cols.first().type;
    }
    case Expr::Function: {
        const QString& n = e.text;
        // A missing argument reads as Unknown rather than indexing past the end of args.
        const auto arg = [&](int i) { return i < e.args.size() ? typeOf(*e.args[i], scope) : JetType::Unknown; };
        if (n == QStringLiteral("COUNT"))
            return JetType::Long;
        // Sum keeps Currency and Double and widens Single to Double. Any other argument, such as
        // Long, gives Unknown.
        if (n == QStringLiteral("SUM")) {
            const JetType t = arg(0);
            if (t == JetType::Currency || t == JetType::Double)
                return t;
            if (t == JetType::Single)
                return JetType::Double;
            return JetType::Unknown;
        }
        // Avg stays Currency for Currency and is Double for every other argument.
        if (n == QStringLiteral("AVG"))
            return arg(0) == JetType::Currency ? JetType::Currency : JetType::Double;
        if (n == QStringLiteral("MIN") || n == QStringLiteral("MAX") || n == QStringLiteral("FIRST") || n == QStringLiteral("LAST") || n == QStringLiteral("NZ") || n == QStringLiteral("CVAR")
            || n == QStringLiteral("ABS") || n == QStringLiteral("INT") || n == QStringLiteral("FIX") || n == QStringLiteral("ROUND"))
            return arg(0);
        // IIf takes a type only when both branches agree, or when one branch is a Null literal.
        // IIf(c, 1, Null) is Long, while IIf(c, 1, 'x') is Unknown.
        if (n == QStringLiteral("IIF")) {
            const JetType a = arg(1), b = arg(2);
            if (a == b)
                return a;
            if (e.args.size() > 2 && e.args[2]->kind == Expr::Null)
                return a;
            if (e.args.size() > 1 && e.args[1]->kind == Expr::Null)
                return b;
            return JetType::Unknown;
        }
        if (n == QStringLiteral("ISNULL") || n == QStringLiteral("CBOOL"))
            return JetType::Boolean;
        if (n == QStringLiteral("CCUR"))
            return JetType::Currency;
        if (n == QStringLiteral("CDBL") || n == QStringLiteral("CSNG"))
            return JetType::Double;
        if (n == QStringLiteral("DATE") || n == QStringLiteral("NOW") || n == QStringLiteral("TIME"))
            return JetType::Date;
        if (n == QStringLiteral("FORMAT") || n == QStringLiteral("LEFT") || n == QStringLiteral("MID") || n == QStringLiteral("TRIM") || n == QStringLiteral("LTRIM")
            || n == QStringLiteral("RTRIM") || n == QStringLiteral("CSTR"))
            return JetType::Text;
        if (n == QStringLiteral("INSTR"))
            return JetType::Long;
        // Anything not handled above takes its type from the mapping table, or Unknown if it is
        // not there.
        for (const SimpleFunction& f : SimpleFunctions)
            if (n == QLatin1String(f.jet))
                return f.result;
        return JetType::Unknown;
    }
    default:
        return JetType::Unknown;
    }
}

// Concat is always Text. Date + 1 and 1 + Date are Date, Date - Date is Double, and Text + Text is
// Text. Divide and Power are always Double; IntDivide and Mod are always Long. Everything else
// uses promote.
JetType SqlEmitter::binaryType(const Expr& e, const Scope& scope)
{
    if (e.op == Op::Concat)
        return JetType::Text;
    const JetType a = typeOf(*e.args[0], scope);
    const JetType b = typeOf(*e.args[1], scope);
    switch (e.op) {
    case Op::Add:
    case Op::Subtract:
        if (a == JetType::Date && isNumericType(b))
            return JetType::Date;
        if (e.op == Op::Add && b == JetType::Date && isNumericType(a))
            return JetType::Date;
        if (e.op == Op::Subtract && a == JetType::Date && b == JetType::Date)
            return JetType::Double;
        if (e.op == Op::Add && isTextType(a) && isTextType(b))
            return JetType::Text;
        return promote(a, b);
    case Op::Divide:
    case Op::Power:
        return JetType::Double;
    case Op::IntDivide:
    case Op::Mod:
        return JetType::Long;
    default:
        return promote(a, b);
    }
}

// ---- expressions --------------------------------------------------------------------------

QString SqlEmitter::condition(const Expr& e, const Scope& scope)
{
    // Renders an expression as a truth value for SQLite. Yes/No shapes are translated first: Xor
    // becomes (a) <> (b), Eqv becomes (a) = (b), and Imp becomes NOT (a) OR (b), each applied to
    // the operands' own conditions.
    if (isBoolean(e)) {
        switch (e.kind) {
        case Expr::Binary:
            switch (e.op) {
            case Op::And:
            case Op::Or:
                return u'(' + condition(*e.args[0], scope) + u' ' + sqliteText(e.op) + u' ' + condition(*e.args[1], scope) + u')';
            case Op::Xor:
                return QStringLiteral("((") + condition(*e.args[0], scope) + QStringLiteral(") <> (") + condition(*e.args[1], scope) + QStringLiteral("))");
            case Op::Eqv:
                return QStringLiteral("((") + condition(*e.args[0], scope) + QStringLiteral(") = (") + condition(*e.args[1], scope) + QStringLiteral("))");
            case Op::Imp:
                return QStringLiteral("(NOT (") + condition(*e.args[0], scope) + QStringLiteral(") OR (") + condition(*e.args[1], scope) + QStringLiteral("))");
            default:
                return comparison(e, scope);
            }
        case Expr::Unary:
            // A Unary that isBoolean accepts is always Not.
            return QStringLiteral("(NOT ") + condition(*e.args[0], scope) + u')';
        case Expr::Like: {
            // The pattern match is written as a call to vp_like with both sides as values, and
            // wrapped in NOT when negated.
            const QString call = QStringLiteral("vp_like(") + value(*e.args[0], scope) + QStringLiteral(", ") + value(*e.args[1], scope) + u')';
            return e.negated ? QStringLiteral("(NOT ") + call + u')' : call;
        }
        case Expr::Between: {
            // When a direct Date column lies between two literal or parameter bounds, for example
            // D Between ?1 And ?2, BETWEEN is split into two comparisons. Each is wrapped in
            // SQLite's likely(), which returns its argument unchanged and only informs the
            // planner.
            if (!e.negated && isDateBound(*e.args[0], *e.args[1], scope) && isDateBound(*e.args[0], *e.args[2], scope)) {
                // The same two comparisons BETWEEN stands for, each marked as a period.
                const QString left = value(*e.args[0], scope);
                return QStringLiteral("(likely(") + left + QStringLiteral(" >= ") + value(*e.args[1], scope)
                    + QStringLiteral(") AND likely(") + left + QStringLiteral(" <= ") + value(*e.args[2], scope) + QStringLiteral("))");
            }
            // Otherwise a left operand that is not a plain column gets the case-insensitive
            // collation, which BETWEEN then uses for both bounds.
            QString left = value(*e.args[0], scope);
            if (!isDirectColumn(*e.args[0], scope))
                left = u'(' + left + u')' + QLatin1String(Collate);
            return u'(' + left + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + value(*e.args[1], scope)
                + QStringLiteral(" AND ") + value(*e.args[2], scope) + u')';
        }
        case Expr::InList: {
            // IN uses the collation of its left operand, so a computed left side gets JETTEXT here
            // in the same way.
            QString left = value(*e.args[0], scope);
            if (!isDirectColumn(*e.args[0], scope))
                left = u'(' + left + u')' + QLatin1String(Collate);
            QStringList items;
            for (int i = 1; i < e.args.size(); ++i)
                items.append(value(*e.args[i], scope));
            return u'(' + left + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.join(QStringLiteral(", ")) + QStringLiteral("))");
        }
        case Expr::InSelect: {
            QString left = value(*e.args[0], scope);
            if (!isDirectColumn(*e.args[0], scope))
                left = u'(' + left + u')' + QLatin1String(Collate);
            return u'(' + left + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + subselect(*e.select, scope) + QStringLiteral("))");
        }
        case Expr::Exists:
            // EXISTS needs only truth, so the subquery is rendered through subselect with this
            // scope as parent.
            return QStringLiteral("EXISTS (") + subselect(*e.select, scope) + u')';
        case Expr::IsNull:
            return u'(' + value(*e.args[0], scope) + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        // Only IsNull reaches this case, and it must have exactly one argument.
        case Expr::Function: // IsNull(x)
            if (e.args.size() != 1)
                undefinedFunction(e.text);
            return u'(' + value(*e.args[0], scope) + QStringLiteral(" IS NULL)");
        default:
            break;
        }
    }
    // And and Or whose operands are not Yes/No are still joined with logical AND/OR here, because
    // a condition needs truth and not a bitwise result.
    if (e.kind == Expr::Binary && (e.op == Op::And || e.op == Op::Or))
        return u'(' + condition(*e.args[0], scope) + u' ' + sqliteText(e.op) + u' ' + condition(*e.args[1], scope) + u')';
    if (e.kind == Expr::Unary && e.op == Op::Not)
        return QStringLiteral("(NOT ") + condition(*e.args[0], scope) + u')';
    // Any other expression is used as its value, which SQLite treats as true when it is non-zero;
    // Jet's -1 therefore counts as true.
    return value(e, scope);
}

// True only when the bound is a parameter, a date literal or a string, and the other side is a
// direct column of Date type.
bool SqlEmitter::isDateBound(const Expr& column, const Expr& bound, const Scope& scope)
{
    switch (bound.kind) {
    case Expr::Parameter:
    case Expr::Date:
    case Expr::String:
        break;
    default:
        return false;
    }
    return isDirectColumn(column, scope) && typeOf(column, scope) == JetType::Date;
}

// Renders one of the six comparisons. When neither side is a direct column and the two sides are
// not both numeric, the left side gets the collation. For example, UCase(a) = 'x' becomes
// ((vp_ucase(a)) COLLATE JETTEXT = 'x'). A range comparison between a Date column and a literal
// bound gets the same likely() marking as BETWEEN.
QString SqlEmitter::comparison(const Expr& e, const Scope& scope)
{
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    QString left = value(a, scope);
    const QString right = value(b, scope);
    // Text compares without regard to case: columns carry that rule themselves, everything
    // else gets it here. Numbers ignore a collation.
    if (!isDirectColumn(a, scope) && !isDirectColumn(b, scope)) {
        const JetType ta = typeOf(a, scope), tb = typeOf(b, scope);
        if (!isNumericType(ta) || !isNumericType(tb))
            left = u'(' + left + u')' + QLatin1String(Collate);
    }
    const QString sql = u'(' + left + u' ' + sqliteText(e.op) + u' ' + right + u')';
    const bool range = e.op == Op::Less || e.op == Op::Greater || e.op == Op::LessOrEqual || e.op == Op::GreaterOrEqual;
    if (range && (isDateBound(a, b, scope) || isDateBound(b, a, scope)))
        return QStringLiteral("likely") + sql;
    return sql;
}

// A match in a fields list is written as a numbered parameter, so field index 0 becomes ?1. A
// source with substitutes is replaced by the substitute expression for that column. A resolved
// column is written as "exposed"."column". An unresolved name is quoted as written and left for
// SQLite to match, for example against an output alias.
QString SqlEmitter::column(const Expr& e, const Scope& scope)
{
    const Resolved r = resolve(e, scope);
    if (r.field >= 0)
        return QStringLiteral("?%1").arg(r.field + 1);
    if (r.ambiguous)
        throw DaoError(3079, QStringLiteral("The specified field '%1' could refer to more than one "
                                            "table listed in the FROM clause of your SQL statement.")
                                 .arg(e.text));
    if (r.source && !r.source->substitutes.isEmpty())
        return u'(' + r.source->substitutes[r.column] + u')';
    if (r.source)
        return quote(r.source->exposed) + u'.' + quote(r.source->columns[r.column].name);
    if (!e.qualifier.isEmpty())
        return quote(e.qualifier) + u'.' + quote(e.text);
    return quote(e.text);
}

QString SqlEmitter::value(const Expr& e, const Scope& scope)
{
    // A condition is true as 1 in SQLite, so negating it gives Jet's -1 for True and 0 for False.
    // For example, a = 1 becomes (-((a = 1))). For IsNull, condition already returns a
    // parenthesised form, so only one pair of parentheses is added.
    if (isBoolean(e)) {
        // Jet's True is -1.
        if (e.kind == Expr::Function)
            return QStringLiteral("(-") + condition(e, scope) + u')';
        return QStringLiteral("(-(") + condition(e, scope) + QStringLiteral("))");
    }
    switch (e.kind) {
    case Expr::Null:
        return QStringLiteral("NULL");
    case Expr::Number:
        return e.text;
    case Expr::String:
        return literal(e.text);
    case Expr::Date:
        return literal(e.text);
    case Expr::Boolean:
        // A Boolean literal holds -1 or 0, as the parser stores it.
        return QString::number(e.number);
    case Expr::Parameter:
        // Keeps the parser's 1-based position, so the third "?" is bound as ?3.
        return QStringLiteral("?%1").arg(e.number);
    case Expr::Column:
        return column(e, scope);
    case Expr::Star:
        throw DaoError(3075, QStringLiteral("Syntax error in query expression '*'."));
    case Expr::Unary:
        switch (e.op) {
        case Op::Not:
            // Bitwise complement works as Jet's Not on both numbers and Yes/No values: ~0 is -1
            // and ~(-1) is 0.
            return QStringLiteral("(~") + value(*e.args[0], scope) + u')';
        case Op::Negate:
            return QStringLiteral("(-") + value(*e.args[0], scope) + u')';
        default:
            // Only Identity is left here, and unary "+" leaves its operand unchanged.
            return value(*e.args[0], scope);
        }
    case Expr::Binary:
        return arithmetic(e, scope);
    case Expr::Subquery:
        return u'(' + subselect(*e.select, scope) + u')';
    case Expr::Function:
        return function(e, scope);
    default:
        break;
    }
    // Like, Between and the other Yes/No kinds were already handled by the isBoolean branch above,
    // so reaching this line means the kind cannot stand as a value.
    throw DaoError(3075, QStringLiteral("Syntax error in query expression."));
}

QString SqlEmitter::arithmetic(const Expr& e, const Scope& scope)
{
    if (e.op == Op::Concat) {
        // Flatten a chain of "&" into one call: the result is Null only when every part is.
        QStringList parts;
        // Nested "&" nodes are walked left to right, so a & b & c becomes vp_concat(a, b, c).
        // Currency and Date parts are wrapped in vp_cstr with the same 'C' and 'D' tags that CStr
        // uses.
        std::function<void(const Expr&)> collect = [&](const Expr& x) {
            if (x.kind == Expr::Binary && x.op == Op::Concat) {
                collect(*x.args[0]);
                collect(*x.args[1]);
            } else {
                const JetType t = typeOf(x, scope);
                QString v = value(x, scope);
                if (t == JetType::Currency)
                    v = QStringLiteral("vp_cstr(") + v + QStringLiteral(", 'C')");
                else if (t == JetType::Date)
                    v = QStringLiteral("vp_cstr(") + v + QStringLiteral(", 'D')");
                parts.append(v);
            }
        };
        collect(e);
        return QStringLiteral("vp_concat(") + parts.join(QStringLiteral(", ")) + u')';
    }
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    // Applied to numbers, the logical operators are bitwise. Xor is (x|y)&~(x&y): 5 Xor 3 gives 7
    // & ~1, which is 6. Eqv is the complement of that. Imp is ~x | y: True Imp False gives ~(-1) |
    // 0, which is 0.
    if (isLogical(e.op)) {
        const QString x = value(a, scope), y = value(b, scope);
        switch (e.op) {
        case Op::And:
            return u'(' + x + QStringLiteral(" & ") + y + u')';
        case Op::Or:
            return u'(' + x + QStringLiteral(" | ") + y + u')';
        case Op::Xor:
            return QStringLiteral("((") + x + QStringLiteral(" | ") + y + QStringLiteral(") & ~(") + x + QStringLiteral(" & ") + y + QStringLiteral("))");
        case Op::Eqv:
            return QStringLiteral("(~((") + x + QStringLiteral(" | ") + y + QStringLiteral(") & ~(") + x + QStringLiteral(" & ") + y + QStringLiteral(")))");
        default: // Imp
            return QStringLiteral("((~") + x + QStringLiteral(") | ") + y + u')';
        }
    }
    const JetType ta = typeOf(a, scope), tb = typeOf(b, scope);
    const QString x = value(a, scope), y = value(b, scope);
    // Native SQL arithmetic is used only when both sides are numeric; otherwise Add and Subtract
    // go through vp_add and vp_sub. exact holds only when the promoted type is Currency, so
    // Currency * Long becomes round((a * b), 4), while Currency * Double is not rounded.
    const bool numeric = isNumericType(ta) && isNumericType(tb);
    const bool exact = numeric && (ta == JetType::Currency || tb == JetType::Currency)
        && promote(ta, tb) == JetType::Currency;
    switch (e.op) {
    case Op::Add:
    case Op::Subtract:
        if (!numeric)
            return (e.op == Op::Add ? QStringLiteral("vp_add(") : QStringLiteral("vp_sub(")) + x + QStringLiteral(", ") + y + u')';
        [[fallthrough]];
    case Op::Multiply: {
        const QString r = u'(' + x + u' ' + sqliteText(e.op) + u' ' + y + u')';
        return exact ? QStringLiteral("round(") + r + QStringLiteral(", 4)") : r;
    }
    // Divide, IntDivide, Mod and Power are always written as calls, whatever the operand types.
    case Op::Divide:
        return QStringLiteral("vp_div(") + x + QStringLiteral(", ") + y + u')';
    case Op::IntDivide:
        return QStringLiteral("vp_intdiv(") + x + QStringLiteral(", ") + y + u')';
    case Op::Mod:
        return QStringLiteral("vp_mod(") + x + QStringLiteral(", ") + y + u')';
    case Op::Power:
        return QStringLiteral("vp_pow(") + x + QStringLiteral(", ") + y + u')';
    default:
        return comparison(e, scope);
    }
}

// True when every row of a group must share this column's value. That holds when the column
// belongs to a base table of this scope's own sources, and every primary key column of that table
// is NOT NULL and appears as a plain column in GROUP BY. A table without a primary key, or with a
// nullable key column, gives false.
bool SqlEmitter::isConstantInGroup(const Expr& column, const Scope& scope) const
{
    if (column.kind != Expr::Column || !scope.groupBy)
        return false;
    const Resolved r = resolve(column, scope);
    if (!r.source || !r.source->table)
        return false;
    bool own = false;
    // A column resolved through an outer scope is not constant within this query's groups, however
    // that query is grouped.
    for (const Source& src : scope.sources)
        own = own || &src == r.source;
    if (!own)
        return false;
    int keyColumns = 0;
    for (const CatalogColumn& key : r.source->table->columns) {
        if (!key.primaryKey)
            continue;
        if (!key.notNull)
            return false;
        ++keyColumns;
        bool grouped = false;
        for (const ExprPtr& g : *scope.groupBy) {
            if (g->kind != Expr::Column)
                continue;
            const Resolved gr = resolve(*g, scope);
            grouped = grouped
                || (gr.source == r.source
                    && r.source->columns[gr.column].name.compare(key.name, Qt::CaseInsensitive) == 0);
        }
        if (!grouped)
            return false;
    }
    return keyColumns > 0;
}

// Renders a function call. arg renders one argument as a value, and need throws the argument-count
// error when argc lies outside [lo, hi].
QString SqlEmitter::function(const Expr& e, const Scope& scope)
{
    const QString& n = e.text;
    const int argc = int(e.args.size());
    auto arg = [&](int i) { return value(*e.args[i], scope); };
    auto need = [&](int lo, int hi) {
        if (argc < lo || argc > hi)
            throw DaoError(3075, QStringLiteral("Wrong number of arguments used with function in "
                                                "query expression '%1'.").arg(n));
    };
    if (n == QStringLiteral("COUNT")) {
        if (e.star)
            return QStringLiteral("count(*)");
        need(1, 1);
        return QStringLiteral("count(%1%2)").arg(e.distinct ? QStringLiteral("DISTINCT ") : QString(), arg(0));
    }
    if (n == QStringLiteral("SUM") || n == QStringLiteral("AVG") || n == QStringLiteral("MIN") || n == QStringLiteral("MAX") || n == QStringLiteral("FIRST") || n == QStringLiteral("LAST")) {
        need(1, 1);
        // The first and the last row of a group agree on such a column: it is read as it stands,
        // without keeping a copy of every row's value.
        if ((n == QStringLiteral("FIRST") || n == QStringLiteral("LAST")) && !e.distinct && isConstantInGroup(*e.args[0], scope))
            return arg(0);
        // The six aggregates and the SQL functions written in their place; DISTINCT is carried
        // inside the call.
        static const QHash<QString, QString> names = {
            {QStringLiteral("SUM"), QStringLiteral("vp_sum")}, {QStringLiteral("AVG"), QStringLiteral("vp_avg")},
            {QStringLiteral("MIN"), QStringLiteral("min")},    {QStringLiteral("MAX"), QStringLiteral("max")},
            {QStringLiteral("FIRST"), QStringLiteral("vp_first")}, {QStringLiteral("LAST"), QStringLiteral("vp_last")}};
        return names.value(n) + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')';
    }
    if (n == QStringLiteral("ISNULL")) {
        // IsNull used as a value gives -1 or 0, which matches what value writes for the Yes/No
        // form.
        need(1, 1);
        return QStringLiteral("(-(") + arg(0) + QStringLiteral(" IS NULL))");
    }
    if (n == QStringLiteral("IIF")) {
        need(3, 3);
        // The test is rendered as a condition and both branches as values. Only the chosen
        // branch's value is returned by the CASE.
        return QStringLiteral("(CASE WHEN ") + condition(*e.args[0], scope) + QStringLiteral(" THEN ") + arg(1) + QStringLiteral(" ELSE ") + arg(2) + QStringLiteral(" END)");
    }
    if (n == QStringLiteral("SWITCH")) {
        // need(2, 1) can never pass, so an odd count or fewer than two arguments always throws the
        // argument-count error. Switch(a, 1, b, 2) becomes (CASE WHEN a THEN 1 WHEN b THEN 2 END);
        // with no ELSE, a row matching no test gives Null.
        if (argc < 2 || argc % 2)
            need(2, 1);
        QString s = QStringLiteral("(CASE");
        for (int i = 0; i < argc; i += 2)
            s += QStringLiteral(" WHEN ") + condition(*e.args[i], scope) + QStringLiteral(" THEN ") + arg(i + 1);
        return s + QStringLiteral(" END)");
    }
    if (n == QStringLiteral("CHOOSE")) {
        need(2, 64);
        // Choose(2, 'a', 'b') becomes (CASE vp_clng(2) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END). An
        // index outside 1 to n matches no WHEN and gives Null.
        QString s = QStringLiteral("(CASE vp_clng(") + arg(0) + u')';
        for (int i = 1; i < argc; ++i)
            s += QStringLiteral(" WHEN %1 THEN ").arg(i) + arg(i);
        return s + QStringLiteral(" END)");
    }
    if (n == QStringLiteral("NZ")) {
        need(1, 2);
        if (argc == 2)
            return QStringLiteral("coalesce(") + arg(0) + QStringLiteral(", ") + arg(1) + u')';
        // With one argument, Null becomes 0 for a numeric argument and '' for any other type,
        // Unknown included.
        return QStringLiteral("coalesce(") + arg(0) + (isNumericType(typeOf(*e.args[0], scope)) ? QStringLiteral(", 0)") : QStringLiteral(", '')"));
    }
    if (n == QStringLiteral("FORMAT")) {
        need(1, 2);
        const JetType t = typeOf(*e.args[0], scope);
        // The type tag passed as the third argument: 'D' for Date, 'C' for Currency, 'B' for
        // Yes/No, and '' otherwise. A missing format string is passed as ''.
        const QString kind = t == JetType::Date ? QStringLiteral("'D'")
            : t == JetType::Currency            ? QStringLiteral("'C'")
            : t == JetType::Boolean             ? QStringLiteral("'B'")
                                                : QStringLiteral("''");
        return QStringLiteral("vp_format(") + arg(0) + QStringLiteral(", ") + (argc > 1 ? arg(1) : QStringLiteral("''")) + QStringLiteral(", ") + kind + u')';
    }
    if (n == QStringLiteral("CSTR")) {
        need(1, 1);
        const JetType t = typeOf(*e.args[0], scope);
        // Uses the same 'D' and 'C' tags as Format; every other type is passed with ''.
        return QStringLiteral("vp_cstr(") + arg(0) + (t == JetType::Date ? QStringLiteral(", 'D')") : t == JetType::Currency ? QStringLiteral(", 'C')") : QStringLiteral(", '')"));
    }
    if (n == QStringLiteral("LEFT")) {
        need(2, 2);
        // SQLite's substr counts from 1 as Jet does, so Left(s, n) is substr(s, 1, n) and Mid
        // passes its start and optional length through unchanged.
        return QStringLiteral("substr(") + arg(0) + QStringLiteral(", 1, ") + arg(1) + u')';
    }
    if (n == QStringLiteral("MID")) {
        need(2, 3);
        return QStringLiteral("substr(") + arg(0) + QStringLiteral(", ") + arg(1) + (argc > 2 ? QStringLiteral(", ") + arg(2) : QString()) + u')';
    }
    if (n == QStringLiteral("TRIM") || n == QStringLiteral("LTRIM") || n == QStringLiteral("RTRIM")) {
        need(1, 1);
        // The lower-cased name is SQLite's function, given an explicit ' ' so that only spaces are
        // removed.
        return n.toLower() + u'(' + arg(0) + QStringLiteral(", ' ')");
    }
    if (n == QStringLiteral("INSTR")) {
        need(2, 4);
        // With two arguments the start position 1 is put first. Otherwise only the first three
        // arguments are written; a fourth, when given, passes need but is not written.
        if (argc == 2)
            return QStringLiteral("vp_instr(1, ") + arg(0) + QStringLiteral(", ") + arg(1) + u')';
        return QStringLiteral("vp_instr(") + arg(0) + QStringLiteral(", ") + arg(1) + QStringLiteral(", ") + arg(2) + u')';
    }
    if (n == QStringLiteral("CDBL") || n == QStringLiteral("CSNG")) {
        need(1, 1);
        // CDbl and CSng both become a REAL cast, which matches the Double type that typeOf gives
        // them.
        return QStringLiteral("CAST(") + arg(0) + QStringLiteral(" AS REAL)");
    }
    if (n == QStringLiteral("CCUR")) {
        need(1, 1);
        return QStringLiteral("vp_ccur(") + arg(0) + u')';
    }
    if (n == QStringLiteral("CBOOL")) {
        need(1, 1);
        // CBool turns the condition's truth into Jet's -1 or 0.
        return QStringLiteral("(CASE WHEN ") + condition(*e.args[0], scope) + QStringLiteral(" THEN -1 ELSE 0 END)");
    }
    if (n == QStringLiteral("CVAR")) {
        need(1, 1);
        // CVar returns its argument unchanged, and typeOf also passes the argument's type through.
        return arg(0);
    }
    if (n == QStringLiteral("DATE") || n == QStringLiteral("NOW") || n == QStringLiteral("TIME")) {
        need(0, 0);
        // Writes the first letter of the name as the mode: vp_now('D'), vp_now('N') or
        // vp_now('T').
        return QStringLiteral("vp_now('") + n.left(1) + QStringLiteral("')");
    }
    // A name handled by none of the cases above is looked up in the mapping table and written as
    // that SQL function with its arguments in order.
    for (const SimpleFunction& f : SimpleFunctions) {
        if (n == QLatin1String(f.jet)) {
            need(f.minArgs, f.maxArgs);
            QStringList args;
            for (int i = 0; i < argc; ++i)
                args.append(arg(i));
            return QLatin1String(f.sql) + u'(' + args.join(QStringLiteral(", ")) + u')';
        }
    }
    undefinedFunction(n);
}

// Renders a value to be stored in a column of type target. For Yes/No, a Null literal is written
// as 0. A Null literal for any other type stays NULL, without conversion.
QString SqlEmitter::valueFor(const Expr& e, const Scope& scope, JetType target)
{
    // A Yes/No column is never Null: Null and anything not True is written as 0.
    if (target == JetType::Boolean && e.kind == Expr::Null)
        return QStringLiteral("0");
    const QString v = value(e, scope);
    return e.kind == Expr::Null ? v : converted(v, target);
}

// Only Currency and Yes/No targets get a conversion call; every other type is returned unchanged.
QString SqlEmitter::converted(const QString& value, JetType target)
{
    // Amounts are rounded to four decimals and refused beyond the range kept exactly.
    if (target == JetType::Currency)
        return QStringLiteral("vp_ccur(") + value + u')';
    if (target == JetType::Boolean)
        return QStringLiteral("vp_bool(") + value + u')';
    return value;
}

// A direct column, or a numeric or Date value, sorts as it is. Text and Unknown values get the
// collation so that they sort without regard to case.
QString SqlEmitter::sortKey(const Expr& e, const Scope& scope)
{
    const QString v = value(e, scope);
    if (isDirectColumn(e, scope))
        return v;
    if (isNumericType(typeOf(e, scope)) || typeOf(e, scope) == JetType::Date)
        return v;
    return u'(' + v + u')' + QLatin1String(Collate);
}

// Builds the GROUP BY key for one expression. Non-text values use sortKey, and a text column that
// is a primary key of its table stays as it is. Any other text is wrapped in vp_groupkey, so that
// values differing only in case fall into one group.
QString SqlEmitter::groupKey(const Expr& e, const Scope& scope)
{
    // Text groups on its collation key: the same groups in the same order, sorted by plain
    // byte compares. A one-column key's own index already gives the order, so it stays.
    if (!isTextType(typeOf(e, scope)))
        return sortKey(e, scope);
    if (e.kind == Expr::Column) {
        const Resolved r = resolve(e, scope);
        if (r.source && r.source->table) {
            const int c = r.source->table->findColumn(r.source->columns[r.column].name);
            if (c >= 0 && r.source->table->columns[c].primaryKey)
                return sortKey(e, scope);
        }
    }
    return QStringLiteral("vp_groupkey(") + value(e, scope) + u')';
}

// ---- FROM ---------------------------------------------------------------------------------

QString SqlEmitter::from(const QList<TableRefPtr>& list, Scope& scope, const Expr* where)
{
    // The push-down plan is made from the WHERE before any table is rendered. m_pushCandidates is
    // cleared once the whole list is rendered, so no entry carries over into a later FROM.
    if (where)
        planPushDown(list, *where);
    QStringList parts;
    // Tables listed with commas stay comma-joined, which SQLite reads as a cross join.
    for (const TableRefPtr& t : list)
        parts.append(tableRef(*t, scope));
    m_pushCandidates.clear();
    return parts.join(QStringLiteral(", "));
}

// With withSql false, only sources are registered in scope and an empty string is returned;
// columnsOf uses that mode. With withSql true, the FROM text is also built.
QString SqlEmitter::tableRef(const TableRef& ref, Scope& scope, bool withSql)
{
    if (ref.kind == TableRef::Join) {
        // The side that gets Nulls for a row without its match.
        const int rightJoin = ref.joinType == TableRef::JoinType::Right ? 1 : 0;
        const int leftJoin = ref.joinType == TableRef::JoinType::Left ? 1 : 0;
        m_outerJoinDepth += rightJoin;
        const QString left = tableRef(*ref.left, scope, withSql);
        m_outerJoinDepth += leftJoin - rightJoin;
        QString right = tableRef(*ref.right, scope, withSql);
        m_outerJoinDepth -= leftJoin;
        if (!withSql)
            return QString();
        // A join nested on the right side is parenthesised so that it binds before this join.
        if (ref.right->kind == TableRef::Join)
            right = u'(' + right + u')';
        // The ON condition is rendered after both sides have been registered, so it can name
        // columns of either side.
        return left + u' ' + sqliteText(ref.joinType) + QStringLiteral(" JOIN ") + right + QStringLiteral(" ON ") + condition(*ref.on, scope);
    }
    Source src;
    src.outerJoined = m_outerJoinDepth > 0;
    if (ref.kind == TableRef::Subquery) {
        // A subquery without an alias is named after the number of sources registered so far, so
        // the third source becomes vpsub2.
        src.exposed = ref.alias.isEmpty() ? QStringLiteral("vpsub%1").arg(scope.sources.size()) : ref.alias;
        SqlEmitter inner(m_catalog, m_depth + 1);
        if (!withSql) {
            // The columns are worked out with no parent scope, so a derived table cannot refer to
            // the outer query's columns.
            src.columns = inner.columnsOf(*ref.select, nullptr);
            scope.sources.append(src);
            return QString();
        }
        const QString sql = derivedSelect(*ref.select, src, int(scope.sources.size()));
        scope.sources.append(src);
        return derivedSource(sql, src.exposed);
    }
    // The columns of a base table are copied from the catalog and labelled with the exposed name,
    // which the star expansion and addKeys match against.
    src.exposed = ref.alias.isEmpty() ? ref.name : ref.alias;
    if (const CatalogTable* t = m_catalog.findTable(ref.name)) {
        src.table = t;
        for (const CatalogColumn& c : t->columns) {
            OutputColumn oc;
            oc.name = c.name;
            oc.type = c.type;
            oc.size = c.size;
            oc.table = src.exposed;
            oc.baseColumn = c.name;
            src.columns.append(oc);
        }
        scope.sources.append(src);
        // The catalog's SQL name is aliased to the exposed name, which is the alias when there is
        // one and the name as written otherwise.
        if (!t->linked && ref.alias.isEmpty())
            return t->sqlName() + QStringLiteral(" AS ") + quote(ref.name);
        return t->sqlName() + QStringLiteral(" AS ") + quote(src.exposed);
    }
    if (auto q = m_catalog.findQuery(ref.name)) {
        // A stored query is parsed and inlined as a derived table. Anything other than a plain
        // SELECT, or one with TRANSFORM or INTO, is reported as an unknown table.
        SqlParser parser(*q);
        const Statement st = parser.parseStatement();
        if (st.kind != Statement::Select || st.select->transform || !st.select->into.isEmpty())
            throwUnknownTable(ref.name);
        if (!withSql) {
            src.columns = SqlEmitter(m_catalog, m_depth + 1).columnsOf(*st.select, nullptr);
            // The columns are relabelled with the exposed name so that qualified references and
            // T.* match this source.
            for (OutputColumn& c : src.columns)
                c.table = src.exposed;
            scope.sources.append(src);
            return QString();
        }
        const QString sql = derivedSelect(*st.select, src, int(scope.sources.size()));
        for (OutputColumn& c : src.columns)
            c.table = src.exposed;
        scope.sources.append(src);
        return derivedSource(sql, src.exposed);
    }
    throwUnknownTable(ref.name);
}

// Derived bodies are named by their position in the body list: index 0 gives "vpw0".
QString SqlEmitter::derivedName(int index)
{
    return quote(QStringLiteral("vpw%1").arg(index));
}

// Without a body list, the derived SELECT is written inline as (sql) AS "alias". With one,
// identical SQL text is stored only once: two references to the same body both use "vpw0", each
// with its own alias.
QString SqlEmitter::derivedSource(const QString& sql, const QString& exposed)
{
    if (!m_derivedBodies)
        return u'(' + sql + QStringLiteral(") AS ") + quote(exposed);
    qsizetype i = m_derivedBodies->indexOf(sql);
    if (i < 0) {
        i = m_derivedBodies->size();
        m_derivedBodies->append(sql);
    }
    return derivedName(int(i)) + QStringLiteral(" AS ") + quote(exposed);
}

// ---- SELECT -------------------------------------------------------------------------------

QString SqlEmitter::subselect(const SelectStmt& s, const Scope& scope, QList<OutputColumn>* columns)
{
    // A nested emitter gets this scope as parent so that correlated names resolve. The output
    // columns are kept in a local list unless the caller asks for them.
    QList<OutputColumn> local;
    return SqlEmitter(m_catalog, m_depth + 1).select(s, &scope, columns ? columns : &local);
}

QList<SqlEmitter::SelectColumn> SqlEmitter::selectColumns(const SelectStmt& s, const Scope& scope, bool withSql)
{
    // Output columns: expand stars, name and type each one.
    QList<SelectColumn> items;
    // Unnamed expression columns are numbered from 1000 in order, giving Expr1000, Expr1001 and so
    // on.
    int exprNo = 1000;
    for (const SelectItem& si : s.items) {
        if (si.expr->kind == Expr::Star) {
            bool found = false;
            // An unqualified star expands every source in order; a qualified one expands only the
            // matching source. A qualifier that matches no source is reported as an unknown table.
            for (const Source& src : scope.sources) {
                if (!si.expr->qualifier.isEmpty()
                    && src.exposed.compare(si.expr->qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                found = true;
                for (const OutputColumn& c : src.columns) {
                    SelectColumn it;
                    it.sql = quote(src.exposed) + u'.' + quote(c.name);
                    it.column = c;
                    it.column.table = src.exposed;
                    it.column.baseColumn = c.name;
                    // A starred column is an exact group key when it is not text, or when it comes
                    // from a base table, whose column carries its own collation.
                    it.exactKey = !isTextType(c.type) || src.table;
                    items.append(it);
                }
            }
            if (!found)
                throwUnknownTable(si.expr->qualifier);
            continue;
        }
        SelectColumn it;
        // The type is worked out before the name, because a bare column takes its name, size,
        // table and base column from the source it resolves to.
        it.column.type = typeOf(*si.expr, scope);
        if (si.expr->kind == Expr::Column) {
            const Resolved r = resolve(*si.expr, scope);
            if (r.source) {
                const OutputColumn& c = r.source->columns[r.column];
                it.column.name = c.name;
                it.column.size = c.size;
                it.column.table = r.source->exposed;
                it.column.baseColumn = c.name;
            } else {
                it.column.name = si.expr->text;
            }
        }
        // An alias always names the output. A bare column keeps its own name, and any other
        // expression without an alias gets the next ExprNNNN name.
        if (!si.alias.isEmpty()) {
            it.column.name = si.alias;
            it.named = true;
        } else if (si.expr->kind != Expr::Column) {
            it.column.name = QStringLiteral("Expr%1").arg(exprNo++);
        }
        if (withSql)
            it.sql = value(*si.expr, scope);
        // Text groups without regard to case, as the columns of tables compare it; other text
        // only where no two of its values differ in case alone.
        it.exactKey = !isTextType(it.column.type) || isCaseStable(*si.expr, scope);
        if (si.expr->kind == Expr::Column) {
            const Resolved r = resolve(*si.expr, scope);
            it.exactKey = it.exactKey || (r.source && r.source->table);
        }
        items.append(it);
    }
    // A name that several unnamed columns share becomes "Table.Column".
    QList<bool> repeated(items.size(), false);
    // Only unaliased columns that have an owning table take part. SELECT A.Id, B.Id therefore
    // yields "A.Id" and "B.Id", while an aliased column keeps its alias even when another column
    // shares it.
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].named || items[i].column.table.isEmpty())
            continue;
        for (int j = 0; j < items.size(); ++j)
            if (i != j && !items[j].named && !items[j].column.table.isEmpty()
                && items[j].column.name.compare(items[i].column.name, Qt::CaseInsensitive) == 0)
                repeated[i] = true;
    }
    for (int i = 0; i < items.size(); ++i)
        if (repeated[i])
            items[i].column.name = items[i].column.table + u'.' + items[i].column.baseColumn;
    return items;
}

QList<OutputColumn> SqlEmitter::columnsOf(const SelectStmt& s, const Scope* parent)
{
    // Registers the FROM list and names the output without rendering any SQL. The result is the
    // same column list that select would report.
    Scope scope;
    scope.parent = parent;
    for (const TableRefPtr& t : s.from)
        tableRef(*t, scope, false);
    QList<OutputColumn> columns;
    for (const SelectColumn& c : selectColumns(s, scope, false))
        columns.append(c.column);
    return columns;
}

void SqlEmitter::addKeys(const Scope& scope, QStringList& selectList, QList<OutputColumn>& columns,
                         QList<KeySource>& keys)
{
    // The rowid of every base table follows the visible columns.
    const int visible = int(columns.size());
    keys.clear();
    for (const Source& src : scope.sources) {
        if (!src.table)
            continue;
        KeySource k;
        k.sqlName = src.table->sqlName();
        k.tableName = src.table->name;
        k.keyColumn = visible + int(keys.size());
        selectList.append(quote(src.exposed) + QStringLiteral(".rowid AS ") + quote(QStringLiteral("__vpk%1").arg(keys.size())));
        keys.append(k);
    }
    // Each output column records which base table's key identifies it. With FROM T, (subquery) S,
    // U, columns of T get 0, columns of U get 1, and columns of S or computed columns get -1.
    for (OutputColumn& c : columns) {
        c.keySource = -1;
        if (c.table.isEmpty())
            continue;
        int n = 0;
        for (const Source& src : scope.sources) {
            if (!src.table)
                continue;
            if (src.exposed.compare(c.table, Qt::CaseInsensitive) == 0) {
                c.keySource = n;
                break;
            }
            ++n;
        }
    }
}

QString SqlEmitter::orderBy(const SelectStmt& s, const QList<OutputColumn>& columns, const Scope& aliasScope)
{
    QStringList o;
    for (const OrderItem& oi : s.orderBy) {
        QString key;
        const Expr& e = *oi.expr;
        int aliasIndex = -1;
        // A number orders by output position and is 1-based, so ORDER BY 2 picks columns[1].
        if (e.kind == Expr::Number) {
            aliasIndex = e.text.toInt() - 1;
        } else if (e.kind == Expr::Column) {
            for (int i = 0; i < columns.size(); ++i) {
                const OutputColumn& c = columns[i];
                const bool byName = e.qualifier.isEmpty() && c.name.compare(e.text, Qt::CaseInsensitive) == 0;
                const bool byQualified = !e.qualifier.isEmpty()
                    && c.table.compare(e.qualifier, Qt::CaseInsensitive) == 0
                    && c.baseColumn.compare(e.text, Qt::CaseInsensitive) == 0;
                // Within a UNION, a qualified reference such as T.Name also matches the output
                // column taken from T's Name.
                if (byName || (s.unionNext && byQualified)) {
                    aliasIndex = i;
                    break;
                }
            }
        }
        if (aliasIndex >= 0 && aliasIndex < columns.size()) {
            const OutputColumn& c = columns[aliasIndex];
            key = quote(c.name);
            // Output columns without an owning table that are not numeric or Date get the
            // collation, so computed text sorts without regard to case.
            if (c.table.isEmpty() && !isNumericType(c.type) && c.type != JetType::Date)
                key += QLatin1String(Collate);
        } else if (s.unionNext) {
            // Every ORDER BY term of a UNION must name an output column; anything else throws.
            throw DaoError(3138, QStringLiteral("Syntax error in ORDER BY clause."));
        } else {
            key = sortKey(e, aliasScope);
            // Text sorted as it is grouped takes its group key, which sorts the same way: SQLite
            // then reads the groups in their order instead of sorting them again.
            if (isTextType(typeOf(e, aliasScope))) {
                const QString v = value(e, aliasScope);
                for (const ExprPtr& g : s.groupBy)
                    if (value(*g, aliasScope) == v) {
                        key = groupKey(e, aliasScope);
                        break;
                    }
            }
        }
        if (oi.direction == OrderItem::Direction::Descending)
            key += QStringLiteral(" DESC");
        o.append(key);
    }
    return QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
}

QString SqlEmitter::select(const SelectStmt& s, const Scope* parent, QList<OutputColumn>* columns,
                           QList<KeySource>* keys, const QList<JetType>* targetTypes)
{
    // The FROM list is rendered first, since every later step resolves names against the sources
    // it registers.
    Scope scope;
    scope.parent = parent;
    const QString fromSql = from(s.from, scope, s.where.get());
    // groupBy is set before the output columns are built, so that First and Last can check
    // isConstantInGroup.
    scope.groupBy = &s.groupBy;
    const QList<SelectColumn> items = selectColumns(s, scope, true);
    // The query counts as an aggregate query when it has GROUP BY or HAVING, or when any non-star
    // output contains an aggregate.
    bool aggregate = !s.groupBy.isEmpty() || s.having;
    for (const SelectItem& si : s.items)
        aggregate = aggregate || (si.expr->kind != Expr::Star && containsAggregate(*si.expr));

    QStringList selectList;
    columns->clear();
    for (int i = 0; i < items.size(); ++i) {
        QString v = items[i].sql;
        // Each output with a target type is passed through converted, so it is stored as vp_ccur
        // or vp_bool would make it.
        if (targetTypes && i < targetTypes->size())
            v = converted(v, (*targetTypes)[i]);
        selectList.append(v + QStringLiteral(" AS ") + quote(items[i].column.name));
        columns->append(items[i].column);
    }
    // Row keys are added only when each output row comes from one row of each base table, which is
    // not the case for aggregate, DISTINCT or UNION queries.
    if (keys && !aggregate && !s.distinct && !s.unionNext)
        addKeys(scope, selectList, *columns, *keys);

    QString sql = QStringLiteral("SELECT ");
    if (s.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += selectList.join(QStringLiteral(", "));
    if (!fromSql.isEmpty())
        sql += QStringLiteral(" FROM ") + fromSql;
    // m_extraWhere is ANDed onto the query's own WHERE, or used alone when there is none.
    if (s.where && !m_extraWhere.isEmpty())
        sql += QStringLiteral(" WHERE (") + condition(*s.where, scope) + QStringLiteral(") AND ") + m_extraWhere;
    else if (s.where)
        sql += QStringLiteral(" WHERE ") + condition(*s.where, scope);
    else if (!m_extraWhere.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_extraWhere;
    // The columns that are whole group keys: a condition on them alone holds for all rows of a
    // group or for none, so it may be applied before grouping.
    m_itemSql.clear();
    m_exactKeys.clear();
    QStringList groupValues;
    // GROUP BY values are gathered only without TOP and without UNION. An item counts as an exact
    // key when its SQL text equals one of them and its exactKey holds. m_itemSql and m_exactKeys
    // line up one to one with the output items.
    if (s.top < 0 && !s.unionNext)
        for (const ExprPtr& e : s.groupBy)
            groupValues.append(value(*e, scope));
    for (const SelectColumn& item : items) {
        m_itemSql.append(item.sql);
        m_exactKeys.append(item.exactKey && groupValues.contains(item.sql));
    }
    // Each GROUP BY term is written through groupKey, so text groups without regard to case.
    if (!s.groupBy.isEmpty()) {
        QStringList g;
        for (const ExprPtr& e : s.groupBy)
            g.append(groupKey(*e, scope));
        sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    // aliasScope adds the output columns as aliases. typeOf can then type an alias used in HAVING
    // or ORDER BY, while column writes the name quoted for SQLite to match against the alias.
    Scope aliasScope = scope;
    aliasScope.aliases = columns;
    if (s.having)
        sql += QStringLiteral(" HAVING ") + condition(*s.having, aliasScope);
    // The UNION branch is rendered with this query's parent scope, not its own. Its column list is
    // discarded, since the output names come from the first branch.
    if (s.unionNext) {
        QList<OutputColumn> other;
        sql += (s.unionAll ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "))
            + SqlEmitter(m_catalog, m_depth + 1).select(*s.unionNext, parent, &other);
    }
    if (!s.orderBy.isEmpty())
        sql += orderBy(s, *columns, aliasScope);
    // TOP n becomes LIMIT n; TOP n PERCENT adds no LIMIT here.
    if (s.top >= 0 && !s.topPercent)
        sql += QStringLiteral(" LIMIT %1").arg(s.top);
    return sql;
}
