/*
 * Drives the chart of accounts window over a test database. It covers how the tree is built and
 * ordered, which panes and actions each kind of node shows, and what a node click does when
 * another program locks the file or the file is damaged. It also covers how balances and budgets
 * are written and how the ledger view opens and closes. ChartWindowTest owns the window in m_chart
 * and finds its children by object name; the parameterised suites derive from it and feed it
 * tables of cases. Each test writes its rows before open(), so the window finds them when it
 * loads.
 */
#include "CaseName.h"
#include "ChartFixture.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "ledger/AccountTypes.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/LedgerViewHook.h"
#include "ledger/ui/frmAccounts.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <ostream>

namespace {

// Every helper below dereferences m_chart, so open() or a direct make_unique must come first.
class ChartWindowTest : public ChartFixture
{
protected:
    // The chart shown on its own, loaded.
    frmAccounts& open()
    {
        m_chart = std::make_unique<frmAccounts>();
        // Keeps a close from deleting the window that m_chart owns, so the unique_ptr stays its
        // only owner.
        m_chart->setAttribute(Qt::WA_DeleteOnClose, false);
        m_chart->show();
        return *m_chart;
    }
    QTreeWidget* tree() { return child<QTreeWidget>(*m_chart, QStringLiteral("tvTree")); }
    QTreeWidgetItem* node(const QString& accNo)
    {
        // Every node matches the wildcard. Matching goes by AccountTree key, and keys carry a
        // trailing dot (001.000.), so the number is passed through KeyOf first.
        const auto found = tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* n : found)
            if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
                return n;
        // A missing node fails the test but returns null, so callers go on with no node rather
        // than stop.
        ADD_FAILURE() << "no node " << accNo.toStdString();
        return nullptr;
    }
    void click(const QString& accNo) { tree()->setCurrentItem(node(accNo)); }
    // These lookups assume a child of that name exists.
    bool enabled(const char* key) { return m_chart->findChild<QAction*>(QString::fromLatin1(key))->isEnabled(); }
    // isVisibleTo the window rather than isVisible, so the answer depends only on the window's own
    // layout.
    bool shown(const char* name) { return m_chart->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(m_chart.get()); }
    QString text(const char* name) { return m_chart->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }
    QString label(const char* name) { return m_chart->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    std::unique_ptr<frmAccounts> m_chart;
};

TEST_F(ChartWindowTest, TreeKeysOrderAndPictures)
{
    // The expected top order below is 001, 003, 004, 002: the root first, then 003 and 004, then
    // the balance-sheet group 002, not plain number order.
    TestBooks()
        .addAccount(TestBooks::charted({.accNo = "001.000", .name = "Ledger", .type = AccountType::Ledger,
                                        .assetGroup = 1, .liabilityGroup = 1}))
        .addAccount(TestBooks::charted({.accNo = "002.000", .name = "Zebra", .type = AccountType::BalanceSheet,
                                        .assetGroup = 500, .liabilityGroup = 100}))
        .addAccount(TestBooks::charted({.accNo = "002.002", .name = "Bravo bank", .type = AccountType::BankAccount,
                                        .assetGroup = 500, .liabilityGroup = 100}))
        .addAccount(TestBooks::charted({.accNo = "002.001", .name = "Alpha cash", .type = AccountType::Cash,
                                        .assetGroup = 500, .liabilityGroup = 100}))
        .addAccount(TestBooks::charted({.accNo = "003.000", .name = "Alpha"}))
        .addAccount(TestBooks::charted({.accNo = "004.000", .name = "Empty group"}));
    // An account whose group header is missing is not shown.
    TestBooks().addAccount(TestBooks::charted({.accNo = "009.001", .name = "Stray"}));
    open();

    QStringList top, pictures;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        top << AccountTree::Key(tree()->topLevelItem(i));
        pictures << tree()->topLevelItem(i)->data(0, AccountTree::PictureRole).toString();
    }
    EXPECT_EQ(top, (QStringList{QStringLiteral("001.000."), QStringLiteral("003.000."), QStringLiteral("004.000."),
                                QStringLiteral("002.000.")}));
    // Pictures follow the kind of node: the root Ledger, the groups that name no type Money, the
    // balance-sheet group Asset.
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("Ledger"), QStringLiteral("Money"), QStringLiteral("Money"),
                                     QStringLiteral("Asset")}));
    QTreeWidgetItem* zebra = node(QStringLiteral("002.000"));
    ASSERT_EQ(zebra->childCount(), 2);
    EXPECT_EQ(zebra->child(0)->text(0), QStringLiteral("Alpha cash"));
    EXPECT_EQ(AccountTree::Key(zebra->child(1)), QStringLiteral("002.002."));
    EXPECT_EQ(zebra->child(1)->data(0, AccountTree::PictureRole).toString(), QStringLiteral("Ledger"));
    // A group header with no accounts under it still appears, childless.
    EXPECT_EQ(node(QStringLiteral("004.000"))->childCount(), 0);
    // 009.001 has no 009.000 header, so it is left out of the tree rather than hung at top level.
    EXPECT_EQ(tree()->findItems(QStringLiteral("Stray"), Qt::MatchRecursive).size(), 0);
    // After the load only the root (selected) is expanded; groups are collapsed.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(zebra->isExpanded());
}

