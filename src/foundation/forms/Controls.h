#pragma once

#include <QAnyStringView>
#include <Qt>

class DataControl;
class DataGrid;
class GridBase;
class QComboBox;
class DateField;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls the program's windows build again and again, each named (objectName) as tests
// and the translation find it. A caption is the bilingual source text; the form's translation
// halves it when the form loads.
namespace Controls {

// A caption; without an alignment it keeps the label's own.
QLabel* Label(QWidget* parent, QAnyStringView name, QAnyStringView caption, Qt::Alignment alignment = {});
// Enter does not press it unless the window makes it its default button.
QPushButton* Button(QWidget* parent, QAnyStringView name, QAnyStringView caption);
QRadioButton* Option(QWidget* parent, QAnyStringView name, QAnyStringView caption);
// A box for typing, taking at most maxLength characters (the box's own limit without one).
QLineEdit* TextBox(QWidget* parent, QAnyStringView name, int maxLength = 0);
// A box that only shows.
QLineEdit* ReadOnlyBox(QWidget* parent, QAnyStringView name);
QComboBox* DropDown(QWidget* parent, QAnyStringView name);
// A date typed whole or picked from a calendar, shown as the short date (DateField).
DateField* DatePicker(QWidget* parent, QAnyStringView name);
// Whether the field holds a date; else says "Invalid date" and puts the focus on the field, so
// nothing runs with a date other than the one typed.
bool DateTaken(DateField* field);
// The data control behind a grid: it opens recordsets of the given type and is never seen.
DataControl* HiddenData(QWidget* parent, QAnyStringView name, int recordsetType);
// A grid over the data control (none: the caller sets it once the columns are in place).
DataGrid* Grid(QWidget* parent, QAnyStringView name, DataControl* source);
// The look of the program's lists: the last column takes the rest of the width, the rows
// alternate in the grid colours, the current row shows black on yellow.
void PresentList(GridBase& grid);

// A control of a kind not built above, named.
template <class Widget>
Widget* Named(Widget* widget, QAnyStringView name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace Controls
