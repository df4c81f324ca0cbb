#include "entry/ui/EntryDialog.h"

#include "entry/ui/EntryServices.h"
#include "foundation/forms/DiscardQuestion.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/RowColors.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The widths of the template's columns the boxes feed; a file whose columns are narrower
// narrows the boxes when the dialog loads.
constexpr int DetailLength = 100;
constexpr int MemberNoLength = 14;
constexpr int NotesLength = 255;
// Transactions.DocNo and BatchTransactions.DocNo.
constexpr int DocNoLength = 20;
// A caption stands right-aligned beside its box.
constexpr Qt::Alignment CaptionAlignment = Qt::AlignRight | Qt::AlignVCenter;
// An account cell whose number names no account, as a refused date field.
const QColor UnknownAccountBack(255, 205, 205);
const QColor UnknownAccountFore(150, 0, 0);

// Writes a cell of an array row; on the grid's new-row line a value worth keeping makes the
// line a row first.
void writeCell(UnboundGrid& grid, int row, int column, const QString& value)
{
    GridArray& lines = *grid.Array();
    if (row < lines.Count()) {
        lines.setValue(row, column, value);
        return;
    }
    if (!value.isEmpty())
        grid.arrayModel()->setData(grid.arrayModel()->index(row, column), value);
}

} // namespace