TEST_F(ChartWindowTest, NewLoadBuildsTheSameTreeWithEveryGroupExpanded)
{
    smallChart();
    open();
    QStringList before;
    for (QTreeWidgetItem* n : tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        before << AccountTree::Key(n) + n->text(0);
    // Rebuilding on the same window must give the same nodes, but with every group that has
    // children expanded, as the loop checks.
    m_chart->NewLoadAccounts();
    QStringList after;
    for (QTreeWidgetItem* n : tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        after << AccountTree::Key(n) + n->text(0);
        if (n->childCount() > 0) {
            EXPECT_TRUE(n->isExpanded()) << n->text(0).toStdString();
        }
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_TRUE(shown("fraAccount"));
    // Five top-level nodes remain, one for each of smallChart's headers 001 to 005.
    m_chart->LoadTree(QStringLiteral("002.000"));
    EXPECT_EQ(tree()->topLevelItemCount(), 5);
}

TEST_F(ChartWindowTest, MissingRootIsCreatedFromAccountTypeOne)
{
    // Only 002.000 is written, so the chart has no 001.000 and open() must create it.
    TestBooks().addAccount(TestBooks::charted({.accNo = "002.000", .name = "Bank", .type = AccountType::BalanceSheet,
                                               .assetGroup = 500, .liabilityGroup = 100}));
    open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '001.000'")).toString(), QStringLiteral("Ledger"));
    // Headings the file holds (the template's defaults, before the later ones of the same
    // side), so the root, which carries the year's result, stands on the balance sheet.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '001.000'")).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '001.000'")).toInt(), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '001.000'")).toInt(), 1);
    EXPECT_EQ(AccountTree::Key(tree()->topLevelItem(0)), QStringLiteral("001.000."));
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("Ledger"));
}

// A file whose template headings were deleted: the root takes the first heading of each side
// that is left.
TEST_F(ChartWindowTest, MissingRootTakesTheFirstHeadingLeftWhenTheDefaultsAreGone)
{
    // With 100 and 500 gone, the fixture's 510 and 110 are the headings left on each side.
    exec(QStringLiteral("DELETE FROM BalanceGroups WHERE GroupNo IN (100, 500)"));
    open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '001.000'")).toInt(), 510);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '001.000'")).toInt(), 110);
}

// ---- the node-click table ----

struct NodeCase
{
    const char* name;
    const char* accNo;
    // Visibility of the group pane, the account pane and the bank frame after the click.
    bool groupPane, accountPane, bankFrame;
    // Enabled state of the AddAccount, Edit, Trans and Budget actions.
    bool add, edit, trans, budget;
    // Visibility of the budget label Label1_11, the department combo and the account-type combo.
    bool budgetLine, department, accountType;
};

class NodeClick : public ChartWindowTest, public ::testing::WithParamInterface<NodeCase>
{
};

