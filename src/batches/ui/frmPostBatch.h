#pragma once

#include "batches/BatchRun.h"
#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DateField;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;

// The batch run dialog: the run date, one document number for every posting when ticked,
// whether the report is shown, and the progress of the run. The opener sets the batch's
// number and name and shows it modally; OK runs the batch and closes (unless the run asks for
// another choice first), Cancel closes and does nothing. The run itself is BatchRun's.
class frmPostBatch : public Form<QDialog>
{
    Q_OBJECT
public:
    explicit frmPostBatch(QWidget* parent = nullptr);

    void setBatchNo(const QString& vData) { m_batchNo = vData; }
    void setBatchName(const QString& vData) { m_batchName = vData; }

    // What the controls ask for.
    BatchRun::Options RunOptions() const;
    // Runs the batch and shows what it came to; false when the run was refused, nothing done,
    // and the window stays open with its choices for the user to choose again.
    virtual bool RunBatch();

protected:
    // Rows left free between the document number and the print box, for a run that asks more.
    static constexpr int ExtraRow = 2;
    static constexpr int ExtraRows = 4;
    QGridLayout* grid() const { return m_grid; }
    QCheckBox* chkDocNo() const { return m_chkDocNo; }
    QCheckBox* optPrint() const { return m_optPrint; }
    // The run with the progress bar; shows what it came to and gives RunBatch's answer.
    bool runAndShow(BatchRun& run);

private:
    void Form_Load() override;
    void cmdRun_Click();
    void showProgress(int value, int maximum);

    QString m_batchNo;
    QString m_batchName;
    DateField* m_dtDate = nullptr;
    QCheckBox* m_chkDocNo = nullptr;
    QLineEdit* m_txtDocNo = nullptr;
    QCheckBox* m_optPrint = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QGridLayout* m_grid = nullptr;
};
