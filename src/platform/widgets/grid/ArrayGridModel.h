#pragma once

#include "platform/widgets/grid/GridColumnsModel.h"

#include <memory>

class GridArray;

// The cells of an in-memory array as a grid shows and edits them. With add-new on, one empty
// line follows the last row; a value typed there appends a row to the array first.
class ArrayGridModel : public GridColumnsModel
{
    Q_OBJECT

public:
    explicit ArrayGridModel(QObject* parent = nullptr);

    void setArray(std::shared_ptr<GridArray> array);
    std::shared_ptr<GridArray> array() const { return m_array; }
    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return m_addNew; }

    // The row count of the array changed behind the model's back: show it again.
    void rebind();
    // Cells changed behind the model's back: repaint them.
    void refetch();
    // Removes an array row; false when there is no such row (the new-row line included).
    bool deleteArrayRow(int row);
    bool isNewRowLine(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int arrayRows() const;

    std::shared_ptr<GridArray> m_array;
    bool m_addNew = false;
};
