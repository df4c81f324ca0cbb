/*
 * Renders a ReportDocument as HTML, one div per page. A PageWriter walks the page's items once. It
 * writes the header and footer bands as three-column tables and groups consecutive body items into
 * paragraphs (text runs at one y) or tables (cells of one table, split into rows). write builds
 * the whole string. writeFile shares writePages but hands the string to a WholeFile each time it
 * passes a size, then commits the file.
 */
#include "platform/report/ReportHtmlWriter.h"

#include "platform/core/WholeFile.h"
#include "platform/report/ReportStyle.h"

#include <QBuffer>

namespace {

// Indexed by ReportItem::Align; wherever it is used, any larger align value is clamped to 2
// (right).
constexpr const char* AlignNames[] = {"left", "center", "right"};

QString pt(double twips)
{
    return QString::number(twips / ReportStyle::TwipsPerPoint, 'f', 1) + QStringLiteral("pt");
}

QString escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // Done after escaping so the inserted <br> tags are not escaped themselves; cells keep their
    // line breaks this way.
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}

QString fontStyle(const ReportFont& font)
{
    return QStringLiteral("font-size:%1pt;%2").arg(font.size).arg(font.bold ? QStringLiteral("font-weight:bold;") : QString());
}

QString cellBorders(unsigned char edges)
{
    using namespace ReportStyle;
    QString css;
    if (edges & (EdgeLeft | HeavyLeft))
        css += (edges & HeavyLeft) ? QStringLiteral("border-left:1.5pt solid black;") : QStringLiteral("border-left:0.5pt solid black;");
    if (edges & EdgeTop)
        css += QStringLiteral("border-top:0.5pt solid black;");
    if (edges & EdgeRight)
        css += QStringLiteral("border-right:0.5pt solid black;");
    if (edges & EdgeBottom)
        css += QStringLiteral("border-bottom:0.5pt solid black;");
    return css;
}

class PageWriter
{
public:
    PageWriter(const ReportDocument& doc, const std::vector<ReportItem>& items, QString& out)
        : m_doc(doc), m_items(items), m_out(out)
    {
    }

    void write()
    {
        m_out += QStringLiteral("<div class=\"page\">\n");
        writeBand(ReportItem::PageHeader, QStringLiteral("header"));
        const auto& items = m_items;
        std::size_t i = 0;
        // Each branch advances i. writeTable and writeTextLine return the index of the first item
        // they did not consume, and each consumes at least the item it starts on, so a run of text
        // or cells becomes one block.
        while (i < items.size()) {
            const ReportItem& item = items[i];
            // Header and footer items are skipped here because writeBand writes them separately.
            if (item.role != ReportItem::Body) {
                ++i;
            } else if (item.kind == ReportItem::Cell) {
                i = writeTable(i);
            } else if (item.kind == ReportItem::Text) {
                i = writeTextLine(i);
            } else {
                if (item.kind == ReportItem::Picture)
                    writePicture(item);
                ++i;
            }
        }
        writeBand(ReportItem::PageFooter, QStringLiteral("footer"));
        m_out += QStringLiteral("</div>\n");
    }

private:
    // Header and footer lines: one row per line, with its left, centred and right parts.
    void writeBand(unsigned char role, const QString& cssClass)
    {
        // Band items are kept in page order, and a new row starts whenever y changes, so items of
        // one line must be adjacent.
        std::vector<const ReportItem*> band;
        for (const ReportItem& item : m_items)
            if (item.role == role)
                band.push_back(&item);
        if (band.empty())
            return;
        m_out += QStringLiteral("<table class=\"%1\">\n").arg(cssClass);
        std::size_t i = 0;
        while (i < band.size()) {
            const double y = band[i]->rect.y();
            QString parts[3];
            for (; i < band.size() && band[i]->rect.y() == y; ++i)
                parts[qMin<int>(band[i]->align, 2)] += escaped(band[i]->text);
            const QString style = fontStyle(m_doc.font(band[i - 1]->font));
            m_out += QStringLiteral("<tr style=\"%1\">").arg(style);
            for (int p = 0; p < 3; ++p)
                m_out += QStringLiteral("<td align=\"%1\">%2</td>").arg(QLatin1String(AlignNames[p]), parts[p]);
            m_out += QStringLiteral("</tr>\n");
        }
        m_out += QStringLiteral("</table>\n");
    }

    std::size_t writeTextLine(std::size_t i)
    {
        const auto& items = m_items;
        const double y = items[i].rect.y();
        // The paragraph is indented by how far its first run starts right of the left margin,
        // never by a negative amount.
        m_out += QStringLiteral("<p style=\"padding-left:%1\">").arg(pt(qMax(0.0, items[i].rect.x() - ReportStyle::MarginLeft)));
        // Consumes body text runs with exactly the same y; the first item with another y, kind or
        // role ends the paragraph.
        for (; i < items.size() && items[i].kind == ReportItem::Text && items[i].role == ReportItem::Body
               && items[i].rect.y() == y;
             ++i)
            m_out += QStringLiteral("<span style=\"%1\">%2</span>").arg(fontStyle(m_doc.font(items[i].font)), escaped(items[i].text));
        m_out += QStringLiteral("</p>\n");
        return i;
    }

