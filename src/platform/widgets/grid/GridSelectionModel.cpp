/*
 * Checks each change of the current cell against the hook before passing it on. A move is offered
 * only between two different valid cells, and a cancelled one skips the base call, so neither the
 * current cell nor the selection changes.
 */
#include "platform/widgets/grid/GridSelectionModel.h"

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex from = currentIndex();
    if (m_hook && !m_answering && from.isValid() && index.isValid() && index != from) {
        m_answering = true;
        const bool cancel = m_hook(from, index);
        m_answering = false;
        if (cancel)
            return;
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}
