/*
 * Turns one SQL statement's token list into a tree of Statement, SelectStmt, TableRef and Expr
 * nodes by recursive descent. The constructor tokenizes the whole text once, and peek and next
 * walk that list with a cursor that never moves past its last token. Parse methods consume tokens
 * through the accept and expect helpers, and a mismatch throws DaoError with a message chosen by
 * errorText. Statements branch on their leading keyword, while expressions go down a ladder of
 * methods, one per precedence level, from IMP to primaries. Parameter markers get numbers in the
 * order they are met, subqueries included, and enter bounds the nesting depth.
 */
#include "platform/db/SqlParser.h"

#include "platform/db/DaoError.h"
#include "platform/db/JetValue.h"

#include <iterator>

namespace {

// Any number not listed here, such as the 3075 used for expression errors, gets the generic
// message quoting at most the first 200 characters of the whole statement, not just the failing
// part.
QString errorText(int error, const QString& sql)
{
    switch (error) {
    case 3131: return QStringLiteral("Syntax error in FROM clause.");
    case 3134: return QStringLiteral("Syntax error in INSERT INTO statement.");
    case 3144: return QStringLiteral("Syntax error in UPDATE statement.");
    case 3128: return QStringLiteral("Specify the table containing the records you want to delete.");
    case 3290: return QStringLiteral("Syntax error in CREATE TABLE statement.");
    case 3292: return QStringLiteral("Syntax error in field definition.");
    case 3293: return QStringLiteral("Syntax error in ALTER TABLE statement.");
    case 3295: return QStringLiteral("Syntax error in DROP TABLE or DROP INDEX.");
    case 3289: return QStringLiteral("Syntax error in CONSTRAINT clause.");
    case 3283: return QStringLiteral("Primary key already exists.");
    case 3129:
        return QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', "
                              "'SELECT', or 'UPDATE'.");
    case 3141:
        return QStringLiteral("The SELECT statement includes a reserved word or an argument name "
                              "that is misspelled or missing, or the punctuation is incorrect.");
    case 3319: return QStringLiteral("Syntax error in union query.");
    case 3138: return QStringLiteral("Syntax error in ORDER BY clause.");
    case 3130: return QStringLiteral("Syntax error in TRANSFORM statement.");
    default:
        return QStringLiteral("Syntax error in query expression '%1'.").arg(sql.left(200));
    }
}

// Every node starts from this helper. Fields other than kind and text keep their defaults until
// the caller sets them.
ExprPtr makeExpr(Expr::Kind kind, const QString& text = QString())
{
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    e->text = text;
    return e;
}

// Builds a Unary or Binary node. The operand order in args is the evaluation order, so for a
// binary operator args[0] is the left side.
ExprPtr makeOperation(Expr::Kind kind, Expr::Operator op, QList<ExprPtr> args)
{
    auto e = makeExpr(kind);
    e->op = op;
    e->args = std::move(args);
    return e;
}

using Op = Expr::Operator;

// One row of OperatorTokens: the spelling, and whether it must match as a keyword or as a
// punctuation symbol.
struct OperatorToken
{
    const char* text;
    bool word; // a keyword, else a symbol
    Op op;
};

// The one place an operator token becomes an operator, in the order of Expr::Operator. "-" and
// "+" are both signs and binary operators; which one is meant, the grammar knows from where it
// stands.
constexpr OperatorToken OperatorTokens[] = {
    {"", false, Op::None},        {"NOT", true, Op::Not},      {"-", false, Op::Negate},
    {"+", false, Op::Identity},   {"IMP", true, Op::Imp},      {"EQV", true, Op::Eqv},
    {"XOR", true, Op::Xor},       {"OR", true, Op::Or},        {"AND", true, Op::And},
    {"=", false, Op::Equal},      {"<>", false, Op::NotEqual}, {"<", false, Op::Less},
    {">", false, Op::Greater},    {"<=", false, Op::LessOrEqual}, {">=", false, Op::GreaterOrEqual},
    {"&", false, Op::Concat},     {"+", false, Op::Add},       {"-", false, Op::Subtract},
    {"MOD", true, Op::Mod},       {"\\", false, Op::IntDivide}, {"*", false, Op::Multiply},
    {"/", false, Op::Divide},     {"^", false, Op::Power}};

// Checks that row i holds operator i and that the table ends at Power. Together these let
// operatorOf index the table by the enum value directly.
constexpr bool inOperatorOrder()
{
    for (std::size_t i = 0; i < std::size(OperatorTokens); ++i)
        if (OperatorTokens[i].op != Op(i))
            return false;
    return OperatorTokens[std::size(OperatorTokens) - 1].op == Op::Power;
}
static_assert(inOperatorOrder(), "OperatorTokens must list every operator in enum order");

