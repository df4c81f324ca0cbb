/*
 * Edits one member's pledges per account for a chosen financial year in a modal dialog. readYear
 * fetches the member and fills a GridArray with a row per pledge: account, name, the twelve
 * months, the special amount and their total. showYear shares that array with the unbound grid
 * through m_array. Grid hooks check account numbers, turn typed amounts into text that parses
 * again, and keep the row and footer totals in step. Changing the year re-reads and drops edits,
 * and Save writes every row for the year last shown. Other closes ask before dropping changes,
 * judged against the cell texts captured at load or at a year change.
 */
#include "members/ui/frmPromises.h"

#include "foundation/forms/DiscardQuestion.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/RowColors.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "ledger/budget/YearlySpread.h"
#include "ledger/clsAccount.h"
#include "ledger/ui/frmPickAccount.h"
#include "members/clsMembers.h"
#include "members/MemberLists.h"
#include "members/clsPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/format/ParseAmount.h"
#include "platform/widgets/grid/ArrayGridModel.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The grid's columns: the account's number and name, the row's total, the twelve months of the
// financial year and the special amount.
enum Column { AccNoColumn, NameColumn, TotalColumn, FirstMonthColumn, SpecialColumn = FirstMonthColumn + 12, ColumnCount };

// The account picker hook, shared by every instance; while it is empty, the stock frmPickAccount
// is used.
frmPromises::AccountPicker& pickerRef()
{
    static frmPromises::AccountPicker p;
    return p;
}

// The beep hook; while it is empty, QApplication::beep sounds.
std::function<void()>& beeperRef()
{
    static std::function<void()> b;
    return b;
}

} // namespace

frmPromises::frmPromises(QWidget* parent)
    : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmPromises"));
    setWindowTitle(QStringLiteral("Lidmaat beloftes|Member promises"));
    setModal(true);
    resize(640, 420);

    // The top band holds the member's details and the year options, laid out in a grid.
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("Picture1"));
    auto* top = new QGridLayout(m_top);
    m_memNo = Controls::ReadOnlyBox(m_top, "txtMemNo");
    m_memName = Controls::ReadOnlyBox(m_top, "txtMemName");
    m_district = Controls::ReadOnlyBox(m_top, "txtDistrict");
    const char* captions[] = {"Lidmaat nr|Member no", "Naam|Name", "Wyk|District"};
    QLineEdit* boxes[] = {m_memNo, m_memName, m_district};
    // Label i and box i share row i of the band.
    for (int i = 0; i < 3; ++i) {
        QLabel* l = Controls::Label(m_top, QStringLiteral("Label%1").arg(i + 1), captions[i]);
        top->addWidget(l, i, 0);
        top->addWidget(boxes[i], i, 1);
    }
    const char* years[] = {"Vanjaar|This year", "Volgende jaar|Next Year", "Vorige jaar|Previous year"};
    for (int i = 0; i < 3; ++i) {
        // The option's index is the year that readYear and MemberLists::Pledges take: 0 this year,
        // 1 next, 2 previous.
        m_year[i] = Controls::Option(m_top, QStringLiteral("optYear%1").arg(i), years[i]);
        top->addWidget(m_year[i], i, 2);
        connect(m_year[i], &QRadioButton::clicked, this, &frmPromises::yearClick);
    }
    // This year is the default, so Year() gives 0 on a first load.
    m_year[0]->setChecked(true);
    top->setColumnStretch(1, 1);

    m_grid = new UnboundGrid(this);
    m_grid->setObjectName(QStringLiteral("TDBGrid"));
    QList<GridColumn> columns;
    for (int c = 0; c < ColumnCount; ++c) {
        GridColumn col;
        // Every column after the account number and name is an amount: right-aligned, with two
        // decimals.
        col.width = c == NameColumn ? 140 : 80;
        if (c >= TotalColumn) {
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
            col.numberFormat = QStringLiteral("0.00");
        }
        columns << col;
    }
    columns[AccNoColumn].caption = QStringLiteral("Rek nr|Acc no");
    // The account column shows a button, which leads to buttonClick and an account picker.
    columns[AccNoColumn].button = true;
    columns[NameColumn].caption = QStringLiteral("Naam|Name");
    columns[TotalColumn].caption = QStringLiteral("Totaal|Total");
    columns[SpecialColumn].caption = QStringLiteral("Spesiaal|Special");
    m_grid->setColumns(columns);
    // A new-row line sits under the rows; writeCell makes it a real row only for a non-empty
    // value.
    m_grid->setAllowAddNew(true);
    m_grid->setFooterVisible(true);
    // Only the first two arguments reach beforeRowColChange; the other two are dropped.
    m_grid->setBeforeRowColChange([this](int row, int column, int, int) { return beforeRowColChange(row, column); });
    // beforeColUpdate may rewrite the value in place, or refuse the update by returning false.
    m_grid->setBeforeColUpdate([this](int, int column, QVariant& value) { return beforeColUpdate(column, value); });
    connect(m_grid, &UnboundGrid::AfterColUpdate, this, &frmPromises::afterColUpdate);
    connect(m_grid, &UnboundGrid::ButtonClick, this, &frmPromises::buttonClick);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("Picture2"));
    auto* bottom = new QHBoxLayout(m_bottom);
    m_delete = Controls::Button(m_bottom, "cmdDelete", "Verwyder ry|Delete row");
    m_cancel = Controls::Button(m_bottom, "cmdCancel", "Kanselleer|Cancel");
    m_post = Controls::Button(m_bottom, "cmdPost", "Stoor|Save");
    // Save is the default button, so Enter pressed outside the grid saves.
    m_post->setDefault(true);
    bottom->addWidget(m_delete);
    bottom->addStretch(1);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_post);
    connect(m_delete, &QPushButton::clicked, this, &frmPromises::cmdDelete_Click);
    // Cancel says to drop the changes: no question.
    connect(m_cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(m_post, &QPushButton::clicked, this, &frmPromises::cmdPost_Click);
}

