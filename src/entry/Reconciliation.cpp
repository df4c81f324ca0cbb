/*
 * Runs one account's bank reconciliation on the shared database. LoadPrevTrans takes the account's
 * name hold and the shared running mark, then copies PrevTransactions rows in as "OLD" placeholder
 * transactions; the window lists and sums lines through ListQuery, UnCleared and Difference;
 * Complete turns ticks into reconciled status and stores the statement; CleanUp removes the
 * placeholders and lets go of both holds. Two file-wide statics, s_running and s_heldAccounts,
 * track the holds this program's reconciliations share through its one connection. A placeholder
 * is found by its fixed date, the Like pattern and PrevItemNumber together, and only such
 * transactions are deleted.
 */
#include "entry/Reconciliation.h"

#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <QRegularExpression>
#include <QSet>
#include <chrono>
#include <thread>

namespace {

// Breaks the opening-balance message onto a second line.
const QString CrLf = QStringLiteral("\r\n");
// Only a date after this one is a statement the account was reconciled with.
const QDate LastStatementFloor(1900, 1, 9);

// The leading and trailing spaces let it sit between a select list and a WHERE clause with no
// further spacing.
QString joinedLines()
{
    return QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ");
}

// Reconciliations running in this program; they share its one hold on the file.
int s_running = 0;
// The accounts held by reconciliations of this program: the program's own holds never keep
// each other out.
QSet<QString> s_heldAccounts;

// Upper-cased so "abc" and "ABC" name one hold.
QString accountHold(const QString& accNo)
{
    return QStringLiteral("Reconciliation ") + accNo.toUpper();
}

// Another program may hold the mark alone for the moment of its clean-up.
constexpr int HoldTries = 250;
// 250 tries 20 ms apart: 249 pauses, about five seconds, before markRunning gives up.
constexpr auto HoldPause = std::chrono::milliseconds(20);

} // namespace

// The statement date starts at the work calendar's current date until setStatementDate changes it.
Reconciliation::Reconciliation(const QString& accNo)
    : m_accNo(accNo)
    , m_statementDate(WorkCalendar.CurrentDate())
{
}

// Only the holds are let go here; placeholders left behind go at the account's next load or in
// CleanUpLeftovers.
Reconciliation::~Reconciliation()
{
    endRunning();
    letGoAccount();
}

QDate Reconciliation::PlaceholderDate()
{
    return clsTransaction::ReservedDate();
}

