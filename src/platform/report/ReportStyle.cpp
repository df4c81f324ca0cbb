/*
 * Turns a table border code into the edge flags that each cell of a row gets, and narrows the
 * horizontal cell padding for texts too wide to take it in full.
 */
#include "platform/report/ReportStyle.h"

#include <QtGlobal>

namespace ReportStyle {

RowBorders rowBorders(int tableBorder)
{
    const unsigned char sides = EdgeLeft | EdgeRight;
    const unsigned char all = EdgeLeft | EdgeTop | EdgeRight | EdgeBottom;
    RowBorders b;
    // Codes without a case (0, 6, 8 and any other) leave every flag cleared.
    switch (tableBorder) {
    case 1: b.firstCell = b.innerCell = b.lastCell = EdgeBottom; break;
    case 2: b.firstCell = b.innerCell = b.lastCell = EdgeTop; break;
    case 3: b.firstCell = b.innerCell = b.lastCell = EdgeTop | EdgeBottom; break;
    // Code 4 gives inner cells no edges: only the outer sides get rules, and the top and bottom
    // are left to the box flags.
    case 4:
        b.firstCell = EdgeLeft;
        b.lastCell = EdgeRight;
        b.boxTop = b.boxBottom = true;
        break;
    case 5: b.firstCell = b.innerCell = b.lastCell = sides; break;
    case 7: b.firstCell = b.innerCell = b.lastCell = all; break;
    case 9:
        b.firstCell = EdgeLeft | EdgeTop | EdgeBottom;
        b.innerCell = EdgeTop | EdgeBottom;
        b.lastCell = EdgeRight | EdgeTop | EdgeBottom;
        break;
    case 10:
        b.firstCell = b.innerCell = b.lastCell = sides;
        b.boxTop = b.boxBottom = true;
        b.ruleBelowHeader = true;
        break;
    default: break;
    }
    return b;
}

double cellPadX(double cellWidth, double textWidth)
{
    // In a 1,000-twip cell, a 900-twip text keeps 40. A 950-twip text gets (1000 - 950) / 2 = 25,
    // and a text wider than the cell gets 0.
    if (textWidth <= cellWidth - 2 * CellPadX)
        return CellPadX;
    return qMax(0.0, qMin(CellPadX, (cellWidth - textWidth) / 2));
}

} // namespace ReportStyle
