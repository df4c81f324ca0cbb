/*
 * Fills the open database with fixed books: accounts, then budgets, members with their pledges,
 * and transactions with their lines, all inside the one transaction that generate opens and
 * commits. Every row goes through MainDatabase->Execute with dbFailOnError, so the first failing
 * insert raises a DaoError, which generate turns into an abort. A fixed random seed and amounts
 * derived from loop indices make equal Sizes give equal rows.
 */
#include "BenchBooks.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Groups are numbered from 2, and the bank group is that first group, so its first three accounts
// become the bank and cash accounts.
constexpr int FirstGroup = 2;
constexpr int BankGroup = 2;
// The template's two balance-sheet groups.
constexpr int AssetBalanceGroup = 500;
constexpr int LiabilityBalanceGroup = 100;

// Cents to the Currency raw value, a hundred times larger: 12,345 cents becomes a raw 1,234,500.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromRaw(cents * 100));
}

// Writes the root account 001.000, then for each group a header (minor 0, AccGroup true) and its
// twenty accounts. Groups 2 to 11 are type 2 and carry the template's asset and liability groups;
// later groups are type 3 with 0 in both.
void accounts(const BenchBooks::Sizes& sizes)
{
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    MainDatabase->Execute(account, {QStringLiteral("001.000"), 1, false, 1, 0, QStringLiteral("Ledger"), 0, 0}, dbFailOnError);
    for (int g = FirstGroup; g < FirstGroup + sizes.groups; ++g) {
        const bool balanceSheet = g < FirstGroup + BenchBooks::BalanceSheetGroups;
        const int asset = balanceSheet ? AssetBalanceGroup : 0;
        const int liability = balanceSheet ? LiabilityBalanceGroup : 0;
        MainDatabase->Execute(account,
                              {BenchBooks::accNo(g, 0), balanceSheet ? 2 : 3, true, g, 0, QStringLiteral("Group %1").arg(g),
                               asset, liability},
                              dbFailOnError);
        for (int m = 1; m <= BenchBooks::AccountsPerGroup; ++m) {
            int type = balanceSheet ? 2 : 3;
            // In the bank group, minors 1 and 2 get type 110 and minor 3 gets type 120.
            if (g == BankGroup && m <= 3)
                type = m == 3 ? 120 : 110;
            // Names run against the numbers, so the two sort orders differ.
            const QString name = QStringLiteral("Account %1 of group %2").arg(BenchBooks::AccountsPerGroup + 1 - m).arg(g);
            MainDatabase->Execute(account, {BenchBooks::accNo(g, m), type, false, g, m, name, asset, liability}, dbFailOnError);
        }
    }
}

void budgets(const BenchBooks::Sizes& sizes)
{
    const QString budget = QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                          "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Only income-and-expenditure groups get budgets, one row for each of years 0, 1 and 2.
    for (int g = FirstGroup + BenchBooks::BalanceSheetGroups; g < FirstGroup + sizes.groups; ++g)
        for (int m = 1; m <= BenchBooks::AccountsPerGroup; ++m)
            for (int year = 0; year < 3; ++year) {
                // Monthly cents, negative in odd groups: group 12, minor 1, year 0 gives 10,100 a
                // month and a Total of 121,200; year 2 gives 12,100.
                const qint64 month = (g % 2 ? -1 : 1) * (10000 + 100 * m + 1000 * year);
                QVariantList values{BenchBooks::accNo(g, m), year, money(month * 12)};
                for (int i = 0; i < 12; ++i)
                    values << money(month);
                MainDatabase->Execute(budget, values, dbFailOnError);
            }
}

// Index 7 gives M000007.
QString memberNo(int i)
{
    return QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Wards are dealt round: with 40 wards, members 0, 40 and 80 all fall in ward 1.
QString ward(int i, int wards)
{
    return QString::number(1 + i % wards);
}

void members(const BenchBooks::Sizes& sizes)
{
    const QString member = QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, LidNr, Van, Voorletters, Titel, "
                                          "Straatadres, Posadres, Pick) VALUES (?, ?, ?, ?, ?, ?, 'Mnr', ?, ?, False)");
    const QString promise = QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, "
                                           "M8, M9, M10, M11, M12) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int incomeGroup = FirstGroup + BenchBooks::BalanceSheetGroups;
    for (int i = 0; i < sizes.members; ++i) {
        // Surnames count down from the member count, so sorting by surname does not follow
        // member-number order.
        const QString surname = QStringLiteral("Van der Merwe %1").arg(sizes.members - i);
        MainDatabase->Execute(member,
                              {memberNo(i), surname + QStringLiteral(", J"), ward(i, sizes.wards), i + 1, surname,
                               QStringLiteral("J"), QStringLiteral("%1 Kerkstraat").arg(i + 1),
                               QStringLiteral("Posbus %1").arg(i + 1)},
                              dbFailOnError);
        // Pledges go on minors 1 and 2 of the first income group, the same each month: 5,000 times
        // the minor plus 100 times the index modulo 7, so member 9 pledges 10,200 on minor 2.
        for (int a = 1; a <= 2; ++a) {
            QVariantList values{memberNo(i), BenchBooks::accNo(incomeGroup, a)};
            for (int m = 0; m < 12; ++m)
                values << money(5000 * a + 100 * (i % 7));
            MainDatabase->Execute(promise, values, dbFailOnError);
        }
    }
}

