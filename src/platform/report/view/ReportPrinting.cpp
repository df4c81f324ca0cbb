/*
 * Paints a document's pages through ReportPainter onto any QPrinter, and writePdf prints every
 * page into a PDF file through a high-resolution printer. print clamps the requested 1-based range
 * and gives each page an A4 layout in its own orientation, with no margins. It then scales twips
 * so that each page fills the whole sheet.
 */
#include "platform/report/view/ReportPrinting.h"

#include "platform/report/ReportPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace ReportPrinting {

bool print(const ReportDocument& document, QPrinter& printer, int fromPage, int toPage)
{
    if (document.pageCount() == 0)
        return true;
    // Example with 12 pages: from 0 and to 20 give pages 1 to 12, and from 15 gives 12 to 12. A to
    // below first is raised to first.
    const int first = fromPage > 0 ? qMin(fromPage, document.pageCount()) : 1;
    const int last = toPage > 0 ? qBound(first, toPage, document.pageCount()) : document.pageCount();
    auto layoutOf = [](const ReportPage& page) {
        return QPageLayout(QPageSize(QPageSize::A4), page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    printer.setFullPage(true);
    // The first page's layout must be set before begin; each later page sets its layout just
    // before newPage.
    printer.setPageLayout(layoutOf(document.pages[std::size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = first; p <= last; ++p) {
        const ReportPage& page = document.pages[std::size_t(p - 1)];
        if (p > first) {
            printer.setPageLayout(layoutOf(page));
            printer.newPage();
        }
        // Twips onto the device: the paper's full width maps onto the page's width.
        const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
        painter.resetTransform();
        // Separate x and y factors stretch the page's twips over the full sheet in device pixels.
        painter.scale(paper.width() / page.width, paper.height() / page.height);
        ReportPainter::paintPage(painter, document, p - 1);
    }
    return painter.end();
}

bool writePdf(const ReportDocument& document, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return print(document, printer);
}

} // namespace ReportPrinting
