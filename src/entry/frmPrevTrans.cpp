/*
 * Lists the previous year's unreconciled transactions for m_accNo in a grid fed by a hidden
 * snapshot data control. Setup waits for the first show: toolbar pictures, grid columns, then the
 * query. Add opens frmTransPrev for the same account, and Delete removes the current record. After
 * an add or a successful delete, Setupdata re-runs the query, so the grid always reflects the
 * stored rows.
 */
#include "entry/frmPrevTrans.h"

#include "entry/EntryServices.h"
#include "entry/LedgerViewRules.h"
#include "entry/PrevTransItems.h"
#include "entry/frmTransPrev.h"
#include "foundation/Globals.h"
#include "foundation/login/FormServices.h"
#include "foundation/login/RowColors.h"
#include "members/ui/MemberListGrid.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

frmPrevTrans::frmPrevTrans(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrevTrans"));
    setWindowTitle(QStringLiteral("Onverrekende transaksies van vorige jaar|Unreconsiled transactions from previous year"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 360);

    m_toolbar = MemberListGrid::NewToolbar(this, {{QStringLiteral("Add"), QStringLiteral("Nuwe inskrywing|New entry")},
                                                  {QStringLiteral("Delete"), QStringLiteral("Verwyder|Delete")},
                                                  {QStringLiteral("Close"), QString()}});
    m_toolbar->setObjectName(QStringLiteral("ToolbarNew"));
    // Each action's object name becomes the key that toolbarClick dispatches on.
    for (QAction* a : m_toolbar->actions())
        connect(a, &QAction::triggered, this, [this, key = a->objectName()] { toolbarClick(key); });

    m_data = new DataControl(this);
    m_data->setObjectName(QStringLiteral("datTrans"));
    // A snapshot is only read: the control stays hidden and only feeds the grid.
    m_data->setRecordsetType(dbOpenSnapshot);
    m_data->hide();
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("tdbGrid"));
    m_grid->setDataSource(m_data);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);
}

void frmPrevTrans::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_loaded keeps a second showing from translating and setting up the form again.
    if (m_loaded)
        return;
    m_loaded = true;
    modCommon::PositionForm(this);
    modCommon::TranslateForm(this);
    SetupToolbars();
    SetupGrid();
    Setupdata();
    modCommon::FixSize(this);
}

void frmPrevTrans::SetupToolbars()
{
    MemberListGrid::SetPicture(this, QStringLiteral("Add"), QStringLiteral("Add"));
    MemberListGrid::SetPicture(this, QStringLiteral("Delete"), QStringLiteral("Delete"));
    MemberListGrid::SetPicture(this, QStringLiteral("Close"), QStringLiteral("Door"));
}

void frmPrevTrans::SetupGrid()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    auto caption = [](const char* text) { return AppLanguage.GetString(QString::fromUtf8(text)); };
    // The amount column's width of 0 leaves its size to the last-section stretch set below.
    m_grid->setColumns({{caption("Dok Nr|Doc No"), QStringLiteral("DocNo"), left, {}, {}, true, false, 90},
                        {caption("Detail"), QStringLiteral("TDetail"), left, {}, {}, true, false, 300},
                        {caption("Bedrag|Amount"), QStringLiteral("Amount"), Qt::AlignRight | Qt::AlignVCenter,
                         LedgerViewRules::BalanceFormat(), {}, true, false, 0}});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setRowColors(RowColorA, RowColorB);
    m_grid->setHighlightCurrentRow(true, Qt::black, QColor(255, 255, 0));
}

void frmPrevTrans::Setupdata()
{
    // With no open database the grid stays empty and no error is shown.
    if (!MainDatabase)
        return;
    try {
        m_data->setDatabaseName(MainDatabase->Name());
        // The account number at the time of the call is bound as the list query's parameter.
        m_data->setRecordSource(PrevTransItems::ListQuery(), {m_accNo});
        m_data->Refresh();
        m_grid->Refresh();
    } catch (const DaoError& e) {
        showError(e.description);
    }
}

void frmPrevTrans::toolbarClick(const QString& key)
{
    if (key == QLatin1String("Add")) {
        {
            // The inner scope destroys the add dialog before the list is re-read.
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
        // The row is found by the tNo field of the data control's current record.
        PrevTransItems::Delete(m_data->Value(QStringLiteral("tNo")).toLongLong());
    } catch (const DaoError& e) {
        showError(e.description);
        // A failed delete leaves the list unreloaded, as it was.
        return;
    }
    Setupdata();
}

void frmPrevTrans::showError(const QString& description)
{
    AppMessageBox.Show(description, StdDialogs::Exclamation);
}
