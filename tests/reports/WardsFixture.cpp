/*
 * Builds the ward books in the test database: four accounts, seven members, eleven receipts and
 * three pledges, plus an SQL update that gives member M1 a two-line postal address and a long
 * street address. Each receipt row goes through receipt(), which fills in the type, document and
 * detail and adds the balancing bank line, so the table rows list only their income lines.
 */
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

WardsFixture::WardsFixture()
{
    // One TestBooks adds everything below; accounts and members are added before the transactions
    // and pledges that name them.
    TestBooks books;
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Building"},
             {.accNo = "003.003", .name = "Missions"},
         })
        books.addAccount(a);
    // Member numbers and wards hold apostrophes (O'2, A'dam), and M6 has a null ward, so the
    // reports run against quoted keys and a ward that is missing.
    for (const TestBooks::Member& m : std::initializer_list<TestBooks::Member>{
             {.memberNo = "M1", .name = "Botha, J", .ward = "1", .surname = "Botha", .initials = "J"},
             {.memberNo = "O'2", .name = "O'Neil, P", .ward = "10", .surname = "O'Neil", .initials = "P"},
             {.memberNo = "M3", .name = "Coetzee, A", .ward = "1", .surname = "Coetzee", .initials = "A"},
             {.memberNo = "M4", .name = "Dreyer, K", .ward = "21", .surname = "Dreyer", .initials = "K"},
             {.memberNo = "M5", .name = "Du Plessis, S", .ward = "A'dam", .surname = "Du Plessis", .initials = "S"},
             {.memberNo = "M6", .name = "Erasmus, L", .ward = QString(), .surname = "Erasmus", .initials = "L"},
             {.memberNo = "M7", .name = "Fourie, T", .ward = "1", .surname = "Fourie", .initials = "T"},
         })
        books.addMember(m);

    // Income lines carry negative amounts, and receipt() balances each with a bank line.
    // Transaction 5 has an empty member number, which receipt() makes null; 8 falls in February,
    // before the year; 9 puts M3 in ward 1A though his member ward is 1; 11 is a positive line on
    // Building, a refund beside 10.
    for (const TestBooks::Transaction& t : std::initializer_list<TestBooks::Transaction>{
             {.tNo = "1", .date = QDate(2024, 3, 3), .memberNo = "M1", .ward = "1", .lines = {{"003.001", "-100.00"}}},
             {.tNo = "2", .date = QDate(2024, 4, 7), .memberNo = "M1", .ward = "1", .lines = {{"003.001", "-50.00"}}},
             {.tNo = "3", .date = QDate(2024, 3, 10), .memberNo = "M3", .ward = "1", .lines = {{"003.001", "-30.00"}}},
             {.tNo = "4", .date = QDate(2024, 6, 2), .memberNo = "O'2", .ward = "10",
              .lines = {{"003.001", "-200.00"}}},
             {.tNo = "5", .date = QDate(2024, 6, 5), .memberNo = "", .ward = "21", .lines = {{"003.001", "-500.00"}}},
             {.tNo = "6", .date = QDate(2024, 3, 17), .memberNo = "M5", .ward = "A'dam",
              .lines = {{"003.001", "-75.00"}}},
             {.tNo = "7", .date = QDate(2024, 4, 21), .memberNo = "M6", .ward = QString(),
              .lines = {{"003.001", "-10.00"}}},
             {.tNo = "8", .date = QDate(2024, 2, 20), .memberNo = "M1", .ward = "1", .lines = {{"003.001", "-999.00"}}},
             {.tNo = "9", .date = QDate(2024, 4, 14), .memberNo = "M3", .ward = "1A", .lines = {{"003.002", "-60.00"}}},
             {.tNo = "10", .date = QDate(2024, 4, 20), .memberNo = "M4", .ward = "21",
              .lines = {{"003.002", "-20.00"}}},
             {.tNo = "11", .date = QDate(2024, 4, 25), .memberNo = "M4", .ward = "21", .lines = {{"003.002", "35.00"}}},
         })
        books.addTransaction(receipt(t));

    // Sets only M1's postal address to two lines joined by Chr(13) & Chr(10) (CR LF), his street
    // address to 150 'x' characters, and his first name and title.
    exec(QStringLiteral("UPDATE Members SET Posadres = 'PO Box 1' & Chr(13) & Chr(10) & 'Varnhol', "
                        "Straatadres = String(150, 'x'), Noemnaam = 'Jan', Titel = 'Mnr' WHERE MemberNo = 'M1'"));

    // Pledges: M1 on Offerings 100.00 and on Building 7.00, M3 on Building 5.00; everyMonth is
    // given the monthly amount as text.
    books.addPledge({.memberNo = "M1", .accNo = "003.001", .months = TestBooks::everyMonth("100.00")});
    books.addPledge({.memberNo = "M1", .accNo = "003.002", .months = TestBooks::everyMonth("7.00")});
    books.addPledge({.memberNo = "M3", .accNo = "003.002", .months = TestBooks::everyMonth("5.00")});
}

// Takes the transaction by value and returns the filled copy, so the braced table entry in the
// caller stays as written.
TestBooks::Transaction WardsFixture::receipt(TestBooks::Transaction t)
{
    t.type = QStringLiteral("R");
    t.docNo = QStringLiteral("R") + t.tNo;
    t.detail = QStringLiteral("Receipt ") + t.tNo;
    // An empty member number becomes a null QVariant, so transaction 5 is stored with no member
    // rather than an empty string.
    if (t.memberNo.toString().isEmpty())
        t.memberNo = QVariant();
    // The bank amount is the negated sum of the lines: for transaction 11, minus 35.00 gives
    // -35.00, so the bank pays the refund out and the transaction sums to zero.
    Currency bank;
    int seq = 1;
    for (TestBooks::Line& line : t.lines) {
        bank -= line.amount.value().value<Currency>();
        // Income lines are numbered from 1 in table order; seq 0 is left to the bank line.
        line.seq = seq++;
    }
    // The bank line goes on account 002.001, the books' bank account.
    t.lines.push_back({QStringLiteral("002.001"), bank, 0});
    return t;
}
