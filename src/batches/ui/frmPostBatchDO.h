#pragma once

#include "batches/DebitOrderRun.h"
#include "batches/ui/frmPostBatch.h"

class QCheckBox;
class QLineEdit;

// The debit-order run dialog: the batch run dialog with the description for the members' bank
// statements and the choice to post, to write the bank file, both or neither. The run itself is
// DebitOrderRun's.
class frmPostBatchDO : public frmPostBatch
{
    Q_OBJECT
public:
    explicit frmPostBatchDO(QWidget* parent = nullptr);

    DebitOrderRun::DebitOrderOptions DebitOrderOptions();
    // As the batch run's: stays open after a refused run (a description or a bank-file name
    // refused, nothing done), with every choice as it was; closes after a cancelled file choice.
    bool RunBatch() override;

private:
    QLineEdit* m_txtDescription = nullptr;
    QCheckBox* m_optPost[2] = {nullptr, nullptr};
};
