/*
 * Lets the user pick members from a modal list built on the shared member grid. Inputs (mode,
 * debit-order restriction) and outputs (number, name, ward) live in one static PickState shared by
 * every instance. Callers set the inputs before ShowModal and read the outputs afterwards through
 * the static accessors. Loading empties the filter, calls MemberLists::ClearPicks, reads the list
 * by name and sets multi-select from the mode, and every list read empties the outputs. In mode 0
 * a double-click, Enter or Close stores the current row and accepts; in any other mode Close sets
 * Pick on the selected rows.
 */
#include "members/ui/frmPickMember.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/EnterActs.h"
#include "foundation/forms/ClickThroughGuard.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "members/MemberLists.h"
#include "members/ui/MemberListGrid.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolBar>

namespace {

// One state for the whole program, so values set between showings carry over to the next showing.
struct PickState
{
    // 0 picks a single member; any other value allows several rows to be selected and flagged.
    int mode = 0;
    // Narrows the list through MemberLists::PickerSource; it is reset when a dialog ends and when
    // one is destroyed.
    bool onlyDebitOrders = false;
    // Outputs: emptied on every readList and filled only by pickCurrent.
    QString memberNo;
    QString memberName;
    QString wyk;
};

PickState& state()
{
    // A function-local static, built on first use and shared by every picker.
    static PickState s;
    return s;
}

// Close has an empty caption; toolbarClick uses its key to pick or to flag, depending on the mode.
const ToolButton PickerButtons[] = {{"Filter", "Geen filter|Clear filter", "Filter"}, {"Close", "", "Door"}};

} // namespace

frmPickMember::frmPickMember(QWidget* parent)
    : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmPickMember"));
    setWindowTitle(QStringLiteral("Kies Lidmaat|Pick Member"));
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // 9435 by 6075 twips.
    resize(629, 405);

    m_toolbar = FormToolbar::New(this, PickerButtons, [this](const QString& key) { toolbarClick(key); });

    const MemberListGrid::MemberGrid list = MemberListGrid::NewGrid(this, false);
    m_data = list.data;
    m_grid = list.grid;
    m_filterFields = list.fields;

    connect(m_grid, &DataGrid::FilterChange, this, &frmPickMember::filterChange);
    connect(m_grid, &DataGrid::HeadClick, this, &frmPickMember::headClick);
    connect(m_grid, &DataGrid::DblClick, this, &frmPickMember::dblClick);
    // Enter in the grid takes the same path as a double-click.
    EnterActs::AsDoubleClick(m_grid, [this] { dblClick(); });
    // Watches the viewport so that eventFilter can keep a copy of the double-click that picks.
    m_grid->viewport()->installEventFilter(this);
}

frmPickMember::~frmPickMember()
{
    // The restriction holds for the showing the caller set it for.
    state().onlyDebitOrders = false;
}

void frmPickMember::done(int r)
{
    // QDialog::done runs first to end the modal loop; after it, the form is marked to load again
    // and the restriction lapses.
    QDialog::done(r);
    LoadAgain();
    state().onlyDebitOrders = false;
}

// Static, so still readable after the dialog is gone, until the next list read empties it.
QString frmPickMember::MemberNo()
{
    return state().memberNo;
}

QString frmPickMember::MemberName()
{
    return state().memberName;
}

void frmPickMember::setMode(int vMode)
{
    // Takes effect at the next load, where it decides multi-select.
    state().mode = vMode;
}

int frmPickMember::Mode()
{
    return state().mode;
}

void frmPickMember::setOnlyDebitOrders(bool vBool)
{
    // Read each time the source is built, so it must be set before the dialog is shown.
    state().onlyDebitOrders = vBool;
}

QString frmPickMember::Wyk()
{
    return state().wyk;
}

void frmPickMember::ShowModal(QWidget* parent)
{
    // A new dialog each time; the outputs outlive it in PickState.
    frmPickMember picker(parent);
    picker.exec();
}

QString frmPickMember::RecordSource() const
{
    return m_data->RecordSource();
}

void frmPickMember::Form_Load()
{
    SetupToolbar();
    ClearFilter();
    // Filter texts left in the grid are cleared along with m_filter, so the bar matches the
    // unfiltered read.
    for (int c = 0; c < m_grid->Columns(); ++c)
        m_grid->setFilterText(c, QString());
    Setupdata();
    SetupGrid();
    // The pick flags are cleared before the user can flag any row in this showing.
    MemberLists::ClearPicks();
    m_grid->setMultiSelect(state().mode != 0);
    modCommon::FixSize(this);
}

void frmPickMember::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, PickerButtons);
}

void frmPickMember::ClearFilter()
{
    m_filter = {};
}

void frmPickMember::SetupGrid()
{
    MemberListGrid::Present(*m_grid);
}

QString frmPickMember::sourceWithoutOrder(const QString& condition) const
{
    return MemberLists::PickerSource(condition, state().onlyDebitOrders);
}

