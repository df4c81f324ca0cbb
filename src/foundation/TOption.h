/*
 * Holds one Options row as three plain fields with getters and setters. The value is a QVariant,
 * so any column type can be held.
 */
#pragma once

#include <QString>
#include <QVariant>

// One row of table Options in memory.
class TOption
{
public:
    QString OptID() const { return m_optID; }
    void setOptID(const QString& value) { m_optID = value; }
    QString OptName() const { return m_optName; }
    void setOptName(const QString& value) { m_optName = value; }
    QVariant OptValue() const { return m_optValue; }
    void setOptValue(const QVariant& value) { m_optValue = value; }

private:
    QString m_optID;
    QString m_optName;
    QVariant m_optValue;
};
