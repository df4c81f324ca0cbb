/*
 * Drives the backup dialog, and once the restore dialog, through ToolTestSeams. The seams create
 * fake volumes, mark one as the removable stick, queue free-space readings, answer message boxes
 * in the order they were queued, and answer file choosers. The tests check that the file list
 * follows the pattern boxes, that the proposed archive name is right, and how the dialog handles
 * disk prompts, spanned runs, cancelling and errors. They then restore what was written to check
 * the archive. Each test queues its answers before clicking, because the click runs the whole
 * backup, prompts included, before it returns.
 */
#include "ToolTestSeams.h"

#include "backup/archive/TBackupFile.h"
#include "backup/ui/TBackupDialog.h"
#include "backup/ui/TRestoreDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Answer = ToolMessageBox::Answer;

// Disk prompt text, including its \n\r break, exactly as the tests expect to see it.
const QString EmptyDiskPrompt = QStringLiteral("Make sure there is an\n\rEMPTY disk in the drive");
const QString Success = QStringLiteral("Files archived successfully");
// The dated name the dialog proposes, matching the date the tests expect from DateText.
const QString ArchiveName = QStringLiteral("Quenmar 05-03-2026.swl");

class BackupDialogTest : public ::testing::Test
{
protected:
    // The c volume holds the data folder, which is also the program folder, so the dialog starts
    // listing there. The a volume, labelled STICK, is the removable drive.
    void SetUp() override
    {
        m_c = m_seams.addVolume(QStringLiteral("c"));
        m_a = m_seams.addVolume(QStringLiteral("a"), QStringLiteral("STICK"));
        m_seams.setRemovable(m_a);
        m_data = m_c + QStringLiteral("/data");
        QDir().mkpath(m_data);
        m_seams.setProgramFolder(m_data);
    }

    std::unique_ptr<TBackupDialog> open()
    {
        // The dialog is shown because several tests check its visibility and result.
        auto dialog = std::make_unique<TBackupDialog>();
        dialog->show();
        return dialog;
    }

    // Besides collecting the names, checks that every listed file starts out ticked.
    static QStringList listed(TBackupDialog& dialog)
    {
        QStringList names;
        auto* list = child<QListWidget>(dialog, "FilesCheckListBox");
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << list->item(i)->text().toStdString();
            names.append(list->item(i)->text());
        }
        return names;
    }

    // setCurrentIndex from code does not emit activated in Qt, so the signal is emitted by hand to
    // act like a user's choice. Index 0 is the stick and index 1 is the current folder.
    static void chooseDestination(TBackupDialog& dialog, int index)
    {
        auto* combo = child<QComboBox>(dialog, "DestinationComboBox");
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    static QString name(TBackupDialog& dialog) { return child<QLineEdit>(dialog, "NameEdit")->text(); }
    static QString status(TBackupDialog& dialog) { return child<QLabel>(dialog, "StatusLabel")->text(); }
    static QPushButton* backupButton(TBackupDialog& dialog) { return child<QPushButton>(dialog, "BackupButton"); }

    ToolTestSeams m_seams;
    QString m_c;
    QString m_a;
    QString m_data;
};

