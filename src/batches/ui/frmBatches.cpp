/*
 * A window for working on batches of transactions. The upper toolbar and the list on the left act
 * on batches, with the chosen batch's debit and credit totals at the right of the toolbar. The
 * lower toolbar and the bottom grid act on that batch's transactions, and the grid on the right
 * shows the lines of the transaction the bottom grid stands on. Every read goes through reread,
 * which marks it as following either a write or a plain choice. m_shownBatch and
 * m_shownTransaction record what the lists were last read for, so a move in a list reads again
 * only when it lands somewhere new. Form_Load must read the lists before it connects their
 * Reposition signals.
 */
#include "batches/ui/frmBatches.h"

#include "batches/BatchPrintout.h"
#include "batches/ui/frmPostBatch.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmBatchTransaction.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "foundation/preview/frmReport.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first text of each button is the key batchToolbarClick compares, and SetupToolbar takes the
// buttons' pictures from this same table.
const ToolButton BatchButtons[] = {{"Add", "Nuwe bondel|New batch", "Add"},
                                   {"Edit", "Verander naam|Change name", "Edit"},
                                   {"Delete", "Verwyder bondel|Delete batch", "Delete"},
                                   {"Run", "Bondel lopie|Batch run", "Run"},
                                   {"Print", "", "Printer"},
                                   {"Exit", "Maak vorm toe|Close form", "Door"}};

// The keys that toolbarClick compares; Edit and Delete are also the keys enableForTransactions
// switches on and off.
const ToolButton TransButtons[] = {{"Cheque", "Tjek|Cheque", "ChequePen"},     {"Receipt", "Kwitansie|Receipt", "Note"},
                                   {"Journal", "Joernaal|Journal", "Ledger"},  {"Deposit", "Deposito|Deposit", "Money"},
                                   {"Edit", "Redigeer|Edit", "Edit"},          {"Delete", "Verwyder|Delete", "Delete"},
                                   {"tag", "Merk almal|Tag all", "tag"},       {"untag", "Merk niks|Untag all", "untag"},
                                   {"flip", "Keer om|Flip", "flip"}};

// The columns of the transaction grid, the fields of BatchManager::TransFields in their order.
enum TransColumn { PostColumn, TypeColumn, DocNoColumn, WardColumn, AccNoColumn, AmountColumn, DetailColumn };
// Batches.BatchName and the document number the double-click takes; a narrower column in
// the open file takes less.
constexpr int BatchNameLength = 50;
constexpr int DocNoLength = 15;
// The panel of the batch list and the lines grid (2355 twips).
constexpr int PanelHeight = 157;

// Moves the list back onto the row whose field holds the value, when there is one; false when
// none does.
bool goBack(DataControl& list, const QString& field, const QString& value)
{
    // A row that is not found comes back negative. The list is moved only to a row other than the
    // one it stands on.
    const int row = list.RowWhere(field, value);
    if (row >= 0 && row != list.currentRow())
        list.setCurrentRow(row);
    return row >= 0;
}

// Shown on its own when a transaction button is clicked with no batch chosen, and as the lead of
// engine errors in toolbarClick.
const char* const ChooseBatchFirst = "Kies eers 'n bondel|First choose a batch";

// Red marks credits, both the credit total and the negative amounts in the transaction grid; black
// is used for everything else.
const QColor CreditText(255, 0, 0);
const QColor OtherText(0, 0, 0);

// Caps a typed length at the column's width in the open file; a width of zero or less keeps the
// given length. For example, 50 for a BatchName column 40 wide gives 40.
int fittedLength(int length, const char* table, const char* column)
{
    const int width = modCommon::ColumnWidth(QString::fromLatin1(table), QString::fromLatin1(column));
    return width > 0 ? std::min(length, width) : length;
}

// An expanding blank, so the widgets added after it sit at the toolbar's right end.
QWidget* stretch(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return w;
}

