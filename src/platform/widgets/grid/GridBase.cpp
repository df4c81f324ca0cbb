/*
 * Serves as the common QTableView base for the grids. It swaps in a FilterHeader, adds a
 * GridFooter below the rows, draws through GridDelegate and installs a GridSelectionModel whenever
 * a subclass sets its columns model. Selection is by row, single by default, with no edit triggers
 * and scrolling per pixel. The footer follows the header's section sizes and horizontal offset,
 * and updateGeometries reserves its height as a bottom viewport margin. Column widths are saved
 * across each model reset, and the order in which rows become selected is tracked for
 * SelectedRows.
 */
#include "platform/widgets/grid/GridBase.h"

#include "platform/widgets/grid/FilterHeader.h"
#include "platform/widgets/grid/GridColumnsModel.h"
#include "platform/widgets/grid/GridDelegate.h"
#include "platform/widgets/grid/GridFooter.h"
#include "platform/widgets/grid/GridSelectionModel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

GridBase::GridBase(QWidget* parent)
    : QTableView(parent)
{
    m_header = new FilterHeader(this);
    setHorizontalHeader(m_header);
    m_header->setObjectName(QStringLiteral("header"));
    connect(m_header, &QHeaderView::sectionClicked, this, &GridBase::HeadClick);
    connect(m_header, &FilterHeader::filterChange, this, &GridBase::FilterChange);

    m_footer = new GridFooter(this);
    m_footer->hide();
    // Footer sections follow each header resize, and the horizontal scroll bar drives the footer
    // offset, so both scroll together.
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int index, int, int size) { m_footer->resizeSection(index, size); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { m_footer->setOffset(m_header->offset()); });

    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    // Rows have one fixed height of one text line plus 6 pixels; the scroll range in
    // updateGeometries is taken from the vertical header's length.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

GridBase::~GridBase() = default;

void GridBase::setColumnsModel(GridColumnsModel* model)
{
    QItemSelectionModel* old = selectionModel();
    m_model = model;
    setModel(model);
    m_footer->setModel(model);
    m_selection = new GridSelectionModel(model, this);
    setSelectionModel(m_selection);
    // The selection model in place before setModel is deleted only once the view holds the new
    // one.
    delete old;
    // A hook set before any model existed is installed now on the new selection model.
    if (m_beforeMove)
        setBeforeRowColChange(m_beforeMove);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &GridBase::selectionChangedInOrder);
    // The column layout stays through a reload of the rows.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &GridBase::rememberWidths);
    connect(model, &QAbstractItemModel::modelReset, this, &GridBase::restoreWidths);
}

int GridBase::Columns() const
{
    return m_model ? int(m_model->columns().size()) : 0;
}

const GridColumn& GridBase::column(int index) const
{
    // Precondition: a model is set and index is within its columns.
    return m_model->columns().at(index);
}

void GridBase::setColumnCaption(int index, const QString& caption)
{
    if (m_model)
        m_model->setHeaderData(index, Qt::Horizontal, caption);
}

void GridBase::applyColumnWidths()
{
    for (int i = 0; i < Columns(); ++i) {
        // A width of 0 or less leaves the header's current width.
        if (column(i).width > 0)
            setColumnWidth(i, column(i).width);
    }
}

void GridBase::rememberWidths()
{
    m_widths.clear();
    for (int i = 0; i < m_header->count(); ++i)
        m_widths << m_header->sectionSize(i);
}

void GridBase::restoreWidths()
{
    m_selectionOrder.clear();
    for (int i = 0; i < m_widths.size() && i < m_header->count(); ++i)
        m_header->resizeSection(i, m_widths.at(i));
}

void GridBase::setRowColors(const QColor& a, const QColor& b)
{
    m_rowA = a;
    m_rowB = b;
    viewport()->update();
}

QColor GridBase::rowColor(int row) const
{
    // Even rows take the first colour and odd rows the second: row 0 gets a, row 3 gets b.
    return (row % 2 == 0) ? m_rowA : m_rowB;
}

void GridBase::setHighlightCurrentRow(bool on, const QColor& fore, const QColor& back)
{
    m_highlight = on;
    m_highlightFore = fore;
    m_highlightBack = back;
    viewport()->update();
}

void GridBase::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    clearSelection();
    m_selectionOrder.clear();
}

void GridBase::selectionChangedInOrder(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Deselected rows are removed first, then newly selected ones are appended, giving the
    // selection order: clicking row 5 and then Ctrl-clicking row 2 yields [5, 2].
    for (const QItemSelectionRange& range : deselected) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            m_selectionOrder.removeAll(r);
    }
    for (const QItemSelectionRange& range : selected) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            // A row is added once, and only if the selection model reports the whole row selected.
            if (!m_selectionOrder.contains(r) && m_selection->isRowSelected(r, QModelIndex()))
                m_selectionOrder << r;
        }
    }
}

