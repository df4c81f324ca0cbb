/*
 * Builds the books shared by the budget report tests and the helpers those tests call. The
 * BudgetFixture constructor adds every account through one TestBooks, writes budget rows through
 * addBudget, then posts one journal per transaction against the bank. addBudget inserts one
 * Budgets row per account and year: a total plus twelve month columns, each parsed from text, with
 * a missing text stored as null. post and addCollectionsInEitherCase add more lines after
 * construction. run keeps the last ReportResult so that header() can read its first page, and
 * monthsRow builds the expected row strings that tests compare with the table rows.
 */
#include "BudgetFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace {

// A null pointer gives an invalid QVariant, which the insert stores as an empty column. Any other
// text must be one Currency::parse accepts, because its result is dereferenced.
QVariant amount(const char* text)
{
    return text ? QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))) : QVariant();
}

} // namespace

BudgetFixture::BudgetFixture()
{
    using namespace AccountType;
    TestBooks books;
    // Header accounts (group = true) come before the accounts under them, in number order. 005.000
    // has no accounts under it, and 009.001 has no 009.000 header.
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "002.000", .name = "Bank accounts", .type = BalanceSheet, .group = true},
             {.accNo = "002.001", .name = "Bank", .type = BankAccount},
             {.accNo = "003.000", .name = "Income", .group = true},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Donations"},
             {.accNo = "003.003", .name = "Bazaar"},
             {.accNo = "003.004", .name = "Rentals"},
             {.accNo = "004.000", .name = "Expenses", .group = true},
             {.accNo = "004.001", .name = "Salaries"},
             {.accNo = "004.002", .name = "Electricity"},
             {.accNo = "004.003", .name = "Repairs"},
             {.accNo = "004.004", .name = "Insurance"},
             {.accNo = "004.005", .name = "Youth"},
             {.accNo = "005.000", .name = "Missions", .group = true},
             {.accNo = "006.000", .name = "Building", .group = true},
             {.accNo = "006.001", .name = "Building fund"},
             {.accNo = "007.000", .name = "Sundry", .group = true},
             {.accNo = "007.001", .name = "Flowers"},
             {.accNo = "008.000", .name = "Sundry", .group = true},
             {.accNo = "008.001", .name = "Hall hire"},
             {.accNo = "009.001", .name = "Orphan"},
         })
        books.addAccount(a);

    // The empty map stores all twelve months of the bank's budget as null, leaving only the total.
    addBudget(QStringLiteral("002.001"), 0, "5000.00", {});
    // The one-text overload puts -100.00 in each of the twelve months: 12 × -100.00 matches the
    // total of -1,200.00.
    addBudget(QStringLiteral("003.001"), 0, "-1200.00", "-100.00");
    // April is left out of the map, so M4 is stored empty. The other eleven months give 11 ×
    // -50.00 = -550.00, not the -600.00 total.
    std::map<int, const char*> donations;
    for (int m = 1; m <= 12; ++m)
        if (m != 4)
            donations[m] = "-50.00";
    addBudget(QStringLiteral("003.002"), 0, "-600.00", donations);
    // Salaries gets three rows, for years 0, 1 and 2, each with its own total and month amount.
    addBudget(QStringLiteral("004.001"), 0, "9600.00", "800.00");
    addBudget(QStringLiteral("004.001"), 1, "10000.00", "833.33");
    addBudget(QStringLiteral("004.001"), 2, "9000.00", "750.00");
    addBudget(QStringLiteral("004.002"), 0, "1200.00", "100.00");
    // A zero budget with zero months, which is not the same as months stored empty.
    addBudget(QStringLiteral("004.003"), 0, "0.00", "0.00");
    addBudget(QStringLiteral("004.004"), 0, "240.00", "20.00");
    addBudget(QStringLiteral("004.005"), 1, "500.00", {});
    addBudget(QStringLiteral("007.001"), 0, "300.00", {{1, "300.00"}});
    // Only M1 to M4 are set: 4 × -100.00 = -400.00, which matches the total. The other months are
    // null.
    addBudget(QStringLiteral("008.001"), 0, "-400.00", {{1, "-100.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "-100.00"}});
    addBudget(QStringLiteral("008.001"), 2, "50.00", {});
    addBudget(QStringLiteral("009.001"), 0, "100.00", {});

    for (const TestBooks::Transaction& t : std::initializer_list<TestBooks::Transaction>{
             {.tNo = "1", .date = QDate(2024, 2, 10), .lines = againstBank("003.001", "-999.00")},
             {.tNo = "2", .date = QDate(2024, 3, 5), .lines = againstBank("003.001", "-150.00")},
             {.tNo = "3", .date = QDate(2024, 3, 25), .lines = againstBank("004.001", "800.00")},
             {.tNo = "4", .date = QDate(2024, 4, 1), .lines = againstBank("003.003", "-75.00")},
             {.tNo = "5", .date = QDate(2024, 4, 2), .lines = againstBank("003.003", "75.00")},
             {.tNo = "6", .date = QDate(2024, 5, 3), .lines = againstBank("004.002", "150.00")},
             {.tNo = "7", .date = QDate(2024, 5, 5), .lines = againstBank("003.004", "-500.00")},
             {.tNo = "8", .date = QDate(2024, 6, 1), .lines = againstBank("003.002", "-300.00")},
             {.tNo = "9", .date = QDate(2024, 6, 5), .lines = againstBank("004.002", "-40.00")},
             {.tNo = "10", .date = QDate(2024, 6, 10), .lines = againstBank("003.001", "-200.00")},
             {.tNo = "11", .date = QDate(2024, 6, 12), .lines = againstBank("004.001", "800.00")},
             {.tNo = "12", .date = QDate(2024, 6, 20), .lines = againstBank("004.001", "50.00")},
             {.tNo = "13", .date = QDate(2025, 1, 15), .lines = againstBank("003.001", "-80.00")},
             {.tNo = "14", .date = QDate(2025, 3, 2), .lines = againstBank("004.001", "999.00")},
         })
        books.addTransaction(journal(t));
}

// Values are bound in column order: AccNo, Year, Total, then M1 to M12. Any month missing from the
// map binds a null.
void BudgetReportsFixture::addBudget(const QString& accNo, int year, const char* total, const std::map<int, const char*>& months)
{
    QVariantList values{accNo, year, amount(total)};
    for (int m = 1; m <= 12; ++m) {
        const auto it = months.find(m);
        values << amount(it == months.end() ? nullptr : it->second);
    }
    MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                         "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values, dbFailOnError);
}

// Fills all twelve months with the same text and hands over to the map overload, so both overloads
// go through one insert. A null everyMonth leaves every month empty.
void BudgetReportsFixture::addBudget(const QString& accNo, int year, const char* total, const char* everyMonth)
{
    std::map<int, const char*> months;
    for (int m = 1; m <= 12; ++m)
        months[m] = everyMonth;
    addBudget(accNo, year, total, months);
}

// Uses a fresh TestBooks on each call. The account number arrives as Latin-1 text, so tests can
// pass a different case from the one stored.
void BudgetReportsFixture::post(const QString& tNo, const QDate& date, const char* accNo, const char* amount)
{
    TestBooks().addTransaction(journal({.tNo = tNo, .date = date, .lines = againstBank(QString::fromLatin1(accNo), amount)}));
}

void BudgetReportsFixture::addCollectionsInEitherCase()
{
    // Because the account is added with numbered = false, its group and minor numbers are set by
    // the update that follows: group 3, minor 10.
    TestBooks().addAccount({.accNo = QStringLiteral("003.00A"), .name = QStringLiteral("Collections"), .numbered = false});
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET GroupNo = 3, MinorNo = 10 WHERE AccNo = '003.00A'"),
                          dbFailOnError);
    post(QStringLiteral("20"), QDate(2024, 4, 3), "003.00A", "-5.00");
    // "003.00a" differs from the stored number only in case, which is what lets tests check how
    // lines are matched to the account.
    post(QStringLiteral("21"), QDate(2024, 6, 3), "003.00a", "-10.00");
    post(QStringLiteral("22"), QDate(2024, 6, 5), "003.00A", "-1.00");
}

// The result is moved into m_result before its document is taken, so the document belongs to the
// kept result, and a later run replaces it.
const ReportDocument& BudgetReportsFixture::run(ReportResult result)
{
    m_result = std::move(result);
    return documentOf(m_result);
}

QStringList BudgetReportsFixture::header() const
{
    // Returns an empty list when the kept result holds no document.
    return m_result.hasDocument() ? ReportPages::headerTexts(m_result.document(), 0) : QStringList();
}

QStringList BudgetReportsFixture::allRows(const ReportDocument& doc)
{
    // Pages are read in order and their rows appended, so a table that runs over several pages
    // comes back as one list.
    QStringList rows;
    for (int page = 0; page < doc.pageCount(); ++page)
        rows << tableRows(doc, page);
    return rows;
}

// For example, monthsRow("Offerings", "Y0", {{1, "-100.00"}}) gives "Offerings|Y0|-100.00"
// followed by "|0.00" eleven times. Month keys outside 1 to 12 are ignored.
QString monthsRow(const QString& label, const char* year, const std::map<int, const char*>& months)
{
    QString row = label + u'|' + QString::fromLatin1(year);
    for (int m = 1; m <= 12; ++m) {
        const auto it = months.find(m);
        row += u'|' + QString::fromLatin1(it == months.end() ? "0.00" : it->second);
    }
    return row;
}
