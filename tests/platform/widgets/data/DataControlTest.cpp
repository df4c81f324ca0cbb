/*
 * Tests a data control that reads the rows of its record source from a database it finds by name,
 * keeps one current row, and enables its four navigation buttons by that row's place. The fixture
 * makes a database file in a temporary folder and adds three users. It opens the file through a
 * workspace, gives the control that database's name and a sorted query, and each test calls
 * Refresh before it reads or moves. The parameterised suite makes a requery fail, either by a
 * write lock or by an unreadable table. It then checks that the rows, the current row and the
 * source read before are all kept.
 */
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "CaseName.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A small database with a few named rows, opened once as the program opens its database.
class DataControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ws = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
        // The handle CreateDatabase returns is closed at once, so m_db, opened again from the same
        // path, is the only handle this fixture holds on the file.
        m_ws->CreateDatabase(m_dir.filePath(QStringLiteral("t.mdb")))->Close();
        m_db = m_ws->OpenDatabase(m_dir.filePath(QStringLiteral("t.mdb")));
        // Name is the primary key and holds up to ten characters, which is enough for the U000 to
        // U999 names the larger tests insert.
        m_db->Execute(QStringLiteral("CREATE TABLE Users (Name TEXT(10) CONSTRAINT PK PRIMARY KEY, Fullname TEXT(50))"));
        for (const char* name : {"PIET", "ANNA", "KOOS"})
            m_db->Execute(QStringLiteral("INSERT INTO Users (Name, Fullname) VALUES (?, ?)"),
                          {QString::fromLatin1(name), QStringLiteral("Full ") + QString::fromLatin1(name)});
        // The control takes the name of a database that is already open; ErrorsGoToTheCaller shows
        // that a name with no open database throws.
        m_dat.setDatabaseName(m_db->Name());
        // Sorting by name puts the rows in the order ANNA, KOOS, PIET, at rows 0, 1 and 2, which
        // the expected values below rely on.
        m_dat.setRecordSource(QStringLiteral("Select Name from Users order by Name"));
    }
    void TearDown() override
    {
        // The control's model is closed before the workspace it reads through is closed.
        m_dat.model()->Close();
        if (m_ws)
            m_ws->Close();
    }

    // With no current row the value is an invalid QVariant, so this returns an empty string.
    QString current() const { return m_dat.Value(QStringLiteral("Name")).toString(); }
    bool enabled(const char* button) const
    {
        // The buttons are found by their object names cmdFirst, cmdPrevious, cmdNext and cmdLast.
        return m_dat.findChild<QToolButton*>(QString::fromLatin1(button))->isEnabled();
    }

    QTemporaryDir m_dir;
    std::shared_ptr<Workspace> m_ws;
    std::shared_ptr<Database> m_db;
    DataControl m_dat;
};

// One Refresh emits Reposition exactly once and stands on row 0, so only the forward buttons are
// enabled.
TEST_F(DataControlTest, RefreshReadsTheRowsAndStandsOnTheFirst)
{
    QSignalSpy moved(&m_dat, &DataControl::Reposition);
    m_dat.Refresh();
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(m_dat.RecordCount(), 3);
    EXPECT_EQ(m_dat.currentRow(), 0);
    EXPECT_EQ(current(), QStringLiteral("ANNA"));
    EXPECT_FALSE(enabled("cmdFirst"));
    EXPECT_FALSE(enabled("cmdPrevious"));
    EXPECT_TRUE(enabled("cmdNext"));
    EXPECT_TRUE(enabled("cmdLast"));
}

