/*
 * A reports window: a tree of report nodes on the left and an options panel beside it. A mouse
 * release on the tree resets every option and then applies the ReportSetup found for the node's
 * key, enabling only what that report uses. Print looks the selected key up in Tree and hands that
 * node's report to ReportRun::Show. Each report reads the window's state through ReadOptions or
 * one of the Print methods. The account panel lies over the options panel and lets the user pick
 * accounts for ReadOptions. m_firstLedger carries a flag from one ledger or document-list run to
 * the next ReadOptions.
 */
#include "reports/ui/frmReportsMenu.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmReconReprint.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/FormServices.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/printout/Printout.h"
#include "members/ui/frmPickMember.h"
#include "platform/core/BoxCodes.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "platform/widgets/DateField.h"
#include "reports/ui/ReportRun.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/BudgetPlanningReport.h"
#include "reports/budget/BudgetSummaryReport.h"
#include "reports/budget/MonthlyBudgetReport.h"
#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/NoContributionsReport.h"
#include "reports/contributions/WardIncomesReport.h"
#include "reports/documents/ChequeListReport.h"
#include "reports/documents/DocumentListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"
#include "reports/export/LettersTable.h"
#include "reports/ui/frmExport.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"
#include "reports/financial/ReceiptReprint.h"
#include "reports/financial/ReconReportReprint.h"
#include "reports/financial/TableOfAccountsReport.h"
#include "reports/financial/TrialBalanceReport.h"
#include "reports/menu/ReportAccounts.h"
#include "reports/menu/ReportSetup.h"
#include "reports/wards/WardContributionReport.h"
#include "reports/wards/WardIncomeReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// A report of the tree: it reads what it needs from the menu and hands back what it made.
using Report = ReportResult (*)(frmReportsMenu& menu);

// A report that needs only the options as they stand.
template <ReportResult (*print)(const ReportOptions&)>
ReportResult Plain(frmReportsMenu& menu)
{
    // Each print function gives its own instance of this template, which matches the Report
    // pointer type that Tree needs.
    return print(menu.ReadOptions());
}

