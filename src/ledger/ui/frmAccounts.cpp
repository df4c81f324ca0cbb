/*
 * Runs the chart of accounts window: a tree of root, groups and accounts on the left, and on one
 * shared place to its right a group pane or an account pane for the node chosen. Choosing a node
 * reads it whole (readNode) and only then shows it (showNode) through WindowSteps::Reread, so a
 * refused read leaves the tree and the pane as they were; m_shownKey names the node the pane
 * shows. The add and edit commands open a pane for typing and set m_mode: 2 to add, 1 to edit, 0
 * for neither. A successful save sets m_mode back to 0 and calls LoadAccounts, which reads the
 * whole chart before it rebuilds the tree on m_rememberedKey.
 */
#include "ledger/ui/frmAccounts.h"

#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/DiscardQuestion.h"
#include "foundation/forms/EnterActs.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "ledger/budget/BudgetYears.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ChartRules.h"
#include "ledger/ui/LedgerViewHook.h"
#include "ledger/ui/frmAccountBudget.h"
#include "ledger/ui/frmStartBalance.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A number or a balance: shown, never typed into.
QLineEdit* lockedBox(QWidget* parent, const char* name, bool bold, Qt::Alignment align)
{
    // Alignment always gets vertical centring added to the horizontal alignment asked for.
    QLineEdit* box = Controls::ReadOnlyBox(parent, name);
    box->setAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    // The panes are disabled while they only show a node; numbers and balances stay legible.
    QPalette p = box->palette();
    // Copies the active text colour into the disabled colour group, so a box inside a disabled
    // pane is drawn like an enabled one.
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    box->setPalette(p);
    return box;
}

// Each entry holds a toolbar key, its caption and its picture key; toolbarClick dispatches on the
// key, and setButton enables a button by the same key.
const ToolButton ToolButtons[] = {
    {"AddGroup", "Nuwe Groep|New Group", "AddGroup"}, {"AddAccount", "Nuwe Rekening|New Account", "Add"},
    {"Edit", "Redigeer Detail|Edit Detail", "Edit"},  {"Delete", "Verwyder|Delete", "Delete"},
    {"Trans", "Transaksies|Transactions", "RedBook"}, {"Budget", "Begroting|Budget", "Clipboard"},
    {"Exit", "Maak Vorm Toe|Close Form", "Door"}};

// The panes keep one width, at least the width the window was drawn with; the tree takes the rest.
constexpr int PaneDesignWidth = 5595 / 15;
// Keeps the tree usable when the fixed-width panes take most of the window.
constexpr int TreeMinimumWidth = 160;
// Rows of the panes sit a little closer than the style's default so that a bank account's pane,
// the tallest, fits the main window at its default size.
constexpr int PaneRowSpacing = 4;

void compactGrid(QGridLayout* grid, int margin)
{
    // Only the vertical spacing is tightened; the horizontal spacing keeps the style's default.
    grid->setVerticalSpacing(PaneRowSpacing);
    grid->setContentsMargins(margin, margin, margin, margin);
}

// The key of the group node an account hangs under: its group number in three digits.
QString parentKey(const ChartRules::ChartNode& account)
{
    // For example, group number 5 gives "005.000.", the key that AccountTree::KeyOf makes for
    // group account 005.000, so an account finds its group node by key.
    return QStringLiteral("%1.000.").arg(account.groupNo, 3, 10, QLatin1Char('0'));
}

bool isSheetType(long type)
{
    // The types that get balance-sheet treatment: the balance-sheet group type and the account,
    // bank and cash types; readNode and showNode both rely on this one list.
    return type == AccountType::BalanceSheet || type == AccountType::Account || type == AccountType::BankAccount
           || type == AccountType::Cash;
}

} // namespace

frmAccounts::frmAccounts(QWidget* parent) : Form<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmAccounts"));
    setWindowTitle(QStringLiteral("Rekeninge|Accounts"));
    // Closing deletes the window, and the destructor then deletes the AccountTree it holds.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(10515 / 15, 6345 / 15);
    buildControls();
}

frmAccounts::~frmAccounts()
{
    // Only the index is deleted here; the tree widget is a child of the window and Qt deletes it
    // with the window.
    delete m_nodes;
}

void frmAccounts::buildControls()
{
    m_toolbar = FormToolbar::New(this, ToolButtons, [this](const QString& key) { toolbarClick(key); });
    // Only what a node read from the file allows is enabled: a read refused offers nothing.
    for (const char* key : {"AddAccount", "Edit", "Delete", "Trans", "Budget"})
        setButton(key, false);

    // Seen only while the tree is hidden: both sit in one grid cell, and the tree, added after the
    // label, covers it.
    m_wait = new QLabel(QStringLiteral("Besig om rekeninge te laai Wag asb.|       Loading accounts        Please wait"), this);
    m_wait->setObjectName(QStringLiteral("Label2"));
    QFont wf = m_wait->font();
    wf.setPointSize(12);
    wf.setBold(true);
    m_wait->setFont(wf);
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setWordWrap(true);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    m_tree->setMinimumWidth(TreeMinimumWidth);
    m_nodes = new AccountTree(m_tree);
    // Skipped while the tree is being rebuilt (m_loading), so filling the tree and selecting the
    // remembered node do not read each node they pass through; a change by click or key reads and
    // shows the node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (m_loading || !current)
            return;
        // Marks that the change came with a press, so the itemClicked that follows the same mouse
        // click does not read the node a second time.
        m_changedByPress = true;
        chooseNode(current);
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        // A click on the node already selected shows it again.
        if (!m_changedByPress)
            chooseNode(node);
        // Reset after each click, so only the click that caused the change is skipped.
        m_changedByPress = false;
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClick(); });
    // Enter on the tree acts as a double-click.
    EnterActs::AsDoubleClick(m_tree, [this] { treeDoubleClick(); });

    m_fraAccount = buildAccountPane();
    m_fraGroup = buildGroupPane();
    // The panes share one place; a node shows one of them at a time.
    m_fraGroup->raise();

    // Toolbar along the top; below it the tree, with the wait label behind it, and the two panes
    // on one place to its right.
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(2);
    form->setMenuBar(m_toolbar);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(2, 0, 4, 4);
    body->setSpacing(6);
    auto* treeCell = new QGridLayout;
    treeCell->addWidget(m_wait, 0, 0);
    // Added after the wait label in the same cell, so the tree covers the label until LoadAccounts
    // hides the tree.
    treeCell->addWidget(m_tree, 0, 0);
    m_paneCell = new QGridLayout;
    auto* paneCell = m_paneCell;
    paneCell->addWidget(m_fraAccount, 0, 0);
    paneCell->addWidget(m_fraGroup, 0, 0);
    body->addLayout(treeCell, 1);
    // Stretch 1 for the tree and 0 for the panes, so extra width goes to the tree and the panes
    // keep the width fitPaneWidth gives them.
    body->addLayout(paneCell, 0);
    form->addLayout(body, 1);
    // Fitted here with the captions as built, and again in Form_Load once the translated captions
    // are in.
    fitPaneWidth();
}

