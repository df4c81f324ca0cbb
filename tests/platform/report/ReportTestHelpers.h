#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

// Reading a page model back as rows of cell texts, as a reader of the printout would.
struct PageRow
{
    bool header = false;
    int table = -1;
    double top = 0;
    double bottom = 0;
    QStringList cells;
};

std::vector<PageRow> tableRows(const ReportDocument& doc, int page);
// Body text runs of a page (not header, footer or cells).
std::vector<const ReportItem*> bodyTexts(const ReportDocument& doc, int page);
const ReportItem* findText(const ReportDocument& doc, int page, const QString& text);
// The sample recipe: a congregation header, a title line, rows of a four-column table.
QString sampleRow(int i);
