/*
 * Fills EntryDialog's hooks for batch entry. LoadEntry, called once per showing, either reads one
 * stored batch transaction into the boxes and both grids or starts a blank one. cmdPost_Click
 * checks and saves, then closes in edit mode or starts the next new entry. When a control account
 * is set, it fills and locks the main line of a new entry. The "Use promises" button replaces the
 * splits with the member's pledges and sets the main amount to their total. Every start or load
 * ends with RememberEntry, so closing compares against that state.
 */
#include "entry/ui/frmBatchTransaction.h"

#include "entry/BatchEntry.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "ledger/TLines.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The row of the form grid that holds the member number and its "..." button.
constexpr int MemberRow = 2;

void writeLine(GridArray& lines, int row, const QString& accNo, const QString& accName, const QVariant& amount)
{
    lines.setValue(row, TransactionEntry::AccNoColumn, accNo);
    lines.setValue(row, TransactionEntry::NameColumn, accName);
    lines.setValue(row, TransactionEntry::AmountColumn, amount);
}

} // namespace

frmBatchTransaction::frmBatchTransaction(QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmBatchTransaction"));
    setWindowTitle(QStringLiteral("Bondel transaksie|Batch transaction"));
    resize(560, 420);

    // The document number is never typed here; the box only carries an edited one to its save.
    newDocNoBox(QStringLiteral("Tjek nr|Cheque no"));
    m_lblDocNo->hide();
    m_txtDocNo->hide();

    m_cmdPromises = Controls::Button(this, "cmdPromises", "Gebruik beloftes|Use promises");
    // If the member row's second cell does not hold a horizontal layout, the button is still
    // created and connected but is placed in no layout.
    if (QLayoutItem* item = formLayout()->itemAtPosition(MemberRow, 1)) {
        if (auto* row = qobject_cast<QHBoxLayout*>(item->layout()))
            row->insertWidget(row->indexOf(m_cmdShowMember) + 1, m_cmdPromises);
    }
    connect(m_cmdPromises, &QPushButton::clicked, this, &frmBatchTransaction::cmdPromises_Click);
    // Tab reaches the button where it stands, beside the member's "..." button.
    setTabOrder(m_cmdShowMember, m_cmdPromises);
    setTabOrder(m_cmdPromises, m_txtNotes);
}

frmBatchTransaction::~frmBatchTransaction() = default;

void frmBatchTransaction::LoadEntry()
{
    // Cleared on every showing, so Stored reports only this showing's saves. The promises button
    // starts disabled: NewTransaction enables it and FetchTransaction leaves it off, so pledges
    // can only be pulled into a new entry.
    m_stored = false;
    m_cmdPromises->setEnabled(false);
    if (m_mode == EditMode)
        FetchTransaction();
    else
        NewTransaction();
}

void frmBatchTransaction::NewTransaction()
{
    m_txtDetail->clear();
    m_txtDocNo->clear();
    m_txtMemberNo->clear();
    m_cmdPromises->setEnabled(true);
    ApplyTypeSettings(m_tType);
    setChosenMember(QString(), QString());

    // With "Keep detail" ticked, the notes, the splits and the main line of the previous entry
    // carry over to the next one; only the detail, document number and member are cleared.
    if (!m_chkDetail->isChecked()) {
        m_txtNotes->clear();
        Entry().ResetSplits();
        Entry().MainLine()->Clear();
        Entry().MainLine()->ReDim(1, TransactionEntry::ColumnCount);
        RedisplayGrids();
        // Without a control account the main line stays empty for the user to fill.
        if (!m_controlAcc.isEmpty())
            lockMainAccount();
    }
    FocusDetail();
    RememberEntry();
}

void frmBatchTransaction::lockMainAccount()
{
    Entry().ResetMainLine(m_controlAcc);
    // The grid's columns are copied out, changed and set back as a whole list. The lock flags keep
    // the control account's number and name from being typed over, and removing the cell button
    // stops a different account from being picked.
    QList<GridColumn> columns;
    for (int c = 0; c < m_tdbgMain->Columns(); ++c)
        columns << m_tdbgMain->column(c);
    columns[TransactionEntry::AccNoColumn].locked = true;
    columns[TransactionEntry::NameColumn].locked = true;
    m_tdbgMain->setColumns(columns);
    m_tdbgMain->setColumnButton(TransactionEntry::AccNoColumn, false);
    m_tdbgMain->Refresh();
}

