/*
 * Opens the ledger view of one account on books built per test and checks what it shows and does.
 * It covers row order and running balance, header sorts, the balance tick box, toolbar states from
 * the account's type and the user's rights, the budget panel, the receipt menu, the detail dialog,
 * account picking, and clicks that must do nothing. Modal dialogs, popup menus and the account
 * picker run through EntryServices runners that tests replace, so they can count and answer them
 * without user input. WriteLock holds the file from outside, so the view's reads are refused and
 * the tests check what the view keeps. The last groups put the view in an MDI area and drive the
 * account picker with timed mouse events.
 */
#include "CaseName.h"
#include "EntryFixture.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "entry/LedgerRows.h"
#include "entry/LedgerViewRules.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmTransactionShow.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace LedgerViewRules;

namespace {

// The account most tests open; its name appears as "Bank" in the window title.
const QString Bank = QStringLiteral("005.012");

// Adds helpers that open the view and read its grid by object name; each test must fill the books
// before calling open().
class LedgerViewTest : public EntryFixture
{
protected:
    // Opens the view on the account as the chart does.
    std::unique_ptr<frmTransactions> open(const QString& accNo = Bank)
    {
        auto view = std::make_unique<frmTransactions>();
        // The unique_ptr owns the view, so a close must not delete it a second time.
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        view->setAccNo(accNo);
        view->resize(900, 500);
        view->show();
        return view;
    }
    static DataGrid* grid(frmTransactions& view) { return view.findChild<DataGrid*>(QStringLiteral("tdbGrid")); }
    static DataControl* data(frmTransactions& view) { return view.findChild<DataControl*>(QStringLiteral("datTrans")); }
    // One grid column's shown texts, top to bottom.
    static QStringList column(frmTransactions& view, int c)
    {
        QStringList out;
        DataGrid* g = grid(view);
        for (int r = 0; r < g->RowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }
    // Gives a point in viewport coordinates, where QTest mouse events on the grid's viewport are
    // delivered.
    static QPoint cellCentre(frmTransactions& view, int row, int c)
    {
        DataGrid* g = grid(view);
        return g->visualRect(g->model()->index(row, c)).center();
    }
    // Three bank lines on two dates: 9 and 10 on the same day.
    static void threeCheques()
    {
        smallBooks();
        TestBooks()
            .addTransaction(posted({.tNo = "10", .date = QDate(2024, 3, 5), .type = "C", .docNo = "B2",
                                    .lines = {{Bank, "-30"}, {"004.001", "30"}}}))
            .addTransaction(posted({.tNo = "9", .date = QDate(2024, 3, 5), .type = "C", .docNo = "C1",
                                    .lines = {{Bank, "-20"}, {"004.001", "20"}}}))
            .addTransaction(posted({.tNo = "2", .date = QDate(2024, 3, 1), .type = "D", .docNo = "A3",
                                    .lines = {{Bank, "100"}, {"003.001", "-100"}}}));
    }
};

TEST_F(LedgerViewTest, OpensInDateOrderWithTransactionNumbersAsNumbersAndStandsOnTheLastRow)
{
    threeCheques();
    auto view = open();
    // Compared as text, "10" sorts before "9", which would put B2 first; here the numbers are
    // compared as numbers.
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"A3", "C1", "B2"})) << "TNo 10 comes after 9 on one date";
    // Row 2 is the last of the three rows.
    EXPECT_EQ(grid(*view)->Row(), 2);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Transactions - 005.012 - Bank"));
    // The balance is 100, then 100 − 20 = 80, then 80 − 30 = 50. Each shown value ends in "DR "
    // with a trailing space.
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"100.00 DR ", "80.00 DR ", "50.00 DR "}));
}

// A transaction without a date comes first, and one with a time of day after one of the same
// day without, whatever their numbers.
TEST_F(LedgerViewTest, DateOrderTakesAMissingDateFirstAndATimeOfDayAfterMidnight)
{
    threeCheques();
    // With TNo 2 undated and TNo 9 moved to noon, the order becomes A3, then B2 at midnight, then
    // C1 at noon. The balances are 100, 70 and 50.
    exec(QStringLiteral("UPDATE Transactions SET TDate = Null WHERE TNo = '2'"));
    exec(QStringLiteral("UPDATE Transactions SET TDate = #03/05/2024 12:00:00# WHERE TNo = '9'"));
    auto view = open();
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"A3", "B2", "C1"}));
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"100.00 DR ", "70.00 DR ", "50.00 DR "}));
}

// Lines far apart among the transactions, and dated against the order of their numbers.
TEST_F(LedgerViewTest, DateOrderOfLinesFarApartAmongTheTransactions)
{
    smallBooks();
    TestBooks books;
    // Only n = 20, 40 and 60 post to the bank, and each is dated 60 − n days after 1 January. D60
    // is therefore the earliest, although it has the highest number. The balances run 60, 100,
    // 120.
    for (int n = 1; n <= 60; ++n) {
        const QString account = n % 20 == 0 ? Bank : QStringLiteral("003.001");
        books.addTransaction(posted({.tNo = QString::number(n), .date = QDate(2024, 1, 1).addDays(60 - n),
                                     .type = "J", .docNo = QStringLiteral("D%1").arg(n),
                                     .lines = {{account, Currency::fromWhole(n)}, {"004.001", Currency::fromWhole(-n)}}}));
    }
    auto view = open();
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"D60", "D40", "D20"}));
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"60.00 DR ", "100.00 DR ", "120.00 DR "}));
}

