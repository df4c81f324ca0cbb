#pragma once

#include "platform/widgets/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

// What both grid models share: the grid's columns, their captions (translatable through the
// header) and alignments.
class GridColumnsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridColumnsModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // Gives a column its cell button or takes it away, the other columns left as they are.
    void setColumnButton(int column, bool on);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

protected:
    // Called inside the reset that setColumns makes.
    virtual void columnsChanged() {}
    // Display text, edit value and alignment of a cell from its value.
    QVariant cellData(const QVariant& value, int column, int role) const;

    QList<GridColumn> m_columns;
};