void frmBatchTransaction::FetchTransaction()
{
    clsTransaction t;
    // Not read, there is nothing to edit: a save would replace the stored transaction with an
    // empty one. The error goes to the form kit, which tells it and closes the dialog.
    t.BatchRead(m_tNo);
    m_tType = t.TType();
    ApplyTypeSettings(m_tType);

    m_txtDocNo->setText(t.DocNo());
    m_txtDetail->setText(t.TDetail());
    m_txtNotes->setText(t.Notes());
    m_txtMemberNo->setText(t.LidNr());
    setChosenMember(t.LidNr(), t.Wyk());

    const TLines& lines = t.Lines();
    GridArray& main = *Entry().MainLine();
    main.Clear();
    main.ReDim(1, TransactionEntry::ColumnCount);
    // Lines are numbered from 1, and the first stored line is the main line. Its sign chooses the
    // side: an amount of -150.00 ticks Credit, while 0 or more ticks Debit. With no lines at all,
    // the main row stays empty and the side is left as ApplyTypeSettings set it.
    if (lines.Count() > 0) {
        clsAccount account;
        // The account name is read from the account table by number, not from the stored line.
        account.TFetch(QVariant(lines.Item(1).AccNo()));
        writeLine(main, 0, lines.Item(1).AccNo(), account.AccName(), QVariant::fromValue(lines.Item(1).Amount()));
        const bool credit = lines.Item(1).Amount().isNegative();
        m_optCR->setChecked(credit);
        m_optDR->setChecked(!credit);
    }
    GridArray& splits = *Entry().Splits();
    splits.Clear();
    splits.ReDim(qMax(0, lines.Count() - 1), TransactionEntry::ColumnCount);
    for (int i = 2; i <= lines.Count(); ++i) {
        clsAccount account;
        account.TFetch(QVariant(lines.Item(i).AccNo()));
        writeLine(splits, i - 2, lines.Item(i).AccNo(), account.AccName(), QVariant::fromValue(lines.Item(i).Amount()));
    }
    RedisplayGrids();
    FocusDetail();
    RememberEntry();
}

void frmBatchTransaction::cmdPromises_Click()
{
    QList<BatchEntry::Pledge> pledges;
    try {
        pledges = BatchEntry::Pledges(m_txtMemberNo->text(), WorkCalendar.MonthOrdinal());
    } catch (const DaoError& e) {
        // Nothing read, nothing changed: the entry stays as it was.
        WindowSteps::ShowEngineError(e);
        return;
    }
    if (pledges.isEmpty()) {
        AppMessageBox.Show(txt("Geen beloftes gemaak|No promises made"),
                           BoxCodes::Information, ProgramTitle());
        return;
    }
    // Any splits already typed are dropped. Each pledge then appends one row and is written into
    // UpperBound, the row just added.
    GridArray& splits = *Entry().Splits();
    splits.Clear();
    m_tdbgSplits->ReBind();
    for (const BatchEntry::Pledge& p : pledges) {
        splits.AppendRows();
        writeLine(splits, splits.UpperBound(), p.accNo, p.accName, p.amount);
        m_tdbgSplits->ReBind();
        // The dialog keeps painting while a long list of pledges fills in.
        QCoreApplication::processEvents();
    }
    m_tdbgSplits->ReBind();
    // The main amount becomes the sum of the new splits: pledges of 100 and 50 put 150 on the main
    // line.
    Entry().MainLine()->setValue(0, TransactionEntry::AmountColumn, QVariant::fromValue(Entry().SplitTotal()));
    m_tdbgMain->Refresh();
    m_cmdPromises->setEnabled(false);
}

bool frmBatchTransaction::SaveTransaction()
{
    clsTransaction t;
    t.setBatchNo(m_batchNo);
    t.setDocNo(m_txtDocNo->text());
    t.setTType(m_tType);
    t.setTDetail(m_txtDetail->text());
    t.setNotes(m_txtNotes->text());
    t.setLidNr(ChosenMemberNo());
    t.setWyk(ChosenWyk());
    Entry().BuildLines(t.Lines(), SelectedSide());
    // In edit mode the stored transaction numbered m_tNo is replaced; otherwise a new one is saved
    // into the batch given by setBatchNo.
    const Outcome saved = m_mode == EditMode ? BatchEntry::Replace(m_tNo, t) : t.BatchSave();
    // On a refused outcome m_stored keeps its value and no "saved" message appears.
    if (!ShowOutcome(saved))
        return false;
    m_stored = true;
    AppMessageBox.Show(txt("Transaksie gestoor|Transaction saved"), BoxCodes::Information,
                       ProgramTitle());
    return true;
}

void frmBatchTransaction::cmdPost_Click()
{
    if (!TransactionOK())
        return;
    // Runs after the checks and before SaveTransaction builds the lines from the split array.
    m_tdbgSplits->Update();
    // A refused save leaves the entry as typed, to be put right or cancelled.
    if (!SaveTransaction())
        return;
    if (m_mode == EditMode)
        accept();
    else
        WindowSteps::ShowsEngineErrors([this] { NewTransaction(); });
}
