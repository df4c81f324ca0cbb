#pragma once

#include <QList>
#include <QString>

class Connection;

// A relation between a table (the one side) and a foreign table (the many side), field by field.
// Unless dbRelationDontEnforce is set, a row of the foreign table needs its row in the table
// (3201), and a row of the table with related rows cannot be deleted (3200) unless
// dbRelationDeleteCascade is set, in which case its related rows go with it.
class Relation
{
public:
    struct FieldPair
    {
        QString name;        // column of Table
        QString foreignName; // column of ForeignTable
    };

    Relation(const QString& name = QString(), const QString& table = QString(),
             const QString& foreignTable = QString(), int attributes = 0);

    QString Name() const;
    void setName(const QString& name);
    QString Table() const;
    void setTable(const QString& table);
    QString ForeignTable() const;
    void setForeignTable(const QString& table);
    int Attributes() const;
    void setAttributes(int attributes);

    // Adds a field pair before the relation is appended.
    void AppendField(const QString& name, const QString& foreignName);
    QList<FieldPair> Fields() const;

private:
    QString m_name;
    QString m_table;
    QString m_foreignTable;
    int m_attributes = 0;
    QList<FieldPair> m_fields;
};