std::optional<qint64> Reconciliation::PrevItemNumber(const QString& tno)
{
    // One to eighteen digits always fit a qint64, so toLongLong cannot overflow. "old42" gives 42,
    // since case is ignored; "OLD" or "OLDER" gives none.
    static const QRegularExpression placeholder(QStringLiteral("^OLD([0-9]{1,18})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = placeholder.match(tno);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

QStringList Reconciliation::placeholders(const QString& accNo)
{
    QStringList out;
    // The Like wildcard only narrows the candidates; DISTINCT gives each transaction once, however
    // many of its lines are on the account.
    auto rs = accNo.isEmpty()
        ? MainDatabase->OpenRecordset(QStringLiteral("SELECT TNo FROM Transactions WHERE TDate = ? AND TNo Like 'OLD*'"),
                                      {PlaceholderDate()}, dbOpenSnapshot)
        : MainDatabase->OpenRecordset(QStringLiteral("SELECT DISTINCT Transactions.TNo") + joinedLines()
                                          + QStringLiteral("WHERE TLines.AccNo = ? AND Transactions.TDate = ? "
                                                           "AND Transactions.TNo Like 'OLD*'"),
                                      {accNo, PlaceholderDate()}, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString tno = rs->Fields(0).asString();
        // Drops names such as "OLDX" that the Like pattern lets through.
        if (PrevItemNumber(tno))
            out << tno;
    }
    return out;
}

void Reconciliation::deletePlaceholders(const QString& accNo)
{
    // The lines go with their transaction (cascading delete).
    for (const QString& tno : placeholders(accNo))
        MainDatabase->Execute(QStringLiteral("Delete from Transactions where TNo = ?"), {tno}, dbFailOnError);
}

// Holding the slot alone fails while any program holds it shared, so a running reconciliation
// anywhere stops the deletion.
bool Reconciliation::CleanUpLeftovers()
{
    // This program's own reconciliation shares the connection's hold: taking it alone would
    // pass over that one.
    if (s_running > 0 || !MainDatabase->Hold(RunningSlot, true))
        return false;
    try {
        TransactionScope scope(MainWorkspace);
        deletePlaceholders(QString());
        scope.Commit();
    } catch (...) {
        // The slot is let go before the error passes on; a slot left held alone would keep every
        // markRunning out.
        MainDatabase->LetGo(RunningSlot);
        throw;
    }
    MainDatabase->LetGo(RunningSlot);
    return true;
}

void Reconciliation::markRunning()
{
    if (m_running)
        return;
    // The result is not needed: when another reconciliation runs, its leftovers wait, and only the
    // shared hold below matters here.
    CleanUpLeftovers();
    bool held = MainDatabase->Hold(RunningSlot, false);
    // HoldTries counts all tries, the one above included.
    for (int i = 1; i < HoldTries && !held; ++i) {
        std::this_thread::sleep_for(HoldPause);
        held = MainDatabase->Hold(RunningSlot, false);
    }
    // Thrown as a DaoError, so LoadPrevTrans's catch lets go of the account as it does for any
    // engine lock.
    if (!held)
        throw DaoError(3260, QStringLiteral("Could not update; currently locked."));
    m_running = true;
    // endRunning lets the slot go only when this count falls back to zero, since every
    // reconciliation here shares the connection's one hold.
    ++s_running;
}

void Reconciliation::endRunning()
{
    if (!m_running)
        return;
    m_running = false;
    // MainDatabase may already be gone when a Reconciliation is destroyed late.
    if (--s_running == 0 && MainDatabase)
        MainDatabase->LetGo(RunningSlot);
}

bool Reconciliation::holdAccount()
{
    // Already held: LoadPrevTrans followed by Complete reuses the same hold.
    if (!m_heldAccount.isEmpty())
        return true;
    const QString key = m_accNo.toUpper();
    // The program's own set is checked first, because its own name holds never keep each other
    // out.
    if (s_heldAccounts.contains(key) || !MainDatabase->HoldName(accountHold(key), true))
        return false;
    s_heldAccounts.insert(key);
    m_heldAccount = key;
    return true;
}

void Reconciliation::letGoAccount()
{
    if (m_heldAccount.isEmpty())
        return;
    // The set entry goes even when MainDatabase no longer exists.
    s_heldAccounts.remove(m_heldAccount);
    if (MainDatabase)
        MainDatabase->LetGoName(accountHold(m_heldAccount));
    m_heldAccount.clear();
}

QString Reconciliation::ReconciledElsewhere(const QString& accNo)
{
    return txt("Rekening %1 word reeds elders gerekonsilieer. Probeer weer wanneer dit klaar is.|Account %1 is being "
               "reconciled elsewhere. Try again when that is done.")
        .arg(accNo);
}

bool Reconciliation::LoadPrevTrans()
{
    if (!holdAccount())
        return false;
    try {
        markRunning();
        TransactionScope scope(MainWorkspace);
        // Left by a run of this account that stopped while another reconciliation was running.
        deletePlaceholders(m_accNo);
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select * from PrevTransactions where accno = ?"),
                                              {m_accNo}, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            // PrevTransactions number 42 becomes "OLD42", which PrevItemNumber turns back into 42
            // in Complete.
            const QString tno = QStringLiteral("OLD") + QString::number(rs->Fields(QStringLiteral("tNo")).asLong());
            MainDatabase->Execute(
                QStringLiteral("INSERT INTO Transactions (TNo, TDate, DocNo, tDetail) VALUES (?, ?, ?, ?)"),
                {tno, PlaceholderDate(), rs->Fields(QStringLiteral("DocNo")).Value(),
                 rs->Fields(QStringLiteral("TDetail")).Value()},
                dbFailOnError);
            // One line, sequence 0, carries the amount on the account; its placeholder date keeps
            // it out of the balance sums.
            MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, ?, ?)"),
                                  {tno, m_accNo, QVariant::fromValue(rs->Fields(QStringLiteral("Amount")).asCurrency())},
                                  dbFailOnError);
        }
        scope.Commit();
    } catch (...) {
        // Nothing was copied: the account and the running mark go with the failure, so no
        // other reconciliation of the account is refused for a load that never happened.
        endRunning();
        letGoAccount();
        throw;
    }
    return true;
}

