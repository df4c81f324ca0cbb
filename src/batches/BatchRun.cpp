#include "batches/BatchRun.h"

#include "batches/BatchRunReport.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include <utility>

BatchRun::BatchRun(Options options) : m_options(std::move(options)) {}

BatchRun::~BatchRun() = default;

namespace {

struct BatchSeries
{
    QLatin1StringView tType;
    const char* key;
    const char* name; // as the series is known under System Settings
};

constexpr BatchSeries Series[] = {{QLatin1StringView("C"), "BCHEQUE", "bondeltjeks|batch cheques"},
                                  {QLatin1StringView("R"), "BRECEIPT", "bondelkwitansies|batch receipts"},
                                  {QLatin1StringView("J"), "BJOURNAL", "bondeljoernale|batch journals"},
                                  {QLatin1StringView("D"), "BDEPOSIT", "bondeldepositos|batch deposits"}};

// Why the run stopped at a transaction its series gave no number, and what puts it right.
QString noNumber(const QString& key)
{
    QString name;
    for (const BatchSeries& s : Series)
        if (key == QLatin1String(s.key))
            name = txt(s.name);
    return txt("Die reeks %1 (%2) het geen nommer vir die volgende transaksie nie: die boeke hou reeds die volgende %3 "
               "nommers ná sy laaste, of sy laaste nommer kan nie verder getel word nie.\nTik die reeks se laaste "
               "nommer onder Stelsel parameters (Dokumentnommers, Bondel), of gee die bondeltransaksies hul eie "
               "nommers.|The series %1 (%2) has no number for the next transaction: the books already hold the next "
               "%3 numbers after its last, or its last number cannot be counted on.\nType the series' last number "
               "under System Settings (Document Numbers, Batch), or give the batch transactions their own numbers.")
        .arg(key, name)
        .arg(clsSerial::FreeNumberReach);
}

} // namespace

QString BatchRun::SeriesFor(const QString& tType)
{
    for (const BatchSeries& s : Series)
        if (tType == s.tType)
            return QString::fromLatin1(s.key);
    return QString();
}

QStringList BatchRun::TaggedTransactions(const QString& batchNo)
{
    QStringList tNos;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TNo from BatchTransactions where BatchNo = ?  AND Post = True ORDER BY TDetail"), {batchNo},
        dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        tNos << rs->Fields(QStringLiteral("TNo")).asString();
    rs->Close();
    return tNos;
}

void BatchRun::SetLastPost(const QString& batchNo, const QDate& runDate)
{
    // The date value itself, so no date setting can swap its day and month.
    MainDatabase->Execute(QStringLiteral("Update batches set LastPost = ? WHERE BatchNo = ?"), {runDate, batchNo});
}

void BatchRun::Tell(const Outcome::Note& note)
{
    m_result.outcome.add(note);
}

void BatchRun::Tell(const QString& text, int style)
{
    m_result.outcome.addMessage(text, style);
}

void BatchRun::Cancelled()
{
    m_result.outcome.setKind(Outcome::Kind::NothingToDo);
}

BatchRun::Result BatchRun::Run()
{
    m_tagged = m_posted = m_failed = m_leftOut = 0;
    m_accountNames.clear();
    m_result = Result{};
    m_result.outcome.setKind(Outcome::Kind::Refused);
    // The ledger refuses these dates; told once here rather than once per posting.
    if (!m_options.runDate.isValid() || m_options.runDate == clsTransaction::ReservedDate()) {
        Tell(txt("Ongeldige data vir transaksie|Invalid transaction data") + u'\n' + txt("Ongeldige datum|Invalid date"),
             BoxCodes::Exclamation);
        return std::exchange(m_result, Result{});
    }
    if (Prepare())
        runPrepared();
    return std::exchange(m_result, Result{});
}

void BatchRun::runPrepared()
{
    bool committed = false;
    StopCause lost{.withTheStop = true};
    const auto done = [this] { return m_posted + m_failed + m_leftOut; };
    try {
        // A report that is not shown goes when the run ends.
        BatchRunReport report(m_options.batchName, m_options.runDate);
        const QStringList tagged = TaggedTransactions(m_options.batchNo);
        if (tagged.isEmpty()) {
            m_result.outcome.setKind(Outcome::Kind::NothingToDo);
            Tell(txt("Geen transaksies om te pos|No transactions to post"), BoxCodes::Information);
            NothingTagged();
            return;
        }
        m_tagged = int(tagged.size());
        // An error that rolled back the run's whole transaction (a full disk, an I/O error) took
        // every posting with it: nothing is stored, and nothing more can be. Read before the
        // scope's rollback forgets it.
        const auto stopIfLost = [&lost] {
            if (!MainWorkspace->TransactionLost())
                return;
            lost.text = MainDatabase->connection().transactionLostError().description;
            throw Stop{};
        };
        {
            TransactionScope run(MainWorkspace);
            try {
                int step = 0;
                for (const QString& tNo : tagged) {
                    if (m_progress)
                        m_progress(++step, m_tagged);
                    postOne(tNo, report);
                    stopIfLost();
                }
                Complete();
                run.Commit();
            } catch (const DaoError&) {
                // Lost in the run's last writes or its commit: told once, with the stop, as at a
                // posting.
                stopIfLost();
                throw;
            }
            committed = true;
            m_result.outcome.setKind(Outcome::Kind::Done);
        }
        Finish(report);
    } catch (const DaoError& e) {
        // The run's transaction has let go of the file by now: a damaged file ends the program
        // here, with nothing of the run kept.
        EngineError::EndIfDamaged(QStringLiteral("BatchRun"), e);
        if (committed)
            Tell(EngineError::Note(e, {.style = BoxCodes::Exclamation, .captions = BoxCodes::Captions::Platform}));
        else
            Stopped({e.description}, done());
    } catch (const Stop& stop) {
        if (!stop.cause.isEmpty())
            lost.text = stop.cause;
        Stopped(lost, done());
    }
}

