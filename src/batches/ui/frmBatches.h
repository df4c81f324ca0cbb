#pragma once

#include "batches/BatchManager.h"
#include "foundation/forms/FormLoad.h"
#include "foundation/forms/WindowSteps.h"

#include <QWidget>
#include <optional>

class frmPostBatch;

class DataControl;
class DataGrid;
class QLineEdit;
class QToolBar;

// The manager of the ordinary batches: the batch list with the other lines of the current
// transaction beside it, and the current batch's transactions (their main lines) below, with
// the totals of the tagged ones. Batches are added, renamed and deleted here; transactions are
// entered and changed in the batch-transaction dialog, tagged, given a document number by a
// double-click, found by member number and sorted by any column. The grids are read-only.
// A child window of the main window; closing deletes it. The debit-order manager is this window
// over the other kind of batch, with its own add, change, run and control account.
//
// A read the file refuses when the user chooses another batch or transaction, or sorts, leaves
// the lists as they were and puts the choice back on what they show. After the window's own
// write (a batch added, renamed, deleted or run, a transaction stored, deleted, tagged or
// numbered) the lists no longer hold what the file does: a refused re-read then closes the
// window, so no later action can act on a batch or transaction it no longer shows.
class frmBatches : public Form<QWidget>
{
    Q_OBJECT

public:
    // What a re-read follows: the user's choice, or the window's own write.
    enum class Following { Choice, Write };

    explicit frmBatches(QWidget* parent = nullptr);
    ~frmBatches() override;

    virtual void AddNewBatch();
    void DeleteBatch();
    void DeleteTransaction();
    void DoTags(qint16 iState);
    virtual void EditBatchName();
    void EditTransaction();
    void FetchSplits();
    void PrintBatch();
    virtual void RunBatch();
    void SetupTransData(Following following = Following::Choice);
    void SetupGrids();
    void SetupToolbar();

protected:
    // Lists the batches of that kind; a subclass sets its own caption and size afterwards.
    frmBatches(BatchManager::Kind kind, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The account the batch-transaction dialog fixes on the main line of new entries of the
    // type and restricts its member picker by; an empty type stands for a change of a stored one.
    virtual QString entryControlAcc(const QString& tType) const;
    // The current batch's number; nothing when no batch is listed.
    std::optional<QString> currentBatch() const;
    // A column of the current batch's row.
    QString currentBatchValue(const QString& field) const;
    // The list again, standing on the batch that was current when there still is one.
    void requeryBatches(const QString& stayOn, Following following);
    void nameTaken() const;
    // Runs the current batch in the dialog, modally, and lists the batch again for its new last run.
    void runIn(frmPostBatch& dialog);
    void enableTransButton(const char* key, bool on);

private:
    void Form_Load() override;
    void batchToolbarClick(const QString& key);
    void toolbarClick(const QString& key);
    void newTransactions(const QString& tType);
    void chooseBatchFirst() const;
    void batchChanged();
    // How a re-read meets an engine error: see the class comment.
    WindowSteps::Reread reread(Following following);
    // Both lists back on the batch and the transaction they show.
    void putBack();
    // The batch list read; engine errors go to the caller.
    void readBatches();
    // The current batch's transactions by that statement (its one value the batch) and their
    // totals, read; the list takes the rows once they are read. Engine errors go to the caller.
    BatchManager::Totals readTransactions(const QString& query);
    void showTransactions(const BatchManager::Totals& totals);
    // The list again by that statement, standing on the transaction stayOn when it is listed.
    void listTransactions(Following following, const QString& query, const QString& stayOn = QString());
    // The current transaction's other lines read; engine errors go to the caller.
    void readSplits();
    void tdbGrid_DblClick();
    void tdbGrid_HeadClick(int column);
    void findMember();
    void showTotals(const BatchManager::Totals& totals);
    void enableForTransactions(bool any);
    // A transaction is current in a list read for the current batch.
    bool listsCurrentBatch() const;
    void unload();

    BatchManager::Kind m_kind;

    QToolBar* m_batchToolbar;
    QToolBar* m_toolbar;
    QLineEdit* m_txtDrTotal;
    QLineEdit* m_txtCrTotal;
    QLineEdit* m_text1;
    DataControl* m_datBatches;
    DataControl* m_datTrans;
    DataControl* m_datSplits;
    DataGrid* m_tdbgBatches;
    DataGrid* m_tgSplits;
    DataGrid* m_tdbGrid;
    // The batch whose transactions are listed, and the transaction whose other lines are.
    QString m_shownBatch;
    QString m_shownTransaction;
};
