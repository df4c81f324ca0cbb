// Every window's reading actions while another program holds the file: the engine's text once
// (or nothing where the window rightly lets the read go), and afterwards the windows exactly as
// they were: the same windows in the same order, the same one in front, the same rows, current
// row and selection in every grid, the same node in the chart's tree and its pane, the same
// buttons enabled. A window whose load is refused is gone without a trace. Each row runs twice:
// with the file held, and with it free as a control that the action does what the row says.
#include "AMenuDatabaseFixture.h"
#include "LineDiff.h"
#include "WindowSnapshot.h"
#include "TestBooks.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "app/AMenu.h"
#include "entry/LedgerViewRules.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmRecon.h"
#include "foundation/Globals.h"
#include "foundation/clsUser.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/ui/AccountTree.h"
#include "members/ui/MemberListGrid.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/GridBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>

namespace {

const char* const LockedText = "Could not update; currently locked by another session on this machine.";
const char* const UnreadableText = "Disk or network error.";

const QString Bank = QStringLiteral("002.001");
const QString Cash = QStringLiteral("002.002");
const QString Debtors = QStringLiteral("002.003");
const QString Offerings = QStringLiteral("003.001");
const QString Root = QStringLiteral("001.000");

enum class File { Held, Free };

void PrintTo(File file, std::ostream* out)
{
    *out << (file == File::Held ? "file held" : "file free");
}

class RefusedReadTest;
using Step = std::function<void(RefusedReadTest&)>;

struct ReadCase
{
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // With the file free: the windows as the user left them.
    Step setUp;
    // What the user does; the file is held around it unless the step takes it itself.
    Step action;
    // Boxes shown while the file is held, each with the lock's text in this style.
    int boxes = 1;
    int style = BoxCodes::Critical;
    // The action takes the file itself, part way (a dialog it opens closes while the file is held).
    bool holdsItself = false;
    // Done with the file free, the action changes what the windows show (a window opens, the rows
    // sort): the control that it reached its read.
    bool changesWhenFree = true;
    // Only this window is compared (the action itself brings it to the front).
    const char* only = nullptr;
    // The window says the error with its number ("Error 3260 - ...").
    bool numbered = false;
    // Instead of another program holding the file, the disk cannot read these tables.
    QStringList unreadable = {};
    // The window's load reads nothing from the file: it opens, in front, without a box.
    const char* opens = nullptr;
    // The action is done in the modal dialog this step opens (with the file free).
    Step inDialog = {};
    // With the file free again after the held action: what must hold then.
    Step afterwards = {};
};

class RefusedReadTest : public AMenuDatabaseTest, public testing::WithParamInterface<std::tuple<ReadCase, File>>
{
public:
    const ReadCase& row() const { return std::get<0>(GetParam()); }
    bool held() const { return std::get<1>(GetParam()) == File::Held; }

    // Another program takes the file, or the disk fails the row's tables (in the control run,
    // nothing happens).
    void hold()
    {
        if (!held() || m_refusal)
            return;
        if (row().unreadable.isEmpty())
            m_refusal = std::make_shared<WriteLock>(m_database, true);
        else
            m_refusal = std::make_shared<UnreadableTables>(m_database, row().unreadable);
    }
    void release() { m_refusal.reset(); }

