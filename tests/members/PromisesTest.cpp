/*
 * Tests for the pledges window. It loads one member's pledges for a year into an unbound grid
 * backed by a GridArray. In the grid, column 0 is the account, 1 its name, 2 the row total, 3 to
 * 14 the months and 15 the special amount. The tests cover spreading a yearly amount, checking
 * typed amounts, looking up accounts on leaving the account cell, saving with cmdPost, saves
 * refused by a locked or full file, the account picker, year switching and row deletion. open
 * builds a fresh form for a member. typeCell edits through the cell editor as a user would, and
 * cell reads back the shown text.
 */
#include "CaseName.h"
#include "RegistersFixture.h"
#include "WriteLock.h"
#include "WriteRefusal.h"

#include "foundation/Globals.h"
#include "members/ui/frmPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <optional>

class PromisesTest : public RegistersFixture
{
protected:
    void SetUp() override
    {
        smallRegister();
        // With March as the first month, grid column 3 is March and column 14 February.
        WorkCalendar.setFirstMonthOfFinYear(3);
    }

    void open(const QString& member = QStringLiteral("M001"))
    {
        m_form = std::make_unique<frmPromises>();
        m_form->setLidNr(member);
        m_form->show();
        m_grid = m_form->grid();
    }

    // The text as the model shows it, for instance 83.33.
    QString cell(int row, int column) const { return m_grid->model()->index(row, column).data().toString(); }

    // Types into a cell as a user would and leaves it with Enter.
    void typeCell(int row, int column, const QString& text)
    {
        m_grid->setFocus();
        m_grid->setCurrentCell(row, column);
        // F2 opens the cell editor; the visible one named cellEditor is taken, since hidden ones
        // may also exist.
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : m_grid->viewport()->findChildren<QLineEdit*>(QStringLiteral("cellEditor")))
            if (e->isVisible())
                editor = e;
        // A failed ASSERT here returns only from typeCell, and the test goes on.
        ASSERT_NE(editor, nullptr);
        // Selecting all makes the typed text replace what the cell held.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits a cell left with Enter from the event loop.
        QCoreApplication::processEvents();
    }

    void click(const char* name) { m_form->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

    std::unique_ptr<frmPromises> m_form;
    UnboundGrid* m_grid = nullptr;
};

TEST_F(PromisesTest, MemberWithoutPledgesShowsOneEmptyRowAndZeroFooters)
{
    open();
    EXPECT_EQ(m_form->findChild<QLineEdit*>(QStringLiteral("txtMemName"))->text(), QStringLiteral("Botha, A"));
    EXPECT_EQ(m_form->findChild<QLineEdit*>(QStringLiteral("txtDistrict"))->text(), QStringLiteral("W1"));
    // One empty row stands ready for input though nothing is stored.
    EXPECT_EQ(m_form->Array()->Count(), 1);
    EXPECT_EQ(m_grid->FooterText(2), QStringLiteral("0.00"));
    EXPECT_EQ(m_grid->FooterText(15), QStringLiteral("0.00"));
    EXPECT_EQ(m_grid->FooterText(1), QStringLiteral("Totals"));
    EXPECT_EQ(m_grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("March"))
        << "months start at the first month of the financial year";
    EXPECT_EQ(m_grid->model()->headerData(14, Qt::Horizontal).toString(), QStringLiteral("February"));
}