// The report tree: group nodes at the root, each followed by its entries; each entry's key
// names its set-up and Print runs its report (none for the groups and the export, which is a
// dialog of its own).
struct Node
{
    // The same key is looked up by ReportSetups::Find on a click and compared by cmdPrint_Click on
    // Print, so both must use the same spelling.
    const char* key;
    const char* caption;
    // SetupTree places each entry that is not a group under the most recent group before it, so
    // Tree's first entry must be a group.
    bool group;
    // Null means Print finds nothing to run. A lambda that captures nothing converts to this
    // function pointer, which is why the lambdas in Tree use only their argument.
    Report report;
};
const Node Tree[] = {
    {"FIN", "Finansiële State|Financial Stements", true, nullptr},
    {"FINTrial", "Proefbalans|Trial balance", false, &Plain<&TrialBalanceReport::Print>},
    {"FINInExp", "Inkomste en Uitgawes|Income and Expenditure", false, &Plain<&IncomeStatementReport::Print>},
    {"FINLedger", "Grootboek|Ledger", false, [](frmReportsMenu& menu) { return menu.PrintLedgers(); }},
    {"FINBalance", "Balansstaat|Balance sheet", false, &Plain<&BalanceSheetReport::Print>},
    {"Budgets", "Begrotings verslae|Budget reports", true, nullptr},
    {"BudPlanning", "Beplanning|Planning", false, &Plain<&BudgetPlanningReport::Print>},
    {"BudSummary", "Afwykings JTD|Deviations YTD", false, &Plain<&BudgetSummaryReport::Print>},
    {"BudgetMonth", "Maandelikse begroting|Monthly budget", false, &Plain<&MonthlyBudgetReport::Print>},
    {"BudMonth", "Maandeliks Werklik/Begroot|Monthly Real/Budget", false,
     [](frmReportsMenu& menu) { return BudgetMonthReport::Print(menu.ReadOptions(), false); }},
    {"BudCumul", "Kumulatief|Cumulative", false,
     [](frmReportsMenu& menu) { return BudgetMonthReport::Print(menu.ReadOptions(), true); }},
    {"Members", "Lidmaat/Wyk verslae|Member/District reports", true, nullptr},
    {"MEMContribSummary", "Wyks inkomste opsomming|Ward incomes summary", false, &Plain<&WardIncomeReport::Print>},
    {"MEMContribs", "Wyks inkomstes|Ward incomes", false, &Plain<&WardIncomesReport::Print>},
    {"MEMNoContribs", "Lidmate wat nie bydraes gemaak het nie|Members that have not made contributions", false,
     &Plain<&NoContributionsReport::Print>},
    {"MEMStatement", "Bydraestaat|Contribution statement", false,
     [](frmReportsMenu& menu) { return menu.PrintMEMStatement(); }},
    {"WYKContribs", "Wyk Bydraestaat|District contribution statement", false, &Plain<&WardContributionReport::Print>},
    {"MEMBriewe", "Briewe voorbereiding|Prepare letters", false,
     [](frmReportsMenu& menu) { return menu.CreateBrieweTable(); }},
    {"Other", "Ander|Other", true, nullptr},
    {"OthChequelist", "Lys van Tjeks|List of Cheques", false, &Plain<&ChequeListReport::Print>},
    {"OthReceiptlist", "Lys van Kwitansies|List of Receipts", false, &Plain<&ReceiptListReport::Print>},
    {"OthReceiptAnal", "Kwitansies analise|Receipts Analysis", false, &Plain<&ReceiptAnalysisReport::Print>},
    {"OthJournallist", "Lys van Joernale|List of Journals", false, &Plain<&JournalListReport::Print>},
    {"OthContribBook", "Bydrae boek|Contributions book", false,
     [](frmReportsMenu& menu) { return menu.PrintContributionsRegister(); }},
    {"OthReceipt", "Herdruk kwitansie|Reprint receipt", false, [](frmReportsMenu& menu) { return menu.RePrintReceipt(); }},
    {"OthRecon", "Herdruk rekonsiliasie staat|Reprint reconciliation statement", false,
     [](frmReportsMenu& menu) { return menu.RePrintReconReport(); }},
    {"OthAccList", "Lys van rekeninge|Table of accounts", false, &Plain<&TableOfAccountsReport::Print>},
    {"OthExport", "Uitvoer van transaksies|Export transactions", false, nullptr},
};

// The order must match cboPeriod_Click's cases: 0 is this month, 1 this year, 2 last month, 3
// dates the user types.
const char* const Periods[] = {"Hierdie maand|Current month", "Hierdie jaar|Current year",
                               "Verlede maand|Previous month", "Kies datums|Custom dates"};
// The only period that enables the date pickers.
constexpr int CustomDates = 3;

// Designed places, in pixels: the tree and the options panel under the toolbar.
constexpr int TreeWidth = 4395 / 15;
// The panel's x in placePanels is the tree's width plus PanelLeft less TreeWidth: 297 less 293
// gives a gap of 4 pixels, whatever width the tree takes.
constexpr int PanelLeft = 4455 / 15;
// At least 371 by 283 pixels; placePanels takes more if the panel's contents need it.
constexpr int PanelWidth = 5565 / 15;
constexpr int PanelHeight = 4245 / 15;

// The first characters of a list item are its account number.
constexpr int AccNoLength = 7;

// The commands of the account panel's buttons, as selectAccounts reads them.
enum Selection { SelectAll, SelectNone, SelectInvert };

// Every button of the toolbar closes the form.
const ToolButton ToolButtons[] = {{"Exit", "Staak|Exit", "Door"}};

using Controls::Named;

} // namespace

