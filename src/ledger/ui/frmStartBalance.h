#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DDCalc;
class QLabel;
class QLineEdit;
class QRadioButton;

// Records the opening balance of one account as a one-line transaction of type "S": debit
// positive, credit negative, whatever sign is typed.
class frmStartBalance : public Form<QDialog>
{
    Q_OBJECT
public:
    explicit frmStartBalance(QWidget* parent = nullptr);

    // The account; set before the dialog is shown.
    void setAccNo(const QString& vAccNo) { m_accNo = vAccNo; }
    // Posts the amount shown with the chosen side; False after the refusal was shown.
    bool SaveTransaction();

private:
    void Form_Load() override;
    void Command1_Click();

    QString m_accNo;
    QLineEdit* m_txtAccno = nullptr;
    QLineEdit* m_txtAccName = nullptr;
    QLabel* m_lblHelp = nullptr;
    DDCalc* m_ddcStartBal = nullptr;
    QRadioButton* m_optDR = nullptr;
    QRadioButton* m_optCR = nullptr;
};
