/*
 * Shows one account's number and name, takes a starting amount with a debit or credit side, and
 * posts it as a one-line transaction. Form_Load fills the boxes from m_accNo, so setAccNo has to
 * come before the form loads. Ok runs Command1_Click, which checks the input and calls
 * SaveTransaction. The window closes only on a zero amount or on a save that went through.
 */
#include "ledger/ui/frmStartBalance.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The account shown in white on the highlight colour.
QLineEdit* shownBox(QWidget* parent, const char* name)
{
    QLineEdit* box = Controls::ReadOnlyBox(parent, name);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    QPalette p = box->palette();
    // The inactive highlight colour is used, so the box looks the same whether or not the window
    // has focus.
    p.setColor(QPalette::Base, p.color(QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::Text, Qt::white);
    box->setPalette(p);
    return box;
}

} // namespace

frmStartBalance::frmStartBalance(QWidget* parent) : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmStartBalance"));
    setWindowTitle(QStringLiteral("Openingsaldo|Starting balance"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(372, 227);
    auto* grid = new QGridLayout(this);
    QLabel* l0 = Controls::Label(this, "Label1_0", "Rekening nr|Account no");
    QLabel* l1 = Controls::Label(this, "Label1_1", "Naam|Name");
    m_txtAccno = shownBox(this, "txtAccno");
    m_txtAccName = shownBox(this, "txtAccName");
    m_lblHelp = new QLabel(this);
    m_lblHelp->setObjectName(QStringLiteral("lblHelp"));
    m_lblHelp->setAlignment(Qt::AlignCenter);
    m_lblHelp->setFrameShape(QFrame::Box);
    m_lblHelp->setAutoFillBackground(true);
    QPalette hp = m_lblHelp->palette();
    hp.setColor(QPalette::Window, Qt::yellow);
    hp.setColor(QPalette::WindowText, Qt::black);
    m_lblHelp->setPalette(hp);
    m_ddcStartBal = new DDCalc(this);
    m_ddcStartBal->setObjectName(QStringLiteral("ddcStartBal"));
    m_optDR = Controls::Option(this, "optDR", "Debiet|Debit");
    m_optCR = Controls::Option(this, "optCR", "Krediet|Credit");
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // Rows 0 and 1 put a label in column 0 and a box across columns 1 and 2. The help text spans
    // all three columns. Row 3 holds the amount, then Debit and Credit, and Ok sits under Credit.
    grid->addWidget(l0, 0, 0);
    grid->addWidget(m_txtAccno, 0, 1, 1, 2);
    grid->addWidget(l1, 1, 0);
    grid->addWidget(m_txtAccName, 1, 1, 1, 2);
    grid->addWidget(m_lblHelp, 2, 0, 1, 3);
    grid->addWidget(m_ddcStartBal, 3, 0);
    grid->addWidget(m_optDR, 3, 1);
    grid->addWidget(m_optCR, 3, 2);
    grid->addWidget(ok, 4, 2);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmStartBalance::Form_Load()
{
    m_ddcStartBal->setNumberFormat(QStringLiteral("0.00"));
    m_ddcStartBal->setValue(Currency());
    m_lblHelp->setText(txt("\nBates en Uitgawes word as DEBIET ingevoer\n\nLaste en Inkomstes word as KREDIET ingevoer|"
                           "Assets and Expenses is entered as DEBIT\n\nLiabilities and Incomes is entered as CREDIT"));
    clsAccount account;
    // When the account cannot be fetched, both boxes stay empty, but SaveTransaction still posts
    // to m_accNo.
    if (account.TFetch(m_accNo)) {
        m_txtAccno->setText(account.AccNo());
        m_txtAccName->setText(account.AccName());
    }
}

void frmStartBalance::Command1_Click()
{
    // A text that is no amount has been named; nothing is stored.
    if (!m_ddcStartBal->commitText())
        return;
    // A zero amount closes the window without posting anything, and no side has to be chosen.
    if (m_ddcStartBal->Value().isZero()) {
        close();
        return;
    }
    // The side is asked for only once the amount is known to be non-zero. The message leaves the
    // window open.
    if (!m_optDR->isChecked() && !m_optCR->isChecked()) {
        AppMessageBox.Show(txt("Dui aan of saldo Debiet of Krediet is|Indicate whether balance is Debit or Credit"),
                           BoxCodes::Exclamation,
                           ProgramTitle());
        return;
    }
    // A refused save keeps the window open with the amount typed, for another try.
    if (SaveTransaction())
        close();
}

bool frmStartBalance::SaveTransaction()
{
    clsTransaction t;
    // Clear comes first so nothing from an earlier use of the record is carried in. The fields
    // after it are set blank explicitly.
    t.Clear();
    t.setDocNo(QString());
    t.setTDate(WorkCalendar.CurrentDate());
    // These are the same type and status that the year-end close gives its opening balances.
    t.setTType(QStringLiteral("S"));
    t.setStatus(QStringLiteral("R"));
    t.setTDetail(txt("Openingsaldo|Starting balance"));
    t.setNotes(QString());
    t.setLidNr(QString());
    t.setWyk(QString());
    // The sign typed is dropped and the side decides it. For example, -150.00 with Debit posts
    // +150.00, and with Credit posts -150.00.
    const Currency amount = m_ddcStartBal->Value().abs();
    t.Lines().Add(m_accNo, m_optDR->isChecked() ? amount : -amount);
    const Outcome saved = t.Save();
    // ShowOutcome shows any refusal, and its return value is this method's result.
    return ShowOutcome(saved);
}