frmReportsMenu::frmReportsMenu(QWidget* parent) : Form<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmReportsMenu"));
    setWindowTitle(QStringLiteral("Verslae|Reports"));
    setAttribute(Qt::WA_DeleteOnClose);
    // 676 by 602 pixels.
    resize(10140 / 15, 9030 / 15);
    buildControls();
}

frmReportsMenu::~frmReportsMenu() = default;

void frmReportsMenu::buildControls()
{
    // The callback ignores which button was pressed and closes the form.
    m_toolbar = FormToolbar::New(this, ToolButtons, [this](const QString&) { closeForm(); });
    // Its one button is captioned, with the small picture beside the caption.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));

    m_tree = Named(new QTreeWidget(this), "tvTree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree's clicks come through eventFilter, so a click on empty tree space or on the node
    // already chosen also runs tvTree_Click.
    m_tree->viewport()->installEventFilter(this);

    // The options panel keeps its size; a window too small for it scrolls it.
    m_scrOptions = Named(new QScrollArea(this), "scrOptions");
    m_scrOptions->setFrameShape(QFrame::NoFrame);
    m_frame1 = Named(new QFrame, "Frame1");
    m_frame1->setFrameShape(QFrame::StyledPanel);
    // The scroll area takes ownership of Frame1, which has no parent of its own.
    m_scrOptions->setWidget(m_frame1);
    auto* panel = new QVBoxLayout(m_frame1);
    panel->addWidget(buildOptionsPanel());

    m_fraAccount = buildAccountPanel();
    // A child of the window, not of the scroll area, so it can lie over the options panel instead
    // of scrolling with it.
    m_fraAccount->setVisible(false);
}

QWidget* frmReportsMenu::buildOptionsPanel()
{
    auto* body = new QWidget(m_frame1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    auto* fraPeriod = Named(new QGroupBox(QStringLiteral("Tydperk|Period"), body), "fraPeriod");
    auto* periodRow = new QHBoxLayout(fraPeriod);
    m_cboPeriod = Controls::DropDown(fraPeriod, "cboPeriod");
    periodRow->addWidget(m_cboPeriod);
    column->addWidget(fraPeriod);
    // currentIndexChanged also fires when setPeriod changes the index from code, which is how the
    // dates get filled.
    connect(m_cboPeriod, &QComboBox::currentIndexChanged, this, [this] { cboPeriod_Click(); });

    m_fraDates = Named(new QGroupBox(body), "fraDates");
    auto* dates = new QGridLayout(m_fraDates);
    m_dtFrom = Controls::DatePicker(m_fraDates, "DTFrom");
    m_dtTo = Controls::DatePicker(m_fraDates, "DTTo");
    dates->addWidget(Controls::Label(m_fraDates, "Label3", " Vanaf | From "), 0, 0);
    dates->addWidget(m_dtFrom, 0, 1);
    dates->addWidget(Controls::Label(m_fraDates, "Label4", " Tot | To "), 1, 0);
    dates->addWidget(m_dtTo, 1, 1);
    dates->setColumnStretch(1, 1);
    column->addWidget(m_fraDates);

    auto* fraSort = Named(new QGroupBox(QStringLiteral("Sorteer op|Sort by"), body), "fraSort");
    auto* sortRow = new QHBoxLayout(fraSort);
    const char* optNames[] = {"opt1", "opt2", "opt3"};
    // opt2 and opt3 start with the same caption; applySetup swaps in the captions a report needs,
    // and resetOptions keeps opt3 hidden.
    const char* optCaptions[] = {"Nommer|Number", "Naam|Name", "Naam|Name"};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = Controls::Option(fraSort, optNames[i], optCaptions[i]);
        sortRow->addWidget(m_opt[i]);
    }
    sortRow->addStretch(1);
    m_opt[0]->setChecked(true);
    column->addWidget(fraSort);

    m_chkPageBreaks = Named(new QCheckBox(QStringLiteral("Elke groep op aparte bladsy|Each group on new page"), body),
                            "chkPageBreaks");
    m_chkLevel = Named(new QCheckBox(QStringLiteral("Wys begrote syfers|Show budgeted figures"), body), "chkLevel");
    m_chkSummary = Named(new QCheckBox(QStringLiteral("Slegs opsomming|Summary only"), body), "chkSummary");
    m_chkSummary2 = Named(new QCheckBox(QStringLiteral("Slegs opsomming|Summary only"), body), "chkSummary2");
    for (QCheckBox* box : {m_chkPageBreaks, m_chkLevel, m_chkSummary, m_chkSummary2})
        column->addWidget(box);

    m_fraFilter = Named(new QFrame(body), "fraFilter");
    auto* filterRow = new QHBoxLayout(m_fraFilter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(Controls::Label(m_fraFilter, "Label2", "Wyk soos"));
    // Starts at "*", and ReadOptions passes the text on as the ward filter.
    m_txtFilter = Named(new QLineEdit(QStringLiteral("*"), m_fraFilter), "txtFilter");
    modCommon::FitToColumn(m_txtFilter, QStringLiteral("Transactions"), QStringLiteral("Wyk"));
    filterRow->addWidget(m_txtFilter, 1);
    m_fraFilter->setVisible(false);
    column->addWidget(m_fraFilter);

    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_cmdAccount = Controls::Button(body, "cmdAccount", "Kies rekeninge|Choose accounts");
    m_cmdPrint = Controls::Button(body, "cmdPrint", "Druk|Print");
    buttons->addWidget(m_cmdAccount);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdPrint);
    column->addLayout(buttons);
    connect(m_cmdAccount, &QPushButton::clicked, this, [this] { cmdAccount_Click(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    return body;
}

QGroupBox* frmReportsMenu::buildAccountPanel()
{
    auto* frame = Named(new QGroupBox(QStringLiteral("Kies rekeninge|Select accounts"), this), "fraAccount");
    // It covers the options panel, which must not show through.
    frame->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(frame);
    m_lstAccounts = Named(new QListWidget(frame), "lstAccounts");
    m_lstAccounts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(m_lstAccounts, 1);
    auto* buttons = new QHBoxLayout;
    const struct
    {
        const char* name;
        const char* caption;
    } commands[] = {{"cmdSelectInvert", "Ruil om|Invert"},
                    {"cmdSelectNone", "Geen|None"},
                    {"cmdSelectAll", "Almal|All"},
                    {"cmdSelectOk", "OK"}};
    for (const auto& c : commands) {
        buttons->addWidget(Controls::Button(frame, c.name, c.caption));
    }
    column->addLayout(buttons);
    // findChild looks buttons up by the names given in commands, so a renamed button would leave
    // its command unconnected.
    connect(frame->findChild<QPushButton*>(QStringLiteral("cmdSelectInvert")), &QPushButton::clicked, this,
            [this] { selectAccounts(SelectInvert); });
    connect(frame->findChild<QPushButton*>(QStringLiteral("cmdSelectNone")), &QPushButton::clicked, this,
            [this] { selectAccounts(SelectNone); });
    connect(frame->findChild<QPushButton*>(QStringLiteral("cmdSelectAll")), &QPushButton::clicked, this,
            [this] { selectAccounts(SelectAll); });
    // OK only hides the panel. The selection stays, and ReadOptions still passes it to the next
    // report.
    connect(frame->findChild<QPushButton*>(QStringLiteral("cmdSelectOk")), &QPushButton::clicked, frame,
            [frame] { frame->setVisible(false); });
    return frame;
}

void frmReportsMenu::Form_Load()
{
    SetupToolbar();
    // The tree is filled before placePanels, which measures its captions to set the tree's width.
    SetupTree();
    LoadCombos();
    placePanels();
    modCommon::WatchActivation(this, [this] { Form_Activate(); }, true);
}

void frmReportsMenu::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, ToolButtons);
}

void frmReportsMenu::SetupTree()
{
    m_tree->clear();
    QTreeWidgetItem* group = nullptr;
    for (const Node& n : Tree) {
        // A group goes at the root and becomes the parent of the entries after it.
        auto* item = n.group ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(group);
        item->setText(0, txt(n.caption));
        item->setData(0, Qt::UserRole, QString::fromLatin1(n.key));
        if (n.group)
            group = item;
    }
    m_tree->expandAll();
}

void frmReportsMenu::LoadCombos()
{
    m_cboPeriod->clear();
    for (const char* p : Periods)
        m_cboPeriod->addItem(txt(p));
    // setPeriod fills the dates even when the combo already sits on index 0.
    setPeriod(0);
}

// The toolbar on top, the tree on the left, the options panel beside it; the account panel,
// when shown, covers the options panel. Both panels are as wide and tall as their translated
// captions need, at least as designed.
void frmReportsMenu::placePanels()
{
    const int top = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), top);
    int widest = 0;
    // For example, a child caption 250 pixels wide with an indentation of 20 counts 250 + 2 × 20 =
    // 290. With a frame of 1 that gives 290 + 2 + 12 = 304, which is wider than 293, so the tree
    // is 304 wide.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        widest = std::max(widest, m_tree->fontMetrics().horizontalAdvance((*it)->text(0))
                                      + m_tree->indentation() * ((*it)->parent() ? 2 : 1));
    const int treeWidth = std::max(TreeWidth, widest + 2 * m_tree->frameWidth() + 12);
    m_tree->setGeometry(0, top, treeWidth, std::max(0, height() - top));
    const QSize need = m_frame1->sizeHint();
    // The panel sits 4 pixels right of the tree, just under the toolbar.
    m_panel = QRect(treeWidth + (PanelLeft - TreeWidth), top, std::max(PanelWidth, need.width()),
                    std::max(PanelHeight, need.height()));
    // Frame1 takes the panel's whole size, and the scroll area then shows as much of it as fits.
    m_frame1->resize(m_panel.size());
    fitPanels();
}