// A batch total in the toolbar, in its colour.
QLineEdit* totalBox(QWidget* parent, const char* name, const QColor& color)
{
    QLineEdit* box = Controls::ReadOnlyBox(parent, name);
    box->setText(QStringLiteral("0.00"));
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(141);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, color);
    box->setPalette(p);
    return box;
}

} // namespace

// Without a kind, the window lists ordinary batches.
frmBatches::frmBatches(QWidget* parent)
    : frmBatches(BatchManager::Kind::Ordinary, parent)
{
}

// Builds the toolbars and grids but reads nothing; Form_Load does the first reads.
frmBatches::frmBatches(BatchManager::Kind kind, QWidget* parent)
    : Form<QWidget>(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("frmBatches"));
    setWindowTitle(QStringLiteral("Bondels|Batches"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(641, 435);

    m_batchToolbar = FormToolbar::New(this, BatchButtons, [this](const QString& key) { batchToolbarClick(key); },
                                      QStringLiteral("BatchToolbar"));
    // Debit total first, then credit, both pushed to the right by the stretch added before them.
    m_txtDrTotal = totalBox(m_batchToolbar, "txtDrTotal", OtherText);
    m_txtCrTotal = totalBox(m_batchToolbar, "txtCrTotal", CreditText);
    m_batchToolbar->addWidget(stretch(m_batchToolbar));
    m_batchToolbar->addWidget(m_txtDrTotal);
    m_batchToolbar->addWidget(m_txtCrTotal);

    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedHeight(PanelHeight);
    // The lists read only: snapshots spare the per-row keys of an updatable set. The batch
    // list is a dynaset, so its row can be written.
    m_datBatches = Controls::HiddenData(picture1, "datBatches", dbOpenDynaset);
    m_datTrans = Controls::HiddenData(picture1, "datTrans", dbOpenSnapshot);
    m_datSplits = Controls::HiddenData(picture1, "datSplits", dbOpenSnapshot);
    m_tdbgBatches = Controls::Grid(picture1, "TDBGBatches", m_datBatches);
    m_tgSplits = Controls::Grid(picture1, "tgSplits", m_datSplits);
    auto* panel = new QHBoxLayout(picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    // The stretch factors share the panel's width between the batch list and the lines grid in the
    // ratio 5865 to 3315.
    panel->addWidget(m_tdbgBatches, 5865);
    panel->addWidget(m_tgSplits, 3315);

    m_toolbar = FormToolbar::New(this, TransButtons, [this](const QString& key) { toolbarClick(key); });
    auto* text2 = new QLabel(QStringLiteral("Soek na Lid Nr|Find member no"), m_toolbar);
    text2->setObjectName(QStringLiteral("Text2"));
    text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text1 = new QLineEdit(m_toolbar);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFixedWidth(45);
    // Through eventFilter, Return or Enter in this box runs findMember.
    m_text1->installEventFilter(this);
    m_toolbar->addWidget(stretch(m_toolbar));
    m_toolbar->addWidget(text2);
    m_toolbar->addWidget(m_text1);

    m_tdbGrid = Controls::Grid(this, "tdbGrid", m_datTrans);
    // What needs a listed transaction waits for a list that was read.
    enableForTransactions(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_batchToolbar);
    layout->addWidget(picture1);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_tdbGrid, 1);

    connect(m_tdbGrid, &DataGrid::DblClick, this, &frmBatches::tdbGrid_DblClick);
    connect(m_tdbGrid, &DataGrid::HeadClick, this, &frmBatches::tdbGrid_HeadClick);
    // Only the amount column is coloured: red when the row's Amount is negative, black otherwise.
    m_tdbGrid->setCellStyleHook([this](int row, int column, GridBase::CellStyle& style) {
        if (column == AmountColumn)
            style.fore = m_datTrans->model()->value(row, QStringLiteral("Amount")).value<Currency>().isNegative() ? CreditText
                                                                                                              : OtherText;
    });
}

frmBatches::~frmBatches() = default;

void frmBatches::Form_Load()
{
    SetupToolbar();
    // Without an open database there are no batches to show. Refused, the window is never shown
    // empty: the form kit says so once and closes it.
    if (MainDatabase) {
        // The batches are read first, because readTransactions takes the batch the list stands on,
        // and readSplits takes the transaction that read leaves current.
        readBatches();
        showTransactions(readTransactions(BatchManager::TransQuery()));
        readSplits();
    }
    // The grids get their columns whether or not a database is open.
    SetupGrids();
    // From here on a move in a list is the user's choice, which reads what it needs.
    connect(m_datBatches, &DataControl::Reposition, this, &frmBatches::batchChanged, Qt::UniqueConnection);
    // Qt::UniqueConnection refuses a second identical connection, so loading again does not make
    // one move read twice.
    connect(m_datTrans, &DataControl::Reposition, this, &frmBatches::FetchSplits, Qt::UniqueConnection);
}

void frmBatches::SetupToolbar()
{
    FormToolbar::SetPictures(m_batchToolbar, BatchButtons);
    FormToolbar::SetPictures(m_toolbar, TransButtons);
}

void frmBatches::SetupGrids()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Three sections, for positive, negative and zero amounts. The negative section has no minus
    // sign, so -12.5 shows as 12.50 CR or 12.50 KT.
    const QString amount = txt("0.00 DT;0.00 KT;0.00|0.00 DR;0.00 CR;0.00");
    m_tdbgBatches->setColumns({{txt("Bondel nr|Batch no"), QStringLiteral("BatchNo"), left, {}, {}, true, false, 80},
                               {txt("Laaste lopie|Last run"), QStringLiteral("LastPost"), centre, QStringLiteral("Short Date"),
                                {}, true, false, 90},
                               {txt("Bondel naam|Batch name"), QStringLiteral("BatchName"), left, {}, {}, true, false, 0}});
    m_tgSplits->setColumns({{txt("Detail"), QStringLiteral("AccName"), left, {}, {}, true, false, 130},
                            {txt("Bedrag|Amount"), QStringLiteral("Amount"), right, amount, {}, true, false, 0}});
    // The grids show only: the tag and the document number change through a double-click.
    m_tdbGrid->setColumns({{txt("Pos|Post"), QStringLiteral("Post"), centre, {}, {QStringLiteral("\u2714"), QString()}, true, false, 40},
                           {txt("Tipe|Type"), QStringLiteral("TType"), centre, {}, {}, true, false, 40},
                           {txt("Dok Nr|Doc No"), QStringLiteral("DocNo"), left, {}, {}, true, false, 80},
                           {txt("Wyk|District"), QStringLiteral("Wyk"), left, {}, {}, true, false, 70},
                           {txt("Rekening nr|Account no"), QStringLiteral("AccNo"), centre, {}, {}, true, false, 90},
                           {txt("Bedrag|Amount"), QStringLiteral("Amount"), right, amount, {}, true, false, 110},
                           {txt("Detail"), QStringLiteral("TDetail"), left, {}, {}, true, false, 0}});
    for (DataGrid* grid : {m_tdbgBatches, m_tgSplits, m_tdbGrid})
        Controls::PresentList(*grid);
}

