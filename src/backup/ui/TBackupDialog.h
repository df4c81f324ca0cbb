#pragma once

#include "backup/ui/ArchiveDialogBase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The backup window: the Quenmar data files of one folder, one archive file on a hard disk or a
// chain of part files over removable disks, the archive's name, and the run with its progress.
class TBackupDialog : public ArchiveDialogBase
{
    Q_OBJECT

public:
    explicit TBackupDialog(QWidget* parent = nullptr);
    ~TBackupDialog() override;

    // Today's date as archive names carry it: "dd-mm-yyyy".
    static QString DateText();

    // The folder whose files are listed.
    QString CurrentFolder() const { return m_folder; }
    // Points the drive list and the folder tree at folder; false when no listed volume holds it.
    bool SetCurrentFolder(const QString& folder);

    void FormShow();
    void DirectoryListBoxChange();
    void FilesCheckListBoxClickCheck();
    void DestinationComboBoxChange();
    void SelectButtonClick();
    void BackupButtonClick();

    void BackupFileProgress(const std::string& fileName, int percent, bool& proceed) override;
    void BackupFileNeedDisk(std::uint16_t diskId, bool& proceed) override;
    void BackupFileError(std::int32_t error, const std::string& errString) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Destination { RemovableDisk = 0, HardDisk = 1 };

    void fillDrives();
    void DriveComboBoxChange();
    void showDrive(const QString& root);
    void loadSubfolders(QTreeWidgetItem* item);
    void DirectoryListBoxCurrentChanged(QTreeWidgetItem* current);
    QString removableName() const;
    // Sets MaxSize from the free space of the volume the archive goes to; false when that space
    // cannot be read or is too small for a part.
    bool takeDiskSpace();

    QGroupBox* m_archiveGroupBox = nullptr;
    QCheckBox* m_mdbCheckBox = nullptr;
    QCheckBox* m_grxCheckBox = nullptr;
    QCheckBox* m_rpxCheckBox = nullptr;
    QComboBox* m_driveComboBox = nullptr;
    QTreeWidget* m_directoryListBox = nullptr;
    QListWidget* m_filesCheckListBox = nullptr;
    QGroupBox* m_destinationGroupBox = nullptr;
    QComboBox* m_destinationComboBox = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_selectButton = nullptr;

    QString m_folder;
    QStringList m_selectedFiles;
    bool m_shown = false;
};

// The dialog the main window is running, if any.
extern TBackupDialog* BackupDialog;
