#pragma once

#include "platform/db/DaoConstants.h"

#include <QString>
#include <QVariant>
#include <memory>

class Connection;
class Recordset;

// A stored query: a name and its statement text, kept in the file. Usable by name in FROM and in
// OpenRecordset.
class QueryDef
{
public:
    explicit QueryDef(const QString& name = QString(), const QString& sql = QString());

    QString Name() const;
    void setName(const QString& name);
    QString SQL() const;
    // Changing the text of an appended query stores it at once.
    void setSQL(const QString& sql);

    // Runs or opens the query's text on its database (91 when not appended).
    void Execute(int options = 0);
    std::shared_ptr<Recordset> OpenRecordset(int type = dbOpenDynaset);

    // Used by QueryDefs.
    void bind(Connection* connection);
    bool isAppended() const;

private:
    QString m_name;
    QString m_sql;
    Connection* m_connection = nullptr;
};