    QWidget* child(const char* key) { return m_menu.ShowChildWindow(QString::fromLatin1(key)); }
    QWidget* openChild(const QString& objectName) const
    {
        for (QMdiSubWindow* sub : m_menu.ChildArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == objectName)
                return sub->widget();
        return nullptr;
    }
    void bringToFront(QWidget* window)
    {
        m_menu.ChildArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QApplication::processEvents();
    }
    static void trigger(QWidget* window, const char* key)
    {
        QAction* action = window ? window->findChild<QAction*>(QString::fromLatin1(key)) : nullptr;
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }
    // As a click would reach the window whatever its toolbar shows.
    static void press(QWidget* window, const char* key)
    {
        QAction* action = window ? window->findChild<QAction*>(QString::fromLatin1(key)) : nullptr;
        ASSERT_NE(action, nullptr) << key;
        Q_EMIT action->triggered(false);
    }
    QTreeWidget* chartTree() { return child("Accounts")->findChild<QTreeWidget*>(QStringLiteral("tvTree")); }
    QTreeWidgetItem* node(const QString& accNo)
    {
        for (QTreeWidgetItem* n : chartTree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
                return n;
        ADD_FAILURE() << "no node " << accNo.toStdString();
        return nullptr;
    }
    // A mouse click on the account's node in the chart.
    void clickNode(const QString& accNo)
    {
        QTreeWidget* tree = chartTree();
        QTreeWidgetItem* n = node(accNo);
        if (n->parent())
            n->parent()->setExpanded(true);
        tree->scrollToItem(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
    }
    // The ledger view of the account, opened from the chart.
    QWidget* ledgerView(const QString& accNo)
    {
        clickNode(accNo);
        trigger(child("Accounts"), "Trans");
        return openChild(QStringLiteral("frmTransactions"));
    }
    static GridBase* grid(QWidget* window, const char* name)
    {
        return window ? window->findChild<GridBase*>(QString::fromLatin1(name)) : nullptr;
    }
    // The next modal dialog the action runs: step is done on it once it is up.
    void whenDialog(std::function<void(QWidget*)> step)
    {
        auto* poll = new QTimer(&m_menu);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                poll->deleteLater();
                poll->stop();
                step(w);
            }
        });
        poll->start();
    }
    // Takes the file while the dialog is up, then closes it.
    void holdAndClose()
    {
        whenDialog([this](QWidget* w) {
            hold();
            w->close();
        });
    }
    // The reconciliation asks whether to go on each time the user comes back to it (also as it
    // first comes up here): yes.
    void continueReconciling()
    {
        answerMessage(BoxCodes::Yes);
        m_dialogs.mayLeaveUnused();
    }
    // The ledger view's dialogs are recorded instead of shown.
    QStringList& recordDialogs()
    {
        EntryServices::setModalRunner([this](QDialog& d) {
            m_dialogsRun << d.objectName();
            return int(QDialog::Rejected);
        });
        return m_dialogsRun;
    }

    // Snapshot, hold the file, act, release, snapshot, compare; inside dialog when it is not null.
    void measure(QWidget* dialog);

    QStringList snapshot() const { return WindowSnapshot::Of(m_menu, row().only); }

protected:
    void TearDown() override
    {
        release();
        if (frmRecon* recon = frmRecon::Instance())
            delete recon;
        EntryServices::setModalRunner({});
        EntryServices::setAccountPicker({});
        AMenuDatabaseTest::TearDown();
    }

public:
    AMenu m_menu;
    std::shared_ptr<void> m_refusal;
    QStringList m_dialogsRun;
};

// A small chart with a bank of five lines, a cash account, a debtors' account and three members.
void writeReadBooks()
{
    using namespace AccountType;
    TestBooks books;
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = Root, .name = "Ledger", .type = Ledger, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = "002.000", .name = "Bank and cash", .type = BalanceSheet, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = Bank, .name = "Cheque account", .type = BankAccount, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = Cash, .name = "Petty cash", .type = AccountType::Cash, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = Debtors, .name = "Debtors", .type = Account, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = "003.000", .name = "Income"},
             {.accNo = Offerings, .name = "Offerings"}})
        books.addAccount(TestBooks::charted(a));
    // Dated in the year's order, numbered against it: a sort by document number turns them round.
    const QDate first = ProgramServices::now().date().addDays(-20);
    for (int i = 0; i < 5; ++i) {
        const QString amount = QStringLiteral("%1.00").arg(10 * (i + 1));
        const QByteArray plus = amount.toLatin1(), minus = ("-" + amount).toLatin1();
        books.addTransaction({.tNo = QString::number(i + 1), .date = first.addDays(i), .type = "R",
                              .docNo = QStringLiteral("R%1").arg(9 - i), .detail = QStringLiteral("Line %1").arg(i + 1),
                              .lines = {{Bank, plus.constData()}, {Offerings, minus.constData()}}});
    }
    books.addMember({.memberNo = "M001", .name = "Botha", .ward = "W2"});
    books.addMember({.memberNo = "M002", .name = "Cronje", .ward = "W1"});
    books.addMember({.memberNo = "M003", .name = "Adams", .ward = "W3"});
}