TEST_P(NodeClick, ShowsPaneAndButtonsByTypeAndKind)
{
    const NodeCase& c = GetParam();
    smallChart();
    open();
    click(QStringLiteral("002.001")); // a bank account first, so a hidden bank frame is seen to hide
    click(QString::fromLatin1(c.accNo));
    EXPECT_EQ(shown("fraGroup"), c.groupPane);
    EXPECT_EQ(shown("fraAccount"), c.accountPane);
    if (c.accountPane && !c.groupPane) {
        EXPECT_EQ(shown("fraBank"), c.bankFrame);
    }
    EXPECT_EQ(enabled("AddAccount"), c.add);
    EXPECT_EQ(enabled("Edit"), c.edit);
    EXPECT_EQ(enabled("Trans"), c.trans);
    EXPECT_EQ(enabled("Budget"), c.budget);
    // AddGroup and Exit stay enabled on every kind of node.
    EXPECT_TRUE(enabled("AddGroup"));
    EXPECT_TRUE(enabled("Exit"));
    EXPECT_EQ(shown("Label1_11"), c.budgetLine);
    EXPECT_EQ(shown("cboDept"), c.department);
    EXPECT_EQ(shown("cboAccountType"), c.accountType);
    // Panes show the node read-only until Edit.
    EXPECT_FALSE(m_chart->findChild<QGroupBox*>(QStringLiteral("fraAccount"))->isEnabled());
    EXPECT_EQ(text("txtAccno"), QString::fromLatin1(c.accNo));
}

// In the table, groups offer AddAccount and show the group pane. Accounts and the root offer
// Trans. Only the income account shows the budget line and department, enables Budget and hides
// the type combo.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeClick,
    ::testing::Values(
        //          name           accNo     group  acct   bank   add    edit  trans  budget line  dept   type
        NodeCase{"Root", "001.000", false, true, false, false, true, true, false, false, false, true},
        NodeCase{"BalanceSheetGroup", "002.000", true, false, false, true, true, false, false, false, false, false},
        NodeCase{"BankAccount", "002.001", false, true, true, false, true, true, false, false, false, true},
        NodeCase{"CashAccount", "002.002", false, true, false, false, true, true, false, false, false, true},
        NodeCase{"PlainAccount", "005.001", false, true, false, false, true, true, false, false, false, true},
        NodeCase{"IncomeGroup", "003.000", true, false, false, true, true, false, false, false, false, false},
        NodeCase{"IncomeAccount", "003.001", false, true, false, false, true, true, true, true, true, false}),
    CaseName());

// Before a node is read nothing that acts on an account is offered.
TEST_F(ChartWindowTest, ButtonsOnAnAccountWaitForItsRead)
{
    // The window is built but never shown, so no node has been read yet.
    m_chart = std::make_unique<frmAccounts>();
    for (const char* key : {"AddAccount", "Edit", "Delete", "Trans", "Budget"})
        EXPECT_FALSE(enabled(key)) << key;
    EXPECT_TRUE(enabled("AddGroup"));
    EXPECT_TRUE(enabled("Exit"));
}

// A node the user clicks while another program holds the file: one box, and the chart stays on
// the node its pane shows, its tree, its highlight, its buttons and what they act on alike.
// What is done once the file is free, on the chart's account.
enum class Act { LedgerButton, EnterOnTheTree, ReturnToTheChart, AddAccount, Delete };

struct RefusedClickCase
{
    // gtest prints the case by its name rather than as raw bytes.
    friend void PrintTo(const RefusedClickCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    const char* shown;   // the node clicked before the file is held
    const char* refused; // the node clicked while it is held
    Act act;
    // The account the act is expected to reach, as act() reports it.
    const char* actedOn;
};

class RefusedNodeClick : public ChartWindowTest, public ::testing::WithParamInterface<RefusedClickCase>
{
protected:
    // As the user's mouse does it: the press changes the current node, then highlights it.
    void mouseClick(const QString& accNo)
    {
        // Expanding the parent and scrolling first give the node an on-screen rectangle; a
        // collapsed or scrolled-away node would have no point to click.
        QTreeWidgetItem* n = node(accNo);
        if (n->parent())
            n->parent()->setExpanded(true);
        tree()->scrollToItem(n);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(n).center());
        // Lets the work queued by the click run before the test looks at the chart.
        QCoreApplication::processEvents();
    }
    void trigger(const char* key) { m_chart->findChild<QAction*>(QString::fromLatin1(key))->trigger(); }
    // The account the act worked on.
    QString act(Act act)
    {
        // Ledger acts report the first account handed to the hook, pane acts report txtAccno, and
        // Delete reports which of two accounts is left in the table.
        switch (act) {
        // value(0) gives an empty string when nothing opened, so a missed open fails the
        // comparison instead of crashing.
        case Act::LedgerButton: trigger("Trans"); return m_opened.value(0);
        case Act::EnterOnTheTree:
            tree()->setFocus();
            QTest::keyClick(tree(), Qt::Key_Return);
            return m_opened.value(0);
        // Form_Activate makes the chart read its pane again, as when the user comes back to it.
        case Act::ReturnToTheChart: m_chart->Form_Activate(); return text("txtAccno");
        // The pane then holds the new account's number: under 002.000, which has 002.001 and
        // 002.002, that is 002.003.
        case Act::AddAccount: trigger("AddAccount"); return text("txtAccno");
        case Act::Delete:
            // The Yes answer is queued before the action, so the confirmation box is answered when
            // the action asks it.
            m_boxes.answerMsgBox(BoxCodes::Yes);
            trigger("Delete");
            // The one of the two still there.
            return scalar(QStringLiteral("SELECT Max(AccNo) FROM Accounts WHERE AccNo IN ('004.002', '004.003')")).toString();
        }
        // Reached only for a value outside the enum, so every path returns.
        return {};
    }

