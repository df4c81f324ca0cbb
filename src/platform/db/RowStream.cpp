/*
 * Runs one translated SELECT as a single prepared statement taken from the connection and steps it
 * row by row, reading columns straight from SQLite. The constructor translates the query, rejects
 * anything but a plain select, acquires the statement and binds the values. Restart resets the
 * statement and binds values again, Next steps through the rows, and the destructor hands the
 * statement back.
 */
#include "platform/db/RowStream.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/JetValue.h"

#include <sqlite3.h>

RowStream::RowStream(const Database& database, const QString& sql, const QVariantList& parameters)
    : m_connection(database.connection())
{
    m_connection.checkSchema();
    const auto translation = m_connection.translate(sql, false);
    // Fewer values than the statement has "?" raise 3061 before any statement is acquired.
    if (parameters.size() < translation->parameterCount)
        throw DaoError(3061, QStringLiteral("Too few parameters. Expected %1.").arg(translation->parameterCount));
    // Only a plain select that translates to exactly one SQLite statement can be streamed;
    // anything else raises 3219.
    if (translation->ddl || translation->kind != Statement::Select || translation->crosstab
        || !translation->intoTable.isEmpty() || translation->topPercent >= 0 || translation->sql.size() != 1)
        throw DaoError(3219, QStringLiteral("Invalid operation."));
    m_sql = translation->sql.first();
    // Column types are kept by position, so Value reads each column as a recordset field would.
    for (const OutputColumn& column : translation->columns)
        m_types << int(column.type);
    m_statement = m_connection.acquire(m_sql);
    m_parameterCount = translation->parameterCount;
    bind(parameters);
}

void RowStream::bind(const QVariantList& parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        bindValue(m_statement, i + 1, parameters[i], JetType::Unknown);
}

void RowStream::Restart(const QVariantList& parameters)
{
    if (parameters.size() < m_parameterCount)
        throw DaoError(3061, QStringLiteral("Too few parameters. Expected %1.").arg(m_parameterCount));
    // sqlite3_reset keeps earlier bindings, so every value is bound again. m_done is cleared so
    // that Next steps once more.
    sqlite3_reset(m_statement);
    bind(parameters);
    m_done = false;
}

RowStream::~RowStream()
{
    m_connection.release(m_statement, m_sql);
}

bool RowStream::Next()
{
    // SQLite starts the statement over when stepped past its end.
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        m_connection.raise(rc, QString::fromUtf8(m_sql));
    return false;
}

bool RowStream::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool RowStream::IsText(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_TEXT;
}

QByteArrayView RowStream::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

QVariant RowStream::Value(int column) const
{
    return readColumn(m_statement, column, JetType(m_types.value(column)));
}
