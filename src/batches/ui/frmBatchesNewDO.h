#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;

// Takes a debit-order batch's name, control account and nominated account. The opener sets the
// three values, shows the dialog modally and reads them back: an empty name means Cancel (also
// the close box and Escape), and the opener then stores nothing. A nominated account must carry
// the bank details the bank file needs; the test is made only when it is picked.
class frmBatchesNewDO : public Form<QDialog>
{
    Q_OBJECT
public:
    // Returns (account number, name), or nothing when the user closed the picker without a pick.
    using AccountPicker = std::function<std::optional<std::pair<QString, QString>>(QWidget* parent)>;

    explicit frmBatchesNewDO(QWidget* parent = nullptr);

    void setBatchName(const QString& vName);
    QString BatchName() const { return m_batchName; }
    // Shows the account's name; a number with no account shows a blank name and is kept as given.
    void setControlAcc(const QString& vAcc);
    QString ControlAcc() const { return m_controlAcc; }
    // As ControlAcc, without the bank-detail test.
    void setNominatedAcc(const QString& vAcc);
    QString NominatedAcc() const { return m_nominatedAcc; }

    // Whether the account has a bank branch code, a bank account number and a nominated code.
    static bool HasBankDetails(const QString& vAccNo);

    // For tests: replaces the account picker; empty restores it.
    static void setAccountPicker(AccountPicker picker);

public Q_SLOTS:
    void reject() override;

private:
    // Placing and translating is all the dialog loads.
    void Form_Load() override {}
    void cmdAccountPick_Click(int index);
    void cmdPost_Click();

    QString m_batchName;
    QString m_controlAcc;
    QString m_nominatedAcc;
    QLineEdit* m_txtNotes = nullptr;
    QLabel* m_lblControl = nullptr;
    QLabel* m_lblNominated = nullptr;
};