void BatchRun::tellPosting(const Outcome& posting)
{
    if (!MainWorkspace->TransactionLost())
        m_result.outcome.addMessages(posting);
}

void BatchRun::postOne(const QString& tNo, BatchRunReport& report)
{
    clsTransaction batch;
    batch.Clear();
    const Outcome fetched = batch.BatchFetch(tNo);
    if (!fetched.done()) {
        // Not read (gone since the run began, or held by another program): posting what was
        // read would put a transaction without its lines in the ledger.
        tellPosting(fetched);
        ++m_failed;
        return;
    }
    if (!Admit(batch)) {
        ++m_leftOut;
        return;
    }

    clsTransaction posting;
    posting.Clear();
    posting.setTDate(m_options.runDate);
    posting.setTType(batch.TType());
    posting.setTDetail(batch.TDetail());
    posting.setNotes(NoteFor(batch));
    posting.setWyk(batch.Wyk());
    posting.setLidNr(batch.LidNr());

    QString series;
    if (m_options.useDocNo) {
        posting.setDocNo(m_options.docNo);
    } else if (!batch.DocNo().isEmpty()) {
        posting.setDocNo(batch.DocNo());
    } else {
        series = SeriesFor(batch.TType());
        // Only proposed here; stored with the posting.
        posting.setDocNo(series.isEmpty() ? QString() : clsSerial().GetSerial(series, batch.TType()));
    }

    bool first = true;
    for (const TLine& line : batch.Lines()) {
        report.AddLine(posting, first, line.AccNo(), accountName(line.AccNo()), line.Amount());
        posting.Lines().Add(line.AccNo(), line.Amount());
        first = false;
    }

    const Outcome posted = Post(posting, series);
    tellPosting(posted);
    const bool saved = posted.done();
    if (saved)
        ++m_posted;
    else
        ++m_failed;
    AfterPosting(posting, saved);
}

QString BatchRun::accountName(const QString& accNo)
{
    // A run meets the same few accounts again and again; each is read once per run.
    const auto known = m_accountNames.constFind(accNo);
    if (known != m_accountNames.constEnd())
        return *known;
    // A fresh record each time: an account that is gone shows no name, not the one before.
    clsAccount account;
    const QString name = account.TFetch(accNo) ? account.AccName() : QString();
    m_accountNames.insert(accNo, name);
    return name;
}

QString BatchRun::NoteFor(const clsTransaction& batchTransaction) const
{
    return batchTransaction.Notes();
}

Outcome BatchRun::Post(clsTransaction& posting, const QString& series)
{
    // A posting its series could not number stops the run: stored, it would go without its
    // number and make the empty number the series' last. It counts as the posting stopped at.
    if (!series.isEmpty() && posting.DocNo().isEmpty()) {
        ++m_failed;
        throw Stop{noNumber(series)};
    }
    // The posting and its series number are committed together, so a number in the ledger is
    // never offered again after a crash. A lock or a refused commit fails this posting only.
    Outcome saved;
    const Outcome committed = modCommon::TransactionOutcome([&posting, &series, &saved] {
        saved = posting.Save();
        if (saved.done() && !series.isEmpty())
            clsSerial().SaveSerial(series, posting.DocNo());
    });
    // What the save said comes first, then why its level could not commit.
    saved.addMessages(committed);
    if (!committed.done())
        saved.setKind(committed.kind());
    return saved;
}

void BatchRun::AfterPosting(const clsTransaction&, bool) {}

void BatchRun::Complete()
{
    SetLastPost(m_options.batchNo, m_options.runDate);
}

void BatchRun::Finish(BatchRunReport& report)
{
    ClosingMessage();
    report.AddTotals();
    report.AddSummary();
    ShowReport(report);
}

void BatchRun::ShowReport(BatchRunReport& report)
{
    if (!m_options.print)
        return;
    m_result.report = report.Finish();
    m_result.reportAfter = m_result.outcome.messages().size();
}

void BatchRun::ClosingMessage(const QString& leftOut)
{
    QString text = m_failed == 0 ? txt("Bondel gepos|Batch Posted")
                                 : txt("Bondel gepos, maar %1 transaksie(s) kon nie gepos word nie|Batch posted, but %1 "
                                       "transaction(s) could not be posted")
                                       .arg(m_failed);
    if (!leftOut.isEmpty())
        text += QStringLiteral("\n\n") + leftOut;
    const bool whole = m_failed == 0 && leftOut.isEmpty();
    Tell(text, whole ? BoxCodes::Information : BoxCodes::Exclamation);
}

void BatchRun::StoppedMessage(const StopCause& cause, int done, const QString& undone)
{
    m_result.outcome.setKind(Outcome::Kind::Refused);
    if (!cause.text.isEmpty() && !cause.withTheStop)
        Tell(Outcome::Note{cause.text, BoxCodes::Exclamation, ProgramTitle(), BoxCodes::Captions::Platform});
    QString text = txt("Bondel lopie gestaak na %1 van %2 transaksies: %3|Batch run stopped after %1 of %2 "
                       "transactions: %3")
                       .arg(done)
                       .arg(m_tagged)
                       .arg(undone);
    if (!cause.text.isEmpty() && cause.withTheStop)
        text = cause.text + QStringLiteral("\n\n") + text;
    Tell(text, BoxCodes::Exclamation);
}

void BatchRun::Stopped(const StopCause& cause, int done)
{
    StoppedMessage(cause, done, txt("niks is gepos nie|nothing was posted"));
}
