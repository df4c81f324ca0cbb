/*
 * Tests AMenu without a database opened. The tests cover the single-instance guard, start-up when
 * the database is missing, and which actions each user right enables. They also cover one child
 * window per kind in the MDI area, the close question, child windows that refuse to close, the
 * status bar clock, and the menu access keys in both languages. Dialogs, message boxes and the
 * settings store are answered or read through the AppTest fixture, and answers are scripted before
 * the call that shows them.
 */
#include "CaseName.h"
#include "AppTestFixture.h"

#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"

#include "app/AMenu.h"
#include "app/SingleInstance.h"
#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "ledger/ui/LedgerViewHook.h"
#include "platform/core/SettingsStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QString storedDatabase()
{
    return SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                     QStringLiteral("Database"), QStringLiteral("<none>"));
}

// Whether the named action exists and is enabled. A missing action fails the test and counts as
// disabled, so a renamed action cannot pass where disabled is expected.
bool enabled(const AMenu& m, const char* name)
{
    QAction* a = m.findChild<QAction*>(QString::fromUtf8(name));
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
}

} // namespace

class AMenuTest : public AppTest
{
};

TEST_F(AMenuTest, SecondStartEndsWithoutAnyWindowOrMessage)
{
    // Holding the lock first stands for a copy already running. Load must then end without showing
    // a window or a message.
    QLockFile firstCopy(SingleInstance::LockFilePath());
    ASSERT_TRUE(firstCopy.tryLock(0));
    AMenu menu;
    EXPECT_THROW(menu.Load(), ProgramEnded);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_FALSE(menu.isVisible());
}

// The test folder has no database. Load warns, asks for another file, stores the choice and ends
// with a restart message; the chosen file need not exist.
TEST_F(AMenuTest, MissingDatabaseAsksForAnotherStoresItAndEndsForRestart)
{
    const QString chosen = m_folder.filePath(QStringLiteral("Other.mdb"));
    // The file answer goes to the open dialog, and the Ok answers the restart box that follows.
    m_dialogs.answerFile(chosen);
    m_dialogs.answerMsgBox(BoxCodes::Ok);
    AMenu menu;
    EXPECT_THROW(menu.Load(), ProgramEnded);

    // The program's warning, the file chosen, then the platform's box that asks for a restart.
    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("msgbox"));
    EXPECT_EQ(m_dialogs.shown()[0].prompt, QStringLiteral("Databasis nie gevind - kies ander een"));
    EXPECT_EQ(m_dialogs.shown()[0].style, BoxCodes::Exclamation);
    EXPECT_EQ(m_dialogs.shown()[0].captions, BoxCodes::Captions::Program);
    EXPECT_EQ(m_dialogs.shown()[1].kind, QStringLiteral("open"));
    EXPECT_EQ(m_dialogs.shown()[1].prompt, QStringLiteral("Kies databasis"));
    EXPECT_EQ(m_dialogs.shown()[2].kind, QStringLiteral("msgbox"));
    EXPECT_EQ(m_dialogs.shown()[2].prompt, QStringLiteral("Varnhol moet gesluit en weer begin word"));
    EXPECT_EQ(m_dialogs.shown()[2].style, BoxCodes::Information);
    EXPECT_EQ(m_dialogs.shown()[2].captions, BoxCodes::Captions::Platform);
    EXPECT_EQ(storedDatabase(), chosen);
}

TEST_F(AMenuTest, CancelledOpenDialogAtStartUpEndsThroughTheFatalErrorOfTheMissingFile)
{
    // An empty file answer stands for a cancelled dialog. Load then tries the missing default
    // database, fails with a logged error and ends.
    m_dialogs.answerFile(QString());
    AMenu menu;
    EXPECT_THROW(menu.Load(), ProgramEnded);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].style, BoxCodes::Exclamation);
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral("Error "))) << qPrintable(messages()[1].text);
    EXPECT_EQ(messages()[1].style, BoxCodes::Critical);
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("Varnhol.log"))));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("Dirazuz.mdb")))); // opening never creates it
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
}

