#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The bank reconciliation of one account against one statement, without its window: the
// placeholders of the previous-year items, the list of lines to tick, the sums and the
// difference, the questions and checks, and the completion. Engine errors go to the caller.
//
// A placeholder is a transaction numbered "OLD" and digits, dated 1 January 1900, with its one
// line on the account: only such transactions are ever deleted here, so a genuine entry of that
// date, or another account's placeholders, survive.
class Reconciliation
{
public:
    explicit Reconciliation(const QString& accNo = QString());

    QString AccNo() const { return m_accNo; }
    void setAccNo(const QString& accNo) { m_accNo = accNo; }
    QDate StatementDate() const { return m_statementDate; }
    void setStatementDate(const QDate& date) { m_statementDate = date; }

    static QDate PlaceholderDate();
    // The PrevTransactions number behind a placeholder number "OLD<digits>"; none otherwise.
    static std::optional<qint64> PrevItemNumber(const QString& tno);

    // Deletes the account's placeholders left by an earlier run, then copies its previous-year
    // items in as placeholders; all in one transaction.
    void LoadPrevTrans();
    // Deletes the account's placeholders, ticked or not.
    void CleanUp();

    // The lines to tick: uncleared or ticked, up to the statement date, placeholders included.
    // ListParameters() are its "?" values.
    static QString ListQuery(const QString& order);
    QVariantList ListParameters() const;
    static QString DateOrder();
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
    };
    // Reconciles the ticked transactions up to the statement date, deletes the items behind
    // ticked placeholders, removes the placeholders and stores the statement on the account:
    // all or nothing. The account update shows its own error before it refuses.
    Outcome Complete(const QString& statementNo, Currency closing);

private:
    QStringList placeholders() const;
    void deletePlaceholders();
    Currency sum(const QString& sql, const QVariantList& parameters) const;

    QString m_accNo;
    QDate m_statementDate;
};