frmPromises::~frmPromises() = default;

void frmPromises::setAccountPicker(AccountPicker picker)
{
    // Replaces the picker for every frmPromises, open or opened later.
    pickerRef() = std::move(picker);
}

void frmPromises::setBeeper(std::function<void()> beeper)
{
    beeperRef() = std::move(beeper);
}

Currency frmPromises::CellAmount(const QVariant& cell)
{
    // Amounts read from the database are Currency values, while edited cells hold text, which is
    // parsed here; unreadable or empty text counts as Currency().
    if (cell.metaType() == QMetaType::fromType<Currency>())
        return cell.value<Currency>();
    return ParseAmount(cell.toString()).value_or(Currency());
}

QVariant frmPromises::FoundDuplicates(const QVariant& vAccNo, const QVariant& vBook)
{
    Q_UNUSED(vAccNo);
    Q_UNUSED(vBook);
    return QVariant();
}

int frmPromises::Year() const
{
    // The first checked option decides; with none checked, this year.
    for (int i = 0; i < 3; ++i) {
        if (m_year[i]->isChecked())
            return i;
    }
    return 0;
}

void frmPromises::done(int r)
{
    // After the dialog closes, the next showing loads anew and the snapshot is emptied, so reject
    // no longer compares against it.
    QDialog::done(r);
    LoadAgain();
    m_loadedCells.clear();
}

void frmPromises::reject()
{
    // A hidden dialog, or one with no snapshot, closes without asking.
    if (isVisible() && !m_loadedCells.isEmpty()) {
        // A cell still being typed into counts as typed.
        m_grid->Update();
        // The user is asked only when the shown texts differ from the snapshot; declining keeps
        // the dialog open.
        if (m_grid->ShownTexts() != m_loadedCells && !MayDiscardTyping())
            return;
    }
    QDialog::reject();
}


void frmPromises::BeforePlacing()
{
    // Every showing is set back to this year and the standard width, keeping its height.
    m_year[0]->setChecked(true);
    resize(640, height());
}

