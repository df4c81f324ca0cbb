/*
 * Writes synthetic books into the open database (MainDatabase) for the benchmarks, and can keep
 * them in a folder cache so a later run copies them instead of writing them again. Fill and
 * FillCongregation write accounts, transactions whose lines sum to zero and budgets, plus members
 * and pledges for the congregation, all inside one workspace transaction, and then move the TNO
 * series past the last transaction number. EnsureOpen and EnsureCongregation each keep one
 * TemplateDatabase in a function-local static, made on the first call and dropped through
 * BenchMain::atEnd, and both go through fillOrRestore, whose cache key is built from the sizes.
 * PeakMemoryMb and ResetPeakMemory read and clear the process's peak resident memory through
 * /proc.
 */
#include "BooksGenerator.h"

#include "BenchMainGui.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <functional>
#include <memory>

namespace BooksGenerator {

namespace {
// The template's two balance-sheet groups.
constexpr int AssetBalanceGroup = 500;
constexpr int LiabilityBalanceGroup = 100;
} // namespace

namespace {
// Postings made on the books after them take their numbers from the TNO series: it must stand
// past the numbers written here, or the first posting repeats a transaction's key.
void continueTransactionNumbers(int last)
{
    // Runs inside the caller's transaction, after the rows, so the series and the transactions
    // commit together; 125,000 transactions store 125000 here.
    MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = 'TNO'"),
                          {QString::number(last)}, dbFailOnError);
}
} // namespace

QString AccNo(int group, int minor)
{
    // Group and minor are each zero-padded to three digits: AccNo(7, 12) gives "007.012", so the
    // text order of the numbers matches their numeric order up to 999.
    return QStringLiteral("%1.%2").arg(group, 3, 10, QLatin1Char('0')).arg(minor, 3, 10, QLatin1Char('0'));
}

void Fill(const Shape& shape)
{
    MainWorkspace->BeginTrans();
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    MainDatabase->Execute(account, {QStringLiteral("001.000"), int(AccountType::Ledger), false, 1, 0, QStringLiteral("Ledger"), 1, 1},
                          dbFailOnError);
    // Groups are numbered from 2, after the root's 1: with the default 50 groups, g runs from 2 to
    // 51.
    for (int g = 2; g < 2 + shape.groups; ++g) {
        // Groups 2 to 11 are the ten balance-sheet groups and carry the template's two
        // balance-sheet groups; the other groups are income and expenditure, with 0 in both.
        const bool balanceSheet = g < 12;
        const int asset = balanceSheet ? AssetBalanceGroup : 0;
        const int liability = balanceSheet ? LiabilityBalanceGroup : 0;
        MainDatabase->Execute(account,
                              {AccNo(g, 0), int(balanceSheet ? AccountType::BalanceSheet : AccountType::IncomeAndExpenditure), true, g, 0, QStringLiteral("Group %1").arg(g),
                               asset, liability},
                              dbFailOnError);
        for (int m = 1; m <= shape.accountsPerGroup; ++m) {
            // In a balance-sheet group, minor 1 is the bank account; every other account takes the
            // kind of its group.
            const long type = balanceSheet ? (m == 1 ? AccountType::BankAccount : AccountType::Account)
                                           : AccountType::IncomeAndExpenditure;
            MainDatabase->Execute(account,
                                  {AccNo(g, m), int(type), false, g, m,
                                   QStringLiteral("Account %1 of group %2").arg(m).arg(g), asset, liability},
                                  dbFailOnError);
        }
    }
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, Status) VALUES (?, ?, 'J', ?, 'R')");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    // Account indices 0 to accounts-1 map onto a group and minor below; index 50, with 20 accounts
    // a group, is AccNo(4, 11).
    const int accounts = shape.groups * shape.accountsPerGroup;
    const QDate first(2021, 3, 1);
    // Each transaction has two lines, so there are lines/2 transactions: 250,000 lines give
    // 125,000 transactions, numbered 1 to 125,000.
    for (int t = 0; t < shape.lines / 2; ++t) {
        const QString tno = QString::number(t + 1);
        // t % 1461 walks the dates through 1461 days from the first day and then starts again;
        // without spreadDates, every transaction shares one day.
        const QDate date = shape.spreadDates ? first.addDays(t % 1461) : QDate(2024, 6, 1);
        // DocNo stays between 100000 and 999999, because the modulus keeps the offset below
        // 900000.
        MainDatabase->Execute(header, {tno, date, QString::number(100000 + (t * 7919) % 900000)}, dbFailOnError);
        // Trace for t = 150: a = 50 gives 004.011, b = 1951 % 1000 = 951 gives 049.012, and the
        // amount is 10 + 150/4 = 47.5; amounts cycle from 10 to 259.75.
        const int a = (t * 7) % accounts;
        const int b = (t * 13 + 1) % accounts;
        const double amount = 10.0 + (t % 1000) / 4.0;
        // The first busyLines transactions put their first line on busyAccount, which piles that
        // many lines onto one account; a busyLines of 0 leaves every line on its computed account.
        const QString main = t < shape.busyLines ? shape.busyAccount
                                                 : AccNo(2 + a / shape.accountsPerGroup, 1 + a % shape.accountsPerGroup);
        MainDatabase->Execute(line, {tno, 0, main, amount}, dbFailOnError);
        MainDatabase->Execute(line, {tno, 1, AccNo(2 + b / shape.accountsPerGroup, 1 + b % shape.accountsPerGroup),
                                     -amount},
                              dbFailOnError);
    }
    // Budgets are written only for the income-and-expenditure groups (12 upwards), for year 0:
    // -1200 in odd groups and 3400 in even ones.
    for (int g = 12; g < 2 + shape.groups; ++g)
        for (int m = 1; m <= shape.accountsPerGroup; ++m)
            MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES (?, 0, ?)"),
                                  {AccNo(g, m), (g % 2 ? -1200.0 : 3400.0)}, dbFailOnError);
    // The last number written is lines/2, which is the TNo of the final transaction, t = lines/2 -
    // 1.
    continueTransactionNumbers(shape.lines / 2);
    MainWorkspace->CommitTrans();
}

