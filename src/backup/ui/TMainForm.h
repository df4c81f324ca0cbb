#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// The backup tool's main window: Backup, Restore and Exit, each backed by a modal dialog that
// is made fresh for every click.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);

    void BackupButtonClick();
    void RestoreButtonClick();
    void ExitButtonClick();

private:
    QGroupBox* m_groupBox = nullptr;
    QLabel* m_backupImage = nullptr;
    QPushButton* m_backupButton = nullptr;
    QLabel* m_backupLabel = nullptr;
    QLabel* m_restoreImage = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QLabel* m_restoreLabel = nullptr;
    QPushButton* m_exitButton = nullptr;
};