// The first of wanted that the token stands for, else None.
Op operatorOf(const SqlToken& t, std::initializer_list<Op> wanted)
{
    // The order of wanted decides ties. For a "-" token with wanted {Add, Subtract}, "+" fails to
    // match and Subtract is returned. The same token with Signs yields Negate.
    for (const Op op : wanted) {
        const OperatorToken& o = OperatorTokens[std::size_t(op)];
        if (o.word ? t.isWord(o.text) : t.isSymbol(o.text))
            return op;
    }
    return Op::None;
}

// The two unary signs. parseUnary and parsePower use this list to check whether a sign stands at
// the cursor.
const std::initializer_list<Op> Signs = {Op::Negate, Op::Identity};

// Words that end a table reference or an expression list, so they are never taken as aliases.
const char* const ClauseWords[] = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "PIVOT",
                                   "INNER", "LEFT", "RIGHT", "JOIN", "ON", "SET", "INTO", "AS",
                                   "VALUES", "SELECT", "AND", "OR", "IN", "WITH", "OUTER", "FULL"};

} // namespace

SqlParser::SqlParser(const QString& sql)
    : m_sql(sql)
    , m_tokens(tokenizeSql(sql))
{
}

// Any position at or past the end clamps to the last token, so lookahead never runs off the list.
// This relies on the list holding at least one token.
const SqlToken& SqlParser::peek(int ahead) const
{
    const int i = std::min(m_pos + ahead, int(m_tokens.size()) - 1);
    return m_tokens[i];
}

SqlToken SqlParser::next()
{
    SqlToken t = peek();
    // The cursor stops on the last token. Calling next at the end keeps returning that same token
    // instead of advancing.
    if (m_pos < m_tokens.size() - 1)
        ++m_pos;
    return t;
}

bool SqlParser::acceptWord(const char* word)
{
    if (peek().isWord(word)) {
        next();
        return true;
    }
    return false;
}

bool SqlParser::acceptSymbol(const char* symbol)
{
    if (peek().isSymbol(symbol)) {
        next();
        return true;
    }
    return false;
}

// The expect forms turn a missing token into a thrown DaoError with the given number. The accept
// forms only report whether the token was there.
void SqlParser::expectWord(const char* word, int error)
{
    if (!acceptWord(word))
        fail(error);
}

void SqlParser::expectSymbol(const char* symbol, int error)
{
    if (!acceptSymbol(symbol))
        fail(error);
}

void SqlParser::fail(int error) const
{
    throw DaoError(error, errorText(error, m_sql));
}

// The counter rises on each nested select, table expression, expression, NOT, sign, parenthesis
// and function call. Reaching 151 levels throws error 3360, which does not go through errorText.
void SqlParser::enter()
{
    // Deep nesting is refused rather than risking the stack.
    if (++m_depth > 150)
        throw DaoError(3360, QStringLiteral("Query is too complex."));
}

// Bracketed identifiers never count as clause words. So [FROM] can serve as an alias, while a bare
// FROM ends the list.
bool SqlParser::atClauseKeyword() const
{
    const SqlToken& t = peek();
    if (t.kind != SqlToken::Identifier || t.bracketed)
        return false;
    for (const char* w : ClauseWords)
        if (t.isWord(w))
            return true;
    return false;
}

Expr::Operator SqlParser::operatorAt(std::initializer_list<Expr::Operator> wanted) const
{
    return operatorOf(peek(), wanted);
}

Expr::Operator SqlParser::acceptOperator(std::initializer_list<Expr::Operator> wanted)
{
    const Op op = operatorAt(wanted);
    if (op != Op::None)
        next();
    return op;
}

// Accepts bracketed and bare identifiers alike. Strings and numbers fail with the caller's error
// number.
QString SqlParser::parseName(int error)
{
    const SqlToken& t = peek();
    if (t.kind != SqlToken::Identifier)
        fail(error);
    return next().text;
}

// ---- statements -------------------------------------------------------------------------

Statement SqlParser::parseStatement()
{
    Statement st;
    const SqlToken& first = peek();
    // A leading "(" is taken as a parenthesized SELECT. Only this top-level call allows TRANSFORM,
    // because every nested parseSelect passes false.
    if (first.isWord("SELECT") || first.isWord("TRANSFORM") || first.isSymbol("(")) {
        st.kind = Statement::Select;
        st.select = parseSelect(true);
    } else if (first.isWord("INSERT")) {
        st = parseInsert();
    } else if (first.isWord("UPDATE")) {
        st = parseUpdate();
    } else if (first.isWord("DELETE")) {
        st = parseDelete();
    } else if (first.isWord("CREATE")) {
        st = parseCreate();
    } else if (first.isWord("ALTER")) {
        st = parseAlter();
    } else if (first.isWord("DROP")) {
        st = parseDrop();
    } else {
        fail(3129);
    }
    // One trailing semicolon is allowed. Anything left after it is a syntax error: 3141 for
    // selects and 3129 for all other kinds.
    acceptSymbol(";");
    if (peek().kind != SqlToken::End)
        fail(st.kind == Statement::Select ? 3141 : 3129);
    // The count covers every parameter in the statement, including those inside subqueries,
    // because m_parameters is shared by the whole parse.
    st.parameterCount = m_parameters;
    return st;
}

