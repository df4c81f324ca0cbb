#pragma once

#include "foundation/Outcome.h"
#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// The bank reconciliation of one account against one statement, without its window: the
// placeholders of the previous-year items, the list of lines to tick, the sums and the
// difference, the questions and checks, and the completion. Engine errors go to the caller.
//
// A placeholder is a transaction numbered "OLD" and digits, dated 1 January 1900, with its one
// line on the account: only such transactions are ever deleted here, so a genuine entry of that
// date survives. Sums of the books leave that date out, so placeholders change no balance.
//
// From the copy of the items until the clean-up a reconciliation marks itself as running with a
// shared hold on the database file (RunningSlot), which every program on the file sees and which
// goes with the program however it ends. Placeholders that no running reconciliation can own,
// left by a program that stopped, go when nothing holds that mark: before each copy and at the
// start of the program.
//
// A reconciliation also holds its account alone, in the same way, from the copy (or the
// completion) until the clean-up: the placeholders and ticks of the account are then its own.
// A second reconciliation of that account, in this program or another, is refused and touches
// nothing.
class Reconciliation
{
public:
    static constexpr int RunningSlot = 0;

    explicit Reconciliation(const QString& accNo = QString());
    ~Reconciliation();
    Reconciliation(const Reconciliation&) = delete;
    Reconciliation& operator=(const Reconciliation&) = delete;

    QString AccNo() const { return m_accNo; }
    void setAccNo(const QString& accNo) { m_accNo = accNo; }
    QDate StatementDate() const { return m_statementDate; }
    void setStatementDate(const QDate& date) { m_statementDate = date; }

    static QDate PlaceholderDate();
    // The PrevTransactions number behind a placeholder number "OLD<digits>"; none otherwise.
    static std::optional<qint64> PrevItemNumber(const QString& tno);

    // Holds the account; false, with nothing done, when it is being reconciled elsewhere. Then
    // marks the reconciliation as running (after the leftovers of every account have gone, when
    // no reconciliation runs anywhere), deletes the account's own leftovers, then copies its
    // previous-year items in as placeholders; the deletions and the copy in one transaction.
    // An engine error (a lock) leaves nothing behind: the account and the mark are let go.
    bool LoadPrevTrans();
    // Deletes the account's placeholders, ticked or not, ends the running mark and lets go of
    // the account. Deletes nothing when this reconciliation never held the account.
    void CleanUp();
    // The refusal when the account is being reconciled elsewhere.
    static QString ReconciledElsewhere(const QString& accNo);
    // Deletes the placeholders of every account, in one transaction, when no reconciliation is
    // running: none in this program, and no other program on the file marks one. False, with
    // nothing deleted, otherwise. Engine errors go to the caller.
    static bool CleanUpLeftovers();

    // The lines to tick: uncleared or ticked, up to the statement date, placeholders included.
    // ListParameters() are its "?" values.
    static QString ListQuery(const QString& order);
    QVariantList ListParameters() const;
    static QString DateOrder();
    // The columns of the list to tick.
    enum Column { StatusColumn, DateColumn, DocNoColumn, TypeColumn, DetailColumn, AmountColumn };
    // The order of a header click; none for a column without one.
    static std::optional<QString> SortOrder(int column);
    // The status a double-click writes over the one shown: "C" ticks, "" un-ticks.
    static QString ToggledStatus(const QString& shown);

    // The books at the statement date without placeholders, all statuses counted.
    Currency CurrentBalance() const;
    // The same sum; nothing in the reconciliation uses it.
    Currency FullCurrentBalance() const;
    // The books up to the stored last statement date, placeholders left out; unused as well.
    Currency StartBalance() const;
    // Lines neither ticked nor reconciled, up to the statement date, placeholders included.
    Currency UnCleared() const;
    // CurrentBalance − (closing + UnCleared): zero when the statement agrees with the books.
    Currency Difference(Currency closing) const;

    // The question asked whenever the window is come back to.
    QString WarningText() const;
    // The message when the statement's opening balance is not the stored closing balance; none
    // when it is, or when nothing is stored (0).
    std::optional<QString> OpeningBalanceMessage(Currency opening) const;

    struct Outcome
    {
        bool completed = false;
        QString error; // the engine's description; empty when the account update refused
        ::Outcome accountRefusal; // what the refused account update hands back, to show first
    };
    // Reconciles the ticked transactions up to the statement date, deletes the items behind
    // ticked placeholders, removes the placeholders and stores the statement on the account:
    // all or nothing. alsoStore runs last inside the same transaction. A refused account
    // update comes back with its own message (accountRefusal), taken after the transaction
    // has ended, for the window to show before it says so. Refused,
    // with ReconciledElsewhere as the error, when another reconciliation holds the account.
    Outcome Complete(const QString& statementNo, Currency closing, const std::function<void()>& alsoStore = {});

private:
    // The placeholders of the account, or of every account for an empty one.
    static QStringList placeholders(const QString& accNo);
    static void deletePlaceholders(const QString& accNo);
    void markRunning();
    void endRunning();
    bool holdAccount();
    void letGoAccount();
    Currency sum(const QString& sql, const QVariantList& parameters) const;

    QString m_accNo;
    QDate m_statementDate;
    bool m_running = false;
    // The account this reconciliation holds; empty while it holds none.
    QString m_heldAccount;
};
