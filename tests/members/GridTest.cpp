/*
 * Checks the grid widgets: DataGrid, whose model follows a DataControl's query, and UnboundGrid,
 * whose model shows a shared GridArray. The model tests attach a fatal QAbstractItemModelTester
 * before anything changes, so each reset, insert and removal caused by requeries, edits and
 * deletes is checked as it happens. The others drive the cursor, typed edits, the filter bar and
 * the footer through the widgets' own calls and key clicks.
 */
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/widgets/grid/BoundGridModel.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/GridFooter.h"
#include "platform/widgets/grid/UnboundGrid.h"
#include "platform/db/Dao.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>

namespace {

// Each column gives a caption and the field it shows. The third is centred with a date format, and
// the fourth names a field the Members table lacks, which the tests expect to show empty.
QList<GridColumn> memberColumns()
{
    return {{QStringLiteral("No"), QStringLiteral("MemberNo")},
            {QStringLiteral("Name"), QStringLiteral("Naam")},
            {QStringLiteral("Born"), QStringLiteral("Gebdat"), Qt::AlignCenter, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Missing"), QStringLiteral("NoSuchField")}};
}

// Columns captioned C0 up to C(count-1) with no field, for grids over an array.
QList<GridColumn> arrayColumns(int count)
{
    QList<GridColumn> columns;
    for (int i = 0; i < count; ++i)
        columns << GridColumn{QStringLiteral("C%1").arg(i)};
    return columns;
}

} // namespace

class GridTest : public RegistersFixture
{
};

TEST_F(GridTest, BoundModelPassesTheModelTesterThroughRequeriesAndCachedWrites)
{
    smallRegister();
    DataControl data;
    data.setDatabase(MainDatabase);
    data.setRecordSource(QStringLiteral("SELECT * FROM Members ORDER BY MemberNo"));
    DataGrid grid;
    grid.setColumns(memberColumns());
    grid.setDataSource(&data);
    QAbstractItemModelTester tester(grid.boundModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    data.Refresh();
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Row(), 0) << "the grid follows the control's first row";
    EXPECT_EQ(grid.boundModel()->index(0, 2).data().toString(), QStringLiteral("01/03/1970"));
    EXPECT_TRUE(grid.boundModel()->index(0, 3).data().toString().isEmpty()) << "a field the source lacks shows nothing";

    // Row 3 in MemberNo order is M004, so that is the record UpdateField writes through the
    // control.
    grid.setCurrentCell(3, 1);
    EXPECT_EQ(data.currentRow(), 3) << "the control follows the grid";
    ASSERT_TRUE(grid.UpdateField(QStringLiteral("Wyk"), QStringLiteral("W9")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wyk FROM Members WHERE MemberNo = 'M004'")).toString(), QStringLiteral("W9"));

    data.setRecordSource(QStringLiteral("SELECT * FROM Members WHERE Naam LIKE 'Botha*' ORDER BY Naam"));
    data.Refresh();
    EXPECT_EQ(grid.RowCount(), 2);
    data.setRecordSource(QStringLiteral("SELECT * FROM Members WHERE False"));
    data.Refresh();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_FALSE(grid.UpdateField(QStringLiteral("Wyk"), QStringLiteral("X"))) << "no current record";
}

TEST_F(GridTest, UnboundColumnsOfABoundGridAreFetchedEachTimeTheyAreShown)
{
    smallRegister();
    DataControl data;
    data.setDatabase(MainDatabase);
    data.setRecordSource(QStringLiteral("SELECT * FROM Members ORDER BY MemberNo"));
    DataGrid grid;
    QList<GridColumn> columns = memberColumns();
    // A fifth column with no field is unbound: its values come from the fetch callback and are
    // shown with the 0.00 format.
    columns << GridColumn{QStringLiteral("Running"), QString(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0.00")};
    grid.setColumns(columns);
    grid.setDataSource(&data);
    QAbstractItemModelTester tester(grid.boundModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    data.Refresh();
    int step = 1;
    // The callback captures step by reference, so a later change shows after Refresh. Row 2 gives
    // (2 + 1) × 1 = 3, shown as 3.00; after step = 10 it gives 30, shown as 30.00.
    grid.setUnboundColumnFetch([&](int row, int) { return QVariant((row + 1) * step); });
    EXPECT_EQ(grid.boundModel()->index(2, 4).data().toString(), QStringLiteral("3.00"));
    EXPECT_EQ(grid.Value(2, 4).toInt(), 3) << "the program reads the fetched value, not its text";
    EXPECT_TRUE(grid.boundModel()->index(2, 3).data().toString().isEmpty()) << "a missing field is not unbound";
    step = 10;
    grid.Refresh();
    EXPECT_EQ(grid.boundModel()->index(2, 4).data().toString(), QStringLiteral("30.00"));
}

TEST_F(GridTest, ArrayModelPassesTheModelTesterThroughEditsNewRowsAndDeletes)
{
    UnboundGrid grid;
    grid.setColumns(arrayColumns(3));
    grid.setAllowAddNew(true);
    // One row of three columns. With adding allowed, the model shows that row plus the new-row
    // line.
    auto array = std::make_shared<GridArray>(1, 3);
    grid.setArray(array);
    QAbstractItemModelTester tester(grid.arrayModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    ArrayGridModel* model = grid.arrayModel();
    EXPECT_EQ(model->rowCount(), 2) << "one row and the new-row line";
    // Row 1 is the new-row line, so setting data there appends a row to the shared array, and the
    // array and the model grow together.
    ASSERT_TRUE(model->setData(model->index(1, 2), QStringLiteral("typed")));
    EXPECT_EQ(array->Count(), 2) << "typing on the new-row line appends a row";
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(array->Value(1, 2).toString(), QStringLiteral("typed"));

    // Deleting row 0 moves the typed row up to row 0, and row 1 becomes the new-row line again.
    grid.setCurrentCell(0, 0);
    EXPECT_TRUE(grid.Delete());
    EXPECT_EQ(array->Count(), 1);
    EXPECT_EQ(array->Value(0, 2).toString(), QStringLiteral("typed"));
    grid.setCurrentCell(1, 0);
    EXPECT_FALSE(grid.Delete()) << "the new-row line is no row of the array";

    // After ReBind the model shows the four array rows plus the new-row line. Giving it a new
    // empty array keeps the same model object, which then shows the new-row line alone.
    array->AppendRows(3);
    grid.ReBind();
    EXPECT_EQ(model->rowCount(), 5);
    grid.setArray(std::make_shared<GridArray>(0, 3));
    EXPECT_EQ(model->rowCount(), 1);
}

TEST_F(GridTest, BeforeRowColChangeCanCancelAndRedirectTheCursor)
{
    UnboundGrid grid;
    grid.setColumns(arrayColumns(4));
    grid.setArray(std::make_shared<GridArray>(3, 4));
    grid.setCurrentCell(0, 0);
    QList<QList<int>> asked;
    // The handler records each question, and returning true cancels the move. The first move, from
    // (0,0) to (2,1), starts in column 0, so the handler moves the cursor to (0,2) and cancels.
    // The second move starts in column 2, so it is allowed.
    grid.setBeforeRowColChange([&](int row, int col, int newRow, int newCol) {
        asked << QList<int>{row, col, newRow, newCol};
        if (col != 0)
            return false;
        grid.setCurrentCell(row, 2); // the answer moves the cursor itself
        return true;
    });
    grid.setCurrentCell(2, 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 2) << "the move was cancelled; the cursor went where the answer put it";
    grid.setCurrentCell(1, 3);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 3);
    ASSERT_EQ(asked.size(), 2) << "the answer's own move is not asked about";
    EXPECT_EQ(asked.at(0), (QList<int>{0, 0, 2, 1}));
}

TEST_F(GridTest, TypedCellIsCommittedAndReportedOnlyWhenChanged)
{
    UnboundGrid grid;
    grid.setColumns(arrayColumns(2));
    auto array = std::make_shared<GridArray>(1, 2);
    array->setValue(0, 1, QStringLiteral("5"));
    grid.setArray(array);
    // The grid must be shown and focused for the key clicks to open an editor in the viewport.
    grid.resize(300, 200);
    grid.show();
    QList<int> updated;
    QObject::connect(&grid, &UnboundGrid::AfterColUpdate, [&](int c) { updated << c; });
    grid.setFocus();
    grid.setCurrentCell(0, 1);
    // Typing 7 over 5 opens an editor; Update commits it, and AfterColUpdate reports column 1. F2
    // then opens an editor on the same value, which Update closes without a report.
    QTest::keyClicks(grid.viewport(), QStringLiteral("7"));
    ASSERT_TRUE(grid.Editing());
    grid.Update();
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(array->Value(0, 1).toString(), QStringLiteral("7"));
    EXPECT_EQ(updated, QList<int>{1});
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    grid.Update();
    EXPECT_EQ(updated, QList<int>{1}) << "an edit that changed nothing is not reported";
}

TEST_F(GridTest, FilterBarAndFooterKeepTheirTextsThroughReloads)
{
    smallRegister();
    DataControl data;
    data.setDatabase(MainDatabase);
    data.setRecordSource(QStringLiteral("SELECT * FROM Members"));
    DataGrid grid;
    grid.setColumns(memberColumns());
    grid.setDataSource(&data);
    grid.setFilterBar(true);
    grid.setFooterVisible(true);
    grid.resize(400, 300);
    grid.show();
    data.Refresh();
    // The width is set after the first load, so the next Refresh shows whether the layout
    // survives.
    grid.setColumnWidth(1, 123);
    QList<int> changes;
    QObject::connect(&grid, &DataGrid::FilterChange, [&](int c) { changes << c; });
    auto* editor = grid.findChild<QLineEdit*>(QStringLiteral("filter1"));
    ASSERT_NE(editor, nullptr);
    // Each keystroke in the filter editor of column 1 raises FilterChange, so two characters give
    // {1, 1}.
    QTest::keyClicks(editor, QStringLiteral("Bo"));
    EXPECT_EQ(changes, (QList<int>{1, 1}));
    grid.setFooterText(2, QStringLiteral("9.99"));
    data.Refresh();
    EXPECT_EQ(grid.FilterText(1), QStringLiteral("Bo"));
    EXPECT_EQ(grid.FooterText(2), QStringLiteral("9.99"));
    EXPECT_EQ(grid.columnWidth(1), 123) << "the column layout stays through a reload";
    EXPECT_TRUE(grid.footer()->isVisible());
}