void frmAccounts::fitPaneWidth()
{
    // Starts at the design width and grows to the wider pane's size hint; both panes then get that
    // one width, so neither cuts off its contents and they fill the same place.
    int width = PaneDesignWidth;
    for (QGroupBox* pane : {m_fraAccount, m_fraGroup})
        width = qMax(width, pane->sizeHint().width());
    m_fraAccount->setFixedWidth(width);
    m_fraGroup->setFixedWidth(width);
    // A node that shows no pane leaves the place empty rather than widening the tree.
    m_paneCell->setColumnMinimumWidth(0, width);
}

QGroupBox* frmAccounts::buildGroupPane()
{
    auto* pane = new QGroupBox(QStringLiteral("Groep detail|Group Detail"), this);
    pane->setObjectName(QStringLiteral("fraGroup"));
    auto* grid = new QGridLayout(pane);
    compactGrid(grid, 6);
    // The group number is only shown; it comes from the chart's proposal and is never typed.
    m_txtGroupNo = lockedBox(pane, "txtGroupNo", true, Qt::AlignHCenter);
    m_txtGroupName = Controls::TextBox(pane, "txtGroupName");
    m_cboGroupType = Controls::DropDown(pane, "cboGroupType");
    m_label1[7] = Controls::Label(pane, "Label1_7", "Groep Nr|Group No");
    m_label1[8] = Controls::Label(pane, "Label1_8", "Groep Naam|Group Name");
    m_label1[9] = Controls::Label(pane, "Label1_9", "Groep Tipe|Group Type");
    grid->addWidget(m_label1[7], 0, 0);
    grid->addWidget(m_txtGroupNo, 0, 1);
    grid->addWidget(m_label1[8], 1, 0);
    grid->addWidget(m_txtGroupName, 1, 1);
    grid->addWidget(m_label1[9], 2, 0);
    grid->addWidget(m_cboGroupType, 2, 1);

    // groupTypeClick shows this frame for every group type except the list's second entry, and
    // showNode hides it for income and expenditure nodes.
    m_fraBalsheet = new QGroupBox(QStringLiteral("Posisie op balansstaat|Position on Balance Sheet"), pane);
    m_fraBalsheet->setObjectName(QStringLiteral("fraBalsheet"));
    auto* bs = new QGridLayout(m_fraBalsheet);
    compactGrid(bs, 4);
    m_cboAsset = Controls::DropDown(m_fraBalsheet, "cboAsset");
    m_cboLiability = Controls::DropDown(m_fraBalsheet, "cboLiability");
    m_label1[4] = Controls::Label(m_fraBalsheet, "Label1_4", "Wanneer Bate|When Asset");
    m_label1[5] = Controls::Label(m_fraBalsheet, "Label1_5", "Wanneer Las|When Liability");
    bs->addWidget(m_label1[4], 0, 0);
    bs->addWidget(m_cboAsset, 0, 1);
    bs->addWidget(m_label1[5], 1, 0);
    bs->addWidget(m_cboLiability, 1, 1);
    bs->setColumnStretch(1, 1);
    grid->addWidget(m_fraBalsheet, 3, 0, 1, 2);

    m_cmdSaveGroup = new QPushButton(QStringLiteral("Stoor|Save"), pane);
    m_cmdSaveGroup->setObjectName(QStringLiteral("cmdSaveGroup"));
    m_cmdSaveGroup->setDefault(true);
    // Save sits in row 5 under the stretching row 4, so it stays at the bottom of the pane
    // whatever the frame above shows.
    grid->addWidget(m_cmdSaveGroup, 5, 1, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    // A change of group type shows or hides the balance-sheet frame, also when showNode or
    // AddNewGroup selects the type in code.
    connect(m_cboGroupType, &QComboBox::currentIndexChanged, this, [this] { groupTypeClick(); });
    connect(m_cmdSaveGroup, &QPushButton::clicked, this, [this] { cmdSaveGroup_Click(); });
    return pane;
}

QGroupBox* frmAccounts::buildAccountPane()
{
    auto* pane = new QGroupBox(QStringLiteral("Rekening Detail|Account detail"), this);
    pane->setObjectName(QStringLiteral("fraAccount"));
    auto* grid = new QGridLayout(pane);
    compactGrid(grid, 6);
    m_txtAccno = lockedBox(pane, "txtAccno", true, Qt::AlignHCenter);
    m_txtAccname = Controls::TextBox(pane, "txtAccname");
    m_cboDept = Controls::DropDown(pane, "cboDept");
    m_cboAccountType = Controls::DropDown(pane, "cboAccountType");
    m_txtBalance = lockedBox(pane, "txtBalance", false, Qt::AlignRight);
    m_txtBudget = lockedBox(pane, "txtBudget", false, Qt::AlignRight);
    m_label1[0] = Controls::Label(pane, "Label1_0", "Rekening Nr|Account No");
    m_label1[1] = Controls::Label(pane, "Label1_1", "Rekening Naam|Account Name");
    m_lblDept = Controls::Label(pane, "lblDept", "Departement|Department");
    m_label1[6] = Controls::Label(pane, "Label1_6", "Rekening Tipe|Account Type");
    m_label1[10] = Controls::Label(pane, "Label1_10", "Huidige saldo|Current balance");
    // Label 11 has no caption of its own; showBudget gives it the budget caption of an income or
    // expenditure account.
    m_label1[11] = Controls::Label(pane, "Label1_11", "");
    QWidget* rows[][2] = {{m_label1[0], m_txtAccno},   {m_label1[1], m_txtAccname},
                          {m_lblDept, m_cboDept},       {m_label1[6], m_cboAccountType},
                          {m_label1[10], m_txtBalance}, {m_label1[11], m_txtBudget}};
    int row = 0;
    // Rows are numbered as they are placed, so the bank frame, the stretch and Save follow the
    // last field without fixed row numbers.
    for (auto& r : rows) {
        grid->addWidget(r[0], row, 0);
        grid->addWidget(r[1], row++, 1);
    }

    m_fraBank = new QGroupBox(QStringLiteral("Bank besonderhede|Bank details "), pane);
    m_fraBank->setObjectName(QStringLiteral("fraBank"));
    auto* bank = new QGridLayout(m_fraBank);
    compactGrid(bank, 4);
    m_txtBank = Controls::TextBox(m_fraBank, "txtBank");
    m_txtBankAccno = Controls::TextBox(m_fraBank, "txtBankAccno");
    m_txtBankBranchCode = Controls::TextBox(m_fraBank, "txtBankBranchCode");
    m_txtBankNominated = Controls::TextBox(m_fraBank, "txtBankNominated");
    m_label1[2] = Controls::Label(m_fraBank, "Label1_2", "Gehou by|Held at");
    m_label1[3] = Controls::Label(m_fraBank, "Label1_3", "Rekening Nr|Account No");
    m_label1[12] = Controls::Label(m_fraBank, "Label1_12", "Takkode|Branch code");
    m_label1[13] = Controls::Label(m_fraBank, "Label1_13", "Genomineerde rek|Nominated acc");
    QWidget* bankRows[][2] = {{m_label1[2], m_txtBank},
                              {m_label1[3], m_txtBankAccno},
                              {m_label1[12], m_txtBankBranchCode},
                              {m_label1[13], m_txtBankNominated}};
    int b = 0;
    for (auto& r : bankRows) {
        bank->addWidget(r[0], b, 0);
        bank->addWidget(r[1], b++, 1);
    }
    bank->setColumnStretch(1, 1);
    // The bank frame takes the row after the budget; accountTypeClick, showNode and EditAccount
    // decide when it is seen.
    grid->addWidget(m_fraBank, row++, 0, 1, 2);

    m_cmdSaveAccount = new QPushButton(QStringLiteral("Stoor|Save"), pane);
    m_cmdSaveAccount->setObjectName(QStringLiteral("cmdSaveAccount"));
    m_cmdSaveAccount->setDefault(true);
    // The stretching row pushes Save to the bottom of the pane.
    grid->setRowStretch(row++, 1);
    grid->addWidget(m_cmdSaveAccount, row, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    connect(m_cboAccountType, &QComboBox::currentIndexChanged, this, [this] { accountTypeClick(); });
    // The nominated code is checked as its box is left, and again at the start of
    // cmdSaveAccount_Click.
    connect(m_txtBankNominated, &QLineEdit::editingFinished, this, [this] { takeNominated(); });
    connect(m_cmdSaveAccount, &QPushButton::clicked, this, [this] { cmdSaveAccount_Click(); });
    return pane;
}


void frmAccounts::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    // Only Return or Enter with a focused widget is handled here; every other key goes through
    // QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focus) {
        // The boxes and lists of a pane pass Enter on; it completes the pane being edited.
        QPushButton* save = m_fraGroup->isAncestorOf(focus)     ? m_cmdSaveGroup
                            : m_fraAccount->isAncestorOf(focus) ? m_cmdSaveAccount
                                                                : nullptr;
        // Inside a pane, Enter is accepted even when that pane's Save is hidden or disabled, so it
        // goes no further; outside the panes it goes on to QWidget.
        if (save) {
            if (save->isVisible() && save->isEnabled())
                save->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void frmAccounts::BeforeTranslation()
{
    SetupToolbar();
}

void frmAccounts::Form_Load()
{
    // The translated captions decide how wide the panes must be.
    fitPaneWidth();
    // Laid out with the toolbar's pictures before a pane is hidden, the panes share one place
    // also when the chart loads before it is shown.
    layout()->activate();
    fitBoxesToColumns();
    // The lists must be filled before a node is shown, because showNode selects in them by data.
    LoadCombos();
    // Nothing is remembered yet, so readChart selects the first node.
    m_rememberedKey.clear();
    // Refused, the load closes the chart (the form kit says so).
    if (!ChartRules::HasRoot())
        CreateFirstAccounts();
    // The first load reads and shows the chart directly; LoadAccounts, with its wait label and
    // refusal steps, serves the reloads after a save or delete.
    showChart(readChart());
    // Each activation closes the ledger view and reads the shown node again.
    modCommon::WatchActivation(this, [this] { Form_Activate(); });
}

void frmAccounts::fitBoxesToColumns()
{
    const QString table = QStringLiteral("Accounts");
    modCommon::FitToColumn(m_txtGroupName, table, QStringLiteral("AccName"));
    modCommon::FitToColumn(m_txtAccname, table, QStringLiteral("AccName"));
    modCommon::FitToColumn(m_txtBank, table, QStringLiteral("HeldAt"));
    modCommon::FitToColumn(m_txtBank, table, QStringLiteral("BankName"));
    modCommon::FitToColumn(m_txtBankAccno, table, QStringLiteral("BankAccNo"));
    modCommon::FitToColumn(m_txtBankBranchCode, table, QStringLiteral("BankBranchCode"));
}

void frmAccounts::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, ToolButtons);
}

void frmAccounts::Form_Activate()
{
    // Coming back to the chart closes any ledger view that is open.
    LedgerViewHook::Unload();
    // The node the pane shows, which the tree's current node is kept on.
    if (QTreeWidgetItem* node = m_nodes->Node(m_shownKey))
        chooseNode(node);
}

void frmAccounts::fillList(QComboBox* list, ChartRules::ChoiceList which)
{
    list->clear();
    // Each entry's data is its number, which selectByData looks for and itemData returns; the text
    // is put through txt.
    for (const ChartRules::Choice& choice : ChartRules::Choices(which))
        list->addItem(txt(choice.text), int(choice.data));
    // The first entry is made current, so itemData has a value before any node selects one.
    if (list->count() > 0)
        list->setCurrentIndex(0);
}

void frmAccounts::LoadCombos()
{
    m_fraGroup->move(m_fraAccount->pos());
    fillList(m_cboLiability, ChartRules::ChoiceList::LiabilityGroups);
    fillList(m_cboAsset, ChartRules::ChoiceList::AssetGroups);
    fillList(m_cboGroupType, ChartRules::ChoiceList::GroupTypes);
    fillList(m_cboAccountType, ChartRules::ChoiceList::AccountTypes);
    fillList(m_cboDept, ChartRules::ChoiceList::Departments);
}

void frmAccounts::selectByData(QComboBox* list, long data)
{
    // A number not in the list leaves the list's current entry in place.
    const int i = list->findData(int(data));
    if (i >= 0)
        list->setCurrentIndex(i);
}

long frmAccounts::itemData(const QComboBox* list)
{
    // A list with no current entry gives 0.
    return list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
}

void frmAccounts::groupTypeClick()
{
    // The test is by position in the list, not by the entry's data: only the second entry hides
    // the balance-sheet frame.
    m_fraBalsheet->setVisible(m_cboGroupType->currentIndex() != 1);
}

void frmAccounts::accountTypeClick()
{
    // Also by position: only the list's second entry shows the bank frame.
    m_fraBank->setVisible(m_cboAccountType->currentIndex() == 1);
}

void frmAccounts::CreateFirstAccounts()
{
    ShowOutcome(ChartRules::CreateFirstAccounts());
}

void frmAccounts::LoadAccounts()
{
    // Refused, the tree comes back as it was, and the chart offers nothing until it closes.
    const WindowSteps::Reread step{.putBack =
                                       [this] {
                                           // The tree was hidden for the read, so a refusal shows
                                           // it again before disabling everything.
                                           m_tree->show();
                                           offerNothing();
                                       },
                                   .window = this,
                                   .closesWindow = true};
    bool hasRoot = true;
    // A refused check closes the window (closesWindow) and nothing more is done here.
    if (!step([] { return ChartRules::HasRoot(); }, [&](bool has) { hasRoot = has; }))
        return;
    // A chart without its root gets one before the tree is read, so the root is among the nodes
    // read.
    if (!hasRoot)
        CreateFirstAccounts();
    // The tree is hidden while the chart is read, uncovering the wait label.
    m_tree->hide();
    // Lets the wait label be painted, while user input waits until the read is done.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    step(
        [this] {
            // The busy cursor lasts only as long as readChart runs.
            WaitCursor busy(m_tree);
            return readChart();
        },
        [this](const ChartRead& chart) {
            m_tree->show();
            showChart(chart);
        });
}

