#pragma once

#include "reports/ReportOptions.h"

#include <QRect>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
struct ReportSetup;

// The report menu: the tree of reports on the left, the options panel on the right, set up
// anew for each report clicked, and Print, which runs the report of the selected node. The
// report procedures are its public methods; each reads the options as they stand (ReadOptions)
// and hands them to its report class. A child window of the main window, one instance; it
// loads when first shown.
//
// Object names for tests: the controls by their names (tvTree, cboPeriod, fraDates, DTFrom,
// DTTo, opt1..opt3, chkPageBreaks, chkLevel, chkSummary, chkSummary2, fraFilter, txtFilter,
// cmdAccount, cmdPrint, fraAccount, lstAccounts, cmdSelectAll, cmdSelectNone, cmdSelectInvert,
// cmdSelectOk); the toolbar "Toolbar" with its action "Exit"; "scrOptions", the scrolling room of
// the options panel Frame1.
class frmReportsMenu : public QWidget
{
    Q_OBJECT
public:
    explicit frmReportsMenu(QWidget* parent = nullptr);
    ~frmReportsMenu() override;

    // Report procedures, dispatched by the tree key of the selected node; virtual so that a
    // test can see which one Print calls.
    virtual void PrintMEMStatement();
    virtual void PrintMEMContribSummary();
    virtual void PrintOthChequelist();
    virtual void PrintOthJournallist();
    virtual void PrintOthReceiptlist();
    virtual void PrintOthReceiptAnal();
    virtual void PrintTableOfAccounts();
    virtual void RePrintReconReport();
    void LoadCombos();
    virtual void PrintBudSummary();
    virtual void PrintBudMonth();
    virtual void PrintBudgetMonth();
    virtual void PrintBudCumulative();
    virtual void PrintLedgers();
    virtual void PrintContributionsRegister();
    virtual void PrintMEMContribs();
    virtual void PrintWYKContribs();
    virtual void PrintMEMNoContribs();
    virtual void PrintTrialBalance();
    virtual void PrintBalanceSheet();
    virtual void PrintIncome();
    virtual void PrintBudPlanning();
    virtual void PrintLedger(const QString& accNo);
    virtual void PrintOthDocList(const QString& accNo);
    virtual void PrintOthDocLists();
    virtual void RePrintReceipt();
    void SetupTree();
    // A throw-away printout that nothing in the program reaches.
    void TestPrint();
    void SetupToolbar();
    virtual void CreateBrieweTable();

    // The options as the controls hold them now, enabled or not.
    ReportOptions ReadOptions() const;
    bool FirstLedger() const { return m_firstLedger; }
    void setFirstLedger(bool first) { m_firstLedger = first; }

    // Runs the load now when the window has not loaded yet (showing it does the same).
    void Form_Load();
    // The window became the active one: the options panel is reset with nothing selected.
    void Form_Activate();
    // A click in the tree: reset, then the set-up of the selected node's report.
    void tvTree_Click();
    // Runs the report of the selected node; an error is shown, never passed on.
    void cmdPrint_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildOptionsPanel();
    QGroupBox* buildAccountPanel();
    void placePanels();
    void fitPanels();
    void resetOptions();
    void applySetup(const ReportSetup& setup);
    void setPeriod(int index);
    void cboPeriod_Click();
    void cmdAccount_Click();
    void selectAccounts(int how);
    void closeForm();
    QString selectedKey() const;

    bool m_loaded = false;
    bool m_firstLedger = false;

    QToolBar* m_toolbar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QScrollArea* m_scrOptions = nullptr;
    QFrame* m_frame1 = nullptr;
    QRect m_panel; // the panels' place and whole size
    QComboBox* m_cboPeriod = nullptr;
    QGroupBox* m_fraDates = nullptr;
    QDateEdit* m_dtFrom = nullptr;
    QDateEdit* m_dtTo = nullptr;
    QRadioButton* m_opt[3] = {};
    QCheckBox* m_chkPageBreaks = nullptr;
    QCheckBox* m_chkLevel = nullptr;
    QCheckBox* m_chkSummary = nullptr;
    QCheckBox* m_chkSummary2 = nullptr;
    QFrame* m_fraFilter = nullptr;
    QLineEdit* m_txtFilter = nullptr;
    QPushButton* m_cmdAccount = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QGroupBox* m_fraAccount = nullptr;
    QListWidget* m_lstAccounts = nullptr;
};
