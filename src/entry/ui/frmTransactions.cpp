#include "entry/ui/frmTransactions.h"

#include "entry/LedgerViewRules.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmPrevTrans.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmTransactionNew.h"
#include "entry/ui/frmTransactionShow.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/EnterActs.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "ledger/ui/frmAccountBudget.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/db/ReadScope.h"
#include "platform/format/Format.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace LedgerViewRules;

namespace {

// The view tells an engine error in the platform's own box.
const EngineError::Box ErrorBox{.style = BoxCodes::Exclamation, .captions = BoxCodes::Captions::Platform};

const QColor BalanceBelowZero(255, 0, 0);
const QColor BalanceZeroOrAbove(0, 0, 255);

const ToolButton Buttons[] = {{"Account", "Kies Rekening|Choose Account", "RedBook"},
                              {"Budget", "Begroting|Budget", "Clipboard"},
                              {"Cheque", "Tjek|Cheque", "ChequePen"},
                              {"Receipt", "Kwitansie|Receipt", "Note"},
                              {"Journal", "Joernaal|Journal", "Ledger"},
                              {"Deposit", "Deposito|Deposit", "Money"},
                              {"Recon", "Rekonsiliasie|Reconcilliation", "Scale"},
                              {"PrevTrans", "Onverrekende transaksies|Uncleared transactions", "RedBook"},
                              {"Filter", "", ""},
                              {"Exit", "Maak Vorm Toe|Close Form", "Door"}};

} // namespace

frmTransactions::frmTransactions(QWidget* parent)
    : Form<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmTransactions"));
    setWindowTitle(QStringLiteral("Transaksies|Transactions"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 480);

    m_toolbar = FormToolbar::New(this, Buttons, [this](const QString& key) { toolbarClick(key); });
    // Until the account is read nothing it or the rights would not allow is offered.
    EnableButtons();
    m_chkBalance = new QCheckBox(QStringLiteral("Lopende saldo|Running balance"), m_toolbar);
    m_chkBalance->setObjectName(QStringLiteral("chkBalance"));
    m_chkBalance->setChecked(true);
    m_toolbar->addWidget(m_chkBalance);
    // Unticking blanks the balances, ticking shows them again: a repaint, no new query.
    connect(m_chkBalance, &QCheckBox::clicked, this, [this] { m_grid->Refresh(); });

    // The view only reads, and only the rows on screen (LedgerRows).
    m_data = Controls::HiddenData(this, "datTrans", dbOpenSnapshot);
    m_rows = std::make_shared<LedgerRows>();
    m_data->model()->setRowSource(m_rows);
    m_grid = Controls::Grid(this, "tdbGrid", m_data);
    m_grid->setUnboundColumnFetch([this](int row, int column) { return unboundCell(row, column); });
    m_grid->setCellStyleHook([this](int row, int column, GridBase::CellStyle& style) {
        if (column != BalanceColumn)
            return;
        const bool shown = m_chkBalance->isChecked();
        style.fore = shown && m_rows->Balances().At(row).isNegative() ? BalanceBelowZero : BalanceZeroOrAbove;
    });
    m_grid->setCellTipsHook([this](int row, int) {
        return vb::Format(m_data->model()->value(row, QStringLiteral("TDate")), QStringLiteral("Short Date"));
    });
    connect(m_grid, &DataGrid::HeadClick, this, &frmTransactions::headClick);
    connect(m_grid, &DataGrid::DblClick, this, &frmTransactions::dblClick);
    EnterActs::AsDoubleClick(m_grid, [this] { dblClick(); });
    connect(m_grid, &DataGrid::MouseUp, this, &frmTransactions::mouseUp);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_panel1 = new QLabel(m_statusBar);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_panel1, 1);

    m_mnuRightClick = new QMenu(QStringLiteral(">>>"), this);
    m_mnuRightClick->setObjectName(QStringLiteral("mnuRightClick"));
    m_mnuRcPrint = m_mnuRightClick->addAction(QStringLiteral("&Herdruk kwitansie|&Reprint receipt"));
    m_mnuRcPrint->setObjectName(QStringLiteral("mnuRcPrint"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_statusBar);
}

frmTransactions::~frmTransactions() = default;

frmTransactions::BusyScope::BusyScope(frmTransactions& view)
    : m_view(view)
{
    ++m_view.m_busy;
}

frmTransactions::BusyScope::~BusyScope()
{
    if (--m_view.m_busy > 0 || !m_view.m_closePending)
        return;
    m_view.m_closePending = false;
    // After the slot has returned, never inside it.
    QMetaObject::invokeMethod(&m_view, &frmTransactions::closeWhenLeft, Qt::QueuedConnection);
}