TEST_F(DataControlTest, NavigationStaysWithinTheRows)
{
    m_dat.Refresh();
    struct Step
    {
        void (DataControl::*move)();
        const char* expected;
    };
    // Each move is paired with the name expected after it: MovePrevious on ANNA and MoveNext on
    // PIET leave the row where it is, because moves stop at the ends.
    const Step steps[] = {{&DataControl::MovePrevious, "ANNA"}, {&DataControl::MoveNext, "KOOS"},
                          {&DataControl::MoveNext, "PIET"},     {&DataControl::MoveNext, "PIET"},
                          {&DataControl::MovePrevious, "KOOS"}, {&DataControl::MoveLast, "PIET"},
                          {&DataControl::MoveFirst, "ANNA"}};
    int i = 0;
    for (const Step& s : steps) {
        (m_dat.*s.move)();
        // The step index is streamed so that a failure names the move that went wrong.
        EXPECT_EQ(current(), QString::fromLatin1(s.expected)) << "step " << i++;
    }
    m_dat.MoveLast();
    EXPECT_FALSE(enabled("cmdNext"));
    EXPECT_FALSE(enabled("cmdLast"));
    EXPECT_TRUE(enabled("cmdFirst"));
}

TEST_F(DataControlTest, ButtonsMoveAndADisabledControlDoesNot)
{
    m_dat.Refresh();
    m_dat.findChild<QToolButton*>(QStringLiteral("cmdLast"))->click();
    EXPECT_EQ(current(), QStringLiteral("PIET"));
    // Once the control is disabled, a click on its First button no longer moves it off PIET.
    m_dat.setEnabled(false);
    m_dat.findChild<QToolButton*>(QStringLiteral("cmdFirst"))->click();
    EXPECT_EQ(current(), QStringLiteral("PIET"));
}

TEST_F(DataControlTest, RecordsetStandsOnTheCurrentRow)
{
    m_dat.Refresh();
    m_dat.MoveNext();
    // After one MoveNext the recordset stands on KOOS. Deleting through it changes the table, and
    // the next Refresh reads 2 rows.
    std::shared_ptr<Recordset> rs = m_dat.Recordset();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).asString(), QStringLiteral("KOOS"));
    rs->Delete();
    m_dat.Refresh();
    EXPECT_EQ(m_dat.RecordCount(), 2);
    m_dat.MoveLast();
    EXPECT_EQ(current(), QStringLiteral("PIET"));
    EXPECT_EQ(m_dat.Recordset()->Fields(QStringLiteral("Name")).asString(), QStringLiteral("PIET"));
}

TEST_F(DataControlTest, NoRowsMeansNoCurrentRecord)
{
    // The table is emptied before the first Refresh, so the control reads no rows at all.
    m_db->Execute(QStringLiteral("Delete * from Users"));
    QSignalSpy moved(&m_dat, &DataControl::Reposition);
    m_dat.Refresh();
    // Even with no rows, Refresh emits Reposition once, and the current row is -1.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(m_dat.RecordCount(), 0);
    EXPECT_EQ(m_dat.currentRow(), -1);
    EXPECT_FALSE(m_dat.Value(QStringLiteral("Name")).isValid());
    // On an empty set, moves leave the row at -1.
    m_dat.MoveNext();
    m_dat.MoveLast();
    EXPECT_EQ(m_dat.currentRow(), -1);
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        EXPECT_FALSE(enabled(b)) << b;
}

TEST_F(DataControlTest, SharesTheProgramsConnection)
{
    // A row written inside the program's open transaction is seen at once: same connection.
    m_ws->BeginTrans();
    m_db->Execute(QStringLiteral("INSERT INTO Users (Name) VALUES ('AALWYN')"));
    m_dat.Refresh();
    EXPECT_EQ(m_dat.RecordCount(), 4);
    // AALWYN sorts before ANNA, so it becomes row 0 and the current row after the Refresh.
    EXPECT_EQ(current(), QStringLiteral("AALWYN"));
    // The rollback takes the inserted row back out, so the other tests never see it.
    m_ws->Rollback();
}

TEST_F(DataControlTest, ErrorsGoToTheCaller)
{
    try {
        // No database is open at this path, so the setter throws a DaoError with number 3024
        // rather than keeping the name.
        m_dat.setDatabaseName(m_dir.filePath(QStringLiteral("other.mdb")));
        ADD_FAILURE() << "no error for a database that is not open";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.number, 3024);
    }
    // This Refresh uses the valid source, so the rows and the text that later tests expect to be
    // kept are read first.
    m_dat.Refresh();
    const QString shown = m_dat.RecordSource();
    m_dat.setRecordSource(QStringLiteral("Select Name from Nowhere"));
    // The table in this source does not exist, so the requery throws to the caller.
    EXPECT_THROW(m_dat.Refresh(), DaoError);
    // The rows read before stay, with the source they came from.
    EXPECT_EQ(m_dat.RecordCount(), 3);
    EXPECT_EQ(m_dat.currentRow(), 0);
    EXPECT_EQ(m_dat.RecordSource(), shown);
}

