#pragma once

#include "platform/report/ReportDocument.h"

#include <QStringList>
#include <vector>

// What a finished report shows on one page, as text to compare.
namespace ReportPages {

// The body's table rows, cells joined by "|"; a column-header row starts with "H:", and a row
// that opens a new table with "T:" (before any "H:").
QStringList tableRows(const ReportDocument& doc, int page);
// The body's table rows as their cells, each cell's text as drawn (a "|" inside a cell stays
// in its cell); column-header rows included.
std::vector<QStringList> tableCells(const ReportDocument& doc, int page);
// The body's text runs (not cells), page numbers included.
QStringList texts(const ReportDocument& doc, int page);
// The page header's text runs.
QStringList headerTexts(const ReportDocument& doc, int page);

} // namespace ReportPages
