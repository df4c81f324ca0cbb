/*
 * Two modal dialogs of the entry screens, one per source file. frmTransPrev is filled in by the
 * user and stores one previous-year item through PrevTransItems::Add. frmTransactionShow shows a
 * stored transaction read through its DataControl, and its write-back button is offered only when
 * the status is empty. Both leave through accept() only after a successful store, and stay open
 * after a refusal that has been shown.
 */
#include "entry/ui/frmTransPrev.h"

#include "entry/PrevTransItems.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/WindowSteps.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmTransPrev::frmTransPrev(QWidget* parent)
    : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmTransPrev"));
    setWindowTitle(QStringLiteral("Ou transaksies|Old transactions"));
    resize(420, 190);

    auto* grid = new QGridLayout(this);
    // Each row puts its label in column 0 and its field across columns 1 and 2, the two columns
    // the option buttons later share. The label is named "lbl" plus the field's name, so
    // "txtDocNo" gets "lblTxtDocNo"-free naming: it becomes "lbltxtDocNo".
    auto addRow = [this, grid](int row, const char* label, const char* name, QWidget* field) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name));
        field->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, 2);
    };
    m_txtDocNo = new QLineEdit(this);
    m_txtDetail = new QLineEdit(this);
    m_DDCAmount = new DDCalc(this);
    m_DDCAmount->setNumberFormat(QStringLiteral("0.00"));
    m_DDCAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(0, "Dok nr|Doc no", "txtDocNo", m_txtDocNo);
    addRow(1, "Detail", "txtDetail", m_txtDetail);
    addRow(2, "Bedrag|Amount", "DDCAmount", m_DDCAmount);

    // Neither option is chosen at first; choosing one clears the other.
    m_optType[0] = new QRadioButton(QStringLiteral("DT (Deposito)|DR (Deposit)"), this);
    m_optType[1] = new QRadioButton(QStringLiteral("KT (Tjek)|CR (Cheque)"), this);
    for (int i = 0; i < 2; ++i) {
        m_optType[i]->setObjectName(QStringLiteral("optType_%1").arg(i));
        // The two options sit on row 3 under the fields, in columns 1 and 2, so optType_0 is DT
        // and optType_1 is KT.
        grid->addWidget(m_optType[i], 3, 1 + i);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cmdPost = new QPushButton(QStringLiteral("Stoor|Save"), this);
    cmdPost->setObjectName(QStringLiteral("cmdPost"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Kanselleer|Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdCancel);
    // The button row spans all three columns, with the stretch pushing Save and Cancel to the
    // right.
    grid->addLayout(buttons, 4, 0, 1, 3);
    connect(cmdPost, &QPushButton::clicked, this, &frmTransPrev::cmdPost_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTransPrev::Form_Load()
{
    // The two text boxes are tied to the PrevTransactions fields DocNo and TDetail they are stored
    // into.
    modCommon::FitToColumn(m_txtDocNo, QStringLiteral("PrevTransactions"), QStringLiteral("DocNo"));
    modCommon::FitToColumn(m_txtDetail, QStringLiteral("PrevTransactions"), QStringLiteral("TDetail"));
}

void frmTransPrev::cmdPost_Click()
{
    // A text that is no amount has been named; nothing is stored.
    if (!m_DDCAmount->commitText())
        return;
    try {
        // Only the DT option passes true, so KT and no choice at all both store the item as a
        // cheque.
        PrevTransItems::Add(m_accNo, m_txtDocNo->text(), m_txtDetail->text(), m_DDCAmount->Value(),
                            m_optType[0]->isChecked());
    } catch (const DaoError& e) {
        // Returning before accept() keeps the dialog open with everything typed, so the user can
        // correct it or cancel.
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        return;
    }
    // Reached only after Add returned without a DaoError.
    accept();
}
