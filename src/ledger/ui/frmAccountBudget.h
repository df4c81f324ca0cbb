#pragma once

#include "foundation/forms/FormLoad.h"
#include "ledger/budget/BudgetEntry.h"
#include "platform/format/Currency.h"

#include <QDialog>

class DDCalc;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace WindowSteps {
struct Reread;
}

// The budget of one account for this, next or the previous financial year: a yearly total and
// twelve months, income or expenditure. Leaving the total spreads it over the months; leaving
// a month makes the total their sum.
class frmAccountBudget : public Form<QDialog>
{
    Q_OBJECT
public:
    explicit frmAccountBudget(QWidget* parent = nullptr);

    void setAccNo(const QString& vAccNo) { m_accNo = vAccNo; }
    // Shows the account and the budget of the selected year.
    void LoadData();
    void LoadMonthNames();

    // The handlers of the amount fields (0 the total, 1 to 12 the months).
    void DDCAmount_LostFocus(int index);
    void DDCAmount_KeyPress(int index, int keyAscii);

private:
    // What the dialog shows of one year: the account and its budget.
    struct YearShown
    {
        int year = 0;
        QString accNo; // both empty when there is no such account
        QString accName;
        BudgetEntry::YearBudget budget;
    };

    void Form_Load() override;
    int selectedYear() const;
    YearShown read(int year) const;
    void showYear(const YearShown& shown);
    // The selected year read again through step and shown once read whole.
    void reread(const WindowSteps::Reread& step);
    // Another year chosen: its budget is shown, or, when the file refuses the read, the year
    // choice goes back to the year whose figures are shown.
    void yearClick();
    void cmdPost_Click();
    void cmdAge_Click();

    QString m_accNo;
    int m_shownYear = 0; // the year whose figures the fields hold
    QLineEdit* m_txtAccno = nullptr;
    QLineEdit* m_txtAccName = nullptr;
    QRadioButton* m_optYear[3] = {};
    QRadioButton* m_optIncome = nullptr;
    QRadioButton* m_optExpenditure = nullptr;
    DDCalc* m_amount[13] = {};
    QLabel* m_label2[13] = {};
};
