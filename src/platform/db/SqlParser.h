#pragma once

#include "platform/db/SqlAst.h"
#include "platform/db/SqlToken.h"

// Parses one statement of the Jet dialect into a tree, with Jet's operator precedence:
// ^, unary -, * /, \, Mod, + -, &, comparisons (= <> < > <= >= Like Between In Is), Not, And,
// Or, Xor, Eqv, Imp. Throws DaoError with Jet's syntax error numbers.
class SqlParser
{
public:
    explicit SqlParser(const QString& sql);

    Statement parseStatement();
    // A lone expression (criteria of FindFirst).
    ExprPtr parseStandaloneExpression();

private:
    const SqlToken& peek(int ahead = 0) const;
    SqlToken next();
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word, int error);
    void expectSymbol(const char* symbol, int error);
    [[noreturn]] void fail(int error) const;
    bool atClauseKeyword() const;
    QString parseName(int error);
    // The operator of the current token if it is one of wanted, else None; accept consumes it.
    Expr::Operator operatorAt(std::initializer_list<Expr::Operator> wanted) const;
    Expr::Operator acceptOperator(std::initializer_list<Expr::Operator> wanted);
    void enter();
    void leave() { --m_depth; }

    SelectPtr parseSelect(bool allowTransform);
    SelectPtr parseSelectBody();
    QList<TableRefPtr> parseFromList();
    TableRefPtr parseTableExpr();
    TableRefPtr parseTablePrimary();
    QString parseOptionalAlias();

    Statement parseInsert();
    Statement parseUpdate();
    Statement parseDelete();
    Statement parseCreate();
    Statement parseAlter();
    Statement parseDrop();
    ColumnDef parseColumnDef();
    ConstraintDef parseConstraint(const QString& name);
    QStringList parseNameList(int error);

    ExprPtr parseExpr();
    // operand (ops operand)*, grouped from the left.
    ExprPtr parseLeftAssociative(std::initializer_list<Expr::Operator> ops, ExprPtr (SqlParser::*operand)());
    ExprPtr parseImp();
    ExprPtr parseEqv();
    ExprPtr parseXor();
    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parseComparison();
    ExprPtr parseConcat();
    ExprPtr parseAdditive();
    ExprPtr parseMod();
    ExprPtr parseIntDiv();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePower();
    ExprPtr parsePrimary();
    ExprPtr parseIdentifierExpr();

    QString m_sql;
    QList<SqlToken> m_tokens;
    int m_pos = 0;
    int m_depth = 0;
    int m_parameters = 0;
};
