/*
 * Tests the restore dialog end to end through ToolTestSeams, which answers message boxes and file
 * choosers from queues filled before each click and records what was shown. The fixture makes
 * volumes c and d, a data folder on c with one .mdb and one .grx file, and the archive name
 * c/saved.swl. makeArchive writes that archive directly with TBackupFile, so only the dialog's
 * reading side is under test. open() shows a dialog with drive d chosen, so restored files land on
 * d beneath their full original path. The cases cover an empty name, per-file overwrite questions,
 * archives that cannot be opened, an archive cut short and a cancel during a run.
 */
#include "CaseName.h"
#include "ToolTestSeams.h"

#include "backup/archive/TBackupFile.h"
#include "backup/ui/TRestoreDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Answer = ToolMessageBox::Answer;

// The last message box of every successful restore.
const QString Restored = QStringLiteral("Files restored successfully");

class RestoreDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_c = m_seams.addVolume(QStringLiteral("c"));
        m_d = m_seams.addVolume(QStringLiteral("d"));
        m_data = m_c + QStringLiteral("/data");
        writeFile(m_data + QStringLiteral("/data.mdb"), "archived data");
        writeFile(m_data + QStringLiteral("/data.grx"), "archived graphics");
        m_archive = m_c + QStringLiteral("/saved.swl");
    }

    // A one-file archive of the data folder's files, made directly by the component.
    void makeArchive(const QByteArray& extra = QByteArray())
    {
        // With extra bytes an extra.mdb joins the archive, giving the run one big file to be cut
        // or cancelled in.
        if (!extra.isEmpty())
            writeFile(m_data + QStringLiteral("/extra.mdb"), extra);
        TBackupFile writer;
        writer.setBackupTitle("Quenmar");
        // ASSERT_TRUE here returns only from this helper; the calling test goes on, so an archive
        // failure shows up as this failure followed by others.
        ASSERT_TRUE(writer.Backup({(m_data + QStringLiteral("/*.mdb")).toStdString(),
                                   (m_data + QStringLiteral("/*.grx")).toStdString()},
                                  m_archive.toStdString()));
    }

    // Where a file of the data folder comes back on volume d.
    QString restoredPath(const QString& name) const { return m_d + m_data + QLatin1Char('/') + name; }

    std::unique_ptr<TRestoreDialog> open()
    {
        auto dialog = std::make_unique<TRestoreDialog>();
        dialog->show();
        auto* drives = child<QComboBox>(*dialog, "DriveComboBox");
        // The drive list carries each volume's root path as item data, so d is found by its path,
        // not by its position.
        drives->setCurrentIndex(drives->findData(m_d));
        return dialog;
    }

    static QPushButton* restoreButton(TRestoreDialog& dialog) { return child<QPushButton>(dialog, "RestoreButton"); }
    static QString status(TRestoreDialog& dialog) { return child<QLabel>(dialog, "StatusLabel")->text(); }
    static void setName(TRestoreDialog& dialog, const QString& name)
    {
        child<QLineEdit>(dialog, "NameEdit")->setText(name);
    }

    ToolTestSeams m_seams;
    QString m_c;
    QString m_d;
    QString m_data;
    QString m_archive;
};