// Used for a bare expression rather than a statement. Leftover tokens fail with 3075, and the
// parameter count is not reported.
ExprPtr SqlParser::parseStandaloneExpression()
{
    ExprPtr e = parseExpr();
    if (peek().kind != SqlToken::End)
        fail(3075);
    return e;
}

SelectPtr SqlParser::parseSelect(bool allowTransform)
{
    enter();
    ExprPtr transform;
    QString transformAlias;
    if (allowTransform && acceptWord("TRANSFORM")) {
        // The TRANSFORM expression is held aside until the select and any union are parsed,
        // because PIVOT only follows them.
        transform = parseExpr();
        if (acceptWord("AS"))
            transformAlias = parseName(3130);
    }
    SelectPtr s;
    if (acceptSymbol("(")) {
        s = parseSelect(false);
        expectSymbol(")", 3141);
    } else {
        s = parseSelectBody();
    }
    // Unions chain through recursion: a UNION b UNION c gives a.unionNext = b and b.unionNext = c.
    if (acceptWord("UNION")) {
        s->unionAll = acceptWord("ALL");
        if (!peek().isWord("SELECT") && !peek().isSymbol("("))
            fail(3319);
        // ORDER BY of a union belongs to the whole; parse the rest and move it to the head.
        s->unionNext = parseSelect(false);
        // Because the recursion moves the ORDER BY upward at each level, in a UNION b UNION c
        // ORDER BY x the ORDER BY first moves from c to b and then from b to a. It is moved only
        // when the earlier select has none of its own.
        if (!s->unionNext->orderBy.isEmpty() && s->orderBy.isEmpty()) {
            s->orderBy = s->unionNext->orderBy;
            s->unionNext->orderBy.clear();
        }
    }
    if (transform) {
        s->transform = transform;
        s->transformAlias = transformAlias;
        expectWord("PIVOT", 3130);
        s->pivot = parseExpr();
        if (acceptWord("IN")) {
            expectSymbol("(", 3130);
            do {
                s->pivotIn.append(parseExpr());
            } while (acceptSymbol(","));
            expectSymbol(")", 3130);
        }
    }
    leave();
    return s;
}

SelectPtr SqlParser::parseSelectBody()
{
    auto s = std::make_shared<SelectStmt>();
    expectWord("SELECT", 3141);
    // DISTINCT and DISTINCTROW both map to the same flag.
    if (acceptWord("DISTINCT") || acceptWord("DISTINCTROW"))
        s->distinct = true;
    else
        acceptWord("ALL");
    if (acceptWord("TOP")) {
        // TOP needs a literal number token; an expression or parameter fails with 3141.
        if (peek().kind != SqlToken::Number)
            fail(3141);
        s->top = next().text.toLongLong();
        s->topPercent = acceptWord("PERCENT");
    }
    do {
        SelectItem item;
        item.expr = parseExpr();
        if (acceptWord("AS")) {
            const SqlToken t = next();
            // After AS the alias may be a quoted string as well as an identifier.
            if (t.kind != SqlToken::Identifier && t.kind != SqlToken::String)
                fail(3141);
            item.alias = t.text;
        } else if (peek().kind == SqlToken::Identifier && !atClauseKeyword()
                   && item.expr->kind != Expr::Star) {
            item.alias = next().text;
        }
        s->items.append(item);
    } while (acceptSymbol(","));
    // The clauses are read in one fixed order: INTO, FROM, WHERE, GROUP BY, HAVING, ORDER BY. One
    // that comes out of order is left unread, and parseStatement then rejects the leftover tokens.
    if (acceptWord("INTO"))
        s->into = parseName(3141);
    if (acceptWord("FROM"))
        s->from = parseFromList();
    if (acceptWord("WHERE"))
        s->where = parseExpr();
    if (acceptWord("GROUP")) {
        expectWord("BY", 3141);
        do {
            s->groupBy.append(parseExpr());
        } while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        s->having = parseExpr();
    // ORDER BY has its own error number, 3138, once ORDER has been seen.
    if (peek().isWord("ORDER")) {
        next();
        expectWord("BY", 3138);
        do {
            OrderItem o;
            o.expr = parseExpr();
            if (acceptWord("DESC"))
                o.direction = OrderItem::Direction::Descending;
            else
                acceptWord("ASC");
            s->orderBy.append(o);
        } while (acceptSymbol(","));
    }
    return s;
}

QList<TableRefPtr> SqlParser::parseFromList()
{
    QList<TableRefPtr> list;
    do {
        list.append(parseTableExpr());
    } while (acceptSymbol(","));
    return list;
}

TableRefPtr SqlParser::parseTableExpr()
{
    enter();
    TableRefPtr left = parseTablePrimary();
    // Joins nest to the left, so A JOIN B ON p LEFT JOIN C ON q becomes Join(Join(A, B), C). Each
    // right side is a single primary, which means a nested join on the right needs parentheses.
    for (;;) {
        TableRef::JoinType type = TableRef::JoinType::Inner;
        // INNER counts only when JOIN follows it. Otherwise the loop ends with INNER unread.
        if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
            next();
        } else if (peek().isWord("LEFT") || peek().isWord("RIGHT")) {
            // LEFT or RIGHT, with an optional OUTER, must still be followed by JOIN, or the parse
            // fails with 3131. A bare JOIN stays an inner join.
            type = next().isWord("LEFT") ? TableRef::JoinType::Left : TableRef::JoinType::Right;
            acceptWord("OUTER");
        } else if (!peek().isWord("JOIN")) {
            break;
        }
        expectWord("JOIN", 3131);
        auto j = std::make_shared<TableRef>();
        j->kind = TableRef::Join;
        j->joinType = type;
        j->left = left;
        j->right = parseTablePrimary();
        expectWord("ON", 3131);
        j->on = parseExpr();
        left = j;
    }
    leave();
    return left;
}

