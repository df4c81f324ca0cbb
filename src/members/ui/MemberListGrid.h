#pragma once

#include <QString>
#include <QStringList>

class DataControl;
class DataGrid;
class QAction;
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

// Member number, ward, birth date, the pledge flag when asked for, and the name, which takes
// the rest of the width.
MemberGrid NewGrid(QWidget* form, bool withPromises);

// The condition of the filter bar: for each column with a filter text that is not blank, the
// column's field Like the text followed by "*", joined by " AND ". The text goes in as a quoted
// literal, so it never changes the statement; its own "*", "?" and "#" still act as wildcards.
QString BuildFilter(const DataGrid& grid, const QStringList& fields);

// Filter bar, alternating row colours, the current row black on yellow.
void Present(DataGrid& grid);

// A toolbar of icon-only buttons, each action named by its key with its tool tip as text.
QToolBar* NewToolbar(QWidget* parent, const QList<QPair<QString, QString>>& buttons);

// The toolbar across the top of the form, the grid filling the rest.
void PlaceBelowToolbar(const QWidget& form, QToolBar& toolbar, QWidget& grid);

// The picture of a button, by key from the main window's image list.
void SetPicture(QWidget* form, const QString& key, const QString& picture);

} // namespace MemberListGrid
