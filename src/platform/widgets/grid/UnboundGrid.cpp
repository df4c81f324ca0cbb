/*
 * Puts an array-backed model under a grid view and adds unbound editing rules. An edit's cell is
 * saved in edit and used in commitData, where the before-update hook may change or refuse the
 * typed text, and a changed value raises AfterColUpdate. Tab moves are worked out by typedCellFrom
 * and tabTarget and go through setCurrentIndex, so the before-move question can still stop them.
 * Mouse press and release together start an edit on a click of the current cell.
 */
#include "platform/widgets/grid/UnboundGrid.h"

#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/GridDelegate.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

UnboundGrid::UnboundGrid(QWidget* parent)
    : GridBase(parent)
    , m_array(new ArrayGridModel(this))
{
    setColumnsModel(m_array);
    // No edit on a click of the selected cell after the double-click time: keys typed in that
    // time would be taken as a search and lost. The release of a click on the current cell
    // starts the edit at once instead.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
}

void UnboundGrid::setColumns(const QList<GridColumn>& columns)
{
    m_array->setColumns(columns);
    applyColumnWidths();
}

void UnboundGrid::setColumnButton(int column, bool on)
{
    m_array->setColumnButton(column, on);
    // An editor open in that column gives up or takes the button's room.
    updateEditorGeometries();
    viewport()->update();
}

void UnboundGrid::setArray(std::shared_ptr<GridArray> array)
{
    m_array->setArray(std::move(array));
}

std::shared_ptr<GridArray> UnboundGrid::Array() const
{
    return m_array->array();
}

void UnboundGrid::setAllowAddNew(bool allow)
{
    m_array->setAllowAddNew(allow);
}

void UnboundGrid::setBeforeColUpdate(BeforeColUpdateHook hook)
{
    m_beforeColUpdate = std::move(hook);
}

void UnboundGrid::ReBind()
{
    // Row and column are read before the rebind. Afterwards the row is clamped into the new count,
    // so row 7 in a grid now 5 rows long goes to row 4. An empty grid leaves the cursor alone.
    const int row = Row();
    const int col = Col();
    m_array->rebind();
    if (m_array->rowCount() > 0)
        setCurrentCell(qBound(0, row, m_array->rowCount() - 1), qMax(0, col));
}

void UnboundGrid::Refresh()
{
    m_array->refetch();
    viewport()->update();
}

QWidget* UnboundGrid::openEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // The delegate names its editors, so the open one is the visible line edit of that name placed
    // directly on the viewport.
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>(QStringLiteral("cellEditor"), Qt::FindDirectChildrenOnly)) {
        if (e->isVisible())
            return e;
    }
    return nullptr;
}

QStringList UnboundGrid::ShownTexts() const
{
    QStringList shown{QString::number(m_array->rowCount())};
    for (int r = 0; r < m_array->rowCount(); ++r) {
        for (int c = 0; c < m_array->columnCount(); ++c)
            shown << m_array->index(r, c).data().toString();
    }
    return shown;
}

bool UnboundGrid::Editing() const
{
    return openEditor() != nullptr;
}

void UnboundGrid::Update()
{
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool UnboundGrid::Delete()
{
    if (!m_allowDelete)
        return false;
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    return m_array->deleteArrayRow(Row());
}

bool UnboundGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = GridBase::edit(index, trigger, event);
    if (started)
        m_editIndex = index;
    return started;
}

void UnboundGrid::commitData(QWidget* editor)
{
    // The edit's own cell comes from the index saved in edit, and its old value is kept to tell
    // afterwards whether the commit changed it.
    const QModelIndex index = m_editIndex;
    const QVariant before = index.data(Qt::EditRole);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (m_beforeColUpdate && line && index.isValid()) {
        QVariant typed = line->text();
        // A refused value puts the old text back in the editor and stores nothing. An accepted one
        // is stored as the hook left it, so a hook that upper-cases turns typed abc into ABC.
        if (!m_beforeColUpdate(index.row(), index.column(), typed)) {
            line->setText(before.toString());
            return;
        }
        line->setText(typed.toString());
    }
    GridBase::commitData(editor);
    // The signal fires only when the stored value really changed; committing the same text raises
    // nothing.
    if (index.isValid() && index.data(Qt::EditRole) != before)
        Q_EMIT AfterColUpdate(index.column());
}

void UnboundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only the Tab and Shift+Tab hints are taken over; Enter, Escape and the rest close the editor
    // as usual.
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        GridBase::closeEditor(editor, hint);
        return;
    }
    // Tab moves on only where the move is allowed; editing goes on in the cell reached.
    GridBase::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const QModelIndex target = tabTarget(forward);
    if (!target.isValid()) {
        // Past the last typeable cell, or before the first, the keyboard leaves the grid.
        QWidget::focusNextPrevChild(forward);
        return;
    }
    setCurrentIndex(target);
    // The edit opens only if the before-move question let the cursor reach the target.
    if (currentIndex() == target)
        QAbstractItemView::edit(target);
}

QModelIndex UnboundGrid::typedCellFrom(int row, int column, bool forward) const
{
    const int rows = m_array->rowCount();
    const int columns = m_array->columnCount();
    // Steps one cell at a time in reading order, wrapping to the next or previous row and skipping
    // hidden and read-only columns. With 3 columns, a forward step from (0,2) tries (1,0). The
    // result is invalid past either end or when there are no columns.
    for (;;) {
        column += forward ? 1 : -1;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
        if (row < 0 || row >= rows || columns == 0)
            return QModelIndex();
        const QModelIndex cell = m_array->index(row, column);
        if (!isColumnHidden(column) && (cell.flags() & Qt::ItemIsEditable))
            return cell;
    }
}

QModelIndex UnboundGrid::tabTarget(bool forward) const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return typedCellFrom(current.row(), current.column(), forward);
    // With no current cell, the search starts just before the first cell or just after the last.
    return forward ? typedCellFrom(0, -1, true) : typedCellFrom(m_array->rowCount() - 1, m_array->columnCount(), false);
}

bool UnboundGrid::tabTo(bool forward)
{
    const QModelIndex target = tabTarget(forward);
    if (!target.isValid())
        return false;
    // The question before the move may keep the cursor where it is or put it elsewhere; the
    // keyboard stays in the grid either way.
    setCurrentIndex(target);
    return true;
}

bool UnboundGrid::focusNextPrevChild(bool next)
{
    if (tabKeyNavigation() && isVisible() && isEnabled() && tabTo(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void UnboundGrid::focusInEvent(QFocusEvent* event)
{
    GridBase::focusInEvent(event);
    const bool tab = event->reason() == Qt::TabFocusReason;
    if (!tab && event->reason() != Qt::BacktabFocusReason)
        return;
    // Entering by Tab lands on the first typeable cell and by Shift+Tab on the last; focus gained
    // any other way keeps the cursor.
    const QModelIndex first = tab ? typedCellFrom(0, -1, true)
                                  : typedCellFrom(m_array->rowCount() - 1, m_array->columnCount(), false);
    if (first.isValid() && first != currentIndex())
        setCurrentIndex(first);
}

void UnboundGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // A press on the button of the current cell is not counted, so clicking the button does not
    // start an edit.
    m_pressOnCurrent = event->button() == Qt::LeftButton && index.isValid() && index == currentIndex()
                       && !(hasButton(index.column()) && GridDelegate::buttonRect(visualRect(index)).contains(at));
    GridBase::mousePressEvent(event);
}

void UnboundGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressOnCurrent = m_pressOnCurrent;
    m_pressOnCurrent = false;
    GridBase::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (pressOnCurrent && index == currentIndex() && state() != QAbstractItemView::EditingState
        && (index.flags() & Qt::ItemIsEditable))
        QAbstractItemView::edit(index);
}
