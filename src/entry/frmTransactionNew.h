#pragma once

#include "entry/EntryDialog.h"

class DateField;
class QLabel;
class QLineEdit;

// Enters new cheques, receipts, journals and deposits against one account: a main line on the
// account and split lines on others, saved as ledger transactions one after the other until
// the dialog is closed. The document number is proposed from the type's series and the number
// used is stored back after each save. A refused save keeps the entry on screen.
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
    QString docNoText() const override;
    void cmdPost_Click() override;
    void Form_Load() override;
    QStringList EntryState() const override;

private:
    QString m_accNo;
    QString m_tType;
    QString m_series;
    DateField* m_dtDate;
    QLineEdit* m_txtDocNo;
    QLabel* m_lblDocNo;
};
