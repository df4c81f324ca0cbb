/*
 * Builds the TableDef list of a connection lazily from its catalog. Tables that have a link entry
 * are marked as attached, and each definition is filled with the columns the catalog reports.
 * Append and Delete change the file through the connection and then clear m_loaded, so the list is
 * rebuilt from the catalog on the next load. Append runs that load at once, so it can bind the
 * caller's own object to the fresh columns.
 */
#include "platform/db/TableDefs.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/TableDef.h"

TableDefs::TableDefs(Connection* connection)
    : DaoCollection(connection)
{
}

TableDefs::~TableDefs() = default;

void TableDefs::load()
{
    // The list is built once and kept until Append or Delete clears m_loaded.
    if (m_loaded)
        return;
    m_connection->checkSchema();
    Catalog& catalog = m_connection->catalog();
    m_items.clear();
    // Links are keyed by case-folded name, so a table "Orders" finds a link listed as "ORDERS".
    QHash<QString, Catalog::Link> links;
    for (const Catalog::Link& l : catalog.links())
        links.insert(l.name.toCaseFolded(), l);
    for (const QString& name : catalog.tableNames()) {
        auto t = std::make_shared<TableDef>(name);
        QList<TableDef::FieldInfo> fields;
        int attributes = 0;
        if (auto l = links.find(name.toCaseFolded()); l != links.end()) {
            t->setConnect(l->connect);
            t->setSourceTableName(l->sourceTable);
            // 0x40000000 is the attached flag. Append binds the same value on the caller's
            // definition.
            attributes = 0x40000000; // attached table
        } else {
            t->setSourceTableName(QString());
        }
        try {
            if (const CatalogTable* ct = catalog.findTable(name)) {
                // Each catalog column becomes a FieldInfo in declaration order: name, type number,
                // size, attributes (16 for auto-increment, else 0), required and primary-key
                // flags.
                for (const CatalogColumn& c : ct->columns)
                    fields.append({c.name, daoTypeNumber(c.type), c.size, c.autoIncrement ? 16 : 0,
                                   c.required, c.primaryKey});
            }
        } catch (const DaoError&) {
            // A link whose file is gone is listed without columns.
        }
        t->bind(m_connection, attributes, fields);
        m_items.append(t);
    }
    m_loaded = true;
}

void TableDefs::Append(const std::shared_ptr<TableDef>& tableDef)
{
    if (!tableDef)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    if (tableDef->Connect().isEmpty())
        throw DaoError(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
    // With no source table name given, the link points at a table of the same name in the source
    // file.
    m_connection->addLink(tableDef->Name(), tableDef->Connect(),
                          tableDef->SourceTableName().isEmpty() ? tableDef->Name() : tableDef->SourceTableName());
    // Clears the cache and reloads at once, so the new link appears in m_items before the caller's
    // object is bound.
    m_loaded = false;
    load();
    // The caller's definition gets the attached flag and the columns of the entry the reload made
    // under its name.
    tableDef->bind(m_connection, 0x40000000, Item(tableDef->Name())->Fields());
}

void TableDefs::Delete(const QString& name)
{
    // The lookup runs before anything is dropped, so a name Item does not find changes nothing in
    // the file.
    Item(name);
    m_connection->dropTable(name);
    m_loaded = false;
}
