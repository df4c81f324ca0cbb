/*
 * Holds a table definition's name, link text, source table, attributes and columns, and reaches
 * the file through the Connection it is bound to. A definition made by hand only keeps what its
 * setters store. Once bind has attached a connection, attributes and column list, Indexes,
 * RefreshLink and RequireKeyParts can reach the file. TableDefs calls bind both for the
 * definitions it lists and for one it appends.
 */
#include "platform/db/TableDef.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"

TableDef::TableDef(const QString& name)
    : m_name(name)
{
}

QString TableDef::Name() const { return m_name; }
void TableDef::setName(const QString& name) { m_name = name; }
QString TableDef::Connect() const { return m_connect; }
void TableDef::setConnect(const QString& connect) { m_connect = connect; }
QString TableDef::SourceTableName() const { return m_sourceTable; }
void TableDef::setSourceTableName(const QString& name) { m_sourceTable = name; }
int TableDef::Attributes() const { return m_attributes; }
QList<TableDef::FieldInfo> TableDef::Fields() const { return m_fields; }
bool TableDef::isAppended() const { return m_connection != nullptr; }

QList<TableDef::IndexInfo> TableDef::Indexes() const
{
    QList<IndexInfo> list;
    // An unbound definition, or a linked one (non-empty Connect), yields an empty list. The
    // catalog is only read for local tables.
    if (!m_connection || !m_connect.isEmpty())
        return list;
    // The schema is checked before the catalog is read, as TableDefs::load also does before it
    // lists tables.
    m_connection->checkSchema();
    for (const CatalogIndex& i : m_connection->catalog().indexes(m_name))
        list.append({i.name, i.columns, i.unique});
    return list;
}

void TableDef::bind(Connection* connection, int attributes, const QList<FieldInfo>& fields)
{
    m_connection = connection;
    m_attributes = attributes;
    m_fields = fields;
}

void TableDef::RefreshLink()
{
    if (!m_connection)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    // Only a linked table can be relinked, so a local one (empty Connect) raises 3268 before the
    // connection is touched.
    if (m_connect.isEmpty())
        throw DaoError(3268, QStringLiteral("Cannot set this property once the object is part of a collection."));
    m_connection->relink(m_name, m_connect);
}

void TableDef::RequireKeyParts()
{
    if (!m_connection)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    m_connection->requireKeyParts(m_name);
    // The cached column list is brought in line with the file. A key column becomes required
    // unless it carries the auto-increment attribute, and a column that was already required stays
    // so.
    for (FieldInfo& f : m_fields)
        f.required = f.required || (f.keyPart && !(f.attributes & dbAutoIncrField));
}
