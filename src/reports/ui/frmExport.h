#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DateField;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The export of transaction lines to a CSV file, a two-page wizard shown modally from the
// report menu: page 1 picks the fields in order, page 2 the period, all accounts or one, and the
// file; Finish writes it and leaves the window on page 2. It loads whole in its constructor.
//
// Object names for tests: fra0, fra1, lstFrom, lstTo, cmdPic0 (">"), cmdPic1 (">>"), cmdPic2
// ("<"), cmdPic3 ("<<"), dtFrom, dtTo, optAll, OptThis, lblAccNo, lblAccName, lblFilename,
// cmdBrowse, cmdPrev, cmdNext, cmdClose.
class frmExport : public Form<QDialog>
{
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);

    // Fills the field list with the twenty captions in table order.
    void PopulateList();
    // The chosen file, or "" when the dialog was cancelled.
    QString GetFileName();
    // Checks the input, reads the lines and writes the file.
    void ExportFile();

private:
    void Form_Load() override;
    QGroupBox* buildFieldsPage();
    QGroupBox* buildTransactionsPage();
    void cmdPic_Click(int index);
    void cmdNext_Click();
    void cmdPrev_Click();
    void OptThis_Click();
    void message(const char* text, int style);

    QGroupBox* m_fra[2] = {};
    QListWidget* m_lstFrom = nullptr;
    QListWidget* m_lstTo = nullptr;
    DateField* m_dtFrom = nullptr;
    DateField* m_dtTo = nullptr;
    QRadioButton* m_optAll = nullptr;
    QRadioButton* m_optThis = nullptr;
    QLineEdit* m_lblAccNo = nullptr;
    QLineEdit* m_lblAccName = nullptr;
    QLineEdit* m_lblFilename = nullptr;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdNext = nullptr;
};
