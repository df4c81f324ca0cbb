#pragma once

#include <QList>
#include <QVariant>

// The in-memory array an unbound grid shows and edits: rows by a fixed number of columns, each
// cell a value (as a rule the text typed). Rows count from 0; UpperBound is -1 when empty.
class GridArray
{
public:
    explicit GridArray(int rows = 0, int columns = 0);

    // Resizes; cells that remain keep their values, new cells are empty.
    void ReDim(int rows, int columns);
    // No rows left; the column count stays.
    void Clear();

    int Count() const { return int(m_rows.size()); }
    int ColumnCount() const { return m_columns; }
    int UpperBound() const { return Count() - 1; }

    // An empty value outside the array.
    QVariant Value(int row, int column) const;
    // Ignored outside the array.
    void setValue(int row, int column, const QVariant& value);

    void AppendRows(int count = 1);
    void InsertRows(int row, int count = 1);
    void DeleteRows(int row, int count = 1);

private:
    int m_columns = 0;
    QList<QVariantList> m_rows;
};
