#pragma once

#include <QItemSelectionModel>
#include <functional>

// A selection model that asks before the current cell moves, so a grid can refuse a move
// (before-row/column-change with cancel). The question is not asked again while it is being
// answered, so the answer may move the cursor itself.
class GridSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    // (from, to) -> true cancels the move.
    using BeforeMove = std::function<bool(const QModelIndex& from, const QModelIndex& to)>;

    explicit GridSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

    void setBeforeMove(BeforeMove hook) { m_hook = std::move(hook); }
    bool answering() const { return m_answering; }

public Q_SLOTS:
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

private:
    BeforeMove m_hook;
    bool m_answering = false;
};
