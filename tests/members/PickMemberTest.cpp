/*
 * Drives the member picker dialog through its grid, filter bar and actions against a small
 * register, checking the static outputs MemberNo, MemberName and Wyk and the Pick column in
 * Members. SetUp gives each test the same start: known bank details, every Pick flag set and
 * single-pick mode. open builds a fresh form and finds its grid by object name. trigger and type
 * reach actions and per-column filter editors, so they need open first. The outputs are static, so
 * tests can read them after the form is destroyed and see them emptied by the next load.
 */
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "members/ui/frmPickMember.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

class PickMemberTest : public RegistersFixture
{
protected:
    void SetUp() override
    {
        smallRegister();
        // M002 loses its account number straight after, so M001 and M005 are the only members with
        // all four bank details; the debit-order test relies on that pair.
        exec(QStringLiteral("UPDATE Members SET BankAccountNo = '1', BankBranchNo = '2', BankAccountName = 'X', "
                            "BankAccountType = '1' WHERE MemberNo IN ('M001', 'M002', 'M005')"));
        exec(QStringLiteral("UPDATE Members SET BankAccountNo = '' WHERE MemberNo = 'M002'"));
        // Every flag starts set, so a test can see the form clear them when its list loads.
        exec(QStringLiteral("UPDATE Members SET Pick = True"));
        // The mode is static and outlives a test, so each test starts in single-pick mode; the
        // multi-select test sets 1.
        frmPickMember::setMode(0);
    }

    void open()
    {
        // Assigning a new form destroys the previous one, whose static outputs stay readable.
        m_form = std::make_unique<frmPickMember>();
        m_form->show();
        m_grid = child<DataGrid>(*m_form, QStringLiteral("TDBGrid"));
    }

    // Actions are found by object name, such as Close and Filter, and triggered as a menu or key
    // would.
    void trigger(const char* key) { m_form->findChild<QAction*>(QString::fromLatin1(key))->trigger(); }
    void type(int column, const QString& text)
    {
        // Each column's filter editor is named filter plus its column number; keyClicks sends the
        // text one key at a time, as typing would.
        QTest::keyClicks(m_grid->findChild<QLineEdit*>(QStringLiteral("filter%1").arg(column)), text);
    }

    std::unique_ptr<frmPickMember> m_form;
    DataGrid* m_grid = nullptr;
};

// Closing with nothing chosen accepts the dialog with the first listed row, M003, and each load of
// the list empties Pick and the outputs.
TEST_F(PickMemberTest, CloseAtOncePicksTheFirstMemberAndEveryOpeningClearsPick)
{
    open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Members WHERE Pick = True")).toInt(), 0);
    trigger("Close");
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M003"));
    EXPECT_EQ(frmPickMember::MemberName(), QStringLiteral("Adams, C"));
    EXPECT_EQ(frmPickMember::Wyk(), QStringLiteral("W3"));
    m_form.reset();
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M003")) << "outputs stay readable after closing";
    open();
    EXPECT_TRUE(frmPickMember::MemberNo().isEmpty()) << "emptied when the list loads";
}

TEST_F(PickMemberTest, DoubleClickPicksANullWardAsEmptyTextButNotFromTheFilterBar)
{
    open();
    // Column 3 holds the name, and this filter narrows the list to M005, whose ward is null.
    type(3, QStringLiteral("Botha, E"));
    ASSERT_EQ(m_grid->RowCount(), 1);
    m_grid->DblClick(); // the keyboard is still in the filter bar
    EXPECT_TRUE(m_form->isVisible());
    // With focus on the cells, the same double-click picks, and the null ward comes back as a null
    // QString.
    m_grid->setFocus();
    m_grid->DblClick();
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M005"));
    EXPECT_EQ(frmPickMember::Wyk(), QString());
}

TEST_F(PickMemberTest, EnterPicksTheCurrentRowAsADoubleClickDoes)
{
    open();
    type(3, QStringLiteral("Botha, E"));
    ASSERT_EQ(m_grid->RowCount(), 1);
    m_grid->setFocus();
    // Enter acts on the current row, so a cell in it is made current first.
    m_grid->setCurrentIndex(m_grid->model()->index(0, 3));
    QTest::keyClick(m_grid, Qt::Key_Return);
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M005"));
}

TEST_F(PickMemberTest, OnlyDebitOrdersGivesOneWhereAndLastsOneShowing)
{
    // The flag is static; the last check shows it lasts for one showing only.
    frmPickMember::setOnlyDebitOrders(true);
    // Brink has every bank detail but the account type; Bester comes first by name only.
    exec(QStringLiteral("UPDATE Members SET Naam = 'Brink, D', BankAccountNo = '3', BankBranchNo = '4', "
                        "BankAccountName = 'Y', BankAccountType = '' WHERE MemberNo = 'M004'"));
    exec(QStringLiteral("UPDATE Members SET Naam = 'Bester, E' WHERE MemberNo = 'M005'"));
    // Member numbers of the listed rows in display order, read from column 0.
    const auto numbers = [this] {
        QStringList out;
        for (int r = 0; r < m_grid->RowCount(); ++r)
            out << m_grid->Value(r, 0).toString();
        return out;
    };
    open();
    EXPECT_EQ(m_grid->RowCount(), 2);
    // Both remaining members start with B, so the filter keeps both, and M005, renamed, sorts
    // first by name.
    type(3, QStringLiteral("B"));
    EXPECT_EQ(numbers(), (QStringList{"M005", "M001"})) << "the typed filter and the bank details in one statement";
    // Emitting the header's sectionClicked signal sorts by column 0, the member number, as a click
    // on that header would.
    m_grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(numbers(), (QStringList{"M001", "M005"})) << "by number, still only members with every bank detail";
    m_form.reset();
    open();
    EXPECT_EQ(m_grid->RowCount(), 5) << "the next showing lists all members";
}

