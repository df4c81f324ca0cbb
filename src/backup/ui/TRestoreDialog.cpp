/*
 * Runs a restore from an archive that the user names or picks through ToolFileChooser, to a volume
 * chosen from the mounted ones. RestoreButtonClick checks the name and maps it to a native path.
 * It then probes that path for readability before calling m_backupFile.Restore, and reports the
 * outcome through the base class. During the run the component calls back into this dialog for
 * progress, for the next disk, before each file is written (the overwrite question) and on errors.
 * m_archivePath is set before Restore because the disk callback reads it.
 */
#include "backup/ui/TRestoreDialog.h"

#include "backup/archive/DriveMap.h"
#include "backup/ui/ToolFileChooser.h"
#include "backup/ui/ToolForm.h"
#include "backup/ui/ToolVolumes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Set by the main window's Restore click and cleared by its guard when that click ends.
TRestoreDialog* RestoreDialog = nullptr;

namespace {

// A disk that holds no more than this is taken for no disk at all.
constexpr qint64 MinimumDiskSize = 1'000'000;

// Passed to endStoppedRun on every failure path.
const QString RestoreFailed = QStringLiteral("Restore failed: ");

// Why the archive cannot be opened, as ": " and the cause; empty when it can be read.
QString archiveProblem(const std::string& name, const std::optional<std::filesystem::path>& archive)
{
    // With no native path, the reason comes from DriveMap. This branch and every other failure
    // start with ": ", so a missing path never yields an empty result.
    if (!archive)
        return QStringLiteral(": ") + QString::fromStdString(DriveMap::whyNotNative(name));
    int error = 0;
    // The checks run in order: stat fails (its errno), a folder (EISDIR), any other non-regular
    // file (a fixed text), then a read-only open. The descriptor is closed at once because the
    // open only tests readability.
    struct stat st{};
    if (::stat(archive->c_str(), &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        return QStringLiteral(": Not a regular file"); // opening a pipe or a device could wait for ever
    else if (const int fd = ::open(archive->c_str(), O_RDONLY | O_CLOEXEC); fd < 0)
        error = errno;
    else
        ::close(fd);
    // For example, a name that does not exist gives ": " followed by the strerror text for ENOENT.
    return error == 0 ? QString() : QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TRestoreDialog::TRestoreDialog(QWidget* parent)
    : ArchiveDialogBase(QStringLiteral("RestoreDialog"), 431, 230, parent)
{
    setObjectName(QStringLiteral("RestoreDialog"));
    m_backupFile.setRestoreFullPath(true);

    m_groupBox = ToolForm::groupBox(this, "GroupBox", QStringLiteral("Select the archive file"), {10, 5, 411, 56});
    m_nameEdit = new QLineEdit(m_groupBox);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    m_nameEdit->setGeometry(10, 20, 311, 21);
    m_selectButton = ToolForm::button(m_groupBox, "SelectButton", QStringLiteral("&Select..."), {325, 20, 75, 21});
    connect(m_selectButton, &QPushButton::clicked, this, &TRestoreDialog::SelectButtonClick);

    m_destinationGroupBox = ToolForm::groupBox(this, "DestinationGroupBox",
                                               QStringLiteral("Select the drive where files are restored to"),
                                               {10, 65, 411, 51});
    m_driveComboBox = new QComboBox(m_destinationGroupBox);
    m_driveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    m_driveComboBox->setGeometry(10, 20, 391, 19);
    // Each item shows the volume's display text and carries its root path as item data.
    // RestoreButtonClick reads that data as the destination.
    const QList<ToolVolumes::Volume> volumes = ToolVolumes::current().mounted();
    for (const ToolVolumes::Volume& volume : volumes)
        m_driveComboBox->addItem(ToolVolumes::displayText(volume), volume.rootPath);
    // Starts at the volume of the current folder.
    m_driveComboBox->setCurrentIndex(std::max(0, ToolVolumes::volumeOf(volumes, QDir::currentPath())));

    m_overwriteCheckBox = ToolForm::checkBox(this, "OverwriteCheckBox", QStringLiteral("Ask before files are overwritten"),
                                             {10, 125, 176, 17});
    // Asking before overwriting is the default.
    m_overwriteCheckBox->setChecked(true);

    // Creates m_runButton and m_cancelButton, so it must come before the connect and the tab order
    // that use them.
    createRunControls(145, 162, 34, 195, "RestoreButton", QStringLiteral("&Restore"));
    connect(m_runButton, &QPushButton::clicked, this, &TRestoreDialog::RestoreButtonClick);

    setTabOrder(m_nameEdit, m_selectButton);
    setTabOrder(m_selectButton, m_overwriteCheckBox);
    setTabOrder(m_overwriteCheckBox, m_runButton);
    setTabOrder(m_runButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_driveComboBox);

    // Adapts the component's callback by dropping its component argument. fileName is passed on by
    // reference.
    m_backupFile.OnRestoreFile = [this](TBackupFile&, std::string& fileName, std::int32_t fa, bool& doRestore) {
        BackupFileRestoreFile(fileName, fa, doRestore);
    };
}

TRestoreDialog::~TRestoreDialog() = default;

void TRestoreDialog::SelectButtonClick()
{
    ToolFileChooser::Request request = archiveRequest(QStringLiteral("Open Archive"));
    const QFileInfo current(m_nameEdit->text());
    // The chooser starts in the typed file's folder only when the field is not empty and that
    // folder exists; otherwise archiveRequest's own start path stays.
    if (!m_nameEdit->text().isEmpty() && current.absoluteDir().exists())
        request.initialPath = current.absolutePath();
    const QString chosen = ToolFileChooser::current().openFile(this, request);
    // A cancelled chooser returns empty text, and the field keeps what it had.
    if (!chosen.isEmpty())
        m_nameEdit->setText(chosen);
}

void TRestoreDialog::RestoreButtonClick()
{
    // Clicks during a running restore are ignored.
    if (m_backupFile.IsBusy())
        return;
    beginRun();
    const QString destPath = m_driveComboBox->currentData().toString();
    const QString name = m_nameEdit->text();
    // The empty-name branch re-enables m_runButton itself before returning.
    if (name.isEmpty()) {
        message(QStringLiteral("Select an archive file to restore"), ToolMessageBox::Kind::Error);
        m_runButton->setEnabled(true);
        return;
    }
    // The component answers a missing archive with a bare False; say so and let the user pick
    // another one.
    const std::optional<std::filesystem::path> archive = m_backupFile.Drives().toNative(name.toStdString());
    // The probe reads the mapped path. A non-empty result is shown with the component's own
    // cannot-read text, and the run stops before Restore is called.
    const QString notAnArchive = archiveProblem(name.toStdString(), archive);
    if (!notAnArchive.isEmpty()) {
        showRunError(QString::fromStdString(TBackupFile::ErrorText(TBackupFile::errCannotReadArchive)),
                     (archive ? QString::fromStdString(archive->string()) : name) + notAnArchive);
        endStoppedRun(RestoreFailed);
        return;
    }
    // archive has a value here, because archiveProblem returns non-empty text whenever it is
    // empty.
    m_archivePath = QString::fromStdString(archive->string());
    mapRemovableDrive(m_archivePath);

    bool result = false;
    // An exception shows its message and leaves result false, so the run ends through the failure
    // path below.
    try {
        result = m_backupFile.Restore(name.toStdString(), destPath.toStdString());
    } catch (const std::exception& e) {
        showRunError(QString::fromStdString(e.what()));
    }
    if (runSucceeded(result)) {
        message(QStringLiteral("Files restored successfully"), ToolMessageBox::Kind::Information);
        done(QDialog::Accepted);
        return;
    }
    // A failed run keeps the window open with what went wrong; only success closes it as OK.
    endStoppedRun(RestoreFailed);
}

void TRestoreDialog::BackupFileProgress(const std::string& fileName, int percent, bool&)
{
    showProgress(QStringLiteral("Restoring "), fileName, percent);
}

void TRestoreDialog::BackupFileNeedDisk(std::uint16_t diskId, bool& proceed)
{
    // The disk is read where the archive's first part was, or where the disk inserted since
    // has mounted.
    proceed = askForDisk(diskId, [this] {
        const QString disk = followInsertedDisk();
        return ToolVolumes::current().totalSize(disk.isEmpty() ? m_archivePath : disk) > MinimumDiskSize;
    });
}

void TRestoreDialog::BackupFileRestoreFile(std::string& fileName, std::int32_t, bool& doRestore)
{
    const QString target = QString::fromStdString(fileName);
    // With the option off, or with no file at the target, doRestore keeps the value the component
    // passed in.
    if (!m_overwriteCheckBox->isChecked() || !QFileInfo::exists(target))
        return;
    beep();
    // The "\n\r" breaks are removed by the message box, so the question shows on three lines.
    const QString question = QStringLiteral("Should \"") + QFileInfo(target).fileName()
        + QStringLiteral("\" be overwritten?\n\rClick OK to overwrite the file and\n\rCancel to skip to the next file");
    // Cancel, or Esc on the real dialog, sets doRestore false, and only that file is skipped.
    doRestore = message(question, ToolMessageBox::Kind::Confirmation, ToolMessageBox::Buttons::OkCancel)
        == ToolMessageBox::Answer::Ok;
}

void TRestoreDialog::BackupFileError(std::int32_t, const std::string& errString)
{
    // Only the text is shown; the error code is not used.
    showComponentError(errString);
}