void frmTransactions::closeEvent(QCloseEvent* event)
{
    if (m_busy > 0) {
        m_closePending = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmTransactions::closeWhenLeft()
{
    // Made the active child window again while its dialog ran: the user came back to it.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
        return;
    unload();
}

void frmTransactions::BeforeTranslation()
{
    setWindowTitle(QStringLiteral("Transaksies|Transactions - ") + m_accNo);
}

void frmTransactions::Form_Load()
{
    m_mnuRcPrint->setText(txt("&Herdruk kwitansie|&Reprint receipt"));
    SetupGrid();
    // Without an open database there is no ledger to show.
    if (!MainDatabase)
        return;
    SetupToolbar();
    // The cursor shows work until the view has its rows.
    WaitCursor wait;
    m_data->setDatabaseName(MainDatabase->Name());
    // An engine error: the form kit tells it once and closes the view.
    showAccount(readAccount(m_accNo));
}

void frmTransactions::SetupToolbar()
{
    EnableButtons();
    FormToolbar::SetPictures(m_toolbar, Buttons);
}

void frmTransactions::EnableButtons()
{
    const QMap<QString, bool> states = ButtonStates(m_accType, CurrentUser);
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        FormToolbar::Enable(m_toolbar, it.key(), it.value());
}

void frmTransactions::SetupGrid()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_grid->setColumns({{txt("Datum|Date"), QStringLiteral("TDate"), centre, QStringLiteral("Short Date"), {}, true, false, 80},
                        {txt("Tipe|Type"), QStringLiteral("TType"), centre, {}, {}, true, false, 40},
                        {txt("Dok Nr|Doc No"), QStringLiteral("DocNo"), left, {}, {}, true, false, 70},
                        {txt("Status"), QStringLiteral("Status"), centre, {}, {}, true, false, 50},
                        {txt("Debiet|Debit"), QString(), right, QStringLiteral("0.00; ; "), {}, true, false, 90},
                        {txt("Krediet|Credit"), QString(), right, QStringLiteral(" ;0.00; "), {}, true, false, 90},
                        {txt("Saldo|Balance"), QString(), right, BalanceFormat(), {}, true, false, 110},
                        {txt("Detail"), QStringLiteral("TDetail"), left, {}, {}, true, false, 0}});
    Controls::PresentList(*m_grid);
}

QVariant frmTransactions::unboundCell(int row, int column) const
{
    switch (column) {
    case DebitColumn:
        return DebitCell(m_data->model()->value(row, QStringLiteral("Amount")));
    case CreditColumn:
        return CreditCell(m_data->model()->value(row, QStringLiteral("Amount")));
    case BalanceColumn:
        if (!m_chkBalance->isChecked())
            return QString();
        return QVariant::fromValue(m_rows->Balances().At(row));
    default:
        return QVariant();
    }
}

bool frmTransactions::allows(const QString& key) const
{
    return Allows(key, m_accType, CurrentUser);
}

WindowSteps::Reread frmTransactions::reread()
{
    return {.box = ErrorBox, .window = this};
}

frmTransactions::Rows frmTransactions::readRows(const QString& accNo, const QString& order, Stand stand,
                                                const QString& tno) const
{
    Rows rows{LedgerRows::Read(accNo, order)};
    rows.standOn = tno.isEmpty() ? -1 : rows.lines.Find(tno);
    if (rows.standOn < 0)
        rows.standOn = stand == Stand::First ? 0 : rows.lines.Count() - 1;
    // What the screen shows of them is read now, not while it is painted.
    rows.lines.ReadAround(rows.standOn, height() / qMax(1, m_grid->verticalHeader()->defaultSectionSize()) + 1);
    return rows;
}

frmTransactions::Account frmTransactions::readAccount(const QString& accNo) const
{
    ReadScope read(MainDatabase);
    clsAccount account;
    account.TFetch(QVariant(accNo));
    return {accNo, account.AccType(), Caption(account.AccNo(), account.AccName()), BudgetText(accNo),
            readRows(accNo, DateOrder(), Stand::Last)};
}

void frmTransactions::showAccount(Account read)
{
    // All is read: the view moves to the account whole, never half.
    m_accNo = read.accNo;
    m_accType = read.type;
    EnableButtons();
    showRows(std::move(read.rows));
    setWindowTitle(read.caption);
    m_panel1->setText(read.budget);
}

void frmTransactions::showRows(Rows rows)
{
    m_rows->Show(std::move(rows.lines));
    m_data->Refresh();
    m_grid->Refresh();
    m_data->setCurrentRow(rows.standOn);
}

bool frmTransactions::requery(const QString& order, Stand stand, const QString& tno)
{
    return reread()([&] { return readRows(m_accNo, order, stand, tno); },
                    [&](Rows rows) { showRows(std::move(rows)); });
}

bool frmTransactions::Setupdata(const QString& accNo)
{
    return reread()([&] { return readAccount(accNo); }, [&](Account read) { showAccount(std::move(read)); });
}

void frmTransactions::GetBudget()
{
    reread()([&] { return BudgetText(m_accNo); }, [&](const QString& budget) { m_panel1->setText(budget); });
}

bool frmTransactions::RefreshData()
{
    return requery(m_rows->Order(), Stand::Last);
}

void frmTransactions::headClick(int column)
{
    BusyScope busy(*this);
    requery(SortClause(column), Stand::First);
}

void frmTransactions::toolbarClick(const QString& key)
{
    // Closing the view is the one action that must not wait for itself.
    if (key == QLatin1String("Exit")) {
        unload();
        return;
    }
    // A button no type or right switches.
    if (key == QLatin1String("Filter")) {
        FilterData();
        return;
    }
    // Asked again here, whatever the toolbar shows: a button enabled before the account was
    // read, or under rights since withheld, does nothing.
    if (!allows(key))
        return;
    BusyScope busy(*this);
    if (key == QLatin1String("Account")) {
        // A picker closed without a pick leaves the view on its account.
        const std::optional<EntryServices::PickedAccount> picked = EntryServices::PickAccount(this);
        if (!picked)
            return;
        // Refused by the file, the view stays on its account with its buttons and rows.
        Setupdata(picked->accNo);
    } else if (key == QLatin1String("Budget")) {
        frmAccountBudget budget(this);
        budget.setAccNo(m_accNo);
        EntryServices::RunModal(budget);
        // One whose load the file refused has said so and stored nothing.
        if (!budget.LoadRefused())
            GetBudget();
    } else if (!EntryType(key).isEmpty()) {
        openEntry(key);
    } else if (key == QLatin1String("Recon")) {
        // Modeless, beside the main window, so it outlives this view; its placeholders show
        // here at once. One whose load the file refused has said so and added none.
        const frmRecon* recon = frmRecon::Open(m_accNo, window());
        if (recon && !recon->LoadRefused())
            RefreshData();
    } else if (key == QLatin1String("PrevTrans")) {
        frmPrevTrans items(this);
        items.setAccNo(m_accNo);
        EntryServices::RunModal(items);
    }
}

void frmTransactions::openEntry(const QString& key)
{
    if (!allows(key))
        return;
    bool refused = false;
    {
        frmTransactionNew entry(this);
        entry.setTType(EntryType(key));
        entry.setAccNo(m_accNo);
        EntryServices::RunModal(entry);
        // An entry whose load the file refused has said so and posted nothing.
        refused = entry.LoadRefused();
    }
    if (!refused)
        RefreshData();
}

void frmTransactions::dblClick()
{
    BusyScope busy(*this);
    if (m_data->RecordCount() == 0 || m_grid->Row() < 0)
        return;
    const QString tno = m_data->Value(QStringLiteral("TNo")).toString();
    const std::optional<qint32> number = WholeTNo(tno);
    if (!number)
        return;
    bool refused = false;
    {
        frmTransactionShow detail(this);
        detail.setTNo(*number);
        EntryServices::RunModal(detail);
        refused = detail.LoadRefused();
    }
    // Back on the transaction; without it the view stands on its last row.
    if (!refused)
        requery(m_rows->Order(), Stand::Last, tno);
}

bool frmTransactions::fetchCurrent(clsTransaction& t)
{
    if (m_data->RecordCount() == 0 || m_grid->Row() < 0)
        return false;
    // A reconciliation's placeholder is no stored transaction.
    const std::optional<qint32> number = WholeTNo(m_data->Value(QStringLiteral("TNo")));
    if (!number)
        return false;
    try {
        t.TFetch(*number);
    } catch (const DaoError& e) {
        showError(e);
        return false;
    }
    return true;
}

void frmTransactions::mouseUp(Qt::MouseButton button, const QPoint& position)
{
    if (button != Qt::RightButton)
        return;
    BusyScope busy(*this);
    QApplication::processEvents();
    clsTransaction t;
    if (!fetchCurrent(t) || t.TType() != QLatin1String("R"))
        return;
    if (EntryServices::RunPopup(*m_mnuRightClick, m_grid->viewport()->mapToGlobal(position)) == m_mnuRcPrint)
        mnuRcPrint_Click();
}

void frmTransactions::mnuRcPrint_Click()
{
    clsTransaction t;
    if (!fetchCurrent(t))
        return;
    try {
        // A reprint, whatever the receipt option says.
        t.PrintReceipt(true);
    } catch (const DaoError& e) {
        showError(e);
    }
}

void frmTransactions::unload()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        QWidget::close();
}

void frmTransactions::showError(const DaoError& error)
{
    BusyScope busy(*this);
    WindowSteps::ShowEngineError(error, ErrorBox);
}
