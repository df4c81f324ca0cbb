/*
 * Begins a read transaction for a scope's lifetime and ends it on destruction, when it began one.
 */
#include "platform/db/ReadScope.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

ReadScope::ReadScope(const std::shared_ptr<Database>& database) : m_database(database)
{
    if (!m_database || !m_database->isOpen())
        return;
    Connection& connection = m_database->connection();
    // Inside a transaction m_active stays false, so the destructor ends nothing.
    if (connection.transactionLevel() > 0)
        return;
    connection.beginRead();
    m_active = true;
}

ReadScope::~ReadScope()
{
    // A database closed meanwhile ended the read transaction with it.
    if (m_active && m_database->isOpen())
        m_database->connection().endRead();
}