frmAccounts::ChartRead frmAccounts::readChart() const
{
    ChartRead chart;
    clsAccount root;
    // A missing root is left out, and the tree then starts with the groups.
    if (root.TFetch(QStringLiteral("001.000")))
        chart.root = ChartRules::ChartNode{.accNo = root.AccNo(), .accName = root.AccName()};
    // Groups arrive with their accounts, in the order ForEachGroup gives them.
    ChartRules::ForEachGroup([&](const ChartRules::ChartNode& group, const QList<ChartRules::ChartNode>& accounts) {
        chart.groups.append({group, accounts});
    });

    // The keys the tree will hold, in its order: an account goes under a node added before it.
    QStringList keys;
    // keys keeps the tree's order for the fallback selection, and held answers membership.
    QSet<QString> held;
    const auto hold = [&](const QString& key) {
        keys << key;
        held.insert(key);
    };
    if (chart.root)
        hold(AccountTree::KeyOf(chart.root->accNo));
    for (const auto& [group, accounts] : std::as_const(chart.groups)) {
        hold(AccountTree::KeyOf(group.accNo));
        // An account whose group node is missing gets no node in showChart, because
        // AccountTree::Add returns null, so its key is not held and cannot be selected.
        for (const ChartRules::ChartNode& account : accounts)
            if (held.contains(parentKey(account)))
                hold(AccountTree::KeyOf(account.accNo));
    }
    // The first node, or the remembered one when the tree holds it.
    QString remembered = m_rememberedKey;
    // The remembered key may lack the closing dot, as when AddNewGroup stores the group number
    // from its box; for example, 007.000 becomes 007.000. before the lookup.
    if (!remembered.endsWith(u'.'))
        remembered += u'.';
    // Otherwise the first key is used, which is the root or else the first group; an empty chart
    // gives an empty key.
    chart.selectedKey = held.contains(remembered) ? remembered : keys.value(0);
    // The selected node is read here as well, so showChart can show it without another read.
    if (!chart.selectedKey.isEmpty())
        chart.selected = readNode(chart.selectedKey);
    return chart;
}

