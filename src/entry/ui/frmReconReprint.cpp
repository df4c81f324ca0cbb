#include "entry/ui/frmReconReprint.h"

#include "entry/ReconRecovery.h"
#include "entry/SavedReconReports.h"
#include "entry/ui/TabStopDelegate.h"
#include "foundation/Globals.h"
#include "foundation/forms/EnterActs.h"
#include "foundation/forms/Controls.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

frmReconReprint::frmReconReprint(QWidget* parent)
    : Form<QDialog>(parent)
{
    // Each showing lists the reports saved by then.
    LoadOnEveryShowing();
    setObjectName(QStringLiteral("frmReconReprint"));
    setWindowTitle(QStringLiteral("Kies verslag|Choose report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(217, 277);

    QLabel* label1 = Controls::Label(this, "Label1", "Rek No|AccNo");
    QLabel* label2 = Controls::Label(this, "Label2", "Datum|Date");
    m_lstFiles = new QListWidget(this);
    m_lstFiles->setObjectName(QStringLiteral("lstFiles"));
    m_lstFiles->setSortingEnabled(false);
    m_lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_lstFiles->font();
    bold.setBold(true);
    m_lstFiles->setFont(bold);
    // Two tabs bring the date under its heading.
    constexpr int DateColumnPixels = 116;
    m_lstFiles->setItemDelegate(new TabStopDelegate(DateColumnPixels / 2.0, m_lstFiles));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setHorizontalSpacing(0);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(label2, 0, 1);
    layout->setColumnMinimumWidth(0, DateColumnPixels);
    layout->addWidget(m_lstFiles, 1, 0, 1, 2);
    connect(m_lstFiles, &QListWidget::itemDoubleClicked, this, &frmReconReprint::lstFiles_DblClick);
    EnterActs::AsDoubleClick(m_lstFiles, [this] { lstFiles_DblClick(); });
}

void frmReconReprint::Form_Load()
{
    m_filename.clear();
    LoadListBox();
}

void frmReconReprint::LoadListBox()
{
    m_lstFiles->clear();
    // A report still waiting to be put in place belongs in the list; one that cannot be written
    // yet was named when its reconciliation completed.
    ReconRecovery::PutReportsInPlace();
    m_names = SavedReconReports::List(ProgramServices::programFolder());
    if (m_names.isEmpty()) {
        // Shown whole, in both languages.
        AppMessageBox.Show(QStringLiteral("Geen verslae gestoor|No saved reports"), BoxCodes::Exclamation);
        return;
    }
    for (const QString& name : m_names)
        m_lstFiles->addItem(SavedReconReports::Line(name));
}

void frmReconReprint::lstFiles_DblClick()
{
    // Without a chosen line there is no file to give back.
    const int row = m_lstFiles->currentRow();
    if (row < 0 || row >= m_names.size())
        return;
    m_filename = m_names.at(row);
    accept();
}
