/*
 * Tests the account picker, the opening-balance dialog and the budget-entry window against the
 * small chart that ChartFixture's smallChart writes in each SetUp. Dialogs are driven through
 * child widgets found by object name. Results are read back with the fixture's count, money and
 * scalar SQL helpers, and message boxes are read from m_boxes. The picker's beep is replaced by a
 * counter, and the picker's static AccNo and AccName outlive each picker, so the tests can check
 * them after a dialog has closed.
 */
#include "CaseName.h"
#include "ChartFixture.h"
#include "WriteLock.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccountBudget.h"
#include "ledger/ui/frmPickAccount.h"
#include "ledger/ui/frmStartBalance.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// ---- the account picker ----

class PickerTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        smallChart();
        // The picker's beep now only counts, so a refused click can be checked through m_beeps.
        frmPickAccount::setBeeper([this] { ++m_beeps; });
    }
    static QTreeWidgetItem* node(QTreeWidget* t, const char* name)
    {
        // MatchRecursive searches every depth, and the first match wins. The result is null when
        // the name is absent, so chained calls like ->child(0) need the name to exist.
        const auto found = t->findItems(QString::fromLatin1(name), Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void clickNode(QTreeWidget* t, QTreeWidgetItem* n)
    {
        // Scrolling first makes visualItemRect give a rectangle inside the viewport. An item out
        // of view would give an empty rectangle, and the click would miss it.
        t->scrollToItem(n);
        // The click goes to the viewport, because that is the widget that receives the tree's
        // mouse events.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(n).center());
    }
    int m_beeps = 0;
};

TEST_F(PickerTest, ShowsRootThenGroupsByNameAllExpanded)
{
    frmPickAccount picker;
    picker.show();
    auto* t = picker.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    QStringList top;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        top << AccountTree::Key(t->topLevelItem(i));
        EXPECT_TRUE(t->topLevelItem(i)->isExpanded());
    }
    // The root comes first, then the groups by name rather than by key, so 004.000 comes before
    // 003.000. Keys carry a trailing dot.
    EXPECT_EQ(top, (QStringList{QStringLiteral("001.000."), QStringLiteral("002.000."), QStringLiteral("004.000."),
                                QStringLiteral("003.000."), QStringLiteral("005.000.")}));
    EXPECT_EQ(node(t, "Expenses")->child(0)->text(0), QStringLiteral("Electricity"));
    EXPECT_EQ(node(t, "Bank and cash")->data(0, AccountTree::PictureRole).toString(), QStringLiteral("Asset"));
    EXPECT_EQ(node(t, "Income")->data(0, AccountTree::PictureRole).toString(), QStringLiteral("Money"));
}

TEST_F(PickerTest, GroupBeepsAccountClickPicks)
{
    frmPickAccount picker;
    picker.show();
    auto* t = picker.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    // Clicking a group beeps once and leaves the picker open with nothing picked.
    clickNode(t, node(t, "Income"));
    EXPECT_EQ(m_beeps, 1);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.Picked());
    // Clicking an account accepts and hides the picker. AccNo gives the key without its trailing
    // dot.
    clickNode(t, node(t, "Thanksgiving"));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(picker.Picked());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(frmPickAccount::AccNo(), QStringLiteral("003.002"));
    EXPECT_EQ(frmPickAccount::AccName(), QStringLiteral("Thanksgiving"));
}

TEST_F(PickerTest, EnterPicksTheSelectedAccountIncludingTheRoot)
{
    frmPickAccount picker;
    picker.show();
    auto* t = picker.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    // Enter takes the current item even when it is the root, which gives "001.000".
    t->setCurrentItem(t->topLevelItem(0));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(picker.Picked());
    EXPECT_EQ(frmPickAccount::AccNo(), QStringLiteral("001.000"));
}