void frmAccounts::showChart(const ChartRead& chart)
{
    // Given the closing dot here as well, so later lookups by m_rememberedKey match the tree's
    // keys.
    if (!m_rememberedKey.endsWith(u'.'))
        m_rememberedKey += u'.';
    QTreeWidgetItem* selected = nullptr;
    {
        // Quiet while rebuilding, so currentItemChanged does not read each node as the tree fills;
        // the rollback restores m_loading when the block ends.
        const QScopedValueRollback<bool> quiet(m_loading, true);
        m_nodes->Clear();
        if (chart.root) {
            QTreeWidgetItem* root = m_nodes->Add(QString(), chart.root->accNo, chart.root->accName, QStringLiteral("Ledger"));
            root->setExpanded(true);
        }
        for (const auto& [group, accounts] : chart.groups) {
            m_nodes->Add(QString(), group.accNo, group.accName, AccountTree::PictureOf(true, group.accType));
            // Uses the same parentKey as readChart, so the accounts that readChart would not
            // select are the ones Add refuses here.
            for (const ChartRules::ChartNode& account : accounts)
                m_nodes->Add(parentKey(account), account.accNo, account.accName, QStringLiteral("Ledger"));
        }
        selected = m_nodes->Node(chart.selectedKey);
        // Expands the parent of the selected node, or the node itself at the top level, so the
        // selection can be seen.
        if (selected) {
            m_tree->setCurrentItem(selected);
            if (selected->parent())
                selected->parent()->setExpanded(true);
            else
                selected->setExpanded(true);
        }
    }
    if (selected) {
        // Shown after m_loading is restored, with the node already read in readChart.
        showNode(chart.selectedKey, chart.selected);
        m_tree->scrollToItem(selected);
    }
}