TEST_F(BackupDialogTest, FileListFollowsThePatternBoxesInTheirOrder)
{
    for (const char* file : {"b.rpx", "data.grx", "data.mdb", "OLD.MDB", "notes.txt"})
        writeFile(m_data + QLatin1Char('/') + QString::fromLatin1(file), "x");
    // A folder named sub.mdb matches the mdb pattern and is listed as well.
    QDir(m_data).mkdir(QStringLiteral("sub.mdb")); // a folder whose name matches is listed too
    auto dialog = open();
    EXPECT_EQ(dialog->CurrentFolder(), m_data) << "starts at the program's folder";

    // Groups are kept sorted because the order within a group comes from the file system. OLD.MDB
    // matches the mdb pattern despite its case, and notes.txt matches no pattern.
    const QStringList mdb{QStringLiteral("OLD.MDB"), QStringLiteral("data.mdb"), QStringLiteral("sub.mdb")};
    const QStringList grx{QStringLiteral("data.grx")};
    const QStringList rpx{QStringLiteral("b.rpx")};
    struct Case
    {
        const char* name;
        bool mdb, grx, rpx;
    };
    const Case cases[] = {{"all three", true, true, true}, {"no data files", false, true, true},
                          {"reports only", false, false, true}, {"none", false, false, false},
                          {"data files only", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [boxName, want] : {std::pair{"MDBCheckBox", c.mdb}, std::pair{"GRXCheckBox", c.grx},
                                            std::pair{"RPXCheckBox", c.rpx}}) {
            auto* box = child<QCheckBox>(*dialog, boxName);
            // A box is clicked only when its state differs, so each case ends with exactly the
            // wanted states.
            if (box->isChecked() != want)
                box->click();
        }
        const QStringList names = listed(*dialog);
        // Each pattern's entries come as the file system gives them, after those of the patterns before it.
        QStringList expectedGroups;
        qsizetype at = 0;
        // Walks the names one group at a time. For "no data files", names[0] must be data.grx,
        // names[1] must be b.rpx, and at ends at 2.
        for (const auto& [on, group] : {std::pair{c.mdb, mdb}, std::pair{c.grx, grx}, std::pair{c.rpx, rpx}}) {
            if (!on)
                continue;
            QStringList part = names.mid(at, group.size());
            part.sort();
            EXPECT_EQ(part, group);
            at += group.size();
        }
        EXPECT_EQ(names.size(), at);
        // Backup is enabled exactly when something is listed.
        EXPECT_EQ(backupButton(*dialog)->isEnabled(), !names.isEmpty());
    }
}

TEST_F(BackupDialogTest, ChoicesMadeFromCodeActAsClicks)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "x");
    writeFile(m_data + QStringLiteral("/data.grx"), "y");
    auto dialog = open();
    // setChecked from code must refresh the list just as a click does.
    child<QCheckBox>(*dialog, "MDBCheckBox")->setChecked(false);
    EXPECT_EQ(listed(*dialog), QStringList{QStringLiteral("data.grx")});
    child<QCheckBox>(*dialog, "GRXCheckBox")->setChecked(false);
    EXPECT_FALSE(backupButton(*dialog)->isEnabled());
    // Unlike chooseDestination, this changes the index without emitting activated, and the name
    // must still follow it.
    child<QComboBox>(*dialog, "DestinationComboBox")->setCurrentIndex(1);
    EXPECT_EQ(name(*dialog), m_data + QLatin1Char('/') + ArchiveName);
    child<QComboBox>(*dialog, "DestinationComboBox")->setCurrentIndex(0);
    EXPECT_EQ(name(*dialog), m_a + QLatin1Char('/') + ArchiveName);
}

TEST_F(BackupDialogTest, BackupIsEnabledExactlyWhileAFileIsTicked)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "x");
    writeFile(m_data + QStringLiteral("/data.grx"), "y");
    auto dialog = open();
    auto* list = child<QListWidget>(*dialog, "FilesCheckListBox");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(backupButton(*dialog)->isEnabled());
    // Backup stays enabled while any item is ticked.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(backupButton(*dialog)->isEnabled());
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(backupButton(*dialog)->isEnabled());
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(backupButton(*dialog)->isEnabled());
}

