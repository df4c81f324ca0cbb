#pragma once

#include "platform/db/JetValue.h"
#include "platform/db/SqlAst.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Catalog;

// One output column of a translated query.
struct OutputColumn
{
    QString name;
    JetType type = JetType::Unknown;
    int size = 0;
    QString table;      // the qualifier it came from ("" for computed columns)
    int keySource = -1; // index into Translation::keys when the column can be written back
    QString baseColumn; // its name in that table
};

// A base table of an updatable query: its rows are reached by rowid.
struct KeySource
{
    QString sqlName; // "schema"."table" as SQLite names it
    QString tableName;
    int keyColumn = 0; // position of its rowid among the result columns
};

// The SQLite form of one statement of the Jet dialect.
struct Translation
{
    Statement::Kind kind = Statement::Select;
    QList<QByteArray> sql;    // statements to run in order (one for most)
    QList<OutputColumn> columns; // visible columns of a query
    QList<KeySource> keys;    // hidden rowid columns follow the visible ones
    bool updatable = false;
    int parameterCount = 0;
    QString intoTable;        // SELECT ... INTO
    // A one-row insert whose row may lack its parent: when rows breaking a rule are skipped,
    // SQLite's refusal (which wrote nothing) counts as the skipped row.
    bool skipKeyFailure = false;
    qint64 topPercent = -1;
    // TRANSFORM ... PIVOT
    bool crosstab = false;
    // Rows of two kinds, each 4 + columns + groupCount wide: the row headings (0, their place in
    // the order, two Nulls, the visible columns, the group values) and the cells (1, Null, the
    // pivot value, the cell value, Nulls for the visible columns, the group values).
    QByteArray crosstabSql;
    int groupCount = 0;
    JetType cellType = JetType::Unknown;
    QStringList fixedPivots; // PIVOT ... IN (...)
    // A DELETE from one table of this file: the table, a SELECT of the rows its condition holds
    // for (their rowid first) and the table's columns in that order, so those rows can be set
    // aside and put back.
    QString bulkName;
    QByteArray bulkTable;
    QByteArray bulkSelectSql;
    QByteArray bulkColumns;
    // DDL statements are carried as their tree and run by the connection.
    bool ddl = false;
    std::shared_ptr<Statement> statement;
};

// Turns statements of the Jet dialect into SQLite statements: resolves tables, links and stored
// queries through the catalog, types the output columns, and rewrites what SQLite does not say
// the same way ("&", Like, dates, True/False, Not, UPDATE over joins, DELETE * FROM, SELECT INTO,
// TRANSFORM).
class SqlTranslator
{
public:
    explicit SqlTranslator(Catalog& catalog);

    Translation translate(const QString& sql, bool dynaset, bool failOnError);
    // A criteria expression over a recordset's fields, each field bound as ?(index+1).
    QByteArray translateCriteria(const QString& criteria, const QList<OutputColumn>& fields);

private:
    void translateSelect(const SelectStmt& s, bool dynaset, Translation& t);
    void translateCrosstab(const SelectStmt& s, Translation& t);
    void translateInsert(const Statement& st, bool failOnError, Translation& t);
    void translateUpdate(const Statement& st, bool failOnError, Translation& t);
    void translateDelete(const Statement& st, bool failOnError, Translation& t);

    Catalog& m_catalog;
};
