/*
 * Tests the members window, frmMembers, over the small register. It covers the member list in its
 * grid, the filter bar that reloads the list on each keystroke, header sorts, the Filter and
 * Promises actions, the right-click ward change, and failed reads and writes. SetUp gives each
 * test a new shown window, which TearDown deletes again, and the grid is found by the object name
 * TDBGrid. Message and input boxes are answered by script through m_boxes, which also records what
 * was shown so the tests can check it.
 */
#include "CaseName.h"
#include "RegistersFixture.h"
#include "UnreadableTables.h"
#include "WriteLock.h"
#include "WriteRefusal.h"

#include "foundation/Globals.h"
#include "members/ui/MemberListGrid.h"
#include "members/ui/frmMembers.h"
#include "members/ui/frmPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFunctions.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

class MembersWindowTest : public RegistersFixture
{
protected:
    void SetUp() override
    {
        smallRegister();
        open();
    }

    // The grid pointer is taken from the new form, so it is only good while that form lives.
    void open()
    {
        m_form = new frmMembers;
        m_form->resize(700, 400);
        m_form->show();
        m_grid = child<DataGrid>(*m_form, QStringLiteral("TDBGrid"));
    }

    // A new opening of the window, to check what each opening starts with.
    void reopen()
    {
        delete m_form;
        open();
    }

    void TearDown() override { delete m_form; }

    // Reads the program's values of column c for every listed row, in the grid's current order.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < m_grid->RowCount(); ++r)
            out << m_grid->Value(r, c).toString();
        return out;
    }

    // Sends key clicks to the filter editor of that column, named filter plus the column number;
    // that editor must exist.
    void type(int column, const QString& text)
    {
        QTest::keyClicks(m_grid->findChild<QLineEdit*>(QStringLiteral("filter%1").arg(column)), text);
    }

    // The action is found by its object name and must exist.
    void trigger(const char* key) { m_form->findChild<QAction*>(QString::fromLatin1(key))->trigger(); }

    frmMembers* m_form = nullptr;
    DataGrid* m_grid = nullptr;
};

