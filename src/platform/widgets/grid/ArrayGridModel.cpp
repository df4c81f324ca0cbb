/*
 * Presents a shared GridArray as a flat table model over the column set kept by GridColumnsModel,
 * reading and writing cells straight through the array. With add-new on and an array set, one
 * extra line sits after the last array row; a non-empty edit there appends an array row and the
 * line moves down by one. Changes made to the array from outside are announced with rebind for row
 * counts and refetch for cell values.
 */
#include "platform/widgets/grid/ArrayGridModel.h"

#include "platform/core/GridArray.h"
#include "platform/widgets/grid/GridCellText.h"

ArrayGridModel::ArrayGridModel(QObject* parent)
    : GridColumnsModel(parent)
{
}

void ArrayGridModel::setArray(std::shared_ptr<GridArray> array)
{
    beginResetModel();
    m_array = std::move(array);
    endResetModel();
}

void ArrayGridModel::setAllowAddNew(bool allow)
{
    // The same value returns early, so views keep their current cell and scroll position instead
    // of going through a reset.
    if (allow == m_addNew)
        return;
    beginResetModel();
    m_addNew = allow;
    endResetModel();
}

void ArrayGridModel::rebind()
{
    beginResetModel();
    endResetModel();
}

void ArrayGridModel::refetch()
{
    // With no rows or no columns, index() would give invalid corners, so nothing is emitted.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ArrayGridModel::deleteArrayRow(int row)
{
    // The new-row line sits at arrayRows(), so it is rejected here too.
    if (row < 0 || row >= arrayRows())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_array->DeleteRows(row);
    endRemoveRows();
    return true;
}

bool ArrayGridModel::isNewRowLine(int row) const
{
    return m_addNew && row == arrayRows();
}

int ArrayGridModel::arrayRows() const
{
    return m_array ? m_array->Count() : 0;
}

int ArrayGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The new-row line needs an array to append to, so it is counted only when one is set.
    return arrayRows() + ((m_addNew && m_array) ? 1 : 0);
}

QVariant ArrayGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const QVariant v = m_array->Value(index.row(), index.column());
    // The editor starts from the text in the cell.
    if (role == Qt::EditRole)
        return GridCellText::Of(v, GridColumn());
    return cellData(v, index.column(), role);
}

bool ArrayGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    if (isNewRowLine(index.row())) {
        // An edit left empty there (Tab passing through) adds no row.
        if (value.toString().isEmpty())
            return false;
        // Typing into the new-row line makes it a row of the array; a new line follows it.
        const int row = arrayRows();
        // Example: with 3 array rows the new-row line is row 3; after the append the array has 4
        // rows, row 3 is real, and the inserted row 4 is the new-row line.
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        m_array->AppendRows(1);
        endInsertRows();
    }
    m_array->setValue(index.row(), index.column(), value);
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags ArrayGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() < m_columns.size() && !m_columns.at(index.column()).locked)
        f |= Qt::ItemIsEditable;
    return f;
}
