#include "entry/frmTransactionNew.h"

#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/db/DaoError.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/StdDialogs.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Transactions.DocNo
constexpr int DocNoLength = 20;

} // namespace

frmTransactionNew::frmTransactionNew(QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmTransactionNew"));
    resize(560, 440);

    auto* lblDate = new QLabel(QStringLiteral("Datum|Date"), this);
    lblDate->setObjectName(QStringLiteral("Label1(0)"));
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dtDate = new DateField(this);
    m_dtDate->setObjectName(QStringLiteral("DTDate"));
    m_dtDate->setLowestDate(LowestDate());
    m_lblDocNo = new QLabel(this);
    m_lblDocNo->setObjectName(QStringLiteral("Label1(1)"));
    m_lblDocNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtDocNo = new QLineEdit(this);
    m_txtDocNo->setObjectName(QStringLiteral("txtDocNo"));
    m_txtDocNo->setMaxLength(DocNoLength);
    formLayout()->addWidget(lblDate, 0, 0);
    formLayout()->addWidget(m_dtDate, 0, 1);
    formLayout()->addWidget(m_lblDocNo, 0, 2);
    formLayout()->addWidget(m_txtDocNo, 0, 3);
    setTabOrder(m_dtDate, m_txtDocNo);
    setTabOrder(m_txtDocNo, m_txtDetail);
}

frmTransactionNew::~frmTransactionNew() = default;

QDate frmTransactionNew::LowestDate()
{
    // The day after the date kept for reconciliation placeholders.
    return clsTransaction::ReservedDate().addDays(1);
}

void frmTransactionNew::setAccNo(const QString& sAccNo)
{
    m_accNo = clsAccount().IsValidAccNo(sAccNo) ? sAccNo : QString();
}

QString frmTransactionNew::docNoText() const
{
    return m_txtDocNo->text();
}

void frmTransactionNew::Form_Load()
{
    FitToColumns(m_txtDocNo, QStringLiteral("DocNo"));
    // Set once per opening: the date chosen stays for every further entry.
    m_dtDate->setValue(WorkCalendar.CurrentDate());
    // Nothing could be read to enter into: the message, and the dialog closes again.
    if (!modCommon::ShowsEngineErrors([this] { NewTransaction(); }))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void frmTransactionNew::NewTransaction()
{
    ClearMember();
    const bool keep = m_chkDetail->isChecked();
    if (!keep)
        m_txtNotes->clear();

    const TransactionEntry::TypeSettings s = ApplyTypeSettings(m_tType);
    m_lblDocNo->setText(s.docNoLabel);
    m_series = s.series;
    // Only proposed; the series is stored after a save.
    m_txtDocNo->setText(m_series.isEmpty() ? QString() : clsSerial().GetSerial(m_series));

    if (!keep) {
        Entry().ResetSplits();
        Entry().ResetMainLine(m_accNo);
        RedisplayGrids();
    }
    FocusDetail();
    RememberEntry();
}

QStringList frmTransactionNew::EntryState() const
{
    // The date is left out: it is kept for every entry of the opening, not typed for one.
    return EntryDialog::EntryState() << m_txtDocNo->text();
}

bool frmTransactionNew::SaveTransaction()
{
    clsTransaction t;
    t.setDocNo(m_txtDocNo->text());
    t.setTDate(m_dtDate->Value());
    t.setTType(m_tType);
    t.setStatus(QString());
    t.setTDetail(m_txtDetail->text());
    t.setNotes(m_txtNotes->text());
    t.setLidNr(ChosenMemberNo());
    t.setWyk(ChosenWyk());
    Entry().BuildLines(t.Lines(), SelectedSide());
    if (!t.SaveWithSeries(m_series))
        return false;
    AppMessageBox.Show(AppLanguage.GetString(QStringLiteral("Transaksie gestoor|Transaction saved")), StdDialogs::Information,
                       ProgramTitle());
    // The transaction is stored whatever becomes of its receipt.
    modCommon::ShowsEngineErrors([&t] { t.PrintReceipt(); });
    return true;
}

void frmTransactionNew::cmdPost_Click()
{
    if (!TransactionOK())
        return;
    m_tdbgSplits->Update();
    // A refused save leaves the entry as typed, to be put right or cancelled.
    if (!SaveTransaction())
        return;
    // Saved, but the next entry could not be read in: no number is offered, so the entry still
    // on screen is not saved a second time by mistake.
    if (!modCommon::ShowsEngineErrors([this] { NewTransaction(); }))
        m_txtDocNo->clear();
}
