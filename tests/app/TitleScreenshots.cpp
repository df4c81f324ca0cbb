#include "ScriptedDialogue.h"
#include "TestSeams.h"
#include "app/AMenu.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/forms/FormServices.h"
#include "platform/core/BoxCodes.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The title bars the window manager draws: the main window's caption and the title of a
// message box and an input box that name none. The whole screen is saved, so it needs a window
// manager on the display that decorates dialogs too, for example twm with "DecorateTransients"
// in its file: xvfb-run -a sh -c 'twm -f twmrc & QT_QPA_PLATFORM=xcb VP_SCREENSHOT_DIR=/tmp/shots
// build/test/screenshots/screenshots_title'.
TEST(TitleScreenshots, MainWindowAndBoxesCarryTheProgramsTitle)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    ProgramGlobalsGuard globals;
    RealBoxWindows realBoxes; // the boxes are what is photographed
    TestProgramFolder folder;
    AppLanguage.setLanguage(1);
    AppMessageBox.setLanguage(1);
    AppInputBox.setLanguage(1);
    AMenu menu;
    modCommon::TranslateForm(&menu);
    CurrentUser.setUserName(QStringLiteral("ADMIN"));
    WorkCalendar.setFirstMonthOfFinYear(3);
    WorkCalendar.setCurrentDate(QDate(2026, 3, 31));
    menu.SetupStatusBar();
    menu.setGeometry(20, 40, 700, 450);
    menu.show();
    QTest::qWait(500);
    const auto shoot = [&](const QString& name) {
        QTimer::singleShot(800, [&out, name] {
            QApplication::primaryScreen()->grabWindow(0).save(out.filePath(name));
            QApplication::activeModalWidget()->close();
        });
    };
    shoot(QStringLiteral("title-message-box.png"));
    AppMessageBox.Show(txt("Is jy seker|Are you sure"), BoxCodes::YesNoQuestion);
    shoot(QStringLiteral("title-input-box.png"));
    AppInputBox.Show(txt("Wysig teks|Edit text"), 100);
}

} // namespace