TEST_F(MembersWindowTest, ListsByNameWithTranslatedCaptionsAndHiddenImportButtons)
{
    // Column 4 holds the name and column 1 the ward, and O'Brien sorts last.
    EXPECT_EQ(column(4), (QStringList{"Adams, C", "Botha, A", "Botha, E", "Coetzee, B", "O'Brien, D"}));
    EXPECT_EQ(m_grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("District"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Members"));
    EXPECT_FALSE(m_form->findChild<QAction*>(QStringLiteral("FullSync"))->isVisible());
    EXPECT_FALSE(m_form->findChild<QAction*>(QStringLiteral("PartSync"))->isVisible());
    EXPECT_TRUE(m_form->findChild<QAction*>(QStringLiteral("Promises"))->isVisible());
    EXPECT_EQ(m_grid->Row(), 0);
}

TEST_F(MembersWindowTest, PledgeFlagsFollowPledgesOfAnyYearAtEachReload)
{
    // Pledges for years 0, 1 and 2 each set the flag. M004's flag is set by hand with no pledge
    // behind it, and the reload from the Filter action clears it.
    TestBooks()
        .addPledge({.memberNo = "M001", .accNo = "003.001", .months = TestBooks::everyMonth("10"), .special = "0"})
        .addPledge({.memberNo = "M002", .year = 1, .accNo = "003.001", .months = TestBooks::everyMonth("10"),
                    .special = "0"})
        .addPledge({.memberNo = "M003", .year = 2, .accNo = "003.001", .months = TestBooks::everyMonth("10"),
                    .special = "0"});
    exec(QStringLiteral("UPDATE Members SET Promises = True WHERE MemberNo = 'M004'")); // stale flag
    trigger("Filter");
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo, Promises FROM Members ORDER BY MemberNo")),
              (QStringList{"M001|True", "M002|True", "M003|True", "M004|False", "M005|False"}));
    exec(QStringLiteral("DELETE FROM Promises WHERE MemberNo = 'M001'"));
    // The keystroke reloads the list, and that reload puts the flags right again.
    type(4, QStringLiteral("B"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Promises FROM Members WHERE MemberNo = 'M001'")).toBool(), false)
        << "the last pledge gone, the flag goes at the next reload";
}

TEST_F(MembersWindowTest, PledgesWrittenByAnotherProgramSetTheFlagAtTheNextKeystroke)
{
    type(4, QStringLiteral("B"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT Promises FROM Members WHERE MemberNo = 'M004'")).toBool());
    // A second SQLite connection, with the program's SQL functions registered on it, writes a
    // pledge as another program would. The next keystroke must see that pledge.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(MainDatabase->Name()).constData(), &other), SQLITE_OK);
    registerJetFunctions(other);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                  "M10, M11, M12, Special) VALUES ('M004', 0, '003.001', 1, 1, 1, 1, 1, 1, 1, 1, 1, "
                                  "1, 1, 1, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    type(4, QStringLiteral("o"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Promises FROM Members WHERE MemberNo = 'M004'")).toBool());
    type(4, QStringLiteral("t"));
    EXPECT_EQ(column(4), (QStringList{"Botha, A", "Botha, E"}));
}

TEST_F(MembersWindowTest, FilterIsQuotedAndStartsEmptyAtEveryOpening)
{
    // Only O'Brien, M004, matches O'B.
    type(4, QStringLiteral("O'B"));
    EXPECT_EQ(column(0), QStringList{"M004"}) << "an apostrophe filters instead of breaking the statement";
    EXPECT_EQ(m_grid->FilterText(4), QStringLiteral("O'B"));
    EXPECT_EQ(m_form->focusWidget(), m_grid->findChild<QLineEdit*>(QStringLiteral("filter4"))) << "typing goes on";
    reopen();
    EXPECT_EQ(m_grid->RowCount(), 5);
    EXPECT_TRUE(m_grid->FilterText(4).isEmpty());

    // Neither filter lists anything. The quoted text matches no name, and text typed in the
    // birth-date column, 2, leaves the empty list as it is.
    type(4, QStringLiteral("x' OR 'a'='a"));
    EXPECT_EQ(m_grid->RowCount(), 0) << "typed text never becomes part of the statement";
    type(2, QStringLiteral("19"));
    EXPECT_EQ(m_grid->RowCount(), 0) << "the birth-date cell does not reload";
}

TEST_F(MembersWindowTest, HeaderClickKeepsTheFilterUntilTheNextKeystroke)
{
    // A third Botha, first by number and last by ward.
    TestBooks().addMember({.memberNo = "M000", .name = "Botha, Z", .ward = "W2"});
    type(4, QStringLiteral("Bo"));
    // sectionClicked is emitted directly. By number the Bothas are M000, M001 and M005. By ward,
    // M005, which has no ward, comes before M001 in W1 and M000 in W2.
    m_grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(0), (QStringList{"M000", "M001", "M005"})) << "by number, still only the Bothas";
    m_grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(0), (QStringList{"M005", "M001", "M000"})) << "a null ward sorts first";
    type(4, QStringLiteral("t"));
    EXPECT_EQ(column(4), (QStringList{"Botha, A", "Botha, E", "Botha, Z"})) << "by name again";
}

// A filter taken, then more typed while another program holds the file: the refusal once, and
// the filter bar shows again what the listed rows were read with, which a sort still applies.
TEST_F(MembersWindowTest, RefusedFilterPutsBackTheTextsTheRowsWereReadWith)
{
    type(4, QStringLiteral("Bo"));
    ASSERT_EQ(column(4), (QStringList{"Botha, A", "Botha, E"}));
    {
        // The lock holds the file while W is typed into the ward filter, so that reload is
        // refused. Afterwards the ward filter is empty again and the name filter still holds Bo.
        WriteLock lock(m_db.path(), true);
        type(1, QStringLiteral("W"));
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
    EXPECT_EQ(column(4), (QStringList{"Botha, A", "Botha, E"}));
    EXPECT_EQ(m_grid->FilterText(4), QStringLiteral("Bo"));
    EXPECT_TRUE(m_grid->FilterText(1).isEmpty());
    m_grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(4), (QStringList{"Botha, A", "Botha, E"})) << "the sort keeps the filter the rows show";
}

