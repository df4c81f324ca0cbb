#pragma once

#include "platform/db/DaoCollection.h"

#include <QList>
#include <QString>
#include <memory>

class Connection;
class Relation;

// The relations of a database, kept in the file.
class Relations : public DaoCollection<Relation>
{
public:
    explicit Relations(Connection* connection);
    ~Relations() override;

    // Stores the relation and enforces it from now on for rows written later (3012 when the
    // name is taken, 3078 for an unknown table). Rows already in the tables are not checked.
    void Append(const std::shared_ptr<Relation>& relation);
    void Delete(const QString& name);

private:
    void load() override;
};
