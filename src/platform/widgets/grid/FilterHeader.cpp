/*
 * Extends the horizontal header with an optional row of QLineEdit filter cells under the captions.
 * The cells are children of the header's viewport. They are created and deleted to match the
 * section count and repositioned whenever sections resize or move or the geometry changes.
 * Captions are painted in the upper part, and the bar takes filterHeight pixels at the bottom.
 * Editing a cell emits filterChange with its column index.
 */
#include "platform/widgets/grid/FilterHeader.h"

#include <QLineEdit>
#include <QPainter>

FilterHeader::FilterHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::syncEditors);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::layoutEditors);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::layoutEditors);
    connect(this, &QHeaderView::geometriesChanged, this, &FilterHeader::layoutEditors);
}

void FilterHeader::setFilterBar(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    syncEditors();
    updateGeometry();
    // Lets the owning view recompute its header height and margins for the added or removed bar.
    Q_EMIT geometriesChanged();
}

int FilterHeader::filterHeight() const
{
    // The bar is one text line plus 8 pixels high, or 0 when hidden, which leaves captions and the
    // size hint unchanged.
    return m_shown ? fontMetrics().height() + 8 : 0;
}

QString FilterHeader::filterText(int column) const
{
    QLineEdit* e = filterEditor(column);
    return e ? e->text() : QString();
}

void FilterHeader::setFilterText(int column, const QString& text)
{
    if (QLineEdit* e = filterEditor(column))
        e->setText(text);
}

QLineEdit* FilterHeader::filterEditor(int column) const
{
    return (column >= 0 && column < m_editors.size()) ? m_editors.at(column) : nullptr;
}

bool FilterHeader::filterActive() const
{
    QWidget* focus = window()->focusWidget();
    for (QLineEdit* e : m_editors) {
        if (e == focus)
            return true;
    }
    return false;
}

QSize FilterHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.rheight() += filterHeight();
    return s;
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Captions are painted above the filter strip so the line edits do not cover them.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -filterHeight()), logicalIndex);
}

void FilterHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    layoutEditors();
}

void FilterHeader::syncEditors()
{
    // Cells survive a reload of the rows (same columns), so typing goes on where it was.
    const int wanted = m_shown ? count() : 0;
    while (m_editors.size() > wanted)
        delete m_editors.takeLast();
    while (m_editors.size() < wanted) {
        const int column = int(m_editors.size());
        auto* e = new QLineEdit(viewport());
        e->setObjectName(QStringLiteral("filter%1").arg(column));
        e->setFrame(false);
        // The column is captured when the cell is created; cells are only added or removed at the
        // end of the list, so the captured index stays right.
        connect(e, &QLineEdit::textEdited, this, [this, column] { Q_EMIT filterChange(column); });
        m_editors << e;
    }
    layoutEditors();
}

void FilterHeader::layoutEditors()
{
    const int h = filterHeight();
    for (int i = 0; i < m_editors.size(); ++i) {
        QLineEdit* e = m_editors.at(i);
        if (i >= count() || isSectionHidden(i)) {
            e->hide();
            continue;
        }
        // Example: a section at viewport x 100 and width 80, with a 24-pixel bar in a 50-pixel
        // header, gives a cell at (101, 27) sized 78 by 22, a one-pixel inset on each side.
        e->setGeometry(sectionViewportPosition(i) + 1, height() - h + 1, sectionSize(i) - 2, h - 2);
        e->show();
    }
}
