#pragma once

#include <QString>

// Every drawing choice of the report renderer in one place: page geometry, margins, cell
// padding, rule widths and what each table border code draws. All lengths in twips.
namespace ReportStyle {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;

// A4 portrait; landscape swaps the two.
constexpr double A4Width = 11906.0;
constexpr double A4Height = 16838.0;

// Left and right margins leave 10,906 twips portrait and 15,838 landscape, so the widest
// table formats of the reports (10,880 and 15,400) fit.
constexpr double MarginLeft = 500.0;
constexpr double MarginRight = 500.0;
// The body starts below the page header; a header of more lines than fit pushes it further.
constexpr double MarginTop = 1440.0;
constexpr double MarginBottom = 1080.0;
// First header line, and the gap between the header and the body.
constexpr double HeaderTop = 400.0;
constexpr double HeaderGap = 200.0;
// The footer line stands this far below the top edge of the bottom margin (where the page
// numbers go too).
constexpr double FooterOffset = 200.0;

// Body font until a report sets another. The condensed face and 9 points let the reports' narrow
// columns (a date in 1,100 twips, "Tipe" in 500) hold their texts on one line.
inline QString defaultFontName() { return QStringLiteral("DejaVu Sans Condensed"); }
constexpr double DefaultFontSize = 9.0;
constexpr double DefaultHeaderFontSize = 12.0;

// Room between a cell's text and its edges.
constexpr double CellPadX = 40.0;
constexpr double CellPadY = 25.0;
// A text a little wider than its cell keeps its line with the padding narrowed down to this;
// a header, an amount or a code is set smaller, down to this share of the row's font size,
// before it is broken.
constexpr double MinCellPadX = 10.0;
constexpr double MinFitScale = 0.6;
constexpr double FitStep = 0.25; // points
// Where a cell's text starts across the cell: the padding, narrowed for a text wider than the
// cell's room at full padding.
double cellPadX(double cellWidth, double textWidth);

// Pen widths: table rules and DrawLine, and the heavier rule of a "!" column.
constexpr double RuleWidth = 10.0;
constexpr double HeavyRuleWidth = 30.0;

// Edge flags of a table cell.
enum Edge : unsigned char {
    EdgeLeft = 1,
    EdgeTop = 2,
    EdgeRight = 4,
    EdgeBottom = 8,
    HeavyLeft = 16, // "!" column: a heavier rule on its left edge, whatever the border code
};

// What a table border code draws around each row. A "box" closes the table: its top edge on
// the table's first row of a page, its bottom edge on the last.
//   0  nothing
//   1  a rule below every row
//   2  a rule above every row
//   3  rules above and below every row (totals)
//   4  a box around the table
//   5  rules between and around the columns, none across
//   7  a full grid: every cell boxed
//   9  a box around the table and rules between the rows
//   10 a box around the table, rules between the columns and below the column-header row
// Any other code draws as 0.
struct RowBorders
{
    unsigned char firstCell = 0; // edges of the first cell
    unsigned char innerCell = 0; // edges of the cells between
    unsigned char lastCell = 0;  // edges of the last cell
    bool boxTop = false;         // top edge when the row opens the table on its page
    bool boxBottom = false;      // bottom edge when the row closes the table on its page
    bool ruleBelowHeader = false;
};
RowBorders rowBorders(int tableBorder);

// Picture fitting of DrawPicture: 10 fits the picture into the box keeping its proportions,
// centred; any other mode stretches it over the box.
constexpr int PictureFitCentred = 10;

} // namespace ReportStyle
