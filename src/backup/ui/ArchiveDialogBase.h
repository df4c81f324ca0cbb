#pragma once

#include "backup/archive/TBackupFile.h"
#include "backup/ui/ToolFileChooser.h"
#include "backup/ui/ToolMessageBox.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// What the backup and the restore dialog share: their own archive component, the progress bar
// and status line it drives, the disk prompt, the error report after a run and a Cancel button
// that stops a running archive before the window goes.
class ArchiveDialogBase : public QDialog
{
    Q_OBJECT

public:
    ~ArchiveDialogBase() override;

    // Shows the dialog modally; true when it closed with OK.
    bool Execute();

    TBackupFile& BackupFile() { return m_backupFile; }

    void CancelButtonClick();

    // The component's events, which both dialogs answer in their own way.
    virtual void BackupFileProgress(const std::string& fileName, int percent, bool& proceed) = 0;
    virtual void BackupFileNeedDisk(std::uint16_t diskId, bool& proceed) = 0;
    virtual void BackupFileError(std::int32_t error, const std::string& errString) = 0;

protected:
    ArchiveDialogBase(const QString& caption, int clientWidth, int clientHeight, QWidget* parent);

    // Progress bar, status line and the two buttons at the foot of the dialog.
    void createRunControls(int progressY, int statusY, int statusHeight, int buttonsY, const char* runName,
                           const QString& runText);

    void reject() override;

    ToolMessageBox::Answer message(const QString& text, ToolMessageBox::Kind kind,
                                   ToolMessageBox::Buttons buttons = ToolMessageBox::Buttons::Ok);
    void beep();
    // A file chooser request for archive files under that title.
    static ToolFileChooser::Request archiveRequest(const QString& title);

    // "Archiving name..." / "Restoring name...", shown at once.
    void showProgress(const QString& verb, const std::string& fileName, int percent);
    // "Error: " and the text, with the file and the cause on the line beneath when given; the
    // run button is usable again.
    void showRunError(const QString& text, const QString& detail = QString());
    // The component's error: its text, and what it concerns from the component.
    void showComponentError(const std::string& errString);
    // After a run that did not succeed: the bar goes back to where the run stopped, and after an
    // error it turns red (its empty part light red) while the status names the error after failedPrefix ("Backup failed: "),
    // its file and cause beneath;
    // a run stopped without an error shows "Operation aborted". The run button is usable again,
    // and a Cancel pressed during the run closes the dialog now.
    void endStoppedRun(const QString& failedPrefix);
    // Asks for disk diskId until the user cancels or diskReady() holds. False when cancelled.
    bool askForDisk(std::uint16_t diskId, const std::function<bool()>& diskReady);

    // Lets the component's drive A: stand for the volume that holds path, so later parts follow
    // the disks the user inserts; the system's root volume has no disk to change and unmaps A:.
    void mapRemovableDrive(const QString& path);
    // After the user said the next disk is in: when the volume A: stood for is no longer
    // mounted, A: moves to the removable disk mounted now (a stick with another name mounts at
    // another folder). Returns the folder A: stands for, empty when A: is unmapped.
    QString followInsertedDisk();

    // Starts a run: clears the flags a run sets and shows "Starting...".
    void beginRun();
    // The run's result as the user should see it: no success after a reported error.
    bool runSucceeded(bool result) const { return result && !m_errorShown; }

    QProgressBar* m_progressBar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_runButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    TBackupFile m_backupFile;

private:
    bool m_errorShown = false;
    bool m_closeRequested = false; // Cancel pressed during the run: the dialog closes once it stopped
    QString m_errorText;
    int m_lastPercent = 0; // of the last progress event for a file
};
