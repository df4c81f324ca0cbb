/*
 * Drives AMenu through start-up, login, File New and the work date, against copies of the template
 * database. Modal dialogs and message boxes are answered through the fixture. Each test scripts
 * its answers before calling Load or a menu command, because those calls wait inside the dialogs
 * they show. The table-driven tests copy the template again at the start of each case and call
 * closeForNextCase at its end, so every case starts a fresh program.
 */
#include "AMenuDatabaseFixture.h"
#include "TemplateDatabase.h"

#include "app/AMenu.h"
#include "app/OpenConfiguredDatabase.h"
#include "app/SingleInstance.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/widgets/DateField.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QCryptographicHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString storedDatabase()
{
    return SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                     QStringLiteral("Database"), QStringLiteral("<none>"));
}

// A SHA-256 of the file's bytes, to tell whether a command left the file untouched. A file that
// will not open fails the test, and only what could be read is hashed.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST_F(AMenuDatabaseTest, StartUpLogsInAndTheStatusBarNamesDatabaseUserAndYear)
{
    // This is scripted before Load because Load shows the login dialog modally and waits in it.
    typeLogins({TemplateDatabase::adminPassword()});
    AMenu menu;
    menu.Load();
    // Panel 1 holds the database's base name, panel 2 the user, panel 3 the work date with the
    // clock, and panel 4 the financial year as two dates joined by " - ".
    EXPECT_EQ(m_loginsShown, 1);
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));
    EXPECT_EQ(menu.Panel(2)->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(menu.Panel(3)->text().isEmpty());
    EXPECT_TRUE(menu.Panel(4)->text().contains(QStringLiteral(" - ")));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>")); // written only when the window closes

    // ADMIN holds the Accounts right: the chart opens once, however often it is asked for.
    menu.show();
    // Accounts, Batches, then Accounts again leave two children. The second Accounts brings the
    // first one forward instead of adding a third child.
    menu.findChild<QAction*>(QStringLiteral("Accounts"))->trigger();
    menu.findChild<QAction*>(QStringLiteral("Batches"))->trigger();
    menu.findChild<QAction*>(QStringLiteral("Accounts"))->trigger();
    EXPECT_EQ(menu.ChildArea()->subWindowList().size(), 2);
    EXPECT_EQ(menu.ChildArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmAccounts"));
    // Members is a different kind of window, so it opens a third child and becomes the active one.
    menu.findChild<QAction*>(QStringLiteral("Members"))->trigger();
    EXPECT_EQ(menu.ChildArea()->subWindowList().size(), 3);
    EXPECT_EQ(menu.ChildArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmMembers"));

    // Yes answers the close question. Only a close that goes through stores the open database's
    // path.
    answerMessage(BoxCodes::Yes);
    EXPECT_TRUE(menu.close());
    EXPECT_EQ(storedDatabase(), m_database);
}

TEST_F(AMenuDatabaseTest, FourFailedLoginsEndTheProgramAfterTheirMessages)
{
    // Four wrong passwords. The handler types the first; timers type the other three while the
    // same dialog stays open. That is why only one dialog is counted.
    typeLogins({QStringLiteral("wrong1"), QStringLiteral("wrong2"), QStringLiteral("wrong3"), QStringLiteral("wrong4")});
    AMenu menu;
    EXPECT_THROW(menu.Load(), ProgramEnded);
    EXPECT_EQ(m_loginsShown, 1);
    // Expected messages: four exclamations, one per refused try, then one critical message before
    // the program ends.
    ASSERT_EQ(messages().size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(messages()[i].style, BoxCodes::Exclamation);
    EXPECT_EQ(messages()[4].style, BoxCodes::Critical);
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
}

TEST_F(AMenuDatabaseTest, CancelledLoginEndsTheProgramWithoutAMessage)
{
    // Pressing Command1_1 cancels the dialog; the other tests press Command1_0 for OK.
    whenModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click(); });
    AMenu menu;
    EXPECT_THROW(menu.Load(), ProgramEnded);
    EXPECT_TRUE(messages().empty());
}

TEST_F(AMenuDatabaseTest, NewDatabaseAsksForOneLoginAndTheStatusBarNamesTheNewFile)
{
    typeLogins({TemplateDatabase::adminPassword()});
    AMenu menu;
    menu.Load();
    const QString target = m_folder.filePath(QStringLiteral("Tweede.mdb"));
    m_dialogs.answerFile(target);
    // The counters are reset because the new database asks for a login of its own. m_lastDialog is
    // cleared so that the new dialog counts even if it gets the old one's address.
    m_loginsShown = 0;
    m_lastDialog = nullptr;
    typeLogins({TemplateDatabase::adminPassword()});
    menu.mnuFileNew_Click();
    EXPECT_EQ(m_loginsShown, 1);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Tweede"));
    // File New stores the new path at once, whereas start-up stores its path only when the window
    // closes.
    EXPECT_EQ(storedDatabase(), MainDatabase->Name());
    EXPECT_TRUE(MainDatabase->Name().endsWith(QStringLiteral("Tweede.mdb")));
}

TEST_F(AMenuDatabaseTest, NewDatabaseAsksBeforeReplacingAFileAndMakesItForItsOwnerOnly)
{
    typeLogins({TemplateDatabase::adminPassword()});
    AMenu menu;
    menu.Load();
    const QString target = m_folder.filePath(QStringLiteral("Ander.mdb"));
    {
        // A file of that name that is not a database. It must survive a No and be replaced after a
        // Yes.
        QFile other(target);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("the books of another year");
    }
    const QByteArray before = fileHash(target);

    // No keeps the file and the open database.
    m_dialogs.answerFile(target);
    answerMessage(BoxCodes::No);
    menu.mnuFileNew_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Ander.mdb"))) << messages()[0].text.toStdString();
    // The second button, No, is the default, so pressing Enter at the question keeps the file.
    EXPECT_EQ(messages()[0].style, BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2);
    EXPECT_EQ(fileHash(target), before);
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));

    // Yes replaces it with a new database that only its owner can read.
    m_dialogs.answerFile(target);
    answerMessage(BoxCodes::Yes);
    typeLogins({TemplateDatabase::adminPassword()});
    menu.mnuFileNew_Click();
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Ander"));
    // The read and write bits of group and others; a file that only its owner can use has none of
    // them set.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(target) & others, QFileDevice::Permissions());

    // A name that does not exist yet. It is made without a question, so the count stays at the two
    // replace questions asked before.
    const QString fresh = m_folder.filePath(QStringLiteral("Nuut.mdb"));
    m_dialogs.answerFile(fresh);
    typeLogins({TemplateDatabase::adminPassword()});
    menu.mnuFileNew_Click();
    EXPECT_EQ(messages().size(), 2u) << "a new name asks nothing";
    EXPECT_EQ(QFile::permissions(fresh) & others, QFileDevice::Permissions());
}

