#pragma once

#include <QList>
#include <QString>
#include <memory>

// The expression tree and statements of the Jet dialect, as the parser builds them.

struct SelectStmt;
struct Expr;
struct TableRef;
using ExprPtr = std::shared_ptr<Expr>;
using SelectPtr = std::shared_ptr<SelectStmt>;
using TableRefPtr = std::shared_ptr<TableRef>;

struct Expr
{
    // The operators of Unary and Binary nodes. The parser maps a token to one of these in
    // one place (in the order listed here), the emitter writes each in one place.
    enum class Operator {
        None,
        // unary
        Not,
        Negate,
        Identity, // unary "+"
        // binary, loosest first
        Imp,
        Eqv,
        Xor,
        Or,
        And,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual,
        Concat, // "&"
        Add,
        Subtract,
        Mod,
        IntDivide, // "\"
        Multiply,
        Divide,
        Power
    };

    enum Kind {
        Null,
        Number,    // text: the literal as written
        String,    // text: the value
        Date,      // text: ISO date/time
        Boolean,   // number: -1 or 0
        Parameter, // number: 1-based position among the statement's "?"
        Column,    // qualifier (may be empty), text: name
        Star,      // qualifier (may be empty)
        Unary,     // op: Not, Negate, Identity; args[0]
        Binary,    // op; args[0..1]
        Like,      // args[0] Like args[1]; negated
        Between,   // args[0] Between args[1] And args[2]; negated
        InList,    // args[0] In (args[1..]); negated
        InSelect,  // args[0] In (select); negated
        Exists,    // select
        IsNull,    // args[0] Is [Not] Null; negated
        Function,  // text: name in upper case without "$"; args; distinct; star for Count(*)
        Subquery   // select, a single value
    };

    Kind kind = Null;
    Operator op = Operator::None;
    QString text;
    QString qualifier;
    qint64 number = 0;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    QList<ExprPtr> args;
    SelectPtr select;
};

struct TableRef
{
    enum Kind { Table, Subquery, Join };
    enum class JoinType { Inner, Left, Right };
    Kind kind = Table;
    QString name;  // Table: as written
    QString alias; // may be empty
    SelectPtr select;
    JoinType joinType = JoinType::Inner;
    TableRefPtr left;
    TableRefPtr right;
    ExprPtr on;
};

struct SelectItem
{
    ExprPtr expr;
    QString alias;
};

struct OrderItem
{
    enum class Direction { Ascending, Descending };
    ExprPtr expr;
    Direction direction = Direction::Ascending;
};

struct SelectStmt
{
    bool distinct = false;
    qint64 top = -1;
    bool topPercent = false;
    QList<SelectItem> items;
    QString into; // SELECT ... INTO table
    QList<TableRefPtr> from;
    ExprPtr where;
    QList<ExprPtr> groupBy;
    ExprPtr having;
    QList<OrderItem> orderBy;
    // UNION [ALL] next
    SelectPtr unionNext;
    bool unionAll = false;
    // TRANSFORM agg ... PIVOT expr [IN (...)]
    ExprPtr transform;
    QString transformAlias;
    ExprPtr pivot;
    QList<ExprPtr> pivotIn;
};

struct ColumnDef
{
    QString name;
    QString typeName; // upper case: TEXT, LONG, CURRENCY, ...
    int size = 0;
    bool primaryKey = false;
    bool unique = false;
    bool notNull = false;
    bool autoIncrement = false;
    ExprPtr defaultValue;
};

struct ConstraintDef
{
    enum Kind { PrimaryKey, Unique, ForeignKey };
    Kind kind = Unique;
    QString name;
    QStringList columns;
    QString refTable;
    QStringList refColumns;
    bool cascadeDelete = false;
    bool cascadeUpdate = false;
};

struct Statement
{
    enum Kind {
        Select,
        Insert,
        Update,
        Delete,
        CreateTable,
        AlterAddColumn,
        AlterDropColumn,
        AlterAddConstraint,
        AlterDropConstraint,
        DropTable,
        CreateIndex,
        DropIndex
    };
    Kind kind = Select;
    SelectPtr select;       // Select; Insert ... SELECT
    QString table;          // target of Insert, CreateTable, Alter, Drop, Index
    QStringList columns;    // Insert column list; index columns
    QList<QList<ExprPtr>> values; // Insert ... VALUES
    TableRefPtr target;     // Update (table or join), Delete source
    QList<QPair<ExprPtr, ExprPtr>> sets; // Update column = value
    ExprPtr where;
    QString deleteQualifier; // DELETE T.* FROM ...
    QList<ColumnDef> columnDefs;
    QList<ConstraintDef> constraints;
    QString name; // index or constraint name, dropped column
    bool unique = false;
    bool primary = false;
    int parameterCount = 0;
};