TEST_F(PromisesTest, YearlyAmountSpreadsOverTheMonthsAndTheFootersAddSpecial)
{
    open();
    // 1000 typed in the total spreads as 1000 / 12 = 83.333, shown as 83.33 in the first eleven
    // months, and 1000 - 11 * 83.33 = 83.37 in the last; the total becomes 1000 + 50 special =
    // 1050.00.
    typeCell(0, 15, QStringLiteral("50"));
    typeCell(0, 2, QStringLiteral("1000"));
    for (int c = 3; c <= 13; ++c)
        EXPECT_EQ(cell(0, c), QStringLiteral("83.33")) << c;
    EXPECT_EQ(cell(0, 14), QStringLiteral("83.37"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("1050.00"));
    EXPECT_EQ(m_grid->FooterText(2), QStringLiteral("1050.00"));
    EXPECT_EQ(m_grid->FooterText(14), QStringLiteral("83.37"));

    // Editing one month makes the total the sum: 10 * 83.33 + 12.50 + 83.37 + 50 = 979.17.
    typeCell(0, 5, QStringLiteral("12.50"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("979.17")) << "one month edited: the total is the sum, other months stay";
    EXPECT_EQ(cell(0, 4), QStringLiteral("83.33"));
}

TEST_F(PromisesTest, YearlySpreadPutsTheRemainderInTheLastMonth)
{
    const struct
    {
        const char* special;
        const char* yearly;
        const char* month;
        const char* last;
        const char* total;
    } cases[] = {{"0", "100", "8.33", "8.37", "100.00"},
                 {"0", "-100", "-8.34", "-8.26", "-100.00"},
                 {"300", "1200", "100.00", "100.00", "1500.00"},
                 {"0", "0.05", "0.00", "0.05", "0.05"}};
    // Each case opens a new form. Months get the yearly amount over twelve rounded down to cents,
    // and the last month gets the rest: -100 gives -8.34 and -100 + 11 * 8.34 = -8.26, and 0.05
    // gives 0.00 and 0.05. The total adds the special amount: 1200 + 300 = 1500.
    for (const auto& c : cases) {
        open();
        typeCell(0, 15, QString::fromLatin1(c.special));
        typeCell(0, 2, QString::fromLatin1(c.yearly));
        EXPECT_EQ(cell(0, 3), QString::fromLatin1(c.month)) << c.yearly;
        EXPECT_EQ(cell(0, 13), QString::fromLatin1(c.month)) << c.yearly;
        EXPECT_EQ(cell(0, 14), QString::fromLatin1(c.last)) << c.yearly;
        EXPECT_EQ(cell(0, 2), QString::fromLatin1(c.total)) << c.yearly;
        EXPECT_EQ(m_grid->FooterText(2), QString::fromLatin1(c.total)) << c.yearly;
    }
}

// An amount cell takes what reads as an amount, with grouping only between groups of three;
// any other text is named with the invalid-amount warning and the cell keeps what it held.
TEST_F(PromisesTest, CellsTakeOnlyAmounts)
{
    const struct
    {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {{"2,400", "2400.00", false},     {"12.50", "12.50", false},  {"  -8.26", "-8.26", false},
                 {"1.234567", "1.23", false},     {"1,234,567.5", "1234567.50", false},
                 {"2,40", "1234567.50", true},    {"7,5", "1234567.50", true}, {"12.50abc", "1234567.50", true},
                 {"abc", "1234567.50", true},     {"100000000000", "1234567.50", true}};
    open();
    // Cases run in order on one cell, so each refused text leaves 1234567.50 from the last
    // accepted case; commas count only between groups of three digits, longer decimals end at
    // cents, and twelve digits are refused.
    for (const auto& c : cases) {
        const std::size_t before = m_boxes.shown().size();
        typeCell(0, 3, QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(0, 3), QString::fromUtf8(c.shown)) << c.typed;
        if (c.refused) {
            ASSERT_EQ(m_boxes.shown().size(), before + 1) << c.typed;
            EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("'%1' is an invalid amount").arg(QString::fromUtf8(c.typed)));
            EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
        } else {
            EXPECT_EQ(m_boxes.shown().size(), before) << c.typed;
        }
        // With no other months and no special amount, the row total equals the cell.
        EXPECT_EQ(cell(0, 2), QString::fromUtf8(c.shown)) << "the row total follows the cell: " << c.typed;
    }
    // CellAmount reads the stored array value as a Currency.
    EXPECT_EQ(frmPromises::CellAmount(m_form->Array()->Value(0, 3)), *Currency::parse(QStringLiteral("1234567.5")));
}

TEST_F(PromisesTest, SaveReplacesTheYearAndSkipsRowsWithoutAccount)
{
    // Two year-0 pledges and one for year 1; 009.009 is no known account.
    TestBooks()
        .addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("5"), .special = "0"})
        .addPledge({.memberNo = "M001", .year = 1, .accNo = "003.002", .months = TestBooks::everyMonth("9"),
                    .special = "0"})
        // Its account is gone.
        .addPledge({.memberNo = "M001", .accNo = "009.009", .months = TestBooks::everyMonth("1"), .special = "0"});
    open();
    ASSERT_EQ(m_form->Array()->Count(), 1) << "a pledge whose account is gone is not loaded";
    // Twelve months of 5 make 60.00.
    EXPECT_EQ(cell(0, 2), QStringLiteral("60.00"));
    // 3.1 in the new row's account cell is looked up on leaving it and becomes 003.001 with its
    // name, and the cursor jumps to the total.
    typeCell(1, 0, QStringLiteral("3.1"));
    m_grid->setCurrentCell(1, 1); // leaving the account cell
    EXPECT_EQ(m_grid->Col(), 2) << "the cursor goes to the total";
    EXPECT_EQ(m_form->Array()->Value(1, 0).toString(), QStringLiteral("003.001"));
    EXPECT_EQ(m_form->Array()->Value(1, 1).toString(), QStringLiteral("Offerings"));
    // 120 spreads as 10 a month.
    typeCell(1, 2, QStringLiteral("120"));
    m_form->Array()->AppendRows(1);
    m_form->Array()->setValue(2, 5, QStringLiteral("77")); // amounts without an account
    // ReBind makes the grid show the rows changed directly in the array.
    m_grid->ReBind();
    // Saving replaces the year-0 rows, skips row 2, which has no account, and leaves year 1 as
    // stored.
    click("cmdPost");
    EXPECT_EQ(m_boxes.prompts(), QStringList{"Promises saved"});
    EXPECT_EQ(rows(QStringLiteral("SELECT [Year], AccNo, M1, M12 FROM Promises WHERE MemberNo = 'M001' ORDER BY [Year], AccNo")),
              (QStringList{"0|003.001|10|10", "0|003.002|5|5", "1|003.002|9|9"}));
}

