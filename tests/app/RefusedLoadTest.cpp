// A window whose load the file refuses (another program holds it past the lock wait, the disk
// cannot read what the window reads, also when it fails the read as a failed disk does) shows
// the engine's text once and closes; the program goes on, with the windows it had. A write the
// load makes only for itself (the register's pledge flags) is let go when the file refuses it,
// and the window loads all the same.
#include "AMenuDatabaseFixture.h"
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "OtherProgram.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "app/AMenu.h"
#include "foundation/Globals.h"
#include "ledger/ui/AccountTree.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <sqlite3.h>

namespace {

// What keeps the load from the file while the file stays sound.
// FailingDisk: the read fails with EIO, which SQLite reports as a damaged file.
enum class Cause { Locked, Unreadable, FailingDisk, DiskFull };

struct RefusedLoadCase
{
    friend void PrintTo(const RefusedLoadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // Windows open before the file refuses, and how many.
    std::function<void(AMenu&)> before;
    int windowsBefore;
    // What the user does then.
    std::function<void(AMenu&)> open;
    Cause cause = Cause::Locked;
    // The tables the disk cannot read (Unreadable, FailingDisk).
    QStringList tables = {};
    // The window loads all the same: nothing is shown.
    bool loads = false;
};

const char* const LockedText = "Could not update; currently locked by another session on this machine.";
const char* const UnreadableText = "Disk or network error.";

std::shared_ptr<void> refuse(const RefusedLoadCase& c, const QString& database)
{
    switch (c.cause) {
    case Cause::Locked: return std::make_shared<WriteLock>(database, true);
    case Cause::Unreadable: return std::make_shared<UnreadableTables>(database, c.tables);
    case Cause::FailingDisk:
        return std::make_shared<UnreadableTables>(database, c.tables, UnreadableTables::Failure::Eio);
    case Cause::DiskFull: return std::make_shared<FileSizeLimit>(0);
    }
    return {};
}

int visibleWindows(AMenu& menu)
{
    int visible = 0;
    for (const QMdiSubWindow* sub : menu.ChildArea()->subWindowList())
        visible += sub->isVisible() ? 1 : 0;
    return visible;
}

void trigger(QWidget* window, const char* key)
{
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(key));
    ASSERT_NE(action, nullptr) << key;
    action->trigger();
}

QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& accNo)
{
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
            return n;
    return nullptr;
}

void chooseInChart(AMenu& menu, const QString& accNo)
{
    QWidget* chart = menu.ShowChildWindow(QStringLiteral("Accounts"));
    auto* tree = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    tree->setCurrentItem(nodeOf(tree, accNo));
}

class RefusedLoadTest : public AMenuDatabaseTest, public testing::WithParamInterface<RefusedLoadCase>
{
};

TEST_P(RefusedLoadTest, ShowsTheRefusalOnceClosesTheWindowAndKeepsTheProgram)
{
    const RefusedLoadCase& c = GetParam();
    UnreadableTables::Install();
    AMenu menu;
    start(menu);
    writeBooks();
    c.before(menu);
    ASSERT_EQ(menu.ChildArea()->subWindowList().size(), c.windowsBefore);

    // A dialog that stayed open would hold the test: it is closed, and that counts as a failure.
    bool leftOpen = false;
    QTimer watchdog;
    watchdog.setInterval(3000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            leftOpen = true;
            w->close();
        }
    });
    watchdog.start();
    try {
        const std::shared_ptr<void> refusal = refuse(c, m_database);
        c.open(menu);
        QApplication::processEvents();
    } catch (const ProgramEnded&) {
        FAIL() << "the program ended";
    }
    QApplication::processEvents();

    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (c.loads) {
        EXPECT_TRUE(messages().empty()) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(visibleWindows(menu), c.windowsBefore + 1) << "the window loaded";
        return;
    }
    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(messages()[0].text.toStdString(), c.cause == Cause::Locked ? LockedText : UnreadableText);
    EXPECT_EQ(messages()[0].style, BoxCodes::Critical);
    EXPECT_EQ(visibleWindows(menu), c.windowsBefore) << "the window that could not load is gone, the others stay";

    // The file free again, the same window loads (a dialog is closed as soon as it is up).
    watchdog.stop();
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    c.open(menu);
    QApplication::processEvents();
    EXPECT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
}

void openRegister(AMenu& m)
{
    m.ShowChildWindow(QStringLiteral("Members"));
}
void openUsers(AMenu& m)
{
    trigger(&m, "mnuFileUsers");
}
void openSettings(AMenu& m)
{
    trigger(&m, "mnuFileSettings");
}
void openPledges(AMenu& m)
{
    trigger(m.ShowChildWindow(QStringLiteral("Members")), "Promises");
}
void nothingOpen(AMenu&) {}

// The member's pledge flag is wrong, so the register's load writes it.
void wrongPledgeFlag(AMenu&)
{
    MainDatabase->Execute(QStringLiteral("UPDATE Members SET Promises = True"));
}

