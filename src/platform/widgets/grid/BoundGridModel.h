#pragma once

#include "platform/widgets/grid/GridColumnsModel.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>

#include "platform/widgets/data/RecordsetModel.h"

// The columns a bound grid shows over the rows of its data control: each grid column takes
// its field from the control's row model, with the column's format and alignment. Values the
// program wrote through the recordset since the last requery are shown in place (setCachedValue)
// until the next requery reads them anyway.
class BoundGridModel : public GridColumnsModel
{
    Q_OBJECT

public:
    // (row, grid column) -> the value of a column without a data field, asked for each time the
    // cell is shown, so it may depend on other rows.
    using UnboundFetch = std::function<QVariant(int row, int column)>;

    explicit BoundGridModel(QObject* parent = nullptr);

    void setUnboundFetch(UnboundFetch fetch);
    // Cells changed without a requery (unbound columns above all): show them again.
    void refetch();

    void setSource(RecordsetModel* source);
    RecordsetModel* source() const { return m_source; }

    // The value of a grid column's field on a row (the cached one where there is one).
    QVariant value(int row, int column) const;
    // Shows a new value of a field on a row without a requery.
    void setCachedValue(int row, const QString& field, const QVariant& value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    void columnsChanged() override;

private:
    void resolveFields();
    void sourceReset();

    QPointer<RecordsetModel> m_source;
    QList<int> m_fieldIndex; // per grid column, -1 when the source lacks the field
    QHash<quint64, QVariant> m_cached; // (row << 32 | source column) -> value
    UnboundFetch m_unbound;
};
