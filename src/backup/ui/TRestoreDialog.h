#pragma once

#include "backup/ui/ArchiveDialogBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The restore window: an archive (its first part), the volume to restore to, whether to ask
// before overwriting, and the run with its progress. Every file goes back under its stored
// folder path on the chosen volume.
class TRestoreDialog : public ArchiveDialogBase
{
    Q_OBJECT

public:
    explicit TRestoreDialog(QWidget* parent = nullptr);
    ~TRestoreDialog() override;

    void SelectButtonClick();
    void RestoreButtonClick();

    void BackupFileProgress(const std::string& fileName, int percent, bool& proceed) override;
    void BackupFileNeedDisk(std::uint16_t diskId, bool& proceed) override;
    void BackupFileRestoreFile(std::string& fileName, std::int32_t fa, bool& doRestore);
    void BackupFileError(std::int32_t error, const std::string& errString) override;

private:
    QGroupBox* m_groupBox = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_selectButton = nullptr;
    QGroupBox* m_destinationGroupBox = nullptr;
    QComboBox* m_driveComboBox = nullptr;
    QCheckBox* m_overwriteCheckBox = nullptr;
    QString m_archivePath; // native path of the archive being restored
};

// The dialog the main window is running, if any.
extern TRestoreDialog* RestoreDialog;
