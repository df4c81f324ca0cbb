/*
 * Prepares each year-end test's books on top of the template copy: sets the program language and
 * congregation title, then writes an eight-account chart. The helpers run SQL that fails on error,
 * fill in a transaction's bookkeeping fields, snapshot every table a close touches as text rows,
 * and parse amounts.
 */
#include "BooksFixture.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"

BooksFixture::BooksFixture()
{
    AppLanguage.setLanguage(1);
    CongregationTitle = QStringLiteral("NG Kerk Varnhol");
    using namespace AccountType;
    TestBooks books;
    for (TestBooks::Account a : std::initializer_list<TestBooks::Account>{
             {.accNo = "001.000", .name = "Ledger", .type = Ledger},
             {.accNo = "002.000", .name = "Assets", .type = BalanceSheet, .group = true},
             {.accNo = "002.001", .name = "Bank", .type = BankAccount},
             {.accNo = "002.002", .name = "Petty cash", .type = Cash},
             {.accNo = "004.000", .name = "Income", .group = true},
             {.accNo = "004.001", .name = "Donations"},
             {.accNo = "004.002", .name = "Collections"},
             {.accNo = "005.001", .name = "Expenses"},
         }) {
        // numbered is cleared on every account before it is added, whatever the initializer gave.
        a.numbered = false;
        books.addAccount(a);
    }
}

BooksFixture::~BooksFixture() = default;

void BooksFixture::exec(const QString& sql)
{
    // dbFailOnError makes a failing statement raise an error instead of passing silently.
    MainDatabase->Execute(sql, dbFailOnError);
}

TestBooks::Transaction BooksFixture::entered(TestBooks::Transaction t)
{
    t.docNo = QStringLiteral("D") + t.tNo;
    t.detail = QStringLiteral("Detail ") + t.tNo;
    // Unset type and status become a null QString, while unset notes, member number and ward
    // become a non-null empty string; the two are kept apart.
    for (QVariant* text : {&t.type, &t.status})
        if (!text->isValid())
            *text = QString();
    for (QVariant* text : {&t.notes, &t.memberNo, &t.ward})
        if (!text->isValid())
            *text = QStringLiteral("");
    t.createdBy = QStringLiteral("ADMIN");
    // The creation stamp copies the transaction's own date, not the clock.
    t.createdOn = t.date;
    return t;
}

QStringList BooksFixture::snapshot()
{
    QStringList out;
    out << rows(QStringLiteral("SELECT * FROM Transactions ORDER BY TNo"));
    out << rows(QStringLiteral("SELECT * FROM TLines ORDER BY TNo, TSeq"));
    out << rows(QStringLiteral("SELECT * FROM SerialNumbers ORDER BY KeyName"));
    // Refreshing picks up a Temp table created since the last look.
    MainDatabase->TableDefs().Refresh();
    for (int i = 0; i < MainDatabase->TableDefs().Count(); ++i) {
        const QString name = MainDatabase->TableDefs().Item(i)->Name();
        // The Temp table counts only when it is present; its name is matched in any case. All its
        // rows are joined with ';' into one "Temp:" entry.
        if (name.compare(QStringLiteral("Temp"), Qt::CaseInsensitive) == 0)
            out << QStringLiteral("Temp:") + rows(QStringLiteral("SELECT * FROM Temp ORDER BY AccNo")).join(u';');
    }
    return out;
}

Currency BooksFixture::money(const char* text)
{
    // The result is dereferenced directly, so the text must be a valid amount.
    return *Currency::parse(QString::fromLatin1(text));
}
