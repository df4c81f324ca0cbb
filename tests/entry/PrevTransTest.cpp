/*
 * Tests the list of a bank account's previous-year items and the dialog that adds one. openList
 * installs a modal runner that intercepts every dialog the code would run. Each time the list
 * opens its add dialog, the runner takes the next entry queued in m_typed, fills the fields,
 * presses post, and records whether the dialog stayed open and what its detail box held. Tests
 * trigger the list's actions by object name, then compare the PrevTransactions table with the
 * grid's columns. Parameterised cases check how the deposit/cheque option decides the stored sign
 * and the DR/CR label.
 */
#include "CaseName.h"
#include "ReconFixture.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmPrevTrans.h"
#include "entry/ui/frmTransPrev.h"
#include "entry/ui/frmTransactions.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class PrevTransTest : public ReconFixture
{
protected:
    // Every test starts on the small books, where Bank (005.012) exists; tests that need Bank2
    // chart it themselves.
    PrevTransTest() { smallBooks(); }

    // One filling of the add dialog; the runner consumes these in queue order, one per opened add
    // dialog.
    struct Typed
    {
        QString docNo;
        QString detail;
        QString amount;
        int option; // -1 none, 0 deposit, 1 cheque
    };

    // Opens the list of the bank account, with the add dialog filled as given on each Add.
    std::unique_ptr<frmPrevTrans> openList(const QString& accNo = Bank)
    {
        // The runner stands in for the modal loop. Dialogs that are not the add dialog, and any
        // add dialog opened once the queue is empty, are rejected at once, so an unplanned Add
        // stores nothing.
        EntryServices::setModalRunner([this](QDialog& dialog) {
            auto* add = qobject_cast<frmTransPrev*>(&dialog);
            if (!add || m_typed.empty())
                return int(QDialog::Rejected);
            // Taking the front entry keeps fillings in the same order as the Add presses.
            const Typed t = m_typed.front();
            m_typed.erase(m_typed.begin());
            // Shown first so that isVisible below tells whether posting hid the dialog.
            add->show();
            child<QLineEdit>(*add, QStringLiteral("txtDocNo"))->setText(t.docNo);
            child<QLineEdit>(*add, QStringLiteral("txtDetail"))->setText(t.detail);
            child<DDCalc>(*add, QStringLiteral("DDCAmount"))->setText(t.amount);
            // Option -1 checks neither radio button; the NeitherOptionIsACheque case shows that
            // this stores a negative amount listed as CR.
            if (t.option >= 0)
                child<QRadioButton>(*add, QStringLiteral("optType_%1").arg(t.option))->setChecked(true);
            child<QPushButton>(*add, QStringLiteral("cmdPost"))->click();
            // True only when posting neither accepted nor hid the dialog, which is how an invalid
            // or refused entry leaves the user's typing in place.
            m_stayedOpen = add->isVisible() && add->result() != QDialog::Accepted;
            // Read after the click, so a test can check that the typed detail survived a failed
            // post.
            m_left = {add->findChild<QLineEdit*>(QStringLiteral("txtDetail"))->text()};
            // Returned as the modal result, as a real exec would return it to the list.
            return add->result();
        });
        auto list = std::make_unique<frmPrevTrans>();
        // The account is set before show, so the grid loads only that account's items (see the
        // test that lists A and C but not B).
        list->setAccNo(accNo);
        list->show();
        return list;
    }
    // Actions are looked up by object name, such as "Add" or "Delete", and triggered as a toolbar
    // press would be.
    static void press(frmPrevTrans& list, const char* key)
    {
        list.findChild<QAction*>(QString::fromLatin1(key))->trigger();
    }
    // Texts of one grid column, top to bottom; as these tests read them, column 0 is the Doc No, 1
    // the detail and 2 the amount with DR/CR.
    static QStringList shown(frmPrevTrans& list, int column)
    {
        return gridTexts(*list.findChild<DataGrid*>(QStringLiteral("tdbGrid")), column);
    }

    // Tests push entries before pressing Add; the runner pops one per add dialog.
    std::vector<Typed> m_typed;
    // Set by the runner after each post; it stays false until the first one.
    bool m_stayedOpen = false;
    // The detail box text after the last post, as a one-element list.
    QStringList m_left;
};