// The panels take their whole size where the window has room for it. Otherwise the options
// panel scrolls within the room there is, and the account panel's list shrinks to it.
void frmReportsMenu::fitPanels()
{
    // The room from the panel's corner to the window's edge, never negative.
    const QSize room(std::max(0, width() - m_panel.x()), std::max(0, height() - m_panel.y()));
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrOptions);
    QSize options = m_panel.size();
    // Height is checked first, so room for a vertical bar can make the width too big in turn. For
    // example, a panel of 371 by 283 in a room 360 pixels wide only passes the width test, gains a
    // 16-pixel horizontal bar, and is bounded to 360 by 299 where the room allows it.
    if (options.height() > room.height())
        options.rwidth() += bar;
    if (options.width() > room.width())
        options.rheight() += bar;
    m_scrOptions->setGeometry(QRect(m_panel.topLeft(), options.boundedTo(room)));
    // No bar room here, since the account panel does not scroll; its list shrinks with it.
    m_fraAccount->setGeometry(QRect(m_panel.topLeft(), m_panel.size().boundedTo(room)));
}

void frmReportsMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before loading, m_panel has not yet been set by placePanels, so there is nothing to fit yet.
    if (!Loaded())
        return;
    m_toolbar->setGeometry(0, 0, width(), m_toolbar->height());
    // The tree keeps the width placePanels gave it, and only its height follows the window.
    m_tree->resize(m_tree->width(), std::max(0, height() - m_tree->y()));
    fitPanels();
}