// Another program holds the file, or the disk fails the table: a requery is refused.
struct Refusal
{
    // The case name is what PrintTo and CaseName report for each instance.
    const char* name;
    // Chooses the refusal: true makes the Users table unreadable, false locks the database file
    // for writing.
    bool diskFails;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedRequeryTest : public DataControlTest, public ::testing::WithParamInterface<Refusal>
{
protected:
    // Installed once for the suite, before any test builds an UnreadableTables object.
    static void SetUpTestSuite() { UnreadableTables::Install(); }

    std::unique_ptr<WriteLock> m_lock;
    std::unique_ptr<UnreadableTables> m_unreadable;
    // Only one of the two members is set, and which one follows the case's diskFails flag.
    void refuse()
    {
        if (GetParam().diskFails)
            m_unreadable = std::make_unique<UnreadableTables>(m_db->Name(), QStringList{QStringLiteral("Users")});
        else
            m_lock = std::make_unique<WriteLock>(m_db->Name(), true);
    }
    // Resetting an empty pointer does nothing, so both resets are safe whichever refusal was made.
    void free()
    {
        m_lock.reset();
        m_unreadable.reset();
    }
};

TEST_P(RefusedRequeryTest, KeepsTheRowsAndTheCurrentRowUntilARequeryReads)
{
    m_dat.setRecordSource(QStringLiteral("Select Name, Fullname from Users order by Name"));
    QTableView grid;
    grid.setModel(m_dat.model());
    m_dat.Refresh();
    m_dat.MoveNext();
    // The grid's current cell is put on row 1, the same row as the control, so the test can check
    // that a failed requery leaves the grid's cursor alone.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    // BEN is written after the rows were read, so it must not appear until a requery succeeds.
    m_db->Execute(QStringLiteral("INSERT INTO Users (Name, Fullname) VALUES ('BEN', 'Full BEN')"));

    QSignalSpy resets(m_dat.model(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(&m_dat, &DataControl::Reposition);
    refuse();
    m_dat.setRecordSource(QStringLiteral("Select Name, Fullname from Users order by Name desc"));
    EXPECT_THROW(m_dat.Refresh(), DaoError);
    free();

    // A refused requery resets no model and emits no Reposition, so attached grids keep their
    // state.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(m_dat.RecordCount(), 3);
    EXPECT_EQ(m_dat.model()->columnCount(), 2);
    EXPECT_EQ(m_dat.model()->fieldName(1), QStringLiteral("Fullname"));
    // The rows still follow the ascending order read before, so row 2 is PIET.
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("Full PIET"));
    EXPECT_EQ(m_dat.currentRow(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(current(), QStringLiteral("KOOS"));
    ASSERT_TRUE(m_dat.Recordset());
    EXPECT_EQ(m_dat.Recordset()->Fields(QStringLiteral("Name")).asString(), QStringLiteral("KOOS"));
    EXPECT_EQ(m_dat.RecordSource(), QStringLiteral("Select Name, Fullname from Users order by Name"));

    // With the file free, the next requery reads the rows there are now.
    m_dat.Refresh();
    // The kept source is still ascending, so the rows are now ANNA, BEN, KOOS, PIET: BEN is row 1
    // and the current row goes back to row 0.
    ASSERT_EQ(m_dat.RecordCount(), 4);
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("BEN"));
    EXPECT_EQ(current(), QStringLiteral("ANNA"));
}

TEST_P(RefusedRequeryTest, RowsNotYetReadComeOnceTheFileIsFree)
{
    m_db->Execute(QStringLiteral("Delete * from Users"));
    m_ws->BeginTrans();
    // The names are zero-padded to three digits, so their text order matches their number order,
    // with U999 last.
    for (int i = 0; i < 1000; ++i)
        m_db->Execute(QStringLiteral("INSERT INTO Users (Name) VALUES (?)"), {QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0'))});
    m_ws->CommitTrans();
    m_dat.Refresh();
    refuse();
    EXPECT_THROW(m_dat.Refresh(), DaoError);
    free();
    // The recordset the rows come from stays open, so the rows past the first page still read.
    ASSERT_EQ(m_dat.RecordCount(), 1000);
    // Row 999 can only be read if the rows past the first page are fetched from the recordset that
    // was kept.
    EXPECT_EQ(m_dat.model()->value(999, 0).toString(), QStringLiteral("U999"));
    m_dat.MoveLast();
    ASSERT_TRUE(m_dat.Recordset());
    EXPECT_EQ(m_dat.Recordset()->Fields(QStringLiteral("Name")).asString(), QStringLiteral("U999"));
}

// The two instances differ only in diskFails; CaseName gives each its name.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedRequeryTest,
                         ::testing::Values(Refusal{"AnotherProgramHoldsTheFile", false}, Refusal{"TheDiskFails", true}),
                         CaseName());

TEST_F(DataControlTest, GridsShareTheModel)
{
    m_dat.setRecordSource(QStringLiteral("Select Name, Fullname from Users order by Name desc"));
    QTableView grid;
    grid.setModel(m_dat.model());
    // A caption is set for column 1 before any Refresh.
    m_dat.model()->setHeaderData(1, Qt::Horizontal, QStringLiteral("Volle name|Full names"));
    m_dat.Refresh();
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("PIET"));
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("Full ANNA"));
    // A column with no caption set shows its field name.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // Captions a grid set stay across a requery, and the grid is reset once for it.
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    m_dat.Refresh();
    // Each Refresh resets the shared model exactly once.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Volle name|Full names"));
    // In descending order the rows are PIET, KOOS, ANNA, so row 2 is ANNA.
    m_dat.setCurrentRow(2);
    EXPECT_EQ(current(), QStringLiteral("ANNA"));
}

TEST_F(DataControlTest, RowsBeyondTheFirstPageAreShownFoundAndEdited)
{
    m_db->Execute(QStringLiteral("Delete * from Users"));
    m_ws->BeginTrans();
    for (int i = 0; i < 1000; ++i)
        m_db->Execute(QStringLiteral("INSERT INTO Users (Name, Fullname) VALUES (?, ?)"),
                      {QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Full %1").arg(i)});
    m_ws->CommitTrans();
    m_dat.setRecordSource(QStringLiteral("Select Name, Fullname from Users order by Name desc"));
    QTableView grid;
    grid.setModel(m_dat.model());
    m_dat.Refresh();
    ASSERT_EQ(m_dat.RecordCount(), 1000);
    // With 1000 rows sorted descending, row i holds U(999-i): row 999 is U000, and row 500 is
    // U499, whose full name is "Full 499".
    EXPECT_EQ(grid.model()->index(999, 0).data().toString(), QStringLiteral("U000"));
    EXPECT_EQ(grid.model()->index(500, 1).data().toString(), QStringLiteral("Full 499"));
    EXPECT_EQ(current(), QStringLiteral("U999"));
    // FindFirst moves the current row to the match: U100 sits at row 999 - 100 = 899.
    ASSERT_TRUE(m_dat.FindFirst(QStringLiteral("Name = 'U100'")));
    EXPECT_EQ(m_dat.currentRow(), 899);
    std::shared_ptr<Recordset> rs = m_dat.Recordset();
    rs->Edit();
    rs->Fields(QStringLiteral("Fullname")).setValue(QStringLiteral("Changed"));
    rs->Update();
    // A separate recordset reads the row back, to show that Update wrote the change to the table
    // and not only to the control.
    EXPECT_EQ(m_db->OpenRecordset(QStringLiteral("Select Fullname from Users where Name = 'U100'"))
                  ->Fields(0).asString(),
              QStringLiteral("Changed"));
    m_dat.MoveLast();
    EXPECT_EQ(current(), QStringLiteral("U000"));
}

} // namespace
