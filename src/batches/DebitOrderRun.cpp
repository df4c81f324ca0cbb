#include "batches/DebitOrderRun.h"

#include "batches/BatchRunReport.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Windows1252.h"

DebitOrderRun::DebitOrderRun(Options options, DebitOrderOptions debitOrder, Dialogue& dialogue)
    : BatchRun(std::move(options)),
      m_debitOrder(std::move(debitOrder)),
      // What the file only tells joins the run's messages, in order.
      m_file(dialogue, [this](const Outcome::Note& note) { Tell(note); })
{
}

void DebitOrderRun::warn(const QString& text)
{
    Tell(Outcome::Note{text, BoxCodes::Exclamation, ProgramTitle(), BoxCodes::Captions::Platform});
}

bool DebitOrderRun::Prepare()
{
    m_nominatedAccount.reset();
    // Every line carries the description: one the file cannot hold is refused before anything
    // is asked or done.
    if (m_debitOrder.bankFile && !Windows1252::Holds(m_debitOrder.description)) {
        warn(txt("Die beskrywing '%1' bevat karakters wat die bankleer nie kan hou nie|"
                 "The description '%1' holds characters the bank file cannot hold")
                 .arg(m_debitOrder.description));
        return false;
    }
    if (m_debitOrder.bankFile && !NominatedCodeFits())
        return false;
    if (!m_file.Choose(m_debitOrder.parent)) {
        // The user's own choice, not a refusal: the run window closes.
        if (m_file.state() == BankFile::State::Cancelled)
            Cancelled();
        return false;
    }
    m_file.setDescription(m_debitOrder.description);
    m_file.setRunDate(options().runDate);
    return true;
}

bool DebitOrderRun::NominatedCodeFits()
{
    // Every line carries the code: a stored one the file cannot hold refuses the run before
    // anything is asked or done, naming the account to correct. Each line checks it again.
    try {
        clsAccount account;
        if (!account.TFetch(nominatedAccountOfTheBatch()) || BankRecord::NominatedCodeFits(account.BankAccNominated()))
            return true;
        warn(txt("Die genomineerde kode '%1' van rekening %2 %3 pas nie in die bankleer nie, wat 'n getal van een of "
                 "twee syfers hou. Verbeter die kode by die rekening in die rekeningkaart.\n"
                 "Niks is gepos nie en geen bankleer is geskryf nie.|"
                 "The nominated code '%1' of account %2 %3 does not fit the bank file, which holds a number of one or "
                 "two digits. Correct the account's code in the chart of accounts.\n"
                 "Nothing was posted and no bank file was written.")
                 .arg(account.BankAccNominated(), account.AccNo(), account.AccName()));
    } catch (const DaoError& e) {
        Tell(EngineError::Note(e, {.style = BoxCodes::Exclamation, .captions = BoxCodes::Captions::Platform}));
    }
    return false;
}

QString DebitOrderRun::nominatedAccountOfTheBatch() const
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT NominatedAccount From Batches where BatchNo = ?"),
                                          {options().batchNo}, dbOpenSnapshot);
    const QString accNo = rs->Eof() ? QString() : rs->Fields(QStringLiteral("NominatedAccount")).asString();
    rs->Close();
    return accNo;
}

void DebitOrderRun::readNominatedAccount()
{
    if (m_nominatedAccount)
        return;
    m_nominatedAccount = nominatedAccountOfTheBatch();
    m_file.setNominatedAccount(*m_nominatedAccount);
}

bool DebitOrderRun::Admit(const clsTransaction& batchTransaction)
{
    // Without the bank file nothing is collected through it, so every transaction may post.
    if (!m_debitOrder.bankFile)
        return true;
    readNominatedAccount();
    return m_file.Admit(batchTransaction);
}

QString DebitOrderRun::NoteFor(const clsTransaction&) const
{
    return txt("Gepos deur bondel |Posted by batch ") + options().batchNo;
}

Outcome DebitOrderRun::Post(clsTransaction& posting, const QString& series)
{
    // Without posting, every transaction counts as saved and so gets its line.
    return m_debitOrder.post ? BatchRun::Post(posting, series) : Outcome();
}

