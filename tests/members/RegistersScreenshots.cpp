/*
 * Saves pictures of the members window and the promises window into the folder named by
 * VP_SCREENSHOT_DIR, so a person can look at them. The test is skipped when that variable is
 * empty. Before the windows open, it fixes the row colours and the financial year, then loads the
 * small register and two pledges for M001.
 */
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "foundation/forms/RowColors.h"
#include "members/ui/frmMembers.h"
#include "members/ui/frmPromises.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QApplication>
#include <QDir>

// Pictures of the windows for a person to look at: set VP_SCREENSHOT_DIR to a folder.
TEST_F(RegistersFixture, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir dir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    // Fixed alternating row colours make the pictures look the same from run to run.
    RowColorA = QColor(0xE0, 0xFF, 0xFF);
    RowColorB = Qt::white;
    WorkCalendar.setFirstMonthOfFinYear(3);
    smallRegister();
    TestBooks()
        .addPledge({.memberNo = "M001", .accNo = "003.001", .months = TestBooks::everyMonth("83.33"), .special = "50"})
        .addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("10"), .special = "0"});
    {
        // The inner block destroys the members window before the promises window is opened.
        frmMembers members;
        // The window lives on the stack, so it must not delete itself when it is closed.
        members.setAttribute(Qt::WA_DeleteOnClose, false);
        members.resize(640, 300);
        members.show();
        // Lets the shown window lay itself out and paint before grab() copies it.
        QApplication::processEvents();
        members.grab().save(dir.filePath(QStringLiteral("frmMembers.png")));
    }
    frmPromises promises;
    promises.setLidNr(QStringLiteral("M001"));
    promises.show();
    // Puts the current cell on the first row, so the picture shows a selected cell.
    promises.grid()->setCurrentCell(0, 0);
    QApplication::processEvents();
    promises.grab().save(dir.filePath(QStringLiteral("frmPromises.png")));
}
