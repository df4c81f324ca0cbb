#include "ledger/yearend/YearEndClose.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsTransaction.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Dao.h"

#include <QFile>

namespace {

// One opening balance: type "S", status "R" so a reconciliation never offers it, one line.
Outcome postOpeningBalance(clsTransaction& t, const QString& accNo, Currency amount, const QDate& date)
{
    t.Clear();
    t.setTDate(date);
    t.setTType(QStringLiteral("S"));
    t.setStatus(QStringLiteral("R"));
    t.setTDetail(txt("Openingsaldo|Starting balance"));
    t.Lines().Add(accNo, amount);
    return t.Save();
}

// The balance up to the year end of every account with lines, in one grouped pass over the lines
// joined to their transactions, kept in table Temp.
void balancesIntoTemp(const QString& date)
{
    // The table is left by the previous close, if any; whatever else the drop meets (a lock, a
    // failed read) is the close's error.
    try {
        MainDatabase->Execute(QStringLiteral("Drop table Temp"));
    } catch (const DaoError& e) {
        if (!e.isMissingTable())
            throw;
    }
    // Nearly every line counts: the few transactions that do not (after the year end, without a
    // date, or on the reserved date) are set aside by their numbers and the lines summed by
    // account straight from their account index. Looking each line's date up in the
    // transactions instead costs a seek a line over a table larger than the cache. A line always
    // has its transaction (the relation is enforced), so both count the same lines.
    MainDatabase->Execute(QStringLiteral("SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount INTO TEMP FROM Accounts "
                                         "INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo WHERE TLines.TNo NOT IN "
                                         "(SELECT Transactions.TNo FROM Transactions WHERE Transactions.TDate > ")
                              + date + QStringLiteral(" OR Transactions.TDate Is Null OR Transactions.TDate = ")
                              + modCommon::QuoteSqlDate(clsTransaction::ReservedDate()).trimmed()
                              + QStringLiteral(") GROUP BY TLines.AccNo;"),
                          dbFailOnError);
}

// The result of the year from the income-and-expenditure balances in Temp: income is credit and
// expenditure debit, so a surplus is negative.
Currency yearResult()
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Sum(Temp.SumOfAmount) AS SAmount FROM Temp INNER JOIN "
                                                         "Accounts ON Temp.AccNo = Accounts.AccNo WHERE Accounts.AccType = ?"),
                                          QVariantList{int(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
    const Field amount = rs->Fields(QStringLiteral("SAmount"));
    const Currency result = amount.isNull() ? Currency() : amount.asCurrency();
    rs->Close();
    return result;
}

// Everything between the begin and the commit of the close. Refused, with what the transaction
// record said, when an opening balance could not be saved.
Outcome closeInTransaction(const QDate& yearEnd)
{
    const QString date = modCommon::QuoteSqlDate(yearEnd);
    balancesIntoTemp(date);
    const Currency result = yearResult();
    // Temp keeps the root, the groups and every balance-sheet account.
    MainDatabase->Execute(QStringLiteral("DELETE FROM Temp WHERE Temp.AccNo NOT IN (SELECT Accounts.AccNo FROM Accounts "
                                         "WHERE Accounts.AccType <> ?)"),
                          QVariantList{int(AccountType::IncomeAndExpenditure)}, dbFailOnError);
    // Nearly every row goes: the lines first, then their transactions, each table emptied in one
    // step with the rows of the next year (and any without a date) put back.
    const QString open = QStringLiteral("Transactions.TDate > ") + date + QStringLiteral(" OR Transactions.TDate Is Null");
    MainDatabase->DeleteAllExcept(QStringLiteral("TLines"), QStringLiteral("TLines.TNo IN (SELECT Transactions.TNo FROM "
                                                                           "Transactions WHERE ") + open + u')');
    MainDatabase->DeleteAllExcept(QStringLiteral("Transactions"), open);

    const QDate newDate = yearEnd.addDays(1);
    const QString root = QString::fromLatin1(YearEndClose::RootAccount);
    clsTransaction t;
    bool rootPosted = false;
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select * from temp"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString accNo = rs->Fields(QStringLiteral("AccNo")).asString();
        Currency amount = rs->Fields(QStringLiteral("SumOfAmount")).asCurrency();
        if (accNo == root) {
            amount += result;
            rootPosted = true;
        }
        Outcome posted = postOpeningBalance(t, accNo, amount, newDate);
        if (!posted.done())
            return posted;
    }
    rs->Close();
    // The result always reaches the root, even when it had no lines of its own.
    if (!rootPosted)
        return postOpeningBalance(t, root, result, newDate);
    return {};
}

} // namespace

namespace YearEndClose {

QString YearEndCopy(const QString& databasePath, const QDate& yearEnd)
{
    return databasePath.left(databasePath.size() - 4) + QStringLiteral("_") + yearEnd.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".mdb");
}

QString NewYearEndCopy(const QString& databasePath, const QDate& yearEnd)
{
    const QString usual = YearEndCopy(databasePath, yearEnd);
    QString name = usual;
    for (int n = 2; QFile::exists(name); ++n)
        name = usual.left(usual.size() - 4) + QStringLiteral("_%1.mdb").arg(n);
    return name;
}

bool AlreadyClosed(const QDate& yearEnd)
{
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TOP 1 Transactions.TNo FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                       "WHERE TLines.AccNo = ? AND Transactions.TType = 'S' AND Transactions.Status = 'R' "
                       "AND Transactions.TDate > ?"),
        {QString::fromLatin1(RootAccount), yearEnd}, dbOpenSnapshot);
    const bool closed = !rs->Eof();
    rs->Close();
    return closed;
}

void CopyDatabaseFile(const QString& from, const QString& to)
{
    QString error;
    if (!WholeFile::Copy(from, to, error))
        throw CopyFailed{error};
    // The copy holds the same data as the file, so it gets the same access rights.
    QFile::setPermissions(to, QFile::permissions(from));
}

QString ReopenExclusively(const QString& databasePath, const QDate& yearEnd)
{
    const QString connect = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                      QLatin1String(modCommon::ConnectSetting));
    MainDatabase->Close();
    MainDatabase.reset();
    // Fails while any other connection, of this program or another, has the file open.
    std::shared_ptr<Database> alone = MainWorkspace->OpenDatabase(databasePath, true, false, connect);
    // The exclusive open stays while the file is copied, so nobody writes during the copy; the
    // connection is idle, so the file on disk is complete. It also keeps any other close of
    // this file out, so the name chosen is still free when the copy is put in place.
    const QString copyPath = NewYearEndCopy(databasePath, yearEnd);
    CopyDatabaseFile(databasePath, copyPath);
    MainDatabase = alone;
    return copyPath;
}

Result Close(const QDate& yearEnd)
{
    // Whatever stops the close, none of it stays.
    try {
        TransactionScope scope(MainWorkspace);
        const Outcome closed = closeInTransaction(yearEnd);
        if (!closed.done())
            return {false, QString(), closed};
        scope.Commit();
    } catch (const DaoError& e) {
        // Rolled back by now: a damaged file ends the program as anywhere else.
        EngineError::EndIfDamaged(QStringLiteral("YearEndClose.Close"), e);
        return {false, e.description, {}};
    }
    return {true, QString(), {}};
}

} // namespace YearEndClose