// Batch "Monthly" with three receipts, listed by account: D3, D1, D2; batch "Weekly" empty. And a
// clerk beside the administrator.
void writeBatchesAndUsers()
{
    const auto exec = [](const QString& sql, const QVariantList& parameters = {}) {
        MainDatabase->Execute(sql, parameters, dbFailOnError);
    };
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('1', 'Monthly')"));
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('2', 'Weekly')"));
    const struct { const char* tNo; const char* docNo; const QString& accNo; } receipts[] = {
        {"21", "D3", Bank}, {"22", "D1", Cash}, {"23", "D2", Debtors}};
    for (const auto& r : receipts) {
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, LidNr, TDetail) "
                            "VALUES (True, '1', ?, 'R', ?, 'M001', 'detail')"),
             {QString::fromLatin1(r.tNo), QString::fromLatin1(r.docNo)});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, ?, 10)"),
             {QString::fromLatin1(r.tNo), r.accNo});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 1, ?, -10)"),
             {QString::fromLatin1(r.tNo), Offerings});
    }
    clsUser clerk;
    clerk.setUserName(QStringLiteral("clerk"));
    clerk.setFullName(QStringLiteral("A Clerk"));
    clerk.setPassword(QStringLiteral("secret"));
    ASSERT_TRUE(clerk.Save().done());
}

TEST_P(RefusedReadTest, ShowsTheRefusalOnceAndLeavesEveryWindowAsItWas)
{
    const ReadCase& c = row();
    UnreadableTables::Install();
    start(m_menu);
    writeReadBooks();
    writeBatchesAndUsers();
    c.setUp(*this);
    QApplication::processEvents();
    if (!c.inDialog) {
        measure(nullptr);
        return;
    }
    // The action is one of a modal dialog's: it is done while the dialog is up.
    bool measured = false;
    whenDialog([&](QWidget* dialog) {
        measure(dialog);
        measured = true;
        dialog->close();
    });
    c.inDialog(*this);
    QApplication::processEvents();
    EXPECT_TRUE(measured) << "the dialog never came up";
}

