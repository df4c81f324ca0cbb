#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>
#include <QStringList>

class QListWidget;

// The saved reconciliation reports to reprint: account and statement date per line. A
// double-click on a line chooses its file; closing any other way chooses none.
class frmReconReprint : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmReconReprint(QWidget* parent = nullptr);

    // The chosen file's name without folder; empty when none was chosen.
    QString Filename() const { return m_filename; }

    void LoadListBox();

private:
    void Form_Load() override;
    void lstFiles_DblClick();

    QListWidget* m_lstFiles;
    QStringList m_names; // the file behind each line
    QString m_filename;
};
