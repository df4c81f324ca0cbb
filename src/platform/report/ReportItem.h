#pragma once

#include <QRectF>
#include <QString>

// One thing drawn on a page: a text run, a table cell, a line or a picture. Positions in twips
// from the page's top left corner.
struct ReportItem
{
    enum Kind : unsigned char { Text = 0, Cell = 1, Line = 2, Picture = 3 };
    enum Align : unsigned char { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
    enum Role : unsigned char { Body = 0, PageHeader = 1, PageFooter = 2 };

    unsigned char kind = Text;
    unsigned char align = AlignLeft;
    unsigned char edges = 0;     // ReportStyle::Edge flags of a cell
    unsigned char role = Body;
    bool headerRow = false;      // a cell of a column-header row
    int font = 0;                // index into the document's fonts; a picture's index for pictures
    int table = -1;              // cells: serial number of their table
    int row = -1;                // cells: serial number of their row
    // Text: the run's box (width measured); Cell: the cell; Picture: the picture's place;
    // Line: from topLeft() to bottomRight(), not normalised.
    QRectF rect;
    QString text;                // a cell's lines are separated by '\n'

    bool operator==(const ReportItem&) const = default;
};
