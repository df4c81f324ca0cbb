// A page of the books found damaged while a window reads again what it shows ends the program:
// one box, "Error 3343 - ...", and no window goes on acting on what it showed. That box holds
// nothing of the file: another program can take it while the box is up.
#include "AMenuDatabaseFixture.h"
#include "CaseName.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "app/AMenu.h"
#include "app/VarnholApplication.h"
#include "members/ui/MemberListGrid.h"
#include "platform/core/ProgramServices.h"
#include "platform/widgets/grid/GridBase.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>
#include <functional>
#include <ostream>

namespace {

struct DamagedRereadCase
{
    friend void PrintTo(const DamagedRereadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    const char* window; // its key in the main window
    const char* table;  // damaged once the window shows it
    std::function<void(QWidget*)> reread;
};

class DamagedReread : public AMenuDatabaseTest, public ::testing::WithParamInterface<DamagedRereadCase>
{
protected:
    AMenu m_menu;
};

TEST_P(DamagedReread, EndsTheProgramWithOneBoxThatHoldsNothingOfTheFile)
{
    const DamagedRereadCase& c = GetParam();
    start(m_menu);
    writeBooks();
    QWidget* window = m_menu.ShowChildWindow(QString::fromLatin1(c.window));
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const size_t shownBefore = messages().size();

    DamageTable(m_database, c.table);
    int boxesUp = 0;
    m_dialogs.setOnMsgBox([&] {
        ++boxesUp;
        SCOPED_TRACE("another program takes the file while the end's box is up");
        const WriteLock otherProgram(m_database, true);
    });
    bool ended = false;
    try {
        // Delivered as the program's event loop delivers it: what no window caught ends there.
        VarnholApplication::Guarded(window, [&] {
            c.reread(window);
            QApplication::processEvents();
            return true;
        });
    } catch (const ProgramEnded& e) {
        ended = true;
        EXPECT_EQ(e.exitCode, 1);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(boxesUp, 1);
    EXPECT_EQ(messagesSince(shownBefore),
              QStringList{QStringLiteral("Error 3343 - Unrecognized database format '%1'.")
                              .arg(QFileInfo(m_database).absoluteFilePath())})
        << m_dialogs.record();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DamagedReread,
    ::testing::Values(
        DamagedRereadCase{"RegisterSortByHeader", "Members", "Members",
                          [](QWidget* w) {
                              Q_EMIT w->findChild<GridBase*>(QStringLiteral("TDBGrid"))
                                  ->HeadClick(MemberListGrid::MemberNoColumn);
                          }},
        DamagedRereadCase{"RegisterClearFilter", "Members", "Members",
                          [](QWidget* w) { w->findChild<QAction*>(QStringLiteral("Filter"))->trigger(); }},
        // Another account chosen in the chart's tree.
        DamagedRereadCase{"ChartOtherNode", "Accounts", "Accounts",
                          [](QWidget* w) {
                              auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
                              const QList<QTreeWidgetItem*> nodes =
                                  tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
                              ASSERT_GT(nodes.size(), 1);
                              tree->setCurrentItem(nodes.last() == tree->currentItem() ? nodes.first()
                                                                                     : nodes.last());
                          }}),
    CaseName());

} // namespace