// Enter that leaves a cell only takes the typed amount; Enter on the grid itself saves.
TEST_F(PromisesTest, EnterOutsideACellBeingTypedSaves)
{
    open();
    typeCell(0, 0, QStringLiteral("3.1"));
    m_grid->setCurrentCell(0, 1);
    typeCell(0, 2, QStringLiteral("120"));
    EXPECT_TRUE(m_boxes.prompts().isEmpty()) << "leaving a cell saves nothing";
    m_grid->setFocus();
    // Return on the grid itself, with no editor open, saves.
    QTest::keyClick(m_grid, Qt::Key_Return);
    EXPECT_EQ(m_boxes.prompts(), QStringList{"Promises saved"});
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, M1 FROM Promises WHERE MemberNo = 'M001'")), QStringList{"003.001|10"});
}

TEST_F(PromisesTest, DuplicateAccountShowsTheMessageAndKeepsEverything)
{
    TestBooks().addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("5"),
                           .special = "0"});
    open();
    // Row 1 repeats the account already loaded in row 0.
    typeCell(1, 0, QStringLiteral("003.002"));
    m_grid->setCurrentCell(1, 1); // leaving the account cell
    typeCell(1, 2, QStringLiteral("24"));
    // The duplicate stops the save before anything is written.
    click("cmdPost");
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().at(0).prompt, QStringLiteral("Account 003.002 appears more than once"));
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Exclamation);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_form->Array()->Count(), 2) << "the grid keeps its rows";
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, M1 FROM Promises WHERE MemberNo = 'M001'")), QStringList{"003.002|5"});
}

// Another program holding the file, or a full disk, refuses the save: the engine's message is
// shown, the window stays with the pledges as typed, nothing is stored, and the same save goes
// through once the cause is gone.
class PromisesSaveRefused : public PromisesTest, public ::testing::WithParamInterface<WriteRefusal>
{
};

