/*
 * Manages debit-order batches using the batch manager's lists and re-read rules, with its own
 * batch dialog, run dialog and control account. Adding and changing a batch both go through
 * askBatch, which fills a frmBatchesNewDO and returns nothing when the answer is not complete. The
 * change is then stored through BatchManager, and the batch list is read again following a write.
 * RunBatch hands a frmPostBatchDO to runIn, which runs it modally.
 */
#include "batches/ui/frmBatchesDO.h"

#include "batches/ui/frmBatchesNewDO.h"
#include "batches/ui/frmPostBatchDO.h"
#include "entry/ui/EntryServices.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/WindowSteps.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"

frmBatchesDO::frmBatchesDO(QWidget* parent)
    : frmBatches(BatchManager::Kind::DebitOrder, parent)
{
    setObjectName(QStringLiteral("frmBatchesDO"));
    setWindowTitle(QStringLiteral("Debietorder bondels|Debit order batches"));
    resize(641, 421);
    // Shown for the toolbar's sake, but a debit-order batch takes no cheques.
    enableTransButton("Cheque", false);
}

// An empty type, which stands for a change of a stored transaction, falls through to the batch's
// control account. So "J" gives an empty account, while "R" or "" gives the ControlAccount column
// of the current batch row.
QString frmBatchesDO::entryControlAcc(const QString& tType) const
{
    // Journals and deposits get a free main line; receipts and changes the batch's account.
    if (tType == QLatin1String("J") || tType == QLatin1String("D"))
        return QString();
    return currentBatchValue(QStringLiteral("ControlAccount"));
}

std::optional<BatchManager::DebitOrderBatch> frmBatchesDO::askBatch(const BatchManager::DebitOrderBatch& batch)
{
    frmBatchesNewDO dialog(this);
    dialog.setBatchName(batch.name);
    dialog.setControlAcc(batch.controlAcc);
    dialog.setNominatedAcc(batch.nominatedAcc);
    EntryServices::RunModal(dialog);
    BatchManager::DebitOrderBatch answer{dialog.BatchName(), dialog.ControlAcc(), dialog.NominatedAcc()};
    if (!answer.complete())
        return std::nullopt;
    return answer;
}

void frmBatchesDO::AddNewBatch()
{
    // An empty batch, so the dialog opens with a blank name and no accounts.
    const std::optional<BatchManager::DebitOrderBatch> batch = askBatch({});
    if (!batch)
        return;
    // When the add is reported as not done, nothing is re-read and the lists stay as they are.
    if (!ShowOutcome(BatchManager::AddDebitOrderBatch(*batch)))
        return;
    // The list reads its rows once per query: the new batch shows after reading it again.
    requeryBatches(currentBatch().value_or(QString()), Following::Write);
}

void frmBatchesDO::EditBatchName()
{
    const std::optional<QString> batchNo = currentBatch();
    if (!batchNo)
        return;
    const std::optional<BatchManager::DebitOrderBatch> batch = askBatch(
        {currentBatchValue(QStringLiteral("BatchName")), currentBatchValue(QStringLiteral("ControlAccount")),
         currentBatchValue(QStringLiteral("NominatedAccount"))});
    if (!batch)
        return;
    // The list is re-read as following a write unless the engine refused the change. In that case
    // nothing was written, so a refused re-read only puts the choice back instead of closing the
    // window.
    Following following = Following::Write;
    try {
        // False here means the name is taken: the message is shown and nothing is re-read, since
        // nothing changed.
        if (!BatchManager::ChangeDebitOrderBatch(*batchNo, *batch)) {
            nameTaken();
            return;
        }
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        following = Following::Choice;
    }
    requeryBatches(*batchNo, following);
}

void frmBatchesDO::RunBatch()
{
    // The run dialog lives only for this call; runIn shows it modally and reads the batch list
    // again afterwards.
    frmPostBatchDO dialog(this);
    runIn(dialog);
}