void DebitOrderRun::AfterPosting(const clsTransaction& posting, bool saved)
{
    if (!m_debitOrder.bankFile || !saved)
        return;
    readNominatedAccount();
    // A posting whose line is not in the file must not stay: the run is taken back.
    if (m_file.WriteFile(posting) != BankFile::Written::Line)
        throw Stop{};
}

void DebitOrderRun::NothingTagged()
{
    // The file stays on disk, empty; LastPost is left as it was.
    m_file.Close();
}

void DebitOrderRun::Complete()
{
    // A run that posted nothing (or, without posting, wrote no line) leaves no file and no run
    // date: an empty file would look like a run done.
    m_nothingDone = (m_debitOrder.post || m_debitOrder.bankFile) && Posted() == 0;
    if (m_nothingDone) {
        m_file.Discard();
        return;
    }
    // The file's copy commits with the postings and the file takes its place after the commit
    // (or at the next start when the program stops in between): the file on disk never holds
    // a debit order the books do not.
    m_file.Record();
    BatchRun::Complete();
}

bool DebitOrderRun::PutFileInPlace()
{
    // Told already when it fails; the copy then waits for the next start.
    return m_file.state() != BankFile::State::Open || m_file.Close();
}

QString DebitOrderRun::Notes() const
{
    QStringList parts;
    if (!m_file.NotWritten().isEmpty())
        parts << (m_debitOrder.post ? txt("Hierdie lede is nie gepos of in die bankleer geskryf nie:|"
                                          "These members were neither posted nor written to the bank file:")
                                    : txt("Hierdie lede is nie in die bankleer geskryf nie:|"
                                          "These members were not written to the bank file:"))
                     + u'\n' + m_file.NotWritten().join(u'\n');
    if (!m_nothingDone && !m_file.NamesChanged().isEmpty())
        parts << txt("Karakters wat die bankleer nie kan hou nie, is as '?' in die name van hierdie lede geskryf:|"
                     "Characters the bank file cannot hold were written as '?' in the names of these members:")
                     + u'\n' + m_file.NamesChanged().join(u'\n');
    return parts.join(QStringLiteral("\n\n"));
}

void DebitOrderRun::NothingDoneMessage()
{
    QString text = m_debitOrder.post ? txt("Niks is gepos nie en geen bankleer is geskryf nie|"
                                           "Nothing was posted and no bank file was written")
                                     : txt("Geen bankleer is geskryf nie|No bank file was written");
    if (Failed() > 0)
        text += u'\n' + txt("%1 transaksie(s) kon nie gepos word nie|%1 transaction(s) could not be posted").arg(Failed());
    const QString notes = Notes();
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes;
    Tell(text, BoxCodes::Exclamation);
}

void DebitOrderRun::Finish(BatchRunReport& report)
{
    const bool placed = PutFileInPlace();
    // The run is stored: an error in the report is told and the closing message still comes.
    try {
        report.AddTotals();
        report.AddSummary();
        ShowReport(report);
    } catch (const DaoError& e) {
        Tell(EngineError::Note(e, {.style = BoxCodes::Exclamation, .captions = BoxCodes::Captions::Platform}));
    }
    if (m_nothingDone) {
        NothingDoneMessage();
        return;
    }
    const QString leftOut = Notes();
    if (m_debitOrder.post) {
        ClosingMessage(leftOut);
    } else if (m_debitOrder.bankFile) {
        // A file still waiting for the next start was told so: it is not called created.
        QStringList parts;
        if (placed)
            parts << txt("Leer geskep|File created");
        if (!leftOut.isEmpty())
            parts << leftOut;
        if (!parts.isEmpty())
            Tell(parts.join(QStringLiteral("\n\n")), leftOut.isEmpty() ? BoxCodes::Information : BoxCodes::Exclamation);
    }
}

void DebitOrderRun::Stopped(const StopCause& cause, int done)
{
    m_file.Discard();
    StoppedMessage(cause, done,
                   txt("niks is gepos nie en die bankleer is nie geskryf nie|"
                       "nothing was posted and the bank file was not written"));
}