    // Accounts passed to the ledger-view hook, in order.
    QStringList m_opened;
};

TEST_P(RefusedNodeClick, KeepsTheTreeOnTheShownAccountAndActsOnIt)
{
    const RefusedClickCase& c = GetParam();
    const QString shownKey = AccountTree::KeyOf(QString::fromLatin1(c.shown));
    smallChart();
    // Records each account the chart asks to open, instead of showing a ledger view.
    LedgerViewHook::setHooks([this](const QString& accNo) { m_opened << accNo; }, {});
    // Gives the tree room so the nodes clicked below have rectangles inside the viewport.
    open().resize(800, 600);
    QCoreApplication::processEvents();
    mouseClick(QString::fromLatin1(c.shown));
    ASSERT_EQ(text("txtAccno"), QString::fromLatin1(c.shown));
    // State before the refused click, which must be the same afterwards.
    const bool trans = enabled("Trans");
    const bool add = enabled("AddAccount");
    {
        // The lock lasts only for this block, so the act at the end runs on a free file.
        WriteLock otherProgram(m_db.path(), true);
        mouseClick(QString::fromLatin1(c.refused));
    }
    // Exactly one box with the lock message shows that the refusal was reported once.
    ASSERT_EQ(m_boxes.prompts(), QStringList{"Could not update; currently locked by another session on this machine."});
    EXPECT_EQ(text("txtAccno"), QString::fromLatin1(c.shown));
    EXPECT_EQ(AccountTree::Key(tree()->currentItem()), shownKey);
    // Exactly one highlighted node, the shown one, so the highlight did not follow the refused
    // click.
    ASSERT_EQ(tree()->selectedItems().size(), 1);
    EXPECT_EQ(AccountTree::Key(tree()->selectedItems()[0]), shownKey) << "highlighted";
    EXPECT_EQ(enabled("Trans"), trans);
    EXPECT_EQ(enabled("AddAccount"), add);

    EXPECT_EQ(act(c.act), QString::fromLatin1(c.actedOn));
}

// Each refused node differs from the shown one, so a chart that had moved to it would act on the
// wrong account.
INSTANTIATE_TEST_SUITE_P(
    Chart, RefusedNodeClick,
    ::testing::Values(RefusedClickCase{"LedgerButton", "002.001", "002.002", Act::LedgerButton, "002.001"},
                      RefusedClickCase{"EnterOnTheTree", "002.001", "003.001", Act::EnterOnTheTree, "002.001"},
                      RefusedClickCase{"ReturnToTheChart", "002.001", "002.002", Act::ReturnToTheChart, "002.001"},
                      // The new account goes under the group shown.
                      RefusedClickCase{"AddAccount", "002.000", "003.000", Act::AddAccount, "002.003"},
                      // The account shown goes, the one the file refused to show stays.
                      RefusedClickCase{"Delete", "004.003", "004.002", Act::Delete, "004.002"}),
    CaseName());

// A damaged file met when the chart reads its pane again ends the program, saying so once; it is
// never told as something to try again, nor passed over.
struct DamagedCase
{
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    bool returnToTheChart; // else a click on another account
};

class DamagedReread : public ChartWindowTest, public ::testing::WithParamInterface<DamagedCase>
{
protected:
    void reread()
    {
        if (GetParam().returnToTheChart)
            m_chart->Form_Activate();
        else
            click(QStringLiteral("002.002"));
    }
};

