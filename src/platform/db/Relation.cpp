/*
 * Holds a relation's name, its two tables, its attribute bits and its field pairs as plain values,
 * with no check against the database; they are read back when the relation is appended to
 * Relations.
 */
#include "platform/db/Relation.h"

Relation::Relation(const QString& name, const QString& table, const QString& foreignTable, int attributes)
    : m_name(name)
    , m_table(table)
    , m_foreignTable(foreignTable)
    , m_attributes(attributes)
{
}

QString Relation::Name() const { return m_name; }
void Relation::setName(const QString& name) { m_name = name; }
QString Relation::Table() const { return m_table; }
void Relation::setTable(const QString& table) { m_table = table; }
QString Relation::ForeignTable() const { return m_foreignTable; }
void Relation::setForeignTable(const QString& table) { m_foreignTable = table; }
int Relation::Attributes() const { return m_attributes; }
void Relation::setAttributes(int attributes) { m_attributes = attributes; }
QList<Relation::FieldPair> Relation::Fields() const { return m_fields; }

void Relation::AppendField(const QString& name, const QString& foreignName)
{
    // Pairs keep the order they are added in. Fields() returns the list by value, so changing the
    // returned list does not change the relation.
    m_fields.append({name, foreignName});
}
