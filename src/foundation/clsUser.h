#pragma once

#include "foundation/Outcome.h"

#include <QString>

// One row of table Users: login name, full name, password and thirteen rights.
// Password holds what the user typed, or, after TFetch, the stored hash of the row; Save
// keeps a stored hash as it is and hashes anything else.
class clsUser
{
public:
    // Loads the row of that name (any case); no row leaves the object as it was. A column that
    // cannot be read is skipped; any other engine error (DaoError), and a refused read of a
    // column, goes to the caller and leaves the object as it was too.
    void TFetch(const QString& Name);
    // Replaces the row of UserName by this object, in one transaction. A file locked by
    // another program past the wait, a full disk, an I/O error or any other failure is a refusal
    // with its message (the last logged as "clsUser.Save"), the old row kept; a damaged file ends
    // the program.
    Outcome Save() const;
    // Checks name and password (both without regard to case) and loads the user.
    // 0 logged in, 1 no such user, 2 wrong password. A file that refuses the read asks whether to
    // try again (modCommon::UntilNotLocked); other errors end the program ("Login").
    int LogIn(const QString& vName, const QString& vPassword);
    // The users' list of the users window: every login name in name order.
    static QString ListQuery();

    QString FullName() const { return m_fullName; }
    void setFullName(const QString& v) { m_fullName = v; }
    QString UserName() const { return m_userName; }
    void setUserName(const QString& v) { m_userName = v; }
    QString Password() const { return m_password; }
    void setPassword(const QString& v) { m_password = v; }

    bool Members() const { return m_members; }
    void setMembers(bool v) { m_members = v; }
    bool Users() const { return m_users; }
    void setUsers(bool v) { m_users = v; }
    bool PrintReports() const { return m_printReports; }
    void setPrintReports(bool v) { m_printReports = v; }
    bool Accounts() const { return m_accounts; }
    void setAccounts(bool v) { m_accounts = v; }
    bool Budgets() const { return m_budgets; }
    void setBudgets(bool v) { m_budgets = v; }
    bool Journals() const { return m_journals; }
    void setJournals(bool v) { m_journals = v; }
    bool Cheques() const { return m_cheques; }
    void setCheques(bool v) { m_cheques = v; }
    bool Receipts() const { return m_receipts; }
    void setReceipts(bool v) { m_receipts = v; }
    bool Deposits() const { return m_deposits; }
    void setDeposits(bool v) { m_deposits = v; }
    bool Batches() const { return m_batches; }
    void setBatches(bool v) { m_batches = v; }
    bool Recon() const { return m_recon; }
    void setRecon(bool v) { m_recon = v; }
    bool YearEnd() const { return m_yearEnd; }
    void setYearEnd(bool v) { m_yearEnd = v; }
    bool Settings() const { return m_settings; }
    void setSettings(bool v) { m_settings = v; }

    // The INSERT that Save runs, with the password as given (already hashed).
    QString InsertStatement(const QString& storedPassword) const;

private:
    QString m_fullName;
    QString m_userName;
    QString m_password;
    bool m_members = false;
    bool m_users = false;
    bool m_printReports = false;
    bool m_accounts = false;
    bool m_budgets = false;
    bool m_journals = false;
    bool m_cheques = false;
    bool m_receipts = false;
    bool m_deposits = false;
    bool m_batches = false;
    bool m_recon = false;
    bool m_yearEnd = false;
    bool m_settings = false;
};
