/*
 * Lays out the document's pages as rectangles in content pixels and paints only those that meet
 * the viewport. relayout() turns the zoom mode, the current page and the viewport size into a list
 * of slots, a scale in pixels per twip and a content size that sets the scroll bar ranges. It runs
 * after any change of document, zoom mode or size, and after a page change outside thumbnails.
 * Painting, hit testing and the visible-page list all map slots through viewRectOf, which applies
 * the centring and scroll offsets, so all three agree. Keys and clicks turn pages through
 * setCurrentPage, which emits currentPageChanged.
 */
#include "platform/report/view/ReportPageArea.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/VSPrinter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace {

constexpr int Gap = 10;          // pixels of desk around and between pages
constexpr int ThumbWidth = 120;  // thumbnail paper width in pixels
const QColor DeskColour(128, 128, 128);

} // namespace

ReportPageArea::ReportPageArea(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pageArea"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport with the desk colour first, so the viewport does not
    // need to fill its own background.
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ReportPageArea::setDocument(const ReportDocument* document)
{
    m_document = document;
    documentChanged();
}

void ReportPageArea::documentChanged()
{
    // Keeps the current page inside the new page count. Example: page 7 in a document that shrank
    // to 5 pages becomes 4. With no pages qMax gives 0, so the current page is 0 even though no
    // page exists.
    m_current = qBound(0, m_current, qMax(0, pageCount() - 1));
    relayout();
}

int ReportPageArea::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportPageArea::setZoomMode(int mode)
{
    // Values outside the range from zmPercentage to zmPageWidth fall back to page width instead of
    // being refused.
    if (mode < VSPrinter::zmPercentage || mode > VSPrinter::zmPageWidth)
        mode = VSPrinter::zmPageWidth;
    // An unchanged mode returns early, so relayout does not reset the scroll position to the top.
    if (mode == m_zoomMode)
        return;
    m_zoomMode = mode;
    relayout();
}

void ReportPageArea::setCurrentPage(int page)
{
    page = qBound(0, page, qMax(0, pageCount() - 1));
    if (page == m_current)
        return;
    m_current = page;
    // The thumbnail layout already holds a slot for every page, so only the scroll position and
    // the highlight change. Other modes hold only the current page or its pair, so their slots
    // must be rebuilt.
    if (m_zoomMode == VSPrinter::zmThumbnail) {
        ensureCurrentVisible();
        viewport()->update();
    } else {
        relayout();
    }
    // Emitted only when the clamped page differs from the old one.
    Q_EMIT currentPageChanged(m_current);
}

void ReportPageArea::relayout()
{
    // Slots are rebuilt from scratch on every call; with no pages the list stays empty and the
    // content size is zero.
    m_slots.clear();
    const QSize view = viewport()->size();
    const int n = pageCount();
    if (n == 0) {
        m_content = QSize(0, 0);
    } else {
        auto sizeOf = [this](int p) {
            const ReportPage& page = m_document->pages[std::size_t(p)];
            return QSizeF(page.width, page.height);
        };
        const QSizeF first = sizeOf(m_current);
        switch (m_zoomMode) {
        case VSPrinter::zmThumbnail: {
            // All thumbnails share one scale, taken from the current page's longer side so that
            // this page fits a ThumbWidth square. Example: a page 12000 twips wide and 16000 high
            // gives 120/16000 = 0.0075 pixels per twip.
            m_scale = ThumbWidth / qMax(first.width(), first.height());
            const int cell = ThumbWidth + Gap;
            // Counts the columns that fit after the leading gap, never fewer than one. Example: a
            // 400-pixel view gives (400 - 10) / 130 = 3 per row.
            const int perRow = qMax(1, (view.width() - Gap) / cell);
            for (int p = 0; p < n; ++p) {
                const QSizeF s = sizeOf(p) * m_scale;
                // Page p goes to column p % perRow and row p / perRow, centred inside its
                // ThumbWidth square.
                const double x = Gap + (p % perRow) * cell + (ThumbWidth - s.width()) / 2;
                const double y = Gap + (p / perRow) * cell + (ThumbWidth - s.height()) / 2;
                m_slots.push_back({p, QRectF(QPointF(x, y), s)});
            }
            // The row count rounds up. Example: 7 pages at 3 per row make 3 rows, so the height is
            // 10 + 3 * 130 = 400.
            m_content = QSize(Gap + perRow * cell, Gap + ((n + perRow - 1) / perRow) * cell);
            break;
        }
        case VSPrinter::zmTwoPages: {
            // The pair starts at the even index, so pages 0-1, 2-3 and so on stay together. When
            // the page count is odd, the last page stands alone.
            const int left = m_current - m_current % 2;
            const int count = left + 1 < n ? 2 : 1;
            const double w = first.width() * 2;
            // Two widths of the current page plus three gaps must fit across, and one height plus
            // two gaps must fit down; the smaller ratio wins.
            m_scale = qMin((view.width() - 3.0 * Gap) / w, (view.height() - 2.0 * Gap) / first.height());
            double x = Gap;
            for (int p = left; p < left + count; ++p) {
                const QSizeF s = sizeOf(p) * m_scale;
                m_slots.push_back({p, QRectF(QPointF(x, Gap), s)});
                x += s.width() + Gap;
            }
            // The content width is where x stopped, which already includes the trailing gap.
            m_content = QSize(int(x), int(first.height() * m_scale) + 2 * Gap);
            break;
        }
        default: {
            // Whole page fits the page both ways, and page width fits it across only, so it may
            // need vertical scrolling. Any other mode uses logical DPI over twips per inch, so one
            // inch of paper takes one logical inch of screen.
            if (m_zoomMode == VSPrinter::zmWholePage)
                m_scale = qMin((view.width() - 2.0 * Gap) / first.width(), (view.height() - 2.0 * Gap) / first.height());
            else if (m_zoomMode == VSPrinter::zmPageWidth)
                m_scale = (view.width() - 2.0 * Gap) / first.width();
            else
                m_scale = logicalDpiX() / ReportStyle::TwipsPerInch;
            const QSizeF s = first * m_scale;
            m_slots.push_back({m_current, QRectF(QPointF(Gap, Gap), s)});
            // Rounding up lets the last pixel row and column of the page scroll into view.
            m_content = QSize(int(std::ceil(s.width())) + 2 * Gap, int(std::ceil(s.height())) + 2 * Gap);
            break;
        }
        }
        // A view smaller than its gaps gives a zero or negative scale; this floor keeps the
        // painter's scale positive.
        m_scale = qMax(m_scale, 0.001);
    }
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    // The range is the content minus the view and never negative, so content smaller than the view
    // cannot scroll.
    horizontalScrollBar()->setRange(0, qMax(0, m_content.width() - view.width()));
    verticalScrollBar()->setRange(0, qMax(0, m_content.height() - view.height()));
    // Thumbnails keep the current page in sight; other modes go back to the top of the page. The
    // horizontal bar is left where it was.
    if (m_zoomMode == VSPrinter::zmThumbnail)
        ensureCurrentVisible();
    else
        verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Scrolls vertically only as far as needed. A slot above the view comes to the top with a Gap of
// desk above it, and a slot below the view comes to the bottom with a Gap below it. A slot already
// in sight leaves the bar alone, and nothing happens when the current page has no slot.
void ReportPageArea::ensureCurrentVisible()
{
    for (const Slot& s : m_slots) {
        if (s.page != m_current)
            continue;
        QScrollBar* v = verticalScrollBar();
        if (s.rect.top() < v->value())
            v->setValue(int(s.rect.top()) - Gap);
        else if (s.rect.bottom() > v->value() + viewport()->height())
            v->setValue(int(s.rect.bottom()) + Gap - viewport()->height());
        return;
    }
}

QRectF ReportPageArea::viewRectOf(const Slot& slot) const
{
    // Pages narrower than the view stand in its middle.
    const double dx = m_content.width() < viewport()->width() ? (viewport()->width() - m_content.width()) / 2.0 : 0;
    // Subtracting the scroll values turns content pixels into viewport pixels. Example: content
    // 300 wide in a 500-pixel view gives dx = 100.
    return slot.rect.translated(dx - horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

std::vector<int> ReportPageArea::visiblePages() const
{
    std::vector<int> out;
    const QRectF view(viewport()->rect());
    for (const Slot& s : m_slots)
        if (viewRectOf(s).intersects(view))
            out.push_back(s.page);
    return out;
}

// Returns the first slot that contains the point, or -1 for the desk.
int ReportPageArea::pageAt(const QPoint& viewPoint) const
{
    for (const Slot& s : m_slots)
        if (viewRectOf(s).contains(viewPoint))
            return s.page;
    return -1;
}

void ReportPageArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), DeskColour);
    // The counter starts from zero on each paint, even when there is no document.
    m_drawnLast = 0;
    if (!m_document)
        return;
    const QRectF view(viewport()->rect());
    for (const Slot& s : m_slots) {
        const QRectF r = viewRectOf(s);
        // Pages outside the view are skipped, so the cost of a paint follows the number of visible
        // pages.
        if (!r.intersects(view))
            continue;
        // The shadow is drawn 3 pixels down and right before the paper, which then covers most of
        // it.
        painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(r, Qt::white);
        if (m_zoomMode == VSPrinter::zmThumbnail && s.page == m_current) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            painter.drawRect(r.adjusted(-2, -2, 2, 2));
        }
        // save and restore keep one page's clip and transform from reaching the next slot, which
        // must start from viewport coordinates.
        painter.save();
        painter.setClipRect(r);
        painter.translate(r.topLeft());
        // After the translate and scale, ReportPainter draws in twips from the paper's top-left
        // corner.
        painter.scale(m_scale, m_scale);
        ReportPainter::paintPage(painter, *m_document, s.page);
        painter.restore();
        ++m_drawnLast;
    }
    m_drawnTotal += m_drawnLast;
}

void ReportPageArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// viewRectOf reads the scroll values again on every paint, so scrolling needs only a repaint and
// no moving of pixels.
void ReportPageArea::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ReportPageArea::keyPressEvent(QKeyEvent* event)
{
    // In two-page mode the page keys move by a whole pair. setCurrentPage clamps, so stepping past
    // either end stops at the first or last page.
    const int step = m_zoomMode == VSPrinter::zmTwoPages ? 2 : 1;
    switch (event->key()) {
    case Qt::Key_PageDown: setCurrentPage(m_current + step); break;
    case Qt::Key_PageUp: setCurrentPage(m_current - step); break;
    // Home and End without Ctrl go to the base class and its own scrolling.
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            setCurrentPage(0);
        else
            QAbstractScrollArea::keyPressEvent(event);
        break;
    case Qt::Key_End:
        // With no pages the target is -1, which setCurrentPage clamps to 0.
        if (event->modifiers() & Qt::ControlModifier)
            setCurrentPage(pageCount() - 1);
        else
            QAbstractScrollArea::keyPressEvent(event);
        break;
    default: QAbstractScrollArea::keyPressEvent(event); break;
    }
}

void ReportPageArea::mousePressEvent(QMouseEvent* event)
{
    // Only thumbnails pick a page by a click; the press is passed on to the base class in every
    // case.
    if (m_zoomMode == VSPrinter::zmThumbnail && event->button() == Qt::LeftButton) {
        const int page = pageAt(event->position().toPoint());
        if (page >= 0)
            setCurrentPage(page);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ReportPageArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on a thumbnail is consumed after it opens the page. Elsewhere it goes to the
    // base class.
    if (m_zoomMode == VSPrinter::zmThumbnail) {
        const int page = pageAt(event->position().toPoint());
        if (page >= 0) {
            setCurrentPage(page);
            Q_EMIT pageOpened(page);
            return;
        }
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}
