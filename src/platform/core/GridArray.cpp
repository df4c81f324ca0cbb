/*
 * Stores the cells as a list of rows, each a list of exactly the column count. Every read, write
 * and delete checks its indexes first, so an index outside the array reads as an empty value or
 * changes nothing.
 */
#include "platform/core/GridArray.h"

GridArray::GridArray(int rows, int columns)
{
    ReDim(rows, columns);
}

void GridArray::ReDim(int rows, int columns)
{
    // Negative sizes become 0, and each row kept is padded or cut to the new width: ReDim(2, 3) on
    // a 4 by 5 array keeps the first three cells of the first two rows.
    m_columns = qMax(0, columns);
    rows = qMax(0, rows);
    m_rows.resize(rows);
    for (QVariantList& row : m_rows)
        row.resize(m_columns);
}

void GridArray::Clear()
{
    m_rows.clear();
}

QVariant GridArray::Value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return QVariant();
    return m_rows.at(row).at(column);
}

void GridArray::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_rows[row][column] = value;
}

void GridArray::AppendRows(int count)
{
    InsertRows(Count(), count);
}

void GridArray::InsertRows(int row, int count)
{
    // The position is clamped, so InsertRows(-1) inserts at the top and InsertRows(99) appends; a
    // count of 0 or less inserts nothing.
    row = qBound(0, row, Count());
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, QVariantList(m_columns));
}

void GridArray::DeleteRows(int row, int count)
{
    if (row < 0 || row >= m_rows.size() || count <= 0)
        return;
    // The count is cut to the rows that remain: with 5 rows, DeleteRows(3, 10) removes rows 3 and
    // 4.
    m_rows.remove(row, qMin(count, int(m_rows.size()) - row));
}
