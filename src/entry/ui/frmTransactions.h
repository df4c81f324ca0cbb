#pragma once

#include "entry/LedgerRows.h"
#include "foundation/forms/FormLoad.h"
#include "foundation/forms/WindowSteps.h"

#include <QWidget>
#include <memory>

class DataControl;
struct DaoError;
class DataGrid;
class QAction;
class clsTransaction;
class QCheckBox;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

// The ledger view of one account: every line posted to it, in date order, with debit, credit
// and running-balance columns. From its toolbar the account's entries, budget and other
// accounts are reached; a double-click shows a transaction with its write-back and a
// right-click on a receipt reprints it. A child window of the main window; closing deletes it.
// The view writes nothing through its grid.
class frmTransactions : public Form<QWidget>
{
    Q_OBJECT

public:
    explicit frmTransactions(QWidget* parent = nullptr);
    ~frmTransactions() override;

    // The account, GGG.MMM, whose ledger the view shows when it loads.
    void setAccNo(const QString& accNo) { m_accNo = accNo; }
    QString AccNo() const { return m_accNo; }

    // Sets the toolbar for the account's type as last read and the user's rights; before the
    // account is read only Account, Journal and Exit work.
    void EnableButtons();
    void FilterData() {}
    // Reads the account's budget into the status panel; refused, the panel keeps its text.
    void GetBudget();
    // Queries again in the current order and moves to the last row; false when the file refused
    // (shown, and the rows, the current row and the balances stay as they were).
    bool RefreshData();
    // Reads the account, its lines in date order and its budget, and shows them with the
    // account's buttons and caption once all are read; false when the file refused (shown, and
    // the view stays on the account it shows).
    bool Setupdata(const QString& accNo);
    void SetupGrid();
    void SetupToolbar();

    // The running balance of a row as last worked out (for tests and the benchmark).
    const RunningBalance& Balances() const { return m_rows->Balances(); }

protected:
    // Refused while the view runs a dialog, a picker or a menu of its own: the view then closes
    // once that has ended, so nothing it runs is destroyed under the user's typing.
    void closeEvent(QCloseEvent* event) override;

private:
    // Counts the view's own actions in progress (each may run a dialog); a close asked for
    // meanwhile waits for the last one to end.
    class BusyScope
    {
    public:
        explicit BusyScope(frmTransactions& view);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        frmTransactions& m_view;
    };

    // Where the view stands after a read: a sort puts it on the first row, anything else on the
    // last (or on the transaction it came back from).
    enum class Stand { First, Last };
    // The lines of one read and the row the view is to stand on.
    struct Rows
    {
        LedgerRows::Lines lines;
        int standOn = -1;
    };
    // What the view shows of one account, read whole before any of it is shown.
    struct Account
    {
        QString accNo;
        long type = 0;
        QString caption;
        QString budget;
        Rows rows;
    };

    void BeforeTranslation() override;
    void Form_Load() override;
    // How the view reads again what it shows: an engine error told once in its box.
    WindowSteps::Reread reread();
    // The account's lines in the order, standing on the transaction tno (when it has lines) or
    // where `stand` says, with the fields of the rows the screen shows there. Engine errors go to
    // the caller.
    Rows readRows(const QString& accNo, const QString& order, Stand stand, const QString& tno = {}) const;
    // Engine errors go to the caller.
    Account readAccount(const QString& accNo) const;
    void showAccount(Account read);
    // Reads the account's lines as readRows does and shows them; a read the file refuses is
    // shown and changes nothing. False then.
    bool requery(const QString& order, Stand stand, const QString& tno = {});
    // Shows the lines just read, standing on their row.
    void showRows(Rows rows);
    bool allows(const QString& key) const;
    QVariant unboundCell(int row, int column) const;
    void headClick(int column);
    void toolbarClick(const QString& key);
    // The entry of a button's type ("Cheque" ...).
    void openEntry(const QString& key);
    void dblClick();
    void mouseUp(Qt::MouseButton button, const QPoint& position);
    void mnuRcPrint_Click();
    // The current row's transaction; false on an empty view or a placeholder row.
    bool fetchCurrent(clsTransaction& t);
    void unload();
    // An engine error, in the platform's box while the view shows itself busy.
    void showError(const DaoError& error);
    void closeWhenLeft();

    QString m_accNo;
    // The type of the account shown, 0 until it is read.
    long m_accType = 0;
    QToolBar* m_toolbar;
    QCheckBox* m_chkBalance;
    DataControl* m_data;
    DataGrid* m_grid;
    QStatusBar* m_statusBar;
    QLabel* m_panel1;
    QMenu* m_mnuRightClick;
    QAction* m_mnuRcPrint;
    // The rows the grid shows, read as they are shown.
    std::shared_ptr<LedgerRows> m_rows;
    int m_busy = 0;
    bool m_closePending = false;
};