void RefusedReadTest::measure(QWidget* dialog)
{
    const ReadCase& c = row();
    const size_t shownBefore = messages().size();
    const QStringList before = snapshot();

    // A dialog left open would hold the test: it is closed, and with the file held that fails.
    bool leftOpen = false;
    QTimer watchdog;
    watchdog.setInterval(held() ? 3000 : 50);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != dialog) {
            leftOpen = true;
            w->close();
        }
    });
    watchdog.start();
    QStringList activated;
    const QMetaObject::Connection watchFront =
        QObject::connect(m_menu.ChildArea(), &QMdiArea::subWindowActivated, [&](QMdiSubWindow* sub) {
            activated << (sub && sub->widget() ? sub->widget()->objectName() : QStringLiteral("none"));
        });
    try {
        if (!c.holdsItself)
            hold();
        c.action(*this);
        QApplication::processEvents();
    } catch (const ProgramEnded&) {
        ADD_FAILURE() << "the program ended";
    } catch (const DaoError& e) {
        // The program's event loop shows an engine error no window caught, and goes on.
        WindowSteps::ShowEngineError(e);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    release();
    QObject::disconnect(watchFront);
    QApplication::processEvents();
    watchdog.stop();
    const QStringList after = snapshot();

    const std::vector<Message> all = messages();
    const std::vector<Message> shown(all.begin() + std::ptrdiff_t(shownBefore), all.end());
    if (!held()) {
        for (const Message& m : shown)
            EXPECT_EQ(m.style & 0x70, BoxCodes::Question) << m_dialogs.record();
        if (c.changesWhenFree) {
            EXPECT_NE(before, after) << "the action changed nothing with the file free";
        }
        return;
    }
    EXPECT_FALSE(leftOpen) << "a dialog stayed open";
    EXPECT_EQ(shown.size(), size_t(c.boxes)) << m_dialogs.record();
    for (const Message& m : shown) {
        const std::string text = c.unreadable.isEmpty() ? LockedText : UnreadableText;
        EXPECT_EQ(m.text.toStdString(), c.numbered ? "Error 3260 - " + text : text);
        EXPECT_EQ(m.style, c.style);
    }
    const QMdiSubWindow* front = m_menu.ChildArea()->activeSubWindow();
    const QString inFront = front ? front->widget()->objectName() : QStringLiteral("none");
    if (c.opens) {
        // A load that reads nothing from the file opens as ever.
        EXPECT_EQ(inFront, QLatin1String(c.opens));
    } else {
        const QString changed = lineDiff(before, after);
        EXPECT_TRUE(changed.isEmpty()) << "the windows changed (- before, + after):\n" << changed.toStdString();
        if (!c.only) {
            for (const QString& name : activated) {
                EXPECT_EQ(name, inFront) << "came to the front on the way (and read again)";
            }
        }
    }
    if (c.afterwards)
        c.afterwards(*this);
}

// Steps of the rows.

void nothing(RefusedReadTest&) {}
Step open(const char* key)
{
    return [key](RefusedReadTest& t) { t.child(key); };
}
Step openLedger(const QString& accNo)
{
    return [accNo](RefusedReadTest& t) { t.ledgerView(accNo); };
}
Step chartOn(const QString& accNo)
{
    return [accNo](RefusedReadTest& t) { t.clickNode(accNo); };
}
Step chartTrans = [](RefusedReadTest& t) { t.trigger(t.child("Accounts"), "Trans"); };
Step ledgerPress(const char* key)
{
    return [key](RefusedReadTest& t) { t.trigger(t.openChild(QStringLiteral("frmTransactions")), key); };
}
QWidget* ledgerShown(RefusedReadTest& t)
{
    return t.openChild(QStringLiteral("frmTransactions"));
}

// A user without the Cheques, Receipts and Budgets rights opens the bank's ledger.
void withoutEntryRights(RefusedReadTest& t)
{
    CurrentUser.setCheques(false);
    CurrentUser.setReceipts(false);
    CurrentUser.setBudgets(false);
    t.clickNode(Bank);
}

// Whatever the view shows, the actions the rights do not give start nothing.
void entriesTheRightsRefuse(RefusedReadTest& t)
{
    QWidget* view = ledgerShown(t);
    if (!view)
        view = t.ledgerView(Bank);
    ASSERT_NE(view, nullptr);
    QStringList& run = t.recordDialogs();
    for (const char* key : {"Cheque", "Receipt", "Budget"})
        t.press(view, key);
    EXPECT_EQ(run, QStringList()) << "dialogs the user has no right to";
}

// An income account is reconciled by nobody, whatever the view shows.
void noReconOfIncome(RefusedReadTest& t)
{
    QWidget* view = ledgerShown(t);
    if (!view)
        view = t.ledgerView(Offerings);
    ASSERT_NE(view, nullptr);
    t.press(view, "Recon");
    QApplication::processEvents();
    EXPECT_EQ(frmRecon::Instance(), nullptr) << "a reconciliation of an income account";
}