namespace {

// With VP_BENCH_BOOKS_CACHE set to a folder, books once made are kept there by their sizes and
// later runs copy them instead of making them again (a million transactions take minutes).
QString cachedBooks(const QString& key)
{
    // An unset variable gives an empty path, which turns caching off; the key carries every size,
    // so books of other sizes get another file.
    const QString folder = qEnvironmentVariable("VP_BENCH_BOOKS_CACHE");
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/books-") + key + QStringLiteral(".mdb");
}

// Makes the open books those of the cache, or fills them and keeps a copy there.
void fillOrRestore(const QString& key, const QString& path, const QDate& workDate, const std::function<void()>& fill)
{
    const QString cached = cachedBooks(key);
    // When restoring, the open connection is closed and dropped before the file under it is
    // replaced, and the copy is then opened as the books at workDate.
    if (!cached.isEmpty() && QFile::exists(cached)) {
        MainDatabase->Close();
        MainDatabase.reset();
        QFile::remove(path);
        QFile::copy(cached, path);
        TemplateDatabase::open(path, workDate);
        return;
    }
    // With no cached copy, the books are filled in place; when caching is on, the filled file is
    // then copied for the next run.
    fill();
    if (!cached.isEmpty())
        QFile::copy(path, cached);
}

} // namespace

QString EnsureOpen(const Shape& shape)
{
    // One set of books per process: only the first call fills them, with its own shape, and later
    // calls return the same path whatever shape they pass.
    static std::unique_ptr<TemplateDatabase> db;
    if (!db) {
        db = std::make_unique<TemplateDatabase>();
        BenchMain::atEnd([] { db.reset(); });
        // Every field of the shape goes into the cache key, so a change to any of them fills new
        // books.
        const QString key = QStringLiteral("shape-%1-%2-%3-%4-%5-%6")
                                .arg(shape.groups)
                                .arg(shape.accountsPerGroup)
                                .arg(shape.lines)
                                .arg(shape.busyAccount)
                                .arg(shape.busyLines)
                                .arg(shape.spreadDates);
        // The lambda holds shape by reference, which is sound because fillOrRestore calls it
        // before it returns.
        fillOrRestore(key, db->path(), QDate(2024, 6, 15), [&shape] { Fill(shape); });
    }
    return db->path();
}

int DefaultTransactions()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VP_BENCH_TRANSACTIONS", &ok);
    // Falls back to 100,000 when the variable is unset, is not a number, or is zero or negative.
    return ok && n > 0 ? n : 100000;
}

bool EnsureCongregation(const Congregation& sizes, const QDate& workDate)
{
    static std::unique_ptr<TemplateDatabase> db;
    // Only the first call fills; later calls keep the first books, ignore their arguments and
    // return false.
    if (db)
        return false;
    db = std::make_unique<TemplateDatabase>(workDate);
    BenchMain::atEnd([] { db.reset(); });
    // The work date is part of the key along with the sizes, so the same sizes at another work
    // date are cached separately.
    const QString key = QStringLiteral("congregation-%1-%2-%3-%4-%5-%6")
                            .arg(sizes.groups)
                            .arg(sizes.transactions)
                            .arg(sizes.members)
                            .arg(sizes.wards)
                            .arg(sizes.firstDate.toString(Qt::ISODate), workDate.toString(Qt::ISODate));
    fillOrRestore(key, db->path(), workDate, [&sizes] { FillCongregation(sizes); });
    return true;
}