// One parameterised add: what is typed, which option is chosen, the Amount expected in the table
// and the text expected in the grid's amount column.
struct AddCase
{
    const char* name;
    const char* detail;
    const char* amount;
    int option;
    // The signed Amount as the table returns it: positive for a deposit, negative for a cheque.
    const char* stored;
    // The grid text has two decimals, then DR or CR, then a trailing space.
    const char* listed;
};

class PrevTransAdd : public PrevTransTest, public ::testing::WithParamInterface<AddCase>
{
};

// Each case types doc no 1234 with its own detail, amount and option, and expects exactly one PT
// row on Bank.
TEST_P(PrevTransAdd, StoresTheSignOfTheOptionAndListsItAsDrOrCr)
{
    const AddCase& c = GetParam();
    auto list = openList();
    m_typed.push_back({QStringLiteral("1234"), QString::fromUtf8(c.detail), QString::fromLatin1(c.amount), c.option});
    press(*list, "Add");
    // Rows come back as fields joined by '|', giving AccNo|DocNo|TType|TDetail|Amount; for the
    // Cheque case that is 005.012|1234|PT|Hall rent|-200.
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, DocNo, TType, TDetail, Amount FROM PrevTransactions")),
              QStringList{QStringLiteral("005.012|1234|PT|%1|%2").arg(QString::fromUtf8(c.detail), QString::fromLatin1(c.stored))});
    EXPECT_EQ(shown(*list, 2), QStringList{QString::fromLatin1(c.listed)});
    EXPECT_EQ(shown(*list, 1), QStringList{QString::fromUtf8(c.detail)});
}

// The typed sign does not count: NegativeDepositStoredPositive types -75 as a deposit and stores
// 75, so only the option sets the sign.
const AddCase addCases[] = {
    {"Deposit", "Hall rent", "200", 0, "200", "200.00 DR "},
    {"Cheque", "Hall rent", "200", 1, "-200", "200.00 CR "},
    {"NeitherOptionIsACheque", "Hall rent", "150.5", -1, "-150.5", "150.50 CR "},
    {"NegativeDepositStoredPositive", "Hall rent", "-75", 0, "75", "75.00 DR "},
    {"ApostropheKept", "Sunday's collection", "10", 0, "10", "10.00 DR "},
};

INSTANTIATE_TEST_SUITE_P(PrevTrans, PrevTransAdd, ::testing::ValuesIn(addCases),
                         CaseName());