TableRefPtr SqlParser::parseTablePrimary()
{
    auto t = std::make_shared<TableRef>();
    // A parenthesized SELECT becomes a subquery with an optional alias. Any other parenthesized
    // content is a table expression, which is returned as it is, and no alias is read after it.
    if (acceptSymbol("(")) {
        if (peek().isWord("SELECT")) {
            t->kind = TableRef::Subquery;
            t->select = parseSelect(false);
            expectSymbol(")", 3131);
            t->alias = parseOptionalAlias();
            return t;
        }
        TableRefPtr inner = parseTableExpr();
        expectSymbol(")", 3131);
        return inner;
    }
    t->kind = TableRef::Table;
    t->name = parseName(3131);
    // owner.table and database.table forms are not ours; a dot here is a syntax error.
    t->alias = parseOptionalAlias();
    return t;
}

QString SqlParser::parseOptionalAlias()
{
    if (acceptWord("AS"))
        return parseName(3131);
    if (peek().kind == SqlToken::Identifier && !atClauseKeyword())
        return next().text;
    return QString();
}

Statement SqlParser::parseInsert()
{
    Statement st;
    st.kind = Statement::Insert;
    next(); // INSERT
    expectWord("INTO", 3134);
    st.table = parseName(3134);
    // A "(" followed by SELECT starts the source query, not a column list. Only a "(" followed by
    // anything else opens the column names.
    if (peek().isSymbol("(") && !peek(1).isWord("SELECT")) {
        next();
        st.columns = parseNameList(3134);
        expectSymbol(")", 3134);
    }
    // VALUES may list several rows, for example VALUES (1, 2), (3, 4). Rows are not checked
    // against the column count here.
    if (acceptWord("VALUES")) {
        do {
            expectSymbol("(", 3134);
            QList<ExprPtr> row;
            do {
                row.append(parseExpr());
            } while (acceptSymbol(","));
            expectSymbol(")", 3134);
            st.values.append(row);
        } while (acceptSymbol(","));
    } else if (peek().isWord("SELECT") || peek().isSymbol("(")) {
        st.select = parseSelect(false);
    } else {
        fail(3134);
    }
    return st;
}