TEST_F(PickerTest, CancelReportsNoPickAndKeepsTheLastOne)
{
    {
        frmPickAccount first;
        first.show();
        auto* t = first.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
        clickNode(t, node(t, "Electricity"));
    }
    // An account added since shows the next time.
    TestBooks().addAccount(TestBooks::charted({.accNo = "004.004", .name = "Zinc roof"}));
    bool listed = false;
    // A zero-delay timer fires once Pick's modal loop is running; the picker is then the active
    // modal widget. ASSERT_NE inside the lambda only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<frmPickAccount*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        listed = node(picker->findChild<QTreeWidget*>(QStringLiteral("tvTree")), "Zinc roof") != nullptr;
        picker->reject();
    });
    // Cancelling returns false, but AccNo and AccName still hold the Electricity pick from the
    // earlier picker.
    EXPECT_FALSE(frmPickAccount::Pick());
    EXPECT_TRUE(listed);
    EXPECT_EQ(frmPickAccount::AccNo(), QStringLiteral("004.001"));
    EXPECT_EQ(frmPickAccount::AccName(), QStringLiteral("Electricity"));
}

TEST_F(PickerTest, AShowingAgainOfTheSameWindowLoadsTheTreeAnew)
{
    frmPickAccount picker;
    picker.show();
    // The same object is hidden and shown again, with an account added in between.
    picker.hide();
    TestBooks().addAccount(TestBooks::charted({.accNo = "004.004", .name = "Zinc roof"}));
    picker.show();
    auto* t = picker.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    EXPECT_NE(node(t, "Zinc roof"), nullptr);
    // Income is found exactly once, so the reload replaces the tree rather than adding to it.
    EXPECT_EQ(t->findItems(QStringLiteral("Income"), Qt::MatchRecursive).size(), 1);
}

// ---- the opening-balance dialog ----

class StartBalanceTest : public ChartFixture
{
protected:
    void SetUp() override { smallChart(); }
    // Checks that the field opens at 0.00, types the amount, checks the named side radio unless
    // side is empty, and presses Command1.
    void ok(frmStartBalance& d, const char* amount, const char* side)
    {
        d.show();
        auto* field = d.findChild<DDCalc*>(QStringLiteral("ddcStartBal"));
        EXPECT_EQ(field->text(), QStringLiteral("0.00"));
        field->setText(QString::fromLatin1(amount));
        // An empty side string leaves both side radios unchecked.
        if (side[0])
            d.findChild<QRadioButton*>(QString::fromLatin1(side))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
};

// One opening-balance case: a name for CaseName, the text typed, the radio's object name, and the
// signed amount expected in TLines.
struct StartCase
{
    const char* name;
    const char* typed;
    const char* side;
    const char* line;
};

class StartBalanceSides : public StartBalanceTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartBalanceSides, PostsOneOpeningLineWithTheSidesSign)
{
    const StartCase& c = GetParam();
    frmStartBalance d;
    d.setAccNo(QStringLiteral("002.001"));
    ok(d, c.typed, c.side);
    EXPECT_FALSE(d.isVisible());
    // Exactly one line is written, and only for the account itself.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM TLines")), 1);
    EXPECT_EQ(money(QStringLiteral("SELECT Amount FROM TLines WHERE AccNo = '002.001'")), *Currency::parse(QString::fromLatin1(c.line)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TType FROM Transactions")).toString(), QStringLiteral("S"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM Transactions")).toString(), QStringLiteral("R"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDetail FROM Transactions")).toString(), QStringLiteral("Starting balance"));
    // The transaction is dated on the work calendar's current date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDate FROM Transactions")).toDateTime().date(), WorkCalendar.CurrentDate());
}

// Credit stores 150 as -150 and Debit as 150. A typed -150 with Debit is still stored as 150, so
// the side alone sets the sign.
INSTANTIATE_TEST_SUITE_P(Sides, StartBalanceSides,
                         ::testing::Values(StartCase{"Credit", "150", "optCR", "-150"}, StartCase{"Debit", "150", "optDR", "150"},
                                           StartCase{"NegativeTypedDebit", "-150", "optDR", "150"}),
                         CaseName());

TEST_F(StartBalanceTest, ZeroClosesAndNoSideWarnsWithoutWriting)
{
    {
        frmStartBalance d;
        d.setAccNo(QStringLiteral("002.001"));
        // A zero closes the dialog without asking for a side. The zero line count checked below
        // also shows that this zero wrote nothing.
        ok(d, "0", "");
        EXPECT_FALSE(d.isVisible());
    }
    frmStartBalance d;
    d.setAccNo(QStringLiteral("002.001"));
    ok(d, "150", "");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Indicate whether balance is Debit or Credit"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM TLines")), 0);
    // setAccNo filled in the account's name, and the name stays after the warning.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtAccName"))->text(), QStringLiteral("Cheque account"));
}