TEST_F(AMenuDatabaseTest, NewDatabaseRefusesTheOpenFileAndLeavesItAsItWas)
{
    typeLogins({TemplateDatabase::adminPassword()});
    AMenu menu;
    menu.Load();
    // The change goes through the open database, so the hash taken next covers the file as it now
    // stands. That hash must not move when File New refuses the file.
    MainDatabase->Execute(QStringLiteral("UPDATE Gemeente SET GemNaam = 'Kept'"));
    const QByteArray before = fileHash(m_database);
    // The path chosen for the new database is the open file itself.
    m_dialogs.answerFile(m_database);
    menu.mnuFileNew_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].style, BoxCodes::Exclamation);
    EXPECT_EQ(fileHash(m_database), before);
    EXPECT_TRUE(MainDatabase->isOpen());
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));
}

// The work date is every entry's default date: typed whole over the date shown, it is the date
// typed (the picker took "31/03/2026" as 31 December 2026); text that is no date is refused
// with a message and logs no one in until it is put right.
TEST_F(AMenuDatabaseTest, AWorkDateTypedWholeIsTakenAsTypedOrRefused)
{
    struct Case
    {
        const char* name;
        QStringList typed;        // one per press of OK
        QDate workDate;
        QStringList expected;     // messages
    };
    // Each case copies the template again, because a logged-in run writes to the database.
    const Case cases[] = {
        {"DayMonthYear", {"31/03/2026"}, QDate(2026, 3, 31), {}},
        {"ShortYear", {"1/2/27"}, QDate(2027, 2, 1), {}},
        {"MonthNameRefusedThenPutRight", {"31 Mar 2027", "31/03/2027"}, QDate(2027, 3, 31), {"Invalid date"}},
        {"NoSuchDayRefusedThenPutRight", {"31/04/2026", "30/04/2026"}, QDate(2026, 4, 30), {"Invalid date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDatabase::copyTemplate(m_database);
        // The clock is fixed on 15 December 2026. None of the expected dates is the clock's date,
        // so a work date taken from the clock would fail every case.
        FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        int tries = 0;
        // A std::function lets the handler queue itself for the next press of OK. Its [&] captures
        // refer to this loop pass's locals, which live until Load returns. tries picks each
        // press's own text.
        std::function<void(QWidget*)> tryOnce = [&](QWidget* w) {
            const int i = tries++;
            w->findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QStringLiteral("ADMIN"));
            w->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(TemplateDatabase::adminPassword());
            // dateText is the line edit inside the DateField. Selecting it all before typing
            // replaces the date shown with the whole typed text.
            auto* date = w->findChild<DateField*>(QStringLiteral("dtWorkdate"))->findChild<QLineEdit*>(QStringLiteral("dateText"));
            date->setFocus();
            date->selectAll();
            QTest::keyClicks(date, c.typed[i]);
            // The next try is queued only while texts remain. It runs once a refused date has left
            // the dialog open and back in its event loop.
            if (i + 1 < c.typed.size())
                QTimer::singleShot(0, w, [&, w] { tryOnce(w); });
            w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        };
        whenModal(tryOnce);
        const size_t before = messages().size();
        AMenu menu;
        EXPECT_NO_THROW(menu.Load());
        EXPECT_EQ(messagesSince(before), c.expected);
        // Checks that every text was typed: no try was skipped and none was repeated.
        EXPECT_EQ(tries, c.typed.size());
        EXPECT_EQ(WorkCalendar.CurrentDate(), c.workDate);
        closeForNextCase();
    }
}

// Each failed try shows its own message and leaves the dialog open for the next; a fourth
// failure ends with the retries message. A good try after failures logs in with the work date
// picked in the dialog, not the clock's date.
TEST_F(AMenuDatabaseTest, LoginTriesShowTheirMessagesAndAGoodTryAfterFailuresLogsIn)
{
    struct Case
    {
        const char* name;
        QStringList users;     // one per try; the password is right only for "admin"
        QStringList passwords; // "*" stands for the right password
        QStringList expected;  // message texts in order
        bool loggedIn;
    };
    const QString right = TemplateDatabase::adminPassword();
    // In both cases "admin" and "ADMIN" reach the same user, since "admin" with a wrong password
    // is refused as an invalid password rather than as an unknown user. After login the user's
    // name reads "ADMIN".
    const Case cases[] = {
        {"ThreeFailuresThenRight",
         {"nobody", "admin", "", "ADMIN"},
         {"x", "wrong", "x", "*"},
         {"User does not exist", "Invalid password", "User does not exist"},
         true},
        {"FourFailures",
         {"nobody", "admin", "admin", "nobody"},
         {"x", "wrong", "wrong", "x"},
         {"User does not exist", "Invalid password", "Invalid password", "User does not exist", "Retries exausted"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDatabase::copyTemplate(m_database);
        // The clock shows 29 February 2024, but every try sets the dialog's date to 15 January
        // 2024. The logged-in work date must be the dialog's.
        FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(15, 30)));
        int tries = 0;
        std::function<void(QWidget*)> tryOnce = [&](QWidget* w) {
            const int i = tries++;
            w->findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(c.users[i]);
            const QString password = c.passwords[i] == QLatin1String("*") ? right : c.passwords[i];
            w->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
            w->findChild<DateField*>(QStringLiteral("dtWorkdate"))->setDate(QDate(2024, 1, 15));
            if (i + 1 < c.users.size())
                QTimer::singleShot(0, w, [&, w] { tryOnce(w); });
            w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        };
        whenModal(tryOnce);
        const size_t before = messages().size();
        AMenu menu;
        // ProgramEnded is caught here, not with EXPECT_THROW, because one loop covers both the
        // ending and the logged-in outcome.
        bool ended = false;
        try {
            menu.Load();
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(messagesSince(before), c.expected);
        // A case ends the program exactly when it is not expected to log in.
        EXPECT_EQ(ended, !c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(CurrentUser.UserName(), QStringLiteral("ADMIN"));
            EXPECT_EQ(WorkCalendar.CurrentDate(), QDate(2024, 1, 15));
        }
        closeForNextCase();
    }
}