EntryDialog::EntryDialog(QWidget* parent)
    : Form<QDialog>(parent)
{
    setWindowTitle(QStringLiteral("Transaksie|Transaction"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_form = new QGridLayout;
    layout->addLayout(m_form);

    m_lblDetail = Controls::Label(this, "Label1(2)", "Detail", CaptionAlignment);
    m_txtDetail = Controls::TextBox(this, "txtDetail", DetailLength);
    m_form->addWidget(m_lblDetail, 1, 0);
    m_form->addWidget(m_txtDetail, 1, 1, 1, 3);

    m_txtMemberNo = Controls::TextBox(this, "txtMemberNo", MemberNoLength);
    m_cmdShowMember = Controls::Button(this, "cmdShowMember", "...");
    m_cmdShowMember->setFixedWidth(m_cmdShowMember->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* member = new QHBoxLayout;
    member->addWidget(m_txtMemberNo);
    member->addWidget(m_cmdShowMember);
    member->addStretch(1);
    m_form->addWidget(Controls::Label(this, "Label1(4)", "Lidmaat nr|Member no", CaptionAlignment), 2, 0);
    m_form->addLayout(member, 2, 1, 1, 3);

    m_txtNotes = Controls::TextBox(this, "txtNotes", NotesLength);
    m_form->addWidget(Controls::Label(this, "Label1(3)", "Nota|Note", CaptionAlignment), 3, 0);
    m_form->addWidget(m_txtNotes, 3, 1, 1, 3);
    m_form->setColumnStretch(1, 1);
    m_form->setColumnStretch(3, 1);

    m_tdbgMain = new UnboundGrid(this);
    m_tdbgMain->setObjectName(QStringLiteral("TDBGMain"));
    m_optDR = new QRadioButton(QStringLiteral("Debiteer|Debit"), this);
    m_optDR->setObjectName(QStringLiteral("optDR"));
    m_optCR = new QRadioButton(QStringLiteral("Krediteer|Credit"), this);
    m_optCR->setObjectName(QStringLiteral("optCR"));
    auto* sides = new QVBoxLayout;
    sides->addWidget(m_optDR);
    sides->addWidget(m_optCR);
    sides->addStretch(1);
    auto* mainRow = new QHBoxLayout;
    mainRow->addWidget(m_tdbgMain, 1);
    mainRow->addLayout(sides);
    layout->addLayout(mainRow);

    m_frame1 = new QGroupBox(QStringLiteral("Verdeling |Split "), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_tdbgSplits = new UnboundGrid(m_frame1);
    m_tdbgSplits->setObjectName(QStringLiteral("TDBGSplits"));
    auto* frame = new QVBoxLayout(m_frame1);
    frame->addWidget(m_tdbgSplits);
    layout->addWidget(m_frame1, 1);

    m_chkDetail = new QCheckBox(QStringLiteral("Behou detail|Keep detail"), this);
    m_chkDetail->setObjectName(QStringLiteral("chkDetail"));
    m_cmdDelLine = Controls::Button(this, "cmdDelLine", "Verwyder lyn|Delete line");
    m_command1 = Controls::Button(this, "Command1", "Maak toe|Close");
    m_cmdCancel = Controls::Button(this, "cmdCancel", "Kanselleer|Cancel");
    m_cmdPost = Controls::Button(this, "cmdPost", "Stoor|Save");
    // Enter saves the entry, except where it has a meaning of its own (a grid cell being
    // typed, the member number).
    m_cmdPost->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_chkDetail);
    bottom->addStretch(1);
    for (QPushButton* b : {m_cmdDelLine, m_command1, m_cmdCancel, m_cmdPost})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    // Both options start hidden; the type shows the ones it allows.
    m_optDR->hide();
    m_optCR->hide();

    for (UnboundGrid* grid : {m_tdbgMain, m_tdbgSplits}) {
        grid->setBeforeRowColChange([this, grid](int row, int column, int newRow, int newColumn) {
            return leaveAccountCell(grid, row, column, newRow, newColumn);
        });
        grid->setCellStyleHook([this, grid](int row, int column, GridBase::CellStyle& style) {
            const GridArray& lines = *grid->Array();
            if (column != TransactionEntry::AccNoColumn || row >= lines.Count()
                || !m_unknownAccounts.contains(lines.Value(row, column).toString()))
                return;
            style.back = UnknownAccountBack;
            style.fore = UnknownAccountFore;
        });
        connect(grid, &UnboundGrid::ButtonClick, this, [this, grid](int column) { accountButton(grid, column); });
    }
    m_tdbgMain->setArray(m_entry.MainLine());
    m_tdbgSplits->setArray(m_entry.Splits());
    m_tdbgSplits->setAllowAddNew(true);
    // The split grid deletes rows only through cmdDelLine.
    m_tdbgSplits->setAllowDelete(true);
    m_tdbgMain->setAllowDelete(false);

    m_txtMemberNo->installEventFilter(this);
    connect(m_cmdShowMember, &QPushButton::clicked, this, &EntryDialog::cmdShowMember_Click);
    connect(m_cmdDelLine, &QPushButton::clicked, this, &EntryDialog::cmdDelLine_Click);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel says to drop the entry: no question.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(m_cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
}

EntryDialog::~EntryDialog() = default;

void EntryDialog::BeforePlacing()
{
    m_chkDetail->setChecked(false);
}

void EntryDialog::Form_Load()
{
    FitToColumns(m_txtDetail, QStringLiteral("TDetail"));
    FitToColumns(m_txtMemberNo, QStringLiteral("LidNr"));
    FitToColumns(m_txtNotes, QStringLiteral("Notes"));
    SetupGrid();
    if (m_txtDocNo)
        FitToColumns(m_txtDocNo, QStringLiteral("DocNo"));
    LoadEntry();
    modCommon::FixSize(this);
}

void EntryDialog::newDocNoBox(const QString& caption)
{
    m_lblDocNo = Controls::Label(this, "Label1(1)", caption, CaptionAlignment);
    m_txtDocNo = Controls::TextBox(this, "txtDocNo", DocNoLength);
}

QString EntryDialog::docNoText() const
{
    return m_txtDocNo ? m_txtDocNo->text() : QString();
}

void EntryDialog::FitToColumns(QLineEdit* box, const QString& column)
{
    // A batch transaction becomes a ledger transaction when its batch runs: a box takes what
    // both tables hold.
    modCommon::FitToColumn(box, QStringLiteral("Transactions"), column);
    modCommon::FitToColumn(box, QStringLiteral("BatchTransactions"), column);
}

void EntryDialog::done(int r)
{
    QDialog::done(r);
    LoadAgain();
    m_rememberedEntry.clear();
    m_unknownAccounts.clear();
}

void EntryDialog::reject()
{
    if (isVisible() && !m_rememberedEntry.isEmpty()) {
        // A cell still being typed into counts as typed.
        m_tdbgMain->Update();
        m_tdbgSplits->Update();
        if (EntryChanged() && !MayDiscardTyping())
            return;
    }
    QDialog::reject();
}

void EntryDialog::RememberEntry()
{
    m_rememberedEntry = EntryState();
}

bool EntryDialog::EntryChanged() const
{
    return EntryState() != m_rememberedEntry;
}

QStringList EntryDialog::EntryState() const
{
    QStringList state{m_txtDetail->text(), m_txtMemberNo->text(), m_txtNotes->text(),
                      QString::number(int(SelectedSide()))};
    // The cells as shown, so an amount typed again in another form ("5" for 5.00) is no change.
    return state << m_tdbgMain->ShownTexts() << m_tdbgSplits->ShownTexts();
}

void EntryDialog::SetupGrid()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString amountFormat = QStringLiteral("0.00;0.00;");
    for (UnboundGrid* grid : {m_tdbgMain, m_tdbgSplits}) {
        const bool accountTyped = grid == m_tdbgSplits || mainAccountEditable();
        grid->setColumns({{txt("Rek Nr|AccNo"), QString(), left, {}, {}, !accountTyped,
                           accountTyped, 90},
                          {txt("Naam|Name"), QString(), left, {}, {}, true, false, 240},
                          {txt("Bedrag|Amount"), QString(), right, amountFormat, {}, false,
                           false, 100}});
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    m_tdbgMain->setFixedHeight(m_tdbgMain->horizontalHeader()->sizeHint().height()
                               + m_tdbgMain->verticalHeader()->defaultSectionSize() + 2 * m_tdbgMain->frameWidth());
    m_tdbgSplits->setRowColors(RowColorA, RowColorB);
}

TransactionEntry::Side EntryDialog::SelectedSide() const
{
    if (m_optDR->isChecked())
        return TransactionEntry::Side::Debit;
    if (m_optCR->isChecked())
        return TransactionEntry::Side::Credit;
    return TransactionEntry::Side::None;
}

TransactionEntry::TypeSettings EntryDialog::ApplyTypeSettings(const QString& tType)
{
    const TransactionEntry::TypeSettings s = TransactionEntry::SettingsFor(tType);
    setWindowTitle(s.caption);
    m_lblDetail->setText(s.detailLabel);
    m_optDR->setVisible(s.debitShown);
    m_optCR->setVisible(s.creditShown);
    // Neither chosen unless the type chooses: a journal's side is chosen anew for each entry.
    m_optDR->setAutoExclusive(false);
    m_optCR->setAutoExclusive(false);
    m_optDR->setChecked(s.selected == TransactionEntry::Side::Debit);
    m_optCR->setChecked(s.selected == TransactionEntry::Side::Credit);
    m_optDR->setAutoExclusive(true);
    m_optCR->setAutoExclusive(true);
    if (!s.detailText.isEmpty())
        m_txtDetail->setText(s.detailText);
    return s;
}

void EntryDialog::ClearMember()
{
    m_memberNo.clear();
    m_wyk.clear();
    m_txtDetail->clear();
    m_txtMemberNo->clear();
}

void EntryDialog::RedisplayGrids()
{
    m_tdbgMain->ReBind();
    m_tdbgSplits->ReBind();
}

void EntryDialog::FocusDetail()
{
    m_txtDetail->setFocus(Qt::OtherFocusReason);
}

bool EntryDialog::leaveAccountCell(UnboundGrid* grid, int row, int column, int newRow, int newColumn)
{
    if (column != TransactionEntry::AccNoColumn || (row == newRow && column == newColumn) || row < 0)
        return false;
    GridArray& lines = *grid->Array();
    // Nothing was typed on the new-row line: the move goes ahead.
    if (row >= lines.Count())
        return false;
    const bool refuseGroups = grid == m_tdbgSplits || mainAccountEditable();
    TransactionEntry::AccountCell taken = TransactionEntry::AccountCell::Taken;
    if (!WindowSteps::ShowsEngineErrors([&] { taken = m_entry.TakeAccountCell(lines, row, refuseGroups); })) {
        // Nothing was read: the cell keeps what was typed and the cursor stays in it.
        grid->setCurrentCell(row, TransactionEntry::AccNoColumn);
        return true;
    }
    if (taken == TransactionEntry::AccountCell::GroupRefused) {
        EntryServices::Beep();
        grid->Refresh();
        grid->setCurrentCell(row, TransactionEntry::AccNoColumn);
        return true;
    }
    // An unknown number stays as typed and marked; the clerk may go on, and the save names it.
    if (taken == TransactionEntry::AccountCell::Unknown) {
        m_unknownAccounts.insert(lines.Value(row, TransactionEntry::AccNoColumn).toString());
        EntryServices::Beep();
    }
    grid->Refresh();
    grid->setCurrentCell(row, TransactionEntry::AmountColumn);
    return true;
}

void EntryDialog::accountButton(UnboundGrid* grid, int column)
{
    if (column != TransactionEntry::AccNoColumn)
        return;
    std::optional<EntryServices::PickedAccount> picked;
    WindowSteps::ShowsEngineErrors([&] { picked = EntryServices::PickAccount(this); });
    // A picker closed without a pick, or that could not read the accounts, leaves the row as it was.
    if (!picked)
        return;
    const int row = grid->Row();
    writeCell(*grid, row, TransactionEntry::AccNoColumn, picked->accNo);
    writeCell(*grid, row, TransactionEntry::NameColumn, picked->accName);
    grid->Refresh();
    if (amountAfterPick())
        grid->setCurrentCell(row, TransactionEntry::AmountColumn);
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtMemberNo) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
                memberLookUp();
            // Enter there looks the member up and goes no further (not to Save).
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            memberLookUp();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryDialog::memberLookUp()
{
    // An empty box names no member and looks nothing up: the detail typed before it stays.
    if (m_txtMemberNo->text().trimmed().isEmpty()) {
        m_memberNo.clear();
        m_wyk.clear();
        return;
    }
    TransactionEntry::Member member;
    // A look-up that could not read leaves the detail and the chosen member as they were.
    if (!WindowSteps::ShowsEngineErrors([&] { member = TransactionEntry::LookUpMember(m_txtMemberNo->text()); }))
        return;
    m_txtDetail->setText(member.memberName);
    m_memberNo = member.memberNo;
    m_wyk = member.wyk;
}

void EntryDialog::cmdShowMember_Click()
{
    EntryServices::PickedMember picked;
    if (!WindowSteps::ShowsEngineErrors([&] { picked = EntryServices::PickMember(this, onlyDebitOrderMembers()); }))
        return;
    m_txtDetail->setText(picked.memberName);
    m_txtMemberNo->setText(picked.memberNo);
    m_memberNo = picked.memberNo;
    m_wyk = picked.wyk;
}

void EntryDialog::cmdDelLine_Click()
{
    if (m_entry.Splits()->Count() > 1 || mayDeleteLastSplit())
        m_tdbgSplits->Delete();
}

bool EntryDialog::TransactionOK()
{
    m_tdbgMain->Update();
    m_tdbgSplits->Update();
    QList<TransactionEntry::Problem> problems;
    // Accounts that cannot be read cannot be checked: nothing is saved and the entry stays.
    if (!WindowSteps::ShowsEngineErrors([&] { problems = m_entry.Check(checksDocNo(), docNoText(), SelectedSide()); }))
        return false;
    if (problems.isEmpty())
        return true;
    AppMessageBox.Show(TransactionEntry::JoinProblems(problems), BoxCodes::Exclamation, ProgramTitle());
    return false;
}
