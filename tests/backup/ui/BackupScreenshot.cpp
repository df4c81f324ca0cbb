/*
 * Drives the backup and restore dialogs into failures and saves PNG pictures of each window and of
 * every message box it raises. SetUp skips unless VP_SCREENSHOT_DIR is set, makes volumes c and d
 * through ToolTestSeams, and fills a data folder on c. It then hands message boxes back to the
 * real implementation. A 100 ms timer photographs whatever QMessageBox is modal under the current
 * m_prefix and answers it OK, so each test sets m_prefix before the click that may raise a box.
 * TearDown gives message boxes back to the seams.
 */
#include "ToolTestSeams.h"

#include "backup/ui/TBackupDialog.h"
#include "backup/ui/TRestoreDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pictures of the backup tool's windows after failed runs, with the real message boxes they
// show, for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the test does nothing.
class BackupScreenshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp skips every test of the fixture, so an ordinary run stays silent.
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
        // addVolume makes a folder under the seams' root and returns its path; c holds the data
        // and the archives.
        m_c = m_seams.addVolume(QStringLiteral("c"));
        m_d = m_seams.addVolume(QStringLiteral("d"));
        m_data = m_c + QStringLiteral("/data");
        m_seams.setProgramFolder(m_data);
        // A fixed seed gives the same content on every run, so the pictures can be compared
        // between runs.
        writeFile(m_data + QStringLiteral("/data.mdb"), randomBytes(600'000, 1));
        writeFile(m_data + QStringLiteral("/data.grx"), "graphics");
        // The real message boxes: each is photographed and answered OK.
        ToolMessageBox::install(nullptr);
        m_boxes.setInterval(100);
        // The timer keeps firing inside the box's own modal loop; clicking OK ends that loop and
        // lets the button's click return to the test.
        QObject::connect(&m_boxes, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->grab().save(m_out.filePath(m_prefix + QStringLiteral("-box.png")));
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_boxes.start();
    }
    // The seams' destructor later clears every install, but until then message boxes go back to
    // the queued answers.
    void TearDown() override { ToolMessageBox::install(&m_seams); }

    void save(QWidget& window, const QString& name)
    {
        // The wait lets pending repaints and timer ticks run, so the picture shows the final state
        // after any box was answered.
        QTest::qWait(200);
        window.grab().save(m_out.filePath(name + QStringLiteral(".png")));
    }

    ToolTestSeams m_seams;
    QDir m_out;
    QTimer m_boxes;
    // One prefix names both pictures of a step: "<prefix>.png" for the window and
    // "<prefix>-box.png" for its box.
    QString m_prefix;
    QString m_c, m_d, m_data;
};

TEST_F(BackupScreenshot, BackupThatFailsAtOnce)
{
    TBackupDialog dialog;
    dialog.show();
    auto* destination = dialog.findChild<QComboBox*>(QStringLiteral("DestinationComboBox"));
    destination->setCurrentIndex(1);
    // The folder does not exist on volume c, so the backup fails before anything is written.
    dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(m_c + QStringLiteral("/no such folder/x.swl"));
    m_prefix = QStringLiteral("backup-no-folder");
    dialog.findChild<QPushButton*>(QStringLiteral("BackupButton"))->click();
    save(dialog, m_prefix);

    // A name the archive cannot hold; the list is read again when the folder is shown anew.
    writeFile(m_data + QString::fromUtf8("/\u0448\u043a.mdb"), "x");
    dialog.SetCurrentFolder(m_data);
    dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(m_c + QStringLiteral("/saved.swl"));
    m_prefix = QStringLiteral("backup-unstorable-name");
    dialog.findChild<QPushButton*>(QStringLiteral("BackupButton"))->click();
    save(dialog, m_prefix);
}

TEST_F(BackupScreenshot, RestoreThatFailsPartWay)
{
    const QString archive = m_c + QStringLiteral("/saved.swl");
    TBackupFile writer;
    ASSERT_TRUE(writer.Backup({(m_data + QStringLiteral("/*.mdb")).toStdString()}, archive.toStdString()));
    QFile file(archive);
    ASSERT_TRUE(file.resize(file.size() * 2 / 3));

    TRestoreDialog dialog;
    dialog.show();
    auto* drives = dialog.findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    drives->setCurrentIndex(drives->findData(m_d));
    dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(archive);
    m_prefix = QStringLiteral("restore-cut");
    dialog.findChild<QPushButton*>(QStringLiteral("RestoreButton"))->click();
    save(dialog, m_prefix);
}

} // namespace