TEST_P(DamagedReread, EndsTheProgram)
{
    smallChart();
    open();
    click(QStringLiteral("002.001"));
    ASSERT_EQ(text("txtAccno"), QStringLiteral("002.001"));
    // The index of the ledger lines by account, which gives each balance, damaged while the chart
    // stands.
    MainDatabase->Close();
    DamageTable(m_db.path(), "idxTLinesAccNo");
    TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));

    // The reread must end the program by throwing ProgramEnded, not return normally.
    EXPECT_THROW(reread(), ProgramEnded);
    // One box only: a retry prompt or a second report would add boxes, and passing over the damage
    // would show none.
    ASSERT_EQ(m_boxes.prompts().size(), 1) << m_boxes.record();
    EXPECT_TRUE(m_boxes.prompts()[0].startsWith(QLatin1String("Error 3343 - "))) << m_boxes.record();
}

INSTANTIATE_TEST_SUITE_P(
    Chart, DamagedReread,
    ::testing::Values(DamagedCase{"NodeClick", false}, DamagedCase{"ReturnToTheChart", true}),
    CaseName());

TEST_F(ChartWindowTest, BudgetButtonNeedsTheBudgetsRight)
{
    smallChart();
    // Without the budgets right, Budget is off even on an expense account, while Trans stays on.
    CurrentUser.setBudgets(false);
    open();
    click(QStringLiteral("004.001"));
    EXPECT_TRUE(enabled("Trans"));
    EXPECT_FALSE(enabled("Budget"));
}

// ---- balance and budget texts ----

struct BalanceCase
{
    const char* name;
    // 0 shows Afrikaans texts, 1 English.
    int language;
    std::vector<const char*> lines;
    const char* shown;
};

class BalanceText : public ChartWindowTest, public ::testing::WithParamInterface<BalanceCase>
{
};

TEST_P(BalanceText, SumOfAllLinesWithSide)
{
    const BalanceCase& c = GetParam();
    smallChart();
    // All lines go to the one account, so its balance is their sum.
    for (const char* amount : c.lines)
        post(QStringLiteral("J"), QStringLiteral("004.001"), QString::fromLatin1(amount));
    AppLanguage.setLanguage(c.language);
    open();
    click(QStringLiteral("004.001"));
    EXPECT_EQ(text("txtBalance"), QString::fromUtf8(c.shown));
}

// No lines shows R0.00, while lines that add to zero (0.10 + 0.20 − 0.30) show 0.00 with no R. A
// debit shows DR (DT in Afrikaans) and a credit CR (KT), each with a trailing space. For example,
// −200 + 49.5 = −150.5 shows "150.50 KT ".
INSTANTIATE_TEST_SUITE_P(
    Sums, BalanceText,
    ::testing::Values(BalanceCase{"NoLines", 1, {}, "R0.00"}, BalanceCase{"LinesAddToZero", 1, {"0.10", "0.20", "-0.30"}, "0.00"},
                      BalanceCase{"DebitEnglish", 1, {"100", "50.5"}, "150.50 DR "},
                      BalanceCase{"DebitAfrikaans", 0, {"150.5"}, "150.50 DT "},
                      BalanceCase{"CreditEnglish", 1, {"-150.5"}, "150.50 CR "},
                      BalanceCase{"CreditAfrikaans", 0, {"-200", "49.5"}, "150.50 KT "}),
    CaseName());

TEST_F(ChartWindowTest, BudgetOfThisYearByKind)
{
    smallChart();
    // Year 0 is the year the chart shows; 004.002's only row is year 1, so it has no budget here.
    addBudget(QStringLiteral("003.001"), 0, QStringLiteral("-1200"));
    addBudget(QStringLiteral("004.001"), 0, QStringLiteral("0"));
    addBudget(QStringLiteral("004.002"), 1, QStringLiteral("900")); // next year only
    open();
    click(QStringLiteral("003.001"));
    EXPECT_EQ(label("Label1_11"), QStringLiteral("Budgeted income"));
    // The income budget is stored negative (−1200) yet shows as a positive R1,200.00.
    EXPECT_EQ(text("txtBudget"), QStringLiteral("R1,200.00"));
    EXPECT_TRUE(shown("txtBudget"));
    click(QStringLiteral("004.001"));
    EXPECT_EQ(label("Label1_11"), QStringLiteral("Budgeted expense"));
    // A zero row still counts as a budget, unlike having no row at all.
    EXPECT_EQ(text("txtBudget"), QStringLiteral("R0.00"));
    click(QStringLiteral("004.002"));
    EXPECT_EQ(label("Label1_11"), QStringLiteral("No budget"));
    EXPECT_FALSE(shown("txtBudget"));
    // Other account types show no budget line at all.
    click(QStringLiteral("002.001"));
    // The label is hidden outright, not just emptied.
    EXPECT_FALSE(shown("Label1_11"));
    EXPECT_FALSE(shown("txtBudget"));
}