TEST_F(BackupDialogTest, ArchiveNamesCarryTheDateAndNoDoubledSeparator)
{
    auto dialog = open();
    EXPECT_EQ(TBackupDialog::DateText(), QStringLiteral("05-03-2026"));
    EXPECT_EQ(name(*dialog), m_a + QLatin1Char('/') + ArchiveName) << "on the stick at first";

    chooseDestination(*dialog, 1);
    EXPECT_EQ(name(*dialog), m_data + QLatin1Char('/') + ArchiveName);
    EXPECT_EQ(child<QLineEdit>(*dialog, "NameEdit")->toolTip(), name(*dialog));

    // With a volume at "/", choosing the current folder must give "/Quenmar…" rather than a
    // doubled separator.
    m_seams.addVolumeAt(QStringLiteral("/"));
    ASSERT_TRUE(dialog->SetCurrentFolder(QStringLiteral("/")));
    chooseDestination(*dialog, 1);
    EXPECT_EQ(name(*dialog), QStringLiteral("/") + ArchiveName);

    chooseDestination(*dialog, 0);
    EXPECT_EQ(name(*dialog), m_a + QLatin1Char('/') + ArchiveName);

    // Select... proposes the dated name beside the present one and takes what the user chose.
    const QString chosen = m_c + QStringLiteral("/mine.swl");
    // The first chooser answer is a path, and the second, empty one stands for a cancelled
    // chooser.
    m_seams.answerFile(chosen);
    m_seams.answerFile(QString());
    child<QPushButton>(*dialog, "SelectButton")->click();
    EXPECT_EQ(name(*dialog), chosen);
    child<QPushButton>(*dialog, "SelectButton")->click();
    EXPECT_EQ(name(*dialog), chosen) << "a cancelled chooser changes nothing";
    ASSERT_EQ(m_seams.fileRequests().size(), 2u);
    const ToolFileChooser::Request request = m_seams.fileRequests().front();
    EXPECT_EQ(request.title, QStringLiteral("Archive Name"));
    EXPECT_EQ(request.filter, QStringLiteral("Stashwell (*.swl)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("swl"));
    // The first request proposed the name that was showing then, the dated name on the stick.
    EXPECT_EQ(request.initialPath, m_a + QLatin1Char('/') + ArchiveName);
}

TEST_F(BackupDialogTest, EmptyDiskPromptRepeatsWhileTheDiskIsTooSmallAndCancelAborts)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "contents");
    auto dialog = open();
    // Readings are used in order: 1,000,000 is too small and -1 means no disk. The third prompt is
    // cancelled before any reading, so exactly two readings are taken.
    m_seams.queueFreeSpace(1'000'000); // not more than a million: too small
    m_seams.queueFreeSpace(-1);        // no disk in the drive
    m_seams.answer(Answer::Ok);
    m_seams.answer(Answer::Ok);
    m_seams.answer(Answer::Cancel);
    backupButton(*dialog)->click();

    EXPECT_EQ(m_seams.texts(), QStringList(3, EmptyDiskPrompt));
    EXPECT_EQ(m_seams.shown().front().kind, ToolMessageBox::Kind::Information);
    EXPECT_EQ(m_seams.shown().front().buttons, ToolMessageBox::Buttons::OkCancel);
    EXPECT_EQ(m_seams.freeSpaceReadings(), 2);
    EXPECT_EQ(status(*dialog), QStringLiteral("Process aborted"));
    EXPECT_TRUE(backupButton(*dialog)->isEnabled()) << "usable again after a cancelled prompt";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(m_a + QLatin1Char('/') + ArchiveName));

    // Next try: a disk with room takes the archive in one part and the dialog closes with OK.
    m_seams.queueFreeSpace(5'000'000);
    m_seams.answer(Answer::Ok);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts().mid(3), (QStringList{EmptyDiskPrompt, Success}));
    EXPECT_EQ(dialog->BackupFile().MaxSize(), 5'000'000);
    EXPECT_TRUE(QFile::exists(m_a + QLatin1Char('/') + ArchiveName));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(m_seams.allAnswersUsed());
}

// With no stick mounted, the proposed name is the bare file name.
TEST_F(BackupDialogTest, WithNoStickMountedThePromptTakesTheStickInsertedMeanwhile)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "contents");
    m_seams.setRemovable(QString());
    auto dialog = open();
    EXPECT_EQ(name(*dialog), ArchiveName);
    m_seams.answer(Answer::Ok); // nothing there yet: asked again
    // This answer mounts the stick before confirming, so the retried prompt finds it and the name
    // moves onto it.
    m_seams.answerWith([this](const QString&) {
        m_seams.setRemovable(m_a);
        return Answer::Ok;
    });
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts(), (QStringList{EmptyDiskPrompt, EmptyDiskPrompt, Success}));
    EXPECT_EQ(name(*dialog), m_a + QLatin1Char('/') + ArchiveName);
    EXPECT_TRUE(QFile::exists(m_a + QLatin1Char('/') + ArchiveName));
}