// A decimal comma where the region groups with commas is no amount: it is named, nothing is
// stored and the dialog stays open with what was typed.
TEST_F(PrevTransTest, AnAmountThatIsNoAmountIsNamedAndNothingIsStored)
{
    auto list = openList();
    // 12,50 has a decimal comma, which is not accepted as an amount where the region groups digits
    // with commas.
    m_typed.push_back({QStringLiteral("1234"), QStringLiteral("Hall rent"), QStringLiteral("12,50"), 0});
    press(*list, "Add");
    // The message quotes the rejected text exactly as it was typed.
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("'12,50' is an invalid amount")});
    EXPECT_TRUE(m_stayedOpen);
    EXPECT_EQ(m_left, QStringList{QStringLiteral("Hall rent")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM PrevTransactions")).isEmpty());
}

TEST_F(PrevTransTest, ListsOnlyTheAccountsItemsAndDeletesAtOnceWithoutAQuestion)
{
    // A second bank with its own item, so the list has to filter by account.
    TestBooks().addAccount(TestBooks::charted({.accNo = Bank2, .name = "Second bank",
                                               .type = AccountType::BankAccount}));
    addItem(Bank, QStringLiteral("A"), QStringLiteral("Mine"), 10);
    addItem(Bank2, QStringLiteral("B"), QStringLiteral("Other"), 20);
    // A negative item on Bank; the list must show A and C in that order, without Bank2's B.
    addItem(Bank, QStringLiteral("C"), QStringLiteral("Mine too"), -30);
    auto list = openList();
    EXPECT_EQ(shown(*list, 0), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    // Row 1 is C; deleting it must leave A in the list, and A plus Bank2's B in the table.
    list->findChild<DataGrid*>(QStringLiteral("tdbGrid"))->setCurrentCell(1, 0);
    press(*list, "Delete");
    EXPECT_EQ(shown(*list, 0), QStringList{QStringLiteral("A")});
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM PrevTransactions ORDER BY DocNo")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The delete asks no confirmation question.
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(PrevTransTest, DeleteOnAnEmptyListDoesNothing)
{
    TestBooks().addAccount(TestBooks::charted({.accNo = Bank2, .name = "Second bank",
                                               .type = AccountType::BankAccount}));
    addItem(Bank2, QStringLiteral("B"), QStringLiteral("Other"), 20);
    auto list = openList();
    // Bank's list is empty here; Delete with no row to act on must leave Bank2's item alone and
    // raise no box.
    press(*list, "Delete");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM PrevTransactions")).toInt(), 1);
    EXPECT_TRUE(m_boxes.shown().empty()) << "no engine error either";
}

TEST_F(PrevTransTest, ARefusedItemIsReportedAndTheDialogKeepsWhatWasTyped)
{
    // The trigger makes every insert fail inside the database, so the engine's own error is what
    // reaches the user.
    refuse(QStringLiteral("PrevTransactions"), QStringLiteral("INSERT"));
    auto list = openList();
    m_typed.push_back({QStringLiteral("9"), QStringLiteral("Kept"), QStringLiteral("5"), 0});
    press(*list, "Add");
    EXPECT_TRUE(m_stayedOpen);
    EXPECT_EQ(m_left, QStringList{QStringLiteral("Kept")});
    // The error box carries the engine's message in the exclamation style, and the table stays
    // empty.
    ASSERT_FALSE(m_boxes.shown().empty());
    EXPECT_FALSE(m_boxes.shown().back().prompt.isEmpty()) << "the engine's message";
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM PrevTransactions")).toInt(), 0);
}

TEST_F(PrevTransTest, TheTextBoxesTakeNoMoreThanTheirColumns)
{
    frmTransPrev add;
    add.show();
    // The limits are 20 characters for DocNo and 100 for TDetail, the widths of the columns they
    // fill.
    EXPECT_EQ(child<QLineEdit>(add, QStringLiteral("txtDocNo"))->maxLength(), 20);
    EXPECT_EQ(child<QLineEdit>(add, QStringLiteral("txtDetail"))->maxLength(), 100);
}

TEST_F(PrevTransTest, TheLedgerViewOpensTheListOfItsAccount)
{
    addItem(Bank, QStringLiteral("A"), QStringLiteral("Mine"), 10);
    QStringList seen;
    // This runner only inspects the list dialog that the ledger view opens, then closes it by
    // rejecting.
    EntryServices::setModalRunner([&seen](QDialog& dialog) {
        if (auto* list = qobject_cast<frmPrevTrans*>(&dialog)) {
            list->show();
            seen = gridTexts(*list->findChild<DataGrid*>(QStringLiteral("tdbGrid")), 0);
        }
        return int(QDialog::Rejected);
    });
    frmTransactions view;
    // The view lives on the stack, so deleting it on close would delete a stack object.
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.setAccNo(Bank);
    view.show();
    QAction* button = view.findChild<QAction*>(QStringLiteral("PrevTrans"));
    // The PrevTrans action must be enabled for a bank account before it is triggered.
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    // Seeing only Bank's item A shows that the view passes its own account to the list.
    EXPECT_EQ(seen, QStringList{QStringLiteral("A")});
}

} // namespace
