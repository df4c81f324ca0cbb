/*
 * Keeps a list of QueryDef objects in step with the catalog's stored queries. load builds the list
 * on demand and binds each entry to the connection. Append and Delete change the stored queries
 * and clear m_loaded, so the next load rebuilds the list.
 */
#include "platform/db/QueryDefs.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/QueryDef.h"

QueryDefs::QueryDefs(Connection* connection)
    : DaoCollection(connection)
{
}

QueryDefs::~QueryDefs() = default;

void QueryDefs::load()
{
    if (m_loaded)
        return;
    m_connection->checkSchema();
    m_items.clear();
    for (const auto& q : m_connection->catalog().queries()) {
        auto def = std::make_shared<QueryDef>(q.first, q.second);
        def->bind(m_connection);
        m_items.append(def);
    }
    m_loaded = true;
}

void QueryDefs::Append(const std::shared_ptr<QueryDef>& queryDef)
{
    if (!queryDef)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    // A nameless query is refused with 3001 before anything is stored.
    if (queryDef->Name().isEmpty())
        throw DaoError(3001, QStringLiteral("Invalid argument."));
    m_connection->checkSchema();
    m_connection->saveQuery(queryDef->Name(), queryDef->SQL(), false);
    // Bound only after saveQuery returns, so a failing save leaves the object unappended.
    queryDef->bind(m_connection);
    m_loaded = false;
}

void QueryDefs::Delete(const QString& name)
{
    m_connection->checkSchema();
    m_connection->deleteQuery(name);
    m_loaded = false;
}
