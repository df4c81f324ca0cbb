/*
 * Builds the member list grid that the register and the picker share, turns the filter bar into a
 * Like condition, and rereads the list when a filter text changes. A Filter pairs a condition with
 * the bar's texts. Reread replaces the listed filter only after the read succeeds, so the listed
 * filter always matches the rows on screen; otherwise it puts the old texts back.
 */
#include "members/ui/MemberListGrid.h"

#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/db/DaoConstants.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHeaderView>
#include <QToolBar>

namespace MemberListGrid {

MemberGrid NewGrid(QWidget* form, bool withPromises)
{
    MemberGrid made;
    made.data = Controls::HiddenData(form, "datMembers", dbOpenDynaset);
    made.grid = Controls::Grid(form, "TDBGrid", nullptr);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Each column's dataField is collected into fields in the same order, so column i matches
    // fields[i] in BuildFilter. The name's width of 0 is left to the stretched last section.
    QList<GridColumn> columns = {
        {QStringLiteral("Lidmaat nr|Member no"), QStringLiteral("MemberNo"), left, {}, {}, true, false, 90},
        {QStringLiteral("Wyk|District"), QStringLiteral("Wyk"), left, {}, {}, true, false, 90},
        {QStringLiteral("Geboortedatum|Birthdate"), QStringLiteral("Gebdat"), Qt::AlignCenter, QStringLiteral("dd/mm/yyyy"),
         {}, true, false, 100}};
    // With the pledge column the name lands at index 4 (RegisterNameColumn); without it, at 3
    // (PickerNameColumn).
    if (withPromises)
        columns.append({QStringLiteral("Beloftes|Promises"), QStringLiteral("Promises"), Qt::AlignCenter, {},
                        {QStringLiteral("\u2713"), QString()}, true, false, 70});
    columns.append({QStringLiteral("Naam|Name"), QStringLiteral("Naam"), left, {}, {}, true, false, 0});
    made.grid->setColumns(columns);
    made.grid->horizontalHeader()->setStretchLastSection(true);
    made.grid->setDataSource(made.data);
    for (const GridColumn& c : columns)
        made.fields << c.dataField;
    return made;
}

QString BuildFilter(const DataGrid& grid, const QStringList& fields)
{
    QString condition;
    // Stops at the shorter of fields and grid columns, and skips blank texts. For example, "12" in
    // column 0 and "A" in column 1 give "MemberNo LIKE '12*' AND Wyk LIKE 'A*'".
    for (int i = 0; i < fields.size() && i < grid.Columns(); ++i) {
        const QString text = grid.FilterText(i);
        if (text.trimmed().isEmpty())
            continue;
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += fields.at(i) + QStringLiteral(" LIKE ") + modCommon::QuoteSql(text + QStringLiteral("*")).trimmed();
    }
    return condition;
}

Filter Typed(const DataGrid& grid, const QStringList& fields)
{
    Filter typed{BuildFilter(grid, fields), {}};
    // Texts are kept for every grid column, so ShowTexts can restore all of them.
    for (int i = 0; i < grid.Columns(); ++i)
        typed.texts << grid.FilterText(i);
    return typed;
}

void ShowTexts(DataGrid& grid, const Filter& filter)
{
    // value(i) yields an empty text past the end of the list, so a filter with no texts clears
    // every column.
    for (int i = 0; i < grid.Columns(); ++i)
        grid.setFilterText(i, filter.texts.value(i));
}

bool Reread(QWidget& window, DataGrid& grid, Filter& listed, const Filter& filter, const std::function<void()>& read)
{
    // A read for the texts the rows show has none to put back (a sort leaves alone a birth date
    // typed since, which filters nothing until the next reload).
    std::function<void()> putBack;
    // putBack is set only when the texts differ from the listed ones. It captures by reference
    // and, on failure, shows the texts the current rows were read with.
    if (filter.texts != listed.texts)
        putBack = [&grid, &listed] { ShowTexts(grid, listed); };
    const WindowSteps::Reread step{.putBack = putBack, .window = &window};
    if (!step(read))
        return false;
    // listed changes only after a successful read, so it always describes the rows shown.
    listed = filter;
    return true;
}

void FilterChanged(DataGrid& grid, const QStringList& fields, int column,
                   const std::function<bool(const Filter&)>& reread)
{
    // A birth date text triggers no reread of its own; Typed picks it up into the condition at the
    // next reread caused by another column.
    if (column == BirthDateColumn)
        return;
    // The filter cell is reopened for typing only after the reread succeeds.
    if (reread(Typed(grid, fields)))
        grid.EditFilter(column);
}

void Present(DataGrid& grid)
{
    grid.setFilterBar(true);
    Controls::PresentList(grid);
}

void PlaceBelowToolbar(const QWidget& form, QToolBar& toolbar, QWidget& grid)
{
    // The toolbar takes its preferred height across the whole width. qMax keeps the grid height at
    // zero when the form is shorter: a form 20 high with a 28-high toolbar gives 0.
    const int top = toolbar.sizeHint().height();
    toolbar.setGeometry(0, 0, form.width(), top);
    grid.setGeometry(0, top, form.width(), qMax(0, form.height() - top));
}

} // namespace MemberListGrid
