/*
 * Implements the backup window. The user picks a volume in the drive list and a folder in a tree
 * whose subfolders are read only when opened, then checks the matching data files, picks a
 * destination and names the archive. BackupButtonClick runs TBackupFile::Backup on the window's
 * own thread. For a removable disk, takeDiskSpace sets the part size from free space before the
 * run and again on each NeedDisk event through askForDisk; a hard disk gets MaxSize 0. Signals are
 * blocked while code fills or moves the lists, and the handlers are then called once by hand, so
 * each change is handled exactly once.
 */
#include "backup/ui/TBackupDialog.h"

#include "backup/archive/TempFile.h"
#include "backup/ui/ToolClock.h"
#include "backup/ui/ToolFileChooser.h"
#include "backup/ui/ToolForm.h"
#include "backup/ui/ToolVolumes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

// Defined null here; nothing in this file assigns it.
TBackupDialog* BackupDialog = nullptr;

namespace {

// PathRole holds each tree item's full folder path. LoadedRole marks an item whose subfolders have
// already been read, so opening it again adds no duplicates.
constexpr int PathRole = Qt::UserRole;
constexpr int LoadedRole = Qt::UserRole + 1;
// A part must hold more than this, or the disk counts as full (or absent).
constexpr qint64 MinimumDiskSpace = 1'000'000;

// The archive title, a space, DateText() in "dd-MM-yyyy" form and the ".swl" suffix.
QString archiveFileName()
{
    return QStringLiteral("Quenmar ") + TBackupDialog::DateText() + QStringLiteral(".swl");
}

// The expand arrow is shown before the children are read; loadSubfolders hides it when the folder
// turns out to have none.
QTreeWidgetItem* folderItem(const QString& text, const QString& path)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, PathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

TBackupDialog::TBackupDialog(QWidget* parent)
    : ArchiveDialogBase(QStringLiteral("Backup"), 431, 465, parent)
{
    setObjectName(QStringLiteral("BackupDialog"));
    // The backup dialog clears the component's full-path restore setting.
    m_backupFile.setRestoreFullPath(false);

    m_archiveGroupBox = ToolForm::groupBox(this, "ArchiveGroupBox", QStringLiteral("Choose the files"), {10, 5, 411, 256});
    m_mdbCheckBox = ToolForm::checkBox(m_archiveGroupBox, "MDBCheckBox", QStringLiteral("Show *.MDB files"), {15, 20, 130, 17});
    m_grxCheckBox = ToolForm::checkBox(m_archiveGroupBox, "GRXCheckBox", QStringLiteral("Show *.GRX files"), {155, 20, 130, 17});
    m_rpxCheckBox = ToolForm::checkBox(m_archiveGroupBox, "RPXCheckBox", QStringLiteral("Show *.RPX files"), {295, 20, 106, 17});
    for (QCheckBox* box : {m_mdbCheckBox, m_grxCheckBox, m_rpxCheckBox}) {
        box->setChecked(true);
        // Toggled, so a tick set from code refreshes the list as a click does.
        connect(box, &QCheckBox::toggled, this, &TBackupDialog::DirectoryListBoxChange);
    }
    ToolForm::label(m_archiveGroupBox, "FolderLabel", QStringLiteral("Select the folder:"), {10, 45, 186, 14});
    ToolForm::label(m_archiveGroupBox, "FilesLabel", QStringLiteral("Select the file(s) that will be archived:"),
                    {205, 45, 200, 14});

    m_driveComboBox = new QComboBox(m_archiveGroupBox);
    m_driveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    m_driveComboBox->setGeometry(10, 60, 186, 19);

    m_directoryListBox = new QTreeWidget(m_archiveGroupBox);
    m_directoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    m_directoryListBox->setGeometry(10, 85, 186, 161);
    m_directoryListBox->setHeaderHidden(true);
    m_directoryListBox->setColumnCount(1);
    m_directoryListBox->setIndentation(12);
    // Opening a tree item reads its subfolders at that moment.
    connect(m_directoryListBox, &QTreeWidget::itemExpanded, this, &TBackupDialog::loadSubfolders);
    connect(m_directoryListBox, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { DirectoryListBoxCurrentChanged(current); });

    m_filesCheckListBox = new QListWidget(m_archiveGroupBox);
    m_filesCheckListBox->setObjectName(QStringLiteral("FilesCheckListBox"));
    m_filesCheckListBox->setGeometry(205, 60, 196, 186);
    // itemChanged fires on every tick and untick; while the list is being filled it is blocked.
    connect(m_filesCheckListBox, &QListWidget::itemChanged, this, &TBackupDialog::FilesCheckListBoxClickCheck);

    m_destinationGroupBox =
        ToolForm::groupBox(this, "DestinationGroupBox", QStringLiteral("Select the destination"), {10, 265, 411, 101});
    m_destinationComboBox = new QComboBox(m_destinationGroupBox);
    m_destinationComboBox->setObjectName(QStringLiteral("DestinationComboBox"));
    m_destinationComboBox->setGeometry(10, 20, 391, 21);
    m_destinationComboBox->addItems({QStringLiteral("Removable disk - make files over multiple disks"),
                                     QStringLiteral("Hard disk - makes one file")});
    // A choice from the list, even of the same item, and a choice made from code both rename.
    connect(m_destinationComboBox, &QComboBox::activated, this, &TBackupDialog::DestinationComboBoxChange);
    // Choosing a different item from the list fires both signals, so the handler runs twice; it
    // only sets the name, so the second call repeats the first.
    connect(m_destinationComboBox, &QComboBox::currentIndexChanged, this, &TBackupDialog::DestinationComboBoxChange);
    ToolForm::label(m_destinationGroupBox, "NameLabel", QStringLiteral("Enter name of archive:"), {10, 50, 300, 14});
    m_nameEdit = new QLineEdit(m_destinationGroupBox);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    m_nameEdit->setGeometry(10, 65, 311, 21);
    m_selectButton = ToolForm::button(m_destinationGroupBox, "SelectButton", QStringLiteral("&Select..."), {325, 65, 75, 21});
    connect(m_selectButton, &QPushButton::clicked, this, &TBackupDialog::SelectButtonClick);

    // The run controls must exist before the tab order below uses m_runButton.
    createRunControls(375, 392, 39, 430, "BackupButton", QStringLiteral("&Backup"));
    connect(m_runButton, &QPushButton::clicked, this, &TBackupDialog::BackupButtonClick);

    setTabOrder(m_driveComboBox, m_directoryListBox);
    setTabOrder(m_directoryListBox, m_filesCheckListBox);
    setTabOrder(m_filesCheckListBox, m_mdbCheckBox);
    setTabOrder(m_mdbCheckBox, m_grxCheckBox);
    setTabOrder(m_grxCheckBox, m_rpxCheckBox);
    setTabOrder(m_rpxCheckBox, m_destinationComboBox);
    setTabOrder(m_destinationComboBox, m_nameEdit);
    setTabOrder(m_nameEdit, m_selectButton);
    setTabOrder(m_selectButton, m_runButton);
    setTabOrder(m_runButton, m_cancelButton);

    // Only the drive list is filled here; the tree and the file list wait for FormShow.
    fillDrives();
}

TBackupDialog::~TBackupDialog() = default;

QString TBackupDialog::DateText()
{
    return ToolClock::current().today().toString(QStringLiteral("dd-MM-yyyy"));
}

// FormShow runs on the first show only, so hiding and showing the dialog again keeps the user's
// folder and name.
void TBackupDialog::showEvent(QShowEvent* event)
{
    ArchiveDialogBase::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// setCurrentIndex fires no signal when the index is already RemovableDisk, so the name is set
// explicitly on the next line.
void TBackupDialog::FormShow()
{
    m_selectedFiles.clear();
    m_destinationComboBox->setCurrentIndex(RemovableDisk);
    m_nameEdit->setText(removableName());
    // Start where the program lives; if that folder is not on a listed volume, at home, and
    // failing that at the first volume.
    if (!SetCurrentFolder(ToolVolumes::current().programFolder()) && !SetCurrentFolder(QDir::homePath())
        && m_driveComboBox->count() > 0)
        SetCurrentFolder(m_driveComboBox->itemData(0).toString());
    // The main window showed the hourglass while this window was being made.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The blocker stops clear() and addItem() from calling DriveComboBoxChange; UniqueConnection lets
// this run again without connecting the handler twice.
void TBackupDialog::fillDrives()
{
    const QSignalBlocker quiet(m_driveComboBox);
    m_driveComboBox->clear();
    for (const ToolVolumes::Volume& volume : ToolVolumes::current().mounted())
        m_driveComboBox->addItem(ToolVolumes::displayText(volume), volume.rootPath);
    connect(m_driveComboBox, &QComboBox::currentIndexChanged, this, &TBackupDialog::DriveComboBoxChange,
            Qt::UniqueConnection);
}

// Selecting the top item is not blocked, so currentItemChanged sets m_folder to the volume's root
// and fills the file list.
void TBackupDialog::DriveComboBoxChange()
{
    const QString root = m_driveComboBox->currentData().toString();
    if (root.isEmpty())
        return;
    showDrive(root);
    m_directoryListBox->setCurrentItem(m_directoryListBox->topLevelItem(0));
}

// With signals blocked, clearing the tree reports no current item and setExpanded does not fire
// itemExpanded, which is why loadSubfolders is called directly.
void TBackupDialog::showDrive(const QString& root)
{
    const QSignalBlocker quiet(m_directoryListBox);
    m_directoryListBox->clear();
    QTreeWidgetItem* top = folderItem(QDir::toNativeSeparators(root), root);
    m_directoryListBox->addTopLevelItem(top);
    loadSubfolders(top);
    top->setExpanded(true);
}

// Folders are sorted by name regardless of case. Hidden folders are not listed, because
// QDir::Hidden is not in the filter.
void TBackupDialog::loadSubfolders(QTreeWidgetItem* item)
{
    if (!item || item->data(0, LoadedRole).toBool())
        return;
    item->setData(0, LoadedRole, true);
    const QDir dir(item->data(0, PathRole).toString());
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        item->addChild(folderItem(name, dir.filePath(name)));
    if (names.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// A volume list read here may differ from the one in the drive list; findData then gives -1 and
// the list shows no selection. The blocker keeps DriveComboBoxChange from selecting the root.
bool TBackupDialog::SetCurrentFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QList<ToolVolumes::Volume> volumes = ToolVolumes::current().mounted();
    const int index = ToolVolumes::volumeOf(volumes, folder);
    if (index < 0)
        return false;
    const QString root = volumes[index].rootPath;
    {
        const QSignalBlocker quietDrives(m_driveComboBox);
        m_driveComboBox->setCurrentIndex(m_driveComboBox->findData(root));
    }
    showDrive(root);

    // Walk down from the volume's root, opening each folder on the way; a hidden folder on the
    // way is not listed by default, so it is added when the path leads through it.
    QTreeWidgetItem* item = m_directoryListBox->topLevelItem(0);
    // Example: root "/media/stick" and folder "/media/stick/data/club" give relative "data/club",
    // so the loop walks "data" and then "club". The root itself gives ".", and the top item stays
    // selected.
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString relative = QDir(root).relativeFilePath(target);
    if (relative != QLatin1String(".")) {
        for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            loadSubfolders(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount() && !next; ++i) {
                if (item->child(i)->text(0) == part)
                    next = item->child(i);
            }
            if (!next) {
                next = folderItem(part, QDir(item->data(0, PathRole).toString()).filePath(part));
                item->addChild(next);
            }
            item->setExpanded(true);
            item = next;
        }
    }
    {
        // The selection is blocked and the handler called once by hand, so the files are listed
        // even when the item was already current.
        const QSignalBlocker quiet(m_directoryListBox);
        m_directoryListBox->setCurrentItem(item);
    }
    m_directoryListBox->scrollToItem(item);
    DirectoryListBoxCurrentChanged(item);
    return true;
}

void TBackupDialog::DirectoryListBoxCurrentChanged(QTreeWidgetItem* current)
{
    if (!current)
        return;
    m_folder = current->data(0, PathRole).toString();
    DirectoryListBoxChange();
}

// The blocker keeps each added, ticked item from calling FilesCheckListBoxClickCheck. An empty
// m_folder skips every pattern, so the list stays empty.
void TBackupDialog::DirectoryListBoxChange()
{
    const QSignalBlocker quiet(m_filesCheckListBox);
    m_filesCheckListBox->clear();
    const QDir dir(m_folder);
    // Patterns in this fixed order, so the data files come first whatever their names; entries in
    // the order the file system gives them. Matching ignores case, as the data files' own
    // system did.
    const std::pair<QCheckBox*, const char*> patterns[] = {
        {m_mdbCheckBox, "*.mdb"}, {m_grxCheckBox, "*.grx"}, {m_rpxCheckBox, "*.rpx"}};
    for (const auto& [box, pattern] : patterns) {
        if (!box->isChecked() || m_folder.isEmpty())
            continue;
        const QStringList names = dir.entryList({QString::fromLatin1(pattern)},
                                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Unsorted);
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, m_filesCheckListBox);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        }
    }
    // A change during a run must not offer a second run inside the first.
    m_runButton->setEnabled(m_filesCheckListBox->count() > 0 && !m_backupFile.IsBusy());
}

// Stops at the first ticked item; with none ticked, or while a run is busy, the run button is
// disabled.
void TBackupDialog::FilesCheckListBoxClickCheck()
{
    bool anyChecked = false;
    for (int i = 0; i < m_filesCheckListBox->count() && !anyChecked; ++i)
        anyChecked = m_filesCheckListBox->item(i)->checkState() == Qt::Checked;
    m_runButton->setEnabled(anyChecked && !m_backupFile.IsBusy());
}

QString TBackupDialog::removableName() const
{
    // With no stick mounted yet the name has no folder; the disk prompt puts the stick's folder
    // in front of it once one is there.
    const QString root = ToolVolumes::current().removableRoot();
    return root.isEmpty() ? archiveFileName() : QDir(root).filePath(archiveFileName());
}

// For a hard disk the name is the current folder plus the archive name. A separator is added
// unless the folder already ends in '/', so the root "/" gives "/" followed directly by the name.
void TBackupDialog::DestinationComboBoxChange()
{
    if (m_destinationComboBox->currentIndex() == RemovableDisk) {
        m_nameEdit->setText(removableName());
        return;
    }
    const QString separator = m_folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    const QString name = m_folder + separator + archiveFileName();
    m_nameEdit->setText(name);
    m_nameEdit->setToolTip(name);
}

// The chooser starts in the folder of the current name only when that name is absolute and its
// folder exists; otherwise it gets the bare archive name. Either way the file name is a fresh
// archiveFileName().
void TBackupDialog::SelectButtonClick()
{
    ToolFileChooser::Request request = archiveRequest(QStringLiteral("Archive Name"));
    const QFileInfo current(m_nameEdit->text());
    request.initialPath = !current.isRelative() && current.absoluteDir().exists()
        ? current.absoluteDir().filePath(archiveFileName())
        : archiveFileName();
    const QString chosen = ToolFileChooser::current().saveFile(this, request);
    if (!chosen.isEmpty())
        m_nameEdit->setText(chosen);
}

// Before a run, a relative name is made absolute on the removable root and written back, or the
// method fails when no removable root is found. During a run, the name is replaced by the folder
// A: now stands for.
bool TBackupDialog::takeDiskSpace()
{
    QString name = m_nameEdit->text();
    if (m_backupFile.IsBusy()) {
        // A later disk: measured where its part goes.
        const QString disk = followInsertedDisk();
        if (!disk.isEmpty())
            name = disk;
    } else if (QFileInfo(name).isRelative()) {
        const QString root = ToolVolumes::current().removableRoot();
        if (root.isEmpty())
            return false;
        name = QDir(root).filePath(name);
        m_nameEdit->setText(name);
    }
    // Room that a killed run's leftovers hold is room for this one.
    removeLeftoverTempFiles(QFileInfo(name).absolutePath().toStdString());
    // Example: 5,000,000,000 bytes free gives a MaxSize of 2,147,483,647. Exactly 1,000,000 bytes
    // free fails, because the space must be greater than the minimum.
    const qint64 free = ToolVolumes::current().freeSpace(name);
    if (free <= MinimumDiskSpace)
        return false;
    // Parts stay below 2 GiB: their sizes are 32-bit in the archive, and FAT sticks cannot hold
    // files of 4 GiB anyway.
    m_backupFile.setMaxSize(std::min<qint64>(free, std::numeric_limits<std::int32_t>::max()));
    return true;
}

// Events pass during a run, so a second click could arrive while a run is busy; the guard ignores
// it.
void TBackupDialog::BackupButtonClick()
{
    if (m_backupFile.IsBusy())
        return;
    beginRun();
    if (m_destinationComboBox->currentIndex() == RemovableDisk) {
        // Until takeDiskSpace succeeds the user is asked again; only Cancel leaves the loop. In
        // that case the run never started, so the bar is left as beginRun set it.
        for (;;) {
            if (message(QStringLiteral("Make sure there is an\n\rEMPTY disk in the drive"),
                        ToolMessageBox::Kind::Information, ToolMessageBox::Buttons::OkCancel)
                != ToolMessageBox::Answer::Ok) {
                m_statusLabel->setText(QStringLiteral("Process aborted"));
                m_runButton->setEnabled(true);
                return;
            }
            if (takeDiskSpace())
                break;
        }
        // The name is absolute by now, so A: maps to the volume the first part goes to.
        mapRemovableDrive(m_nameEdit->text());
    } else {
        // One file on a hard disk, whatever size an earlier removable attempt left behind.
        m_backupFile.setMaxSize(0);
        // An empty path unmaps A:, so a drive mapped by an earlier removable run is not used.
        m_backupFile.Drives().setFolder('A', {});
    }

    m_selectedFiles.clear();
    const QDir dir(m_folder);
    // Only ticked files are taken, joined to the listed folder in list order.
    for (int i = 0; i < m_filesCheckListBox->count(); ++i) {
        const QListWidgetItem* item = m_filesCheckListBox->item(i);
        if (item->checkState() == Qt::Checked)
            m_selectedFiles.append(dir.filePath(item->text()));
    }
    std::vector<std::string> files;
    files.reserve(m_selectedFiles.size());
    for (const QString& file : m_selectedFiles)
        files.push_back(file.toStdString());

    bool result = false;
    // An exception goes through showRunError like a component error, so runSucceeded fails and
    // endStoppedRun shows the text.
    try {
        result = m_backupFile.Backup(files, m_nameEdit->text().toStdString());
    } catch (const std::exception& e) {
        showRunError(QString::fromStdString(e.what()));
    }
    if (runSucceeded(result)) {
        beep();
        message(QStringLiteral("Files archived successfully"), ToolMessageBox::Kind::Information);
        done(QDialog::Accepted);
        return;
    }
    // The run's closing progress report must not hide why it stopped.
    endStoppedRun(QStringLiteral("Backup failed: "));
}

// proceed is left unchanged, so progress never stops the run.
void TBackupDialog::BackupFileProgress(const std::string& fileName, int percent, bool&)
{
    showProgress(QStringLiteral("Archiving "), fileName, percent);
}

// Each time the user confirms a disk, takeDiskSpace checks it and sets the next part's size; a
// disk with too little space brings the prompt back.
void TBackupDialog::BackupFileNeedDisk(std::uint16_t diskId, bool& proceed)
{
    proceed = askForDisk(diskId, [this] { return takeDiskSpace(); });
    if (!proceed)
        m_statusLabel->setText(QStringLiteral("Operation aborted"));
}

// The error code is ignored; the text and the component's detail are shown.
void TBackupDialog::BackupFileError(std::int32_t, const std::string& errString)
{
    showComponentError(errString);
}
