#pragma once

#include "batches/BankFile.h"
#include "batches/BatchRun.h"

#include <QString>
#include <optional>

class QWidget;

// The run of a debit-order batch: the batch run that also writes the bank's debit-order file.
// The file is chosen first; a cancelled or failed choice ends the run with nothing done. Either
// step may be left out: without posting nothing reaches the ledger and every transaction counts
// as saved, without the bank file the file is still created and left empty. Each saved
// transaction gets one line. After the report come the closing steps, each once, whatever
// happened: LastPost, the file put in place, the members whose line did not fit, the message.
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

    DebitOrderRun(Options options, DebitOrderOptions debitOrder);

    const BankFile& bankFile() const { return m_file; }

protected:
    bool Prepare() override;
    QString NoteFor(const clsTransaction& batchTransaction) const override;
    bool Post(clsTransaction& posting, const QString& series) override;
    void AfterPosting(const clsTransaction& posting, bool saved) override;
    void NothingTagged() override;
    void Finish(BatchRunReport& report) override;
    void Stopped(const DaoError& error, int done) override;

private:
    // LastPost, the file, the misfits and the message; an error in one step is told and the
    // next still runs. Runs once per run.
    void closingSteps(bool stopped, int done);
    void warn(const QString& text) const;

    DebitOrderOptions m_debitOrder;
    BankFile m_file;
    // Read from the batch at the first line.
    std::optional<QString> m_nominatedAccount;
    bool m_closed = false;
};