Statement SqlParser::parseUpdate()
{
    Statement st;
    st.kind = Statement::Update;
    next(); // UPDATE
    // The target is a full table expression, so an UPDATE may name joined tables.
    st.target = parseTableExpr();
    expectWord("SET", 3144);
    do {
        ExprPtr column = parseIdentifierExpr();
        // Only a plain or qualified column may be assigned. A function call or NULL parses to
        // another kind and fails with 3144. A token that is not an identifier already fails with
        // 3075 inside parseIdentifierExpr.
        if (!column || column->kind != Expr::Column)
            fail(3144);
        expectSymbol("=", 3144);
        st.sets.append({column, parseExpr()});
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        st.where = parseExpr();
    return st;
}

Statement SqlParser::parseDelete()
{
    Statement st;
    st.kind = Statement::Delete;
    next(); // DELETE
    // Accepts DELETE *, DELETE t.* or t!*, DELETE t, and a bare DELETE FROM. Only the name t is
    // kept, as deleteQualifier.
    if (acceptSymbol("*")) {
    } else if (peek().kind == SqlToken::Identifier && !peek().isWord("FROM")) {
        st.deleteQualifier = next().text;
        if (acceptSymbol(".") || acceptSymbol("!"))
            expectSymbol("*", 3128);
    }
    expectWord("FROM", 3128);
    st.target = parseTableExpr();
    if (acceptWord("WHERE"))
        st.where = parseExpr();
    return st;
}

// ASC or DESC after a name is accepted and dropped, so the list holds only the names.
QStringList SqlParser::parseNameList(int error)
{
    QStringList names;
    do {
        names.append(parseName(error));
        // Index column lists may say ASC/DESC.
        if (!acceptWord("ASC"))
            acceptWord("DESC");
    } while (acceptSymbol(","));
    return names;
}

Statement SqlParser::parseCreate()
{
    Statement st;
    next(); // CREATE
    // Inside the parentheses each item is a named constraint, an unnamed PRIMARY, UNIQUE or
    // FOREIGN constraint, or a column definition, in any mix and order.
    if (acceptWord("TABLE")) {
        st.kind = Statement::CreateTable;
        st.table = parseName(3290);
        expectSymbol("(", 3290);
        do {
            if (acceptWord("CONSTRAINT")) {
                const QString name = parseName(3289);
                st.constraints.append(parseConstraint(name));
            } else if (peek().isWord("PRIMARY") || peek().isWord("UNIQUE")
                       || peek().isWord("FOREIGN")) {
                st.constraints.append(parseConstraint(QString()));
            } else {
                st.columnDefs.append(parseColumnDef());
            }
        } while (acceptSymbol(","));
        expectSymbol(")", 3290);
        return st;
    }
    // Everything other than CREATE TABLE is read as an index, so a word other than UNIQUE or INDEX
    // after CREATE fails with 3290.
    st.kind = Statement::CreateIndex;
    st.unique = acceptWord("UNIQUE");
    expectWord("INDEX", 3290);
    st.name = parseName(3290);
    expectWord("ON", 3290);
    st.table = parseName(3290);
    expectSymbol("(", 3290);
    st.columns = parseNameList(3290);
    expectSymbol(")", 3290);
    if (acceptWord("WITH")) {
        do {
            // Options may follow each other with no separator, as in WITH PRIMARY DISALLOW NULL.
            // PRIMARY also sets unique. DISALLOW NULL and IGNORE NULL are accepted and dropped,
            // and any other identifier fails.
            if (acceptWord("PRIMARY")) {
                st.primary = true;
                st.unique = true;
            } else if (acceptWord("DISALLOW") || acceptWord("IGNORE")) {
                expectWord("NULL", 3290);
            } else {
                fail(3290);
            }
        } while (peek().kind == SqlToken::Identifier);
    }
    return st;
}

ColumnDef SqlParser::parseColumnDef()
{
    ColumnDef c;
    c.name = parseName(3292);
    const SqlToken typeToken = peek();
    // A bracketed type name is refused. The name is upper-cased so that the comparisons below work
    // whatever case was written.
    if (typeToken.kind != SqlToken::Identifier || typeToken.bracketed)
        fail(3292);
    c.typeName = next().text.toUpper();
    // Two-word types.
    if (c.typeName == QStringLiteral("DOUBLE"))
        acceptWord("PRECISION");
    if (c.typeName == QStringLiteral("LONG") && acceptWord("TEXT"))
        c.typeName = QStringLiteral("MEMO");
    if (c.typeName == QStringLiteral("LONG") && acceptWord("BINARY"))
        c.typeName = QStringLiteral("LONGBINARY");
    // These three type names mark the column as auto-incrementing, while typeName keeps the word
    // as written, upper-cased.
    if (c.typeName == QStringLiteral("AUTOINCREMENT") || c.typeName == QStringLiteral("COUNTER") || c.typeName == QStringLiteral("IDENTITY"))
        c.autoIncrement = true;
    if (acceptSymbol("(")) {
        if (peek().kind != SqlToken::Number)
            fail(3292);
        // The first number goes into size. For AUTOINCREMENT(100, 5) size becomes 100, and the 5
        // is read and discarded.
        c.size = next().text.toInt();
        if (acceptSymbol(",")) { // AUTOINCREMENT(seed, step)
            if (peek().kind != SqlToken::Number)
                fail(3292);
            next();
        }
        expectSymbol(")", 3292);
    }
    // Modifiers may come in any order and may repeat. A CONSTRAINT name and a REFERENCES clause
    // here are parsed and then dropped, so column-level names and references are not recorded.
    for (;;) {
        if (acceptWord("CONSTRAINT")) {
            parseName(3289);
            continue;
        }
        if (acceptWord("PRIMARY")) {
            expectWord("KEY", 3289);
            c.primaryKey = true;
        } else if (acceptWord("UNIQUE")) {
            c.unique = true;
        } else if (acceptWord("NOT")) {
            expectWord("NULL", 3292);
            c.notNull = true;
        } else if (acceptWord("NULL")) {
        } else if (acceptWord("DEFAULT")) {
            // DEFAULT takes a single primary: a literal, a parenthesized expression, a parameter
            // or an identifier or function call.
            c.defaultValue = parsePrimary();
        } else if (acceptWord("WITH")) {
            expectWord("COMPRESSION", 3292);
        } else if (acceptWord("REFERENCES")) {
            parseName(3289);
            if (acceptSymbol("(")) {
                parseNameList(3289);
                expectSymbol(")", 3289);
            }
        } else {
            break;
        }
    }
    return c;
}

ConstraintDef SqlParser::parseConstraint(const QString& name)
{
    ConstraintDef k;
    k.name = name;
    if (acceptWord("PRIMARY")) {
        expectWord("KEY", 3289);
        k.kind = ConstraintDef::PrimaryKey;
    } else if (acceptWord("UNIQUE")) {
        k.kind = ConstraintDef::Unique;
    } else if (acceptWord("FOREIGN")) {
        expectWord("KEY", 3289);
        k.kind = ConstraintDef::ForeignKey;
    } else {
        fail(3289);
    }
    expectSymbol("(", 3289);
    k.columns = parseNameList(3289);
    expectSymbol(")", 3289);
    if (k.kind == ConstraintDef::ForeignKey) {
        expectWord("REFERENCES", 3289);
        k.refTable = parseName(3289);
        if (acceptSymbol("(")) {
            k.refColumns = parseNameList(3289);
            expectSymbol(")", 3289);
        }
        // ON DELETE or ON UPDATE may each appear, repeatedly. CASCADE sets the matching flag, and
        // NO ACTION leaves it false.
        while (acceptWord("ON")) {
            const bool isDelete = acceptWord("DELETE");
            if (!isDelete)
                expectWord("UPDATE", 3289);
            if (acceptWord("CASCADE")) {
                (isDelete ? k.cascadeDelete : k.cascadeUpdate) = true;
            } else {
                expectWord("NO", 3289);
                expectWord("ACTION", 3289);
            }
        }
    }
    return k;
}

Statement SqlParser::parseAlter()
{
    Statement st;
    next(); // ALTER
    expectWord("TABLE", 3293);
    st.table = parseName(3293);
    // ADD takes a named constraint, an unnamed one, or a column with an optional COLUMN word.
    // Exactly one item is added per statement.
    if (acceptWord("ADD")) {
        if (acceptWord("CONSTRAINT")) {
            st.kind = Statement::AlterAddConstraint;
            const QString name = parseName(3289);
            st.constraints.append(parseConstraint(name));
        } else if (peek().isWord("PRIMARY") || peek().isWord("UNIQUE") || peek().isWord("FOREIGN")) {
            st.kind = Statement::AlterAddConstraint;
            st.constraints.append(parseConstraint(QString()));
        } else {
            acceptWord("COLUMN");
            st.kind = Statement::AlterAddColumn;
            st.columnDefs.append(parseColumnDef());
        }
    } else if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT")) {
            st.kind = Statement::AlterDropConstraint;
        } else {
            acceptWord("COLUMN");
            st.kind = Statement::AlterDropColumn;
        }
        // With DROP, the constraint or column name goes into st.name, not into columnDefs.
        st.name = parseName(3293);
    } else {
        fail(3293);
    }
    return st;
}

