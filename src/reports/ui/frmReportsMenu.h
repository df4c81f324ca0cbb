#pragma once

#include "foundation/forms/FormLoad.h"
#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QRect>
#include <QWidget>

class QCheckBox;
class QComboBox;
class DateField;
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
// tree's one table maps each key to its report, which reads the options as they stand
// (ReadOptions). A child window of the main window, one instance; it loads when first shown.
//
// Object names for tests: the controls by their names (tvTree, cboPeriod, fraDates, DTFrom,
// DTTo, opt1..opt3, chkPageBreaks, chkLevel, chkSummary, chkSummary2, fraFilter, txtFilter,
// cmdAccount, cmdPrint, fraAccount, lstAccounts, cmdSelectAll, cmdSelectNone, cmdSelectInvert,
// cmdSelectOk); the toolbar "Toolbar" with its action "Exit"; "scrOptions", the scrolling room of
// the options panel Frame1.
class frmReportsMenu : public Form<QWidget>
{
    Q_OBJECT
public:
    explicit frmReportsMenu(QWidget* parent = nullptr);
    ~frmReportsMenu() override;

    // The reports of the tree with steps of the menu's own (a picker, a question, the ledger
    // run's first-ledger flag, the letters' closing message); the tree's table runs them, and
    // every other report of the tree straight from its options. Each hands back what its report
    // made, which Print shows.
    ReportResult PrintMEMStatement();
    ReportResult RePrintReconReport();
    ReportResult PrintLedgers();
    ReportResult PrintContributionsRegister();
    ReportResult RePrintReceipt();
    ReportResult CreateBrieweTable();
    // Reports no node of the tree reaches.
    ReportResult PrintLedger(const QString& accNo);
    ReportResult PrintOthDocList(const QString& accNo);
    ReportResult PrintOthDocLists();
    void LoadCombos();
    void SetupTree();
    // A throw-away printout that nothing in the program reaches.
    ReportResult TestPrint();
    void SetupToolbar();

    // The options as the controls hold them now, enabled or not.
    ReportOptions ReadOptions() const;
    bool FirstLedger() const { return m_firstLedger; }
    void setFirstLedger(bool first) { m_firstLedger = first; }

    // The window became the active one: the options panel is reset with nothing selected.
    void Form_Activate();
    // A click in the tree: reset, then the set-up of the selected node's report.
    void tvTree_Click();
    // Runs the report of the selected node; an error is shown, never passed on.
    void cmdPrint_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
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

    bool m_firstLedger = false;

    QToolBar* m_toolbar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QScrollArea* m_scrOptions = nullptr;
    QFrame* m_frame1 = nullptr;
    QRect m_panel; // the panels' place and whole size
    QComboBox* m_cboPeriod = nullptr;
    QGroupBox* m_fraDates = nullptr;
    DateField* m_dtFrom = nullptr;
    DateField* m_dtTo = nullptr;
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
