/*
 * Presents the relations stored in the file's catalog as Relation objects, filled lazily. load
 * builds the list from the catalog once. Append and Delete change the catalog through the
 * connection and clear m_loaded, so the next access builds the list again.
 */
#include "platform/db/Relations.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/Relation.h"

Relations::Relations(Connection* connection)
    : DaoCollection(connection)
{
}

Relations::~Relations() = default;

void Relations::load()
{
    if (m_loaded)
        return;
    m_connection->checkSchema();
    m_items.clear();
    for (const CatalogRelation& r : m_connection->catalog().relations()) {
        auto rel = std::make_shared<Relation>(r.name, r.table, r.foreignTable, r.attributes);
        for (const auto& f : r.fields)
            rel->AppendField(f.first, f.second);
        m_items.append(rel);
    }
    m_loaded = true;
}

void Relations::Append(const std::shared_ptr<Relation>& relation)
{
    // A null relation raises 91, as an unset object variable does.
    if (!relation)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    m_connection->checkSchema();
    CatalogRelation r;
    r.name = relation->Name();
    r.table = relation->Table();
    r.foreignTable = relation->ForeignTable();
    r.attributes = relation->Attributes();
    for (const auto& f : relation->Fields())
        r.fields.append({f.name, f.foreignName});
    m_connection->addRelation(r);
    m_loaded = false;
}

void Relations::Delete(const QString& name)
{
    // The lookup lets an unknown name fail before anything is dropped. dropRelation gets the name
    // as the stored relation holds it, not as passed.
    Item(name);
    m_connection->dropRelation(Item(name)->Name());
    m_loaded = false;
}
