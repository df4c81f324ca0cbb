#pragma once

#include <QStyledItemDelegate>

class GridBase;

// Paints a grid's cells: alternating row colours, the current row in its highlight colours,
// selected rows of a multi-selection, the program's per-cell colours, and the cell button of
// the current row. The editor leaves the button free.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(GridBase* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The button's place inside a cell's rectangle.
    static QRect buttonRect(const QRect& cell);

private:
    GridBase* m_grid;
};
