/*
 * Supplies the lookups shared by the collections: each accessor first calls the subclass's load(),
 * which fills m_items only while m_loaded is false, so Refresh just clears the flag.
 */
#include "platform/db/DaoCollection.h"

#include "platform/db/DaoError.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"

template <typename T>
DaoCollection<T>::DaoCollection(Connection* connection)
    : m_connection(connection)
{
}

template <typename T>
DaoCollection<T>::~DaoCollection() = default;

template <typename T>
int DaoCollection<T>::Count()
{
    load();
    return int(m_items.size());
}

template <typename T>
std::shared_ptr<T> DaoCollection<T>::Item(int index)
{
    load();
    if (index < 0 || index >= m_items.size())
        throw DaoError(3265, QStringLiteral("Item not found in this collection."));
    return m_items[index];
}

template <typename T>
std::shared_ptr<T> DaoCollection<T>::Item(const QString& name)
{
    load();
    // Scans in order, so with two names differing only in case the first wins.
    for (const auto& item : m_items)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    throw DaoError(3265, QStringLiteral("Item not found in this collection."));
}

// The member definitions live only in this file, so each collection type used elsewhere must be
// instantiated here.
template class DaoCollection<QueryDef>;
template class DaoCollection<TableDef>;
template class DaoCollection<Relation>;
