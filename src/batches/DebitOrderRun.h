#pragma once

#include "batches/BankFile.h"
#include "batches/BatchRun.h"
#include "foundation/Dialogue.h"

#include <QString>
#include <optional>

class QWidget;

// The run of a debit-order batch: the batch run that also writes the bank's debit-order file.
// The file is chosen first; a cancelled or failed choice ends the run with nothing done. Either
// step may be left out: without posting nothing reaches the ledger and every transaction counts
// as saved, without the bank file the file is still created and left empty. Each saved
// transaction gets one line.
//
// With the bank file, a transaction whose line the bank could not use is neither posted nor
// written, and the closing message names its member with the reason. The file belongs to the
// run's commit: its copy is stored with the postings and the file is put in place right after
// the commit (at the next start when the program stops in between); a line that cannot be
// written takes the whole run back (the old file stays). So the ledger never shows a debit
// order the bank was not asked to collect, nor the file one the ledger does not hold. A run
// that posts nothing (without posting: writes no line) leaves no file and no run date, and
// says so. After the report comes the closing message.
//
// Like the batch run it shows nothing of its own: only the choice of the file (and whether to
// replace one) is asked, through the window's dialogue, before anything else.
class DebitOrderRun : public BatchRun
{
public:
    struct DebitOrderOptions
    {
        QString description; // on the members' bank statements
        bool post = true;
        bool bankFile = true;
        QWidget* parent = nullptr; // of the file dialog
    };

    // The bank file's choice and its question are asked through dialogue before the run
    // begins; what the run only tells comes back in its Result.
    DebitOrderRun(Options options, DebitOrderOptions debitOrder, Dialogue& dialogue = Dialogue::current());

    const BankFile& bankFile() const { return m_file; }

protected:
    bool Prepare() override;
    bool Admit(const clsTransaction& batchTransaction) override;
    QString NoteFor(const clsTransaction& batchTransaction) const override;
    Outcome Post(clsTransaction& posting, const QString& series) override;
    void AfterPosting(const clsTransaction& posting, bool saved) override;
    void NothingTagged() override;
    void Complete() override;
    void Finish(BatchRunReport& report) override;
    void Stopped(const StopCause& cause, int done) override;

private:
    // Whether the batch's nominated account's code fits the bank file; when not, says which
    // account to correct.
    bool NominatedCodeFits();
    // The batch's nominated account as stored.
    QString nominatedAccountOfTheBatch() const;
    // The batch's nominated account, read at the first transaction that needs it.
    void readNominatedAccount();
    // After the commit: the file takes its place. False when it could not (told already).
    bool PutFileInPlace();
    // Who was left out of the file, and whose name was written with "?"; empty when nobody.
    QString Notes() const;
    void NothingDoneMessage();
    void warn(const QString& text);
    DebitOrderOptions m_debitOrder;
    BankFile m_file;
    std::optional<QString> m_nominatedAccount;
    bool m_nothingDone = false;
};