void frmBatches::readBatches()
{
    m_datBatches->setDatabaseName(MainDatabase->Name());
    // The kind given to the constructor chooses which batches the list holds.
    m_datBatches->setRecordSource(BatchManager::BatchListQuery(m_kind));
    m_datBatches->Refresh();
}

// After a write, the step is marked as closing the window. After a choice, the step carries
// putBack, which returns each list to the row it was last read for.
WindowSteps::Reread frmBatches::reread(Following following)
{
    if (following == Following::Write)
        return {.window = this, .closesWindow = true};
    return {.putBack = [this] { putBack(); }, .window = this};
}

void frmBatches::putBack()
{
    // The lists' details stand, so each list goes back to the row they belong to; a move back
    // reads nothing. A batch no longer listed leaves nothing its transactions could be worked
    // on under.
    if (!goBack(*m_datBatches, QStringLiteral("BatchNo"), m_shownBatch))
        enableForTransactions(false);
    // A transaction that is no longer listed leaves the list where it is.
    goBack(*m_datTrans, QStringLiteral("TNo"), m_shownTransaction);
}

std::optional<QString> frmBatches::currentBatch() const
{
    // An empty list has no current row, so no batch is chosen.
    if (m_datBatches->currentRow() < 0)
        return std::nullopt;
    return m_datBatches->Value(QStringLiteral("BatchNo")).toString();
}

