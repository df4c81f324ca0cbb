/*
 * Builds the shared books for the contribution report tests and the helpers those tests call on
 * them. The constructor adds accounts and members first, then the pledges and transactions that
 * name them, all through one TestBooks builder. Each transaction passes through gift, which gives
 * it a document number and detail. Tests then call pick to mark members in the Members table,
 * addBarMember to add texts containing bars, and yearOptions to get the dates of one financial
 * year.
 */
#include "ContributionsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

ContributionsFixture::ContributionsFixture()
{
    // One builder takes all four kinds of rows in turn.
    TestBooks books;
    // Only the bank and loans accounts set a type; the three 003 accounts leave the Account's
    // default type.
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "001.001", .name = "Bank", .type = AccountType::BankAccount},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Building fund"},
             {.accNo = "003.003", .name = "Missions"},
             {.accNo = "005.001", .name = "Loans", .type = AccountType::BalanceSheet},
         })
        books.addAccount(a);

    // G7 sets no ward and D4 an empty one, so the unset and the empty ward are covered separately;
    // O'3 has a quote in its number and no street.
    for (const TestBooks::Member& m : std::initializer_list<TestBooks::Member>{
             {.memberNo = "G7", .name = "Grobler, T", .street = "7 Kerk St"},
             {.memberNo = "D4", .name = "Du Toit, M", .ward = "", .street = "4 Kerk St"},
             {.memberNo = "A1", .name = "Adams, P", .ward = "1", .street = "1 Kerk St"},
             {.memberNo = "B2", .name = "Botha, J", .ward = "1", .street = "2 Kerk St"},
             {.memberNo = "E5", .name = "Els, R", .ward = "2", .street = "5 Kerk St"},
             {.memberNo = "F6", .name = "Fourie, S", .ward = "2", .street = "6 Kerk St"},
             {.memberNo = "O'3", .name = "O'Neill, K", .ward = "2"},
         })
        books.addMember(m);

    // Short alias for TestBooks::everyMonth, used for the pledges that give the same amount in
    // every month.
    const auto every = TestBooks::everyMonth;
    // O'3's 003.002 pledge lists twelve different amounts, so a pledge printed under the wrong
    // month shows up as a wrong number.
    for (const TestBooks::Pledge& p : std::initializer_list<TestBooks::Pledge>{
             {.memberNo = "D4", .year = 1, .accNo = "003.001", .months = every("7.00")},
             {.memberNo = "A1", .accNo = "003.001", .months = every("100.00")},
             {.memberNo = "A1", .accNo = "003.002", .months = every("50.00")},
             {.memberNo = "B2", .accNo = "003.001", .months = every("120.00")},
             {.memberNo = "F6", .accNo = "003.001", .months = every("5.00")},
             {.memberNo = "O'3", .accNo = "003.001", .months = every("10.00")},
             {.memberNo = "O'3", .accNo = "003.002",
              .months = {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.00", "11.00", "12.00"}},
             {.memberNo = "O'3", .accNo = "003.003", .months = every("30.00")},
         })
        books.addPledge(p);

    // Each transaction balances: the bank line equals the income lines with the opposite sign,
    // e.g. T1 250.00 = 200.00 + 50.00. T5 carries ward "2" although B2's member ward is "1", so a
    // report that groups by the transaction's ward puts it under "2".
    for (const TestBooks::Transaction& t : std::initializer_list<TestBooks::Transaction>{
             {.tNo = "T1", .date = QDate(2024, 3, 10), .type = "R", .memberNo = "A1", .ward = "1",
              .lines = {{"001.001", "250.00"}, {"003.001", "-200.00"}, {"003.003", "-50.00"}}},
             {.tNo = "T2", .date = QDate(2024, 4, 15), .type = "R", .memberNo = "A1", .ward = "1",
              .lines = {{"001.001", "100.00"}, {"003.001", "-100.00"}}},
             {.tNo = "T3", .date = QDate(2024, 5, 3), .type = "C", .memberNo = "A1", .ward = "1",
              .lines = {{"001.001", "-30.00"}, {"003.001", "30.00"}}},
             {.tNo = "T4", .date = QDate(2024, 3, 20), .type = "R", .memberNo = "B2", .ward = "1",
              .lines = {{"001.001", "100.00"}, {"003.001", "-100.00"}}},
             {.tNo = "T5", .date = QDate(2024, 5, 12), .type = "R", .memberNo = "B2", .ward = "2",
              .lines = {{"001.001", "60.00"}, {"003.001", "-60.00"}}},
             {.tNo = "T6", .date = QDate(2024, 4, 1), .type = "J", .memberNo = "F6", .ward = "2",
              .lines = {{"001.001", "500.00"}, {"005.001", "-500.00"}}},
             {.tNo = "T7", .date = QDate(2025, 3, 1), .type = "R", .memberNo = "A1", .ward = "1",
              .lines = {{"001.001", "999.00"}, {"003.001", "-999.00"}}},
             {.tNo = "T8", .date = QDate(2024, 2, 29), .type = "R", .memberNo = "F6", .ward = "2",
              .lines = {{"001.001", "888.00"}, {"003.001", "-888.00"}}},
             {.tNo = "T9", .date = QDate(2024, 6, 1), .type = "D", .memberNo = "O'3", .ward = "2",
              .lines = {{"001.001", "40.00"}, {"003.002", "-40.00"}}},
             {.tNo = "T10", .date = QDate(2024, 4, 5), .type = "R", .memberNo = "D4", .ward = "",
              .lines = {{"001.001", "25.00"}, {"003.001", "-25.00"}}},
         })
        books.addTransaction(gift(t));
}

// Takes the transaction by value and returns the changed copy, so the const entries of an
// initializer list can be passed in.
TestBooks::Transaction ContributionsFixture::gift(TestBooks::Transaction t)
{
    t.docNo = t.tNo;
    t.detail = QStringLiteral("Gift ") + t.tNo;
    return t;
}

// One UPDATE per member number with a bound parameter, so numbers such as "O'3" and "V|9" need no
// quoting. An empty list changes nothing, and an unknown number updates no row.
void ContributionsFixture::pick(const QStringList& memberNos)
{
    for (const QString& m : memberNos)
        MainDatabase->Execute(QStringLiteral("UPDATE Members SET Pick = True WHERE MemberNo = ?"), {m}, dbFailOnError);
}

void ContributionsFixture::addBarMember()
{
    // A fresh builder whose calls chain, adding the member before the transaction that names it.
    TestBooks()
        .addMember({.memberNo = "V|9", .name = "Venter | Smit, A", .ward = "3|B"})
        .addTransaction(gift({.tNo = "T20", .date = QDate(2024, 7, 7), .type = "R", .memberNo = "V|9", .ward = "3|B",
                              .lines = {{"001.001", "15.00"}, {"003.001", "-15.00"}}}));
    // Renames the offerings account for every report printed after this call.
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offerings | Sunday' WHERE AccNo = '003.001'"));
}

ReportOptions ContributionsFixture::yearOptions()
{
    ReportOptions o;
    // The financial year runs from 1 March 2024 to 28 February 2025; 2025 is not a leap year, so
    // 28 February is its last day.
    o.dateFrom = QDate(2024, 3, 1);
    o.dateTo = QDate(2025, 2, 28);
    return o;
}
