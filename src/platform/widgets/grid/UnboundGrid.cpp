#include "platform/widgets/grid/UnboundGrid.h"

#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/widgets/grid/GridArray.h"

#include <QLineEdit>

UnboundGrid::UnboundGrid(QWidget* parent)
    : GridBase(parent)
    , m_array(new ArrayGridModel(this))
{
    setColumnsModel(m_array);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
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
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>(QStringLiteral("cellEditor"), Qt::FindDirectChildrenOnly)) {
        if (e->isVisible())
            return e;
    }
    return nullptr;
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
    const QModelIndex index = m_editIndex;
    const QVariant before = index.data(Qt::EditRole);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (m_beforeColUpdate && line && index.isValid()) {
        QVariant typed = line->text();
        if (!m_beforeColUpdate(index.row(), index.column(), typed)) {
            line->setText(before.toString());
            return;
        }
        line->setText(typed.toString());
    }
    GridBase::commitData(editor);
    if (index.isValid() && index.data(Qt::EditRole) != before)
        Q_EMIT AfterColUpdate(index.column());
}

void UnboundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        GridBase::closeEditor(editor, hint);
        return;
    }
    // Tab moves on only where the move is allowed; editing goes on in the cell reached.
    GridBase::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex target = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                          Qt::NoModifier);
    if (!target.isValid())
        return;
    setCurrentIndex(target);
    if (currentIndex() == target && (target.flags() & Qt::ItemIsEditable))
        QAbstractItemView::edit(target);
}