namespace {

constexpr int AccountsPerGroup = 20;
constexpr int BalanceSheetGroups = 10;

constexpr int FirstGroup = 2;
constexpr int BankGroup = 2;

// Turns cents into Currency with a raw value a hundred times the cents, so 150 cents become raw
// 15000.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromRaw(cents * 100));
}

// Same layout as Fill, but fixed at 20 accounts a group; the root here carries 0 in both
// balance-sheet groups.
void accounts(const Congregation& sizes)
{
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    MainDatabase->Execute(account, {QStringLiteral("001.000"), int(AccountType::Ledger), false, 1, 0, QStringLiteral("Ledger"), 0, 0},
                          dbFailOnError);
    for (int g = FirstGroup; g < FirstGroup + sizes.groups; ++g) {
        // Groups 2 to 11 are balance sheet, and groups 12 to 1 + groups are income and
        // expenditure.
        const bool balanceSheet = g < FirstGroup + BalanceSheetGroups;
        const int asset = balanceSheet ? AssetBalanceGroup : 0;
        const int liability = balanceSheet ? LiabilityBalanceGroup : 0;
        MainDatabase->Execute(account,
                              {AccNo(g, 0), int(balanceSheet ? AccountType::BalanceSheet : AccountType::IncomeAndExpenditure), true, g, 0, QStringLiteral("Group %1").arg(g),
                               asset, liability},
                              dbFailOnError);
        for (int m = 1; m <= AccountsPerGroup; ++m) {
            long type = balanceSheet ? AccountType::BalanceSheet : AccountType::IncomeAndExpenditure;
            // Group 2 is the bank group: minors 1 and 2 are bank accounts, minor 3 is the cash
            // account, and the rest are plain balance-sheet accounts.
            if (g == BankGroup && m <= 3)
                type = m == 3 ? AccountType::Cash : AccountType::BankAccount;
            // Names run against the numbers, so the two sort orders differ.
            const QString name = QStringLiteral("Account %1 of group %2").arg(AccountsPerGroup + 1 - m).arg(g);
            MainDatabase->Execute(account, {AccNo(g, m), int(type), false, g, m, name, asset, liability}, dbFailOnError);
        }
    }
}

void budgets(const Congregation& sizes)
{
    const QString budget = QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                          "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int g = FirstGroup + BalanceSheetGroups; g < FirstGroup + sizes.groups; ++g)
        for (int m = 1; m <= AccountsPerGroup; ++m)
            for (int year = 0; year < 3; ++year) {
                // Monthly amount in cents, negative in odd groups: group 13, minor 2, year 1 gives
                // -(10000 + 200 + 1000) = -11200 a month and -134400 as the Total.
                const qint64 month = (g % 2 ? -1 : 1) * (10000 + 100 * m + 1000 * year);
                QVariantList values{AccNo(g, m), year, money(month * 12)};
                for (int i = 0; i < 12; ++i)
                    values << money(month);
                MainDatabase->Execute(budget, values, dbFailOnError);
            }
}

// memberNo(42) gives "M000042"; a given index always yields the same number, which lets
// transactions() tie receipts to members.
QString memberNo(int i)
{
    return QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Members go round the wards in turn: with 40 wards, i = 45 gets ward "6".
QString ward(int i, int wards)
{
    return QString::number(1 + i % wards);
}

void members(const Congregation& sizes)
{
    const QString member = QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, LidNr, Van, Voorletters, Titel, "
                                          "Straatadres, Posadres, Pick) VALUES (?, ?, ?, ?, ?, ?, 'Mnr', ?, ?, False)");
    const QString promise = QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, "
                                           "M8, M9, M10, M11, M12) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int incomeGroup = FirstGroup + BalanceSheetGroups;
    for (int i = 0; i < sizes.members; ++i) {
        // Surnames count down while member numbers count up, so sorting by name and sorting by
        // number differ; with 2,000 members, M000000 is "Van der Merwe 2000".
        const QString surname = QStringLiteral("Van der Merwe %1").arg(sizes.members - i);
        MainDatabase->Execute(member,
                              {memberNo(i), surname + QStringLiteral(", J"), ward(i, sizes.wards), i + 1, surname,
                               QStringLiteral("J"), QStringLiteral("%1 Kerkstraat").arg(i + 1),
                               QStringLiteral("Posbus %1").arg(i + 1)},
                              dbFailOnError);
        // Each member has two pledges, on 012.001 and 012.002, of 5000·a + 100·(i % 7) cents a
        // month; member 10 pledges 10300 a month on the second.
        for (int a = 1; a <= 2; ++a) {
            QVariantList values{memberNo(i), AccNo(incomeGroup, a)};
            for (int m = 0; m < 12; ++m)
                values << money(5000 * a + 100 * (i % 7));
            MainDatabase->Execute(promise, values, dbFailOnError);
        }
    }
}

