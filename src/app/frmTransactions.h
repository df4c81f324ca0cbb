#pragma once

#include <QWidget>

// The ledger view of one account.
// A child window of the main window, one instance; its content comes with its own window.
class frmTransactions : public QWidget
{
    Q_OBJECT
public:
    explicit frmTransactions(QWidget* parent = nullptr);

    // The account, GGG.MMM, whose ledger the view shows when it loads.
    void setAccNo(const QString& accNo) { m_accNo = accNo; }

private:
    QString m_accNo;
};
