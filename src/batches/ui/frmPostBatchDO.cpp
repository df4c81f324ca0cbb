#include "batches/ui/frmPostBatchDO.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "foundation/forms/Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The statement's description field of a bank-file line.
constexpr int DescriptionLength = 20;

} // namespace

frmPostBatchDO::frmPostBatchDO(QWidget* parent) : frmPostBatch(parent)
{
    setObjectName(QStringLiteral("frmPostBatchDO"));
    setWindowTitle(QStringLiteral("Debietorder bondel lopie|Debit order batch run"));

    QLabel* label2 = Controls::Label(this, "Label2", "Beskrywing op lidmaat se bankstaat|Description on member's bankstatement");
    m_txtDescription = Controls::TextBox(this, "txtDescription", DescriptionLength);
    const char* const captions[] = {"Pos transaksies|Post transactions", "Skep bank leer|Create bank file"};
    for (int i = 0; i < 2; ++i) {
        m_optPost[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        m_optPost[i]->setObjectName(QStringLiteral("optPost_%1").arg(i));
        m_optPost[i]->setChecked(true);
    }
    // Here every check box has its box to the left of its caption.
    chkDocNo()->setLayoutDirection(Qt::LeftToRight);
    optPrint()->setLayoutDirection(Qt::LeftToRight);
    grid()->addWidget(label2, ExtraRow, 0, 1, 4);
    grid()->addWidget(m_txtDescription, ExtraRow + 1, 0, 1, 2);
    grid()->addWidget(m_optPost[0], ExtraRow + 2, 0, 1, 2, Qt::AlignLeft);
    grid()->addWidget(m_optPost[1], ExtraRow + 3, 0, 1, 2, Qt::AlignLeft);

    // The run dialog has loaded; what is added here is translated now, before the title is set.
    modCommon::TranslateForm(this);
    m_txtDescription->setText(CongregationTitle);
    setFixedSize(sizeHint());
}

DebitOrderRun::DebitOrderOptions frmPostBatchDO::DebitOrderOptions()
{
    DebitOrderRun::DebitOrderOptions o;
    // A title set longer than the box takes: its first characters.
    o.description = m_txtDescription->text().left(DescriptionLength);
    o.post = m_optPost[0]->isChecked();
    o.bankFile = m_optPost[1]->isChecked();
    o.parent = this;
    return o;
}

bool frmPostBatchDO::RunBatch()
{
    DebitOrderRun run(RunOptions(), DebitOrderOptions(), Dialogue::current());
    return runAndShow(run);
}