Statement SqlParser::parseDrop()
{
    Statement st;
    next(); // DROP
    // DROP VIEW produces the same DropTable statement as DROP TABLE.
    if (acceptWord("TABLE") || acceptWord("VIEW")) {
        st.kind = Statement::DropTable;
        st.table = parseName(3295);
    } else if (acceptWord("INDEX")) {
        st.kind = Statement::DropIndex;
        st.name = parseName(3295);
        expectWord("ON", 3295);
        st.table = parseName(3295);
    } else {
        fail(3295);
    }
    return st;
}

// ---- expressions ------------------------------------------------------------------------

ExprPtr SqlParser::parseExpr()
{
    enter();
    ExprPtr e = parseImp();
    leave();
    return e;
}

// Reads one operand, then folds each following operator from ops into a Binary node. So a - b - c
// becomes ((a - b) - c).
ExprPtr SqlParser::parseLeftAssociative(std::initializer_list<Expr::Operator> ops, ExprPtr (SqlParser::*operand)())
{
    ExprPtr e = (this->*operand)();
    for (Op op = acceptOperator(ops); op != Op::None; op = acceptOperator(ops))
        e = makeOperation(Expr::Binary, op, {e, (this->*operand)()});
    return e;
}

ExprPtr SqlParser::parseImp() { return parseLeftAssociative({Op::Imp}, &SqlParser::parseEqv); }
ExprPtr SqlParser::parseEqv() { return parseLeftAssociative({Op::Eqv}, &SqlParser::parseXor); }
ExprPtr SqlParser::parseXor() { return parseLeftAssociative({Op::Xor}, &SqlParser::parseOr); }
ExprPtr SqlParser::parseOr() { return parseLeftAssociative({Op::Or}, &SqlParser::parseAnd); }
// The ladder from loosest to tightest is IMP, EQV, XOR, OR, AND, NOT, then comparisons, &, + and
// -, MOD, \, * and /, signs, ^, and finally primaries.
ExprPtr SqlParser::parseAnd() { return parseLeftAssociative({Op::And}, &SqlParser::parseNot); }

