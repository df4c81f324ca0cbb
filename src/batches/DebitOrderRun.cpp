#include "batches/DebitOrderRun.h"

#include "batches/BatchRunReport.h"
#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"

DebitOrderRun::DebitOrderRun(Options options, DebitOrderOptions debitOrder)
    : BatchRun(std::move(options)), m_debitOrder(std::move(debitOrder))
{
}

void DebitOrderRun::warn(const QString& text) const
{
    StdDialogs::current().msgBox(text, StdDialogs::Exclamation, ProgramTitle());
}

bool DebitOrderRun::Prepare()
{
    m_closed = false;
    m_nominatedAccount.reset();
    if (!m_file.Choose(m_debitOrder.parent))
        return false;
    m_file.setDescription(m_debitOrder.description);
    m_file.setRunDate(options().runDate);
    return true;
}

QString DebitOrderRun::NoteFor(const clsTransaction&) const
{
    return txt("Gepos deur bondel |Posted by batch ") + options().batchNo;
}

bool DebitOrderRun::Post(clsTransaction& posting, const QString& series)
{
    // Without posting, every transaction counts as saved and so gets its line.
    return !m_debitOrder.post || BatchRun::Post(posting, series);
}

void DebitOrderRun::AfterPosting(const clsTransaction& posting, bool saved)
{
    if (!m_debitOrder.bankFile || !saved)
        return;
    if (!m_nominatedAccount) {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT NominatedAccount From Batches where BatchNo = ?"),
                                              {options().batchNo}, dbOpenSnapshot);
        m_nominatedAccount = rs->Eof() ? QString() : rs->Fields(QStringLiteral("NominatedAccount")).asString();
        rs->Close();
        m_file.setNominatedAccount(*m_nominatedAccount);
    }
    m_file.WriteFile(posting);
}

void DebitOrderRun::NothingTagged()
{
    // The file stays on disk, empty; LastPost is left as it was.
    m_closed = true;
    m_file.Close();
}

void DebitOrderRun::Finish(BatchRunReport& report)
{
    report.AddTotals();
    report.AddSummary();
    report.Complete(options().print);
    closingSteps(false, Tagged());
}

void DebitOrderRun::Stopped(const DaoError& error, int done)
{
    warn(error.description);
    closingSteps(true, done);
}

void DebitOrderRun::closingSteps(bool stopped, int done)
{
    if (m_closed)
        return;
    m_closed = true;
    try {
        SetLastPost(options().batchNo, options().runDate);
    } catch (const DaoError& e) {
        warn(e.description);
    }
    // Put in place before anything says it was made.
    const bool fileClosed = m_file.Close();
    if (fileClosed)
        m_file.ReportNotWritten();
    if (stopped) {
        StoppedMessage(done);
    } else if (m_debitOrder.post) {
        ClosingMessage();
    } else if (m_debitOrder.bankFile && fileClosed) {
        AppMessageBox.Show(txt("Leer geskep|File created"), StdDialogs::Information, ProgramTitle());
    }
}
