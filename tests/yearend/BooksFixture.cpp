/*
 * Sets up books for year-end tests over the fixture's template database. The constructor fixes the
 * language and congregation title and writes a small chart of accounts. The static helpers write
 * accounts and transactions straight into the tables through MainDatabase with dbFailOnError.
 * snapshot gathers the rows a close can touch so a test can compare them before and after.
 */
#include "BooksFixture.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

BooksFixture::BooksFixture()
{
    AppLanguage.setLanguage(1);
    CongregationTitle = QStringLiteral("NG Kerk Varnhol");
    addAccount(QStringLiteral("001.000"), AccountType::Ledger, QStringLiteral("Ledger"));
    // The two true flags make 002.000 and 004.000 group accounts, stored in AccGroup.
    addAccount(QStringLiteral("002.000"), AccountType::BalanceSheet, QStringLiteral("Assets"), true);
    addAccount(QStringLiteral("002.001"), AccountType::BankAccount, QStringLiteral("Bank"));
    addAccount(QStringLiteral("002.002"), AccountType::Cash, QStringLiteral("Petty cash"));
    addAccount(QStringLiteral("004.000"), AccountType::IncomeAndExpenditure, QStringLiteral("Income"), true);
    addAccount(QStringLiteral("004.001"), AccountType::IncomeAndExpenditure, QStringLiteral("Donations"));
    addAccount(QStringLiteral("004.002"), AccountType::IncomeAndExpenditure, QStringLiteral("Collections"));
    addAccount(QStringLiteral("005.001"), AccountType::IncomeAndExpenditure, QStringLiteral("Expenses"));
}

BooksFixture::~BooksFixture() = default;

void BooksFixture::exec(const QString& sql)
{
    MainDatabase->Execute(sql, dbFailOnError);
}

void BooksFixture::addAccount(const QString& accNo, int accType, const QString& name, bool group)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, ?, ?, ?)"),
                          {accNo, accType, group, name}, dbFailOnError);
}

void BooksFixture::addTransaction(const QString& tNo, const QDate& date, const QString& type, const Lines& lines,
                                  const QString& status)
{
    // DocNo and TDetail derive from the number, so TNo 12 gets D12 and Detail 12; CreatedOn
    // repeats the transaction date.
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, "
                                         "LidNr, Wyk, CreatedBy, CreatedOn) VALUES (?, ?, ?, ?, ?, ?, '', '', '', "
                                         "'ADMIN', ?)"),
                          {tNo, date, type, QStringLiteral("D") + tNo, QStringLiteral("Detail ") + tNo, status, date},
                          dbFailOnError);
    // TSeq counts from 0 in the order of lines; each amount goes into the SQL as the text of
    // Currency::toString rather than as a bound value.
    int seq = 0;
    for (const auto& [accNo, amount] : lines)
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ") + amount.toString()
                                  + QStringLiteral(")"),
                              {tNo, seq++, accNo}, dbFailOnError);
}

QStringList BooksFixture::snapshot()
{
    QStringList out;
    out << rows(QStringLiteral("SELECT * FROM Transactions ORDER BY TNo"));
    out << rows(QStringLiteral("SELECT * FROM TLines ORDER BY TNo, TSeq"));
    out << rows(QStringLiteral("SELECT * FROM SerialNumbers ORDER BY KeyName"));
    // Refreshed so a Temp table created since the last refresh is found; when present, its rows
    // join into one entry separated by semicolons.
    MainDatabase->TableDefs().Refresh();
    for (int i = 0; i < MainDatabase->TableDefs().Count(); ++i) {
        const QString name = MainDatabase->TableDefs().Item(i)->Name();
        if (name.compare(QStringLiteral("Temp"), Qt::CaseInsensitive) == 0)
            out << QStringLiteral("Temp:") + rows(QStringLiteral("SELECT * FROM Temp ORDER BY AccNo")).join(u';');
    }
    return out;
}

Currency BooksFixture::money(const char* text)
{
    // The text must parse, since the result is dereferenced without a check.
    return *Currency::parse(QString::fromLatin1(text));
}
