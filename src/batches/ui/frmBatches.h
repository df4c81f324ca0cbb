#pragma once

#include "batches/BatchManager.h"
#include "foundation/forms/FormLoad.h"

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
class frmBatches : public Form<QWidget>
{
    Q_OBJECT

public:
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
    void Setupdata();
    void SetupTransData();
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
    void requeryBatches(const QString& stayOn);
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
    // The batch list read again; engine errors go to the caller.
    void readBatches();
    // The current batch's transactions and totals read; engine errors go to the caller and
    // leave what was shown.
    void readTransData();
    void tdbGrid_DblClick();
    void tdbGrid_HeadClick(int column);
    void findMember();
    void showTotals(const BatchManager::Totals& totals);
    void readTotals();
    void enableForTransactions(bool any);
    // A transaction is current in a list read for the current batch.
    bool listsCurrentBatch() const;
    // Moves the list back onto the row whose field holds the value; false when none does.
    bool standOn(DataControl& list, const QString& field, const QString& value);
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
    // The batch whose transactions are listed, and the transaction whose other lines are;
    // nothing before the first listing.
    std::optional<QString> m_shownBatch;
    std::optional<QString> m_shownTransaction;
    // Off while the batch list is read again for Setupdata, which lists the transactions itself.
    bool m_followBatches = true;
    // On while a list goes back to the row whose details are shown.
    bool m_goingBack = false;
};
