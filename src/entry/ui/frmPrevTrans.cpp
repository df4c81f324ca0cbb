/*
 * Lists the carried-over transactions of one account, m_accNo, from a snapshot query in a grid
 * under a toolbar. Form_Load sets up the toolbar and the grid, then reads the list. Add opens
 * frmTransPrev modally for the same account, and Delete removes the current row's item by its tNo.
 * Each of them is followed by a re-read through Setupdata, so the grid shows what is stored.
 */
#include "entry/ui/frmPrevTrans.h"

#include "entry/LedgerViewRules.h"
#include "entry/PrevTransItems.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmTransPrev.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace {

const ToolButton ItemButtons[] = {
    {"Add", "Nuwe inskrywing|New entry", "Add"}, {"Delete", "Verwyder|Delete", "Delete"}, {"Close", "", "Door"}};

} // namespace

frmPrevTrans::frmPrevTrans(QWidget* parent)
    : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmPrevTrans"));
    setWindowTitle(QStringLiteral("Onverrekende transaksies van vorige jaar|Unreconsiled transactions from previous year"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 360);

    m_toolbar = FormToolbar::New(this, ItemButtons, [this](const QString& key) { toolbarClick(key); },
                                 QStringLiteral("ToolbarNew"));
    m_data = Controls::HiddenData(this, "datTrans", dbOpenSnapshot);
    m_grid = Controls::Grid(this, "tdbGrid", m_data);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);
}

void frmPrevTrans::Form_Load()
{
    SetupToolbars();
    SetupGrid();
    // Refused, the list is never shown empty: the form kit says so once and closes it.
    ReadItems();
    modCommon::FixSize(this);
}

void frmPrevTrans::SetupToolbars()
{
    FormToolbar::SetPictures(m_toolbar, ItemButtons);
}

void frmPrevTrans::SetupGrid()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Amounts are right-aligned in the ledger view's balance format; the texts are left-aligned.
    m_grid->setColumns({{txt("Dok Nr|Doc No"), QStringLiteral("DocNo"), left, {}, {}, true, false, 90},
                        {txt("Detail"), QStringLiteral("TDetail"), left, {}, {}, true, false, 300},
                        {txt("Bedrag|Amount"), QStringLiteral("Amount"), Qt::AlignRight | Qt::AlignVCenter,
                         LedgerViewRules::BalanceFormat(), {}, true, false, 0}});
    Controls::PresentList(*m_grid);
}

void frmPrevTrans::ReadItems()
{
    // With no main database open, the data control is left unset and the list stays as it was.
    if (!MainDatabase)
        return;
    m_data->setDatabaseName(MainDatabase->Name());
    // The list query takes the account number as its one parameter.
    m_data->setRecordSource(PrevTransItems::ListQuery(), {m_accNo});
    m_data->Refresh();
    m_grid->Refresh();
}

void frmPrevTrans::Setupdata()
{
    // A refused re-read keeps the rows listed before: the Delete that follows acts on the item
    // the list shows, deleted already or not.
    WindowSteps::Reread{.box = {.style = BoxCodes::Exclamation}, .window = this}([this] { ReadItems(); });
}

// Any key other than Add, Delete and Close does nothing.
void frmPrevTrans::toolbarClick(const QString& key)
{
    if (key == QLatin1String("Add")) {
        {
            frmTransPrev add(this);
            add.setAccNo(m_accNo);
            EntryServices::RunModal(add);
        }
        Setupdata();
    } else if (key == QLatin1String("Delete")) {
        deleteCurrent();
    } else if (key == QLatin1String("Close")) {
        close();
    }
}

void frmPrevTrans::deleteCurrent()
{
    // An empty list has no row to delete.
    if (m_data->RecordCount() == 0 || m_grid->Row() < 0)
        return;
    try {
        // The item's number is read from the data control's current record, the row the grid shows
        // as current.
        PrevTransItems::Delete(m_data->Value(QStringLiteral("tNo")).toLongLong());
    } catch (const DaoError& e) {
        // After a failed delete the list is not re-read, so it still shows the item.
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        return;
    }
    Setupdata();
}
