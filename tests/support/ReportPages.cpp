/*
 * Reads one page's items back as strings for tests: table cells grouped into rows, and text runs
 * chosen by role. doc.pages.at throws when the page index is out of range.
 */
#include "ReportPages.h"

namespace ReportPages {

QStringList tableRows(const ReportDocument& doc, int page)
{
    QStringList out;
    int row = -1;
    int table = -1;
    for (const ReportItem& item : doc.pages.at(std::size_t(page)).items) {
        if (item.role != ReportItem::Body || item.kind != ReportItem::Cell)
            continue;
        // A row starts only where the row number differs from the previous cell's; the table
        // number decides just the "T:" mark.
        if (item.row != row) {
            // table starts at -1, so the page's first row always gets "T:".
            QString start = item.table != table ? QStringLiteral("T:") : QString();
            if (item.headerRow)
                start += QStringLiteral("H:");
            out << start;
            row = item.row;
            table = item.table;
        } else {
            out.back() += u'|';
        }
        out.back() += item.text;
    }
    return out;
}

std::vector<QStringList> tableCells(const ReportDocument& doc, int page)
{
    std::vector<QStringList> out;
    int row = -1;
    for (const ReportItem& item : doc.pages.at(std::size_t(page)).items) {
        if (item.role != ReportItem::Body || item.kind != ReportItem::Cell)
            continue;
        if (item.row != row) {
            // Cells are grouped as in tableRows, but each cell stays its own string and tables are
            // not marked.
            out.emplace_back();
            row = item.row;
        }
        out.back() << item.text;
    }
    return out;
}

namespace {

QStringList runs(const ReportDocument& doc, int page, unsigned char role)
{
    QStringList out;
    for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
        if (item.role == role && item.kind == ReportItem::Text && !item.text.isEmpty())
            out << item.text;
    return out;
}

} // namespace

QStringList texts(const ReportDocument& doc, int page)
{
    return runs(doc, page, ReportItem::Body);
}

QStringList headerTexts(const ReportDocument& doc, int page)
{
    return runs(doc, page, ReportItem::PageHeader);
}

} // namespace ReportPages