TEST_F(AMenuTest, CancelledOpenDialogLeavesTheStoreAlone)
{
    m_dialogs.answerFile(QString());
    AMenu menu;
    menu.mnuFileOpen_Click();
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
    // Checks that the empty answer was used, which shows that the open dialog was shown.
    EXPECT_TRUE(m_dialogs.allAnswersUsed());
}

// One flag per user right; each is set on CurrentUser before the toolbar is built.
struct RightsCase
{
    const char* name;
    bool accounts, members, users, settings, yearEnd, budgets;
};

class AMenuRightsTest : public AppTest, public ::testing::WithParamInterface<RightsCase>
{
};

TEST_P(AMenuRightsTest, ToolbarAndMenusFollowTheUsersRights)
{
    const RightsCase& c = GetParam();
    CurrentUser.setAccounts(c.accounts);
    CurrentUser.setMembers(c.members);
    CurrentUser.setUsers(c.users);
    CurrentUser.setSettings(c.settings);
    CurrentUser.setYearEnd(c.yearEnd);
    CurrentUser.setBudgets(c.budgets);
    AMenu menu;
    // SetupToolbar reads the rights, so they must be set before this call; the actions are then
    // checked against each flag.
    menu.SetupToolbar();
    EXPECT_EQ(enabled(menu, "Accounts"), c.accounts);
    EXPECT_EQ(enabled(menu, "Members"), c.members);
    EXPECT_EQ(enabled(menu, "mnuFileUsers"), c.users);
    EXPECT_EQ(enabled(menu, "mnuFileSettings"), c.settings);
    EXPECT_EQ(enabled(menu, "mnuProcYearEnd"), c.yearEnd);
    // The budgets right governs two actions, mnuProcAge and mnuProcCopy.
    EXPECT_EQ(enabled(menu, "mnuProcAge"), c.budgets);
    EXPECT_EQ(enabled(menu, "mnuProcCopy"), c.budgets);
    // These actions stay enabled whatever the rights, even in the case with none.
    for (const char* always : {"Batches", "DebitOrders", "Reports", "Exit", "mnuFileNew", "mnuFileOpen",
                               "mnuHelpContents", "mnuFileAbout"})
        EXPECT_TRUE(enabled(menu, always)) << always;
    // The toolbar's actions must each carry an icon.
    for (const char* key : {"Accounts", "Members", "Batches", "DebitOrders", "Reports", "Exit"})
        EXPECT_FALSE(menu.findChild<QAction*>(QString::fromUtf8(key))->icon().isNull()) << key;
}

// None and All bound the range. The single-right cases show that each right enables its own
// actions and leaves the others off.
INSTANTIATE_TEST_SUITE_P(Rights, AMenuRightsTest,
                         ::testing::Values(RightsCase{"None", false, false, false, false, false, false},
                                           RightsCase{"AccountsOnly", true, false, false, false, false, false},
                                           RightsCase{"UsersOnly", false, false, true, false, false, false},
                                           RightsCase{"BudgetsOnly", false, false, false, false, false, true},
                                           RightsCase{"All", true, true, true, true, true, true}),
                         CaseName());

TEST_F(AMenuTest, HiddenMenuItemsStayHidden)
{
    AMenu menu;
    // These items exist but must never be visible; year end, in the same menu, must stay visible.
    for (const char* hidden : {"mnuProcSalaries", "mnuPromCopy", "mnuPromAge"})
        EXPECT_FALSE(menu.findChild<QAction*>(QString::fromUtf8(hidden))->isVisible()) << hidden;
    EXPECT_TRUE(menu.findChild<QAction*>(QStringLiteral("mnuProcYearEnd"))->isVisible());
}

