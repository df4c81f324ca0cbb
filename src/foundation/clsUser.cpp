#include "foundation/EngineError.h"
#include "foundation/clsUser.h"

#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

namespace {

// The user's row; the typed name is bound, never spliced into the statement.
std::shared_ptr<Recordset> byName(const QString& name)
{
    return MainDatabase->OpenRecordset(QStringLiteral("Select * from users where Name = ?"), {name.toUpper()}, dbOpenSnapshot);
}

void copyText(Recordset& rs, const char* column, QString& member)
{
    const QVariant v = rs.Fields(QString::fromLatin1(column)).Value();
    if (!v.isNull())
        member = v.toString();
}

void copyRight(Recordset& rs, const char* column, bool& member)
{
    const QVariant v = rs.Fields(QString::fromLatin1(column)).Value();
    if (!v.isNull())
        member = v.toBool();
}

QString boolLiteral(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void clsUser::TFetch(const QString& Name)
{
    // Read into a copy that replaces this object only when whole: a read the file refuses
    // never leaves a user with part of its rights.
    clsUser read = *this;
    std::shared_ptr<Recordset> rs = byName(Name);
    if (rs->Eof())
        return;
    // Each column on its own: one the file lacks is skipped, but a refused read or a damaged file
    // stops the fetch.
    const auto step = [&](auto&& f) {
        try {
            f();
        } catch (const DaoError& e) {
            if (e.kind() != DaoError::Kind::Other)
                throw;
        }
    };
    step([&] { copyText(*rs, "Fullname", read.m_fullName); });
    step([&] { copyText(*rs, "Name", read.m_userName); });
    step([&] { copyText(*rs, "Password", read.m_password); });
    step([&] { copyRight(*rs, "Members", read.m_members); });
    step([&] { copyRight(*rs, "Users", read.m_users); });
    step([&] { copyRight(*rs, "Print", read.m_printReports); });
    step([&] { copyRight(*rs, "Accounts", read.m_accounts); });
    step([&] { copyRight(*rs, "Budgets", read.m_budgets); });
    step([&] { copyRight(*rs, "Journals", read.m_journals); });
    step([&] { copyRight(*rs, "Cheques", read.m_cheques); });
    step([&] { copyRight(*rs, "Receipts", read.m_receipts); });
    step([&] { copyRight(*rs, "Deposits", read.m_deposits); });
    step([&] { copyRight(*rs, "Batches", read.m_batches); });
    step([&] { copyRight(*rs, "Recon", read.m_recon); });
    step([&] { copyRight(*rs, "YearEnd", read.m_yearEnd); });
    step([&] { copyRight(*rs, "Settings", read.m_settings); });
    *this = read;
}

QString clsUser::InsertStatement(const QString& storedPassword) const
{
    QString sql = QStringLiteral("INSERT INTO Users (Fullname, Name, Password, Members, Users, Print, Accounts,"
                                 "Budgets, Journals, Cheques, Receipts, Deposits, Batches, Recon, YearEnd, Settings) VALUES (");
    sql += modCommon::QuoteSql(m_fullName, true);
    sql += modCommon::QuoteSql(m_userName.toUpper(), true);
    sql += modCommon::QuoteSql(storedPassword, true);
    const bool rights[] = {m_members, m_users,    m_printReports, m_accounts, m_budgets, m_journals, m_cheques,
                           m_receipts, m_deposits, m_batches,      m_recon,    m_yearEnd, m_settings};
    for (std::size_t i = 0; i < std::size(rights); ++i)
        sql += boolLiteral(rights[i]) + (i + 1 < std::size(rights) ? QStringLiteral(", ") : QStringLiteral(")"));
    return sql;
}

Outcome clsUser::Save() const
{
    // Passwords are kept as salted hashes of their capitals, so login still ignores case.
    QString stored;
    if (PasswordHash::isHash(m_password))
        stored = m_password;
    else if (!m_password.isEmpty())
        stored = PasswordHash::hash(m_password.toUpper());
    // Delete and insert together: a failing insert must not lose the user.
    try {
        TransactionScope scope(MainWorkspace);
        try {
            MainDatabase->Execute(QStringLiteral("Delete * from users where Name = ?"), {m_userName.toUpper()});
        } catch (const DaoError& e) {
            // No row to delete is no failure; a lock, a full disk or a damaged file stops the save.
            if (e.kind() != DaoError::Kind::Other)
                throw;
        }
        MainDatabase->Execute(InsertStatement(stored), dbFailOnError);
        scope.Commit();
        return {};
    } catch (const DaoError& e) {
        // The caller keeps the input when another program holds the file or the disk is full.
        return EngineError::Refused(QStringLiteral("clsUser.Save"), e);
    }
}

int clsUser::LogIn(const QString& vName, const QString& vPassword)
{
    // Another program holding the file is asked about as at the opening; any other error ends
    // the program.
    int result = 1;
    modCommon::UntilNotLocked(QStringLiteral("Login"), [&] {
        auto rs = byName(vName);
        if (rs->Eof()) {
            result = 1;
            return;
        }
        // An empty or missing password never matches.
        if (!PasswordHash::verify(rs->Fields(QStringLiteral("Password")).asString(), vPassword.toUpper())) {
            result = 2;
            return;
        }
        TFetch(vName);
        auto count = MainDatabase->OpenRecordset(QStringLiteral("Select count(name) as Usercount from users"), dbOpenSnapshot);
        // The only user must be able to reach the users window.
        if (count->Fields(QStringLiteral("Usercount")).asInt() == 1)
            m_users = true;
        result = 0;
    });
    return result;
}

QString clsUser::ListQuery()
{
    return QStringLiteral("Select Name from Users order by Name");
}