// The chart's buttons act on the account its pane shows: its ledger is the bank's.
void ledgerOfThePane(RefusedReadTest& t)
{
    t.trigger(t.child("Accounts"), "Trans");
    QWidget* view = ledgerShown(t);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->windowTitle().contains(Bank)) << view->windowTitle().toStdString();
}

// Back at the chart after another window, the pane and the highlight still agree on the bank.
void backAtTheChart(RefusedReadTest& t)
{
    t.child("Members");
    t.bringToFront(t.child("Accounts"));
    QWidget* chart = t.child("Accounts");
    EXPECT_EQ(chart->findChild<QLineEdit*>(QStringLiteral("txtAccno"))->text(), Bank) << "the pane's account";
    const QList<QTreeWidgetItem*> highlighted = t.chartTree()->selectedItems();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(AccountTree::Key(highlighted[0]), AccountTree::KeyOf(Bank)) << "the highlight";
}

// The register's Promises opens the pledges of the member it stands on.
void promisesStillWork(RefusedReadTest& t)
{
    QString shown;
    t.whenDialog([&](QWidget* w) {
        shown = w->objectName();
        w->close();
    });
    t.trigger(t.child("Members"), "Promises");
    QApplication::processEvents();
    EXPECT_EQ(shown, QStringLiteral("frmPromises"));
}

// The ward W1 typed in the register's filter row and taken.
void registerFilterW1(RefusedReadTest& t)
{
    GridBase* g = t.grid(t.child("Members"), "TDBGrid");
    g->setFilterText(MemberListGrid::WardColumn, QStringLiteral("W1"));
    Q_EMIT g->FilterChange(MemberListGrid::WardColumn);
}

void membersSortByNumber(RefusedReadTest& t)
{
    Q_EMIT t.grid(t.child("Members"), "TDBGrid")->HeadClick(MemberListGrid::MemberNoColumn);
}

// The reconciliation of the bank, settled in front: the user came back to it and goes on.
void openRecon(RefusedReadTest& t)
{
    t.continueReconciling();
    frmRecon::Open(Bank, &t.m_menu);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

template <class T>
T* dialogChild(const char* name)
{
    QWidget* dialog = QApplication::activeModalWidget();
    T* found = dialog ? dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("no ") + name + " in the dialog");
    return found;
}

