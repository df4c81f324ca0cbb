#pragma once

#include "platform/db/DaoCollection.h"

#include <QList>
#include <QString>
#include <memory>

class Connection;
class TableDef;

// The tables and linked tables of a database, in name order. Names compare without regard to
// case. The engine's own bookkeeping tables are not listed.
class TableDefs : public DaoCollection<TableDef>
{
public:
    explicit TableDefs(Connection* connection);
    ~TableDefs() override;

    // Appends a linked table (Connect ";DATABASE=<path>" and SourceTableName set); the source
    // file must be one of ours and hold the table. 3010 when the name is taken.
    void Append(const std::shared_ptr<TableDef>& tableDef);
    // Drops a table or removes a link (3265 when there is none).
    void Delete(const QString& name);

private:
    void load() override;
};