TEST_F(BackupDialogTest, SpannedRunAsksForEachDiskAndEndsSuccessfully)
{
    const QByteArray big = randomBytes(2'600'000, 7);
    writeFile(m_data + QStringLiteral("/big.mdb"), big);
    writeFile(m_data + QStringLiteral("/small.grx"), "small");
    const QString removed = m_seams.root() + QStringLiteral("/removed");
    QDir().mkpath(removed);
    // Taking a full stick out: its part moves away, so each part must land on a fresh "disk".
    auto swapDisk = [&](const QString&) {
        for (const QString& part : QDir(m_a).entryList(QDir::Files))
            EXPECT_TRUE(QFile::rename(m_a + QLatin1Char('/') + part, removed + QLatin1Char('/') + part));
        return Answer::Ok;
    };

    auto dialog = open();
    // The first two parts are capped by these readings, and no reading is queued for the third
    // disk.
    m_seams.queueFreeSpace(1'200'000);
    m_seams.queueFreeSpace(1'100'000);
    m_seams.answer(Answer::Ok);
    m_seams.answerWith(swapDisk);
    m_seams.answerWith(swapDisk);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();

    EXPECT_EQ(m_seams.texts(), (QStringList{EmptyDiskPrompt, QStringLiteral("Please insert disk 2 and click OK to continue"),
                                            QStringLiteral("Please insert disk 3 and click OK to continue"), Success}));
    // Three beeps, matching the three disk prompts.
    EXPECT_EQ(m_seams.beeps(), 3);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    const QString first = removed + QLatin1Char('/') + ArchiveName;
    EXPECT_LE(QFileInfo(first).size(), 1'200'000);
    EXPECT_LE(QFileInfo(removed + QStringLiteral("/Quenmar 05-03-2026.002")).size(), 1'100'000);
    EXPECT_TRUE(QFile::exists(m_a + QStringLiteral("/Quenmar 05-03-2026.003")));

    // The parts together restore the files.
    QFile::rename(m_a + QStringLiteral("/Quenmar 05-03-2026.003"), removed + QStringLiteral("/Quenmar 05-03-2026.003"));
    const QString target = m_seams.addVolume(QStringLiteral("d"));
    TBackupFile reader;
    reader.setRestoreFullPath(true);
    // Every disk request is answered with proceed, because every part is already in place.
    reader.OnNeedDisk = [](TBackupFile&, std::uint16_t, bool& proceed) { proceed = true; };
    ASSERT_TRUE(reader.Restore(first.toStdString(), target.toStdString()));
    // Full paths are restored under the target volume, so the data folder's path is appended to
    // it.
    EXPECT_EQ(readFile(target + m_data + QStringLiteral("/big.mdb")), big);
    EXPECT_EQ(readFile(target + m_data + QStringLiteral("/small.grx")), QByteArray("small"));
}

TEST_F(BackupDialogTest, SticksThatMountAtTheirOwnFoldersTakeTheirPartsAndGiveThemBack)
{
    const QByteArray big = randomBytes(2'600'000, 5);
    writeFile(m_data + QStringLiteral("/big.mdb"), big);
    const QString part2 = QStringLiteral("/Quenmar 05-03-2026.002");
    const QString part3 = QStringLiteral("/Quenmar 05-03-2026.003");
    // Pulling one stick out and putting another in: the new one mounts at a folder of its own.
    QStringList sticks{m_a};
    // Each call makes an answer that unmounts the last stick and mounts the named one, or mounts
    // it again at its folder when that folder is left from an earlier pass. The new stick is then
    // recorded and marked removable.
    auto changeStick = [&](const QString& name) {
        // name is captured by value because the parameter of the outer lambda is gone by the time
        // the answer runs.
        return [&, name](const QString&) {
            m_seams.removeVolume(sticks.last());
            if (!QDir(m_seams.root()).exists(name))
                m_seams.addVolume(name);
            else
                m_seams.addVolumeAt(m_seams.root() + QLatin1Char('/') + name);
            sticks.append(m_seams.root() + QLatin1Char('/') + name);
            m_seams.setRemovable(sticks.last());
            return Answer::Ok;
        };
    };

    auto dialog = open();
    m_seams.queueFreeSpace(1'200'000);
    m_seams.queueFreeSpace(1'100'000);
    m_seams.answer(Answer::Ok);
    m_seams.answerWith(changeStick(QStringLiteral("b")));
    m_seams.answerWith(changeStick(QStringLiteral("e")));
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    ASSERT_EQ(m_seams.texts().last(), Success);
    EXPECT_TRUE(QFile::exists(m_a + QLatin1Char('/') + ArchiveName));
    EXPECT_TRUE(QFile::exists(sticks[1] + part2));
    EXPECT_TRUE(QFile::exists(sticks[2] + part3));
    EXPECT_FALSE(QFile::exists(m_a + part2));

    // The restore window follows the sticks the same way.
    m_seams.removeVolume(sticks.last());
    m_seams.addVolumeAt(m_a);
    m_seams.setRemovable(m_a);
    sticks = QStringList{m_a};
    const QString target = m_seams.addVolume(QStringLiteral("d"));
    TRestoreDialog restore;
    restore.show();
    auto* drives = restore.findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    // The drive box is searched by its item data, which holds the target volume's path.
    drives->setCurrentIndex(drives->findData(target));
    restore.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(m_a + QLatin1Char('/') + ArchiveName);
    const qsizetype before = m_seams.texts().size();
    m_seams.answerWith(changeStick(QStringLiteral("b")));
    m_seams.answerWith(changeStick(QStringLiteral("e")));
    m_seams.answer(Answer::Ok);
    restore.findChild<QPushButton*>(QStringLiteral("RestoreButton"))->click();
    EXPECT_EQ(m_seams.texts().mid(before),
              (QStringList{QStringLiteral("Please insert disk 2 and click OK to continue"),
                           QStringLiteral("Please insert disk 3 and click OK to continue"),
                           QStringLiteral("Files restored successfully")}));
    EXPECT_EQ(readFile(target + m_data + QStringLiteral("/big.mdb")), big);
    EXPECT_TRUE(m_seams.allAnswersUsed());
}