QString frmBatches::currentBatchValue(const QString& field) const
{
    // Empty when no batch is chosen.
    return currentBatch() ? m_datBatches->Value(field).toString() : QString();
}

// The type is ignored: every new or edited entry in this window gets an empty main account.
QString frmBatches::entryControlAcc(const QString&) const
{
    // Ordinary batches fix no main account.
    return QString();
}

void frmBatches::enableTransButton(const char* key, bool on)
{
    FormToolbar::Enable(m_toolbar, QString::fromLatin1(key), on);
}

void frmBatches::batchChanged()
{
    // Reads only when the list has moved to a batch other than the one listed. Having no batch
    // compares as an empty number, so a move back onto the listed batch reads nothing.
    if (currentBatch().value_or(QString()) != m_shownBatch)
        SetupTransData();
}

// Run sits on the batch toolbar but goes with these: it is only enabled while the listed batch
// shows at least one transaction.
void frmBatches::enableForTransactions(bool any)
{
    FormToolbar::Enable(m_toolbar, QStringLiteral("Edit"), any);
    FormToolbar::Enable(m_toolbar, QStringLiteral("Delete"), any);
    FormToolbar::Enable(m_batchToolbar, QStringLiteral("Run"), any);
}

void frmBatches::SetupTransData(Following following)
{
    listTransactions(following, BatchManager::TransQuery());
}

void frmBatches::listTransactions(Following following, const QString& query, const QString& stayOn)
{
    // The read step may also move the list onto stayOn. The show step takes the totals from that
    // same read, so the list and the totals shown always belong together.
    reread(following)(
        [&] {
            const BatchManager::Totals totals = readTransactions(query);
            if (!stayOn.isEmpty())
                m_datTrans->FindFirst(BatchManager::TransactionCriterion(stayOn));
            return totals;
        },
        [this](const BatchManager::Totals& totals) { showTransactions(totals); });
}

BatchManager::Totals frmBatches::readTransactions(const QString& query)
{
    // With no batch chosen, the totals keep their default values and the query is given an empty
    // batch number.
    const std::optional<QString> batchNo = currentBatch();
    BatchManager::Totals totals;
    if (batchNo)
        totals = BatchManager::BatchTotals(*batchNo);
    // Last: the list takes its new rows only once they are read.
    m_datTrans->setDatabaseName(MainDatabase->Name());
    m_datTrans->setRecordSource(query, {batchNo.value_or(QString())});
    m_datTrans->Refresh();
    return totals;
}

void frmBatches::showTransactions(const BatchManager::Totals& totals)
{
    // Recorded only after the read, so batchChanged and putBack compare against the batch that is
    // actually listed.
    m_shownBatch = currentBatch().value_or(QString());
    m_tdbGrid->Refresh();
    // The buttons that need a listed transaction follow whether the read found any rows.
    enableForTransactions(m_datTrans->RecordCount() > 0);
    showTotals(totals);
}

void frmBatches::showTotals(const BatchManager::Totals& totals)
{
    m_txtDrTotal->setText(BatchManager::DebitText(totals.debits));
    m_txtCrTotal->setText(BatchManager::CreditText(totals.credits));
}

