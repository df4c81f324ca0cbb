#include "platform/db/Relations.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/Relation.h"

namespace {

[[noreturn]] void notFound()
{
    throw DaoError(3265, QStringLiteral("Item not found in this collection."));
}

} // namespace

Relations::Relations(Connection* connection)
    : m_connection(connection)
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

int Relations::Count()
{
    load();
    return int(m_items.size());
}

std::shared_ptr<Relation> Relations::Item(int index)
{
    load();
    if (index < 0 || index >= m_items.size())
        notFound();
    return m_items[index];
}

std::shared_ptr<Relation> Relations::Item(const QString& name)
{
    load();
    for (const auto& r : m_items)
        if (r->Name().compare(name, Qt::CaseInsensitive) == 0)
            return r;
    notFound();
}

void Relations::Append(const std::shared_ptr<Relation>& relation)
{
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
    Item(name);
    m_connection->dropRelation(Item(name)->Name());
    m_loaded = false;
}

void Relations::Refresh()
{
    m_loaded = false;
}