// Another program holding the file refuses the save: the message is shown and the dialog stays
// with the amount typed, so the opening balance can be posted once the file is free.
TEST_F(StartBalanceTest, ARefusedSaveKeepsTheDialogWithTheAmountTyped)
{
    frmStartBalance d;
    d.setAccNo(QStringLiteral("002.001"));
    {
        // The lock is held only inside this block, so the save below runs on a free file.
        WriteLock lock(m_db.path());
        ok(d, "150", "optDR");
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(m_boxes.shown().empty());
        EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
        EXPECT_EQ(count(QStringLiteral("SELECT * FROM TLines")), 0);
        // The typed amount is still held in the field after the refused save.
        EXPECT_EQ(d.findChild<DDCalc*>(QStringLiteral("ddcStartBal"))->Value(), Currency::fromWhole(150));
    }
    // Pressing OK again, without retyping, posts the amount that was kept.
    d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(money(QStringLiteral("SELECT Amount FROM TLines WHERE AccNo = '002.001'")), Currency::fromWhole(150));
}

// ---- budget entry ----

class BudgetWindowTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        smallChart();
        m_window.setAccNo(QStringLiteral("004.001"));
        m_window.show();
    }
    // Field 0 is the year total and fields 1 to 12 are the months.
    DDCalc* amount(int i) { return m_window.findChild<DDCalc*>(QStringLiteral("DDCAmount_%1").arg(i)); }
    QRadioButton* option(const char* name) { return m_window.findChild<QRadioButton*>(QString::fromLatin1(name)); }
    // Return in an amount field makes it take the text and recompute the other amounts.
    void type(int i, const char* text)
    {
        amount(i)->setText(QString::fromLatin1(text));
        QTest::keyClick(amount(i), Qt::Key_Return);
    }
    void save() { m_window.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click(); }
    // Reads one column for account 004.001 only; year defaults to 0.
    Currency stored(const char* field, int year = 0)
    {
        return money(QStringLiteral("SELECT %1 FROM Budgets WHERE AccNo = '004.001' AND [Year] = %2").arg(QString::fromLatin1(field)).arg(year));
    }

    frmAccountBudget m_window;
};

TEST_F(BudgetWindowTest, TotalSpreadsAndAMonthMakesTheTotal)
{
    EXPECT_EQ(m_window.findChild<QLineEdit*>(QStringLiteral("txtAccName"))->text(), QStringLiteral("Electricity"));
    // The financial year of the template starts in March.
    EXPECT_EQ(m_window.findChild<QLabel*>(QStringLiteral("Label2_1"))->text(), QStringLiteral("March"));
    EXPECT_EQ(m_window.findChild<QLabel*>(QStringLiteral("Label2_12"))->text(), QStringLiteral("February"));
    // 1000 / 12 = 83.333…, so months 1 to 11 show 83.33 (916.63 in all) and month 12 takes the
    // remainder, 1000 − 916.63 = 83.37.
    type(0, "1000");
    for (int m = 1; m <= 11; ++m)
        EXPECT_EQ(amount(m)->text(), QStringLiteral("83.33")) << m;
    EXPECT_EQ(amount(12)->text(), QStringLiteral("83.37"));
    // Ten months of 83.33 (833.30), plus 83.37 for month 12 and 50 for month 3, gives a total of
    // 966.67.
    type(3, "50");
    EXPECT_EQ(amount(0)->text(), QStringLiteral("966.67"));
}