ExprPtr SqlParser::parseNot()
{
    // NOT binds looser than comparisons, so NOT a = b parses as NOT (a = b). NOT NOT x recurses,
    // with each level counted by enter.
    if (acceptOperator({Op::Not}) != Op::None) {
        enter();
        ExprPtr e = makeOperation(Expr::Unary, Op::Not, {parseNot()});
        leave();
        return e;
    }
    return parseComparison();
}

ExprPtr SqlParser::parseComparison()
{
    ExprPtr e = parseConcat();
    // Comparisons chain to the left in one loop. So a = b = c becomes ((a = b) = c), and a LIKE p
    // = True compares the LIKE result.
    for (;;) {
        const Op op = acceptOperator({Op::Equal, Op::NotEqual, Op::Less, Op::Greater, Op::LessOrEqual, Op::GreaterOrEqual});
        if (op != Op::None) {
            e = makeOperation(Expr::Binary, op, {e, parseConcat()});
            continue;
        }
        const SqlToken& t = peek();
        bool negated = false;
        // NOT is taken here only when LIKE, BETWEEN or IN follows it. A lone NOT is left for the
        // caller, which reads it as trailing input.
        if (t.isWord("NOT") && (peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN")
                                || peek(1).isWord("IN"))) {
            next();
            negated = true;
        }
        if (acceptWord("LIKE")) {
            auto l = makeExpr(Expr::Like);
            l->negated = negated;
            l->args = {e, parseConcat()};
            e = l;
        } else if (acceptWord("BETWEEN")) {
            auto b = makeExpr(Expr::Between);
            b->negated = negated;
            // Both bounds are parsed at the & level. This keeps the AND between them from being
            // read as a logical AND.
            ExprPtr low = parseConcat();
            expectWord("AND", 3075);
            b->args = {e, low, parseConcat()};
            e = b;
        } else if (acceptWord("IN")) {
            expectSymbol("(", 3075);
            if (peek().isWord("SELECT")) {
                auto s = makeExpr(Expr::InSelect);
                s->negated = negated;
                s->args = {e};
                s->select = parseSelect(false);
                e = s;
            } else {
                auto l = makeExpr(Expr::InList);
                l->negated = negated;
                l->args = {e};
                do {
                    // Each IN list item is a full expression, so it may contain OR or other
                    // comparisons.
                    l->args.append(parseExpr());
                } while (acceptSymbol(","));
                e = l;
            }
            expectSymbol(")", 3075);
        } else if (!negated && acceptWord("IS")) {
            auto n = makeExpr(Expr::IsNull);
            n->negated = acceptWord("NOT");
            expectWord("NULL", 3075);
            n->args = {e};
            e = n;
        } else {
            if (negated)
                fail(3075);
            break;
        }
    }
    return e;
}

ExprPtr SqlParser::parseConcat() { return parseLeftAssociative({Op::Concat}, &SqlParser::parseAdditive); }
ExprPtr SqlParser::parseAdditive() { return parseLeftAssociative({Op::Add, Op::Subtract}, &SqlParser::parseMod); }
ExprPtr SqlParser::parseMod() { return parseLeftAssociative({Op::Mod}, &SqlParser::parseIntDiv); }
ExprPtr SqlParser::parseIntDiv() { return parseLeftAssociative({Op::IntDivide}, &SqlParser::parseMultiplicative); }

ExprPtr SqlParser::parseMultiplicative()
{
    return parseLeftAssociative({Op::Multiply, Op::Divide}, &SqlParser::parseUnary);
}

ExprPtr SqlParser::parseUnary()
{
    // Signs bind looser than ^, so -2 ^ 2 parses as Negate(2 ^ 2).
    const Op sign = operatorAt(Signs);
    if (sign != Op::None) {
        enter();
        next();
        ExprPtr e = makeOperation(Expr::Unary, sign, {parseUnary()});
        leave();
        return e;
    }
    return parsePower();
}