bool frmReportsMenu::eventFilter(QObject* watched, QEvent* event)
{
    // On a release the tree has already changed its selection on the press, so selectedKey reads
    // the node just clicked. The event still goes on to the tree.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease)
        tvTree_Click();
    return QWidget::eventFilter(watched, event);
}

void frmReportsMenu::closeForm()
{
    // Inside an MDI sub-window it is the sub-window that closes, not just this widget inside it.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    (sub ? static_cast<QWidget*>(sub) : this)->close();
}

void frmReportsMenu::Form_Activate()
{
    if (m_tree->topLevelItemCount() == 0)
        return;
    // Clicking the first node runs the reset. Clearing afterwards leaves no node chosen, so Print
    // starts disabled until the user picks a report.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    tvTree_Click();
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
}

QString frmReportsMenu::selectedKey() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    // Empty when nothing is selected. With single selection, the first item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->data(0, Qt::UserRole).toString();
}

void frmReportsMenu::setPeriod(int index)
{
    // Choosing the index already chosen signals nothing, yet the dates must be set afresh.
    if (m_cboPeriod->currentIndex() == index)
        cboPeriod_Click();
    else
        m_cboPeriod->setCurrentIndex(index);
}

void frmReportsMenu::cboPeriod_Click()
{
    // Every period starts by locking the dates; only the custom period unlocks them.
    m_fraDates->setEnabled(false);
    m_dtFrom->setEnabled(false);
    m_dtTo->setEnabled(false);
    switch (m_cboPeriod->currentIndex()) {
    case 0:
        m_dtFrom->setDate(WorkCalendar.StartOfThisMonth());
        m_dtTo->setDate(WorkCalendar.EndOfThisMonth());
        break;
    case 1:
        m_dtFrom->setDate(WorkCalendar.StartOfThisYear());
        m_dtTo->setDate(WorkCalendar.EndOfThisYear());
        break;
    case 2:
        m_dtFrom->setDate(WorkCalendar.StartOfPrevMonth());
        m_dtTo->setDate(WorkCalendar.EndOfPrevMonth());
        break;
    case CustomDates:
        m_dtFrom->setDate(WorkCalendar.CurrentDate());
        m_dtTo->setDate(WorkCalendar.CurrentDate());
        m_dtFrom->setEnabled(true);
        m_dtTo->setEnabled(true);
        m_fraDates->setEnabled(true);
        m_dtFrom->setFocus();
        break;
    default:
        break;
    }
}