TEST_F(AMenuTest, ToolbarButtonOfAnOpenChildBringsItForwardWithoutASecondOne)
{
    AMenu menu;
    menu.show();
    QMdiArea* area = menu.ChildArea();
    // Three kinds are opened in turn, and the last one opened is the active child.
    menu.findChild<QAction*>(QStringLiteral("Batches"))->trigger();
    menu.findChild<QAction*>(QStringLiteral("Reports"))->trigger();
    menu.findChild<QAction*>(QStringLiteral("DebitOrders"))->trigger();
    ASSERT_EQ(area->subWindowList().size(), 3);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmBatchesDO"));

    // Asking for Batches again activates the existing child instead of adding a fourth.
    menu.findChild<QAction*>(QStringLiteral("Batches"))->trigger();
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmBatches"));
    EXPECT_EQ(area->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Bondels"));
    // The active child sits at the origin at the viewport's size, that is, it fills the area.
    EXPECT_EQ(area->activeSubWindow()->geometry(), QRect(QPoint(0, 0), area->viewport()->size()));

    // Closed, it opens anew as the one instance.
    area->activeSubWindow()->close();
    // The closed child is deleted later. Running the posted deferred deletes removes it from
    // subWindowList before the count is checked.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 2);
    menu.findChild<QAction*>(QStringLiteral("Batches"))->trigger();
    EXPECT_EQ(area->subWindowList().size(), 3);
}

TEST_F(AMenuTest, NoToTheCloseQuestionKeepsTheProgramAndTheStore)
{
    // A stored path that a close answered with No must leave as it is.
    SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Database"),
                               QStringLiteral("kept.mdb"));
    AMenu menu;
    menu.show();
    answerMessage(BoxCodes::No);
    // close() returns false when the close event is ignored, and the window stays shown.
    EXPECT_FALSE(menu.close());
    EXPECT_TRUE(menu.isVisible());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Is jy seker"));
    EXPECT_EQ(messages()[0].style, BoxCodes::YesNoQuestion);
    EXPECT_EQ(storedDatabase(), QStringLiteral("kept.mdb"));

    answerMessage(BoxCodes::Yes);
    EXPECT_TRUE(menu.close());
}

// A child window that will not close keeps the main window open; the others close first.
TEST_F(AMenuTest, ClosingClosesTheChildWindowsFirstAndOneThatRefusesKeepsTheProgram)
{
    // A child window that ignores its close event while refuse is set.
    class Stubborn : public QWidget
    {
    public:
        bool refuse = true;

    protected:
        void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
    };
    SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Database"),
                               QStringLiteral("kept.mdb"));
    AMenu menu;
    menu.show();
    QMdiArea* area = menu.ChildArea();
    // A QPointer turns null when its sub-window is deleted, which shows afterwards which child
    // actually closed.
    QPointer<QMdiSubWindow> plain = area->addSubWindow(new QWidget);
    plain->setAttribute(Qt::WA_DeleteOnClose);
    plain->show();
    auto* stubborn = new Stubborn;
    QPointer<QMdiSubWindow> held = area->addSubWindow(stubborn);
    held->setAttribute(Qt::WA_DeleteOnClose);
    held->show();

    answerMessage(BoxCodes::Yes);
    // Yes answers the question, but the stubborn child refuses to close. The main window then
    // stays open and the path is not stored.
    EXPECT_FALSE(menu.close());
    EXPECT_TRUE(menu.isVisible());
    // The plain child closed with WA_DeleteOnClose; running the deferred deletes lets the QPointer
    // see that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull()) << "the window that could close is gone";
    EXPECT_TRUE(held->isVisible());
    EXPECT_EQ(storedDatabase(), QStringLiteral("kept.mdb"));

    // Once the child accepts its close, the next close of the main window succeeds.
    stubborn->refuse = false;
    answerMessage(BoxCodes::Yes);
    EXPECT_TRUE(menu.close());
    // Closed windows may already be deleted.
    EXPECT_TRUE(held.isNull() || !held->isVisible());
}

