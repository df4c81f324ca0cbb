#pragma once

#include <QAbstractScrollArea>
#include <QRectF>
#include <vector>

class ReportDocument;

// Shows the pages of a page model as paper on a grey desk, in one of the renderer's zoom modes
// (VSPrinter::ZoomModes). Only the pages that lie in the view are drawn.
class ReportPageArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportPageArea(QWidget* parent = nullptr);

    // Not owned; the document must outlive the view or be replaced first. Call documentChanged()
    // after the document was changed.
    void setDocument(const ReportDocument* document);
    void documentChanged();

    int zoomMode() const { return m_zoomMode; }
    void setZoomMode(int mode);
    // 0-based; clamped to the document.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    int pageCount() const;

    // Pages drawn by the last paint, and by all paints so far.
    int pagesDrawnLastPaint() const { return m_drawnLast; }
    qint64 pagesDrawnTotal() const { return m_drawnTotal; }
    // Pages whose paper lies (partly) in the view now.
    std::vector<int> visiblePages() const;
    // Pixels per twip of the current layout.
    double scale() const { return m_scale; }

Q_SIGNALS:
    void currentPageChanged(int page);
    // A thumbnail was double-clicked.
    void pageOpened(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Slot
    {
        int page;
        QRectF rect; // in content pixels
    };
    void relayout();
    void ensureCurrentVisible();
    QRectF viewRectOf(const Slot& slot) const;
    int pageAt(const QPoint& viewPoint) const;

    const ReportDocument* m_document = nullptr;
    int m_zoomMode = 4;
    int m_current = 0;
    double m_scale = 0.05;
    std::vector<Slot> m_slots;
    QSize m_content;
    int m_drawnLast = 0;
    qint64 m_drawnTotal = 0;
};
