/*
 * Binds the grid's BoundGridModel to a DataControl and keeps the grid's cursor row and the
 * control's current row in step both ways. followControl moves the cursor when the control
 * repositions; currentChanged moves the control when the user moves the cursor. m_syncing stops
 * each from echoing the other. When the control's row does not follow a move, the grid goes back
 * to the control's row, and a mouse press also restores the earlier selection.
 */
#include "platform/widgets/grid/DataGrid.h"

#include "platform/db/Recordset.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/BoundGridModel.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

DataGrid::DataGrid(QWidget* parent)
    : GridBase(parent)
    , m_bound(new BoundGridModel(this))
{
    setColumnsModel(m_bound);
}

void DataGrid::setDataSource(DataControl* control)
{
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    m_bound->setSource(control ? control->model() : nullptr);
    if (control)
        connect(control, &DataControl::Reposition, this, &DataGrid::followControl);
    followControl();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_bound->setColumns(columns);
    applyColumnWidths();
}

void DataGrid::setUnboundColumnFetch(std::function<QVariant(int row, int column)> fetch)
{
    m_bound->setUnboundFetch(std::move(fetch));
}

void DataGrid::Refresh()
{
    m_bound->refetch();
    viewport()->update();
}

long DataGrid::RowCount() const
{
    return m_bound->rowCount();
}

QVariant DataGrid::Value(int row, int column) const
{
    return m_bound->value(row, column);
}

QVariant DataGrid::Value(int column) const
{
    return Row() < 0 ? QVariant() : m_bound->value(Row(), column);
}

QString DataGrid::Text(int column) const
{
    return Row() < 0 ? QString() : m_bound->index(Row(), column).data().toString();
}

bool DataGrid::UpdateField(const QString& field, const QVariant& value)
{
    const int row = Row();
    if (!m_control || row < 0)
        return false;
    // The control is put on the grid's row before its recordset is fetched and edited.
    m_control->setCurrentRow(row);
    std::shared_ptr<Recordset> rs = m_control->Recordset();
    if (!rs)
        return false;
    rs->Edit();
    try {
        rs->Fields(field).setValue(value);
        rs->Update();
    } catch (...) {
        rs->CancelUpdate();
        throw;
    }
    m_bound->setCachedValue(row, field, value);
    return true;
}

void DataGrid::followControl()
{
    if (m_syncing || !m_control)
        return;
    const int row = m_control->currentRow();
    if (row == Row())
        return;
    m_syncing = true;
    // The last used column is kept, clamped to the columns there are: with m_lastColumn 4 and
    // three columns the cursor goes to column 2.
    if (row < 0)
        setCurrentIndex(QModelIndex());
    else
        setCurrentCell(row, qBound(0, m_lastColumn, qMax(0, Columns() - 1)));
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid())
        m_lastColumn = current.column();
    bool moved = false;
    // The control is moved only by a user move; during followControl m_syncing is set and the rows
    // already match.
    if (!m_syncing && m_control && current.isValid() && current.row() != m_control->currentRow()) {
        m_syncing = true;
        m_control->setCurrentRow(current.row());
        m_syncing = false;
        moved = true;
    }
    GridBase::currentChanged(current, previous);
    // The window may put the control back (the row's details could not be read): the grid
    // then shows the row the control stands on, never another.
    if (moved && m_control && m_control->currentRow() != current.row()) {
        // The cursor jumps back to the control's row; m_putBack tells mousePressEvent to restore
        // the selection as well.
        followControl();
        m_putBack = true;
    }
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    // The selection is taken before the press so it can be restored if the control does not follow
    // the move the press causes.
    const QItemSelection before = selectionModel() ? selectionModel()->selection() : QItemSelection();
    m_putBack = false;
    GridBase::mousePressEvent(event);
    // The click selects the row it moved to after the move: put back, the selection is too.
    if (m_putBack && selectionModel())
        selectionModel()->select(before, QItemSelectionModel::ClearAndSelect);
    m_putBack = false;
}
