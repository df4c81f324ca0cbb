/*
 * Offers the saved reconciliation reports for choosing; each showing first puts pending reports in
 * place, then lists them again. m_names holds the file names in the same order as the list rows,
 * and a double-click copies the chosen one into m_filename and accepts. m_filename is cleared on
 * every show, so it is empty unless a line was chosen.
 */
#include "entry/frmReconReprint.h"

#include "entry/ReconRecovery.h"
#include "entry/SavedReconReports.h"
#include "entry/TabStopDelegate.h"
#include "foundation/Globals.h"
#include "foundation/login/FormServices.h"
#include "platform/core/ProgramServices.h"
#include "platform/widgets/StdDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

frmReconReprint::frmReconReprint(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReconReprint"));
    setWindowTitle(QStringLiteral("Kies verslag|Choose report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(217, 277);

    auto* label1 = new QLabel(QStringLiteral("Rek No|AccNo"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Datum|Date"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_lstFiles = new QListWidget(this);
    m_lstFiles->setObjectName(QStringLiteral("lstFiles"));
    m_lstFiles->setSortingEnabled(false);
    m_lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_lstFiles->font();
    bold.setBold(true);
    m_lstFiles->setFont(bold);
    // Two tabs bring the date under its heading.
    constexpr int DateColumnPixels = 116;
    // Tab stops fall every half column, so two tabs reach the date heading, which starts at
    // DateColumnPixels because of the minimum width set below.
    m_lstFiles->setItemDelegate(new TabStopDelegate(DateColumnPixels / 2.0, m_lstFiles));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setHorizontalSpacing(0);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(label2, 0, 1);
    layout->setColumnMinimumWidth(0, DateColumnPixels);
    layout->addWidget(m_lstFiles, 1, 0, 1, 2);
    connect(m_lstFiles, &QListWidget::itemDoubleClicked, this, &frmReconReprint::lstFiles_DblClick);
}

void frmReconReprint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    modCommon::PositionForm(this);
    modCommon::TranslateForm(this);
    m_filename.clear();
    LoadListBox();
}

void frmReconReprint::LoadListBox()
{
    m_lstFiles->clear();
    // A report still waiting to be put in place belongs in the list; one that cannot be written
    // yet was named when its reconciliation completed.
    ReconRecovery::PutReportsInPlace();
    // m_names must keep the list's row order, since lstFiles_DblClick looks names up by row.
    m_names = SavedReconReports::List(ProgramServices::programFolder());
    if (m_names.isEmpty()) {
        // Shown whole, in both languages.
        AppMessageBox.Show(QStringLiteral("Geen verslae gestoor|No saved reports"), StdDialogs::Exclamation);
        return;
    }
    for (const QString& name : m_names)
        m_lstFiles->addItem(SavedReconReports::Line(name));
}

void frmReconReprint::lstFiles_DblClick()
{
    // Without a chosen line there is no file to give back.
    const int row = m_lstFiles->currentRow();
    // The bounds check also covers a list left empty after the "no saved reports" message.
    if (row < 0 || row >= m_names.size())
        return;
    m_filename = m_names.at(row);
    accept();
}