    std::size_t writeTable(std::size_t i)
    {
        const auto& items = m_items;
        const int table = items[i].table;
        m_out += QStringLiteral("<table class=\"grid\">\n");
        // Cells with one table number form one <table>; a cell with another table number, or any
        // item that is not a cell, closes it.
        while (i < items.size() && items[i].kind == ReportItem::Cell && items[i].table == table) {
            const int row = items[i].row;
            const QString tag = items[i].headerRow ? QStringLiteral("th") : QStringLiteral("td");
            const int rowFont = items[i].font;
            m_out += QStringLiteral("<tr style=\"%1\">").arg(fontStyle(m_doc.font(rowFont)));
            // Cells sharing a row number form one row; cells with rows 4, 4, 5 become two <tr>.
            for (; i < items.size() && items[i].kind == ReportItem::Cell && items[i].row == row; ++i) {
                const ReportItem& cell = items[i];
                // A cell set smaller to fit its column keeps its size.
                const QString ownFont = cell.font == rowFont ? QString() : fontStyle(m_doc.font(cell.font));
                m_out += QStringLiteral("<%1 style=\"width:%2;text-align:%3;%4%5\">%6</%1>")
                             .arg(tag, pt(cell.rect.width()), QLatin1String(AlignNames[qMin<int>(cell.align, 2)]),
                                  cellBorders(cell.edges), ownFont, escaped(cell.text));
            }
            m_out += QStringLiteral("</tr>\n");
        }
        m_out += QStringLiteral("</table>\n");
        return i;
    }

    void writePicture(const ReportItem& item)
    {
        // A picture index outside the document's pictures writes nothing.
        if (item.font < 0 || std::size_t(item.font) >= m_doc.pictures.size())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_doc.pictures[std::size_t(item.font)].save(&buffer, "PNG");
        m_out += QStringLiteral("<p><img style=\"width:%1;height:%2\" src=\"data:image/png;base64,%3\"></p>\n")
                     .arg(pt(item.rect.width()), pt(item.rect.height()), QString::fromLatin1(png.toBase64()));
    }

    const ReportDocument& m_doc;
    const std::vector<ReportItem>& m_items;
    QString& m_out;
};

QString head(const QString& title)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
               "body { font-family: 'DejaVu Sans Condensed', 'Arial Narrow', Arial, sans-serif; }\n"
               "div.page { margin-bottom: 2em; }\n"
               "table { border-collapse: collapse; }\n"
               "table.header, table.footer { width: 100%; }\n"
               "table.footer { margin-top: 1em; }\n"
               "th, td { padding: 1pt 3pt; vertical-align: top; }\n"
               "p { margin: 0; }\n"
               "</style>\n</head>\n<body>\n")
        .arg(title.toHtmlEscaped());
}

const QString Tail = QStringLiteral("</body>\n</html>\n");

// The pages, one after the other, each handed to `done` once its HTML is in out.
template <typename Done>
void writePages(const ReportDocument& document, QString& out, Done done)
{
    std::vector<ReportItem> buffer;
    for (const ReportPage& page : document.pages) {
        // One buffer serves every page, because read unpacks into it only when the page is packed.
        PageWriter(document, page.items.read(buffer), out).write();
        // A false return from done stops the writing before the remaining pages.
        if (!done())
            return;
    }
}

} // namespace

namespace ReportHtmlWriter {

QString write(const ReportDocument& document, const QString& title)
{
    QString out = head(title);
    writePages(document, out, [] { return true; });
    out += Tail;
    return out;
}

bool writeFile(const ReportDocument& document, const QString& file, const QString& title, QString& error)
{
    // Pieces of half a million characters: few writes, and never the whole report in memory.
    constexpr qsizetype Piece = 512 * 1024;
    WholeFile out(file);
    QString html = head(title);
    bool written = out.open();
    // Writes and empties html once it holds at least `least` characters. After one failed write,
    // nothing more is written and false is returned from then on.
    auto flush = [&out, &html, &written](qsizetype least) {
        if (written && html.size() >= least) {
            written = out.write(html.toUtf8());
            html.resize(0);
        }
        return written;
    };
    // When the file cannot be opened, no page is rendered, and flush(0) then reports the failure.
    if (written)
        writePages(document, html, [&flush] { return flush(Piece); });
    html += Tail;
    // flush(0) writes whatever remains, including the tail; commit puts the file in place only
    // after every write has succeeded.
    if (!flush(0) || !out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace ReportHtmlWriter
