#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DataControl;
class DataGrid;
class QLineEdit;
class QPushButton;

// One stored ledger transaction, header and lines, read-only, with its write-back: a new
// transaction reversing every line, after a question and a reason. A transaction ticked or
// reconciled in a bank reconciliation cannot be written back from here.
class frmTransactionShow : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmTransactionShow(QWidget* parent = nullptr);
    ~frmTransactionShow() override;

    void setTNo(qint32 vTNo) { m_tNo = vTNo; }
    qint32 TNo() const { return m_tNo; }
    void Setupdata();
    void SetupGrid();

private:
    void Form_Load() override;
    void showHeader();
    void cmdWriteBack_Click();

    qint32 m_tNo = 0;
    DataControl* m_data;
    DataGrid* m_grid;
    QLineEdit* m_txtDate;
    QLineEdit* m_txtType;
    QLineEdit* m_txtDocNo;
    QLineEdit* m_txtStatus;
    QLineEdit* m_txtDetail;
    QLineEdit* m_txtNotes;
    QPushButton* m_cmdWriteBack;
    QPushButton* m_cmdOK;
};
