#pragma once

#include "platform/widgets/grid/GridBase.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class BoundGridModel;
#include "platform/widgets/data/DataControl.h"

// A grid bound to a data control: it shows the control's rows through its own columns and
// follows the control's current record both ways. Read-only; the program writes a field of the
// current record through UpdateField.
class DataGrid : public GridBase
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(DataControl* control);
    DataControl* DataSource() const { return m_control; }
    void setColumns(const QList<GridColumn>& columns);
    BoundGridModel* boundModel() const { return m_bound; }

    // The values of the columns without a data field (unbound columns), fetched as they are shown.
    void setUnboundColumnFetch(std::function<QVariant(int row, int column)> fetch);
    // Shows every cell again without a requery.
    void Refresh();

    long RowCount() const;
    // A grid column's value on a row, or on the current row; invalid without one.
    QVariant Value(int row, int column) const;
    QVariant Value(int column) const;
    // The text a grid column shows on the current row.
    QString Text(int column) const;

    // Writes one field of the current record (Edit, value, Update) and shows the new value in
    // place without a requery. Engine errors go to the caller; false without a current record.
    bool UpdateField(const QString& field, const QVariant& value);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void followControl();

    QPointer<DataControl> m_control;
    BoundGridModel* m_bound;
    int m_lastColumn = 0;
    bool m_syncing = false;
    // The window put the control back from the row the user moved to.
    bool m_putBack = false;
};