TEST_F(LedgerViewTest, DebitCreditAndBalanceForPositiveNegativeZeroAndNullAmounts)
{
    smallBooks();
    TestBooks()
        .addTransaction(posted({.tNo = "1", .date = QDate(2024, 1, 1), .type = "J", .docNo = "P",
                                .lines = {{Bank, "100"}}}))
        .addTransaction(posted({.tNo = "2", .date = QDate(2024, 1, 2), .type = "J", .docNo = "N",
                                .lines = {{Bank, "-150.5"}}}))
        .addTransaction(posted({.tNo = "3", .date = QDate(2024, 1, 3), .type = "J", .docNo = "Z",
                                .lines = {{Bank, "0"}}}))
        .addTransaction(posted({.tNo = "4", .date = QDate(2024, 1, 4), .type = "J", .docNo = "U",
                                .lines = {{Bank, {}}}}))
        .addTransaction(posted({.tNo = "5", .date = QDate(2024, 1, 5), .type = "J", .docNo = "E",
                                .lines = {{Bank, "50.5"}}}));
    auto view = open();
    // Positive amounts show as debits and negative ones as credits; zero and null amounts leave
    // both columns blank.
    EXPECT_EQ(column(*view, DebitColumn), (QStringList{"100.00", "", "", "", "50.50"}));
    EXPECT_EQ(column(*view, CreditColumn), (QStringList{"", "150.50", "", "", ""}));
    // The running balance goes 100 DR, then −50.50 CR. Zero and null amounts leave it unchanged.
    // The final +50.50 brings it to exactly 0, shown as "0.00" with neither DR nor CR.
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"100.00 DR ", "50.50 CR ", "50.50 CR ", "50.50 CR ", "0.00"}));

    // Below zero red; zero, exactly, and above blue.
    DataGrid* g = grid(*view);
    // Asks the grid's style hook how it would paint the balance cell of a row and returns the
    // foreground colour.
    auto colour = [g](int row) {
        GridBase::CellStyle style;
        g->cellStyleHook()(row, BalanceColumn, style);
        return style.fore;
    };
    EXPECT_EQ(colour(0), QColor(0, 0, 255));
    EXPECT_EQ(colour(1), QColor(255, 0, 0));
    EXPECT_EQ(colour(4), QColor(0, 0, 255)) << "a zero balance is never a red zero";
    // The stored balance must equal a default Currency, not merely print as 0.00.
    EXPECT_EQ(view->Balances().At(4), Currency());
}

struct SortCase
{
    const char* name;
    int column;
    const char* docNos; // top to bottom
    const char* balances;
};

class LedgerSort : public LedgerViewTest, public ::testing::WithParamInterface<SortCase>
{
};

// Clicks one header on the three cheques and checks the row order, the balances recomputed in that
// order and the current row.
TEST_P(LedgerSort, HeaderClickSortsAndTheBalanceFollowsTheOrder)
{
    const SortCase& c = GetParam();
    threeCheques();
    auto view = open();
    Q_EMIT grid(*view)->HeadClick(c.column);
    EXPECT_EQ(column(*view, DocNoColumn).join(u','), QString::fromLatin1(c.docNos));
    EXPECT_EQ(column(*view, BalanceColumn).join(u','), QString::fromLatin1(c.balances));
    EXPECT_EQ(grid(*view)->Row(), 0) << "after a re-sort the first row is current";
}

// Type puts the two C rows before D, giving 30 CR, 50 CR, then 50 DR. DocNo gives 100, 70, 50.
// Debit and Balance leave the date order.
INSTANTIATE_TEST_SUITE_P(
    Columns, LedgerSort,
    ::testing::Values(SortCase{"Date", DateColumn, "A3,C1,B2", "100.00 DR ,80.00 DR ,50.00 DR "},
                      SortCase{"Type", TypeColumn, "B2,C1,A3", "30.00 CR ,50.00 CR ,50.00 DR "},
                      SortCase{"DocNo", DocNoColumn, "A3,B2,C1", "100.00 DR ,70.00 DR ,50.00 DR "},
                      SortCase{"Debit", DebitColumn, "A3,C1,B2", "100.00 DR ,80.00 DR ,50.00 DR "},
                      SortCase{"Balance", BalanceColumn, "A3,C1,B2", "100.00 DR ,80.00 DR ,50.00 DR "}),
    CaseName());

// The status sorts alone (Null first), the detail before the date, the credit by date.
TEST_F(LedgerViewTest, StatusDetailAndCreditHeadersSortTheRows)
{
    // Status gives X2 (none), X3 (C), X1 (R). Detail gives Eskom's X3 first, then both Water rows
    // by date (2 March, 9 March). Credit gives the date order X2, X3, X1.
    smallBooks();
    const QString expense = QStringLiteral("004.001");
    TestBooks()
        .addTransaction(posted({.tNo = "3", .date = QDate(2024, 3, 9), .type = "C", .docNo = "X1", .detail = "Water",
                                .status = "R", .lines = {{Bank, "-10"}, {expense, "10"}}}))
        .addTransaction(posted({.tNo = "4", .date = QDate(2024, 3, 2), .type = "C", .docNo = "X2", .detail = "Water",
                                .lines = {{Bank, "-20"}, {expense, "20"}}}))
        .addTransaction(posted({.tNo = "5", .date = QDate(2024, 3, 5), .type = "C", .docNo = "X3", .detail = "Eskom",
                                .status = "C", .lines = {{Bank, "-30"}, {expense, "30"}}}));
    auto view = open();
    Q_EMIT grid(*view)->HeadClick(StatusColumn);
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"X2", "X3", "X1"}));
    Q_EMIT grid(*view)->HeadClick(DetailColumn);
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"X3", "X2", "X1"})) << "one detail in date order";
    Q_EMIT grid(*view)->HeadClick(CreditColumn);
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"X2", "X3", "X1"}));
}