TEST_F(BackupDialogTest, AfterACancelledDiskPromptAHardDiskRunWritesOneFile)
{
    writeFile(m_data + QStringLiteral("/big.mdb"), randomBytes(1'500'000, 3));
    auto dialog = open();
    m_seams.queueFreeSpace(1'200'000);
    m_seams.answer(Answer::Ok);
    m_seams.answer(Answer::Cancel);
    backupButton(*dialog)->click();
    // Cancelling the disk 2 prompt ends the run, and the status reads "Operation aborted", which
    // differs from the text after a cancelled empty-disk prompt.
    EXPECT_EQ(m_seams.texts(), (QStringList{EmptyDiskPrompt, QStringLiteral("Please insert disk 2 and click OK to continue")}));
    EXPECT_EQ(status(*dialog), QStringLiteral("Operation aborted"));
    EXPECT_TRUE(backupButton(*dialog)->isEnabled());
    EXPECT_TRUE(dialog->isVisible());

    // The hard-disk destination lifts the part limit to 0, and the whole archive is written as one
    // file.
    chooseDestination(*dialog, 1);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts().last(), Success);
    EXPECT_EQ(dialog->BackupFile().MaxSize(), 0);
    EXPECT_GT(QFileInfo(m_data + QLatin1Char('/') + ArchiveName).size(), 1'500'000);
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/Quenmar 05-03-2026.002")));
}

TEST_F(BackupDialogTest, UncheckedFilesStayOutOfTheArchive)
{
    writeFile(m_data + QStringLiteral("/keep.mdb"), "keep");
    writeFile(m_data + QStringLiteral("/skip.mdb"), "skip");
    auto dialog = open();
    auto* list = child<QListWidget>(*dialog, "FilesCheckListBox");
    for (int i = 0; i < list->count(); ++i) {
        // Only skip.mdb is unticked, and the restore below must then lack it.
        if (list->item(i)->text() == QStringLiteral("skip.mdb"))
            list->item(i)->setCheckState(Qt::Unchecked);
    }
    chooseDestination(*dialog, 1);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    const QString target = m_seams.addVolume(QStringLiteral("d"));
    TBackupFile reader;
    reader.setRestoreFullPath(true);
    ASSERT_TRUE(reader.Restore((m_data + QLatin1Char('/') + ArchiveName).toStdString(), target.toStdString()));
    EXPECT_TRUE(QFile::exists(target + m_data + QStringLiteral("/keep.mdb")));
    EXPECT_FALSE(QFile::exists(target + m_data + QStringLiteral("/skip.mdb")));
}