TEST_F(PickMemberTest, MultiSelectFlagsTheSelectedRowsOnly)
{
    // Mode 1 lets several rows be chosen, and Close then flags Pick for the selected members.
    frmPickMember::setMode(1);
    open();
    trigger("Close");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Members WHERE Pick = True")).toInt(), 0)
        << "nothing selected, nothing flagged";
    open();
    // Rows 3 and 1 hold M001 and M002; SelectedRows keeps the order of selection.
    m_grid->selectionModel()->select(m_grid->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_grid->selectionModel()->select(m_grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(m_grid->SelectedRows(), (QList<int>{3, 1}));
    m_grid->DblClick();
    EXPECT_TRUE(m_form->isVisible()) << "double-click picks nothing in multi-select";
    trigger("Close");
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Members WHERE Pick = True ORDER BY MemberNo")),
              (QStringList{"M001", "M002"}));
}

TEST_F(PickMemberTest, EmptyListSaysNoMemberChosenAndClosesWithEmptyOutputs)
{
    open();
    // The text none in column 0 matches no member, so the list is empty.
    type(0, QStringLiteral("none"));
    // The answer is queued before Close because the message box appears during it.
    m_boxes.answerMsgBox(BoxCodes::Ok);
    trigger("Close");
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().at(0).prompt, QStringLiteral("No member chosen"));
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Information);
    EXPECT_EQ(m_boxes.shown().at(0).title, QStringLiteral("Varnhol Plus"));
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_TRUE(frmPickMember::MemberNo().isEmpty());
}

TEST_F(PickMemberTest, FilterButtonLeavesTheBirthDateText)
{
    open();
    type(2, QStringLiteral("19"));
    type(3, QStringLiteral("B"));
    // Filter empties every filter text except column 2's, the birth date, and the list shows all
    // five members again.
    trigger("Filter");
    EXPECT_EQ(m_grid->FilterText(2), QStringLiteral("19"));
    EXPECT_TRUE(m_grid->FilterText(3).isEmpty());
    EXPECT_EQ(m_grid->RowCount(), 5);
}

TEST_F(PickMemberTest, FilterTypedBeforeAPickIsGoneAtTheNextOpening)
{
    open();
    type(3, QStringLiteral("Co"));
    ASSERT_EQ(m_grid->RowCount(), 1);
    trigger("Close");
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M002"));
    m_form.reset();
    open();
    EXPECT_EQ(m_grid->RowCount(), 5);

    // The same dialog shown again loads anew too.
    type(3, QStringLiteral("Co"));
    trigger("Close");
    // Pick is set again, so showing the dialog again must clear it as a first load does.
    exec(QStringLiteral("UPDATE Members SET Pick = True"));
    m_form->show();
    EXPECT_EQ(m_grid->RowCount(), 5);
    EXPECT_TRUE(m_grid->FilterText(3).isEmpty());
    EXPECT_TRUE(frmPickMember::MemberNo().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Members WHERE Pick = True")).toInt(), 0);
}

namespace {

// A window under the picker that counts the mouse events it gets.
class WindowBelow : public QWidget
{
public:
    int clicks = 0;

protected:
    // Counts presses, releases and double-clicks, then passes each event on unchanged.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
            || e->type() == QEvent::MouseButtonDblClick)
            ++clicks;
        return QWidget::event(e);
    }
};

} // namespace

// The picker closes on the second press of a double-click; the release that follows lands on
// the window below and must not act there. A click of the user's own afterwards does.
TEST_F(PickMemberTest, TheReleaseOfThePickingDoubleClickNeverReachesTheWindowBelow)
{
    WindowBelow below;
    below.resize(400, 300);
    // The window below is shown first so the picker opens over it.
    below.show();
    open();
    m_grid->setFocus();
    QWidget* cells = m_grid->viewport();
    // Centre of row 0's name cell in viewport coordinates; its screen point is also used to hit
    // the window below.
    const QPoint row = m_grid->visualRect(m_grid->model()->index(0, 3)).center();
    const QPoint screen = cells->mapToGlobal(row);
    // A press, a release and a second press 200 apart in the times passed, then the double-click
    // sharing the second press's time, as Qt delivers them; the double-click picks and closes.
    sendMouse(cells, QEvent::MouseButtonPress, row, screen, 500000);
    sendMouse(cells, QEvent::MouseButtonRelease, row, screen, 500060);
    sendMouse(cells, QEvent::MouseButtonPress, row, screen, 500200);
    sendMouse(cells, QEvent::MouseButtonDblClick, row, screen, 500200);
    ASSERT_FALSE(m_form->isVisible());
    EXPECT_EQ(frmPickMember::MemberNo(), QStringLiteral("M003"));

    const QPoint there = below.mapFromGlobal(screen);
    // The release of that second press arrives after the picker has gone and lands below, where it
    // must be swallowed.
    sendMouse(&below, QEvent::MouseButtonRelease, there, screen, 500260);
    EXPECT_EQ(below.clicks, 0) << "the picker's release fell through";
    // A later press and release of the user's own reach the window, giving two counts.
    sendMouse(&below, QEvent::MouseButtonPress, there, screen, 502000);
    sendMouse(&below, QEvent::MouseButtonRelease, there, screen, 502060);
    EXPECT_EQ(below.clicks, 2);
}