TEST_F(AMenuTest, StatusBarShowsWorkDateWithARunningClockAndTheFinancialYear)
{
    // The clock is fixed at 10:00:00. The work date and a financial year starting in March are set
    // apart from the clock.
    FixedClock clock(QDateTime(QDate(2024, 7, 9), QTime(10, 0, 0)));
    WorkCalendar.setFirstMonthOfFinYear(3);
    WorkCalendar.setCurrentDate(QDate(2013, 3, 5));
    CurrentUser.setUserName(QStringLiteral("ADMIN"));
    AMenu menu;
    menu.SetupStatusBar();
    const QLocale loc = QLocale::system();
    const QString workDate = loc.toString(QDate(2013, 3, 5), QLocale::ShortFormat);
    EXPECT_EQ(menu.Panel(2)->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(menu.Panel(3)->text(), workDate + QStringLiteral("  10:00:00"));
    // With March as the first month, the year holding 5 March 2013 runs from 1 March 2013 to 28
    // February 2014.
    EXPECT_EQ(menu.Panel(4)->text(), loc.toString(QDate(2013, 3, 1), QLocale::ShortFormat) + QStringLiteral(" - ") +
                                         loc.toString(QDate(2014, 2, 28), QLocale::ShortFormat));

    // The fixed clock moves on 61 seconds. Once Timer1 ticks, the panel shows 10:01:01, and the
    // work date part stays as it was.
    clock.advanceMs(61000);
    menu.findChild<QTimer*>(QStringLiteral("Timer1"))->start();
    QTRY_COMPARE_WITH_TIMEOUT(menu.Panel(3)->text(), workDate + QStringLiteral("  10:01:01"), 3000);
}

TEST_F(AMenuTest, NewDatabaseWithoutTemplateWritesNothing)
{
    const QString target = m_folder.filePath(QStringLiteral("New.mdb"));
    m_dialogs.answerFile(target);
    AMenu menu;
    menu.mnuFileNew_Click();
    EXPECT_FALSE(QFile::exists(target));
    // The failure says why, naming the template.
    ASSERT_EQ(messages().size(), 1u);
    // The message ends with the template's name and the system's reason it could not be read.
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("DirAzuz.mty: No such file or directory")))
        << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].style, BoxCodes::Critical);
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
}

TEST_F(AMenuTest, ChartOpensOneLedgerViewAndUnloadsIt)
{
    AMenu menu;
    menu.show();
    QMdiArea* area = menu.ChildArea();
    // Two accounts shown one after the other still leave a single frmTransactions child.
    LedgerViewHook::Show(QStringLiteral("005.012"));
    LedgerViewHook::Show(QStringLiteral("005.013"));
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmTransactions"));
    EXPECT_EQ(area->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Transaksies"));
    LedgerViewHook::Unload();
    // Unload closes the view, and the deferred deletes must run before the area shows no children.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 0);
    LedgerViewHook::Unload(); // nothing open: nothing happens
}

struct MenuTextsCase
{
    const char* name;
    // The value passed to AppLanguage.setLanguage: 0 for the Afrikaans case, 1 for the English
    // case.
    int language;
    // Per menu: its title, then its items in order ("-" a separator), as the user reads them.
    std::vector<std::vector<const char*>> menus;
};

class AMenuMnemonicTest : public AppTest, public ::testing::WithParamInterface<MenuTextsCase>
{
protected:
    // The letter after the one "&" of a text; a null character when there is none or more.
    static QChar accessKey(const QString& text)
    {
        // Walks the text and counts single "&" marks, keeping the lowered letter after each. For
        // example, "&File" gives 'f', "Save && &Quit" gives 'q', and "&A&B" gives a null character
        // because it has two marks.
        QChar key;
        int marks = 0;
        // Stopping one short of the end means a trailing "&" has no letter and is not counted.
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] == u'&') {
                ++i; // "&&" is a plain "&"
                continue;
            }
            ++marks;
            key = text[i + 1].toLower();
        }
        return marks == 1 ? key : QChar();
    }
    // Removes each "&" that is not followed by another "&". For example, "Save && &Quit" reads
    // "Save & Quit": the first "&" of "&&" stays and the second goes.
    static QString shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }
};

