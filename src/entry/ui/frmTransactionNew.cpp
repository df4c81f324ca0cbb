#include "entry/ui/frmTransactionNew.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/clsSerial.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// How long a proposal held off by a lock waits before it is tried again.
constexpr int ProposeAgainAfter = 1000;

} // namespace

frmTransactionNew::frmTransactionNew(QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmTransactionNew"));
    resize(560, 440);

    QLabel* lblDate = Controls::Label(this, "Label1(0)", "Datum|Date", Qt::AlignRight | Qt::AlignVCenter);
    m_dtDate = new DateField(this);
    m_dtDate->setObjectName(QStringLiteral("DTDate"));
    m_dtDate->setLowestDate(LowestDate());
    // Captioned by the type of each entry.
    newDocNoBox(QString());
    formLayout()->addWidget(lblDate, 0, 0);
    formLayout()->addWidget(m_dtDate, 0, 1);
    formLayout()->addWidget(m_lblDocNo, 0, 2);
    formLayout()->addWidget(m_txtDocNo, 0, 3);
    setTabOrder(m_dtDate, m_txtDocNo);
    setTabOrder(m_txtDocNo, m_txtDetail);

    m_proposeAgain = new QTimer(this);
    m_proposeAgain->setSingleShot(true);
    m_proposeAgain->setInterval(ProposeAgainAfter);
    connect(m_proposeAgain, &QTimer::timeout, this, &frmTransactionNew::proposeAgain);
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

void frmTransactionNew::LoadEntry()
{
    // Set once per opening: the date chosen stays for every further entry.
    m_dtDate->setValue(WorkCalendar.CurrentDate());
    // Nothing could be read to enter into: the message, and the dialog closes again.
    if (!WindowSteps::ShowsEngineErrors([this] { NewTransaction(); }))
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

    // The entry is cleared and the last number taken off the screen before anything is read,
    // so a lock in the reads leaves an empty entry, never the one just saved.
    m_proposed.clear();
    m_txtDocNo->clear();
    m_proposalMissing = true;
    if (!keep) {
        Entry().ResetSplits();
        Entry().ClearMainLine(m_accNo);
        m_nameMissing = true;
        // Shown cleared at once: whatever the reads meet, the saved entry is off the screen.
        RedisplayGrids();
    }
    try {
        readOrWait();
    } catch (const DaoError&) {
        RememberEntry();
        throw;
    }
    FocusDetail();
    RememberEntry();
}

void frmTransactionNew::readOrWait()
{
    try {
        readHeldOff();
    } catch (const DaoError& e) {
        if (e.kind() != DaoError::Kind::Refusal)
            throw;
        // The file refused for the moment: what could not be read is read again shortly, and at
        // the latest on Save.
        m_proposeAgain->start();
    }
}

void frmTransactionNew::proposeNumber()
{
    m_proposed = m_series.isEmpty() ? QString() : clsSerial().GetSerial(m_series, m_tType);
    m_proposalMissing = false;
    m_proposeAgain->stop();
    m_txtDocNo->setText(m_proposed);
}

void frmTransactionNew::readHeldOff()
{
    if (m_nameMissing) {
        Entry().LookUpMainName();
        m_nameMissing = false;
        m_tdbgMain->Refresh();
    }
    // Only proposed; the number is taken with the save. A number typed meanwhile is the user's.
    if (m_proposalMissing && !m_txtDocNo->text().isEmpty()) {
        m_proposalMissing = false;
        m_proposeAgain->stop();
    }
    if (m_proposalMissing)
        proposeNumber();
}

void frmTransactionNew::proposeAgain()
{
    if ((!m_proposalMissing && !m_nameMissing) || !isVisible())
        return;
    // What comes by itself is no typing: closing asks nothing for it.
    const bool untouched = !EntryChanged();
    WindowSteps::ShowsEngineErrors([this] { readOrWait(); });
    if (untouched)
        RememberEntry();
}

QStringList frmTransactionNew::EntryState() const
{
    // The date is left out: it is kept for every entry of the opening, not typed for one. So is
    // a number as proposed, which may come after the entry started.
    const QString docNo = m_txtDocNo->text();
    return EntryDialog::EntryState() << (docNo == m_proposed ? QString() : docNo);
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
    const QString shown = m_txtDocNo->text();
    const Outcome stored = t.SaveWithSeries(m_series, m_proposed);
    if (!ShowOutcome(stored))
        return false;
    // Told after the commit: the number on screen was used by another program meanwhile.
    QString saved = txt("Transaksie gestoor|Transaction saved");
    if (t.DocNo() != shown)
        saved += QStringLiteral("\r\n")
                 + txt("Nommer %1 is intussen elders gebruik; die dokument het nommer %2 gekry.|Number %1 was used "
                       "elsewhere meanwhile; the document got number %2.")
                       .arg(shown, t.DocNo());
    AppMessageBox.Show(saved, BoxCodes::Information, ProgramTitle());
    // The transaction is stored whatever becomes of its receipt.
    WindowSteps::ShowsEngineErrors([&t] { t.PrintReceipt(); });
    return true;
}

void frmTransactionNew::cmdPost_Click()
{
    // What a lock held off is read now, so the entry is not refused for a blank number.
    if ((m_proposalMissing || m_nameMissing) && !WindowSteps::ShowsEngineErrors([this] { readHeldOff(); }))
        return;
    if (!TransactionOK())
        return;
    m_tdbgSplits->Update();
    // A refused save leaves the entry as typed, to be put right or cancelled.
    if (!SaveTransaction())
        return;
    // Any other error while the next entry is read is shown; the saved entry was cleared first,
    // and what is missing is read on the next Save.
    WindowSteps::ShowsEngineErrors([this] { NewTransaction(); });
}