void frmBatches::FetchSplits()
{
    // A transaction's lines never change under its number (a change stores it anew under
    // another), so the lines shown stand while the list stands on it.
    const QString tNo = m_datTrans->currentRow() < 0 ? QString() : m_datTrans->Value(QStringLiteral("TNo")).toString();
    // Only a move to another transaction, or off every row (an empty number), reads the lines
    // again.
    if (tNo != m_shownTransaction)
        reread(Following::Choice)([this] { readSplits(); });
}

void frmBatches::readSplits()
{
    const QString tNo = m_datTrans->currentRow() < 0 ? QString() : m_datTrans->Value(QStringLiteral("TNo")).toString();
    m_datSplits->setDatabaseName(MainDatabase->Name());
    m_datSplits->setRecordSource(BatchManager::SplitsQuery(), {tNo});
    m_datSplits->Refresh();
    // Stored last, so FetchSplits compares against the lines that were actually read.
    m_shownTransaction = tNo;
}

void frmBatches::requeryBatches(const QString& stayOn, Following following)
{
    // A batch the list moves to lists its transactions as it moves, in the same read.
    reread(following)([&] {
        m_datBatches->Refresh();
        // Without stayOn, the list stands wherever Refresh left it.
        if (!stayOn.isEmpty())
            m_datBatches->FindFirst(BatchManager::BatchCriterion(stayOn));
    });
}

void frmBatches::batchToolbarClick(const QString& key)
{
    // Engine errors from any batch action end here as a message and go no further.
    try {
        if (key == QLatin1String("Add"))
            AddNewBatch();
        else if (key == QLatin1String("Edit"))
            EditBatchName();
        else if (key == QLatin1String("Delete"))
            DeleteBatch();
        else if (key == QLatin1String("Run"))
            RunBatch();
        else if (key == QLatin1String("Print"))
            PrintBatch();
        else if (key == QLatin1String("Exit"))
            unload();
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
    }
}

void frmBatches::AddNewBatch()
{
    // The longest name allowed is 50 characters, or less where the column in the open file is
    // narrower.
    const QString name = AppInputBox.Show(txt("Tik nuwe bondelnaam in|Type new batch name"),
                                          fittedLength(BatchNameLength, "Batches", "BatchName"),
                                          txt("Nuwe bondelnaam|New batch name"), ProgramTitle());
    // An empty answer, whether cancelled or blank, adds nothing.
    if (name.isEmpty())
        return;
    // A refused outcome has been shown by ShowOutcome, and nothing is read again.
    if (!ShowOutcome(BatchManager::AddBatch(name)))
        return;
    // The list reads its rows once per query: the new batch shows after reading it again.
    requeryBatches(currentBatch().value_or(QString()), Following::Write);
}

void frmBatches::EditBatchName()
{
    const std::optional<QString> batchNo = currentBatch();
    if (!batchNo)
        return;
    const QString name = AppInputBox.Show(txt("Tik nuwe bondelnaam in|Type new batch name"),
                                          fittedLength(BatchNameLength, "Batches", "BatchName"),
                                          m_datBatches->Value(QStringLiteral("BatchName")).toString(), ProgramTitle());
    if (name.isEmpty())
        return;
    Following following = Following::Write;
    try {
        // False means the name is taken. Nothing was written, so the lists are not read again.
        if (!BatchManager::RenameBatch(*batchNo, name)) {
            nameTaken();
            return;
        }
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        // After a failed write, the lists are read again as after a choice.
        following = Following::Choice;
    }
    // The list stays on the renamed batch.
    requeryBatches(*batchNo, following);
}

void frmBatches::nameTaken() const
{
    ShowOutcome(BatchManager::NameTaken());
}

void frmBatches::DeleteBatch()
{
    const std::optional<QString> batchNo = currentBatch();
    if (!batchNo)
        return;
    if (!SureQuestion::Ask())
        return;
    const Outcome deleted = BatchManager::DeleteBatch(*batchNo);
    // Read again with no row to stay on, since the deleted batch is gone.
    if (ShowOutcome(deleted))
        requeryBatches(QString(), Following::Write);
}

