#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DataControl;
class DataGrid;
class QToolBar;
class QWidget;

// What the member register and the member picker share about their member lists.
namespace MemberListGrid {

// A member list: the data control "datMembers" (hidden), the grid "TDBGrid" over it and the
// field of each grid column, for the filter bar.
struct MemberGrid
{
    DataControl* data = nullptr;
    DataGrid* grid = nullptr;
    QStringList fields;
};

// The columns of a member list: member number, ward, birth date, then in the register the
// pledge flag and the name, in the picker the name.
enum Column { MemberNoColumn, WardColumn, BirthDateColumn, PromisesColumn, RegisterNameColumn = PromisesColumn + 1 };
constexpr int PickerNameColumn = PromisesColumn;

// The name takes the rest of the width.
MemberGrid NewGrid(QWidget* form, bool withPromises);

// The condition of the filter bar: for each column with a filter text that is not blank, the
// column's field Like the text followed by "*", joined by " AND ". The text goes in as a quoted
// literal, so it never changes the statement; its own "*", "?" and "#" still act as wildcards.
QString BuildFilter(const DataGrid& grid, const QStringList& fields);
// The filter the listed rows were read with: its condition, and the filter bar's text in each
// column it was built from (none: every column blank).
struct Filter
{
    QString condition;
    QStringList texts;
};

// The filter the filter bar holds now.
Filter Typed(const DataGrid& grid, const QStringList& fields);
// The filter bar shows the texts of filter.
void ShowTexts(DataGrid& grid, const Filter& filter);

// Reads a member list of window again for filter through the window's re-read step: read (the
// list's requery with filter's condition) swaps the rows in whole, and listed then becomes
// filter. An engine error is told once and leaves the rows as they were, with the filter bar
// showing again the texts they were read with (listed); false. A damaged file ends the program.
bool Reread(QWidget& window, DataGrid& grid, Filter& listed, const Filter& filter, const std::function<void()>& read);

// A filter text changed in a column: reread reads the list again for the filter the bar now
// holds (true once shown) and the text stays open for typing. The birth date filters nothing.
void FilterChanged(DataGrid& grid, const QStringList& fields, int column,
                   const std::function<bool(const Filter&)>& reread);

// Filter bar and the look of the program's lists.
void Present(DataGrid& grid);

// The toolbar across the top of the form, the grid filling the rest.
void PlaceBelowToolbar(const QWidget& form, QToolBar& toolbar, QWidget& grid);

} // namespace MemberListGrid
