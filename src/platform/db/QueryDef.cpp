/*
 * Holds a stored query's name and text, and runs that text once the QueryDefs collection has bound
 * it to a connection. An unbound one is local only: setSQL changes just its text, and Execute and
 * OpenRecordset raise 91 until bind has given it a connection.
 */
#include "platform/db/QueryDef.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetData.h"

QueryDef::QueryDef(const QString& name, const QString& sql)
    : m_name(name)
    , m_sql(sql)
{
}

QString QueryDef::Name() const { return m_name; }
void QueryDef::setName(const QString& name) { m_name = name; }
QString QueryDef::SQL() const { return m_sql; }
bool QueryDef::isAppended() const { return m_connection != nullptr; }
void QueryDef::bind(Connection* connection) { m_connection = connection; }

void QueryDef::setSQL(const QString& sql)
{
    // The stored copy is written first; if that throws, m_sql keeps the old text.
    if (m_connection)
        m_connection->saveQuery(m_name, sql, true);
    m_sql = sql;
}

void QueryDef::Execute(int options)
{
    if (!m_connection)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    m_connection->execute(m_sql, {}, options);
}

std::shared_ptr<Recordset> QueryDef::OpenRecordset(int type)
{
    if (!m_connection)
        throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
    // The text is opened with no parameters.
    return std::make_shared<Recordset>(m_connection->openRecordset(m_sql, {}, type));
}
