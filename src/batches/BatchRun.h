#pragma once

#include "foundation/Outcome.h"
#include "foundation/printout/ReportResult.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>

class BatchRunReport;
class clsTransaction;
struct DaoError;

// The run of one batch: posts each tagged transaction of the batch, in order of its detail, as
// a new ledger transaction on the run date with its document number, lays out the run report as
// it goes, and stamps the batch's LastPost. The batch, its transactions and their tags stay as
// they are, so a second run posts again.
//
// The whole run is one commit: its postings, their series numbers and LastPost are stored
// together or not at all, so a run cut short (a crash, a lock, a database error) leaves the
// ledger as it was and running the batch again never posts a transaction twice. Inside it each
// posting is a level of its own: a refused posting is counted and the run goes on; a posting
// whose error rolled back the whole transaction (a full disk) stops the run there, and so does
// such an error in the run's last writes or its commit, told the same way.
//
// The run shows nothing: what it has to say comes back in its Result, in order, with the run
// report, for the window to show once the run is over, so no box waits for the user while the
// run holds the file.
//
// The debit-order run is this run with its differences plugged in through the protected
// steps: something to do before anything else (the bank file), whether a transaction may be
// posted at all, the note of a posting, whether a posting is saved at all, something after
// each transaction, the last steps of the commit, its own closing steps and its own handling
// of an error that stops the run.
class BatchRun
{
public:
    struct Options
    {
        QString batchNo;
        QString batchName; // in the report's title
        QDate runDate;
        bool useDocNo = false; // every posting gets docNo, an empty one too
        QString docNo;
        bool print = true; // the report is shown, or made and left unshown
    };
    // (value, maximum): one step per tagged transaction.
    using Progress = std::function<void(int, int)>;

    // What a run came to. Done once its commit stood; Refused when it stopped, or never began;
    // NothingToDo when the batch had no tagged transaction, or the user cancelled the run
    // before it began (the debit-order run's file choice).
    struct Result
    {
        Outcome outcome; // every message of the run, in the order it came
        // The finished run report, when the options ask for it shown; shown after the first
        // reportAfter messages and before the rest.
        std::optional<PrintedReport> report;
        std::size_t reportAfter = 0;
    };

    explicit BatchRun(Options options);
    virtual ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The whole run; shows nothing.
    [[nodiscard]] Result Run();

    // Of the last run: tagged transactions found, posted, refused or failed, and left out
    // before posting. A stopped run posted nothing, whatever Posted says it had done.
    int Tagged() const { return m_tagged; }
    int Posted() const { return m_posted; }
    int Failed() const { return m_failed; }
    int LeftOut() const { return m_leftOut; }

    // The series of a transaction type ("C" BCHEQUE, "R" BRECEIPT, "J" BJOURNAL, "D" BDEPOSIT);
    // empty for any other type.
    static QString SeriesFor(const QString& tType);
    // The tagged transactions of a batch in the order they are posted.
    static QStringList TaggedTransactions(const QString& batchNo);
    // Stores the date alone as the batch's last run.
    static void SetLastPost(const QString& batchNo, const QDate& runDate);

protected:
    // Thrown by a step that stops the run, which is then taken back: with the cause the stop's
    // own box tells, or none when the step told its failure already.
    struct Stop
    {
        QString cause;
    };
    // Why a run stopped: nothing when told already; an engine error outside the postings, told
    // in a box of its own before the stop; or the run's transaction lost to a full disk or an
    // I/O error, told once, in the stop's own box, instead of the failed posting's messages.
    struct StopCause
    {
        QString text;
        bool withTheStop = false;
    };

    const Options& options() const { return m_options; }
    // Adds a message to the run's outcome, after those before it.
    void Tell(const Outcome::Note& note);
    void Tell(const QString& text, int style);

    // Before anything else; false ends the run at once, with nothing done, as refused unless
    // the step said the user cancelled it (Cancelled).
    virtual bool Prepare() { return true; }
    // The user cancelled the run before anything was done: it ends with nothing to do.
    void Cancelled();
    // Whether the batch transaction is posted at all; one that is not is left out of the
    // postings and the report, draws no number and is counted.
    virtual bool Admit(const clsTransaction&) { return true; }
    // The posting's note.
    virtual QString NoteFor(const clsTransaction& batchTransaction) const;
    // Saves the posting and, when its number came from a series, stores that number, both in
    // one commit. Refused, with why, when the posting was refused or could not commit. A
    // posting the series gave no number stops the run (Stop), naming the series.
    virtual Outcome Post(clsTransaction& posting, const QString& series);
    // After each transaction's posting; saved tells whether it counts as saved.
    virtual void AfterPosting(const clsTransaction& posting, bool saved);
    // The batch had no tagged transaction; told already.
    virtual void NothingTagged() {}
    // After the last transaction, the last work of the run's commit: LastPost.
    virtual void Complete();
    // After the commit: the closing message, the totals and summary, and the report shown or not.
    virtual void Finish(BatchRunReport& report);
    // The finished report goes into the result, after the messages so far, when the options
    // ask for it shown.
    void ShowReport(BatchRunReport& report);
    // The run stopped after `done` of the tagged transactions and was taken back. The
    // unfinished report is discarded afterwards.
    virtual void Stopped(const StopCause& cause, int done);

    // The closing message: "Batch Posted", or how many could not be posted; followed by
    // leftOut, the transactions left out with their reasons, when there are any.
    void ClosingMessage(const QString& leftOut = QString());
    // Shows the cause, when not told already, and says the run stopped after `done` of the
    // tagged transactions with `undone` said of what it took back.
    void StoppedMessage(const StopCause& cause, int done, const QString& undone);

private:
    // The run after Prepare.
    void runPrepared();
    void postOne(const QString& tNo, BatchRunReport& report);
    // A posting's messages join the run's, unless the posting lost the run's transaction: its
    // cause is told with the stop.
    void tellPosting(const Outcome& posting);
    // The account's name, empty for an account that does not exist.
    QString accountName(const QString& accNo);

    Options m_options;
    Progress m_progress;
    Result m_result;
    int m_tagged = 0;
    int m_posted = 0;
    int m_failed = 0;
    int m_leftOut = 0;
    QHash<QString, QString> m_accountNames;
};
