#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class BatchRunReport;
class clsTransaction;
struct DaoError;

// The run of one batch: posts each tagged transaction of the batch, in order of its detail, as
// a new ledger transaction on the run date with its document number, draws the run report as it
// goes, and stamps the batch's LastPost. The batch, its transactions and their tags stay as
// they are, so a second run posts again.
//
// Each posting is committed with its series number in one transaction; a refused posting is
// counted and the run goes on. A database error stops the run: what was committed stays.
//
// The debit-order run is this run with its differences plugged in through the protected
// steps: something to do before anything else (the bank file), the note of a posting, whether
// a posting is saved at all, something after each transaction, its own closing steps and its
// own handling of an error that stops the run.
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

    explicit BatchRun(Options options);
    virtual ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The whole run, messages included.
    void Run();

    // Of the last run: tagged transactions found, posted, and refused or failed.
    int Tagged() const { return m_tagged; }
    int Posted() const { return m_posted; }
    int Failed() const { return m_failed; }

    // The series of a transaction type ("C" BCHEQUE, "R" BRECEIPT, "J" BJOURNAL, "D" BDEPOSIT);
    // empty for any other type.
    static QString SeriesFor(const QString& tType);
    // The tagged transactions of a batch in the order they are posted.
    static QStringList TaggedTransactions(const QString& batchNo);
    // Stores the date alone as the batch's last run.
    static void SetLastPost(const QString& batchNo, const QDate& runDate);

protected:
    const Options& options() const { return m_options; }

    // Before anything else; false ends the run at once, with nothing done.
    virtual bool Prepare() { return true; }
    // The posting's note.
    virtual QString NoteFor(const clsTransaction& batchTransaction) const;
    // Saves the posting and, when its number came from a series, stores that number, both in
    // one commit. False (after a message) when the posting was refused or could not commit.
    virtual bool Post(clsTransaction& posting, const QString& series);
    // After each transaction's posting; saved tells whether it counts as saved.
    virtual void AfterPosting(const clsTransaction& posting, bool saved);
    // The batch had no tagged transaction; told already.
    virtual void NothingTagged() {}
    // After the last transaction: LastPost, the closing message, the totals and summary, and
    // the report shown or not.
    virtual void Finish(BatchRunReport& report);
    // An error stopped the run after `done` of the tagged transactions; the unfinished report
    // is discarded afterwards.
    virtual void Stopped(const DaoError& error, int done);

    // The closing message: "Batch Posted", or how many could not be posted.
    void ClosingMessage() const;
    // Says the run stopped after `done` of the tagged transactions.
    void StoppedMessage(int done) const;

private:
    void postOne(const QString& tNo, BatchRunReport& report);
    // The account's name, empty for an account that does not exist.
    QString accountName(const QString& accNo);

    Options m_options;
    Progress m_progress;
    int m_tagged = 0;
    int m_posted = 0;
    int m_failed = 0;
    QHash<QString, QString> m_accountNames;
};
