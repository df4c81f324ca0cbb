/*
 * Maps each grid column to a field of a RecordsetModel and serves that field's values per row,
 * read-only. The source's reset signals are relayed as this model's reset, during which the field
 * map is rebuilt and the value cache dropped. Values written outside a requery sit in a hash keyed
 * by row and source column and win over the source until the next reset. Columns without a data
 * field are filled from the unbound fetch callback.
 */
#include "platform/widgets/grid/BoundGridModel.h"

#include "platform/widgets/data/RecordsetModel.h"

namespace {

quint64 cacheKey(int row, int sourceColumn)
{
    // The row goes in the high 32 bits and the source column in the low 32: row 2, column 5 gives
    // (2 << 32) | 5.
    return (quint64(quint32(row)) << 32) | quint32(sourceColumn);
}

} // namespace

BoundGridModel::BoundGridModel(QObject* parent)
    : GridColumnsModel(parent)
{
}

void BoundGridModel::setSource(RecordsetModel* source)
{
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        // The source's about-to-reset begins this model's reset and sourceReset ends it, so each
        // source reset opens and closes one reset here.
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(m_source, &QAbstractItemModel::modelReset, this, [this] { sourceReset(); });
    }
    m_cached.clear();
    resolveFields();
    endResetModel();
}

void BoundGridModel::setUnboundFetch(UnboundFetch fetch)
{
    m_unbound = std::move(fetch);
    refetch();
}

void BoundGridModel::refetch()
{
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void BoundGridModel::sourceReset()
{
    m_cached.clear();
    resolveFields();
    endResetModel();
}

void BoundGridModel::columnsChanged()
{
    resolveFields();
}

void BoundGridModel::resolveFields()
{
    m_fieldIndex.clear();
    for (const GridColumn& c : m_columns)
        m_fieldIndex << (m_source ? m_source->fieldIndex(c.dataField) : -1);
}

QVariant BoundGridModel::value(int row, int column) const
{
    if (!m_source || column < 0 || column >= m_fieldIndex.size())
        return QVariant();
    const int field = m_fieldIndex.at(column);
    if (field < 0) {
        // Only a column with an empty dataField is unbound; a named field the source lacks also
        // maps to -1 but stays empty.
        if (m_unbound && m_columns.at(column).dataField.isEmpty() && row >= 0 && row < rowCount())
            return m_unbound(row, column);
        return QVariant();
    }
    // The cache is keyed by source column, so grid columns sharing a field also share the cached
    // value.
    const auto it = m_cached.constFind(cacheKey(row, field));
    if (it != m_cached.constEnd())
        return *it;
    return m_source->value(row, field);
}

void BoundGridModel::setCachedValue(int row, const QString& field, const QVariant& value)
{
    if (!m_source || row < 0 || row >= rowCount())
        return;
    const int sourceColumn = m_source->fieldIndex(field);
    if (sourceColumn < 0)
        return;
    m_cached.insert(cacheKey(row, sourceColumn), value);
    // Every grid column mapped to that source field is repainted.
    for (int c = 0; c < m_fieldIndex.size(); ++c) {
        if (m_fieldIndex.at(c) == sourceColumn)
            Q_EMIT dataChanged(index(row, c), index(row, c));
    }
}

int BoundGridModel::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_source) ? 0 : m_source->rowCount();
}

QVariant BoundGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    return cellData(value(index.row(), index.column()), index.column(), role);
}

Qt::ItemFlags BoundGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
