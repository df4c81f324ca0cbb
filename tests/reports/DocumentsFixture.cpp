/*
 * Builds the books the document-list reports run on, then offers helpers for their tests. The
 * constructor adds the accounts first, then receipts and cheques, then journals, then a single
 * placeholder transaction. Receipts, cheques and the placeholder pass through document(), which
 * gives each a note; journals pass through the fixture's journal(). june() builds the report
 * options that cover June 2024. typeBars() rewrites rows the constructor inserted, so it must run
 * after construction. messages() turns a report result into plain texts.
 */
#include "DocumentsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

DocumentsFixture::DocumentsFixture()
{
    using namespace AccountType;
    // The transactions' lines name these account numbers. Accounts with no type given are left at
    // TestBooks' default.
    TestBooks books;
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "002.001", .name = "Standard Bank", .type = BankAccount},
             {.accNo = "002.002", .name = "First Bank", .type = BankAccount},
             {.accNo = "002.003", .name = "Petty cash", .type = Cash},
             {.accNo = "002.004", .name = "Cash box", .type = Cash},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Donations"},
             {.accNo = "003.003", .name = "Bazaar"},
             {.accNo = "003.004", .name = "Fete"},
             {.accNo = "004.001", .name = "Salaries"},
             {.accNo = "004.002", .name = "Electricity"},
         })
        books.addAccount(a);

    // Builds a June 2024 receipt (type "R") from the varying parts, e.g. r("101", 3, "9", …) dates
    // it 3 June 2024.
    const auto r = [](const char* tNo, int day, const char* docNo, const char* detail, const Lines& lines) {
        return TestBooks::Transaction{.tNo = tNo, .date = QDate(2024, 6, day), .type = "R", .docNo = docNo,
                                      .detail = detail, .lines = lines};
    };
    // Receipts are listed out of number order (104 on 4 June comes before 102 on 5 June), so
    // sorting by date and sorting by number differ. Documents "99" and "30" each appear twice.
    // Receipt 103 has only one line. Receipts 107 and 108 cancel out. Receipt 109, on 1 July,
    // falls after june().
    for (const TestBooks::Transaction& t : {
             r("101", 3, "9", "Sunday collection", {{"002.001", "150.00"}, {"003.001", "-100.00"},
                                                    {"003.002", "-50.00"}}),
             r("104", 4, "12", "Cash to bank", {{"002.001", "40.00"}, {"002.003", "20.00"}, {"003.001", "-60.00"}}),
             r("102", 5, "10", "Bazaar takings", {{"002.001", "80.00"}, {"003.003", "-80.00"}}),
             r("103", 7, "11", "Unallocated", {{"002.001", "25.00"}}),
             r("105", 10, "99", "Pledge", {{"002.001", "30.00"}, {"003.002", "-30.00"}}),
             r("106", 11, "99", "Pledge cash", {{"002.002", "15.00"}, {"003.002", "-15.00"}}),
             r("107", 12, "30", "Wrong entry", {{"002.004", "45.00"}, {"003.001", "-45.00"}}),
             r("108", 13, "30", "Reversal", {{"002.004", "-45.00"}, {"003.001", "45.00"}}),
             TestBooks::Transaction{.tNo = "109", .date = QDate(2024, 7, 1), .type = "R", .docNo = "40",
                                    .detail = "July", .lines = {{"002.001", "99.00"}, {"003.001", "-99.00"}}},
             TestBooks::Transaction{.tNo = "201", .date = QDate(2024, 6, 3), .type = "C", .docNo = "C1",
                                    .detail = "Salary June", .lines = {{"002.001", "-800.00"}, {"004.001", "800.00"}}},
             TestBooks::Transaction{.tNo = "202", .date = QDate(2024, 6, 4), .type = "C", .docNo = "C2",
                                    .detail = "Electricity",
                                    .lines = {{"002.002", "-100.00"}, {"004.001", "60.00"}, {"004.002", "40.00"}}},
             TestBooks::Transaction{.tNo = "203", .date = QDate(2024, 6, 6), .type = "C", .docNo = "C3",
                                    .detail = "Salary extra", .lines = {{"002.001", "-50.00"}, {"004.001", "50.00"}}},
         })
        books.addTransaction(document(t));

    // Journal 12 has two lines on Electricity (12.00 + 8.00) that are balanced by First Bank
    // -20.00. The journal numbers skip 11.
    books.addTransaction(journal({.tNo = "9", .date = QDate(2024, 6, 8),
                                  .lines = {{"002.001", "-100.00"}, {"004.001", "70.00"}, {"004.002", "30.00"}}}));
    books.addTransaction(journal({.tNo = "10", .date = QDate(2024, 6, 9),
                                  .lines = {{"002.002", "5.00"}, {"002.001", "-5.00"}}}));
    books.addTransaction(journal({.tNo = "12", .date = QDate(2024, 6, 14),
                                  .lines = {{"004.002", "12.00"}, {"004.002", "8.00"}, {"002.002", "-20.00"}}}));

    // Its date of 1 January 1900 falls before any june() period. It has no type, an empty document
    // number and one line of 500.00.
    books.addTransaction(document({.tNo = "OLD1", .date = QDate(1900, 1, 1), .docNo = "", .detail = "Brought forward",
                                   .lines = {{"002.001", "500.00"}}}));
}

TestBooks::Transaction DocumentsFixture::document(TestBooks::Transaction t)
{
    // For example, tNo "101" gets the note "n101".
    t.notes = QStringLiteral("n") + t.tNo;
    return t;
}

// Both dates are inclusive, so the period covers 1 to 30 June. This leaves out receipt 109 on 1
// July and OLD1.
ReportOptions DocumentsFixture::june(int sortOption, int summary)
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 6, 1);
    o.dateTo = QDate(2024, 6, 30);
    o.sortOption = sortOption;
    o.summary = summary;
    return o;
}

// These updates use plain SQL on rows the constructor inserted. Each one overwrites the whole
// field.
void DocumentsFixture::typeBars()
{
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Standard | Bank' WHERE AccNo = '002.001'"));
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offerings | Sunday' WHERE AccNo = '003.001'"));
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Salaries | staff' WHERE AccNo = '004.001'"));
    // The note set here, "n|101", replaces the "n101" that document() gave receipt 101.
    exec(QStringLiteral("UPDATE Transactions SET DocNo = '9|A', TDetail = 'Sunday|collection', Notes = 'n|101' WHERE TNo = '101'"));
    exec(QStringLiteral("UPDATE Transactions SET DocNo = 'C|1', TDetail = 'Salary|June' WHERE TNo = '201'"));
    // TNo '9' is journal 9. Receipt 101 only has a document number "9", so the WHERE clause does
    // not match it.
    exec(QStringLiteral("UPDATE Transactions SET DocNo = 'J|9', TDetail = 'Journal|9' WHERE TNo = '9'"));
}

// Returns the texts in the result's order. It returns an empty list when the report gave no
// messages.
QStringList DocumentsFixture::messages(const ReportResult& result)
{
    QStringList texts;
    for (const ReportResult::Note& note : result.messages())
        texts << note.text;
    return texts;
}
