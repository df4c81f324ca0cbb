/*
 * Tests the start-up splash window and the main form. StartProgram returns the main form and
 * leaves a visible splash, which findSplash picks out among the top-level widgets. QPointer tracks
 * each window so a test sees when it has deleted itself. The main form's test opens each dialog
 * with its button, looks at it from a zero-delay timer inside its modal loop, cancels it and then
 * checks that the global dialog pointers are cleared.
 */
#include "ToolTestSeams.h"

#include "backup/ui/ProgramMain.h"
#include "backup/ui/TBackupDialog.h"
#include "backup/ui/TMainForm.h"
#include "backup/ui/TRestoreDialog.h"
#include "backup/ui/TSplashForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A hidden splash is skipped; without a visible one the result is null.
TSplashForm* findSplash()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<TSplashForm*>(widget); splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}

} // namespace

TEST(SplashForm, FirstCloseStartsTheCountdownAndItClosesAfter1500Ms)
{
    ToolTestSeams seams;
    QPointer<TMainForm> mainForm = StartProgram();
    QPointer<TSplashForm> splash = findSplash();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(mainForm);
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("Stashwell"));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->size(), QSize(368, 131));

    QElapsedTimer elapsed;
    elapsed.start();
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);
    EXPECT_TRUE(splash->isVisible()) << "the start-up's close request only starts the countdown";

    QTest::qWait(1000);
    EXPECT_TRUE(splash) << "still there after one second";
    // The QPointer turns null once the splash deletes itself; the wait allows up to 3 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 3000)) << "gone by itself, and freed";
    // The clock started after StartProgram, so at least one second must pass even though the
    // interval is 1500 ms.
    EXPECT_GE(elapsed.elapsed(), 1000);
    EXPECT_TRUE(mainForm->isVisible());
    mainForm->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainForm.isNull(); }, 1000));
}

TEST(SplashForm, AClickOnThePictureClosesItAtOnce)
{
    ToolTestSeams seams;
    QPointer<TMainForm> mainForm = StartProgram();
    QPointer<TSplashForm> splash = findSplash();
    ASSERT_TRUE(splash);
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image")), Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 200));
    // QPointer does not own the form, so it is deleted explicitly.
    delete mainForm.data();
}

TEST(SplashForm, AClickBeforeTheMainWindowExistsOnlyStartsTheCountdown)
{
    // No main form exists here, so the first click only starts the countdown and the second closes
    // the splash within 200 ms.
    QPointer<TSplashForm> splash = new TSplashForm;
    splash->show();
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image")), Qt::LeftButton);
    EXPECT_TRUE(splash->isVisible());
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 200));
}

TEST(MainForm, OffersItsThreeChoicesAgainAfterEachDialog)
{
    ToolTestSeams seams;
    seams.addVolume(QStringLiteral("c"));
    TMainForm form;
    form.show();
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("GroupBox"))->title(), QStringLiteral("Choose an option"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("BackupLabel"))->text(),
              QStringLiteral("Use Backup to make an archive of your current Quenmar *.MDB data files, and as an option "
                             "also archive the *.GRX files."));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("RestoreLabel"))->text(),
              QStringLiteral("Use Restore to retrieve the archived copies of the *.MDB and/or *.GRX from the archives "
                             "that were created with Backup."));

    struct Case
    {
        const char* button;
        const char* dialogName;
        const char* caption;
    };
    // Backup comes twice, so it must open again after its global pointer was cleared.
    for (const Case& c : {Case{"BackupButton", "BackupDialog", "Backup"}, Case{"RestoreButton", "RestoreDialog", "RestoreDialog"},
                          Case{"BackupButton", "BackupDialog", "Backup"}}) {
        SCOPED_TRACE(c.button);
        QString seen;
        // The shot fires inside the modal loop that the button's click starts; clicking Cancel
        // ends that loop and lets the click return.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            seen = modal->objectName() + QLatin1Char('|') + modal->windowTitle();
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the dialog gives the cursor back once shown";
            modal->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        form.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(seen, QString::fromLatin1(c.dialogName) + QLatin1Char('|') + QString::fromLatin1(c.caption));
        EXPECT_EQ(BackupDialog, nullptr);
        EXPECT_EQ(RestoreDialog, nullptr);
        EXPECT_TRUE(form.isVisible());
    }
    form.findChild<QPushButton*>(QStringLiteral("ExitButton"))->click();
    EXPECT_FALSE(form.isVisible());
}