TEST_F(RestoreDialogTest, AnEmptyNameAsksForAnArchiveAndSelectThenRestores)
{
    makeArchive();
    auto dialog = open();
    // Answers are queued before the click because the seams pop them while the click runs; an
    // empty queue fails the test and answers Cancel.
    m_seams.answer(Answer::Ok);
    restoreButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Select an archive file to restore")});
    EXPECT_EQ(m_seams.shown().back().kind, ToolMessageBox::Kind::Error);
    EXPECT_TRUE(dialog->isVisible());
    // The failed check leaves the button enabled, so the same dialog can take a name and try
    // again.
    EXPECT_TRUE(restoreButton(*dialog)->isEnabled());

    // The next file chooser returns this path, which the Select button puts into the name field.
    m_seams.answerFile(m_archive);
    child<QPushButton>(*dialog, "SelectButton")->click();
    EXPECT_EQ(child<QLineEdit>(*dialog, "NameEdit")->text(), m_archive);
    ASSERT_EQ(m_seams.fileRequests().size(), 1u);
    EXPECT_EQ(m_seams.fileRequests().front().title, QStringLiteral("Open Archive"));
    EXPECT_EQ(m_seams.fileRequests().front().filter, QStringLiteral("Stashwell (*.swl)"));

    // One OK for the success box; no other box is expected, since d holds no copies yet.
    m_seams.answer(Answer::Ok);
    restoreButton(*dialog)->click();
    EXPECT_EQ(m_seams.texts().last(), Restored);
    EXPECT_EQ(readFile(restoredPath(QStringLiteral("data.mdb"))), QByteArray("archived data"));
    EXPECT_EQ(readFile(restoredPath(QStringLiteral("data.grx"))), QByteArray("archived graphics"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("RestoreDialog"));
}

TEST_F(RestoreDialogTest, OverwriteQuestionDecidesPerFile)
{
    makeArchive();
    const QString question = QStringLiteral("Should \"data.mdb\" be overwritten?\n\rClick OK to overwrite the file and\n\r"
                                            "Cancel to skip to the next file");
    struct Case
    {
        const char* name;
        bool ask;
        Answer answer;
        bool overwritten;
    };
    // Three rounds: asked and answered OK, asked and answered Cancel, and with the checkbox
    // clicked so the dialog overwrites without asking.
    for (const Case& c : {Case{"ask, OK", true, Answer::Ok, true}, Case{"ask, Cancel keeps the file", true, Answer::Cancel, false},
                          Case{"no question", false, Answer::Ok, true}}) {
        SCOPED_TRACE(c.name);
        // The destination is shared by all rounds, so each starts with only data.mdb present
        // there; data.grx is missing and must be restored without a question.
        QFile::remove(restoredPath(QStringLiteral("data.grx")));
        writeFile(restoredPath(QStringLiteral("data.mdb")), "present copy");
        auto dialog = open();
        setName(*dialog, m_archive);
        if (!c.ask)
            child<QCheckBox>(*dialog, "OverwriteCheckBox")->click();
        // Texts pile up over the rounds; only those after this index belong to the current round.
        const size_t before = m_seams.texts().size();
        const int beepsBefore = m_seams.beeps();
        if (c.ask)
            m_seams.answer(c.answer);
        m_seams.answer(Answer::Ok);
        restoreButton(*dialog)->click();

        QStringList expected;
        if (c.ask)
            expected.append(question);
        expected.append(Restored);
        EXPECT_EQ(m_seams.texts().mid(before), expected) << "data.grx did not exist: no question for it";
        if (c.ask) {
            EXPECT_EQ(m_seams.shown()[before].kind, ToolMessageBox::Kind::Confirmation);
            EXPECT_EQ(m_seams.shown()[before].buttons, ToolMessageBox::Buttons::OkCancel);
            // The question comes with exactly one beep.
            EXPECT_EQ(m_seams.beeps() - beepsBefore, 1);
        }
        EXPECT_EQ(readFile(restoredPath(QStringLiteral("data.mdb"))),
                  c.overwritten ? QByteArray("archived data") : QByteArray("present copy"));
        EXPECT_EQ(readFile(restoredPath(QStringLiteral("data.grx"))), QByteArray("archived graphics"));
    }
}

TEST_F(RestoreDialogTest, AMissingArchiveSaysSoAndTheDialogStaysReady)
{
    auto dialog = open();
    setName(*dialog, m_c + QStringLiteral("/nothing here.swl"));
    m_seams.answer(Answer::Ok);
    restoreButton(*dialog)->click();
    // The text, and beneath it the file and the cause.
    const QString error = QStringLiteral("Cannot read archive\n") + m_c + QStringLiteral("/nothing here.swl: No such file or directory");
    // The box prefixes the error with "Error: " and the status line with "Restore failed: ",
    // around the same two-line text.
    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Error: ") + error});
    EXPECT_EQ(m_seams.shown().front().kind, ToolMessageBox::Kind::Error);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(restoreButton(*dialog)->isEnabled());
    EXPECT_EQ(status(*dialog), QStringLiteral("Restore failed: ") + error) << "not left at Starting...";
    // isFailedBar reads the bar's highlight colour, which a failed run turns red.
    EXPECT_TRUE(isFailedBar(*child<QProgressBar>(*dialog, "ProgressBar")));
}

// An archive that cannot be opened is named with the real cause, whatever it is; the dialog
// stays ready for another name.
struct UnreadableArchive
{
    const char* name;
    // Makes the situation under the volume folder c and returns the name to type.
    std::function<QString(const QString& c)> make;
    const char* cause;
};

// gtest prints the parameter's name in test output instead of its raw bytes.
void PrintTo(const UnreadableArchive& c, std::ostream* out)
{
    *out << c.name;
}

class RestoreDialogUnreadable : public RestoreDialogTest, public ::testing::WithParamInterface<UnreadableArchive>
{
};

TEST_P(RestoreDialogUnreadable, NamesTheRealCause)
{
    const UnreadableArchive& c = GetParam();
    // The superuser can read any file, so this cause cannot be produced.
    if (QString::fromLatin1(c.cause) == QStringLiteral("Permission denied") && ::geteuid() == 0)
        GTEST_SKIP() << "every file is readable for the superuser";
    auto dialog = open();
    const QString typed = c.make(m_c);
    setName(*dialog, typed);
    m_seams.answer(Answer::Ok);
    restoreButton(*dialog)->click();
    // The expected text holds the name exactly as typed, so the dialog must report that name and
    // not a resolved path.
    const QString error = QStringLiteral("Cannot read archive\n") + typed + QStringLiteral(": ") + QString::fromLatin1(c.cause);
    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Error: ") + error});
    EXPECT_EQ(status(*dialog), QStringLiteral("Restore failed: ") + error);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(restoreButton(*dialog)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RestoreDialogUnreadable,
    ::testing::Values(
        UnreadableArchive{"Missing", [](const QString& c) { return c + QStringLiteral("/nothing here.swl"); },
                          "No such file or directory"},
        UnreadableArchive{"AFolder", [](const QString& c) { return c + QStringLiteral("/data"); }, "Is a directory"},
        UnreadableArchive{"AFileWhereAFolderShouldBe",
                          [](const QString& c) { return c + QStringLiteral("/data/data.mdb/saved.swl"); }, "Not a directory"},
        UnreadableArchive{"LinksInACircle",
                          [](const QString& c) {
                              // QFile::link takes the target first: a.swl points to b.swl and
                              // b.swl back to a.swl, so opening either never reaches a file.
                              QFile::link(c + QStringLiteral("/b.swl"), c + QStringLiteral("/a.swl"));
                              QFile::link(c + QStringLiteral("/a.swl"), c + QStringLiteral("/b.swl"));
                              return c + QStringLiteral("/a.swl");
                          },
                          "Too many levels of symbolic links"},
        UnreadableArchive{"APipe",
                          [](const QString& c) {
                              const QString pipe = c + QStringLiteral("/pipe.swl");
                              // EXPECT inside the lambda records a failure but still returns the
                              // name, so the test goes on.
                              EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                              return pipe;
                          },
                          "Not a regular file"},
        UnreadableArchive{"NoReadPermission",
                          [](const QString& c) {
                              const QString locked = c + QStringLiteral("/locked.swl");
                              writeFile(locked, "EC2");
                              // Only the owner's write bit is left, so the owner can no longer
                              // read the file.
                              QFile::setPermissions(locked, QFileDevice::WriteOwner);
                              return locked;
                          },
                          "Permission denied"},
        UnreadableArchive{"AnUnmappedDrive", [](const QString&) { return QStringLiteral("q:\\backups\\saved.swl"); },
                          "Drive Q: is not available"},
        UnreadableArchive{"NotAFullPath", [](const QString&) { return QStringLiteral("saved.swl"); }, "Not a full path"}),
    CaseName());

TEST_F(RestoreDialogTest, AnErrorOfTheRunIsShownOnceAndTheDialogStaysOpenWithTheFailure)
{
    // Cut in the middle of a big file's data: the run fails part-way.
    makeArchive(randomBytes(2'000'000, 7));
    QFile archive(m_archive);
    // Halving the archive cuts inside the big file's data, so the run stops somewhere between 0
    // and 100 percent.
    ASSERT_TRUE(archive.resize(archive.size() / 2));
    auto dialog = open();
    setName(*dialog, m_archive);
    m_seams.answer(Answer::Ok);
    restoreButton(*dialog)->click();
    // Beneath the text: the archive, that it ends early, and the file it cut short.
    const QString error = QStringLiteral("Cannot read archive\n") + m_archive + QStringLiteral(": It ends early; ")
        + restoredPath(QStringLiteral("extra.mdb")) + QStringLiteral(" was not restored");
    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Error: ") + error});
    EXPECT_EQ(m_seams.shown().front().kind, ToolMessageBox::Kind::Error);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(restoreButton(*dialog)->isEnabled());
    EXPECT_EQ(status(*dialog), QStringLiteral("Restore failed: ") + error);
    auto* bar = child<QProgressBar>(*dialog, "ProgressBar");
    EXPECT_GT(bar->value(), 0) << "where the run stopped";
    EXPECT_LT(bar->value(), 100);
    EXPECT_TRUE(isFailedBar(*bar));
    // The file that was cut short is not left behind on d.
    EXPECT_FALSE(QFile::exists(restoredPath(QStringLiteral("extra.mdb"))));
}

TEST_F(RestoreDialogTest, CancelDuringARunStopsItAndClosesAfterwards)
{
    const QByteArray big = randomBytes(3'000'000, 5);
    makeArchive(big);
    auto dialog = open();
    setName(*dialog, m_archive);
    bool hiddenDuringRun = false;
    // The wrapped progress handler records whether the dialog was ever hidden while the archive
    // was busy.
    watchVisibilityDuringRun(*dialog, hiddenDuringRun);
    m_seams.answerWith([&](const QString&) {
        EXPECT_TRUE(dialog->BackupFile().IsBusy());
        return Answer::Ok;
    });
    // The zero-delay shot only fires when events are processed, which happens while the restore
    // runs inside the click below; its Cancel raises the abort question, and the queued reply
    // checks the run is still busy at that moment.
    QTimer::singleShot(0, [&] { child<QPushButton>(*dialog, "CancelButton")->click(); });
    restoreButton(*dialog)->click();

    EXPECT_EQ(m_seams.texts(), QStringList{QStringLiteral("Do you want to abort the operation")});
    EXPECT_FALSE(hiddenDuringRun);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "a stopped restore is no success";
    // readFile gives an empty array for a missing file, so this holds whether extra.mdb is absent
    // or only partly written.
    EXPECT_NE(readFile(restoredPath(QStringLiteral("extra.mdb"))), big);
}

} // namespace