void frmAccounts::offerNothing()
{
    // Panes, both Saves and every node command are disabled; New Group and Close stay available.
    for (QGroupBox* pane : {m_fraGroup, m_fraAccount})
        pane->setEnabled(false);
    m_cmdSaveGroup->setEnabled(false);
    m_cmdSaveAccount->setEnabled(false);
    for (const char* key : {"AddAccount", "Edit", "Delete", "Trans", "Budget"})
        setButton(key, false);
}

QTreeWidgetItem* frmAccounts::selectRemembered()
{
    // The first top-level node is the fallback when the remembered key has no node.
    QTreeWidgetItem* selected = m_tree->topLevelItem(0);
    if (!m_rememberedKey.endsWith(u'.'))
        m_rememberedKey += u'.';
    if (QTreeWidgetItem* remembered = m_nodes->Node(m_rememberedKey))
        selected = remembered;
    if (selected)
        m_tree->setCurrentItem(selected);
    return selected;
}

void frmAccounts::chooseNode(QTreeWidgetItem* node)
{
    // The pane changes only once readNode has finished for this key.
    const QString key = AccountTree::Key(node);
    // Refused, the pane stays on its account: so do the tree's current node, its highlight and
    // what the buttons act on.
    const WindowSteps::Reread step{.putBack = [this] { selectShownNode(); }, .window = this};
    step([&] { return readNode(key); }, [&](const NodeRead& read) { showNode(key, read); });
}

void frmAccounts::selectShownNode()
{
    // Quiet, so moving the current node back starts no further read; if the shown node is no
    // longer in the tree, the highlight is cleared.
    const QScopedValueRollback<bool> quiet(m_loading, true);
    QTreeWidgetItem* node = m_nodes->Node(m_shownKey);
    m_tree->setCurrentItem(node);
    if (!node)
        m_tree->clearSelection();
}

void frmAccounts::NewLoadAccounts()
{
    // Rebuilds through account records rather than readChart, and reads the selected node without
    // a refusal step.
    QTreeWidgetItem* selected = nullptr;
    {
        const QScopedValueRollback<bool> quiet(m_loading, true);
        m_nodes->LoadByRecords();
        selected = selectRemembered();
    }
    if (selected)
        showNode(AccountTree::Key(selected), readNode(AccountTree::Key(selected)));
}

void frmAccounts::LoadTree(const QString&)
{
}

void frmAccounts::showLabel(int index, bool visible)
{
    m_label1[index]->setVisible(visible);
}

void frmAccounts::setButton(const char* key, bool enabled)
{
    FormToolbar::Enable(m_toolbar, QString::fromLatin1(key), enabled);
}

frmAccounts::NodeRead frmAccounts::readNode(const QString& key)
{
    NodeRead read;
    clsAccount& work = read.account;
    // Keys end in a dot; AccNoOf takes the first seven characters, so 005.001. gives 005.001.
    work.TFetch(AccountTree::AccNoOf(key));
    const long type = work.AccType();
    const bool incomeOrExpense = type == AccountType::IncomeAndExpenditure;
    read.mayBudget = BudgetYears::MayChangeBudgets();
    // A balance is summed for the root and for accounts of balance-sheet or income types, and
    // never for a group.
    if (type == AccountType::Ledger || ((isSheetType(type) || incomeOrExpense) && !work.Group()))
        read.balance = ChartRules::BalanceText(work.AccNo());
    // Only an income or expenditure account gets a budget line.
    if (incomeOrExpense && !work.Group())
        read.budget = ChartRules::BudgetOf(work.AccNo());
    // Whether Delete is offered is read with the node; DeleteAccount checks again before it
    // deletes.
    read.deleteAble = work.isDeleteAble();
    return read;
}

void frmAccounts::showNode(const QString& key, const NodeRead& read)
{
    const clsAccount& work = read.account;
    const long type = work.AccType();
    const bool group = work.Group();
    const bool sheet = isSheetType(type);
    const bool incomeOrExpense = type == AccountType::IncomeAndExpenditure;

    // Everything a node may show is reset first: both panes hidden and disabled, both Saves off,
    // the budget hidden and the balance shown. The branches below then show only what the type
    // needs.
    showLabel(11, false);
    m_txtBudget->hide();
    showLabel(10, true);
    m_txtBalance->show();
    m_lblDept->hide();
    m_cboDept->hide();
    for (QGroupBox* pane : {m_fraGroup, m_fraAccount}) {
        pane->hide();
        pane->setEnabled(false);
    }
    m_cmdSaveGroup->setEnabled(false);
    m_cmdSaveAccount->setEnabled(false);

    // m_current is the copy that Edit and the edit saves change; m_shownKey is the node that
    // Form_Activate and selectShownNode return to.
    m_current = work;
    m_shownKey = key;
    showLabel(6, true);
    m_cboAccountType->show();

    auto buttons = [this](bool add, bool edit, bool trans, bool budgets) {
        setButton("AddAccount", add);
        setButton("Edit", edit);
        setButton("Trans", trans);
        setButton("Budget", budgets);
    };
    if (read.balance)
        m_txtBalance->setText(*read.balance);
    // The root shows the account pane without bank details; it can be edited and its ledger
    // opened, but it takes no new account and no budget.
    if (type == AccountType::Ledger) {
        m_fraAccount->show();
        m_fraBank->hide();
        buttons(false, true, true, false);
    } else if (sheet) {
        // A balance-sheet group shows the group pane, and New Account is offered to add an account
        // under it.
        if (group) {
            m_fraGroup->show();
            buttons(true, true, false, false);
        } else {
            m_fraAccount->show();
            // Among balance-sheet accounts, only bank accounts show the bank frame.
            m_fraBank->setVisible(type == AccountType::BankAccount);
            buttons(false, true, true, false);
        }
    } else if (incomeOrExpense) {
        m_fraBalsheet->hide();
        m_fraBank->hide();
        if (group) {
            // One pane at a time: the group's own.
            m_fraGroup->show();
            buttons(true, true, false, false);
        } else {
            // An income or expenditure account shows the department and its budget where the
            // account type would stand; Budget follows the right read with the node.
            m_fraAccount->show();
            m_lblDept->show();
            m_cboDept->show();
            showLabel(11, true);
            showLabel(6, false);
            m_cboAccountType->hide();
            buttons(false, true, true, read.mayBudget);
            showBudget(read.budget);
        }
    }

    setButton("Delete", read.deleteAble);

    // Both panes are filled whichever one is shown.
    m_txtGroupNo->setText(work.AccNo());
    m_txtAccno->setText(work.AccNo());
    m_txtGroupName->setText(work.AccName());
    m_txtAccname->setText(work.AccName());
    m_txtBank->setText(work.BankName());
    m_txtBankAccno->setText(work.BankAccno());
    m_txtBankNominated->setText(work.BankAccNominated());
    // The code as shown is accepted later without a check, so a stored code stays as long as it is
    // not retyped.
    m_nominatedShown = m_txtBankNominated->text();
    m_txtBankBranchCode->setText(work.BankBranchCode());

    // Selecting by data fires groupTypeClick and accountTypeClick when the index changes, and
    // these set the balance-sheet and bank frames by list position.
    selectByData(m_cboAsset, work.AssetGroup());
    selectByData(m_cboLiability, work.LiabilityGroup());
    selectByData(m_cboGroupType, type);
    selectByData(m_cboAccountType, type);
    // The first department is set first, so a department not in the list does not keep the
    // previous node's choice.
    if (m_cboDept->count() > 0)
        m_cboDept->setCurrentIndex(0);
    selectByData(m_cboDept, work.Department());
}

