#pragma once

#include <QStringList>
#include <QVariant>

// Rows a record set model shows in place of a recordset's: for a list that reads only the rows
// it shows. Values are asked for as they are shown; engine errors of Requery go to the caller.
class RowSource
{
public:
    virtual ~RowSource() = default;
    // Reads the rows afresh.
    virtual void Requery() = 0;
    virtual QStringList Fields() const = 0;
    virtual int Count() const = 0;
    // Invalid for a row gone since the requery.
    virtual QVariant Value(int row, int field) const = 0;
};
