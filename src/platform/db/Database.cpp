/*
 * Puts a Database in front of one owned Connection. Nearly every call first runs checkOpen, which
 * raises 91 once Close has reset the connection, and then forwards to it. The table, query and
 * relation collections are built over the same raw connection and reached only through accessors
 * that check first. Parameter overloads all funnel into the QVariantList form.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/QueryDef.h"
#include "platform/db/QueryDefs.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/Relation.h"
#include "platform/db/Relations.h"
#include "platform/db/TableDef.h"
#include "platform/db/TableDefs.h"

// The collections take m_connection.get(), which is valid only because m_connection is declared
// before them; reordering the members would hand them null.
Database::Database(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
    , m_tableDefs(std::make_unique<::TableDefs>(m_connection.get()))
    , m_queryDefs(std::make_unique<::QueryDefs>(m_connection.get()))
    , m_relations(std::make_unique<::Relations>(m_connection.get()))
{
}

Database::~Database() = default;

void Database::checkOpen() const
{
    if (!m_connection)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
}

QString Database::Name() const
{
    checkOpen();
    return m_connection->path();
}

void Database::Execute(const QString& sql, int options)
{
    Execute(sql, QVariantList(), options);
}

void Database::Execute(const QString& sql, const QVariantList& parameters, int options)
{
    checkOpen();
    m_connection->execute(sql, parameters, options);
}

// A braced list binds here rather than to the int options overload, so Execute(sql, {5}) passes 5
// as a value.
void Database::Execute(const QString& sql, std::initializer_list<QVariant> parameters, int options)
{
    Execute(sql, QVariantList(parameters), options);
}

void Database::DeleteAllExcept(const QString& table, const QString& keepCondition, const QVariantList& parameters)
{
    checkOpen();
    m_connection->deleteAllExcept(table, keepCondition, parameters);
}

long Database::RecordsAffected() const
{
    checkOpen();
    return m_connection->recordsAffected();
}

QPair<quint64, qint64> Database::ChangeStamp() const
{
    checkOpen();
    // The first number follows changes through this connection and the second follows commits by
    // other connections; a caller compares the whole pair.
    return {m_connection->changeCount(), m_connection->dataVersion()};
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& source, int type, int options)
{
    return OpenRecordset(source, QVariantList(), type, options);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& source, std::initializer_list<QVariant> parameters,
                                                   int type, int options)
{
    return OpenRecordset(source, QVariantList(parameters), type, options);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& source, const QVariantList& parameters,
                                                   int type, int options)
{
    checkOpen();
    // Read-only overrides any requested type: OpenRecordset("T", dbOpenDynaset, dbReadOnly) opens
    // a snapshot. Only dbRowsOnDemand of the remaining options reaches the connection, as a flag.
    if (options & dbReadOnly)
        type = dbOpenSnapshot;
    return std::make_shared<Recordset>(
        m_connection->openRecordset(source, parameters, type, (options & dbRowsOnDemand) != 0));
}

::TableDefs& Database::TableDefs()
{
    checkOpen();
    return *m_tableDefs;
}

::QueryDefs& Database::QueryDefs()
{
    checkOpen();
    return *m_queryDefs;
}

::Relations& Database::Relations()
{
    checkOpen();
    return *m_relations;
}

std::shared_ptr<TableDef> Database::CreateTableDef(const QString& name, int attributes,
                                                   const QString& sourceTableName, const QString& connect)
{
    checkOpen();
    (void)attributes;
    auto t = std::make_shared<TableDef>(name);
    t->setSourceTableName(sourceTableName);
    t->setConnect(connect);
    return t;
}

std::shared_ptr<QueryDef> Database::CreateQueryDef(const QString& name, const QString& sql)
{
    checkOpen();
    auto q = std::make_shared<QueryDef>(name, sql);
    // An unnamed query stays a temporary object outside QueryDefs.
    if (!name.isEmpty())
        m_queryDefs->Append(q);
    return q;
}

std::shared_ptr<Relation> Database::CreateRelation(const QString& name, const QString& table,
                                                   const QString& foreignTable, int attributes)
{
    checkOpen();
    return std::make_shared<Relation>(name, table, foreignTable, attributes);
}

void Database::Close()
{
    checkOpen();
    // Each call undoes one nesting level, so a database two transactions deep rolls back twice
    // before the connection is released.
    while (m_connection->transactionLevel() > 0)
        m_connection->rollbackTransaction();
    m_connection.reset();
}

bool Database::Hold(int slot, bool exclusive)
{
    checkOpen();
    return m_connection->hold(slot, exclusive);
}

void Database::LetGo(int slot)
{
    // Unlike the other calls this does not raise on a closed database; it does nothing.
    if (m_connection)
        m_connection->letGo(slot);
}

bool Database::HoldName(const QString& name, bool exclusive)
{
    checkOpen();
    return m_connection->holdName(name, exclusive);
}

void Database::LetGoName(const QString& name)
{
    if (m_connection)
        m_connection->letGoName(name);
}

bool Database::isOpen() const
{
    return m_connection != nullptr;
}

Connection& Database::connection() const
{
    checkOpen();
    return *m_connection;
}
