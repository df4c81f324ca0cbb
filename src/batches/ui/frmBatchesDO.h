#pragma once

#include "batches/ui/frmBatches.h"

// The manager of the debit-order batches: the batch manager over the batches with a control
// account. A batch is added and changed in the debit-order batch dialog (name, control account
// and nominated account together); receipts and changed transactions are entered on the batch's
// control account, journals and deposits with a free main line; no cheques are entered here.
class frmBatchesDO : public frmBatches
{
    Q_OBJECT

public:
    explicit frmBatchesDO(QWidget* parent = nullptr);

    void AddNewBatch() override;
    void EditBatchName() override;
    void RunBatch() override;

protected:
    QString entryControlAcc(const QString& tType) const override;

private:
    // The dialog, filled with the batch; what it gave back, when all three values are there.
    std::optional<BatchManager::DebitOrderBatch> askBatch(const BatchManager::DebitOrderBatch& batch);
};
