/*
 * Keeps a grid's column list and answers the parts of the table model that come from columns: the
 * column count, header captions and alignment, and each cell's display text and alignment through
 * cellData. Rows and cell values come from derived models, which pass each raw value to cellData
 * and may rebuild their own state from a new column list in columnsChanged.
 */
#include "platform/widgets/grid/GridColumnsModel.h"

#include "platform/widgets/grid/GridCellText.h"

GridColumnsModel::GridColumnsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void GridColumnsModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    // The hook runs between the begin and end of the reset, so a derived model has its state
    // rebuilt before views ask for data again.
    columnsChanged();
    endResetModel();
}

void GridColumnsModel::setColumnButton(int column, bool on)
{
    // An out-of-range column or an unchanged flag returns without any signal, so repeated calls
    // cost nothing.
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).button == on)
        return;
    m_columns[column].button = on;
    // The button is drawn by the cell, so the column's cells are shown again.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

int GridColumnsModel::columnCount(const QModelIndex& parent) const
{
    // Only the invisible root has columns; any valid parent gives none, as a flat table needs.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridColumnsModel::cellData(const QVariant& value, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return GridCellText::Of(value, m_columns.at(column));
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return int(m_columns.at(column).alignment.toInt());
    default:
        return QVariant();
    }
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_columns.at(section).caption;
        if (role == Qt::TextAlignmentRole)
            return int(m_columns.at(section).alignment.toInt());
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridColumnsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_columns[section].caption = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