void frmBatches::RunBatch()
{
    // The dialog lives on the stack for the length of the run.
    frmPostBatch dialog(this);
    runIn(dialog);
}

void frmBatches::runIn(frmPostBatch& dialog)
{
    const std::optional<QString> batchNo = currentBatch();
    if (!batchNo)
        return;
    dialog.setBatchNo(*batchNo);
    dialog.setBatchName(m_datBatches->Value(QStringLiteral("BatchName")).toString());
    EntryServices::RunModal(dialog);
    // The new last run shows. The dialog closes with OK only when its run was not refused.
    requeryBatches(*batchNo, dialog.result() == QDialog::Accepted ? Following::Write : Following::Choice);
}

void frmBatches::PrintBatch()
{
    const std::optional<QString> batchNo = currentBatch();
    // The printout is made even with no batch chosen, from an empty number; the list is then read
    // again on the same batch.
    frmReport::Show(BatchPrintout::Print(batchNo.value_or(QString())));
    requeryBatches(batchNo.value_or(QString()), Following::Choice);
}

void frmBatches::toolbarClick(const QString& key)
{
    // Every button of this toolbar needs a chosen batch.
    if (!currentBatch()) {
        chooseBatchFirst();
        return;
    }
    try {
        if (key == QLatin1String("Cheque")) {
            // The letters C, R, J and D give the transaction type for cheque, receipt, journal and
            // deposit.
            newTransactions(QStringLiteral("C"));
        } else if (key == QLatin1String("Receipt")) {
            newTransactions(QStringLiteral("R"));
        } else if (key == QLatin1String("Journal")) {
            newTransactions(QStringLiteral("J"));
        } else if (key == QLatin1String("Deposit")) {
            newTransactions(QStringLiteral("D"));
        } else if (key == QLatin1String("Edit")) {
            EditTransaction();
        } else if (key == QLatin1String("Delete")) {
            DeleteTransaction();
        } else if (key == QLatin1String("tag")) {
            DoTags(BatchManager::TagAll);
        } else if (key == QLatin1String("untag")) {
            DoTags(BatchManager::UntagAll);
        } else if (key == QLatin1String("flip")) {
            DoTags(BatchManager::FlipAll);
        }
    } catch (const DaoError& e) {
        // The toolbar's own message, with the file's reason beside it.
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation, .lead = txt(ChooseBatchFirst) + u'\n'});
    }
}

void frmBatches::chooseBatchFirst() const
{
    AppMessageBox.Show(txt(ChooseBatchFirst), BoxCodes::Exclamation, ProgramTitle());
}

void frmBatches::newTransactions(const QString& tType)
{
    bool stored = false;
    {
        // The entry lives in its own block, so it is gone before the lists are read again.
        frmBatchTransaction entry(this);
        entry.setTType(tType);
        entry.setBatchNo(currentBatch().value_or(QString()));
        entry.setMode(frmBatchTransaction::NewMode);
        entry.setControlAcc(entryControlAcc(tType));
        EntryServices::RunModal(entry);
        // An entry that could read nothing has said so and stored nothing.
        if (entry.LoadRefused())
            return;
        stored = entry.Stored();
    }
    // A stored entry is read back as after a write; a cancelled one as after a choice.
    SetupTransData(stored ? Following::Write : Following::Choice);
}

bool frmBatches::listsCurrentBatch() const
{
    // True only when the transaction list has a row and was read for the batch now chosen, so Edit
    // and Delete never act on a row of another batch.
    return m_datTrans->currentRow() >= 0 && m_shownBatch == currentBatch().value_or(QString());
}

void frmBatches::EditTransaction()
{
    if (!listsCurrentBatch())
        return;
    bool stored = false;
    {
        frmBatchTransaction entry(this);
        entry.setBatchNo(currentBatch().value_or(QString()));
        // The transaction on the list's current row.
        entry.setTNo(m_datTrans->Value(QStringLiteral("TNo")).toString());
        entry.setMode(frmBatchTransaction::EditMode);
        entry.setControlAcc(entryControlAcc(QString()));
        EntryServices::RunModal(entry);
        if (entry.LoadRefused())
            return;
        stored = entry.Stored();
    }
    SetupTransData(stored ? Following::Write : Following::Choice);
}