TEST_F(LedgerViewTest, UntickedRunningBalanceBlanksOnlyTheBalanceAlsoAfterAResort)
{
    threeCheques();
    auto view = open();
    auto* box = child<QCheckBox>(*view, QStringLiteral("chkBalance"));
    ASSERT_TRUE(box->isChecked());
    // Unticking blanks the balance column while the debit column still shows.
    box->click();
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"", "", ""}));
    EXPECT_EQ(column(*view, DebitColumn), (QStringList{"100.00", "", ""}));
    Q_EMIT grid(*view)->HeadClick(DocNoColumn);
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"", "", ""}));
    // After the DocNo sort the rows are A3, B2, C1, so the credits read blank, 30.00, 20.00.
    EXPECT_EQ(column(*view, CreditColumn), (QStringList{"", "30.00", "20.00"}));
    EXPECT_FALSE(box->isChecked()) << "the box keeps its state through a re-sort";
    box->click();
    // Ticking again computes balances in the current DocNo order: 100, 100 − 30 = 70, 70 − 20 =
    // 50.
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"100.00 DR ", "70.00 DR ", "50.00 DR "}));
}

struct ButtonCase
{
    const char* name;
    int accType;
    bool allRights;
    const char* missingRight; // setter name of the one right withheld, or ""
    const char* enabled;      // the enabled keys, in toolbar order
};

class LedgerButtons : public LedgerViewTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(LedgerButtons, ToolbarFollowsTypeAndRights)
{
    const ButtonCase& c = GetParam();
    clsUser user;
    // Each of the six rights is set to allRights through its member setter.
    for (auto set : {&clsUser::setBudgets, &clsUser::setCheques, &clsUser::setReceipts, &clsUser::setJournals,
                     &clsUser::setDeposits, &clsUser::setRecon})
        (user.*set)(c.allRights);
    const QString missing = QString::fromLatin1(c.missingRight);
    // Only Recon, Receipts and Budgets are recognised here; an empty missingRight withholds
    // nothing.
    if (missing == QLatin1String("Recon"))
        user.setRecon(false);
    if (missing == QLatin1String("Receipts"))
        user.setReceipts(false);
    if (missing == QLatin1String("Budgets"))
        user.setBudgets(false);
    // ButtonStates works from the type and the user alone, so no view is opened.
    const QMap<QString, bool> states = ButtonStates(c.accType, user);
    QStringList enabled;
    // A key missing from the map counts as disabled, because value() returns false for it.
    for (const char* key : {"Account", "Budget", "Cheque", "Receipt", "Journal", "Deposit", "Recon", "PrevTrans", "Exit"})
        if (states.value(QString::fromLatin1(key)))
            enabled << QString::fromLatin1(key);
    EXPECT_EQ(enabled.join(u','), QString::fromLatin1(c.enabled));
    EXPECT_FALSE(states.contains(QStringLiteral("Filter")));
}

INSTANTIATE_TEST_SUITE_P(
    TypesAndRights, LedgerButtons,
    ::testing::Values(ButtonCase{"Bank", 110, true, "", "Account,Cheque,Journal,Recon,PrevTrans,Exit"},
                      ButtonCase{"BankWithoutRecon", 110, true, "Recon", "Account,Cheque,Journal,PrevTrans,Exit"},
                      ButtonCase{"BankWithoutRights", 110, false, "", "Account,PrevTrans,Exit"},
                      ButtonCase{"Cash", 120, true, "", "Account,Receipt,Journal,Deposit,Exit"},
                      ButtonCase{"CashWithoutReceipts", 120, true, "Receipts", "Account,Journal,Deposit,Exit"},
                      ButtonCase{"Income", 3, true, "", "Account,Budget,Journal,Exit"},
                      ButtonCase{"IncomeWithoutBudgets", 3, true, "Budgets", "Account,Journal,Exit"},
                      ButtonCase{"Liability", 100, true, "", "Account,Journal,Exit"}),
    CaseName());

TEST_F(LedgerViewTest, ToolbarOfTheViewFollowsTheLoggedInUser)
{
    smallBooks();
    // Only the Recon right is taken from the logged-in user. The rest of the assertions follow
    // from the bank account's type.
    CurrentUser.setRecon(false);
    auto view = open();
    auto enabled = [&](const char* key) { return view->findChild<QAction*>(QString::fromLatin1(key))->isEnabled(); };
    EXPECT_TRUE(enabled("Cheque"));
    EXPECT_FALSE(enabled("Recon")) << "no Recon right, even on a bank account";
    EXPECT_TRUE(enabled("PrevTrans"));
    EXPECT_FALSE(enabled("Receipt"));
    EXPECT_FALSE(enabled("Deposit"));
}

struct BudgetCase
{
    const char* name;
    int language;
    const char* total; // empty: no budget row
    const char* text;
};

class LedgerBudget : public LedgerViewTest, public ::testing::WithParamInterface<BudgetCase>
{
};

