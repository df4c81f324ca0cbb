#pragma once

#include "foundation/forms/FormLoad.h"
#include "ledger/ChartRules.h"
#include "ledger/clsAccount.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>

class AccountTree;
class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class frmStartBalance;

// The chart of accounts: every account in a tree, the selected group or account in a pane with
// its balance and budget, and the commands that add, edit and delete groups and accounts.
// A child window of the main window; it loads when first shown.
class frmAccounts : public Form<QWidget>
{
    Q_OBJECT
public:
    explicit frmAccounts(QWidget* parent = nullptr);
    ~frmAccounts() override;

    void AddNewAccount();
    void AddNewGroup();
    void CreateFirstAccounts();
    void DeleteAccount();
    void EditAccount();
    // Builds the tree anew after a write of this window and selects the remembered node (or the
    // root). Refused by the file, the chart closes once it has said so: what it shows is no longer
    // what the file holds.
    void LoadAccounts();
    // A second way of building the tree, reading each row through an account record; every
    // group expanded. Nothing in the program uses it.
    void NewLoadAccounts();
    void LoadCombos();
    // Does nothing.
    void LoadTree(const QString& accNo);
    // The account's budget line read again; refused, the line stays as shown.
    void GetBudget(const QString& accNo);
    void SetupToolbar();

    // The window became the active child window: the ledger view closes and the selected node
    // is shown afresh (refused, as a refused node click).
    void Form_Activate();

    // 0 nothing pending, 1 edit, 2 add.
    int Mode() const { return m_mode; }
    QString RememberedKey() const { return m_rememberedKey; }

protected:
    // Enter in a pane presses its Save button (when the pane is open for editing).
    void keyPressEvent(QKeyEvent* event) override;
    // A pending add or edit with typing asks before it is thrown away; No keeps the window.
    void closeEvent(QCloseEvent* event) override;

private:
    // What a node's pane shows, read whole before the pane changes.
    struct NodeRead
    {
        clsAccount account;
        std::optional<QString> balance; // the root's and an account's
        ChartRules::BudgetLine budget;
        bool mayBudget = false;
        bool deleteAble = false;
    };
    // The chart as the file holds it, with the node the tree selects and what its pane shows.
    struct ChartRead
    {
        std::optional<ChartRules::ChartNode> root;
        QList<std::pair<ChartRules::ChartNode, QList<ChartRules::ChartNode>>> groups;
        QString selectedKey;
        NodeRead selected;
    };

    void BeforeTranslation() override;
    void Form_Load() override;
    void buildControls();
    void fitPaneWidth();
    void fitBoxesToColumns();
    // Takes the typed nominated code when the bank file can hold it; otherwise says so, shows
    // the one before and returns false.
    bool takeNominated();
    QGroupBox* buildGroupPane();
    QGroupBox* buildAccountPane();
    void toolbarClick(const QString& key);
    static NodeRead readNode(const QString& key);
    // Shows the node of key in its pane as read.
    void showNode(const QString& key, const NodeRead& read);
    // Reads the tree with the node it is to select: the remembered one when the tree holds it,
    // else the first.
    ChartRead readChart() const;
    void showChart(const ChartRead& chart);
    // After a write whose re-read the file refused: neither pane nor any button that acts on a
    // node is offered, until the chart closes.
    void offerNothing();
    // A node the user chose: shown in the pane, or, when the file refuses the read, the refusal
    // told and the tree put back on the node the pane shows.
    void chooseNode(QTreeWidgetItem* node);
    // The tree's current node and highlight on the node the pane shows.
    void selectShownNode();
    // The key of the node the pane shows: what the buttons act on; empty before any.
    const QString& shownKey() const { return m_shownKey; }
    void showBudget(const ChartRules::BudgetLine& line);
    // Selects the root, then the node of the remembered key when there is one.
    QTreeWidgetItem* selectRemembered();
    void treeDoubleClick();
    void transClick();
    void budgetClick();
    void groupTypeClick();
    void accountTypeClick();
    void cmdSaveGroup_Click();
    void cmdSaveAccount_Click();
    bool saveGroupEdit();
    // What the pane of an add or edit holds, to tell typing from what was shown.
    QStringList paneState() const;
    void setButton(const char* key, bool enabled);
    void showLabel(int index, bool visible);
    static void fillList(QComboBox* list, ChartRules::ChoiceList which);
    static void selectByData(QComboBox* list, long data);
    static long itemData(const QComboBox* list);

    AccountTree* m_nodes = nullptr;
    clsAccount m_current;
    int m_mode = 0;
    QString m_rememberedKey;
    QString m_shownKey;
    QString m_nominatedShown;
    QStringList m_paneShown;
    bool m_loading = false;
    bool m_changedByPress = false;
    // The opening-balance dialog is told of every account added; it is not shown.
    frmStartBalance* m_startBalance = nullptr;

    QToolBar* m_toolbar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QGridLayout* m_paneCell = nullptr;
    QLabel* m_wait = nullptr;
    QGroupBox* m_fraGroup = nullptr;
    QGroupBox* m_fraAccount = nullptr;
    QGroupBox* m_fraBalsheet = nullptr;
    QGroupBox* m_fraBank = nullptr;
    QLineEdit* m_txtGroupNo = nullptr;
    QLineEdit* m_txtGroupName = nullptr;
    QComboBox* m_cboGroupType = nullptr;
    QComboBox* m_cboAsset = nullptr;
    QComboBox* m_cboLiability = nullptr;
    QPushButton* m_cmdSaveGroup = nullptr;
    QLineEdit* m_txtAccno = nullptr;
    QLineEdit* m_txtAccname = nullptr;
    QComboBox* m_cboDept = nullptr;
    QLabel* m_lblDept = nullptr;
    QComboBox* m_cboAccountType = nullptr;
    QLineEdit* m_txtBalance = nullptr;
    QLineEdit* m_txtBudget = nullptr;
    QLineEdit* m_txtBank = nullptr;
    QLineEdit* m_txtBankAccno = nullptr;
    QLineEdit* m_txtBankBranchCode = nullptr;
    QLineEdit* m_txtBankNominated = nullptr;
    QPushButton* m_cmdSaveAccount = nullptr;
    QLabel* m_label1[14] = {};
};
