#include "TemplateDatabase.h"
#include "ScriptedDialogue.h"
#include "TestSeams.h"

#include "app/AMenu.h"
#include "app/SingleInstance.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The whole screen while the login's warning is up, at the program's own start-up (the main
// window not yet shown). Set VP_SCREENSHOT_DIR and run under a real display (xvfb-run, with
// QT_QPA_PLATFORM=xcb); without it the test does nothing.
TEST(LoginScreenshots, AWarningOpensOverTheDialog)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    ProgramGlobalsGuard globals;
    RealBoxWindows realBoxes; // the boxes are what is photographed
    EndProgramGuard end;
    TestProgramFolder folder;
    QTemporaryDir locks;
    SingleInstance::SetLockFolder(locks.path());
    TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("Dirazuz.mdb")));
    TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("DirAzuz.mty")));

    const QString file = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR")).filePath(QStringLiteral("frmAbout-warning.png"));
    QRect box;
    QRect login;
    AMenu menu;
    std::function<void()> grabBox = [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) {
            QTimer::singleShot(50, grabBox);
            return;
        }
        QTest::qWait(300);
        box = shown->frameGeometry();
        shown->screen()->grabWindow(0).save(file);
        shown->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
    };
    std::function<void()> typeLogin = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->findChild<QLineEdit*>(QStringLiteral("txtUser"))) {
            QTimer::singleShot(50, typeLogin);
            return;
        }
        QTest::qWait(300);
        login = dialog->frameGeometry();
        // The borderless tool window need not be the active one (a window manager may leave the
        // focus elsewhere): the warning still opens over it.
        QApplication::setActiveWindow(&menu);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QStringLiteral("NOBODY"));
        QTimer::singleShot(0, grabBox);
        dialog->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click(); });
    };
    QTimer::singleShot(0, typeLogin);
    EXPECT_THROW(menu.Load(), ProgramEnded); // the login cancelled after the warning
    SingleInstance::Release();
    SingleInstance::SetLockFolder({});
    std::cout << "login " << login.x() << "," << login.y() << " " << login.width() << "x" << login.height() << "; box "
              << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << std::endl;
    EXPECT_TRUE(login.contains(box.center()));
}

} // namespace
