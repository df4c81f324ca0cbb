/*
 * Builds the main window: a fixed-size dialog with an Exit button and a group box that holds a
 * picture, a button and a wrapped explanation for backup and for restore. A Backup or Restore
 * click creates its dialog without a parent and stores it in that dialog's unit-wide variable. It
 * then runs the dialog through Execute, and a guard deletes it and clears the variable when the
 * handler returns or throws. Only the Backup path sets a wait cursor before running.
 */
#include "backup/ui/TMainForm.h"

#include "backup/ui/TBackupDialog.h"
#include "backup/ui/TRestoreDialog.h"
#include "backup/ui/ToolArtwork.h"
#include "backup/ui/ToolForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Places a 32 x 32 picture at (x, y) inside parent, with a translucent background so the group box
// shows behind the icon's transparent corners.
QLabel* makePicture(QWidget* parent, const char* name, const QPixmap& picture, int x, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, 32, 32);
    label->setPixmap(picture);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Makes a 156 x 56 explanation label at x = 15, then lets wrapToFit shrink its font until the text
// fits that box.
QLabel* makeText(QWidget* parent, const char* name, const QString& text, int y)
{
    QLabel* label = ToolForm::label(parent, name, text, {15, y, 156, 56});
    ToolForm::wrapToFit(label);
    return label;
}

// Frees a dialog held in its unit's form variable when the click handler ends, however it ends.
template <typename Dialog>
class FormVariableGuard
{
public:
    // Keeps a reference to the variable itself rather than a copy of the pointer, so the
    // destructor clears the variable that other code reads.
    explicit FormVariableGuard(Dialog*& variable) : m_variable(variable) {}
    ~FormVariableGuard()
    {
        // Deleting and then nulling leaves the unit's variable at nullptr once the click is over,
        // so it is never left pointing at a freed dialog.
        delete m_variable;
        m_variable = nullptr;
    }
    FormVariableGuard(const FormVariableGuard&) = delete;
    FormVariableGuard& operator=(const FormVariableGuard&) = delete;

private:
    Dialog*& m_variable;
};

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Stashwell"));
    // Fixes the window at 196 x 260 and sets the font before any child is created, so each control
    // inherits that font and wrapToFit measures with it.
    ToolForm::setUp(this, 196, 260);

    m_exitButton = ToolForm::button(this, "ExitButton", QStringLiteral("Exit"), {57, 230, 81, 25});

    m_groupBox = ToolForm::groupBox(this, "GroupBox", QStringLiteral("Choose an option"), {5, 5, 186, 216});

    m_backupImage = makePicture(m_groupBox, "BackupImage", ToolArtwork::backupIcon(), 35, 15);
    m_backupButton = ToolForm::button(m_groupBox, "BackupButton", QStringLiteral("Backup"), {94, 21, 82, 25});
    m_backupLabel = makeText(m_groupBox, "BackupLabel",
                             QStringLiteral("Use Backup to make an archive of your current Quenmar *.MDB data files, "
                                            "and as an option also archive the *.GRX files."),
                             55);
    m_restoreImage = makePicture(m_groupBox, "RestoreImage", ToolArtwork::restoreIcon(), 35, 110);
    m_restoreButton = ToolForm::button(m_groupBox, "RestoreButton", QStringLiteral("Restore"), {95, 116, 81, 25});
    m_restoreLabel = makeText(m_groupBox, "RestoreLabel",
                              QStringLiteral("Use Restore to retrieve the archived copies of the *.MDB and/or *.GRX "
                                             "from the archives that were created with Backup."),
                              150);

    // Tab order runs Exit, then Backup, then Restore.
    setTabOrder(m_exitButton, m_backupButton);
    setTabOrder(m_backupButton, m_restoreButton);

    connect(m_backupButton, &QPushButton::clicked, this, &TMainForm::BackupButtonClick);
    connect(m_restoreButton, &QPushButton::clicked, this, &TMainForm::RestoreButtonClick);
    connect(m_exitButton, &QPushButton::clicked, this, &TMainForm::ExitButtonClick);

    // Centring comes last, once setUp has fixed the size that rect() reports.
    ToolForm::centreOnScreen(this);
}

void TMainForm::BackupButtonClick()
{
    // Filling the file list can take a moment; the dialog restores the cursor once it shows.
    BackupDialog = new TBackupDialog(nullptr);
    // The guard is made straight after the dialog exists, before the cursor change and Execute, so
    // a throw from either still frees the dialog.
    const FormVariableGuard<TBackupDialog> free(BackupDialog);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BackupDialog->Execute();
}

void TMainForm::RestoreButtonClick()
{
    // Same pattern as Backup, but with no wait cursor.
    RestoreDialog = new TRestoreDialog(nullptr);
    const FormVariableGuard<TRestoreDialog> free(RestoreDialog);
    RestoreDialog->Execute();
}

void TMainForm::ExitButtonClick()
{
    close();
}