TEST_F(BackupDialogTest, CancelDuringARunAsksAndClosesOnlyAfterTheRunHasStopped)
{
    writeFile(m_data + QStringLiteral("/big.mdb"), randomBytes(3'000'000, 11));
    struct Case
    {
        const char* name;
        Answer answer;
        int result;
        bool succeeded;
    };
    // Ok to the confirmation aborts the run and rejects the dialog, while Cancel lets it go on to
    // success and acceptance.
    for (const Case& c : {Case{"abort", Answer::Ok, QDialog::Rejected, false},
                          Case{"go on", Answer::Cancel, QDialog::Accepted, true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_data + QLatin1Char('/') + ArchiveName);
        auto dialog = open();
        chooseDestination(*dialog, 1);
        bool hiddenDuringRun = false;
        // hiddenDuringRun must stay false, because the dialog may close only after the run has
        // stopped.
        watchVisibilityDuringRun(*dialog, hiddenDuringRun);
        const size_t before = m_seams.texts().size();
        // The confirmation must be asked while the backup is still busy.
        m_seams.answerWith([&](const QString&) {
            EXPECT_TRUE(dialog->BackupFile().IsBusy());
            return c.answer;
        });
        if (c.succeeded)
            m_seams.answer(Answer::Ok);
        // The Cancel click is queued in the event loop, so it fires while the backup started on
        // the next line is running.
        QTimer::singleShot(0, [&] { child<QPushButton>(*dialog, "CancelButton")->click(); });
        backupButton(*dialog)->click();

        QStringList expected{QStringLiteral("Do you want to abort the operation")};
        if (c.succeeded)
            expected.append(Success);
        EXPECT_EQ(m_seams.texts().mid(before), expected);
        EXPECT_EQ(m_seams.shown()[before].kind, ToolMessageBox::Kind::Confirmation);
        EXPECT_FALSE(hiddenDuringRun);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_FALSE(dialog->BackupFile().IsBusy());
    }
}

TEST_F(BackupDialogTest, CancelWhenIdleClosesAtOnce)
{
    auto dialog = open();
    child<QPushButton>(*dialog, "CancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(m_seams.texts().isEmpty());
}

TEST_F(BackupDialogTest, LeftoversOfAKilledRunAreGoneBeforeTheStickIsMeasured)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "contents");
    // A leftover temporary file from an earlier run, dated an hour back.
    const QString leftover = m_a + QStringLiteral("/.sw0123456789ab.tmp");
    writeFile(leftover, randomBytes(100'000, 3));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Stays so unless the free space is read: a reading that never came must not pass.
    QStringList seenAtReading{QStringLiteral("<no reading>")};
    m_seams.onFreeSpace([&](const QString&) {
        // Records the stick's files, hidden ones included, at the moment free space is read.
        seenAtReading = QDir(m_a).entryList(QDir::Files | QDir::Hidden);
    });
    auto dialog = open();
    m_seams.answer(Answer::Ok);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts(), (QStringList{EmptyDiskPrompt, Success}));
    // The leftover must be gone before the reading, so its room counts as free.
    EXPECT_EQ(seenAtReading, QStringList{}) << "the room it held counts as free";
    EXPECT_EQ(QDir(m_a).entryList(QDir::Files | QDir::Hidden), QStringList{ArchiveName});
}

TEST_F(BackupDialogTest, AnErrorOfTheRunShowsErrorAndItsTextOnce)
{
    writeFile(m_data + QStringLiteral("/data.mdb"), "contents");
    auto dialog = open();
    chooseDestination(*dialog, 1);
    // The archive name points into a folder that does not exist, so writing fails.
    child<QLineEdit>(*dialog, "NameEdit")->setText(m_c + QStringLiteral("/no such folder/x.swl"));
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    // The text, and beneath it the folder and the cause.
    const QString error = QStringLiteral("Cannot write to archive\n") + m_c
        + QStringLiteral("/no such folder: No such file or directory");
    // The error appears in exactly one message box, prefixed with "Error: ".
    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Error: ") + error});
    EXPECT_EQ(m_seams.shown().front().kind, ToolMessageBox::Kind::Error);
    EXPECT_EQ(m_seams.shown().front().buttons, ToolMessageBox::Buttons::Ok);
    EXPECT_TRUE(backupButton(*dialog)->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    // The window says the run failed, not that it is still archiving with a full bar.
    EXPECT_EQ(status(*dialog), QStringLiteral("Backup failed: ") + error);
    auto* bar = child<QProgressBar>(*dialog, "ProgressBar");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(isFailedBar(*bar));
    // Even at value 0, the bar still shows the failure in red.
    EXPECT_TRUE(showsRed(*bar)) << "stopped before its first block, the bar still shows the failure";

    // The next run starts with a plain bar again.
    chooseDestination(*dialog, 1);
    m_seams.answer(Answer::Ok);
    backupButton(*dialog)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // A successful run afterwards fills the bar and clears its failed look.
    EXPECT_EQ(bar->value(), 100);
    EXPECT_FALSE(isFailedBar(*bar));
}

} // namespace