ExprPtr SqlParser::parsePower()
{
    ExprPtr e = parsePrimary();
    // ^ chains to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2. A signed exponent goes through parseUnary,
    // which takes all following powers with it: 2 ^ -3 ^ 2 becomes 2 ^ (-(3 ^ 2)).
    while (acceptOperator({Op::Power}) != Op::None) {
        ExprPtr rhs = operatorAt(Signs) != Op::None ? parseUnary() : parsePrimary();
        e = makeOperation(Expr::Binary, Op::Power, {e, rhs});
    }
    return e;
}

ExprPtr SqlParser::parsePrimary()
{
    const SqlToken t = peek();
    switch (t.kind) {
    case SqlToken::Number: {
        next();
        return makeExpr(Expr::Number, t.text);
    }
    case SqlToken::String: {
        next();
        return makeExpr(Expr::String, t.text);
    }
    case SqlToken::Date: {
        next();
        // The date literal is stored in ISO form. An empty conversion result means the literal was
        // not valid, and the parse fails with 3075.
        const QString iso = jetDateLiteralToIso(t.text);
        if (iso.isEmpty())
            fail(3075);
        return makeExpr(Expr::Date, iso);
    }
    case SqlToken::Parameter: {
        next();
        auto e = makeExpr(Expr::Parameter);
        // Numbers start at 1 and follow the textual order across the whole statement.
        e->number = ++m_parameters;
        return e;
    }
    case SqlToken::Symbol: {
        if (t.text == QStringLiteral("(")) {
            next();
            enter();
            ExprPtr e;
            if (peek().isWord("SELECT")) {
                e = makeExpr(Expr::Subquery);
                e->select = parseSelect(false);
            } else {
                e = parseExpr();
            }
            expectSymbol(")", 3075);
            leave();
            return e;
        }
        // A bare * parses as a Star node wherever a primary is allowed, not only in the select
        // list.
        if (t.text == QStringLiteral("*")) {
            next();
            return makeExpr(Expr::Star);
        }
        fail(3075);
    }
    case SqlToken::Identifier:
        return parseIdentifierExpr();
    case SqlToken::End:
        break;
    }
    fail(3075);
}

ExprPtr SqlParser::parseIdentifierExpr()
{
    const SqlToken t = next();
    if (t.kind != SqlToken::Identifier)
        fail(3075);
    // Keywords and function calls are recognized only for unbracketed names. So [Null] is a
    // column, and [Sum] followed by "(" is not read as a call.
    if (!t.bracketed) {
        if (t.isWord("NULL"))
            return makeExpr(Expr::Null);
        if (t.isWord("TRUE") || t.isWord("YES")) {
            auto e = makeExpr(Expr::Boolean);
            // TRUE and YES become -1 and FALSE and NO become 0, stored in number.
            e->number = -1;
            return e;
        }
        if (t.isWord("FALSE") || t.isWord("NO")) {
            auto e = makeExpr(Expr::Boolean);
            e->number = 0;
            return e;
        }
        if (t.isWord("EXISTS") && peek().isSymbol("(")) {
            next();
            auto e = makeExpr(Expr::Exists);
            e->select = parseSelect(false);
            expectSymbol(")", 3075);
            return e;
        }
        if (peek().isSymbol("(")) {
            next();
            enter();
            // Function names are upper-cased and lose one trailing $. So Format$( and format( both
            // produce FORMAT.
            QString name = t.text.toUpper();
            if (name.endsWith(u'$'))
                name.chop(1);
            auto f = makeExpr(Expr::Function, name);
            if (acceptWord("DISTINCT"))
                f->distinct = true;
            // A star argument is recognized only when the parenthesis closes right after it, as in
            // COUNT(*). Empty parentheses give a call with no arguments.
            if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
                next();
                f->star = true;
            } else if (!peek().isSymbol(")")) {
                do {
                    f->args.append(parseExpr());
                } while (acceptSymbol(","));
            }
            expectSymbol(")", 3075);
            leave();
            return f;
        }
    }
    // Only one level of qualification is read: t.col and t!col keep t as the qualifier. In a.b.c
    // the part ".c" is left unread.
    if (peek().isSymbol(".") || peek().isSymbol("!")) {
        next();
        if (acceptSymbol("*")) {
            auto s = makeExpr(Expr::Star);
            s->qualifier = t.text;
            return s;
        }
        const SqlToken col = next();
        if (col.kind != SqlToken::Identifier)
            fail(3075);
        auto c = makeExpr(Expr::Column, col.text);
        c->qualifier = t.text;
        return c;
    }
    return makeExpr(Expr::Column, t.text);
}