void transactions(const BenchBooks::Sizes& sizes)
{
    // A fixed seed draws the same dates, amounts, accounts and members every run.
    std::mt19937 rng(42);
    const int days = int(BenchBooks::firstDate().daysTo(BenchBooks::lastDate())) + 1;
    const int incomeAccounts = (sizes.groups - BenchBooks::BalanceSheetGroups) * BenchBooks::AccountsPerGroup;
    std::uniform_int_distribution<int> day(0, days - 1), cents(100, 500000), anyAccount(0, sizes.groups * BenchBooks::AccountsPerGroup - 1),
        incomeAccount(0, incomeAccounts - 1), member(0, sizes.members - 1), bank(1, 3);
    // Maps a flat index over all groups to an account: index 205 is group 12, minor 6, that is
    // 012.006.
    auto account = [](int index) {
        return BenchBooks::accNo(FirstGroup + index / BenchBooks::AccountsPerGroup, 1 + index % BenchBooks::AccountsPerGroup);
    };
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, "
                                          "Wyk, CreatedBy, CreatedOn) VALUES (?, ?, ?, ?, ?, '', '', ?, ?, 'ADMIN', ?)");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    // Flat index of the first type-3 account, so allocation lines never land on a balance-sheet
    // account.
    const int incomeBase = BenchBooks::BalanceSheetGroups * BenchBooks::AccountsPerGroup;
    for (int t = 0; t < sizes.transactions; ++t) {
        const QString tNo = QString::number(t + 1);
        const QDate date = BenchBooks::firstDate().addDays(day(rng));
        const int kind = t % 10; // 7 receipts, 2 cheques, 1 journal in 10
        // Even transactions get one allocation line, odd ones two, besides the main line.
        const int lines = t % 2 == 0 ? 2 : 3;
        QString type, main;
        QVariant lidNr, wyk;
        // Only receipts carry a member and that member's ward; cheques and journals store empty
        // strings for both.
        if (kind < 7) {
            type = QStringLiteral("R");
            main = BenchBooks::accNo(BankGroup, bank(rng));
            const int m = member(rng);
            lidNr = memberNo(m);
            wyk = ward(m, sizes.wards);
        } else if (kind < 9) {
            type = QStringLiteral("C");
            main = BenchBooks::accNo(BankGroup, 1 + t % 2);
        } else {
            type = QStringLiteral("J");
            main = account(anyAccount(rng));
        }
        MainDatabase->Execute(header,
                              {tNo, date, type, type + tNo, QStringLiteral("Transaction %1").arg(t + 1),
                               lidNr.isValid() ? lidNr : QVariant(QString()), wyk.isValid() ? wyk : QVariant(QString()), date},
                              dbFailOnError);
        // Receipts credit income; cheques debit expenses; the main line takes the balance.
        const int sign = type == QStringLiteral("C") ? 1 : -1;
        // Allocation lines are numbered from 1; the main line, sequence 0, is written last with
        // the negated total, so a transaction's lines sum to zero: a cheque allocating 300 and 700
        // cents gets -1,000.
        qint64 total = 0;
        for (int s = 1; s < lines; ++s) {
            const qint64 c = sign * cents(rng);
            total += c;
            MainDatabase->Execute(line, {tNo, s, account(incomeBase + incomeAccount(rng)), money(c)}, dbFailOnError);
        }
        MainDatabase->Execute(line, {tNo, 0, main, money(-total)}, dbFailOnError);
    }
}

} // namespace

// Both parts are padded to three digits: group 12, minor 6 gives 012.006.
QString BenchBooks::accNo(int group, int minor)
{
    return QStringLiteral("%1.%2").arg(group, 3, 10, QLatin1Char('0')).arg(minor, 3, 10, QLatin1Char('0'));
}

void BenchBooks::generate(const Sizes& sizes)
{
    // Benchmarks have no one to answer a message box: a failure is written out and ends the run.
    MainWorkspace->BeginTrans();
    try {
        accounts(sizes);
        budgets(sizes);
        members(sizes);
        transactions(sizes);
    } catch (const DaoError& e) {
        // The process ends here without committing.
        std::fprintf(stderr, "BenchBooks: error %d - %s\n", e.number, qPrintable(e.description));
        std::abort();
    }
    MainWorkspace->CommitTrans();
}

double BenchBooks::peakMemoryMb()
{
    // VmHWM is given in kilobytes, so 524,288 kB reports 512; an unopenable file or a missing line
    // gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}
