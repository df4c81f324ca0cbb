#pragma once

#include "entry/ui/EntryDialog.h"

class DateField;
class QTimer;

// Enters new cheques, receipts, journals and deposits against one account: a main line on the
// account and split lines on others, saved as ledger transactions one after the other until
// the dialog is closed. The document number is proposed from the type's series and taken with
// each save; when another program used the proposal meanwhile the save takes the next number and
// says so. A proposal or account name that the file refused is read again shortly, at the latest
// on Save. A refused save keeps the entry on screen; a saved one (unless "Keep
// detail" keeps it) is cleared before the next entry is read, so it is never saved twice.
class frmTransactionNew : public EntryDialog
{
    Q_OBJECT

public:
    explicit frmTransactionNew(QWidget* parent = nullptr);
    ~frmTransactionNew() override;

    // An account number that is not of the form GGG.MMM is kept as empty text.
    void setAccNo(const QString& sAccNo);
    void NewTransaction();
    // True when the transaction was stored.
    bool SaveTransaction();
    void setTType(const QString& vType) { m_tType = vType; }

    // The date entries cannot go below: the day before is kept for reconciliation placeholders.
    static QDate LowestDate();

protected:
    bool checksDocNo() const override { return true; }
    void cmdPost_Click() override;
    void LoadEntry() override;
    QStringList EntryState() const override;

private:
    // Puts the series' next number into the box; engine errors go to the caller.
    void proposeNumber();
    // Reads what a lock held off when the entry started: the main account's name and the
    // proposal (unless a number was typed meanwhile). Engine errors go to the caller.
    void readHeldOff();
    // readHeldOff, where a refusal of the file waits and reads again shortly; any other engine
    // error goes to the caller.
    void readOrWait();
    void proposeAgain();

    QString m_accNo;
    QString m_tType;
    QString m_series;
    // What the box was given by the series; empty while nothing could be proposed.
    QString m_proposed;
    bool m_proposalMissing = false;
    bool m_nameMissing = false;
    QTimer* m_proposeAgain;
    DateField* m_dtDate;
};