void Reconciliation::CleanUp()
{
    // The placeholders of an account this reconciliation never held belong to another one.
    if (!m_heldAccount.isEmpty()) {
        try {
            TransactionScope scope(MainWorkspace);
            deletePlaceholders(m_accNo);
            scope.Commit();
        } catch (...) {
            // The next load of the account deletes what is left; the account and the running
            // mark go all the same, so no later reconciliation of it is refused.
            endRunning();
            letGoAccount();
            throw;
        }
    }
    endRunning();
    letGoAccount();
}

QString Reconciliation::ListQuery(const QString& order)
{
    // "Status & ''" turns a Null status into an empty string, so a Null line passes the <> 'R'
    // test and is listed as uncleared.
    return QStringLiteral("SELECT Transactions.TDate, Transactions.DocNo, Transactions.Status, Transactions.TType, "
                          "Transactions.TDetail, TLines.Amount ")
           + joinedLines()
           + QStringLiteral(" WHERE Tlines.AccNo = ? AND Status & '' <> 'R' AND Transactions.TDate <= ? ORDER BY ") + order;
}

QVariantList Reconciliation::ListParameters() const
{
    // Same order as ListQuery's two "?": account, then statement date.
    return {m_accNo, m_statementDate};
}

QString Reconciliation::DateOrder()
{
    return QStringLiteral("TDate, Transactions.Tno");
}

std::optional<QString> Reconciliation::SortOrder(int column)
{
    // Equal values are ordered further by date and transaction number.
    switch (column) {
    case StatusColumn: return QStringLiteral("Status, TDate, Transactions.Tno");
    case DateColumn: return DateOrder();
    case DocNoColumn: return QStringLiteral("Transactions.DocNo");
    case TypeColumn: return QStringLiteral("TType, TDate, Transactions.Tno");
    case DetailColumn: return QStringLiteral("TDetail, TDate, Transactions.Tno");
    case AmountColumn: return QStringLiteral("Amount, TDetail, Transactions.Tno");
    default: return std::nullopt;
    }
}

QString Reconciliation::ToggledStatus(const QString& shown)
{
    // Any shown value other than "C", the empty one included, becomes "C".
    return shown == QLatin1String("C") ? QString(QLatin1String("")) : QStringLiteral("C");
}

Currency Reconciliation::sum(const QString& sql, const QVariantList& parameters) const
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // No row at all gives zero.
    return rs->Eof() ? Currency() : rs->Fields(0).asCurrency();
}

Currency Reconciliation::CurrentBalance() const
{
    // The date test leaves placeholders out; ticked and reconciled lines count like any other.
    return sum(QStringLiteral(" SELECT Sum(TLines.Amount) AS Balance ") + joinedLines()
                   + QStringLiteral(" WHERE TLines.AccNo = ? AND TDate <> ? AND TDate <= ?"),
               {m_accNo, PlaceholderDate(), m_statementDate});
}

Currency Reconciliation::FullCurrentBalance() const
{
    return CurrentBalance();
}

Currency Reconciliation::StartBalance() const
{
    clsAccount account;
    account.TFetch(QVariant(m_accNo));
    return sum(QStringLiteral(" SELECT Sum(TLines.Amount) AS Balance ") + joinedLines()
                   + QStringLiteral(" WHERE TLines.AccNo = ? AND TDate <> ? AND TDate <= ?"),
               {m_accNo, PlaceholderDate(), account.LastStatementDate()});
}

Currency Reconciliation::UnCleared() const
{
    // Only an empty or Null status counts, so ticked and reconciled lines drop out; with no date
    // test, unticked placeholders add their amounts.
    return sum(QStringLiteral("SELECT Sum(TLines.Amount) AS SumOfAmount") + joinedLines()
                   + QStringLiteral(" WHERE Status & ''='' AND AccNo = ? AND TDate <= ?"),
               {m_accNo, m_statementDate});
}

Currency Reconciliation::Difference(Currency closing) const
{
    // Books 1000, closing 900 and uncleared 100 give 1000 − (900 + 100) = 0.
    return CurrentBalance() - (closing + UnCleared());
}

