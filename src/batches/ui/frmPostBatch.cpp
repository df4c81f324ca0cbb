/*
 * The batch run dialog. The constructor lays out the run date, the one-document-number option, the
 * print option, a progress bar and the buttons on a grid, leaving rows free for a subclass.
 * Form_Load sets the date and fixes the size. OK calls RunBatch, which builds a BatchRun from
 * RunOptions and passes it to runAndShow. runAndShow wires progress to the bar, runs the batch,
 * shows the result, and returns false only for a Refused outcome, which keeps the dialog open. A
 * subclass overrides RunBatch with its own run and reuses runAndShow.
 */
#include "batches/ui/frmPostBatch.h"

#include "entry/ui/frmTransactionNew.h"
#include "batches/ui/BatchRunShown.h"
#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "foundation/preview/frmReport.h"
#include "foundation/forms/Controls.h"
#include "platform/widgets/DateField.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

frmPostBatch::frmPostBatch(QWidget* parent) : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmPostBatch"));
    setWindowTitle(QStringLiteral("Bondel lopie|Batch run"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    QLabel* label1 = Controls::Label(this, "Label1", "Datum|Date");
    m_dtDate = new DateField(this);
    m_dtDate->setObjectName(QStringLiteral("DTDate"));
    // The first of January 1900 belongs to the reconciliation's placeholders.
    m_dtDate->setLowestDate(frmTransactionNew::LowestDate());
    m_chkDocNo = new QCheckBox(
        QStringLiteral("Gebruik hierdie dokument nommer vir alle transaksies in hierdie bondel|"
                       "Use this document number for all transactions in this batch"),
        this);
    m_chkDocNo->setObjectName(QStringLiteral("chkDocNo"));
    m_chkDocNo->setLayoutDirection(Qt::RightToLeft); // the box right of its caption
    m_txtDocNo = Controls::TextBox(this, "txtDocNo");
    modCommon::FitToColumn(m_txtDocNo, QStringLiteral("Transactions"), QStringLiteral("DocNo"));
    m_optPrint = new QCheckBox(QStringLiteral("Druk opsomming|Print summary"), this);
    m_optPrint->setObjectName(QStringLiteral("optPrint"));
    m_optPrint->setLayoutDirection(Qt::RightToLeft);
    // The summary prints unless the user unticks it.
    m_optPrint->setChecked(true);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(13);
    m_progressBar->setValue(0);
    auto* cancel = new QPushButton(QStringLiteral("Kanselleer|Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* run = new QPushButton(QStringLiteral("OK"), this);
    run->setObjectName(QStringLiteral("cmdRun"));
    for (QPushButton* b : {cancel, run})
        b->setMinimumWidth(81);
    // Enter after the date runs the batch; without a default the first button, Cancel, took it.
    run->setDefault(true);

    m_grid = new QGridLayout(this);
    m_grid->addWidget(label1, 0, 0, Qt::AlignRight);
    m_grid->addWidget(m_dtDate, 0, 1);
    m_grid->addWidget(m_chkDocNo, 1, 0, 1, 2);
    m_grid->addWidget(m_txtDocNo, 1, 2, 1, 2);
    // Empty rows take no room.
    const int row = ExtraRow + ExtraRows;
    m_grid->addWidget(m_optPrint, row, 0, 1, 2, Qt::AlignLeft);
    m_grid->addWidget(m_progressBar, row + 1, 0, 1, 4);
    m_grid->addWidget(cancel, row + 2, 2);
    m_grid->addWidget(run, row + 2, 3);
    m_grid->setColumnStretch(1, 1);

    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(run, &QPushButton::clicked, this, [this] { cmdRun_Click(); });

    LoadForm();
}

void frmPostBatch::Form_Load()
{
    // The run date starts on the working calendar's current date.
    m_dtDate->setValue(WorkCalendar.CurrentDate());
    // The size is fixed to what the layout asks for now; a subclass that adds rows must fix it
    // again after adding them.
    setFixedSize(sizeHint());
}

BatchRun::Options frmPostBatch::RunOptions() const
{
    BatchRun::Options o;
    o.batchNo = m_batchNo;
    o.batchName = m_batchName;
    o.runDate = m_dtDate->Value();
    // The document number text is passed even when the box is unticked; useDocNo tells the run
    // whether to use it.
    o.useDocNo = m_chkDocNo->isChecked();
    o.docNo = m_txtDocNo->text();
    o.print = m_optPrint->isChecked();
    return o;
}

bool frmPostBatch::RunBatch()
{
    BatchRun run(RunOptions());
    return runAndShow(run);
}

bool frmPostBatch::runAndShow(BatchRun& run)
{
    // Each progress report from the run sets the bar's maximum and value, so the bar follows the
    // run's own count.
    run.setProgress([this](int value, int maximum) { showProgress(value, maximum); });
    BatchRun::Result result = run.Run();
    // The outcome is checked before the result is moved into the display.
    const bool refused = result.outcome.kind() == Outcome::Kind::Refused;
    BatchRunShown::Show(std::move(result), &frmReport::Show);
    // Any outcome other than Refused counts as finished, so a cancelled run still closes the
    // dialog.
    return !refused;
}

void frmPostBatch::showProgress(int value, int maximum)
{
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(value);
}

void frmPostBatch::cmdRun_Click()
{
    // Only a run that was not refused closes the dialog with Accepted.
    if (RunBatch())
        accept();
}