void frmAccounts::GetBudget(const QString& accNo)
{
    // Without putBack, a refused read only keeps the budget line shown before.
    const WindowSteps::Reread step{.window = this};
    step([&] { return ChartRules::BudgetOf(accNo); }, [this](const ChartRules::BudgetLine& line) { showBudget(line); });
}

void frmAccounts::showBudget(const ChartRules::BudgetLine& line)
{
    m_label1[11]->setText(line.caption);
    m_txtBudget->setText(line.amount);
    // Without a budget, only the caption is left to see.
    m_txtBudget->setVisible(line.found);
}

void frmAccounts::toolbarClick(const QString& key)
{
    // Dispatches on the ToolButtons key; Exit closes the enclosing QMdiSubWindow when the form
    // sits in one, otherwise the form itself.
    if (key == QLatin1String("AddGroup"))
        AddNewGroup();
    else if (key == QLatin1String("AddAccount"))
        AddNewAccount();
    else if (key == QLatin1String("Edit"))
        EditAccount();
    else if (key == QLatin1String("Delete"))
        DeleteAccount();
    else if (key == QLatin1String("Trans"))
        transClick();
    else if (key == QLatin1String("Budget"))
        budgetClick();
    else if (key == QLatin1String("Exit"))
        (parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this)->close();
}

