#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DDCalc;
class QLineEdit;
class QRadioButton;

// Adds one previous-year item to an account: document number, detail, amount and whether it
// is a deposit or a cheque (no choice stores a cheque). A refusal of the database is shown and
// the dialog stays open with what was typed.
class frmTransPrev : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmTransPrev(QWidget* parent = nullptr);

    void setAccNo(const QString& accNo) { m_accNo = accNo; }

private:
    void Form_Load() override;
    void cmdPost_Click();

    QString m_accNo;
    QLineEdit* m_txtDocNo;
    QLineEdit* m_txtDetail;
    DDCalc* m_DDCAmount;
    QRadioButton* m_optType[2];
};
