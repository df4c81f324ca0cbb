#pragma once

#include "platform/db/JetValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Connection;

struct CatalogColumn
{
    QString name;
    JetType type = JetType::Unknown;
    int size = 0;
    bool primaryKey = false;
    bool notNull = false;
    // Refuses Null: declared NOT NULL, or guarded by the engine (keyGuardName) in a file whose
    // table was made before its key refused Null.
    bool required = false;
    bool autoIncrement = false;
    bool hasDefault = false; // a DEFAULT other than Null is declared
};

struct CatalogTable
{
    QString name;       // as the file spells it (the link's name for a link)
    QString schema;     // "main" or the attached schema of a link
    QString sourceName; // the table's name inside its schema
    QString connect;    // ";DATABASE=<path>" for a link
    bool linked = false;
    QList<CatalogColumn> columns;

    int findColumn(const QString& name) const; // case-insensitive, -1 when absent
    // Yes/No columns outside `written` that declare no default (tables made before their Yes/No
    // columns had one): an insert writes them as 0, never Null.
    QStringList yesNoWithoutDefault(const QStringList& written) const;
    // The table as it is written in SQLite text: "schema"."name".
    QString sqlName() const;
    // The triggers that keep Null out of a key column of a table: "<prefix>ins" and "<prefix>upd".
    static QString keyGuardPrefix(const QString& table, const QString& column);
};

struct CatalogRelation
{
    QString name;
    QString table;
    QString foreignTable;
    int attributes = 0;
    QList<QPair<QString, QString>> fields; // table column, foreign column
};

struct CatalogIndex
{
    QString name;
    QStringList columns; // in key order
    bool unique = false;
};

// What the file holds: tables with their column types, links to other files of ours, stored
// queries and relations. Read lazily and dropped whenever the file's schema changes.
class Catalog
{
public:
    explicit Catalog(Connection& connection);

    // Forgets everything read; the next question reads the file again.
    void invalidate();

    // A table or link by name (case-insensitive), or null.
    const CatalogTable* findTable(const QString& name);
    // A stored query's text by name (case-insensitive).
    std::optional<QString> findQuery(const QString& name);
    // The query's name as stored, for messages and listings.
    QStringList tableNames();
    QList<QPair<QString, QString>> queries();
    QList<CatalogRelation> relations();
    // The indexes of a table of the file by name, the key's own among them; none for a link.
    QList<CatalogIndex> indexes(const QString& table);
    struct Link
    {
        QString name;
        QString connect;
        QString sourceTable;
    };
    QList<Link> links();

    // Bookkeeping tables of the engine inside the file (made when first needed).
    static bool isSystemName(const QString& name);
    void ensureSystemTables();

    // The path of a ";DATABASE=<path>" connect text; empty when there is none.
    static QString pathFromConnect(const QString& connect);
    // Attaches the file of a link (once per path) and returns its schema name.
    QString attach(const QString& path);

private:
    void loadNames();
    std::shared_ptr<CatalogTable> loadTable(const QString& schema, const QString& name);

    Connection& m_connection;
    bool m_namesLoaded = false;
    QHash<QString, QString> m_localTables;          // folded name -> name
    QHash<QString, Link> m_links;                   // folded name -> link
    QHash<QString, QPair<QString, QString>> m_queries; // folded name -> (name, text)
    QHash<QString, std::shared_ptr<CatalogTable>> m_tables; // folded name -> loaded table
    QHash<QString, QString> m_attached;             // path -> schema
    int m_nextAttach = 1;
};
