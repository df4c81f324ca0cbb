/*
 * A modal dialog that takes a debit-order batch's name, control account and nominated account. The
 * opener calls the three setters, each of which shows the account's name read through clsAccount,
 * then runs the dialog and reads the getters. Save copies the typed name into m_batchName, and
 * every reject path clears it. Account numbers change only through the two pick buttons. The
 * control account is taken as picked; the nominated account is kept only when HasBankDetails finds
 * all three bank fields, and otherwise it is cleared. The picker is a single shared function that
 * tests can replace.
 */
#include "batches/ui/frmBatchesNewDO.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/clsAccount.h"
#include "ledger/ui/frmPickAccount.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Batches.BatchName
constexpr int NameWidth = 50;

// A function-local static, built on first use and shared by every dialog. It stays empty until
// setAccountPicker fills it.
frmBatchesNewDO::AccountPicker& pickerRef()
{
    static frmBatchesNewDO::AccountPicker p;
    return p;
}

std::optional<std::pair<QString, QString>> pickAccount(QWidget* parent)
{
    // An empty std::function tests false, so without a test picker the account picker window is
    // used.
    if (pickerRef())
        return pickerRef()(parent);
    if (!frmPickAccount::Pick(parent))
        return std::nullopt;
    return std::make_pair(frmPickAccount::AccNo(), frmPickAccount::AccName());
}

// Engine errors from the fetch are not caught here; they pass to whoever set the account.
QString accountName(const QString& vAcc)
{
    clsAccount account;
    account.TFetch(vAcc);
    return account.AccName();
}

// An account's name, shown sunken like a box.
QLabel* nameLabel(QWidget* parent, const char* name)
{
    QLabel* l = Controls::Label(parent, name, "");
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    // Ignored width, so a long account name takes the column it is given instead of widening the
    // fixed-size dialog.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

} // namespace

frmBatchesNewDO::frmBatchesNewDO(QWidget* parent) : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmBatchesNewDO"));
    setWindowTitle(QStringLiteral("Debietorder Bondel|Debit Order Batch"));
    // A tool window with a title and close box only, so it cannot be minimised or maximised.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(493, 118);

    m_txtNotes = Controls::TextBox(this, "txtNotes", NameWidth);
    // The name box is fitted to the column the batch name is stored in.
    modCommon::FitToColumn(m_txtNotes, QStringLiteral("Batches"), QStringLiteral("BatchName"));
    m_lblControl = nameLabel(this, "lblControl");
    m_lblNominated = nameLabel(this, "lblNominated");
    QPushButton* pickControl = Controls::Button(this, "cmdAccountPick_0", "...");
    QPushButton* pickNominated = Controls::Button(this, "cmdAccountPick_1", "...");
    // Both pick buttons share one narrow width, so the name labels take the stretched column.
    for (QPushButton* b : {pickControl, pickNominated})
        b->setFixedWidth(28);
    auto* cancel = new QPushButton(QStringLiteral("Kanselleer|Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* save = new QPushButton(QStringLiteral("Stoor|Save"), this);
    save->setObjectName(QStringLiteral("cmdPost"));
    // Enter saves, wherever it is pressed but on Cancel itself.
    save->setDefault(true);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto* grid = new QGridLayout(this);
    grid->addWidget(Controls::Label(this, "Label1_3", "Bondelnaam|Batch name", right), 0, 0);
    grid->addWidget(m_txtNotes, 0, 1, 1, 2);
    grid->addWidget(Controls::Label(this, "Label1_0", "Kontrolerekening|Control account", right), 1, 0);
    grid->addWidget(m_lblControl, 1, 1);
    grid->addWidget(pickControl, 1, 2);
    grid->addWidget(Controls::Label(this, "Label1_1", "Genomineerde rekening|Nominated account", right), 2, 0);
    grid->addWidget(m_lblNominated, 2, 1);
    grid->addWidget(pickNominated, 2, 2);
    grid->addWidget(cancel, 0, 3);
    grid->addWidget(save, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(3, 90);

    // Tab runs Cancel, Save, the name box, then the control picker and the nominated picker.
    setTabOrder(cancel, save);
    setTabOrder(save, m_txtNotes);
    setTabOrder(m_txtNotes, pickControl);
    setTabOrder(pickControl, pickNominated);

    // Index 0 is the control account and 1 the nominated account, as in the buttons' object names.
    connect(pickControl, &QPushButton::clicked, this, [this] { cmdAccountPick_Click(0); });
    connect(pickNominated, &QPushButton::clicked, this, [this] { cmdAccountPick_Click(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(save, &QPushButton::clicked, this, [this] { cmdPost_Click(); });

    // Loaded once, before any value is set, so a name or account holding "|" is never translated.
    LoadForm();
}

void frmBatchesNewDO::setAccountPicker(AccountPicker picker)
{
    pickerRef() = std::move(picker);
}

void frmBatchesNewDO::setBatchName(const QString& vName)
{
    m_batchName = vName;
    m_txtNotes->setText(vName);
}

// The name is looked up before anything is set. If the lookup throws, neither the label nor the
// stored number changes.
void frmBatchesNewDO::setControlAcc(const QString& vAcc)
{
    m_lblControl->setText(accountName(vAcc));
    m_controlAcc = vAcc;
}

void frmBatchesNewDO::setNominatedAcc(const QString& vAcc)
{
    m_lblNominated->setText(accountName(vAcc));
    m_nominatedAcc = vAcc;
}

bool frmBatchesNewDO::HasBankDetails(const QString& vAccNo)
{
    clsAccount account;
    account.TFetch(vAccNo);
    // All three fields must be non-empty. For example, an account with a branch code and an
    // account number but no nominated code gives false.
    return !account.BankBranchCode().isEmpty() && !account.BankAccno().isEmpty()
        && !account.BankAccNominated().isEmpty();
}

void frmBatchesNewDO::cmdAccountPick_Click(int index)
{
    // A picker closed without a pick leaves both accounts as they were.
    const auto picked = pickAccount(this);
    // No pick returns before either account or label is touched.
    if (!picked)
        return;
    if (index == 0) {
        m_controlAcc = picked->first;
        m_lblControl->setText(picked->second);
        return;
    }
    bool bankDetails = false;
    try {
        bankDetails = HasBankDetails(picked->first);
    } catch (const DaoError& e) {
        // An account that could not be checked is not taken: the one chosen before stays.
        WindowSteps::ShowEngineError(e);
        return;
    }
    // The number is taken before the test result is used. The failing branch below clears it
    // again, so after a refused account the nominated account is empty rather than the one chosen
    // before.
    m_nominatedAcc = picked->first;
    if (bankDetails) {
        m_lblNominated->setText(picked->second);
        return;
    }
    Dialogue::current().Show({txt("Jy kan nie hierde rekening as genomineerde rekening te gebruik nie.|"
                                  "You cannot use this account as a nominated account"),
                              BoxCodes::Exclamation, ProgramTitle(), BoxCodes::Captions::Platform});
    m_nominatedAcc.clear();
    m_lblNominated->clear();
}

void frmBatchesNewDO::cmdPost_Click()
{
    // The name is read from the box only here. An empty box yields the same empty name a cancel
    // leaves.
    m_batchName = m_txtNotes->text();
    accept();
}

void frmBatchesNewDO::reject()
{
    // Cancel, Escape and the close box alike: an empty name, so the opener stores nothing.
    m_batchName.clear();
    // Closes with the Rejected result after the name is cleared.
    QDialog::reject();
}
