#pragma once

#include "platform/db/DaoConstants.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

class Connection;
class QueryDef;
class QueryDefs;
class Recordset;
class Relation;
class Relations;
class TableDef;
class TableDefs;
class Workspace;

// One open database file: one SQLite connection, shared by every recordset, grid and data
// control that works on it. Statements are written in the Jet dialect (dates #MM/DD/YYYY#,
// "&", Like with "*", True/False, IIf, Nz, Val, Format$, TRANSFORM ... PIVOT, SELECT ... INTO,
// UPDATE over joins, Jet DDL) and translated to SQLite once per statement text.
// Values from users go in as "?" placeholders with a list of values, never into the text.
// Every operation on a closed database raises 91.
class Database : public std::enable_shared_from_this<Database>
{
public:
    ~Database();

    // The full path of the file, as opened.
    QString Name() const;

    // Runs an action statement (INSERT, UPDATE, DELETE, SELECT ... INTO, DDL).
    // Without dbFailOnError rows that break a key or rule are skipped silently; with it the
    // statement fails whole and raises. Syntax errors and unknown tables always raise.
    void Execute(const QString& sql, int options = 0);
    void Execute(const QString& sql, const QVariantList& parameters, int options = 0);
    // Values written in braces ({n} or {a, b}) are always the parameters, never the options.
    void Execute(const QString& sql, std::initializer_list<QVariant> parameters, int options = 0);
    // Deletes every row of `table` but those `keepCondition` holds for, in time that follows the
    // rows kept: for deleting most of a table. Nothing cascades: delete the related rows of other
    // tables first (3200 otherwise, and nothing changes). The condition takes "?" placeholders
    // with their values, as Execute does.
    void DeleteAllExcept(const QString& table, const QString& keepCondition, const QVariantList& parameters = {});
    // Rows changed by the last Execute or DeleteAllExcept.
    long RecordsAffected() const;
    // Changes whenever the data may have changed since it was last taken: any statement, edit or
    // rollback through this database, or a commit to the file by another connection. Lets a
    // caller skip recomputing what depends on the data alone.
    QPair<quint64, qint64> ChangeStamp() const;

    // Opens a SELECT (or TRANSFORM) statement, a table name or a stored query name.
    std::shared_ptr<Recordset> OpenRecordset(const QString& source, int type = dbOpenDynaset,
                                             int options = 0);
    std::shared_ptr<Recordset> OpenRecordset(const QString& source, const QVariantList& parameters,
                                             int type = dbOpenDynaset, int options = 0);
    // Values written in braces ({n} or {a, b}) are always the parameters, never the type.
    std::shared_ptr<Recordset> OpenRecordset(const QString& source, std::initializer_list<QVariant> parameters,
                                             int type = dbOpenDynaset, int options = 0);

    // Tables and links, stored queries and relations of the file.
    ::TableDefs& TableDefs();
    ::QueryDefs& QueryDefs();
    ::Relations& Relations();

    // A new table definition; for a link set Connect (";DATABASE=<path>") and SourceTableName,
    // then TableDefs().Append it.
    std::shared_ptr<TableDef> CreateTableDef(const QString& name = QString(), int attributes = 0,
                                             const QString& sourceTableName = QString(),
                                             const QString& connect = QString());
    // A new stored query; given a name it is appended at once (3012 when the name is taken).
    std::shared_ptr<QueryDef> CreateQueryDef(const QString& name = QString(),
                                             const QString& sql = QString());
    // A new relation between table (the one side) and foreignTable (the many side); add its
    // fields, then Relations().Append it. Attributes: dbRelationDeleteCascade,
    // dbRelationUpdateCascade, dbRelationDontEnforce.
    std::shared_ptr<Relation> CreateRelation(const QString& name = QString(),
                                             const QString& table = QString(),
                                             const QString& foreignTable = QString(),
                                             int attributes = 0);

    // An advisory hold on the file (slot 0..15), seen by every connection to it, in this program
    // or another, and let go when this database closes or the program ends, however it ends. A
    // program marks work under way with a shared hold and learns that none is under way
    // anywhere by taking an exclusive one. False when another connection's hold is in the way
    // (or the file is open read-only); a held slot may change from one kind to the other.
    bool Hold(int slot, bool exclusive);
    void LetGo(int slot);
    // The same, named by a text (a record's key) rather than a slot.
    bool HoldName(const QString& name, bool exclusive);
    void LetGoName(const QString& name);

    // Closes open recordsets of this database and the file. Further use raises 91.
    void Close();
    bool isOpen() const;

    // The engine behind this database (translator, catalog, statements), for the platform's
    // own parts.
    Connection& connection() const;

    // Made by Workspace::OpenDatabase / CreateDatabase.
    explicit Database(std::unique_ptr<Connection> connection);

private:
    void checkOpen() const;

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<::TableDefs> m_tableDefs;
    std::unique_ptr<::QueryDefs> m_queryDefs;
    std::unique_ptr<::Relations> m_relations;
};