// A damaged page met by a filter's read (the pledge flags put right first, another write having
// come between) ends the program: it is never told as something to try again, nor passed over
// with the filter emptied.
TEST_F(MembersWindowTest, FilterMeetingADamagedPageEndsTheProgram)
{
    // The database is closed so the Promises table and its index can be damaged on disk, then
    // reopened, with a write to Accounts coming between. The filter change is emitted directly and
    // must end the program with ProgramEnded; if it does not, the record of boxes is printed.
    MainDatabase->Close();
    DamageTable(m_db.path(), "Promises");
    DamageTable(m_db.path(), "sqlite_autoindex_Promises_1");
    TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));
    exec(QStringLiteral("UPDATE Accounts SET AccName = AccName"));
    m_grid->setFilterText(MemberListGrid::WardColumn, QStringLiteral("W1"));
    EXPECT_THROW(Q_EMIT m_grid->FilterChange(MemberListGrid::WardColumn), ProgramEnded) << m_boxes.record();
}

TEST_F(MembersWindowTest, FilterButtonClearsEveryColumnIncludingTheBirthDate)
{
    // The birth-date text waits for the reload from the name filter, and only M001 matches both.
    // The Filter action then empties all five filter texts and lists all five members.
    type(2, QStringLiteral("19"));
    type(4, QStringLiteral("Bo"));
    EXPECT_EQ(column(0), QStringList{"M001"}) << "the birth-date text joins at the next reload";
    trigger("Filter");
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(m_grid->FilterText(c).isEmpty()) << c;
    EXPECT_EQ(m_grid->RowCount(), 5);
}

TEST_F(MembersWindowTest, RightClickChangesTheWardUnlessTheAnswerIsEmpty)
{
    // Row 1 in name order is M001, and the click lands in its name cell. A closed input box (no
    // value) and an empty answer both leave the ward alone.
    m_grid->setCurrentCell(1, 0); // Botha, A in W1
    const QPoint at = m_grid->visualRect(m_grid->model()->index(1, 4)).center();
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        m_boxes.answerInput(answer);
        QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Wyk FROM Members WHERE MemberNo = 'M001'")).toString(), QStringLiteral("W1"));
    }
    m_boxes.answerInput(QStringLiteral("W7"));
    // The third answer, W7, is written to the register and shown in the grid without moving the
    // current row.
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, at);
    ASSERT_EQ(m_boxes.shown().size(), 3u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Wyk"));
    EXPECT_EQ(m_boxes.shown().back().title, QStringLiteral("Verander wyk"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wyk FROM Members WHERE MemberNo = 'M001'")).toString(), QStringLiteral("W7"));
    EXPECT_EQ(m_grid->Value(1, 1).toString(), QStringLiteral("W7")) << "shown in place";
    EXPECT_EQ(m_grid->Row(), 1);
}

// Another program holding the file, or a full disk, refuses the ward: the engine's message is
// shown, the register and the window stay as they were, and the same change goes through once
// the cause is gone.
class WardChangeRefused : public MembersWindowTest, public ::testing::WithParamInterface<WriteRefusal>
{
};

TEST_P(WardChangeRefused, LeavesTheRegisterAndTheWindowAsTheyWere)
{
    m_grid->setCurrentCell(1, 0); // Botha, A in W1
    const QPoint at = m_grid->visualRect(m_grid->model()->index(1, 4)).center();
    m_boxes.answerInput(QStringLiteral("W7"));
    {
        // The refusal lasts while cause is held, and ends at the close of the block, before the
        // checks.
        const std::shared_ptr<void> cause = GetParam().start(m_db.path());
        EXPECT_NO_THROW(QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, at));
    }
    // The ward asked for, then the refusal in the program's box.
    ASSERT_EQ(m_boxes.shown().size(), 2u);
    // The input box uses the platform's captions and the refusal uses the program's, which tells
    // the two boxes apart.
    EXPECT_EQ(m_boxes.shown()[0].kind, QStringLiteral("inputbox"));
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Wyk"));
    EXPECT_EQ(m_boxes.shown()[0].captions, BoxCodes::Captions::Platform);
    EXPECT_EQ(m_boxes.shown().back().kind, QStringLiteral("msgbox"));
    EXPECT_EQ(m_boxes.shown().back().captions, BoxCodes::Captions::Program);
    EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QString::fromLatin1(GetParam().shown)))
        << m_boxes.shown().back().prompt.toStdString();
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wyk FROM Members WHERE MemberNo = 'M001'")).toString(), QStringLiteral("W1"));
    EXPECT_EQ(m_grid->Row(), 1);
    // The same answer again, with the refusal over, goes through.
    m_boxes.answerInput(QStringLiteral("W7"));
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wyk FROM Members WHERE MemberNo = 'M001'")).toString(), QStringLiteral("W7"));
}