void frmPromises::Form_Load()
{
    // LoadData reads the year the options show, m_shownYear records it for Save, SetupGrid binds
    // and totals, and the snapshot is taken last so that it holds the texts as shown.
    LoadData();
    m_shownYear = Year();
    SetupGrid();
    m_loadedCells = m_grid->ShownTexts();
}

void frmPromises::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The bands take their preferred heights; the grid takes what remains, never less than zero.
    const int topHeight = m_top->sizeHint().height();
    const int bottomHeight = m_bottom->sizeHint().height();
    m_top->setGeometry(0, 0, width(), topHeight);
    m_bottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    // 100 twips between the grid and the buttons.
    m_grid->setGeometry(0, topHeight, width(), qMax(0, height() - topHeight - bottomHeight - 7));
}

void frmPromises::LoadData()
{
    showYear(readYear(Year()));
}

frmPromises::YearRead frmPromises::readYear(int year) const
{
    clsMembers member;
    // The member is fetched by m_lidNr; the boxes and the pledge query use the number the fetch
    // returns.
    member.TFetch(m_lidNr);
    // The array starts with one empty row spanning every column.
    YearRead read{member.MemberNo(), member.MemberName(), member.Wyk(), std::make_shared<GridArray>(1, ColumnCount)};
    GridArray& pledges = *read.pledges;
    int row = 0;
    // Each pledge fills the last row and then appends a fresh empty one, so the array always ends
    // one row past the pledges.
    for (const MemberLists::PledgeRow& pledge : MemberLists::Pledges(member.MemberNo(), year)) {
        pledges.setValue(row, AccNoColumn, pledge.line.AccNo);
        pledges.setValue(row, NameColumn, pledge.accName);
        Currency total;
        for (int m = 1; m <= 12; ++m) {
            // The pledge's month m goes to column FirstMonthColumn + m - 1, the financial year's
            // m-th month as LoadMonthNames captions it.
            const Currency v = pledge.line.Months[size_t(m - 1)];
            pledges.setValue(row, FirstMonthColumn + m - 1, QVariant::fromValue(v));
            total += v;
        }
        const Currency special = pledge.line.Special;
        pledges.setValue(row, SpecialColumn, QVariant::fromValue(special));
        // The row total includes the special amount: twelve months of 10.00 and a special of 5.00
        // give 125.00.
        pledges.setValue(row, TotalColumn, QVariant::fromValue(total + special));
        pledges.AppendRows(1);
        ++row;
    }
    // The row appended after the last pledge goes; without pledges the one empty row stays.
    if (row > 0)
        pledges.DeleteRows(row);
    return read;
}

void frmPromises::showYear(YearRead read)
{
    m_memNo->setText(read.memberNo);
    m_memName->setText(read.memberName);
    m_district->setText(read.ward);
    // From here on, the grid and writeCell both act on this array.
    m_array = std::move(read.pledges);
    m_grid->setArray(m_array);
}

void frmPromises::LoadMonthNames()
{
    const int first = WorkCalendar.FirstMonthOfFinYear();
    for (int i = 0; i < 12; ++i) {
        // Wraps past December: with the year starting in March (first = 3), i = 10 gives (2 + 10)
        // % 12 + 1 = 1, January.
        const int month = (first - 1 + i) % 12 + 1;
        m_grid->setColumnCaption(FirstMonthColumn + i, WorkCalendar.MonthName(short(month), 0));
    }
}

void frmPromises::SetupGrid()
{
    LoadMonthNames();
    m_grid->setRowColors(RowColorA, RowColorB);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The name column's footer labels the row of totals.
    m_grid->setFooterText(NameColumn, txt("Totale|Totals"));
    m_grid->setArray(m_array);
    CalcTotals();
}

void frmPromises::CalcTotals()
{
    Currency all;
    // Sums each column from the first month through the special; the grand total adds those sums
    // rather than the Total column, so a stale row total cannot skew it.
    for (int c = FirstMonthColumn; c <= SpecialColumn; ++c) {
        Currency sum;
        for (int r = 0; r < m_array->Count(); ++r)
            sum += CellAmount(m_array->Value(r, c));
        m_grid->setFooterText(c, vb::Format(sum, QStringLiteral("0.00")));
        all += sum;
    }
    m_grid->setFooterText(TotalColumn, vb::Format(all, QStringLiteral("0.00")));
}