void frmAccounts::transClick()
{
    const QString key = shownKey();
    if (key.isEmpty()) {
        AppMessageBox.Show(txt("Kies eers 'n rekening|First choose account"), BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    LedgerViewHook::Show(AccountTree::AccNoOf(key));
}

void frmAccounts::budgetClick()
{
    const QString key = shownKey();
    // The budgets right is checked here as well, not only through the button's state.
    if (key.isEmpty() || !BudgetYears::MayChangeBudgets())
        return;
    const QString accNo = AccountTree::AccNoOf(key);
    // Modal on the stack: exec returns once the dialog closes, and only then is the budget line
    // refreshed.
    frmAccountBudget budget(this);
    budget.setAccNo(accNo);
    budget.exec();
    // Its load refused by the file, it changed nothing to show.
    if (!budget.LoadRefused())
        GetBudget(accNo);
}

void frmAccounts::treeDoubleClick()
{
    const QString key = shownKey();
    // Keys ending in 000. are those of the root and the groups (see parentKey), so a double-click
    // on them opens nothing.
    if (!key.isEmpty() && !key.endsWith(QLatin1String("000.")))
        transClick();
}

// Adding, editing, deleting and saving groups and accounts.

void frmAccounts::AddNewGroup()
{
    clsAccount rules;
    // An empty proposal means no group number is left.
    const QString proposal = rules.NextGroup();
    if (proposal.isEmpty()) {
        // Group 999 is the last one a number can hold.
        AppMessageBox.Show(txt("Geen groepnommer is meer beskikbaar nie|No group number is left"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    showLabel(10, false);
    m_txtBalance->hide();
    // The group pane takes the account pane's place, and the balance is hidden for a group that
    // does not exist yet.
    m_fraGroup->move(m_fraAccount->pos());
    m_fraAccount->hide();
    m_fraGroup->show();
    m_fraGroup->setEnabled(true);
    m_fraBalsheet->show();
    m_cboGroupType->setEnabled(true);
    m_cmdSaveGroup->setEnabled(true);
    m_txtGroupNo->setText(proposal);
    // Add mode: the group Save creates a group from the pane.
    m_mode = 2;
    m_txtGroupName->setText(txt("Groep|Group") + QStringLiteral(" - ") + m_txtGroupNo->text());
    if (m_cboGroupType->count() > 0)
        m_cboGroupType->setCurrentIndex(0);
    groupTypeClick();
    if (m_cboAsset->count() > 0)
        m_cboAsset->setCurrentIndex(0);
    if (m_cboLiability->count() > 0)
        m_cboLiability->setCurrentIndex(0);
    // The proposed name is selected, so typing replaces it.
    m_txtGroupName->setSelection(0, 100);
    m_txtGroupName->setFocus();
    // Remembered without the closing dot; readChart and showChart add it, so the new group is
    // selected after the reload.
    m_rememberedKey = m_txtGroupNo->text();
    // A snapshot of the pane as offered; closeEvent asks only when the fields differ from it.
    m_paneShown = paneState();
}

void frmAccounts::AddNewAccount()
{
    showLabel(10, false);
    m_txtBalance->hide();
    m_fraGroup->hide();
    const QString key = shownKey();
    if (key.isEmpty()) {
        AppMessageBox.Show(txt("Kies ''n rekening as ouer|Select parent account"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    clsAccount parent;
    parent.TFetch(AccountTree::AccNoOf(key));
    // The shown node becomes the parent, and the new number is its next free child.
    const QString proposal = parent.NextChild(parent.AccNo());
    if (proposal.isEmpty()) {
        AppMessageBox.Show(txt("Die groep is vol: geen rekeningnommer is meer beskikbaar nie|The group is full: no account number is left"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    m_mode = 2;
    // The parent is remembered, so after the reload the tree returns to the group the account was
    // added under.
    m_rememberedKey = key;
    m_fraAccount->show();
    m_fraAccount->setEnabled(true);
    m_cmdSaveAccount->setEnabled(true);
    const bool incomeGroup = parent.AccType() == AccountType::IncomeAndExpenditure;
    // Under an income group the save fixes the type to income and expenditure, so the type list is
    // hidden.
    m_cboAccountType->setEnabled(!incomeGroup);
    m_cboAccountType->setVisible(!incomeGroup);
    showLabel(6, !incomeGroup);
    m_txtAccno->setText(proposal);
    m_txtAccname->setText(txt("Rekening|Account") + QStringLiteral(" - ") + m_txtAccno->text());
    for (QLineEdit* box : {m_txtBank, m_txtBankAccno, m_txtBankBranchCode, m_txtBankNominated})
        box->clear();
    // Nothing is held, so any code typed must pass the check.
    m_nominatedShown.clear();
    m_txtAccname->setSelection(0, 100);
    m_txtAccname->setFocus();
    m_paneShown = paneState();
}

void frmAccounts::EditAccount()
{
    // The save never stores a type: the lists show it and offer no change.
    m_cboAccountType->setEnabled(false);
    m_cboGroupType->setEnabled(false);
    m_fraGroup->setEnabled(true);
    m_fraAccount->setEnabled(true);
    m_cmdSaveGroup->setEnabled(true);
    m_cmdSaveAccount->setEnabled(true);
    // Edit mode: each pane's Save updates m_current.
    m_mode = 1;
    const long type = m_current.AccType();
    // Bank accounts get the bank frame and their type shown; income accounts keep the department
    // where the type would be.
    if (type == AccountType::BankAccount) {
        m_fraBank->show();
        showLabel(6, true);
        m_cboAccountType->show();
    } else if (type == AccountType::IncomeAndExpenditure) {
        m_fraBank->hide();
    } else {
        showLabel(6, true);
        m_fraBank->hide();
    }
    m_paneShown = paneState();
}

QStringList frmAccounts::paneState() const
{
    QStringList state;
    // Texts of every box and list in both panes, in a fixed order, so two snapshots compare field
    // by field.
    for (const QLineEdit* box : {m_txtGroupNo, m_txtGroupName, m_txtAccno, m_txtAccname, m_txtBank, m_txtBankAccno,
                                 m_txtBankBranchCode, m_txtBankNominated})
        state << box->text();
    for (const QComboBox* list : {m_cboGroupType, m_cboAsset, m_cboLiability, m_cboAccountType, m_cboDept})
        state << list->currentText();
    return state;
}

void frmAccounts::closeEvent(QCloseEvent* event)
{
    // An add or edit is stored only by its Save: typing in it is asked about before it is lost.
    // A node chosen since has put the pane out of use (its Save disabled) and the typing with it.
    const bool pending = m_mode != 0 && (m_cmdSaveGroup->isEnabled() || m_cmdSaveAccount->isEnabled());
    // Asked only when something changed since the add or edit began.
    if (pending && paneState() != m_paneShown && !MayDiscardTyping()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmAccounts::DeleteAccount()
{
    if (!SureQuestion::Ask(SureQuestion::AreYouSurePolite))
        return;
    const QString accNo = AccountTree::AccNoOf(shownKey());
    // Postings may have reached the account since it was shown.
    clsAccount target;
    // Read again rather than trusting the deleteAble read with the node; when the account cannot
    // be deleted, the Delete button is turned off.
    if (!target.TFetch(accNo) || !target.isDeleteAble()) {
        AppMessageBox.Show(txt("Die rekening is in gebruik en kan nie verwyder word nie|The account is in use and cannot be deleted"),
                           BoxCodes::Exclamation, ProgramTitle());
        setButton("Delete", false);
        return;
    }
    // A refused delete changed nothing: the chart stays as it is.
    if (!ShowOutcome(target.Delete(accNo)))
        return;
    // Reloads the chart, which no longer holds the account.
    LoadAccounts();
}

bool frmAccounts::saveGroupEdit()
{
    // The edited group is selected again after the reload.
    m_rememberedKey = m_current.AccNo() + QStringLiteral(".");
    m_current.setAccName(m_txtGroupName->text());
    // Only a balance-sheet group takes its positions from the lists; other groups keep theirs and
    // pass 0 as the old positions.
    long oldAsset = 0;
    long oldLiability = 0;
    if (m_current.AccType() == AccountType::BalanceSheet) {
        oldAsset = m_current.AssetGroup();
        oldLiability = m_current.LiabilityGroup();
        m_current.setAssetGroup(itemData(m_cboAsset));
        m_current.setLiabilityGroup(itemData(m_cboLiability));
    }
    // The group and the accounts that follow its positions change together.
    Outcome saved;
    try {
        // The update and the repointing share one transaction: Commit runs only after both, so a
        // refused update or an engine error commits neither.
        TransactionScope scope(MainWorkspace);
        saved = m_current.Update();
        if (saved.done()) {
            ChartRules::RepointBalanceGroups(m_current.AccNo(), oldAsset, m_current.AssetGroup(), oldLiability,
                                             m_current.LiabilityGroup());
            scope.Commit();
        }
    } catch (const DaoError& e) {
        // Engine errors are shown here, and the save counts as refused.
        WindowSteps::ShowEngineError(e);
        return false;
    }
    // A refusal is shown once the scope has let go of the file.
    return ShowOutcome(saved);
}

bool frmAccounts::takeNominated()
{
    // The code goes into the bank file's field of two digits: anything else is refused and the
    // code held before is shown again. A code stored before stays as long as it is not retyped.
    const QString typed = m_txtBankNominated->text().trimmed();
    // Unchanged text passes without the check.
    if (typed == m_nominatedShown || ChartRules::IsNominatedCode(typed)) {
        m_nominatedShown = typed;
        // The trimmed text is written back, so the box and the stored code carry no spaces around
        // it.
        m_txtBankNominated->setText(typed);
        return true;
    }
    // Put back first, so the focus the box loses to the message refuses nothing twice.
    m_txtBankNominated->setText(m_nominatedShown);
    AppMessageBox.Show(txt("Die genomineerde kode '%1' is ongeldig: tik 'n getal van hoogstens twee syfers|"
                           "The nominated code '%1' is invalid: type a number of at most two digits")
                           .arg(typed),
                       BoxCodes::Exclamation, ProgramTitle());
    return false;
}

void frmAccounts::cmdSaveGroup_Click()
{
    // Edit: update, then reload on success; on refusal the pane stays open.
    if (m_mode == 1) {
        // A refused save keeps the pane open with what was typed.
        if (!saveGroupEdit())
            return;
        AppMessageBox.Show(txt("Rekening gestoor|Account saved"), BoxCodes::Information, ProgramTitle());
        m_mode = 0;
        LoadAccounts();
    } else if (m_mode == 2) {
        clsAccount group;
        group.Clear();
        // Find checks that the proposed number is still free before anything is added.
        if (group.Find(m_txtGroupNo->text())) {
            // Another user took the number since it was proposed.
            const QString proposal = group.NextGroup();
            AppMessageBox.Show(txt("Die nommer is intussen gebruik; 'n nuwe nommer word voorgestel|The number was taken meanwhile; a new number is proposed"),
                               BoxCodes::Exclamation, ProgramTitle());
            // When no number is left, add mode ends and the pane is disabled.
            if (proposal.isEmpty()) {
                m_mode = 0;
                m_fraGroup->setEnabled(false);
                return;
            }
            m_txtGroupNo->setText(proposal);
            // The new proposal only replaces the number in the box; Save must be pressed again.
            m_rememberedKey = proposal;
            return;
        }
        ShowOutcome(group.setAccNo(m_txtGroupNo->text()));
        group.setAccName(m_txtGroupName->text());
        group.setGroup(true);
        // Type and positions come from the lists by data; a group has empty bank fields.
        group.setAccType(itemData(m_cboGroupType));
        group.setAssetGroup(itemData(m_cboAsset));
        group.setLiabilityGroup(itemData(m_cboLiability));
        group.setHeldAt(QString());
        group.setBankAccno(QString());
        group.setCreatedBy(CurrentUser.UserName());
        group.setDateCreated(ProgramServices::now());
        if (!ShowOutcome(group.Add()))
            return;
        AppMessageBox.Show(txt("Rekening gestoor|Account saved"), BoxCodes::Information, ProgramTitle());
        m_mode = 0;
        // The reload selects m_rememberedKey, which is the new group's number.
        LoadAccounts();
    }
    // Reached after any branch that does not return, including when m_mode is 0.
    m_fraGroup->setEnabled(false);
}

void frmAccounts::cmdSaveAccount_Click()
{
    // A refused code keeps the pane open with the code held before.
    if (!takeNominated())
        return;
    // Reached only once the nominated code has passed: mode 1 updates m_current, and mode 2 adds a
    // new account.
    if (m_mode == 1) {
        // The edited account is selected again after the reload.
        m_rememberedKey = m_current.AccNo() + QStringLiteral(".");
        m_current.setAccName(m_txtAccname->text());
        m_current.setHeldAt(m_txtBank->text());
        m_current.setBankAccno(m_txtBankAccno->text());
        m_current.setBankBranchCode(m_txtBankBranchCode->text());
        m_current.setBankName(m_txtBank->text());
        m_current.setBankAccNominated(m_txtBankNominated->text());
        // The department is stored as the data of the list's current entry.
        m_current.setDepartment(qint16(itemData(m_cboDept)));
        if (!ShowOutcome(m_current.Update()))
            return;
        AppMessageBox.Show(txt("Rekening gestoor|Account saved"), BoxCodes::Information, ProgramTitle());
        m_mode = 0;
        LoadAccounts();
    } else if (m_mode == 2) {
        clsAccount account;
        account.Clear();
        clsAccount parent;
        // The parent is read from the typed number, for its type and positions and for the next
        // free number if this one was taken.
        parent.TFetch(account.ParentOf(m_txtAccno->text()));
        if (account.Find(m_txtAccno->text())) {
            const QString proposal = account.NextChild(parent.AccNo());
            AppMessageBox.Show(txt("Die nommer is intussen gebruik; 'n nuwe nommer word voorgestel|The number was taken meanwhile; a new number is proposed"),
                               BoxCodes::Exclamation, ProgramTitle());
            if (proposal.isEmpty()) {
                m_mode = 0;
                m_fraAccount->setEnabled(false);
                return;
            }
            m_txtAccno->setText(proposal);
            return;
        }
        ShowOutcome(account.setAccNo(m_txtAccno->text()));
        account.setAccName(m_txtAccname->text());
        // Under an income group the account becomes an income account with no balance-sheet
        // positions; otherwise it takes the chosen type and its group's positions.
        if (parent.AccType() == AccountType::IncomeAndExpenditure) {
            account.setAccType(AccountType::IncomeAndExpenditure);
            account.setAssetGroup(0);
            account.setLiabilityGroup(0);
        } else {
            account.setAccType(itemData(m_cboAccountType));
            account.setAssetGroup(parent.AssetGroup());
            account.setLiabilityGroup(parent.LiabilityGroup());
        }
        account.setDepartment(qint16(itemData(m_cboDept)));
        account.setGroup(false);
        account.setCreatedBy(CurrentUser.UserName());
        account.setDateCreated(ProgramServices::now());
        account.setHeldAt(m_txtBank->text());
        account.setBankAccno(m_txtBankAccno->text());
        account.setBankName(m_txtBank->text());
        account.setBankBranchCode(m_txtBankBranchCode->text());
        account.setBankAccNominated(m_txtBankNominated->text());
        // A new account starts with a zero closing balance.
        account.setClosingBalance(Currency());
        if (!ShowOutcome(account.Add()))
            return;
        // One start-balance window is made once and reused for each account added.
        if (!m_startBalance)
            m_startBalance = new frmStartBalance(this);
        m_startBalance->setAccNo(account.AccNo());
        AppMessageBox.Show(txt("Rekening bygevoeg|Account added"), BoxCodes::Information, ProgramTitle());
        m_mode = 0;
        // m_rememberedKey still holds the parent set by AddNewAccount, so the reload returns to
        // that group.
        LoadAccounts();
    }
}
