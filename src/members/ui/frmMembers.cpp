/*
 * Shows the member register in a child window. MemberListGrid builds the data control and the
 * filterable grid, which sit under a toolbar whose clicks go through toolbarClick. Loading empties
 * the filter, reads the list with the pledge flags recomputed first, and then sets the toolbar
 * pictures and the grid's look. Every read goes through readList. Re-reads the file may refuse go
 * through reread, which keeps m_filter and the shown rows on refusal. Filter typing, header
 * clicks, right-clicks, the pledges window and the sync buttons all end in a re-read or a single
 * field update.
 */
#include "members/ui/frmMembers.h"

#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "members/MemberLists.h"
#include "members/ui/MemberListGrid.h"
#include "members/ui/MemberSync.h"
#include "members/ui/frmPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

// Each key is both the action name that SetupToolbar looks up with findChild and the text
// toolbarClick compares. Each caption holds two texts separated by a bar.
const ToolButton RegisterButtons[] = {{"FullSync", "Volle sinkronisasie|Full syncronisation", "Users"},
                                      {"PartSync", "Gedeeltelike sinkronisasie|Partial syncronisation", "User"},
                                      {"Promises", "Beloftes|Promises", "Clipboard"},
                                      {"Filter", "Geen filter|Clear Filter", "Filter"},
                                      {"Exit", "Maak Vorm Toe|Close Form", "Door"}};

// Used by every read except a header sort, so a header sort lasts only until the next filter,
// pledge or sync re-read.
const QString DefaultOrder = QStringLiteral("Naam, Wyk");

} // namespace

frmMembers::frmMembers(QWidget* parent)
    : Form<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmMembers"));
    setWindowTitle(QStringLiteral("Lidmate|Members"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);

    // The toolbar calls back with the key of the clicked button.
    m_toolbar = FormToolbar::New(this, RegisterButtons, [this](const QString& key) { toolbarClick(key); });

    // The shared member grid builder hands back the data control, the grid and the field names the
    // filter bar maps its columns to; all three are kept for the window's life.
    const MemberListGrid::MemberGrid list = MemberListGrid::NewGrid(this, true);
    m_data = list.data;
    m_grid = list.grid;
    m_filterFields = list.fields;

    connect(m_grid, &DataGrid::FilterChange, this, &frmMembers::filterChange);
    connect(m_grid, &DataGrid::HeadClick, this, &frmMembers::headClick);
    // Only the button matters for a mouse-up; the position is dropped.
    connect(m_grid, &DataGrid::MouseUp, this, [this](Qt::MouseButton b, const QPoint&) { mouseUp(b); });
}

QString frmMembers::RecordSource() const
{
    return m_data->RecordSource();
}

void frmMembers::Form_Load()
{
    // The filter is emptied before the first read, so Setupdata reads with no condition.
    ClearFilter();
    Setupdata();
    SetupToolbar();
    SetupGrid();
}

void frmMembers::ClearFilter()
{
    m_filter = {};
}

void frmMembers::Setupdata()
{
    readList(m_filter.condition, DefaultOrder, Flags::PutRight);
}

void frmMembers::readList(const QString& condition, const QString& order, Flags flags)
{
    // Only PutRight recomputes the pledge flags; header sorts and the post-sync re-read read the
    // flags as they stand.
    if (flags == Flags::PutRight)
        m_pledgeFlags.Recompute();
    // The database name is set again on each read, so every read goes to the main database as it
    // is named at that moment.
    m_data->setDatabaseName(MainDatabase->Name());
    m_data->setRecordSource(MemberLists::RegisterSource(condition, order));
    m_data->Refresh();
}

bool frmMembers::reread(const MemberListGrid::Filter& filter, const QString& order, Flags flags)
{
    // Reread gets m_filter to replace with filter and the read to run; the lambda captures by
    // reference and runs inside it.
    return MemberListGrid::Reread(*this, *m_grid, m_filter, filter, [&] { readList(filter.condition, order, flags); });
}

void frmMembers::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, RegisterButtons);
    // Both sync buttons are built and handled in toolbarClick, but they start hidden.
    findChild<QAction*>(QStringLiteral("FullSync"))->setVisible(false);
    findChild<QAction*>(QStringLiteral("PartSync"))->setVisible(false);
}

void frmMembers::SetupGrid()
{
    MemberListGrid::Present(*m_grid);
}

