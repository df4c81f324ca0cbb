#pragma once

#include <QList>
#include <QString>
#include <memory>

class Connection;
class TableDef;

// The tables and linked tables of a database, in name order. Names compare without regard to
// case. The engine's own bookkeeping tables are not listed.
class TableDefs
{
public:
    explicit TableDefs(Connection* connection);
    ~TableDefs();

    int Count();
    // By position (0-based) or by name; 3265 when there is none.
    std::shared_ptr<TableDef> Item(int index);
    std::shared_ptr<TableDef> Item(const QString& name);
    std::shared_ptr<TableDef> operator[](int index) { return Item(index); }
    std::shared_ptr<TableDef> operator[](const QString& name) { return Item(name); }

    // Appends a linked table (Connect ";DATABASE=<path>" and SourceTableName set); the source
    // file must be one of ours and hold the table. 3010 when the name is taken.
    void Append(const std::shared_ptr<TableDef>& tableDef);
    // Drops a table or removes a link (3265 when there is none).
    void Delete(const QString& name);
    // Reads the list again from the file.
    void Refresh();

private:
    void load();

    Connection* m_connection;
    QList<std::shared_ptr<TableDef>> m_items;
    bool m_loaded = false;
};
