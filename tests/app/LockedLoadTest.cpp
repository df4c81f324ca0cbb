// A window that loads while another program holds the file past the lock wait shows the lock
// and closes; the program goes on, with the windows it had.
#include "AMenuDatabaseFixture.h"
#include "CaseName.h"
#include "WriteLock.h"

#include "app/AMenu.h"
#include "ledger/ui/AccountTree.h"
#include "platform/core/BoxCodes.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <ostream>

namespace {

struct LockedLoadCase
{
    friend void PrintTo(const LockedLoadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // Windows open before the other program takes the file, and how many.
    std::function<void(AMenu&)> before;
    int windowsBefore;
    // What the user does then.
    std::function<void(AMenu&)> open;
};

void trigger(QWidget* window, const char* key)
{
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(key));
    ASSERT_NE(action, nullptr) << key;
    action->trigger();
}

void chooseInChart(AMenu& menu, const QString& accNo)
{
    QWidget* chart = menu.ShowChildWindow(QStringLiteral("Accounts"));
    auto* tree = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
            tree->setCurrentItem(n);
}

class LockedLoadTest : public AMenuDatabaseTest, public testing::WithParamInterface<LockedLoadCase>
{
};

TEST_P(LockedLoadTest, ShowsTheLockClosesTheWindowAndKeepsTheProgram)
{
    const LockedLoadCase& c = GetParam();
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
    {
        WriteLock otherProgram(m_database, true);
        c.open(menu);
        QApplication::processEvents();
    }
    QApplication::processEvents();

    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(messages()[0].text.toStdString(), "Could not update; currently locked by another session on this machine.");
    EXPECT_EQ(messages()[0].style, BoxCodes::Critical);
    int visible = 0;
    for (const QMdiSubWindow* sub : menu.ChildArea()->subWindowList())
        visible += sub->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, c.windowsBefore) << "the window that could not load is gone, the others stay";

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

INSTANTIATE_TEST_SUITE_P(
    NamedWindows, LockedLoadTest,
    testing::Values(
        LockedLoadCase{"Members", [](AMenu&) {}, 0, [](AMenu& m) { m.ShowChildWindow(QStringLiteral("Members")); }},
        LockedLoadCase{"Users", [](AMenu&) {}, 0, [](AMenu& m) { trigger(&m, "mnuFileUsers"); }},
        LockedLoadCase{"SystemSettings", [](AMenu&) {}, 0, [](AMenu& m) { trigger(&m, "mnuFileSettings"); }},
        LockedLoadCase{"Pledges", [](AMenu& m) { m.ShowChildWindow(QStringLiteral("Members")); }, 1,
                       [](AMenu& m) { trigger(m.ShowChildWindow(QStringLiteral("Members")), "Promises"); }},
        LockedLoadCase{"Budget", [](AMenu& m) { chooseInChart(m, QStringLiteral("003.001")); }, 1,
                       [](AMenu& m) { trigger(m.ShowChildWindow(QStringLiteral("Accounts")), "Budget"); }}),
    CaseName());

} // namespace
