/*
 * Runs the login dialog frmAbout modally in each test: whenModal gives a callback that works the
 * dialog once it is up, then exec returns and the test checks its status, its result or the
 * messages shown. Mode 0 is the login, with user, password, work date and two buttons. Mode 1
 * shows only the version label and OK. The last test checks which widget owns a warning box raised
 * by a failed login.
 */
#include "FindsControls.h"
#include "AppTestFixture.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "foundation/forms/ProgramWindows.h"
#include "foundation/login/frmAbout.h"
#include "platform/widgets/DateField.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Looks up a named child of type T through FindsControls; callers use the pointer directly.
template <typename T>
T* control(QWidget* w, const char* name)
{
    return FindsControls::child<T>(*w, name);
}

} // namespace

class LoginDialogTest : public AppTest
{
};

TEST_F(LoginDialogTest, EnterInTheUserBoxMovesToThePasswordAndMakesOkTheDefault)
{
    // Pins the program's clock, so the work-date field must show 29 February 2024.
    FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(15, 30)));
    frmAbout dialog;
    dialog.setMode(0);
    bool checked = false;
    whenModal([&](QWidget* w) {
        auto* ok = control<QPushButton>(w, "Command1_0");
        EXPECT_FALSE(ok->isDefault());
        EXPECT_EQ(control<DateField>(w, "dtWorkdate")->date(), QDate(2024, 2, 29));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Aanteken"));
        auto* user = control<QLineEdit>(w, "txtUser");
        QTest::keyClicks(user, QStringLiteral("admin"));
        QTest::keyClick(user, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()); // Enter was not passed on to the dialog
        EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "txtPassword"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(control<QLineEdit>(w, "txtPassword")->echoMode(), QLineEdit::Password);
        checked = true;
        // Escape closes the dialog from inside its own loop, so exec returns; the status
        // afterwards is 1, as with the Cancel button below.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dialog.exec();
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.LoginStatus(), 1);
}

TEST_F(LoginDialogTest, CancelButtonGivesStatusOne)
{
    frmAbout dialog;
    dialog.setMode(0);
    whenModal([](QWidget* w) { control<QPushButton>(w, "Command1_1")->click(); });
    dialog.exec();
    EXPECT_EQ(dialog.LoginStatus(), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoginDialogTest, AboutModeShowsOnlyThePictureTheVersionAndOk)
{
    AppLanguage.setLanguage(1);
    frmAbout dialog;
    dialog.setMode(1);
    bool checked = false;
    whenModal([&](QWidget* w) {
        for (const char* hidden : {"Label1_0", "Label1_1", "Label1_2"})
            EXPECT_FALSE(control<QLabel>(w, hidden)->isVisible()) << hidden;
        EXPECT_FALSE(control<QLineEdit>(w, "txtUser")->isVisible());
        EXPECT_FALSE(control<QLineEdit>(w, "txtPassword")->isVisible());
        EXPECT_FALSE(control<DateField>(w, "dtWorkdate")->isVisible());
        EXPECT_FALSE(control<QPushButton>(w, "Command1_1")->isVisible());
        auto* version = control<QLabel>(w, "lblVersion");
        EXPECT_TRUE(version->isVisible());
        EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version : ")));
        // Exactly two dots means a three-part number, for example "Version : 1.2.3".
        EXPECT_EQ(version->text().count(u'.'), 2);
        checked = true;
        control<QPushButton>(w, "Command1_0")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(messages().empty());
}

// The login's warnings stand over the dialog, also where the dialog, a borderless tool window,
// is not the active window: the box belongs to the dialog being run.
TEST_F(LoginDialogTest, AWarningBelongsToTheLoginDialog)
{
    TemplateDatabase books;
    RealBoxWindows realBoxes; // the program's own box instead of the script
    QMainWindow main;               // at start-up the main window is not shown yet
    frmAbout dialog(&main);
    dialog.setMode(0);
    QWidget* owner = nullptr;
    QString text;
    // Polls every 10 ms until a QMessageBox is the active modal widget, because the box only opens
    // during the OK click. It then notes the box's parent and text, presses Ok and queues a reject
    // so that exec returns. The function captures itself by reference and lives until the test
    // ends.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        owner = box->parentWidget();
        text = box->text();
        box->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    };
    whenModal([&](QWidget* w) {
        // Another window holds the focus, as a window manager may leave it.
        QApplication::setActiveWindow(&main);
        control<QLineEdit>(w, "txtUser")->setText(QStringLiteral("NOBODY"));
        // Queued before the click: the click runs the login check at once and blocks in the box's
        // own loop, where this zero-delay timer then fires.
        QTimer::singleShot(0, answer);
        control<QPushButton>(w, "Command1_0")->click();
    });
    dialog.exec();
    EXPECT_EQ(text, QStringLiteral("User does not exist"));
    EXPECT_EQ(owner, &dialog);
}
