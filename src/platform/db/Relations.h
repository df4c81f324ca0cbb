#pragma once

#include <QList>
#include <QString>
#include <memory>

class Connection;
class Relation;

// The relations of a database, kept in the file.
class Relations
{
public:
    explicit Relations(Connection* connection);
    ~Relations();

    int Count();
    std::shared_ptr<Relation> Item(int index);
    std::shared_ptr<Relation> Item(const QString& name);

    // Stores the relation and enforces it from now on for rows written later (3012 when the
    // name is taken, 3078 for an unknown table). Rows already in the tables are not checked.
    void Append(const std::shared_ptr<Relation>& relation);
    void Delete(const QString& name);
    void Refresh();

private:
    void load();

    Connection* m_connection;
    QList<std::shared_ptr<Relation>> m_items;
    bool m_loaded = false;
};
