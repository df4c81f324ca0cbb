/*
 * Reads a page model back as a reader would see it: tableRows groups the Cell items in item order
 * into rows, starting a new row whenever the row index changes, while bodyTexts and findText pick
 * out Text items. The pointers returned refer to the document's own items.
 */
#include "ReportTestHelpers.h"

std::vector<PageRow> tableRows(const ReportDocument& doc, int page)
{
    std::vector<PageRow> rows;
    // -1 matches no row index, so the first cell always opens a row.
    int lastRow = -1;
    for (const ReportItem& item : doc.pages[std::size_t(page)].items) {
        if (item.kind != ReportItem::Cell)
            continue;
        if (item.row != lastRow) {
            // A row takes its header flag, table and top and bottom from its first cell.
            rows.push_back(PageRow{item.headerRow, item.table, item.rect.top(), item.rect.bottom(), {}});
            lastRow = item.row;
        }
        rows.back().cells << item.text;
    }
    return rows;
}

std::vector<const ReportItem*> bodyTexts(const ReportDocument& doc, int page)
{
    std::vector<const ReportItem*> out;
    for (const ReportItem& item : doc.pages[std::size_t(page)].items)
        if (item.kind == ReportItem::Text && item.role == ReportItem::Body)
            out.push_back(&item);
    return out;
}

const ReportItem* findText(const ReportDocument& doc, int page, const QString& text)
{
    for (const ReportItem& item : doc.pages[std::size_t(page)].items)
        if (item.kind == ReportItem::Text && item.text == text)
            return &item;
    return nullptr;
}

QString sampleRow(int i)
{
    // sampleRow(3) gives "1003|Rekening 3|30.00|", whose fourth cell is empty.
    return QStringLiteral("%1|Rekening %2|%3.00|").arg(1000 + i).arg(i).arg(i * 10);
}