QString Reconciliation::WarningText() const
{
    clsAccount account;
    account.TFetch(QVariant(m_accNo));
    const QDate last = account.LastStatementDate();
    // An invalid date, or one at or before the floor, means no earlier statement is on record, so
    // only the plain question is asked.
    if (!last.isValid() || last <= LastStatementFloor)
        return txt(
            QStringLiteral("Wil jy voortgaan met rekonsiliasie?|Do you want to continue with reconciliation?"));
    const QString date = vb::Format(last, QStringLiteral("DD/MM/YYYY"));
    return txt(QStringLiteral("Die laaste rekonsiliasie is op  ") + date + QStringLiteral(" gedoen en die staat nommer was ")
                   + account.LastStatementNo() + QStringLiteral(". Wil jy voortgaan met rekonsiliasie?"),
               QStringLiteral("The last reconciliation was done on ") + date + QStringLiteral(" with statement no ")
                   + account.LastStatementNo() + QStringLiteral(". Do you want to continue with reconciliation?"));
}

std::optional<QString> Reconciliation::OpeningBalanceMessage(Currency opening) const
{
    clsAccount account;
    account.TFetch(QVariant(m_accNo));
    const Currency stored = account.ClosingBalance();
    // A zero stored balance counts as nothing stored, so a first reconciliation is never stopped
    // here.
    if (stored.isZero() || opening == stored)
        return std::nullopt;
    return txt(QStringLiteral("Die openingsaldo op die staat en die sluitingsaldo op die rekening verskil.")
                   + QStringLiteral(" Moontlik het jy die verkeerde staat. Kry die regte staat en probeer weer.") + CrLf
                   + QStringLiteral(" Saldo behoort R") + stored.toString() + QStringLiteral(" te wees"),
               QStringLiteral("The opening balance on the statement and the closing balance on the account differ.")
                   + QStringLiteral(" You most probably have the wrong statement. Get the correct statement and try again.")
                   + CrLf + QStringLiteral(" balance should be R") + stored.toString());
}

Reconciliation::Outcome Reconciliation::Complete(const QString& statementNo, Currency closing,
                                                 const std::function<void()>& alsoStore)
{
    // Already held after LoadPrevTrans; otherwise taken here and kept until CleanUp or
    // destruction.
    if (!holdAccount())
        return {false, ReconciledElsewhere(m_accNo)};
    // The account update's refusal, handed back once the scope has let go of the file.
    std::optional<DaoError> refused;
    try {
        TransactionScope scope(MainWorkspace);
        // The items behind ticked placeholders are cleared for good.
        auto ticked = MainDatabase->OpenRecordset(QStringLiteral("SELECT DISTINCT Transactions.TNo") + joinedLines()
                                                      + QStringLiteral("WHERE Status = 'C' AND AccNo = ? AND TDate <= ?"),
                                                  {m_accNo, m_statementDate}, dbOpenSnapshot);
        for (; !ticked->Eof(); ticked->MoveNext()) {
            if (const std::optional<qint64> item = PrevItemNumber(ticked->Fields(0).asString()))
                MainDatabase->Execute(QStringLiteral("Delete from PrevTransactions where TNo = ?"), {*item}, dbFailOnError);
        }
        // Ticked placeholders become 'R' as well; the next step deletes every placeholder of the
        // account whatever its status.
        MainDatabase->Execute(QStringLiteral("UPDATE Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                             "SET Transactions.Status = 'R' WHERE Status = 'C' AND AccNo = ? AND TDate <= ?"),
                              {m_accNo, m_statementDate}, dbFailOnError);
        deletePlaceholders(m_accNo);
        clsAccount account;
        account.TFetch(QVariant(m_accNo));
        account.setClosingBalance(closing);
        account.setLastStatementDate(m_statementDate);
        account.setLastStatementNo(statementNo);
        try {
            account.Store();
        } catch (const DaoError& e) {
            refused = e;
        }
        // A refused update: the scope undoes everything before the refusal is handed back.
        if (!refused) {
            // alsoStore runs only after the account stored; a DaoError from it leaves the scope
            // uncommitted and returns its description.
            if (alsoStore)
                alsoStore();
            scope.Commit();
        }
    } catch (const DaoError& e) {
        // The scope has ended without Commit, so the steps above are undone.
        return {false, e.description};
    }
    if (refused)
        return {false, QString(), clsAccount::Refusal(*refused)};
    return {true, QString()};
}
