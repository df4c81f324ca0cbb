/*
 * Draws one page in two passes over its items, read into a local buffer so that a packed page is
 * unpacked only for this call. The first pass finds, for each row, the largest ascent among its
 * cells with text. The second pass draws texts, cell rules, lines and pictures in drawing order,
 * and stands every cell's first line on its row's baseline. Metrics and Qt fonts are made anew on
 * each call, and a font is built only when an item first uses it.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/ReportMetrics.h"
#include "platform/report/ReportStyle.h"

#include <QPainter>

#include <map>

namespace ReportPainter {

void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex)
{
    // An index outside the document draws nothing.
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    std::vector<ReportItem> buffer;
    // The buffer must live as long as items does, because for a packed page items refers to it.
    const std::vector<ReportItem>& items = document.pages[std::size_t(pageIndex)].items.read(buffer);
    ReportMetrics metrics(document);
    std::vector<QFont> fonts(document.fonts.size());
    std::vector<bool> made(document.fonts.size(), false);
    // Each font is built once per call. The index is clamped into the font list, so with no fonts
    // it would read an empty vector; every caller below checks for fonts first.
    auto fontOf = [&](int index) -> const QFont& {
        const std::size_t i = std::size_t(qBound(0, index, int(fonts.size()) - 1));
        if (!made[i]) {
            fonts[i] = ReportMetrics::qfont(document.fonts[i]);
            made[i] = true;
        }
        return fonts[i];
    };
    const QPen rule(Qt::black, ReportStyle::RuleWidth, Qt::SolidLine, Qt::SquareCap);
    const QPen heavy(Qt::black, ReportStyle::HeavyRuleWidth, Qt::SolidLine, Qt::SquareCap);
    const QPen text(Qt::black);

    // The first line of every cell of a row stands on one baseline: that of the row's largest
    // font, as a cell set smaller to fit sits beside cells in the row's own font.
    std::map<int, double> rowAscent;
    // Without fonts no text is drawn, so no ascent is needed.
    if (!document.fonts.empty())
        for (const ReportItem& item : items)
            if (item.kind == ReportItem::Cell && !item.text.isEmpty()) {
                double& ascent = rowAscent[item.row];
                ascent = qMax(ascent, metrics.ascent(item.font));
            }

    // Pens, fonts and render hints set here are undone by restore(), so the caller's painter comes
    // back as it was given.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportItem& item : items) {
        switch (item.kind) {
        case ReportItem::Text:
            if (document.fonts.empty())
                break;
            painter.setPen(text);
            painter.setFont(fontOf(item.font));
            // A text item carries its top edge, but drawText wants the baseline, so the font's
            // ascent is added.
            painter.drawText(QPointF(item.rect.x(), item.rect.y() + metrics.ascent(item.font)), item.text);
            break;
        case ReportItem::Cell: {
            using namespace ReportStyle;
            const QRectF& r = item.rect;
            // A heavy left edge replaces the thin one, so the thin left rule below is skipped when
            // both flags are set.
            if (item.edges & HeavyLeft) {
                painter.setPen(heavy);
                painter.drawLine(r.topLeft(), r.bottomLeft());
            }
            if (item.edges & (EdgeLeft | EdgeTop | EdgeRight | EdgeBottom)) {
                painter.setPen(rule);
                if ((item.edges & EdgeLeft) && !(item.edges & HeavyLeft))
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (item.edges & EdgeTop)
                    painter.drawLine(r.topLeft(), r.topRight());
                if (item.edges & EdgeRight)
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (item.edges & EdgeBottom)
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            if (item.text.isEmpty() || document.fonts.empty())
                break;
            painter.setPen(text);
            painter.setFont(fontOf(item.font));
            const double lineHeight = metrics.lineHeight(item.font);
            // The first baseline is the top padding plus the row's largest ascent, so a cell set
            // in a smaller fitted font lines up with its neighbours.
            double y = r.y() + CellPadY + rowAscent[item.row];
            for (const QString& line : item.text.split(u'\n')) {
                const double w = metrics.width(item.font, line);
                const double pad = cellPadX(r.width(), w);
                double x = r.x() + pad;
                // Right or centre alignment works within the padded room. In a 1,000-twip cell
                // with padding 40 and a 500-twip line, room is 920, so right alignment puts x 460
                // from the left edge and centring puts it 250 from it.
                if (item.align != ReportItem::AlignLeft) {
                    const double room = r.width() - 2 * pad;
                    x += item.align == ReportItem::AlignRight ? room - w : (room - w) / 2;
                }
                painter.drawText(QPointF(x, y), line);
                y += lineHeight;
            }
            break;
        }
        case ReportItem::Line:
            painter.setPen(rule);
            // A Line item runs from its rect's top left to its bottom right corner, so the rect
            // holds the two end points.
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ReportItem::Picture:
            // For a picture, the font field holds an index into the document's pictures; an index
            // out of range draws nothing.
            if (item.font >= 0 && std::size_t(item.font) < document.pictures.size())
                painter.drawImage(item.rect, document.pictures[std::size_t(item.font)]);
            break;
        default:
            break;
        }
    }
    painter.restore();
}

} // namespace ReportPainter
