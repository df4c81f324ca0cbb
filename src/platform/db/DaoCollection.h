#pragma once

#include <QList>
#include <QString>
#include <memory>

class Connection;

// The shared part of the engine's collections (tables, stored queries, relations): items read
// from the file when first asked for, found by position or by name without regard to case
// (3265 when there is none), read again after Refresh. Subclasses read the items in load().
template <typename T>
class DaoCollection
{
public:
    virtual ~DaoCollection();

    int Count();
    // By position (0-based) or by name; 3265 when there is none.
    std::shared_ptr<T> Item(int index);
    std::shared_ptr<T> Item(const QString& name);
    std::shared_ptr<T> operator[](int index) { return Item(index); }
    std::shared_ptr<T> operator[](const QString& name) { return Item(name); }
    // Reads the list again from the file.
    void Refresh() { m_loaded = false; }

protected:
    explicit DaoCollection(Connection* connection);
    // Fills m_items (when m_loaded is false) and sets m_loaded.
    virtual void load() = 0;

    Connection* m_connection;
    QList<std::shared_ptr<T>> m_items;
    bool m_loaded = false;
};