void frmPromises::writeCell(int row, int column, const QVariant& value)
{
    // Rows already in the array are written directly; a row index equal to the count is the grid's
    // new-row line.
    if (row < m_array->Count()) {
        m_array->setValue(row, column, value);
        return;
    }
    // Only something to write makes the new-row line a row of its own.
    if (!value.toString().isEmpty())
        m_grid->arrayModel()->setData(m_grid->arrayModel()->index(row, column), value);
}

bool frmPromises::beforeRowColChange(int row, int column)
{
    // Only the account column is checked here; every other cell change returns false.
    if (column != AccNoColumn)
        return false;
    clsAccount rules;
    // The typed number is put in clsAccount's standard form before the fetch.
    const QString accNo = rules.StandardForm(m_array->Value(row, AccNoColumn).toString());
    clsAccount account;
    try {
        account.TFetch(accNo);
    } catch (const DaoError& e) {
        // Another program holding the file: the typed number stays in its cell for the next try.
        WindowSteps::ShowEngineError(e);
        return true;
    }
    // A group account is refused: a beep, the row's number and name emptied, and the cursor kept
    // on the account cell.
    if (account.Group()) {
        if (beeperRef())
            beeperRef()();
        else
            QApplication::beep();
        writeCell(row, AccNoColumn, QString());
        writeCell(row, NameColumn, QString());
        m_grid->Refresh();
        m_grid->setCurrentCell(row, AccNoColumn);
    } else {
        // A number that matches no account quietly empties the cell.
        writeCell(row, AccNoColumn, account.AccNo());
        writeCell(row, NameColumn, account.AccName());
        m_grid->Refresh();
        // An account that is accepted moves the cursor past its name to the total.
        m_grid->setCurrentCell(row, TotalColumn);
    }
    return true;
}

bool frmPromises::beforeColUpdate(int column, QVariant& value) const
{
    // The account number and name pass unchanged; empty or blank amount text is allowed and later
    // counts as Currency().
    if (column < TotalColumn)
        return true;
    const QString typed = value.toString();
    if (typed.trimmed().isEmpty())
        return true;
    // An amount cell holds the amount read from the text, so the cell shows what the totals
    // count; text that is no amount is named and leaves the cell as it was.
    const std::optional<Currency> amount = ParseAmount(typed);
    if (!amount) {
        WindowSteps::RefuseAmount(typed);
        return false;
    }
    // Written back as text the cell reads again in any region: no grouping, the region's point.
    value = amount->toString().replace(u'.', RegionalSettings::instance().decimalPoint);
    return true;
}

void frmPromises::buttonClick(int column)
{
    if (column != AccNoColumn)
        return;
    std::optional<std::pair<QString, QString>> picked;
    if (pickerRef()) {
        // A set hook stands in for the stock picker and returns the number and name, or nothing
        // when cancelled.
        picked = pickerRef()(this);
    } else if (frmPickAccount::Pick(this)) {
        picked = std::pair{frmPickAccount::AccNo(), frmPickAccount::AccName()};
    }
    // A cancelled pick leaves the row as it was.
    if (!picked)
        return;
    // The grid's current row, which may be the new-row line; writeCell then adds a row for the
    // pick.
    const int row = m_grid->Row();
    writeCell(row, AccNoColumn, picked->first);
    writeCell(row, NameColumn, picked->second);
    m_grid->Refresh();
}

Currency frmPromises::rowTotal(int row) const
{
    Currency total;
    for (int c = FirstMonthColumn; c <= SpecialColumn; ++c)
        total += CellAmount(m_array->Value(row, c));
    return total;
}