TEST_F(BudgetWindowTest, SaveWithoutAKindWarnsAndIncomeIsStoredNegative)
{
    // With no stored budget, neither kind is chosen.
    EXPECT_FALSE(option("optIncome")->isChecked());
    EXPECT_FALSE(option("optExpenditure")->isChecked());
    type(0, "1200");
    save();
    // Saving without a kind shows an exclamation box and writes no row.
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Select Income or Expenditure"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets")), 0);
    EXPECT_TRUE(m_window.isVisible());

    option("optIncome")->setChecked(true);
    type(1, "-150"); // the total adds the months as typed; the store takes each without its sign
    EXPECT_EQ(amount(0)->text(), QStringLiteral("950.00"));
    save();
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Budget saved"));
    // The total 950 is stored as −950 under Income. It is not recomputed from the unsigned months:
    // M1 stores 150 negated, which is −150.
    EXPECT_EQ(stored("Total"), Currency::fromWhole(-950));
    EXPECT_EQ(stored("M1"), Currency::fromWhole(-150));
    EXPECT_EQ(stored("M2"), Currency::fromWhole(-100));
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(BudgetWindowTest, TextThatIsNoAmountIsNamedAndSaveStoresOnlyWhatTheFieldsShow)
{
    option("optExpenditure")->setChecked(true);
    type(0, "1200");
    type(2, "abc");
    type(5, "12,50"); // never 1250
    // Both bad texts are named, in the order they were typed.
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"'abc' is an invalid amount", "'12,50' is an invalid amount"}));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    // Each bad field falls back to its earlier 100.00 (1200 / 12), so the total stays 1200.
    EXPECT_EQ(amount(2)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(amount(5)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(amount(0)->text(), QStringLiteral("1200.00"));
    // Fields still being typed in when Save is pressed count as left: an amount is taken and
    // the total follows it; a text that is no amount is named, the field shows the amount held
    // before, and nothing is stored until Save is pressed again.
    amount(3)->setText(QStringLiteral("50"));
    amount(4)->setText(QStringLiteral("abc"));
    save();
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("'abc' is an invalid amount"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets")), 0);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(amount(4)->text(), QStringLiteral("100.00"));
    save();
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Budget saved"));
    // Month 3 took 50, and month 4 reverted to 100, so the total is 1200 − 100 + 50 = 1150.
    EXPECT_EQ(stored("M3"), Currency::fromWhole(50));
    EXPECT_EQ(stored("M4"), Currency::fromWhole(100));
    EXPECT_EQ(stored("Total"), Currency::fromWhole(1150));
}

TEST_F(BudgetWindowTest, StoredIncomeOpensAsIncomeAndYearsSwitchKeepingTheKind)
{
    // A stored negative total and month amounts make the window open as Income with the amounts
    // shown positive.
    addBudget(QStringLiteral("004.001"), 0, QStringLiteral("-1200"), QStringLiteral("-100"));
    m_window.LoadData();
    EXPECT_TRUE(option("optIncome")->isChecked());
    EXPECT_EQ(amount(0)->text(), QStringLiteral("1200.00"));
    EXPECT_EQ(amount(7)->text(), QStringLiteral("100.00"));
    // Year 1 has no row, so its amounts show zero while the Income choice stays.
    option("optYear_1")->click();
    EXPECT_EQ(amount(0)->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(option("optIncome")->isChecked());
}

TEST_F(BudgetWindowTest, AgeShiftsThisAccountOnly)
{
    addBudget(QStringLiteral("004.001"), 0, QStringLiteral("100"));
    addBudget(QStringLiteral("004.001"), 1, QStringLiteral("200"));
    addBudget(QStringLiteral("004.001"), 2, QStringLiteral("300"));
    addBudget(QStringLiteral("004.002"), 1, QStringLiteral("400"));
    // The confirmation before ageing is answered Yes.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_window.findChild<QPushButton*>(QStringLiteral("cmdAge"))->click();
    // Year 1's 200 moves to year 0, year 0's 100 moves to year 2, and year 2's 300 is gone. Year 1
    // is left empty, and 004.002's row is untouched.
    EXPECT_EQ(stored("Total", 0), Currency::fromWhole(200));
    EXPECT_EQ(stored("Total", 2), Currency::fromWhole(100));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets WHERE AccNo = '004.001' AND [Year] = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets WHERE AccNo = '004.002' AND [Year] = 1")), 1);
    // After ageing, the window shows the year-0 amounts anew.
    EXPECT_EQ(amount(0)->text(), QStringLiteral("200.00"));
}

// Enter in an amount field works the amounts out (as it always did); anywhere else it saves.
TEST_F(BudgetWindowTest, EnterOutsideTheAmountsSaves)
{
    option("optExpenditure")->setChecked(true);
    type(0, "1200");
    // Return in the total field only spreads the amount; nothing is saved yet.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets")), 0) << "Enter in an amount only spreads it";
    option("optExpenditure")->setFocus();
    // Return on a radio button saves and closes the window.
    QTest::keyClick(option("optExpenditure"), Qt::Key_Return);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Budget saved"));
    EXPECT_EQ(stored("Total"), Currency::fromWhole(1200));
    EXPECT_FALSE(m_window.isVisible());
}

} // namespace