INSTANTIATE_TEST_SUITE_P(
    NamedWindows, RefusedLoadTest,
    testing::Values(
        RefusedLoadCase{"LockedRegister", nothingOpen, 0, openRegister},
        RefusedLoadCase{"LockedUsers", nothingOpen, 0, openUsers},
        RefusedLoadCase{"LockedSystemSettings", nothingOpen, 0, openSettings},
        RefusedLoadCase{"LockedPledges", openRegister, 1, openPledges},
        RefusedLoadCase{"LockedBudget", [](AMenu& m) { chooseInChart(m, QStringLiteral("003.001")); }, 1,
                        [](AMenu& m) { trigger(m.ShowChildWindow(QStringLiteral("Accounts")), "Budget"); }},
        RefusedLoadCase{"UnreadableUsers", nothingOpen, 0, openUsers, Cause::Unreadable, {QStringLiteral("Users")}},
        RefusedLoadCase{"UnreadableDepartments", nothingOpen, 0, openSettings, Cause::Unreadable,
                        {QStringLiteral("Departments")}},
        RefusedLoadCase{"UnreadableDocumentNumbers", nothingOpen, 0, openSettings, Cause::Unreadable,
                        {QStringLiteral("SerialNumbers")}},
        RefusedLoadCase{"UnreadableBalanceSheetHeadings", nothingOpen, 0, openSettings, Cause::Unreadable,
                        {QStringLiteral("BalanceGroups")}},
        RefusedLoadCase{"UnreadablePledges", openRegister, 1, openPledges, Cause::Unreadable, {QStringLiteral("Promises")}},
        RefusedLoadCase{"UnreadableRegister", nothingOpen, 0, openRegister, Cause::Unreadable, {QStringLiteral("Members")}},
        RefusedLoadCase{"FailingDiskUsers", nothingOpen, 0, openUsers, Cause::FailingDisk, {QStringLiteral("Users")}},
        RefusedLoadCase{"FailingDiskSystemSettings", nothingOpen, 0, openSettings, Cause::FailingDisk,
                        {QStringLiteral("Departments")}},
        RefusedLoadCase{"FailingDiskPledges", openRegister, 1, openPledges, Cause::FailingDisk, {QStringLiteral("Promises")}},
        RefusedLoadCase{"FailingDiskRegister", nothingOpen, 0, openRegister, Cause::FailingDisk, {QStringLiteral("Members")}},
        // The flags stay as they were until the next load puts them right.
        RefusedLoadCase{"RegisterWhosePledgeFlagsMeetAFullDisk", wrongPledgeFlag, 0, openRegister, Cause::DiskFull, {}, true}),
    CaseName());

// Another program renames a table, as a copy of the program that broke off mid-change might.
void renameTable(const char* from, const char* to)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(MainDatabase->Name()).constData(), &other), SQLITE_OK);
    registerJetFunctions(other);
    const QByteArray sql = QByteArray("ALTER TABLE ") + from + " RENAME TO " + to;
    EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
}