// Every menu and item has its own access key in each language, and the "&" leaves the text the
// user reads as it was.
TEST_P(AMenuMnemonicTest, EveryMenuAndItemHasItsOwnAccessKeyAndKeepsItsText)
{
    const MenuTextsCase& c = GetParam();
    AppLanguage.setLanguage(c.language);
    AMenu menu;
    // Applies the chosen language's texts to the menu, and with them the access-key marks that are
    // checked below.
    modCommon::TranslateForm(&menu);
    const QList<QAction*> titles = menu.menuBar()->actions();
    ASSERT_EQ(titles.size(), qsizetype(c.menus.size()));
    QSet<QChar> titleKeys;
    for (qsizetype m = 0; m < titles.size(); ++m) {
        const std::vector<const char*>& expected = c.menus[size_t(m)];
        QAction* title = titles[m];
        EXPECT_EQ(shown(title->text()), QString::fromUtf8(expected[0]));
        const QChar titleKey = accessKey(title->text());
        EXPECT_FALSE(titleKey.isNull()) << qPrintable(title->text());
        // Titles on the menu bar need distinct letters, since Alt with the letter must pick one
        // menu.
        EXPECT_FALSE(titleKeys.contains(titleKey)) << "menu bar letter used twice: " << qPrintable(title->text());
        titleKeys.insert(titleKey);

        const QList<QAction*> items = title->menu()->actions();
        // expected starts with the menu's title, so it holds one entry more than the menu has
        // items.
        ASSERT_EQ(items.size() + 1, qsizetype(expected.size())) << qPrintable(title->text());
        // Item letters must be unique within their menu but may repeat across menus.
        QSet<QChar> keys;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString want = QString::fromUtf8(expected[size_t(i) + 1]);
            if (want == QLatin1String("-")) {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
            EXPECT_EQ(shown(items[i]->text()), want);
            const QChar key = accessKey(items[i]->text());
            EXPECT_FALSE(key.isNull()) << qPrintable(items[i]->text());
            EXPECT_FALSE(keys.contains(key)) << "letter used twice in its menu: " << qPrintable(items[i]->text());
            keys.insert(key);
        }
    }
}

// Alt and a menu's letter opens that menu; the letter of an item then chooses it.
TEST_P(AMenuMnemonicTest, AltAndTheLetterOpenTheMenuAndTheItemsLetterChoosesIt)
{
    AppLanguage.setLanguage(GetParam().language);
    AMenu menu;
    modCommon::TranslateForm(&menu);
    menu.show();
    menu.activateWindow();
    // Key clicks go to the active window, so the test waits until the menu has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    for (QAction* title : menu.menuBar()->actions()) {
        QTest::keyClick(&menu, accessKey(title->text()).toLatin1(), Qt::AltModifier);
        QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(title->text()));
        // Escape closes each menu before the next title's letter is tried.
        QTest::keyClick(title->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!title->menu()->isVisible());
    }
    // File, then the letter of Exit: the close question comes.
    QAction* file = menu.menuBar()->actions().at(0);
    // No answers Exit's close question, so the program stays open after the check.
    answerMessage(BoxCodes::No);
    QTest::keyClick(&menu, accessKey(file->text()).toLatin1(), Qt::AltModifier);
    QTRY_VERIFY(file->menu()->isVisible());
    // Inside an open menu, the item's letter alone, without Alt, chooses the item.
    QTest::keyClick(file->menu(), accessKey(menu.findChild<QAction*>(QStringLiteral("mnuFileExit"))->text()).toLatin1());
    QTRY_COMPARE(messages().size(), size_t(1));
    EXPECT_EQ(messages()[0].style, BoxCodes::YesNoQuestion);
}

// The expected texts are the menu texts with their "&" marks removed, title first, with "-" for
// each separator.
INSTANTIATE_TEST_SUITE_P(
    Languages, AMenuMnemonicTest,
    ::testing::Values(
        MenuTextsCase{"Afrikaans",
                      0,
                      {{"Hoof", "Nuwe databasis ...", "Maak ander databasis oop ...", "-", "Stelsel parameters ...",
                        "Gebruikers ...", "-", "Staak"},
                       {"Prosedures", "Salarisse en Lone", "Jaar einde", "Kopieer begroting na volgende jaar",
                        "Verouder begroting", "Kopieer beloftes na volgende jaar", "Verouder beloftes"},
                       {"Hulp", "Inhoud", "Soek ...", "-", "Meer omtrent ..."}}},
        MenuTextsCase{"English",
                      1,
                      {{"File", "New database ...", "Open another database ...", "-", "System Settings ...",
                        "Users ...", "-", "Exit"},
                       {"Procedures", "Salaries and Wages", "Year end", "Copy budget to next year", "Age budet",
                        "Copy promises to next year", "Age promises"},
                       {"Help", "Contents", "Search", "-", "About ..."}}}),
    CaseName());

