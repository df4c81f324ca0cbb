/*
 * Builds the standard widgets of the program's windows, each created as a child of the given
 * parent (which owns and deletes it) and given its object name, with at most one or two settings
 * applied. DateTaken checks a date field and warns the user, and PresentList gives a grid the
 * program's list look.
 */
#include "foundation/forms/Controls.h"

#include "foundation/Globals.h"
#include "foundation/forms/RowColors.h"
#include "platform/core/BoxCodes.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Controls {

QLabel* Label(QWidget* parent, QAnyStringView name, QAnyStringView caption, Qt::Alignment alignment)
{
    auto* l = new QLabel(caption.toString(), parent);
    l->setObjectName(name);
    // An empty alignment is zero, so the label's default alignment is left as it is.
    if (alignment)
        l->setAlignment(alignment);
    return l;
}

QPushButton* Button(QWidget* parent, QAnyStringView name, QAnyStringView caption)
{
    auto* b = new QPushButton(caption.toString(), parent);
    b->setObjectName(name);
    // With autoDefault off, a focused button in a dialog does not become the one Enter presses.
    b->setAutoDefault(false);
    return b;
}

QRadioButton* Option(QWidget* parent, QAnyStringView name, QAnyStringView caption)
{
    auto* o = new QRadioButton(caption.toString(), parent);
    o->setObjectName(name);
    return o;
}

QLineEdit* TextBox(QWidget* parent, QAnyStringView name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or a negative length leaves QLineEdit's built-in limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit* ReadOnlyBox(QWidget* parent, QAnyStringView name)
{
    // Built through TextBox so it is named the same way and keeps the default length limit.
    QLineEdit* e = TextBox(parent, name);
    e->setReadOnly(true);
    return e;
}

QComboBox* DropDown(QWidget* parent, QAnyStringView name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

DateField* DatePicker(QWidget* parent, QAnyStringView name)
{
    auto* d = new DateField(parent);
    d->setObjectName(name);
    return d;
}

bool DateTaken(DateField* field)
{
    if (field->Value().isValid())
        return true;
    // txt gives the half of the two-language text that belongs to the current language.
    AppMessageBox.Show(txt("Ongeldige datum|Invalid date"), BoxCodes::Exclamation, ProgramTitle());
    // The focus goes back to the field so the user can correct it; the caller is to stop when this
    // returns false.
    field->setFocus();
    return false;
}

DataControl* HiddenData(QWidget* parent, QAnyStringView name, int recordsetType)
{
    auto* d = new DataControl(parent);
    d->setObjectName(name);
    d->setRecordsetType(recordsetType);
    // Hidden, but it stays a child of the parent and is deleted with it.
    d->hide();
    return d;
}

DataGrid* Grid(QWidget* parent, QAnyStringView name, DataControl* source)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(name);
    // With a null source the grid is left unbound.
    if (source)
        g->setDataSource(source);
    return g;
}

void PresentList(GridBase& grid)
{
    grid.horizontalHeader()->setStretchLastSection(true);
    // The alternating colours come from RowColorA and RowColorB.
    grid.setRowColors(RowColorA, RowColorB);
    // The current row is drawn with black text on a yellow background.
    grid.setHighlightCurrentRow(true, Qt::black, QColor(255, 255, 0));
}

} // namespace Controls