// A load that fails with an error that is no refusal goes on as it did (the caller meets the
// error), but the window is not kept: the next click builds the register whole, never shows it
// as the failed load left it.
TEST_F(AMenuDatabaseTest, RegisterWhoseLoadFailedIsBuiltAfreshAtTheNextClick)
{
    AMenu menu;
    start(menu);
    writeBooks();
    renameTable("Members", "MembersAway");
    // Told once, as a refusal is: only a damaged file ends the program.
    EXPECT_EQ(menu.ShowChildWindow(QStringLiteral("Members")), nullptr) << "the register loaded without its table";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Members"))) << messages()[0].text.toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(menu.ChildArea()->subWindowList().isEmpty()) << "the window that failed is kept";
    renameTable("MembersAway", "Members");

    QWidget* shown = menu.ShowChildWindow(QStringLiteral("Members"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(menu.ChildArea()->subWindowList().size(), 1);
    EXPECT_EQ(shown->findChild<DataGrid*>()->RowCount(), 1) << "the member is listed";
    EXPECT_FALSE(shown->findChild<QAction*>(QStringLiteral("FullSync"))->isVisible());
    EXPECT_FALSE(shown->findChild<QAction*>(QStringLiteral("Promises"))->icon().isNull()) << "the toolbar has its pictures";
    EXPECT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
}


// The windows beneath a refused one, as the user left them: the chart with an account's pane.
class RefusedOverChartTest : public AMenuDatabaseTest
{
protected:
    void SetUp() override
    {
        AMenuDatabaseTest::SetUp();
        start(m_menu);
        writeBooks();
        chooseInChart(m_menu, QStringLiteral("002.001"));
        m_chart = m_menu.ShowChildWindow(QStringLiteral("Accounts"));
        m_pane = m_chart->findChild<QWidget*>(QStringLiteral("fraAccount"));
        ASSERT_TRUE(m_pane->isVisible());
    }
    QWidget* activeWindow() const
    {
        QMdiSubWindow* active = m_menu.ChildArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }
    // While a box is up its own event loop runs: what stands behind it is painted and the
    // windows' queued steps run.
    void boxesRunTheirLoop(const std::function<void()>& seen)
    {
        m_dialogs.setOnMsgBox([seen] {
            seen();
            QApplication::processEvents();
        });
    }

    AMenu m_menu;
    QWidget* m_chart = nullptr;
    QWidget* m_pane = nullptr;
};

// The register refused at its load by another program: one box, the register never seen (not
// half built behind the box, its hidden import buttons showing), and the chart stays in front
// with its pane.
TEST_F(RefusedOverChartTest, RegisterRefusedAtItsLoadIsNeverSeenAndTheChartKeepsItsPane)
{
    bool registerSeen = false;
    boxesRunTheirLoop([&] {
        for (const QMdiSubWindow* sub : m_menu.ChildArea()->subWindowList())
            registerSeen |= sub->widget()->objectName() == QLatin1String("frmMembers") && sub->isVisible();
    });
    {
        WriteLock otherProgram(m_database, true);
        EXPECT_EQ(m_menu.ShowChildWindow(QStringLiteral("Members")), nullptr) << "refused, the register is not shown";
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QApplication::processEvents();

    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(messages()[0].text.toStdString(), LockedText);
    EXPECT_FALSE(registerSeen) << "shown behind the box";
    EXPECT_EQ(m_menu.ChildArea()->subWindowList().size(), 1) << "the register is gone";
    EXPECT_EQ(activeWindow(), m_chart);
    EXPECT_TRUE(m_pane->isVisible()) << "the chart's pane is lost";

    // The file free again, the register opens whole.
    QWidget* shown = m_menu.ShowChildWindow(QStringLiteral("Members"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->findChild<QAction*>(QStringLiteral("FullSync"))->isVisible());
    EXPECT_EQ(messages().size(), 1u);
}

// A child window refused at its load over two others leaves them as they were: the one in front
// stays there, and since none is activated again none reads while the file is still held.
TEST_F(RefusedOverChartTest, RefusedWindowKeepsTheOrderBeneathAndNothingReadsAgain)
{
    QWidget* reports = m_menu.ShowChildWindow(QStringLiteral("Reports"));
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(activeWindow(), reports);
    const auto stacking = [this] {
        QList<QWidget*> shown;
        for (QMdiSubWindow* sub : m_menu.ChildArea()->subWindowList(QMdiArea::StackingOrder))
            if (sub->isVisible())
                shown << sub->widget();
        return shown;
    };
    ASSERT_EQ(stacking(), (QList<QWidget*>{m_chart, reports}));
    QStringList read;
    {
        WriteLock otherProgram(m_database, true);
        EXPECT_EQ(m_menu.ShowChildWindow(QStringLiteral("Members")), nullptr);
        const StatementWatch watch(*MainDatabase, [&](const QString& sql) { read << sql; });
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(activeWindow(), reports);
    EXPECT_EQ(stacking(), (QList<QWidget*>{m_chart, reports}));
    EXPECT_TRUE(read.isEmpty()) << read.join(u'\n').toStdString();
    EXPECT_TRUE(m_pane->isVisible());
}

// The chart shows its account afresh when the user comes back to it; while another program holds
// the file it keeps the pane as it was instead of losing it, and says once that the file was
// refused, as every refused read does.
TEST_F(RefusedOverChartTest, ReturnToTheChartWhileTheFileIsHeldKeepsThePane)
{
    QWidget* reg = m_menu.ShowChildWindow(QStringLiteral("Members"));
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(activeWindow(), reg);
    {
        WriteLock otherProgram(m_database, true);
        m_menu.ChildArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_chart->parentWidget()));
        QApplication::processEvents();
        ASSERT_EQ(activeWindow(), m_chart);
        EXPECT_TRUE(m_pane->isVisible()) << "the chart's pane is lost";
    }
    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(messages()[0].text.toStdString(), LockedText);
}

// A node the file refuses leaves the chart on the account its pane shows: coming back to the
// chart after another window shows that account again, not the node the user last clicked.
TEST_F(RefusedOverChartTest, ReturnAfterARefusedNodeClickShowsThePanesAccount)
{
    auto* tree = m_chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    QTreeWidgetItem* offerings = nodeOf(tree, QStringLiteral("003.001"));
    ASSERT_NE(offerings, nullptr);
    offerings->parent()->setExpanded(true);
    {
        WriteLock otherProgram(m_database, true);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(offerings).center());
        QApplication::processEvents();
    }
    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    ASSERT_NE(m_menu.ShowChildWindow(QStringLiteral("Members")), nullptr);
    m_menu.ChildArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_chart->parentWidget()));
    QApplication::processEvents();

    ASSERT_EQ(activeWindow(), m_chart);
    EXPECT_EQ(m_chart->findChild<QLineEdit*>(QStringLiteral("txtAccno"))->text(), QStringLiteral("002.001"));
    EXPECT_EQ(AccountTree::Key(tree->currentItem()), QStringLiteral("002.001."));
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(AccountTree::Key(tree->selectedItems()[0]), QStringLiteral("002.001.")) << "highlighted";
    EXPECT_EQ(messages().size(), 1u);
}

} // namespace
