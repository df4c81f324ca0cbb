/*
 * Builds the frame that the archive dialogs share around one TBackupFile: the constructor sets the
 * component's defaults and routes its progress, disk, error and message callbacks to the dialog's
 * virtual handlers and message boxes. A subclass calls createRunControls once to make the bar,
 * status line and buttons. For each run it calls beginRun, the component reports through
 * showProgress and showRunError while it works, and after a run that did not succeed it calls
 * endStoppedRun. Cancel during a run never closes the window directly; it marks it, and
 * endStoppedRun closes it after the run has returned. mapRemovableDrive and followInsertedDisk
 * keep the component's drive A: on the removable volume across disk changes.
 */
#include "backup/ui/ArchiveDialogBase.h"

#include "backup/ui/ToolForm.h"
#include "backup/ui/ToolVolumes.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The filled part of the bar after a run that ended with an error; endStoppedRun sets it as the
// palette's Highlight.
const QColor FailedBarColour(192, 0, 0);
// The empty part of a failed bar: a run that failed before its first block shows red too.
const QColor FailedGrooveColour(245, 190, 190);

} // namespace

// The window hints give a fixed-size dialog with title, system menu and close box; ToolForm::setUp
// sizes the client area.
ArchiveDialogBase::ArchiveDialogBase(const QString& caption, int clientWidth, int clientHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setModal(true);
    ToolForm::setUp(this, clientWidth, clientHeight);

    m_backupFile.setBackupTitle("Quenmar");
    m_backupFile.setBackupMode(bmAll);
    m_backupFile.setCompressionLevel(clFastest);
    m_backupFile.setRestoreMode(rmAll);
    // MaxSize 0 means one archive file; the backup dialog sets a real size for each removable disk
    // before and during a run.
    m_backupFile.setMaxSize(0);
    m_backupFile.setSetArchiveFlag(false);
    m_backupFile.setSaveFileID(false);
    // Runs go on the window's own thread; letting events through keeps Cancel usable.
    m_backupFile.ProcessMessages = [] { QCoreApplication::processEvents(); };
    m_backupFile.OnProgress = [this](TBackupFile&, const std::string& fileName, TPercentage percent, bool& proceed) {
        BackupFileProgress(fileName, percent, proceed);
    };
    m_backupFile.OnNeedDisk = [this](TBackupFile&, std::uint16_t diskId, bool& proceed) {
        BackupFileNeedDisk(diskId, proceed);
    };
    m_backupFile.OnError = [this](TBackupFile&, std::int32_t error, const std::string& errString) {
        BackupFileError(error, errString);
    };
    // Error messages get an error box and every other kind an information box; the component gets
    // true only when the user answered OK.
    m_backupFile.MessageDialog = [this](TBackupFile::MessageKind kind, const std::string& text, bool okCancel) {
        return message(QString::fromStdString(text),
                       kind == TBackupFile::MessageKind::Error ? ToolMessageBox::Kind::Error
                                                                : ToolMessageBox::Kind::Information,
                       okCancel ? ToolMessageBox::Buttons::OkCancel : ToolMessageBox::Buttons::Ok)
            == ToolMessageBox::Answer::Ok;
    };
}

ArchiveDialogBase::~ArchiveDialogBase() = default;

// The dialog is centred before exec(), because exec() blocks until the dialog closes.
bool ArchiveDialogBase::Execute()
{
    ToolForm::centreOnScreen(this);
    return exec() == QDialog::Accepted;
}

// Must run before any method that touches the bar, the status line or the run button, since those
// pointers stay null until here. Only Cancel is connected; each subclass connects its own run
// button.
void ArchiveDialogBase::createRunControls(int progressY, int statusY, int statusHeight, int buttonsY,
                                          const char* runName, const QString& runText)
{
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setGeometry(10, progressY, 411, 13);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    m_statusLabel = ToolForm::label(this, "StatusLabel", QString(), {10, statusY, 411, statusHeight});
    m_statusLabel->setWordWrap(true);

    m_runButton = ToolForm::button(this, runName, runText, {260, buttonsY, 75, 25});
    m_cancelButton = ToolForm::button(this, "CancelButton", QStringLiteral("&Cancel"), {345, buttonsY, 75, 25});
    connect(m_cancelButton, &QPushButton::clicked, this, &ArchiveDialogBase::CancelButtonClick);
}

// When no run is busy this calls QDialog::reject() directly, not the override, which would call
// back into this method.
void ArchiveDialogBase::CancelButtonClick()
{
    if (!m_backupFile.IsBusy()) {
        QDialog::reject();
        return;
    }
    if (message(QStringLiteral("Do you want to abort the operation"), ToolMessageBox::Kind::Confirmation,
                ToolMessageBox::Buttons::OkCancel)
        == ToolMessageBox::Answer::Ok)
        m_backupFile.Cancel();
    // Closing now would take the window away under a running archive; the run's handler closes
    // it once the run has returned.
    m_closeRequested = true;
}

void ArchiveDialogBase::reject()
{
    // Escape and the window's close box act as the Cancel button.
    CancelButtonClick();
}

ToolMessageBox::Answer ArchiveDialogBase::message(const QString& text, ToolMessageBox::Kind kind,
                                                  ToolMessageBox::Buttons buttons)
{
    return ToolMessageBox::current().show(this, text, kind, buttons);
}

