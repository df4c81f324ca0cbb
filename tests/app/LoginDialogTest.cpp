#include "FindsControls.h"
#include "AppTestFixture.h"

#include "foundation/Globals.h"
#include "foundation/login/frmAbout.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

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
    FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(15, 30)));
    frmAbout dialog;
    dialog.setMode(0);
    bool checked = false;
    whenModal([&](QWidget* w) {
        auto* ok = control<QPushButton>(w, "Command1_0");
        EXPECT_FALSE(ok->isDefault());
        EXPECT_EQ(control<QDateEdit>(w, "dtWorkdate")->date(), QDate(2024, 2, 29));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Aanteken"));
        auto* user = control<QLineEdit>(w, "txtUser");
        QTest::keyClicks(user, QStringLiteral("admin"));
        QTest::keyClick(user, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()); // Enter was not passed on to the dialog
        EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "txtPassword"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(control<QLineEdit>(w, "txtPassword")->echoMode(), QLineEdit::Password);
        checked = true;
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
        EXPECT_FALSE(control<QDateEdit>(w, "dtWorkdate")->isVisible());
        EXPECT_FALSE(control<QPushButton>(w, "Command1_1")->isVisible());
        auto* version = control<QLabel>(w, "lblVersion");
        EXPECT_TRUE(version->isVisible());
        EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version : ")));
        EXPECT_EQ(version->text().count(u'.'), 2);
        checked = true;
        control<QPushButton>(w, "Command1_0")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(messages().empty());
}