// ---- the ledger view ----

TEST_F(ChartWindowTest, DoubleClickOpensTheLedgerOfAccountsOnly)
{
    smallChart();
    QStringList opened;
    LedgerViewHook::setHooks([&](const QString& accNo) { opened << accNo; }, {});
    open();
    // Only 002.001 and 003.002 are accounts. The group 002.000 and the root open nothing on
    // double-click.
    for (const char* accNo : {"002.000", "001.000", "002.001", "003.002"}) {
        click(QString::fromLatin1(accNo));
        // The signal is emitted directly, so no mouse timing is involved.
        Q_EMIT tree()->itemDoubleClicked(tree()->currentItem(), 0);
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("002.001"), QStringLiteral("003.002")}));
    // The Trans button opens the root's ledger too.
    click(QStringLiteral("001.000"));
    m_chart->findChild<QAction*>(QStringLiteral("Trans"))->trigger();
    EXPECT_EQ(opened.last(), QStringLiteral("001.000"));
}

// Enter on a node does what the double-click does, for a clerk at the keyboard.
TEST_F(ChartWindowTest, EnterOpensTheLedgerOfAccountsOnly)
{
    smallChart();
    QStringList opened;
    LedgerViewHook::setHooks([&](const QString& accNo) { opened << accNo; }, {});
    open();
    for (const char* accNo : {"002.000", "001.000", "002.001", "003.002"}) {
        click(QString::fromLatin1(accNo));
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Return);
    }
    // The current node is still 003.002, so keypad Enter opens it a second time.
    QTest::keyClick(tree(), Qt::Key_Enter);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("002.001"), QStringLiteral("003.002"), QStringLiteral("003.002")}));
}

TEST_F(ChartWindowTest, ReturningToTheChartClosesTheLedgerViewAndRefreshes)
{
    smallChart();
    // A real main window with an MDI area, so the chart and the view are subwindows and activating
    // the chart's subwindow is a true activation.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1000, 700);
    modCommon::SetMainWindow(&main, area);
    main.show();

    QPointer<QWidget> view;
    int unloads = 0;
    LedgerViewHook::setHooks(
        [&](const QString&) {
            // Makes the view once and shows it as a child, which takes activation away from the
            // chart.
            if (!view)
                view = new QWidget;
            modCommon::ShowChild(view);
        },
        [&] {
            // Counts each close request and closes the view's subwindow if the view still exists.
            ++unloads;
            if (view)
                view->parentWidget()->close();
        });
    auto* chart = new frmAccounts;
    QMdiSubWindow* sub = modCommon::ShowChild(chart);
    // Close requests made while the chart loads are left out of the count.
    const int atLoad = unloads;
    QTreeWidget* t = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItem* n : t->findItems(QStringLiteral("Electricity"), Qt::MatchRecursive))
        t->setCurrentItem(n);
    chart->findChild<QAction*>(QStringLiteral("Trans"))->trigger();
    ASSERT_TRUE(view);
    EXPECT_NE(area->activeSubWindow(), sub);

    // Posted while the view is up, so the 75.00 DR checked below can only come from a reread on
    // return.
    post(QStringLiteral("C"), QStringLiteral("004.001"), QStringLiteral("75"));
    area->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    // Returning to the chart asks exactly once for the view to close.
    EXPECT_EQ(unloads, atLoad + 1);
    // The wait lets the closed subwindow's view be destroyed before the QPointer is checked.
    QTest::qWait(50);
    EXPECT_FALSE(view);
    EXPECT_EQ(chart->findChild<QLineEdit*>(QStringLiteral("txtBalance"))->text(), QStringLiteral("75.00 DR "));
    // Detaches the stack-allocated main window from modCommon before it is destroyed, so later
    // tests cannot reach it.
    modCommon::SetMainWindow(nullptr, nullptr);
}

} // namespace
