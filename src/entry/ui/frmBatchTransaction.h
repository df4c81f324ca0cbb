#pragma once

#include "entry/ui/EntryDialog.h"

class QPushButton;

// Enters new transactions into a standing batch one after the other, or changes one stored
// batch transaction. No date and no document series: the document number only rides along.
// A control account fills and locks the main line of new entries and restricts the member
// picker to members with bank details. A changed transaction is stored anew, tagged, in place
// of the old one, both or neither. A refused save keeps the entry on screen.
class frmBatchTransaction : public EntryDialog
{
    Q_OBJECT

public:
    enum { EditMode = 1, NewMode = 2 };

    explicit frmBatchTransaction(QWidget* parent = nullptr);
    ~frmBatchTransaction() override;

    void setBatchNo(const QString& sBatchNo) { m_batchNo = sBatchNo; }
    void FetchTransaction();
    void setTNo(const QString& sTNo) { m_tNo = sTNo; }
    void setControlAcc(const QString& vAcc) { m_controlAcc = vAcc; }
    void setMode(int vMode) { m_mode = vMode; }
    void NewTransaction();
    // True when the transaction was stored (in edit mode: in place of the old one).
    bool SaveTransaction();
    void setTType(const QString& vType) { m_tType = vType; }
    // Whether a transaction was stored since the dialog was last shown. A transaction to change
    // that cannot be read is a refused load (LoadRefused): the dialog says so and closes.
    bool Stored() const { return m_stored; }

protected:
    bool checksDocNo() const override { return false; }
    bool mainAccountEditable() const override { return true; }
    bool mayDeleteLastSplit() const override { return true; }
    bool amountAfterPick() const override { return true; }
    bool onlyDebitOrderMembers() const override { return !m_controlAcc.isEmpty(); }
    void cmdPost_Click() override;
    void LoadEntry() override;

private:
    void cmdPromises_Click();
    // The control account on the main line, its cells locked and without a cell button.
    void lockMainAccount();

    QString m_batchNo;
    QString m_tNo;
    QString m_controlAcc;
    int m_mode = 0;
    QString m_tType;
    bool m_stored = false;
    QPushButton* m_cmdPromises;
};