void frmPickMember::Setupdata()
{
    readList(m_filter.condition);
}

void frmPickMember::readList(const QString& condition)
{
    m_data->setDatabaseName(MainDatabase->Name());
    // A read is always by name and ward, whatever header sort was clicked last.
    m_data->setRecordSource(sourceWithoutOrder(condition) + QStringLiteral(" ORDER BY Naam, Wyk"));
    m_data->Refresh();
    // Each read forgets the last pick, so a showing closed without a pick reads back empty
    // outputs.
    state().memberNo.clear();
    state().memberName.clear();
    state().wyk.clear();
}

void frmPickMember::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    MemberListGrid::PlaceBelowToolbar(*this, *m_toolbar, *m_grid);
}

void frmPickMember::filterChange(int column)
{
    MemberListGrid::FilterChanged(*m_grid, m_filterFields, column, [this](const MemberListGrid::Filter& typed) {
        return MemberListGrid::Reread(*this, *m_grid, m_filter, typed, [&] { readList(typed.condition); });
    });
}

void frmPickMember::headClick(int column)
{
    // By column: member number, ward, birth date; the name otherwise.
    static const char* const keys[] = {"MemberNo, Wyk", "Wyk, Naam", "Gebdat"};
    // Columns from the member number to the birth date have their own key, and keys is indexed by
    // the column itself; column 1, for example, sorts by ward and then name, and every other
    // column sorts by name and then ward.
    const bool keyed = column >= MemberListGrid::MemberNoColumn && column <= MemberListGrid::BirthDateColumn;
    const QString key = QString::fromLatin1(keyed ? keys[column] : "Naam, Wyk");
    // Refused, the list keeps its rows and its order.
    const WindowSteps::Reread step{.window = this};
    // Unlike readList, this keeps the outputs and the filter as they were.
    step([&] {
        m_data->setRecordSource(sourceWithoutOrder(m_filter.condition) + QStringLiteral(" ORDER BY ") + key);
        m_data->Refresh();
    });
}

void frmPickMember::pickCurrent()
{
    // With no current row the user is told, and the dialog closes without a pick, leaving the
    // outputs empty.
    if (m_grid->Row() < 0) {
        Dialogue::current().Show(
            {txt("Geen lidmaat is gekies nie.|No member chosen"), BoxCodes::Information, ProgramTitle(), BoxCodes::Captions::Platform});
        close();
        return;
    }
    // A null column is picked as empty text.
    state().memberNo = m_data->Value(QStringLiteral("MemberNo")).toString();
    state().memberName = m_data->Value(QStringLiteral("Naam")).toString();
    state().wyk = m_data->Value(QStringLiteral("Wyk")).toString();
    // accept sets the Accepted result that dblClick checks afterwards.
    accept();
}

void frmPickMember::dblClick()
{
    // Ignored in multi-select mode and while the grid reports its filter as active.
    if (state().mode != 0 || m_grid->FilterActive())
        return;
    pickCurrent();
    // The release of the double-click must not reach the window the picker leaves.
    if (result() == QDialog::Accepted && m_click)
        ClickThroughGuard::Arm(*m_click);
}

bool frmPickMember::eventFilter(QObject* watched, QEvent* event)
{
    // Every double-click on the viewport replaces the kept copy; the clone is owned by m_click.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        m_click.reset(static_cast<QMouseEvent*>(event)->clone());
    // The event is passed on, so the grid still gets it and raises DblClick.
    return QDialog::eventFilter(watched, event);
}

void frmPickMember::flagSelected()
{
    for (int row : m_grid->SelectedRows()) {
        // Each selected row is made current so that the recordset stands on it; its Pick is then
        // set and saved, one row at a time.
        m_data->setCurrentRow(row);
        std::shared_ptr<Recordset> rs = m_data->Recordset();
        rs->Edit();
        rs->Fields(QStringLiteral("Pick")).setValue(true);
        rs->Update();
    }
    // Accepts even when no row was selected; the caller then finds no flags.
    accept();
}

void frmPickMember::toolbarClick(const QString& key)
{
    if (key == QLatin1String("Filter")) {
        // The filter bar empties with the rows it no longer filters; refused, both stay.
        const MemberListGrid::Filter none;
        // none is a default filter; on refusal, m_filter, the rows and the filter texts all stay.
        if (!MemberListGrid::Reread(*this, *m_grid, m_filter, none, [&] { readList(none.condition); }))
            return;
        // The birth date, which filters nothing, keeps its text.
        for (int column : {int(MemberListGrid::MemberNoColumn), int(MemberListGrid::WardColumn),
                           int(MemberListGrid::PickerNameColumn)})
            m_grid->setFilterText(column, QString());
    } else if (key == QLatin1String("Close")) {
        // Told once, the dialog stays open and flags set so far stay.
        WindowSteps::ShowsEngineErrors([this] {
            // The mode is read at the click, matching the multi-select choice the load made.
            if (state().mode == 0)
                pickCurrent();
            else
                flagSelected();
        });
    }
}
