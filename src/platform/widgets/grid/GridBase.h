#pragma once

#include "platform/widgets/grid/GridColumn.h"

#include <QColor>
#include <QList>
#include <QTableView>
#include <functional>

class FilterHeader;
class GridColumnsModel;
class GridFooter;
class GridSelectionModel;

// What the bound and the unbound grid share: columns with captions, formats and alignment; a
// header whose click is reported (no sorting of its own) and an optional filter bar; an
// optional footer row; alternating row colours and a highlighted current row; per-cell colours
// from the program; a cell button; the question before the current cell moves; double-click and
// mouse-button-up reports. Columns cannot be moved by the user.
class GridBase : public QTableView
{
    Q_OBJECT

public:
    struct CellStyle
    {
        QColor fore;
        QColor back;
    };
    // (row, column, style) -> the program changes the style of that cell.
    using CellStyleHook = std::function<void(int row, int column, CellStyle& style)>;
    // (row, column of the cursor, row, column it goes to) -> true cancels the move.
    using BeforeRowColChangeHook = std::function<bool(int row, int column, int newRow, int newColumn)>;
    // (row, column) -> the tip shown when the pointer rests on that cell; empty shows none.
    using CellTipsHook = std::function<QString(int row, int column)>;

    explicit GridBase(QWidget* parent = nullptr);
    ~GridBase() override;

    int Columns() const;
    const GridColumn& column(int index) const;
    void setColumnCaption(int index, const QString& caption);

    void setRowColors(const QColor& a, const QColor& b);
    QColor rowColor(int row) const;
    void setHighlightCurrentRow(bool on, const QColor& fore = Qt::black, const QColor& back = QColor(255, 255, 0));
    bool highlightCurrentRow() const { return m_highlight; }
    QColor highlightFore() const { return m_highlightFore; }
    QColor highlightBack() const { return m_highlightBack; }

    // Several rows selectable (with Ctrl and Shift) instead of one.
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    // The selected rows in the order they were selected.
    QList<int> SelectedRows() const { return m_selectionOrder; }

    void setFilterBar(bool shown);
    bool FilterBar() const;
    QString FilterText(int column) const;
    void setFilterText(int column, const QString& text);
    bool FilterActive() const;
    // Puts the keyboard into a column's filter cell, the text kept and the caret at its end.
    void EditFilter(int column);

    void setFooterVisible(bool shown);
    bool FooterVisible() const { return m_footerShown; }
    QString FooterText(int column) const;
    void setFooterText(int column, const QString& text);

    void setCellStyleHook(CellStyleHook hook);
    const CellStyleHook& cellStyleHook() const { return m_cellStyle; }
    void setBeforeRowColChange(BeforeRowColChangeHook hook);
    void setCellTipsHook(CellTipsHook hook) { m_cellTips = std::move(hook); }
    bool hasButton(int column) const;

    // The cursor: -1 when there is none.
    int Row() const;
    int Col() const;
    void setCurrentCell(int row, int column);

    FilterHeader* filterHeader() const { return m_header; }
    GridFooter* footer() const { return m_footer; }

Q_SIGNALS:
    void HeadClick(int column);
    void FilterChange(int column);
    void DblClick();
    void MouseUp(Qt::MouseButton button, const QPoint& position);
    void ButtonClick(int column);
    void RowColChange(int lastRow, int lastColumn);

protected:
    // Puts a model of grid columns under the grid, with the grid's own selection model.
    void setColumnsModel(GridColumnsModel* model);
    GridColumnsModel* columnsModel() const { return m_model; }
    void applyColumnWidths();

    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void selectionChangedInOrder(const QItemSelection& selected, const QItemSelection& deselected);
    void rememberWidths();
    void restoreWidths();

    GridColumnsModel* m_model = nullptr;
    GridSelectionModel* m_selection = nullptr;
    FilterHeader* m_header = nullptr;
    GridFooter* m_footer = nullptr;
    bool m_footerShown = false;
    QColor m_rowA = Qt::white;
    QColor m_rowB = Qt::white;
    bool m_highlight = false;
    QColor m_highlightFore = Qt::black;
    QColor m_highlightBack = QColor(255, 255, 0);
    bool m_multiSelect = false;
    QList<int> m_selectionOrder;
    QList<int> m_widths;
    CellStyleHook m_cellStyle;
    BeforeRowColChangeHook m_beforeMove;
    CellTipsHook m_cellTips;
};