TEST_P(PromisesSaveRefused, ShowsTheMessageAndKeepsTheWindowAndTheTyping)
{
    TestBooks().addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("5"),
                           .special = "0"});
    open();
    typeCell(0, 2, QStringLiteral("24"));
    {
        // The refusal lasts while cause lives and ends with this block.
        const std::shared_ptr<void> cause = GetParam().start(m_db.path());
        // The engine's error must reach a message box, not escape the click.
        EXPECT_NO_THROW(click("cmdPost"));
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown().at(0).prompt.contains(QString::fromLatin1(GetParam().shown)))
        << m_boxes.shown().at(0).prompt.toStdString();
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(cell(0, 2), QStringLiteral("24.00")) << "the typed pledge stays";
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, M1 FROM Promises WHERE MemberNo = 'M001'")), QStringList{"003.002|5"});
    // The same save now stores 24 / 12 = 2 a month.
    click("cmdPost");
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, M1 FROM Promises WHERE MemberNo = 'M001'")), QStringList{"003.002|2"});
}

INSTANTIATE_TEST_SUITE_P(Save, PromisesSaveRefused, ::testing::ValuesIn(WriteRefusals), CaseName());

TEST_F(PromisesTest, GroupAccountBeepsAndUnknownAccountClearsQuietly)
{
    int beeps = 0;
    // The beeper is replaced by a counter, so the test can see a beep without hearing it.
    frmPromises::setBeeper([&] { ++beeps; });
    open();
    // 3.0 names a group account: leaving it beeps, keeps the cursor there and clears the cell.
    typeCell(0, 0, QStringLiteral("3.0"));
    m_grid->setCurrentCell(0, 1); // leaving the account cell
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(m_grid->Col(), 0) << "the cursor stays in the account cell";
    EXPECT_TRUE(m_form->Array()->Value(0, 0).toString().isEmpty());
    // 8.8 is no account: the cell clears with no beep and no box, and the cursor moves on to the
    // total.
    typeCell(0, 0, QStringLiteral("8.8"));
    m_grid->setCurrentCell(0, 1); // leaving the account cell
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(m_grid->Col(), 2);
    EXPECT_TRUE(m_form->Array()->Value(0, 0).toString().isEmpty());
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Another program holding the file while the pledges are edited: the lock is shown, the window
// stays with what was typed, and the work goes on once the file is free.
TEST_F(PromisesTest, AFileHeldByAnotherProgramKeepsTheWindowAndTheTyping)
{
    open();
    typeCell(0, 2, QStringLiteral("24"));
    // The lock sits in an optional so that reset can release it partway through the test.
    std::optional<WriteLock> lock(std::in_place, m_db.path(), true);
    // Leaving an account number typed: it cannot be looked up, so the cursor stays with it.
    typeCell(0, 0, QStringLiteral("3.2"));
    m_grid->setCurrentCell(0, 1);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QStringLiteral("locked"))) << m_boxes.shown().back().prompt.toStdString();
    EXPECT_EQ(m_grid->Col(), 0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("3.2"));
    // Another year cannot be read: the year shown stays, with its typed pledge.
    m_form->findChild<QRadioButton*>(QStringLiteral("optYear1"))->click();
    ASSERT_EQ(m_boxes.shown().size(), 2u);
    EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QStringLiteral("locked")));
    EXPECT_TRUE(m_form->findChild<QRadioButton*>(QStringLiteral("optYear0"))->isChecked());
    EXPECT_EQ(cell(0, 2), QStringLiteral("24.00"));
    EXPECT_TRUE(m_form->isVisible());
    lock.reset();
    // With the lock gone, leaving the account cell again finds 3.2 as 003.002.
    m_grid->setCurrentCell(0, 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("003.002"));
    click("cmdPost");
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, M1 FROM Promises WHERE MemberNo = 'M001'")),
              QStringList{"003.002|2"});
}