void frmBatches::DeleteTransaction()
{
    if (!listsCurrentBatch())
        return;
    if (!SureQuestion::Ask())
        return;
    // Engine errors from the delete reach toolbarClick, which shows them and skips the read that
    // follows.
    BatchManager::DeleteTransaction(currentBatch().value_or(QString()), m_datTrans->Value(QStringLiteral("TNo")).toString());
    SetupTransData(Following::Write);
}

void frmBatches::DoTags(qint16 iState)
{
    const std::optional<QString> batchNo = currentBatch();
    if (!batchNo)
        return;
    // iState is one of TagAll, UntagAll or FlipAll, as passed by toolbarClick.
    BatchManager::DoTags(*batchNo, static_cast<BatchManager::TagState>(iState));
    // The list is read again in its present order; the totals follow the tags at once.
    listTransactions(Following::Write, m_datTrans->RecordSource());
}

void frmBatches::tdbGrid_DblClick()
{
    // Nothing happens when there is no current row or the click is on no grid row.
    if (m_datTrans->currentRow() < 0 || m_tdbGrid->Row() < 0)
        return;
    const int column = m_tdbGrid->Col();
    // Any column other than Post or Doc No opens the transaction for editing.
    if (column != PostColumn && column != DocNoColumn) {
        EditTransaction();
        return;
    }
    const QString tNo = m_datTrans->Value(QStringLiteral("TNo")).toString();
    // The batch number is taken from the clicked row itself, not from the batch list.
    const QString batchNo = m_datTrans->Value(QStringLiteral("BatchNo")).toString();
    try {
        if (column == PostColumn) {
            BatchManager::FlipTag(batchNo, tNo);
        } else {
            const QString docNo = AppInputBox.Show(txt("Tik dokument nr in|Type document no"),
                                                   fittedLength(DocNoLength, "BatchTransactions", "DocNo"), QString(),
                                                   ProgramTitle());
            // Cancel leaves the number as it was; an empty OK empties it.
            if (AppInputBox.Cancelled())
                return;
            BatchManager::SetDocNo(batchNo, tNo, docNo);
        }
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        // An engine error ends here, and nothing is read again.
        return;
    }
    // Read again in the default order, staying on the changed transaction; an order chosen by a
    // header click is not kept.
    listTransactions(Following::Write, BatchManager::TransQuery(), tNo);
}

void frmBatches::tdbGrid_HeadClick(int column)
{
    // The column is an index into TransFields, which runs in the grid's column order; an index out
    // of range does nothing.
    if (column < 0 || column >= BatchManager::TransFields().size())
        return;
    // Refused, the list keeps its order.
    const bool sorted = reread(Following::Choice)([&] {
        // Sorted by the clicked column's field, still for the batch that is listed.
        m_datTrans->setRecordSource(BatchManager::TransQuery(BatchManager::TransFields().at(column)), {m_shownBatch});
        m_datTrans->Refresh();
    });
    if (sorted)
        m_tdbGrid->Refresh();
}

bool frmBatches::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            findMember();
            // Consumed, so the key goes no further.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBatches::findMember()
{
    // Matches the typed text against LidNr. When no row matches, the list goes to its first row
    // and the program beeps.
    const int row = m_datTrans->RowWhere(QStringLiteral("LidNr"), m_text1->text());
    if (row >= 0) {
        m_datTrans->setCurrentRow(row);
        return;
    }
    m_datTrans->MoveFirst();
    EntryServices::Beep();
}

void frmBatches::unload()
{
    // Inside an MDI area, the sub-window that holds the form is closed; standing alone, the form
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        QWidget::close();
}