void clickButton(QWidget* window, const char* name)
{
    auto* button = window ? window->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// A mouse click on a grid's row, as the user moves to it.
void clickRow(GridBase* grid, int row)
{
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// The ledger report's accounts listed and all chosen.
void reportAccountsChosen(RefusedReadTest& t)
{
    QWidget* reports = t.child("Reports");
    auto* tree = reports->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (n->data(0, Qt::UserRole).toString() != QLatin1String("FINLedger"))
            continue;
        if (n->parent())
            n->parent()->setExpanded(true);
        tree->scrollToItem(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
    }
    clickButton(reports, "cmdAccount");
    clickButton(reports, "cmdSelectAll");
    ASSERT_GT(reports->findChild<QAbstractItemView*>(QStringLiteral("lstAccounts"))->model()->rowCount(), 0);
}

std::string caseName(const testing::TestParamInfo<std::tuple<ReadCase, File>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == File::Held ? "_Held" : "_Free");
}

const int OwnBox = BoxCodes::Exclamation;

const ReadCase Cases[] = {
    // The chart of accounts.
    {.name = "ChartLoad", .setUp = nothing, .action = open("Accounts")},
    {.name = "ChartNodeClickBankToCash", .setUp = chartOn(Bank),
     .action = [](RefusedReadTest& t) { t.clickNode(Cash); }, .afterwards = ledgerOfThePane},
    {.name = "ChartNodeClickRefusedThenBackAtTheChart", .setUp = chartOn(Bank),
     .action = [](RefusedReadTest& t) { t.clickNode(Cash); }, .afterwards = backAtTheChart},
    // Back in front, the chart reads its node again: refused, that is told like any other refused
    // read, and the pane stays on the bank.
    {.name = "ChartReturnToFront",
     .setUp = [](RefusedReadTest& t) { t.clickNode(Bank); t.child("Members"); },
     .action = [](RefusedReadTest& t) { t.bringToFront(t.child("Accounts")); },
     .changesWhenFree = false, .only = "frmAccounts"},
    {.name = "BudgetOtherYear", .setUp = chartOn(Offerings),
     .action = [](RefusedReadTest&) { dialogChild<QRadioButton>("optYear_1")->click(); },
     .inDialog = [](RefusedReadTest& t) { t.trigger(t.child("Accounts"), "Budget"); }},
    {.name = "ChartBudget", .setUp = chartOn(Offerings),
     .action = [](RefusedReadTest& t) { t.trigger(t.child("Accounts"), "Budget"); }, .changesWhenFree = false},

    // The ledger view of an account of each type, opened from the chart.
    {.name = "LedgerLoadIncome", .setUp = chartOn(Offerings), .action = chartTrans},
    {.name = "LedgerLoadBank", .setUp = chartOn(Bank), .action = chartTrans},
    {.name = "LedgerLoadCash", .setUp = chartOn(Cash), .action = chartTrans},
    {.name = "LedgerLoadBalanceSheetAccount", .setUp = chartOn(Debtors), .action = chartTrans},
    {.name = "LedgerLoadRoot", .setUp = chartOn(Root), .action = chartTrans},
    {.name = "LedgerLoadWithoutEntryRights", .setUp = withoutEntryRights, .action = chartTrans,
     .afterwards = entriesTheRightsRefuse},
    {.name = "LedgerLoadIncomeThenRecon", .setUp = chartOn(Offerings), .action = chartTrans,
     .afterwards = noReconOfIncome},
    // Its reads once open, on the bank's five lines.
    {.name = "LedgerSortByHeader", .setUp = openLedger(Bank),
     .action = [](RefusedReadTest& t) {
         Q_EMIT t.grid(ledgerShown(t), "tdbGrid")->HeadClick(LedgerViewRules::DocNoColumn);
     },
     .style = OwnBox},
    {.name = "LedgerRecon",
     .setUp = [](RefusedReadTest& t) { t.ledgerView(Bank); t.continueReconciling(); },
     .action = ledgerPress("Recon")},
    // The view reads again whenever the entry dialog closes (it may have posted several): refused,
    // it says so in its own box.
    {.name = "LedgerRefreshAfterJournal", .setUp = openLedger(Bank),
     .action = [](RefusedReadTest& t) { t.holdAndClose(); t.trigger(ledgerShown(t), "Journal"); },
     .style = OwnBox, .holdsItself = true, .changesWhenFree = false},
    {.name = "LedgerAccountSwitch", .setUp = openLedger(Bank),
     .action = [](RefusedReadTest& t) {
         EntryServices::setAccountPicker([&t](QWidget*) {
             t.hold();
             return std::optional<EntryServices::PickedAccount>({Offerings, QStringLiteral("Offerings")});
         });
         t.trigger(ledgerShown(t), "Account");
     },
     .style = OwnBox, .holdsItself = true},
    {.name = "LedgerPrevTrans", .setUp = openLedger(Bank), .action = ledgerPress("PrevTrans"), .changesWhenFree = false},
    {.name = "LedgerBudget", .setUp = openLedger(Offerings), .action = ledgerPress("Budget"), .changesWhenFree = false},

    // The reconciliation, open beside the main window.
    {.name = "ReconSortByHeader",
     .setUp = openRecon,
     .action = [](RefusedReadTest& t) { Q_EMIT t.grid(frmRecon::Instance(), "TDBGMark")->HeadClick(2); },
     .style = OwnBox},

    // The member register and the pledges.
    {.name = "RegisterLoad", .setUp = nothing, .action = open("Members")},
    {.name = "RegisterSortByHeader", .setUp = open("Members"), .action = membersSortByNumber},
    // The ward typed in the filter row and taken: refused, the row shows again the text the
    // listed members were read with.
    {.name = "RegisterFilter", .setUp = open("Members"), .action = registerFilterW1},
    // The filter taken first: refused, "Clear filter" keeps the texts with the rows they filter.
    {.name = "RegisterClearFilter", .setUp = registerFilterW1,
     .action = [](RefusedReadTest& t) { t.trigger(t.child("Members"), "Filter"); }},
    {.name = "RegisterReloadAfterPledges", .setUp = open("Members"),
     .action = [](RefusedReadTest& t) { t.holdAndClose(); t.trigger(t.child("Members"), "Promises"); },
     .holdsItself = true, .changesWhenFree = false, .afterwards = promisesStillWork},
    {.name = "PledgesOtherYear", .setUp = open("Members"),
     .action = [](RefusedReadTest&) { dialogChild<QRadioButton>("optYear1")->click(); },
     .inDialog = [](RefusedReadTest& t) { t.trigger(t.child("Members"), "Promises"); }},
    // The same reload meeting the member table unreadable after the pledge flags were read.
    {.name = "RegisterReloadAfterPledgesMembersUnreadable", .setUp = open("Members"),
     .action = [](RefusedReadTest& t) { t.holdAndClose(); t.trigger(t.child("Members"), "Promises"); },
     .holdsItself = true, .changesWhenFree = false, .unreadable = {QStringLiteral("Members")},
     .afterwards = promisesStillWork},
    {.name = "PledgesLoad", .setUp = open("Members"),
     .action = [](RefusedReadTest& t) { t.trigger(t.child("Members"), "Promises"); }, .changesWhenFree = false},
    {.name = "RegisterRefusedOverChartAndReports",
     .setUp = [](RefusedReadTest& t) { t.clickNode(Bank); t.child("Reports"); },
     .action = open("Members")},

    // The other child windows of the main window, and its dialogs.
    {.name = "BatchesLoad", .setUp = nothing, .action = open("Batches")},
    {.name = "BatchesSortByHeader", .setUp = open("Batches"),
     .action = [](RefusedReadTest& t) { Q_EMIT t.grid(t.child("Batches"), "tdbGrid")->HeadClick(2); }},
    {.name = "BatchesOtherBatch", .setUp = open("Batches"),
     .action = [](RefusedReadTest& t) { clickRow(t.grid(t.child("Batches"), "TDBGBatches"), 1); }},
    {.name = "DebitOrdersLoad", .setUp = nothing, .action = open("DebitOrders")},
    {.name = "ReportsLoad", .setUp = nothing, .action = open("Reports"), .boxes = 0, .opens = "frmReportsMenu"},
    {.name = "ReportsChooseAccounts", .setUp = reportAccountsChosen,
     .action = [](RefusedReadTest& t) { clickButton(t.child("Reports"), "cmdAccount"); }, .numbered = true},
    {.name = "UsersLoad", .setUp = nothing,
     .action = [](RefusedReadTest& t) { t.trigger(&t.m_menu, "mnuFileUsers"); }, .changesWhenFree = false},
    {.name = "UsersOtherUser", .setUp = nothing, .action = [](RefusedReadTest&) {
         dialogChild<DataControl>("datUsers")->setCurrentRow(1);
     },
     .inDialog = [](RefusedReadTest& t) { t.trigger(&t.m_menu, "mnuFileUsers"); }},
    {.name = "SystemSettingsLoad", .setUp = nothing,
     .action = [](RefusedReadTest& t) { t.trigger(&t.m_menu, "mnuFileSettings"); }, .changesWhenFree = false},
};

INSTANTIATE_TEST_SUITE_P(Windows, RefusedReadTest,
                         testing::Combine(testing::ValuesIn(Cases), testing::Values(File::Held, File::Free)), caseName);

} // namespace
