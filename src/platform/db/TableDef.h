#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// A table or a linked table of a database.
class TableDef
{
public:
    struct FieldInfo
    {
        QString name;
        int type = 0; // dbText, dbLong, ...
        int size = 0; // TEXT(n) length, else 0
        int attributes = 0;
        bool required = false; // refuses Null
        bool keyPart = false;  // a column of the primary key
    };

    explicit TableDef(const QString& name = QString());

    QString Name() const;
    void setName(const QString& name);
    // ";DATABASE=<path>" for a linked table, "" for a local one.
    QString Connect() const;
    void setConnect(const QString& connect);
    QString SourceTableName() const;
    void setSourceTableName(const QString& name);
    int Attributes() const;

    // The columns, in order (read from the file when the definition came from TableDefs).
    QList<FieldInfo> Fields() const;

    struct IndexInfo
    {
        QString name;
        QStringList fields; // in key order
        bool unique = false;
    };
    // The table's indexes as the file holds them now, the primary key's among them; none for
    // a link or a definition not appended.
    QList<IndexInfo> Indexes() const;

    // Re-attaches a linked table after its Connect changed (3024 / 3343 / 3078 as for opening).
    void RefreshLink();
    // Makes the table refuse Null (3058) in every column of its primary key, as tables made by
    // this engine do; for tables of older files, whose key columns took Null. Rows already there
    // are left as they are. Nothing happens when the key refuses Null already.
    void RequireKeyParts();

    // Used by TableDefs.
    void bind(Connection* connection, int attributes, const QList<FieldInfo>& fields);
    bool isAppended() const;

private:
    QString m_name;
    QString m_connect;
    QString m_sourceTable;
    int m_attributes = 0;
    QList<FieldInfo> m_fields;
    Connection* m_connection = nullptr;
};