TEST_F(PromisesTest, CellButtonWritesThePickedAccount)
{
    // The picker hook returns a fixed account and name, so no dialog opens.
    frmPromises::setAccountPicker([](QWidget*) { return std::pair{QStringLiteral("003.002"), QStringLiteral("Thanksgiving")}; });
    open();
    m_grid->setCurrentCell(0, 0);
    // ButtonClick(0) presses the button of column 0, the account cell.
    m_grid->ButtonClick(0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("003.002"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Thanksgiving"));
}

TEST_F(PromisesTest, TextWithoutAnAmountShowsTheCellAgainAndTheTotalsAgree)
{
    open();
    typeCell(0, 0, QStringLiteral("3.1"));
    m_grid->setCurrentCell(0, 1); // leaving the account cell
    typeCell(0, 2, QStringLiteral("1200"));
    // 1200 gave 100 a month; each text without an amount leaves month 2, the total and its footer
    // unchanged.
    for (const char* typed : {"abc", "-", "."}) {
        typeCell(0, 4, QString::fromLatin1(typed));
        EXPECT_EQ(cell(0, 4), QStringLiteral("100.00")) << typed;
        EXPECT_EQ(cell(0, 2), QStringLiteral("1200.00")) << typed;
        EXPECT_EQ(m_grid->FooterText(4), QStringLiteral("100.00")) << typed;
    }
    // The special cell held nothing and keeps nothing, so the total stays 1200.
    typeCell(0, 15, QStringLiteral("abc"));
    EXPECT_TRUE(cell(0, 15).isEmpty());
    EXPECT_EQ(m_grid->FooterText(2), QStringLiteral("1200.00"));
    // A number followed by letters is no amount either: it is named and the cell keeps its amount.
    typeCell(0, 5, QStringLiteral("12.50abc"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("100.00"));
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("'12.50abc' is an invalid amount"));
    // What is saved matches the screen: 100 in months two and three, and 0 special.
    click("cmdPost");
    EXPECT_EQ(rows(QStringLiteral("SELECT M2, M3, Special FROM Promises WHERE MemberNo = 'M001'")),
              QStringList{QStringLiteral("100|100|0")});
}

TEST_F(PromisesTest, CancelledAccountPickChangesNothing)
{
    TestBooks().addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("2"),
                           .special = "0"});
    // An empty function puts back the real picker dialog.
    frmPromises::setAccountPicker({}); // the real picker
    open();
    // Queued with zero delay, this runs inside the picker's modal loop and closes it, as a cancel
    // would.
    QTimer::singleShot(0, [] {
        if (QWidget* picker = QApplication::activeModalWidget())
            picker->close();
    });
    m_grid->setCurrentCell(0, 0);
    m_grid->ButtonClick(0);
    // The stored account and its name are kept.
    EXPECT_EQ(cell(0, 0), QStringLiteral("003.002"));
    EXPECT_FALSE(cell(0, 1).isEmpty());
}

TEST_F(PromisesTest, YearSwitchDropsEditsAndDeleteRowLeavesTheFooters)
{
    TestBooks().addPledge({.memberNo = "M001", .year = 1, .accNo = "003.002", .months = TestBooks::everyMonth("2"),
                           .special = "0"});
    open();
    typeCell(0, 0, QStringLiteral("3.1"));
    m_grid->setCurrentCell(0, 1); // leaving the account cell
    typeCell(0, 2, QStringLiteral("12"));
    // Switching to year 1 drops the typed row unsaved; year 1 shows its stored pledge, 12 * 2 =
    // 24.
    m_form->findChild<QRadioButton*>(QStringLiteral("optYear1"))->click();
    EXPECT_EQ(m_form->Year(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("003.002"));
    EXPECT_EQ(m_grid->FooterText(2), QStringLiteral("24.00"));
    m_grid->setCurrentCell(0, 3);
    // Deleting the only row empties the array, while the footers keep 24.00.
    click("cmdDelete");
    EXPECT_EQ(m_form->Array()->Count(), 0);
    EXPECT_EQ(m_grid->FooterText(2), QStringLiteral("24.00")) << "footers wait for the next edit";
    // Year 0 had nothing stored, and the switch stored nothing.
    EXPECT_TRUE(rows(QStringLiteral("SELECT AccNo FROM Promises WHERE [Year] = 0")).isEmpty());
}

TEST_F(PromisesTest, SaveWithoutAMemberIsRefused)
{
    // NOBODY is no member, so the save is refused with the no-member message.
    open(QStringLiteral("NOBODY"));
    typeCell(0, 0, QStringLiteral("3.1"));
    m_grid->setCurrentCell(0, 1); // leaving the account cell
    click("cmdPost");
    EXPECT_EQ(m_boxes.prompts(), QStringList{"No member chosen"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Promises")).toInt(), 0);
}