void GridBase::setFilterBar(bool shown)
{
    m_header->setFilterBar(shown);
    updateGeometries();
}

bool GridBase::FilterBar() const
{
    return m_header->filterBar();
}

QString GridBase::FilterText(int column) const
{
    return m_header->filterText(column);
}

void GridBase::setFilterText(int column, const QString& text)
{
    m_header->setFilterText(column, text);
}

bool GridBase::FilterActive() const
{
    return m_header->filterActive();
}

void GridBase::EditFilter(int column)
{
    if (QLineEdit* e = m_header->filterEditor(column)) {
        e->setFocus(Qt::OtherFocusReason);
        e->deselect();
        e->end(false);
    }
}

void GridBase::setFooterVisible(bool shown)
{
    m_footerShown = shown;
    m_footer->setVisible(shown);
    updateGeometries();
}

QString GridBase::FooterText(int column) const
{
    return m_footer->text(column);
}

void GridBase::setFooterText(int column, const QString& text)
{
    m_footer->setText(column, text);
}

void GridBase::setCellStyleHook(CellStyleHook hook)
{
    m_cellStyle = std::move(hook);
    viewport()->update();
}

void GridBase::setBeforeRowColChange(BeforeRowColChangeHook hook)
{
    m_beforeMove = std::move(hook);
    // Without a selection model yet, the hook is only stored; setColumnsModel installs it later.
    if (!m_selection)
        return;
    if (!m_beforeMove) {
        m_selection->setBeforeMove(nullptr);
        return;
    }
    // The selection model asks with model indexes; these are turned into rows and columns, and
    // true from the hook cancels the move.
    m_selection->setBeforeMove([this](const QModelIndex& from, const QModelIndex& to) {
        return m_beforeMove(from.row(), from.column(), to.row(), to.column());
    });
}

bool GridBase::hasButton(int column) const
{
    return m_model && column >= 0 && column < Columns() && this->column(column).button;
}

int GridBase::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int GridBase::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void GridBase::setCurrentCell(int row, int column)
{
    if (!m_model)
        return;
    // A row or column outside the model gives an invalid index, and the cursor stays where it is.
    const QModelIndex target = m_model->index(row, column);
    if (target.isValid())
        setCurrentIndex(target);
}

void GridBase::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_footerShown)
        return;
    // The footer sits between the rows and the horizontal scroll bar.
    const int fh = m_footer->sizeHint().height();
    const QMargins m = viewportMargins();
    // The footer's height becomes the bottom viewport margin, so the rows end above it.
    setViewportMargins(m.left(), m.top(), m.right(), fh);
    const QRect vg = viewport()->geometry();
    m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), fh);
    for (int i = 0; i < m_header->count(); ++i)
        m_footer->resizeSection(i, m_header->sectionSize(i));
    m_footer->setOffset(m_header->offset());
    // The vertical header, when shown, is fitted to the viewport height already reduced by the
    // footer.
    if (!verticalHeader()->isHidden())
        verticalHeader()->setGeometry(verticalHeader()->x(), vg.top(), verticalHeader()->width(), vg.height());
    // The range is recomputed in pixels for the shrunk viewport: 40 rows of 22 pixels in a
    // 300-pixel viewport give a range of 0 to 580 and a page of 300.
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(vg.height());
    v->setRange(0, qMax(0, verticalHeader()->length() - vg.height()));
}

void GridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The highlight covers the whole row.
    viewport()->update();
    // Reports the cell left behind; an invalid previous index reports -1, -1.
    if (current != previous)
        Q_EMIT RowColChange(previous.row(), previous.column());
}

void GridBase::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press on the button area of a button cell in the current row counts as a button
    // click; anything else goes to the base view.
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() == Row() && hasButton(index.column())
        && GridDelegate::buttonRect(visualRect(index)).contains(event->position().toPoint())) {
        // Another column of the current row is made current first; the before-move hook may refuse
        // that, so the click is reported only if the cell really became current.
        if (index != currentIndex())
            setCurrentIndex(index);
        if (index == currentIndex())
            Q_EMIT ButtonClick(index.column());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

void GridBase::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    Q_EMIT MouseUp(event->button(), event->position().toPoint());
}

bool GridBase::viewportEvent(QEvent* event)
{
    // Tips are handled here only when a hook is set; otherwise the base view handles the tooltip
    // event.
    if (event->type() == QEvent::ToolTip && m_cellTips) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? m_cellTips(index.row(), index.column()) : QString();
        // When a tip is shown, the cell's rectangle is passed so the tip goes away when the
        // pointer leaves the cell.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        // The event is consumed so the base view shows no tooltip of its own.
        return true;
    }
    return QTableView::viewportEvent(event);
}
