#pragma once

#include <QList>
#include <QString>
#include <memory>

class Connection;
class QueryDef;

// The stored queries of a database, in name order; names compare without regard to case.
class QueryDefs
{
public:
    explicit QueryDefs(Connection* connection);
    ~QueryDefs();

    int Count();
    // By position or by name; 3265 when there is none.
    std::shared_ptr<QueryDef> Item(int index);
    std::shared_ptr<QueryDef> Item(const QString& name);
    std::shared_ptr<QueryDef> operator[](int index) { return Item(index); }
    std::shared_ptr<QueryDef> operator[](const QString& name) { return Item(name); }

    // Stores a query made with a name and text (3012 when a table or query has the name; the
    // text must translate).
    void Append(const std::shared_ptr<QueryDef>& queryDef);
    // Removes a stored query (3265 when there is none).
    void Delete(const QString& name);
    void Refresh();

private:
    void load();

    Connection* m_connection;
    QList<std::shared_ptr<QueryDef>> m_items;
    bool m_loaded = false;
};