void frmMembers::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Laid out again on each resize, so the grid fills the space under the toolbar.
    MemberListGrid::PlaceBelowToolbar(*this, *m_toolbar, *m_grid);
}

void frmMembers::filterChange(int column)
{
    // A typed filter re-reads in the default order with the flags recomputed.
    MemberListGrid::FilterChanged(*m_grid, m_filterFields, column, [this](const MemberListGrid::Filter& typed) {
        return reread(typed, DefaultOrder, Flags::PutRight);
    });
}

void frmMembers::headClick(int column)
{
    // By column: member number, ward, birth date, pledge flag, name.
    static const char* const keys[] = {"MemberNo,Wyk", "Wyk,Naam", "Gebdat", "Naam,Wyk", "Naam,Wyk"};
    // A click outside 0..RegisterNameColumn sorts nothing; keys is indexed by the column itself,
    // so column 2 sorts by birth date.
    if (column < 0 || column > MemberListGrid::RegisterNameColumn)
        return;
    // The current filter is kept and only the order changes; AsTheyAre skips the flag
    // recomputation.
    reread(m_filter, QString::fromLatin1(keys[column]), Flags::AsTheyAre);
}

void frmMembers::mouseUp(Qt::MouseButton button)
{
    // Only a right-click made while a row is current changes a ward.
    if (button != Qt::RightButton || m_grid->Row() < 0)
        return;
    const QString ward = m_grid->Value(MemberListGrid::WardColumn).toString();
    // The prompt starts with the current ward and is given the width of Members.Wyk.
    const std::optional<QString> answer =
        Dialogue::current().Ask({QStringLiteral("Wyk"), QStringLiteral("Verander wyk"), ward,
                                 modCommon::ColumnWidth(QStringLiteral("Members"), QStringLiteral("Wyk")), BoxCodes::Captions::Platform});
    // Cancelling or emptying the answer changes nothing, so a ward is never set to empty text
    // here.
    if (!answer || answer->isEmpty())
        return;
    try {
        m_grid->UpdateField(QStringLiteral("Wyk"), *answer);
    } catch (const DaoError& e) {
        // A ward the column cannot hold is refused; the register stays as it was.
        if (e.number == 3163) {
            WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
            return;
        }
        // So it is while another program holds the file or the disk is full.
        WindowSteps::ShowEngineError(e);
    }
}

void frmMembers::openPromises()
{
    if (m_grid->Row() < 0)
        return;
    const QString memberNo = m_grid->Value(MemberListGrid::MemberNoColumn).toString();
    {
        // The pledges dialog lives in its own block, so it is destroyed before the register
        // re-reads.
        frmPromises promises(this);
        promises.setLidNr(memberNo);
        // Modal: the register waits here until the pledges window closes.
        promises.exec();
        // Its load refused by the file, it changed nothing to show.
        if (promises.LoadRefused())
            return;
    }
    // The same member current again, in the same read: refused, the register stays on the
    // member whose pledges were shown.
    MemberListGrid::Reread(*this, *m_grid, m_filter, m_filter, [&] {
        // PutRight recomputes the pledge flags before the read, then FindFirst with the member's
        // criteria moves back to the member whose pledges were just shown.
        readList(m_filter.condition, DefaultOrder, Flags::PutRight);
        m_data->FindFirst(MemberLists::MemberCriteria(memberNo));
    });
}

void frmMembers::toolbarClick(const QString& key)
{
    if (key == QLatin1String("Promises")) {
        openPromises();
    } else if (key == QLatin1String("Filter")) {
        // The filter bar empties with the rows it no longer filters.
        if (reread({}, DefaultOrder, Flags::PutRight))
            MemberListGrid::ShowTexts(*m_grid, m_filter);
    } else if (key == QLatin1String("Exit")) {
        // Inside an MDI area the sub-window is closed, so its frame goes too; otherwise the widget
        // closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    } else if (key == QLatin1String("FullSync") || key == QLatin1String("PartSync")) {
        if (key == QLatin1String("FullSync"))
            MemberSync::Full();
        else
            MemberSync::Part();
        // MemberSync returns whether or not the user answered Yes, so this re-read follows either
        // answer, with the current filter and the flags left as they are.
        reread(m_filter, DefaultOrder, Flags::AsTheyAre);
    }
}