void frmReportsMenu::resetOptions()
{
    // The defaults every node starts from: Print, the period and the dates locked, the panels
    // hidden, and sorting by number.
    m_opt[2]->setVisible(false);
    m_cmdPrint->setEnabled(false);
    m_cboPeriod->setEnabled(false);
    m_dtFrom->setEnabled(false);
    m_dtTo->setEnabled(false);
    m_fraFilter->setVisible(false);
    m_fraAccount->setVisible(false);
    // Captions set by an earlier setup are not undone here; one stays until another setup sets its
    // own.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdAccount, m_chkPageBreaks, m_chkLevel, m_chkSummary, m_chkSummary2})
        w->setEnabled(false);
    m_opt[0]->setEnabled(false);
    m_opt[0]->setChecked(true);
    m_opt[1]->setEnabled(false);
    m_opt[1]->setChecked(false);
    setPeriod(0);
}

void frmReportsMenu::tvTree_Click()
{
    resetOptions();
    // The key is empty when nothing is selected, and Find gets that too.
    const ReportSetup* setup = ReportSetups::Find(selectedKey());
    if (setup) {
        applySetup(*setup);
    } else {
        // A group node, or a click where there is no node.
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
    // The ward filter row and the captions change what the panel must hold: it is sized anew,
    // so no row is squeezed.
    if (Loaded())
        placePanels();
}

void frmReportsMenu::applySetup(const ReportSetup& setup)
{
    // The period comes first because cboPeriod_Click locks the dates; the setup's date flags must
    // come after it, or they would be undone.
    setPeriod(setup.period);
    m_cboPeriod->setEnabled(setup.periodEnabled);
    // NoDates leaves both pickers as the period left them.
    if (setup.dates != ReportSetup::NoDates) {
        m_dtFrom->setEnabled((setup.dates & ReportSetup::DateFrom) != 0);
        m_dtTo->setEnabled((setup.dates & ReportSetup::DateTo) != 0);
    }
    auto apply = [](QAbstractButton* control, const ReportSetup::Control& c) {
        // With no caption and not enabled, the control stays as resetOptions left it: disabled,
        // with its last caption.
        if (c.caption)
            control->setText(txt(c.caption));
        if (c.caption || c.enabled)
            control->setEnabled(c.enabled);
    };
    apply(m_opt[0], setup.opt1);
    apply(m_opt[1], setup.opt2);
    apply(m_opt[2], setup.opt3);
    // opt3 shows only when the setup enables it.
    m_opt[2]->setVisible(setup.opt3.enabled);
    apply(m_chkPageBreaks, setup.pageBreaks);
    apply(m_chkLevel, setup.level);
    apply(m_chkSummary, setup.summary);
    apply(m_chkSummary2, setup.summary2);
    m_fraFilter->setVisible(setup.filter);
    m_cmdAccount->setEnabled(setup.accounts);
    // The export dialog opens modally on the click itself, before Print's state is set.
    if (setup.exportDialog) {
        frmExport dialog(this);
        dialog.exec();
    }
    m_cmdPrint->setEnabled(setup.report);
}

void frmReportsMenu::cmdAccount_Click()
{
    // The sort order is read when the button is clicked, so accounts are listed by number or by
    // name as chosen then.
    const bool byNumber = m_opt[0]->isChecked();
    // A refused read leaves the accounts and their selection as they were; told as the menu
    // tells a report's errors.
    const WindowSteps::Reread step{.box = {.form = EngineError::Form::Numbered}, .window = this};
    // The first step reads under the hourglass. The second runs only when the read succeeds, so a
    // failed read leaves the list and its selection as they were.
    step(
        [this, byNumber] {
            WaitCursor wait(this);
            return ReportAccounts::List(byNumber);
        },
        [this](const QList<ReportAccounts::Account>& accounts) {
            m_lstAccounts->clear();
            for (const ReportAccounts::Account& account : accounts)
                m_lstAccounts->addItem(account.accNo + u'\t' + account.accName);
            m_fraAccount->setVisible(true);
            m_fraAccount->raise();
        });
}

void frmReportsMenu::selectAccounts(int how)
{
    for (int i = 0; i < m_lstAccounts->count(); ++i) {
        QListWidgetItem* item = m_lstAccounts->item(i);
        // None makes each item false; Invert flips each; All makes each true.
        item->setSelected(how == SelectAll || (how == SelectInvert && !item->isSelected()));
    }
}

ReportOptions frmReportsMenu::ReadOptions() const
{
    ReportOptions o;
    o.dateFrom = m_dtFrom->date();
    o.dateTo = m_dtTo->date();
    // opt3 wins over opt2, which wins over opt1, so sortOption is 3, 2 or 1.
    o.sortOption = m_opt[2]->isChecked() ? 3 : m_opt[1]->isChecked() ? 2 : 1;
    o.pageBreaks = m_chkPageBreaks->isChecked() ? 1 : 0;
    o.level = m_chkLevel->isChecked() ? 1 : 0;
    o.summary = m_chkSummary->isChecked() ? 1 : 0;
    o.summary2 = m_chkSummary2->isChecked() ? 1 : 0;
    o.filter = m_txtFilter->text();
    for (int i = 0; i < m_lstAccounts->count(); ++i)
        if (m_lstAccounts->item(i)->isSelected())
            o.accounts << m_lstAccounts->item(i)->text().left(AccNoLength);
    // Only the ledger and document-list runs change this flag; every other report just receives
    // it.
    o.firstLedger = m_firstLedger;
    return o;
}

void frmReportsMenu::cmdPrint_Click()
{
    // A typed date that is no date runs no report under another one.
    if (!Controls::DateTaken(m_dtFrom) || !Controls::DateTaken(m_dtTo))
        return;
    const QString key = selectedKey();
    // key is taken by reference, which holds because Show calls this before cmdPrint_Click
    // returns.
    ReportRun::Show(this, [this, &key]() -> ReportResult {
        for (const Node& n : Tree) {
            if (n.report && key == QLatin1String(n.key))
                return n.report(*this);
        }
        // An empty result when no node with a report has this key.
        return {};
    });
}

ReportResult frmReportsMenu::PrintLedgers()
{
    AccountLedgerReport report(ReadOptions());
    ReportResult result = report.PrintLedgers();
    // Kept for the next ReadOptions, so the next run starts from the state this one ended in.
    m_firstLedger = report.FirstLedger();
    return result;
}

// Nothing in the program calls it outside a ledger run: it prints the one account as a ledger
// of its own.
ReportResult frmReportsMenu::PrintLedger(const QString& accNo)
{
    ReportOptions options = ReadOptions();
    // Replaces any accounts picked in the account panel with the single one given.
    options.accounts = QStringList{accNo};
    AccountLedgerReport report(options);
    ReportResult result = report.PrintLedgers();
    m_firstLedger = report.FirstLedger();
    return result;
}

ReportResult frmReportsMenu::RePrintReceipt()
{
    const QString number = AppInputBox.Show(txt("Tik kwitansienommer in|Type receipt number"),
                                            ReceiptReprint::ReceiptNumberLength, QString(), ProgramTitle());
    // An empty entry ends the reprint and returns an empty result.
    if (number.isEmpty())
        return {};
    return ReceiptReprint::Print(number);
}

// The saved reconciliation report chosen in the list, shown as it was saved.
ReportResult frmReportsMenu::RePrintReconReport()
{
    frmReconReprint list(this);
    // Filename is read once the list closes, whichever way it was closed.
    EntryServices::RunModal(list);
    return ReconReportReprint::Print(list.Filename());
}

ReportResult frmReportsMenu::CreateBrieweTable()
{
    ReportResult refused = LettersTable::Refill(ReadOptions());
    // "Klaar" shows only when Refill gave no message; a result with a message goes back to Show to
    // be put up there.
    if (!refused.hasMessage())
        Dialogue::current().Show({QStringLiteral("Klaar"), BoxCodes::OkOnly, QStringLiteral("Briewe"), BoxCodes::Captions::Platform});
    return refused;
}

// No tree node reaches the document lists; they print the selected accounts of lstAccounts.
ReportResult frmReportsMenu::PrintOthDocLists()
{
    const ReportOptions options = ReadOptions();
    ReportResult result = DocumentListReport::Print(options);
    // Clears the flag only when accounts were chosen.
    if (!options.accounts.isEmpty())
        m_firstLedger = false;
    return result;
}

// One account's documents as a printout of its own.
ReportResult frmReportsMenu::PrintOthDocList(const QString& accNo)
{
    ReportOptions options = ReadOptions();
    options.accounts = QStringList{accNo};
    return DocumentListReport::Print(options);
}

ReportResult frmReportsMenu::PrintMEMStatement()
{
    // Sets the mode before the pick window shows; the statement's report then reads the options.
    frmPickMember::setMode(1);
    frmPickMember::ShowModal(this);
    return MemberStatementReport::Print(ReadOptions());
}

ReportResult frmReportsMenu::PrintContributionsRegister()
{
    frmPickMember::setMode(1);
    frmPickMember::ShowModal(this);
    return ContributionsRegisterReport::Print();
}

ReportResult frmReportsMenu::TestPrint()
{
    // Prints two pages with test headers and a three-column row; no node in Tree reaches it.
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setHeader(QStringLiteral("Test header 1"));
    vp.NewPage();
    vp.setHeader(QStringLiteral("Test header 2"));
    vp.NewPage();
    vp.AddTableCells(QStringLiteral("<1440|<1440|>1440"), {}, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("3")});
    return out.Finish();
}