INSTANTIATE_TEST_SUITE_P(Ward, WardChangeRefused, ::testing::ValuesIn(WriteRefusals), CaseName());

TEST_F(MembersWindowTest, EmptyListIgnoresPromisesAndRightClick)
{
    // With no rows listed, neither the Promises action nor a right click shows any box.
    type(4, QStringLiteral("zzz"));
    ASSERT_EQ(m_grid->RowCount(), 0);
    trigger("Promises");
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton);
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(MembersWindowTest, SameMemberIsCurrentAfterThePledgesWindowEvenWhenTheOrderChanged)
{
    m_grid->horizontalHeader()->sectionClicked(0); // by number: M004 is row 3
    m_grid->setCurrentCell(3, 0);
    QString shownFor;
    // The pledges window is modal, so the check runs from a zero-delay timer inside its event
    // loop. It reads the member number shown and closes the window.
    QTimer::singleShot(0, [&] {
        auto* promises = qobject_cast<frmPromises*>(QApplication::activeModalWidget());
        if (!promises)
            return;
        shownFor = promises->findChild<QLineEdit*>(QStringLiteral("txtMemNo"))->text();
        promises->reject();
    });
    trigger("Promises");
    EXPECT_EQ(shownFor, QStringLiteral("M004"));
    // Closing the pledges window leaves the list in name order again, and the current row follows
    // M004 to row 4.
    EXPECT_EQ(column(0), (QStringList{"M003", "M001", "M005", "M002", "M004"})) << "back in name order";
    EXPECT_EQ(m_grid->Value(0).toString(), QStringLiteral("M004"));
    EXPECT_EQ(m_grid->Row(), 4);
}

// The disk fails the register's table while the pledges window closes: the flags' update
// passes over it, and the reload of the register is refused.
class RegisterReloadRefused : public MembersWindowTest
{
protected:
    // The table-failing hook is installed once for the suite, before its tests run.
    static void SetUpTestSuite() { UnreadableTables::Install(); }
};

TEST_F(RegisterReloadRefused, KeepsTheRowsAndTheCurrentMemberAndPromisesWorksOnceTheDiskReads)
{
    // Row 3 in name order is Coetzee, B, whose number is M002.
    m_grid->setCurrentCell(3, 0); // Coetzee, B
    ASSERT_EQ(m_grid->Value(0).toString(), QStringLiteral("M002"));
    const QStringList before = column(0);
    std::unique_ptr<UnreadableTables> unreadable;
    QTimer::singleShot(0, [&] {
        if (auto* promises = qobject_cast<frmPromises*>(QApplication::activeModalWidget())) {
            // Members becomes unreadable while the pledges window is up, so the failure is met
            // when the window closes. The reset after the action lets the disk read again.
            unreadable = std::make_unique<UnreadableTables>(m_db.path(), QStringList{QStringLiteral("Members")});
            promises->reject();
        }
    });
    trigger("Promises");
    unreadable.reset();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Critical);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(column(0), before);
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->Value(0).toString(), QStringLiteral("M002"));

    // A second opening, with the disk reading again, shows the same member.
    QString shownFor;
    QTimer::singleShot(0, [&] {
        if (auto* promises = qobject_cast<frmPromises*>(QApplication::activeModalWidget())) {
            shownFor = promises->findChild<QLineEdit*>(QStringLiteral("txtMemNo"))->text();
            promises->reject();
        }
    });
    trigger("Promises");
    EXPECT_EQ(shownFor, QStringLiteral("M002"));
    EXPECT_EQ(m_grid->Value(0).toString(), QStringLiteral("M002"));
}
