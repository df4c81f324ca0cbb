#pragma once

#include "platform/widgets/grid/GridBase.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <functional>
#include <memory>

class ArrayGridModel;
class GridArray;

// A grid over an in-memory array: cells are typed into in place, the line below the last row
// adds a row, the current row can be deleted. The program changes the array itself and then
// tells the grid (ReBind for rows added or removed, Refresh for cells). Typing on a cell starts
// its edit with the keys typed, also right after a click; a click on the current cell edits it
// at once. Tab and Shift+Tab go from cell to cell that can be typed into, in reading order, and
// leave the grid after the last such cell (before the first); entered by Tab, the grid starts
// at its first such cell (by Shift+Tab, at its last).
class UnboundGrid : public GridBase
{
    Q_OBJECT

public:
    // Runs before a typed cell is stored: it may change the value, or refuse it (False), and the
    // cell then shows what it held before.
    using BeforeColUpdateHook = std::function<bool(int row, int column, QVariant& value)>;

    explicit UnboundGrid(QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    // Adds or removes one column's cell button at run time.
    void setColumnButton(int column, bool on);
    void setArray(std::shared_ptr<GridArray> array);
    std::shared_ptr<GridArray> Array() const;
    void setAllowAddNew(bool allow);
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    void setBeforeColUpdate(BeforeColUpdateHook hook);
    ArrayGridModel* arrayModel() const { return m_array; }

    void ReBind();
    void Refresh();
    // Commits the cell being edited into the array.
    void Update();
    // Deletes the current row from the array; false when there is none (or deleting is off).
    bool Delete();
    // Whether a cell is being edited.
    bool Editing() const;
    // Every cell's text as shown, row by row, after the count of rows: two grids that show the
    // same give the same list.
    QStringList ShownTexts() const;

Q_SIGNALS:
    // An edited cell was accepted with a changed value.
    void AfterColUpdate(int column);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* openEditor() const;
    QModelIndex typedCellFrom(int row, int column, bool forward) const;
    // The next cell that can be typed into after (forward) or before the current one, in
    // reading order and without wrapping; invalid when there is none.
    QModelIndex tabTarget(bool forward) const;
    // Moves the cursor by Tab; false when the grid is left instead.
    bool tabTo(bool forward);

    ArrayGridModel* m_array;
    QPersistentModelIndex m_editIndex;
    bool m_allowDelete = true;
    // The press was on the current cell (not on its button): its release starts the edit.
    bool m_pressOnCurrent = false;
    BeforeColUpdateHook m_beforeColUpdate;
};