void frmPromises::afterColUpdate(int column)
{
    const int row = m_grid->Row();
    // With no row, or on the new-row line, there is no array row to total.
    if (row < 0 || row >= m_array->Count())
        return;
    if (column == TotalColumn) {
        // A typed total is spread over the months by YearlySpread, and the special amount is added
        // back, so 120.00 typed with a special of 5.00 shows 125.00.
        const Currency yearly = CellAmount(m_array->Value(row, TotalColumn));
        const std::array<Currency, 12> months = YearlySpread(yearly);
        for (int m = 0; m < 12; ++m)
            m_array->setValue(row, FirstMonthColumn + m, QVariant::fromValue(months[m]));
        m_array->setValue(row, TotalColumn,
                          QVariant::fromValue(yearly + CellAmount(m_array->Value(row, SpecialColumn))));
    } else if (column >= FirstMonthColumn && column <= SpecialColumn) {
        // Any edit to a month or the special recomputes the row total from the cells.
        m_array->setValue(row, TotalColumn, QVariant::fromValue(rowTotal(row)));
    } else {
        return;
    }
    m_grid->Refresh();
    // The footers follow every amount change the hook accepts.
    CalcTotals();
}

void frmPromises::yearClick()
{
    // Edits of the year shown before are dropped. A year that cannot be read leaves the year
    // shown, with what was typed and the cell the user stood on.
    const WindowSteps::Reread step{.putBack = [this] { m_year[m_shownYear]->setChecked(true); }, .window = this};
    const int year = Year();
    // readYear runs first and showYear only after it returns, so a failed read leaves the grid and
    // the boxes untouched while putBack restores the option.
    if (!step([&] { return readYear(year); }, [&](YearRead read) { showYear(std::move(read)); }))
        return;
    // Only now does Save target the new year.
    m_shownYear = year;
    m_grid->ReBind();
    CalcTotals();
    // A new snapshot: the new year's texts count as unchanged.
    m_loadedCells = m_grid->ShownTexts();
}

void frmPromises::cmdDelete_Click()
{
    // Without a current row there is nothing to delete; the footers wait for the next edit.
    m_grid->Delete();
}

void frmPromises::cmdPost_Click()
{
    // The year whose pledges the grid holds.
    const int year = m_shownYear;
    // Update commits a cell still being typed, and processEvents handles the events still pending
    // before the array is read.
    m_grid->Update();
    QApplication::processEvents();
    const QString memberNo = m_memNo->text();
    if (memberNo.isEmpty()) {
        // Pledges under no member would belong to nobody.
        AppMessageBox.Show(txt("Geen lidmaat is gekies nie.|No member chosen"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    // The member and the year tell Save where the lines belong.
    clsPromises promises;
    promises.setMemberNo(memberNo);
    promises.setYear(year);
    // Every array row is written, with or without an account number.
    for (int r = 0; r < m_array->Count(); ++r) {
        clsPromises::Line line;
        line.AccNo = m_array->Value(r, AccNoColumn).toString();
        // Columns FirstMonthColumn to SpecialColumn - 1 are the twelve months; column
        // FirstMonthColumn + 3, for example, goes to Months[3].
        for (int c = FirstMonthColumn; c < SpecialColumn; ++c)
            line.Months[std::size_t(c - FirstMonthColumn)] = CellAmount(m_array->Value(r, c));
        // The Total column is not saved; readYear rebuilds it from the months and the special.
        line.Special = CellAmount(m_array->Value(r, SpecialColumn));
        promises.Lines().append(line);
    }
    try {
        promises.Save();
    } catch (const DaoError& e) {
        // For error 3022 the message names promises.FailingAccount as appearing more than once,
        // and the dialog stays open.
        if (e.number == 3022) {
            AppMessageBox.Show(txt("Rekening |Account ") + promises.FailingAccount()
                                   + txt(" verskyn meer as een maal| appears more than once"),
                               BoxCodes::Exclamation, ProgramTitle());
            return;
        }
        // Another program holds the file, or the disk is full: the window stays open with the
        // pledges as typed.
        WindowSteps::ShowEngineError(e);
        return;
    }
    AppMessageBox.Show(txt("Beloftes gestoor|Promises saved"), BoxCodes::Information, ProgramTitle());
    // Only a save that succeeds closes the dialog, through accept, which skips reject's question.
    accept();
}