void transactions(const Congregation& sizes)
{
    // A fixed seed makes the same sizes draw the same dates, members, accounts and amounts on
    // every run, as long as the draws stay in the same order.
    std::mt19937 rng(42);
    // Counts the days from firstDate to LastDate() inclusive, 731 by default, so day() draws
    // offsets from 0 to 730.
    const int days = int(sizes.firstDate.daysTo(LastDate())) + 1;
    // With 50 groups there are 800 income accounts; adding incomeBase (200) moves an index into
    // groups 12 upwards in account()'s numbering.
    const int incomeAccounts = (sizes.groups - BalanceSheetGroups) * AccountsPerGroup;
    std::uniform_int_distribution<int> day(0, days - 1), cents(100, 500000), anyAccount(0, sizes.groups * AccountsPerGroup - 1),
        incomeAccount(0, incomeAccounts - 1), member(0, sizes.members - 1), bank(1, 3);
    // Index 0 maps to 002.001 and index 200 to 012.001.
    auto account = [](int index) {
        return AccNo(FirstGroup + index / AccountsPerGroup, 1 + index % AccountsPerGroup);
    };
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, "
                                          "Wyk, CreatedBy, CreatedOn) VALUES (?, ?, ?, ?, ?, '', '', ?, ?, 'ADMIN', ?)");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    const int incomeBase = BalanceSheetGroups * AccountsPerGroup;
    for (int t = 0; t < sizes.transactions; ++t) {
        const QString tNo = QString::number(t + 1);
        const QDate date = sizes.firstDate.addDays(day(rng));
        const int kind = t % 10; // 7 receipts, 2 cheques, 1 journal in 10
        // Even t get one allocation line and odd t get two, each plus the main line: 100,000
        // transactions give 250,000 lines.
        const int lines = t % 2 == 0 ? 2 : 3;
        QString type, main;
        QVariant lidNr, wyk;
        if (kind < 7) {
            type = QStringLiteral("R");
            // Receipts land on 002.001, 002.002 or the cash account 002.003, and carry a drawn
            // member and that member's ward.
            main = AccNo(BankGroup, bank(rng));
            const int m = member(rng);
            lidNr = memberNo(m);
            wyk = ward(m, sizes.wards);
        } else if (kind < 9) {
            type = QStringLiteral("C");
            // Cheques alternate between the two bank accounts: t = 7 uses 002.002 and t = 8 uses
            // 002.001.
            main = AccNo(BankGroup, 1 + t % 2);
        } else {
            type = QStringLiteral("J");
            main = account(anyAccount(rng));
        }
        // LidNr and Wyk stay as empty text for cheques and journals; CreatedOn is the
        // transaction's own date.
        MainDatabase->Execute(header,
                              {tNo, date, type, type + tNo, QStringLiteral("Transaction %1").arg(t + 1),
                               lidNr.isValid() ? lidNr : QVariant(QString()), wyk.isValid() ? wyk : QVariant(QString()), date},
                              dbFailOnError);
        // Receipts credit income; cheques debit expenses; the main line takes the balance.
        const int sign = type == QStringLiteral("C") ? 1 : -1;
        qint64 total = 0;
        for (int s = 1; s < lines; ++s) {
            // Each allocation draws 100 to 500000 cents on an income account: positive for
            // cheques, negative for receipts and journals.
            const qint64 c = sign * cents(rng);
            total += c;
            MainDatabase->Execute(line, {tNo, s, account(incomeBase + incomeAccount(rng)), money(c)}, dbFailOnError);
        }
        // The main line is TSeq 0 but is written last, because it takes minus the sum of the
        // allocations; allocations of -250 and -4000 give +4250.
        MainDatabase->Execute(line, {tNo, 0, main, money(-total)}, dbFailOnError);
    }
}

} // namespace

void FillCongregation(const Congregation& sizes)
{
    // Benchmarks have no one to answer a message box: a failure is written out and ends the run.
    MainWorkspace->BeginTrans();
    try {
        accounts(sizes);
        budgets(sizes);
        members(sizes);
        transactions(sizes);
        continueTransactionNumbers(sizes.transactions);
    } catch (const DaoError& e) {
        std::fprintf(stderr, "BooksGenerator: error %d - %s\n", e.number, qPrintable(e.description));
        std::abort();
    }
    MainWorkspace->CommitTrans();
}

double PeakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    // VmHWM is given in kB, so "VmHWM: 524288 kB" gives 512; the result is 0 when the file or the
    // line is missing.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

void ResetPeakMemory()
{
    // Linux's "5" clears the peak resident set; elsewhere the peak stays that of the process.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace BooksGenerator
