#pragma once

#include "platform/db/DaoCollection.h"

#include <QList>
#include <QString>
#include <memory>

class Connection;
class QueryDef;

// The stored queries of a database, in name order; names compare without regard to case.
class QueryDefs : public DaoCollection<QueryDef>
{
public:
    explicit QueryDefs(Connection* connection);
    ~QueryDefs() override;

    // Stores a query made with a name and text (3012 when a table or query has the name; the
    // text must translate).
    void Append(const std::shared_ptr<QueryDef>& queryDef);
    // Removes a stored query (3265 when there is none).
    void Delete(const QString& name);

private:
    void load() override;
};