void ArchiveDialogBase::beep()
{
    ToolMessageBox::current().beep();
}

ToolFileChooser::Request ArchiveDialogBase::archiveRequest(const QString& title)
{
    ToolFileChooser::Request request;
    request.title = title;
    request.filter = QStringLiteral("Stashwell (*.swl)");
    request.defaultSuffix = QStringLiteral("swl");
    return request;
}

// The repaints draw at once, because the run holds the window's thread and events only pass
// through ProcessMessages. Example: ("a.mdb", 40) stores 40; the closing ("", 100) shows 100 but
// leaves 40 stored, so endStoppedRun puts the bar back at 40.
void ArchiveDialogBase::showProgress(const QString& verb, const std::string& fileName, int percent)
{
    // The run's closing event has no name and always says 100, whatever the outcome.
    if (!fileName.empty())
        m_lastPercent = percent;
    m_statusLabel->setText(verb + QString::fromStdString(fileName) + QStringLiteral("..."));
    m_progressBar->setValue(percent);
    m_statusLabel->repaint();
    m_progressBar->repaint();
}

// Setting m_errorShown makes runSucceeded false even when the component later returns true. With
// detail, the text becomes "text", a line break, then the detail.
void ArchiveDialogBase::showRunError(const QString& text, const QString& detail)
{
    m_errorShown = true;
    m_errorText = detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
    message(QStringLiteral("Error: ") + m_errorText, ToolMessageBox::Kind::Error);
    m_runButton->setEnabled(true);
}

void ArchiveDialogBase::showComponentError(const std::string& errString)
{
    showRunError(QString::fromStdString(errString), QString::fromStdString(m_backupFile.ErrorDetail()));
}

// The palette change is undone by beginRun at the next run; a Cancel pressed during the run closes
// the dialog only here, after the status is set.
void ArchiveDialogBase::endStoppedRun(const QString& failedPrefix)
{
    m_runButton->setEnabled(true);
    m_progressBar->setValue(m_lastPercent);
    if (!m_errorShown) {
        m_statusLabel->setText(QStringLiteral("Operation aborted"));
    } else {
        QPalette failed = m_progressBar->palette();
        failed.setColor(QPalette::Highlight, FailedBarColour);
        failed.setColor(QPalette::Base, FailedGrooveColour);
        m_progressBar->setPalette(failed);
        m_statusLabel->setText(failedPrefix + m_errorText);
    }
    if (m_closeRequested)
        done(QDialog::Rejected);
}

// The beep sounds once, before the first prompt; when diskReady() fails the same prompt is shown
// again, so only the user's Cancel ends the loop with false.
bool ArchiveDialogBase::askForDisk(std::uint16_t diskId, const std::function<bool()>& diskReady)
{
    beep();
    const QString prompt =
        QStringLiteral("Please insert disk ") + QString::number(diskId) + QStringLiteral(" and click OK to continue");
    for (;;) {
        if (message(prompt, ToolMessageBox::Kind::Information, ToolMessageBox::Buttons::OkCancel)
            != ToolMessageBox::Answer::Ok)
            return false;
        if (diskReady())
            return true;
    }
}

// A path on no listed volume gives index -1 and an empty root; a path on the volume mounted at "/"
// gives root "/". Both leave A: unmapped.
void ArchiveDialogBase::mapRemovableDrive(const QString& path)
{
    const QList<ToolVolumes::Volume> volumes = ToolVolumes::current().mounted();
    const int index = ToolVolumes::volumeOf(volumes, path);
    const QString root = index < 0 ? QString() : QDir::cleanPath(volumes[index].rootPath);
    const bool removable = !root.isEmpty() && root != QLatin1String("/");
    m_backupFile.Drives().setFolder('A', removable ? std::filesystem::path(root.toStdString()) : std::filesystem::path());
}

// A: keeps its folder while a volume is still mounted there. Otherwise it moves to the removable
// root now mounted; when none is found (empty or "." after cleaning), the old folder is returned
// unchanged.
QString ArchiveDialogBase::followInsertedDisk()
{
    const auto a = m_backupFile.Drives().folder('A');
    if (!a)
        return {};
    const QString root = QString::fromStdString(a->string());
    for (const ToolVolumes::Volume& volume : ToolVolumes::current().mounted()) {
        if (QDir::cleanPath(volume.rootPath) == root)
            return root;
    }
    const QString inserted = QDir::cleanPath(ToolVolumes::current().removableRoot());
    if (inserted.isEmpty() || inserted == QLatin1String("."))
        return root;
    m_backupFile.Drives().setFolder('A', inserted.toStdString());
    return inserted;
}

// The default palette undoes the red bar of an earlier failed run; the run button stays disabled
// until endStoppedRun or showRunError enables it again.
void ArchiveDialogBase::beginRun()
{
    m_errorShown = false;
    m_closeRequested = false;
    m_errorText.clear();
    m_lastPercent = 0;
    m_progressBar->setPalette(QPalette());
    m_progressBar->setValue(0);
    m_runButton->setEnabled(false);
    m_statusLabel->setText(QStringLiteral("Starting..."));
}