// A budget row for year 0 is written only when total is non-empty. A negative total reads as
// income and a positive one as expense, each shown without its sign after "R".
TEST_P(LedgerBudget, StatusPanelShowsTheBudget)
{
    const BudgetCase& c = GetParam();
    smallBooks();
    AppLanguage.setLanguage(c.language);
    if (*c.total)
        exec(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES ('003.001', 0, ?)"),
             {QString::fromLatin1(c.total).toDouble()});
    // A year-1 row of 999 is written in every case. The NoBudget case still expects an empty
    // panel, so only the year-0 row counts.
    exec(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES ('003.001', 1, 999)"));
    auto view = open(QStringLiteral("003.001"));
    EXPECT_EQ(child<QLabel>(*view, QStringLiteral("Panel1"))->text(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LedgerBudget,
    ::testing::Values(BudgetCase{"AfrikaansIncome", 0, "-1200", "Begrote inkomste = R1200.00"},
                      BudgetCase{"AfrikaansExpense", 0, "500", "Begrote uitgawe = R500.00"},
                      BudgetCase{"EnglishIncome", 1, "-1200", "Budgeted income = R1200.00"},
                      BudgetCase{"EnglishExpense", 1, "500", "Budgeted expense = R500.00"},
                      BudgetCase{"NoBudget", 1, "", ""}),
    CaseName());

TEST_F(LedgerViewTest, ReceiptMenuOpensOnReceiptsOnlyAndReprintsWhateverTheOption)
{
    smallBooks();
    // ReceiptPrint is set to 1, yet a reprint is still expected below: the menu's reprint ignores
    // this option.
    AppOptions.Item(QStringLiteral("ReceiptPrint")).setOptValue(QStringLiteral("1"));
    TestBooks()
        .addTransaction(posted({.tNo = "1", .date = QDate(2024, 1, 1), .type = "C", .docNo = "100",
                                .lines = {{"005.013", "-10"}, {"004.001", "10"}}}))
        .addTransaction(posted({.tNo = "2", .date = QDate(2024, 1, 2), .type = "R", .docNo = "R7", .detail = "J Smit",
                                .lines = {{"005.013", "25"}, {"003.001", "-25"}}}));
    int popups = 0;
    // Stands in for the popup and answers as if the user chose the reprint item, found by name in
    // the menu passed in.
    EntryServices::setPopupRunner([&popups](QMenu& menu, const QPoint&) {
        ++popups;
        return menu.findChild<QAction*>(QStringLiteral("mnuRcPrint"));
    });
    auto view = open(QStringLiteral("005.013"));
    QWidget* cells = grid(*view)->viewport();
    // Row 0 is the cheque of 1 January and row 1 the receipt of 2 January; only the receipt may
    // open the menu.
    QTest::mouseClick(cells, Qt::RightButton, {}, cellCentre(*view, 0, DetailColumn));
    EXPECT_EQ(popups, 0) << "a cheque opens no menu";
    QTest::mouseClick(cells, Qt::RightButton, {}, cellCentre(*view, 1, DetailColumn));
    EXPECT_EQ(popups, 1);
    // m_previews records print previews; one means the chosen reprint ran.
    ASSERT_EQ(m_previews.shown().size(), 1u) << "reprinted although ReceiptPrint is 1";
}

TEST_F(LedgerViewTest, AfterTheDetailClosesTheViewIsRequeriedAndStandsOnThatTransaction)
{
    threeCheques();
    qint32 shown = 0;
    // While the detail runs, this records which TNo it shows and adds a later transaction.
    // Accepting then lets the view re-query and pick up the new row.
    EntryServices::setModalRunner([&shown](QDialog& dialog) {
        shown = static_cast<frmTransactionShow&>(dialog).TNo();
        // Meanwhile a later posting arrives.
        TestBooks().addTransaction(posted({.tNo = "11", .date = QDate(2024, 4, 1), .type = "J", .docNo = "D4",
                                           .lines = {{Bank, "5"}}}));
        return int(QDialog::Accepted);
    });
    auto view = open();
    QTest::mouseDClick(grid(*view)->viewport(), Qt::LeftButton, {}, cellCentre(*view, 1, DetailColumn));
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(grid(*view)->RowCount(), 4) << "re-queried";
    EXPECT_EQ(data(*view)->Value(QStringLiteral("TNo")).toString(), QStringLiteral("9"));
    // TNo 11 is dated after the others, so TNo 9 stays on row 1 after the re-query.
    EXPECT_EQ(grid(*view)->Row(), 1);
}

// Enter on a line opens its detail, as the double-click does.
TEST_F(LedgerViewTest, EnterOnALineOpensItsDetail)
{
    threeCheques();
    qint32 shown = 0;
    EntryServices::setModalRunner([&shown](QDialog& dialog) {
        shown = static_cast<frmTransactionShow&>(dialog).TNo();
        return int(QDialog::Rejected);
    });
    auto view = open();
    grid(*view)->setFocus();
    // Row 1 is C1, TNo 9; the Return key must open that row's detail.
    grid(*view)->setCurrentIndex(grid(*view)->model()->index(1, DetailColumn));
    QTest::keyClick(grid(*view), Qt::Key_Return);
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(grid(*view)->Row(), 1);
}

TEST_F(LedgerViewTest, EmptyLedgerAndPlaceholderRowsIgnoreClicks)
{
    smallBooks();
    int dialogs = 0;
    int popups = 0;
    // The comma expressions count the call and then answer Rejected or no action.
    EntryServices::setModalRunner([&dialogs](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    EntryServices::setPopupRunner([&popups](QMenu&, const QPoint&) { return ++popups, static_cast<QAction*>(nullptr); });
    {
        auto view = open();
        EXPECT_EQ(grid(*view)->RowCount(), 0);
        // Clicks at (20, 10) on an empty grid hit no row.
        QTest::mouseDClick(grid(*view)->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseClick(grid(*view)->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    }
    // The 1 January 1900 date makes this row a placeholder. A double-click and a right-click on it
    // must open nothing and show no message.
    TestBooks().addTransaction(posted({.tNo = "OLD7", .date = QDate(1900, 1, 1), .type = "R", .docNo = "X",
                                       .lines = {{Bank, "12"}}}));
    auto view = open();
    ASSERT_EQ(grid(*view)->RowCount(), 1);
    QTest::mouseDClick(grid(*view)->viewport(), Qt::LeftButton, {}, cellCentre(*view, 0, DetailColumn));
    QTest::mouseClick(grid(*view)->viewport(), Qt::RightButton, {}, cellCentre(*view, 0, DetailColumn));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(popups, 0);
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(LedgerViewTest, CancelledAccountPickKeepsTheViewAndAPickMovesIt)
{
    threeCheques();
    std::optional<EntryServices::PickedAccount> answer;
    // An empty optional stands for a cancelled pick, and the view must stay on its account and
    // rows.
    EntryServices::setAccountPicker([&answer](QWidget*) { return answer; });
    auto view = open();
    view->findChild<QAction*>(QStringLiteral("Account"))->trigger();
    EXPECT_EQ(view->AccNo(), Bank);
    EXPECT_EQ(grid(*view)->RowCount(), 3);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Transactions - 005.012 - Bank"));

    answer = EntryServices::PickedAccount{QStringLiteral("004.001"), QStringLiteral("Electricity")};
    view->findChild<QAction*>(QStringLiteral("Account"))->trigger();
    // 004.001 holds only the expense lines of the two cheques, so it shows two rows. Its toolbar
    // follows that account: Budget on, Cheque off.
    EXPECT_EQ(grid(*view)->RowCount(), 2);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Transactions - 004.001 - Electricity"));
    EXPECT_TRUE(view->findChild<QAction*>(QStringLiteral("Budget"))->isEnabled());
    EXPECT_FALSE(view->findChild<QAction*>(QStringLiteral("Cheque"))->isEnabled());
}

// What the view shows: its rows, the current row, the balances, the caption and the actions
// that work.
struct ViewState
{
    QStringList docNos;
    QStringList balances;
    int row = -1;
    QString title;
    QStringList enabled;

    // The defaulted comparison checks all five fields, so one EXPECT_EQ compares whole view
    // states. PrintTo below makes a failure print them readably.
    bool operator==(const ViewState&) const = default;
};

void PrintTo(const ViewState& s, std::ostream* out)
{
    *out << s.docNos.join(u',').toStdString() << " / " << s.balances.join(u',').toStdString() << " / row " << s.row
         << " / " << s.title.toStdString() << " / " << s.enabled.join(u',').toStdString();
}

// Lists the enabled actions in the same key order as the toolbar test.
QStringList EnabledActions(const frmTransactions& view)
{
    QStringList out;
    for (const char* key : {"Account", "Budget", "Cheque", "Receipt", "Journal", "Deposit", "Recon", "PrevTrans", "Exit"})
        if (view.findChild<QAction*>(QString::fromLatin1(key))->isEnabled())
            out << QString::fromLatin1(key);
    return out;
}

// Runs three rounds of events and deferred deletes. Work done in one round can post more events,
// and later rounds let that work finish too.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A reading action of the view while another program holds the file past the lock wait.
struct ReadRefusedCase
{
    const char* name;
    const char* accNo;
    // The other program takes the file while the dialog the action opens runs, else before it.
    bool whileItsDialogRuns;
    // Performs the action on the view under test.
    std::function<void(frmTransactions&)> act;
};

// Gives gtest a name to print for the parameter, since a std::function member cannot be printed.
std::ostream& operator<<(std::ostream& os, const ReadRefusedCase& c)
{
    return os << c.name;
}

// Returns a closure that triggers the action with the given object name.
std::function<void(frmTransactions&)> Trigger(const char* key)
{
    return [key](frmTransactions& v) { v.findChild<QAction*>(QString::fromLatin1(key))->trigger(); };
}

// Double-clicks the detail cell of row 1, which on the bank is C1, TNo 9.
void DoubleClickRow1(frmTransactions& v)
{
    DataGrid* g = v.findChild<DataGrid*>(QStringLiteral("tdbGrid"));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, DetailColumn)).center());
}

class LedgerReadRefused : public LedgerViewTest, public ::testing::WithParamInterface<ReadRefusedCase>
{
protected:
    ViewState state(frmTransactions& view)
    {
        return {column(view, DocNoColumn), column(view, BalanceColumn), grid(view)->Row(), view.windowTitle(),
                EnabledActions(view)};
    }
};

// Refused, the view says so once and shows what it showed: its rows, the row the user stood on,
// the balances and the account's buttons.
TEST_P(LedgerReadRefused, ShowsTheRefusalOnceAndKeepsTheView)
{
    const ReadRefusedCase& c = GetParam();
    threeCheques();
    // The picker always answers 004.001, so in the AccountSwitch case the view would move there if
    // its read were not refused.
    EntryServices::setAccountPicker([](QWidget*) {
        return std::optional(EntryServices::PickedAccount{QStringLiteral("004.001"), QStringLiteral("Electricity")});
    });
    const QString accNo = QString::fromLatin1(c.accNo);
    auto view = open(accNo);
    // Standing on row 1 rather than the last row shows whether the view loses the user's row when
    // its read is refused.
    data(*view)->setCurrentRow(1);
    const ViewState before = state(*view);
    // The bank holds three lines and 004.001 two.
    ASSERT_EQ(before.docNos.size(), accNo == Bank ? 3 : 2);
    {
        // The lock is held either from inside the dialog runner, so only reads after the dialog
        // are refused, or from before the action. It is released at the end of the block.
        std::optional<WriteLock> lock;
        if (c.whileItsDialogRuns)
            EntryServices::setModalRunner([&lock, this](QDialog&) {
                lock.emplace(m_db.path(), true);
                return int(QDialog::Rejected);
            });
        else
            lock.emplace(m_db.path(), true);
        c.act(*view);
        // In the whileItsDialogRuns cases this also proves the action reached its dialog.
        ASSERT_TRUE(lock) << "the file was never held";
        Settle();
    }
    Settle();
    EXPECT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->AccNo(), accNo);
    EXPECT_EQ(state(*view), before);
    // The balance list must still have one entry per row kept.
    EXPECT_EQ(view->Balances().Count(), before.docNos.size());
    // No reconciliation window may remain after a refusal.
    EXPECT_EQ(frmRecon::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, LedgerReadRefused,
    ::testing::Values(ReadRefusedCase{"RefreshAfterRecon", "005.012", false, Trigger("Recon")},
                      ReadRefusedCase{"RefreshAfterEntry", "005.012", true, Trigger("Journal")},
                      ReadRefusedCase{"RefreshAfterDetail", "005.012", true, DoubleClickRow1},
                      ReadRefusedCase{"DetailRefusedAtItsLoad", "005.012", false, DoubleClickRow1},
                      ReadRefusedCase{"Sort", "005.012", false,
                                      [](frmTransactions& v) {
                                          Q_EMIT v.findChild<DataGrid*>(QStringLiteral("tdbGrid"))->HeadClick(DocNoColumn);
                                      }},
                      ReadRefusedCase{"BudgetRefusedAtItsLoad", "004.001", false, Trigger("Budget")},
                      ReadRefusedCase{"AccountSwitch", "005.012", false, Trigger("Account")}),
    CaseName());

// The rows read again on their own (a requery without a read before it), refused: the rows,
// their order and their balances stay.
TEST_F(LedgerViewTest, RowsWhoseRereadIsRefusedStayAsTheyWere)
{
    threeCheques();
    // Works with LedgerRows directly, without a view, to check what a refused read leaves behind.
    LedgerRows rows;
    rows.Show(LedgerRows::Read(Bank, DateOrder()));
    // The first re-query runs unlocked and must succeed; the locked one below throws.
    rows.Requery();
    ASSERT_EQ(rows.Count(), 3);
    {
        WriteLock lock(m_db.path(), true);
        EXPECT_THROW(rows.Requery(), DaoError);
        // A fresh read in another order is refused too. The rows already held must keep their date
        // order.
        EXPECT_THROW(LedgerRows::Read(Bank, SortClause(DocNoColumn)), DaoError);
    }
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Order(), DateOrder());
    // Row 2's balance is still 100 − 20 − 30 = 50.
    EXPECT_EQ(rows.Balances().At(2), Currency::fromWhole(50));
    EXPECT_EQ(rows.Value(0, LedgerRows::DocNo).toString(), QStringLiteral("A3"));
}

// A damaged page met by the view's re-read is no refusal to try again: the program ends saying so.
TEST_F(LedgerViewTest, ADamagedPageMetByAReReadEndsTheProgram)
{
    threeCheques();
    auto view = open();
    // The main database is closed, TLines is damaged on disk and the file is opened again, so the
    // view's next read meets the damage.
    MainDatabase->Close();
    DamageTable(m_db.path(), "TLines");
    TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));
    // Here the re-read ends the program with ProgramEnded instead of showing a refusal and keeping
    // the view.
    EXPECT_THROW(Q_EMIT grid(*view)->HeadClick(DocNoColumn), ProgramEnded);
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_TRUE(m_boxes.shown().at(0).prompt.startsWith(QStringLiteral("Error 3343 - ")))
        << m_boxes.shown().at(0).prompt.toStdString();
}

// Refused at its load, the view shows it once and closes, having offered nothing the account
// and the rights were not read for.
TEST_F(LedgerViewTest, ALoadRefusedByTheFileShowsItOnceAndClosesOfferingNothing)
{
    threeCheques();
    std::unique_ptr<frmTransactions> view;
    {
        WriteLock lock(m_db.path(), true);
        // The lock is taken before open(), so the view's first read is refused.
        view = open();
        Settle();
    }
    Settle();
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_TRUE(m_boxes.shown().at(0).prompt.contains(QStringLiteral("locked"))) << m_boxes.shown().at(0).prompt.toStdString();
    EXPECT_FALSE(view->isVisible());
    // Only these three stay enabled, because neither the account's type nor the user's rights
    // could be read.
    EXPECT_EQ(EnabledActions(*view), (QStringList{"Account", "Journal", "Exit"}));
}

// An action the account's type or the user's rights do not allow does nothing when it is
// triggered, whatever the toolbar shows: also after a load the file refused, once it is free.
struct RefusedActionCase
{
    const char* name;
    const char* accNo;
    const char* key;
    // When true, the Cheques right is taken from the logged-in user.
    bool withoutCheques;
    // When true, the view is opened while the file is locked, and the lock is released before the
    // action.
    bool loadRefused;
    bool runs;
};

std::ostream& operator<<(std::ostream& os, const RefusedActionCase& c)
{
    return os << c.name;
}

class LedgerActionAllowed : public LedgerViewTest, public ::testing::WithParamInterface<RefusedActionCase>
{
};

TEST_P(LedgerActionAllowed, TheActionRunsOnlyWhereItsButtonWouldBeEnabled)
{
    const RefusedActionCase& c = GetParam();
    smallBooks();
    if (c.withoutCheques)
        CurrentUser.setCheques(false);
    int dialogs = 0;
    EntryServices::setModalRunner([&dialogs](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    std::unique_ptr<frmTransactions> view;
    {
        std::optional<WriteLock> lock;
        if (c.loadRefused)
            lock.emplace(m_db.path(), true);
        view = open(QString::fromLatin1(c.accNo));
        Settle();
    }
    // Any refusal box from the locked load is counted here, so only boxes from the action itself
    // are compared below.
    const size_t boxes = m_boxes.shown().size();
    QAction* action = view->findChild<QAction*>(QString::fromLatin1(c.key));
    // Forcing the action on bypasses the toolbar, so the handler itself must refuse what is not
    // allowed.
    action->setEnabled(true);
    action->trigger();
    Settle();
    // Counts as run if a dialog went through the runner or a reconciliation window exists.
    const bool ran = dialogs > 0 || frmRecon::Instance() != nullptr;
    EXPECT_EQ(ran, c.runs);
    EXPECT_EQ(m_boxes.shown().size(), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    TypesRightsAndRefusals, LedgerActionAllowed,
    ::testing::Values(RefusedActionCase{"ChequeWithTheRight", "005.012", "Cheque", false, false, true},
                      RefusedActionCase{"ChequeWithoutTheRight", "005.012", "Cheque", true, false, false},
                      RefusedActionCase{"ChequeWithoutTheRightAfterARefusedLoad", "005.012", "Cheque", true, true, false},
                      RefusedActionCase{"ChequeOnCash", "005.013", "Cheque", false, false, false},
                      RefusedActionCase{"ReconOnCash", "005.013", "Recon", false, false, false},
                      RefusedActionCase{"BudgetOnBank", "005.012", "Budget", false, false, false}),
    CaseName());

// The ledger view as the main window holds it, beside another child window whose activation
// closes the view, as the chart of accounts' does.
struct DialogOpener
{
    const char* name;
    std::function<void(frmTransactions&)> open;
    // The box typed into before the keys come; empty for a dialog without one.
    const char* typedBox;
};

std::ostream& operator<<(std::ostream& os, const DialogOpener& c)
{
    return os << c.name;
}

// Puts a plain widget, standing as the chart, and the view into one MDI area. Activating the chart
// closes the view's sub-window.
class LedgerViewInArea : public LedgerViewTest
{
protected:
    LedgerViewInArea()
    {
        threeCheques();
        m_area.resize(1000, 700);
        // The area takes ownership of the new widget inside its sub-window.
        m_chart = m_area.addSubWindow(new QWidget);
        m_chart->show();
        m_area.show();
        // Created with new because the area owns it. m_view, a QPointer, becomes null once it is
        // deleted.
        m_view = new frmTransactions;
        m_view->setAccNo(Bank);
        m_viewWindow = m_area.addSubWindow(m_view);
        m_viewWindow->show();
        m_area.setActiveSubWindow(m_viewWindow);
        // Closes the view whenever the chart becomes active, so a Ctrl+Tab that reached the area
        // would close the view.
        QObject::connect(&m_area, &QMdiArea::subWindowActivated, &m_area, [this](QMdiSubWindow* active) {
            if (active == m_chart && m_viewWindow)
                m_viewWindow->close();
        });
    }

    // Processes events and deferred deletes, so closed windows are destroyed and their QPointers
    // turn null.
    static void deleteClosedWindows()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMdiArea m_area;
    QMdiSubWindow* m_chart = nullptr;
    QPointer<frmTransactions> m_view;
    QPointer<QMdiSubWindow> m_viewWindow;
};

class DialogOfTheView : public LedgerViewInArea, public ::testing::WithParamInterface<DialogOpener>
{
};

TEST_P(DialogOfTheView, CtrlTabInADialogOfTheViewKeepsTheViewAndTheTypingUntilTheDialogEnds)
{
    const DialogOpener& c = GetParam();
    bool checked = false;
    // The zero timer fires inside the dialog's modal loop, after open() below has shown the
    // dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QLineEdit* typed = *c.typedBox ? dialog->findChild<QLineEdit*>(QString::fromLatin1(c.typedBox)) : nullptr;
        if (typed)
            typed->setText(QStringLiteral("Eskom"));
        QWidget* keys = typed ? static_cast<QWidget*>(typed) : dialog;
        // Ctrl+Tab is the key that switches MDI child windows. The dialog must keep the keys and
        // the typed text, and the view must survive.
        QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
        deleteClosedWindows();
        EXPECT_EQ(m_area.activeSubWindow(), m_chart) << "the keys reached the other child window";
        EXPECT_FALSE(m_view.isNull()) << "the view was destroyed under its dialog";
        EXPECT_TRUE(dialog->isVisible());
        if (typed) {
            EXPECT_EQ(typed->text(), QStringLiteral("Eskom"));
        }
        checked = true;
        if (typed)
            m_boxes.answerMsgBox(BoxCodes::Yes); // discard what was typed
        dialog->reject();
    });
    // Blocks in the dialog until the timer body rejects it, so the checks there run first.
    c.open(*m_view);
    EXPECT_TRUE(checked);
    deleteClosedWindows();
    // The chart is active when the dialog ends, so the view closes at that point.
    EXPECT_TRUE(m_view.isNull()) << "the other child window is active: the view closes once its dialog ended";
    EXPECT_TRUE(m_viewWindow.isNull());
}

TEST_F(LedgerViewInArea, AViewMadeActiveAgainWhileItsDialogRanStaysOpen)
{
    QTimer::singleShot(0, [this] {
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The chart is activated and the view made active again before the dialog ends, so the
        // view must stay open afterwards.
        m_area.setActiveSubWindow(m_chart);
        m_area.setActiveSubWindow(m_viewWindow);
        dialog->reject();
    });
    m_view->findChild<QAction*>(QStringLiteral("Journal"))->trigger();
    deleteClosedWindows();
    ASSERT_FALSE(m_view.isNull());
    EXPECT_TRUE(m_view->isVisible());
}

TEST_F(LedgerViewInArea, ExitClosesTheViewAtOnce)
{
    m_view->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    deleteClosedWindows();
    EXPECT_TRUE(m_view.isNull());
    EXPECT_TRUE(m_viewWindow.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOfTheView,
    ::testing::Values(
        DialogOpener{"ChequeEntry", [](frmTransactions& v) { v.findChild<QAction*>(QStringLiteral("Cheque"))->trigger(); },
                     "txtDetail"},
        DialogOpener{"JournalEntry", [](frmTransactions& v) { v.findChild<QAction*>(QStringLiteral("Journal"))->trigger(); },
                     "txtNotes"},
        DialogOpener{"TransactionDetail",
                     [](frmTransactions& v) {
                         DataGrid* g = v.findChild<DataGrid*>(QStringLiteral("tdbGrid"));
                         QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                                            g->visualRect(g->model()->index(1, DetailColumn)).center());
                     },
                     ""},
        DialogOpener{"AccountPicker", [](frmTransactions& v) { v.findChild<QAction*>(QStringLiteral("Account"))->trigger(); },
                     ""}),
    CaseName());

class LedgerPickTest : public LedgerViewTest
{
protected:
    // The Account button, and a click on Bank in the picker at time "at"; gives the click's
    // place on the screen.
    QPoint pickBankByClick(frmTransactions& view, quint64 at)
    {
        QPoint screen;
        QTimer::singleShot(0, [&screen, at] {
            auto* tree = QApplication::activeModalWidget()->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
            QTreeWidgetItem* bank = tree->findItems(QStringLiteral("Bank"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
            const QPoint local = tree->visualItemRect(bank).center();
            screen = tree->viewport()->mapToGlobal(local);
            sendMouse(tree->viewport(), QEvent::MouseButtonPress, local, screen, at);
            sendMouse(tree->viewport(), QEvent::MouseButtonRelease, local, screen, at + 60);
        });
        view.findChild<QAction*>(QStringLiteral("Account"))->trigger();
        // The pick must have moved the view to the bank.
        EXPECT_EQ(view.AccNo(), Bank);
        return screen;
    }
    // A double-click on the ledger's first row, landing on the screen at "screen".
    void doubleClickRow(frmTransactions& view, QPoint screen, quint64 at)
    {
        QWidget* cells = grid(view)->viewport();
        const QPoint row = cellCentre(view, 0, DetailColumn);
        sendMouse(cells, QEvent::MouseButtonPress, row, screen, at);
        sendMouse(cells, QEvent::MouseButtonDblClick, row, screen, at);
        sendMouse(cells, QEvent::MouseButtonRelease, row, screen, at + 60);
    }
    void countDetails()
    {
        // Counts each detail dialog and rejects it.
        EntryServices::setModalRunner([this](QDialog&) { return ++m_details, int(QDialog::Rejected); });
    }
    int m_details = 0;
};

// The picker chooses on a click; the second click of the user's double-click then lands where
// the picker was, on the ledger's rows, and must not open a transaction's detail there.
TEST_F(LedgerPickTest, TheSecondClickOfADoubleClickThatPicksNeverReachesTheLedger)
{
    threeCheques();
    countDetails();
    auto view = open(QStringLiteral("004.001"));
    const QPoint screen = pickBankByClick(*view, 100000);
    // 200 ms after the pick's press and at the same screen point, this double-click counts as the
    // rest of the picker's click and must be ignored.
    doubleClickRow(*view, screen, 100200);
    EXPECT_EQ(m_details, 0) << "the picker's double-click fell through to the ledger";

    // The next double-click is the user's own.
    doubleClickRow(*view, screen, 103000);
    EXPECT_EQ(m_details, 1);
}

// Only the rest of that double-click is kept back: a quick click elsewhere is the user's own.
TEST_F(LedgerPickTest, AQuickDoubleClickElsewhereAfterAPickOpensTheDetail)
{
    threeCheques();
    countDetails();
    auto view = open(QStringLiteral("004.001"));
    const QPoint screen = pickBankByClick(*view, 200000);
    // At the same time but 60 by 40 pixels away, the double-click is the user's own and opens the
    // detail.
    doubleClickRow(*view, screen + QPoint(60, 40), 200200);
    EXPECT_EQ(m_details, 1);
}

// Enter picks too, and leaves the mouse alone.
TEST_F(LedgerPickTest, AnAccountPickedWithEnterLeavesTheNextDoubleClickToTheLedger)
{
    threeCheques();
    countDetails();
    auto view = open(QStringLiteral("004.001"));
    QPoint screen;
    QTimer::singleShot(0, [&screen] {
        auto* tree = QApplication::activeModalWidget()->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
        QTreeWidgetItem* bank = tree->findItems(QStringLiteral("Bank"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        screen = tree->viewport()->mapToGlobal(tree->visualItemRect(bank).center());
        tree->setCurrentItem(bank);
        QTest::keyClick(tree, Qt::Key_Return);
    });
    view->findChild<QAction*>(QStringLiteral("Account"))->trigger();
    ASSERT_EQ(view->AccNo(), Bank);
    // An Enter pick sends no click, so the first double-click on the ledger opens the detail.
    doubleClickRow(*view, screen, 300000);
    EXPECT_EQ(m_details, 1);
}

} // namespace
