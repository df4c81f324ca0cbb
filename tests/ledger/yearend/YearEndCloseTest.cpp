#include "CaseName.h"
#include "BooksFixture.h"
#include "UnreadableTables.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/yearend/YearEndClose.h"
#include "ledger/yearend/ui/frmYearEnd.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class YearEndCloseTest : public BooksFixture
{
protected:
    // Income 1,000.00 and expenditure 600.00 in the year, the root at -5,000.00, petty cash
    // back to zero, a journal on the year-end date itself and a receipt the day after.
    static void books()
    {
        TestBooks books;
        books.addAccount({.accNo = "002.003", .name = "Savings", .type = AccountType::Account, .numbered = false});
        for (const TestBooks::Transaction& t : std::initializer_list<TestBooks::Transaction>{
                 {.tNo = "101", .date = QDate(2005, 3, 1), .type = "S", .status = "R", .lines = {{"001.000", "-5000"}}},
                 {.tNo = "102", .date = QDate(2005, 3, 1), .type = "S", .status = "R", .lines = {{"002.001", "5000"}}},
                 {.tNo = "103", .date = QDate(2005, 7, 1), .type = "R", .status = "R",
                  .lines = {{"002.001", "1000"}, {"004.001", "-1000"}}},
                 {.tNo = "104", .date = QDate(2005, 8, 1), .type = "C",
                  .lines = {{"002.001", "-600"}, {"005.001", "600"}}},
                 {.tNo = "105", .date = QDate(2005, 9, 1), .type = "J",
                  .lines = {{"002.002", "100"}, {"002.001", "-100"}}},
                 {.tNo = "106", .date = QDate(2005, 10, 1), .type = "J",
                  .lines = {{"002.001", "100"}, {"002.002", "-100"}}},
                 {.tNo = "107", .date = QDate(2006, 2, 28), .type = "J",
                  .lines = {{"002.003", "20"}, {"002.001", "-20"}}},
                 {.tNo = "201", .date = QDate(2006, 3, 1), .type = "R", .status = "C",
                  .lines = {{"002.001", "50"}, {"004.001", "-50"}}},
             })
            books.addTransaction(entered(t));
    }

    // Each opening balance as "account|amount|date|type|status|detail|docno|notes|lidnr|wyk|seq".
    static QStringList openingBalances()
    {
        return rows(QStringLiteral(
            "SELECT TLines.AccNo, Format$(TLines.Amount, '0.00'), Format$(Transactions.TDate, 'yyyy-mm-dd'), TType, "
            "Status, TDetail, DocNo, Notes, LidNr, Wyk, TSeq FROM Transactions INNER JOIN TLines ON "
            "Transactions.TNo = TLines.TNo WHERE TType = 'S' ORDER BY TLines.AccNo"));
    }
    // The opening balances of books() closed on 28 February 2006: the root takes the year's
    // surplus of 400.00; a zero balance still gets its opening balance; the income and
    // expenditure accounts get none.
    static QStringList booksClosed()
    {
        return QStringList{"001.000|-5400.00|2006-03-01|S|R|Starting balance|||||0",
                           "002.001|5380.00|2006-03-01|S|R|Starting balance|||||0",
                           "002.002|0.00|2006-03-01|S|R|Starting balance|||||0",
                           "002.003|20.00|2006-03-01|S|R|Starting balance|||||0"};
    }
    static QStringList temp()
    {
        return rows(QStringLiteral("SELECT AccNo, Format$(SumOfAmount, '0.00') FROM Temp ORDER BY AccNo"));
    }
    static QString tno() { return rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'")).value(0); }
};

TEST_F(YearEndCloseTest, CopyIsNamedByTheClosingDateBesideTheDatabase)
{
    EXPECT_EQ(YearEndClose::YearEndCopy(QStringLiteral("C:\\Data\\Dirazuz.mdb"), QDate(2006, 2, 28)),
              QStringLiteral("C:\\Data\\Dirazuz_20060228.mdb"));
    EXPECT_EQ(YearEndClose::YearEndCopy(QStringLiteral("/srv/books/kerk.mdb"), QDate(2024, 12, 31)),
              QStringLiteral("/srv/books/kerk_20241231.mdb"));
}

// A new copy never takes the name of one that is there: the next free number follows the date.
TEST_F(YearEndCloseTest, ANewCopyTakesTheFirstNameNoFileHas)
{
    QTemporaryDir dir;
    const QString books = dir.filePath(QStringLiteral("Dirazuz.mdb"));
    const auto there = [&dir](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(YearEndClose::NewYearEndCopy(books, yearEnd()), dir.filePath(QStringLiteral("Dirazuz_20060228.mdb")));
    there("Dirazuz_20060228.mdb");
    there("Dirazuz_20050228.mdb"); // another date's copy is no matter
    EXPECT_EQ(YearEndClose::NewYearEndCopy(books, yearEnd()), dir.filePath(QStringLiteral("Dirazuz_20060228_2.mdb")));
    there("Dirazuz_20060228_2.mdb");
    EXPECT_EQ(YearEndClose::NewYearEndCopy(books, yearEnd()), dir.filePath(QStringLiteral("Dirazuz_20060228_3.mdb")));
}

TEST_F(YearEndCloseTest, ReplacesTheYearByOpeningBalancesOfTheNextDay)
{
    books();
    const QStringList survivor = rows(QStringLiteral("SELECT * FROM Transactions WHERE TNo = '201'"));
    const QStringList survivorLines = rows(QStringLiteral("SELECT * FROM TLines WHERE TNo = '201' ORDER BY TSeq"));

    ASSERT_TRUE(YearEndClose::Close(yearEnd()));

    EXPECT_EQ(openingBalances(), booksClosed());
    // Everything up to and including the year-end date is gone, lines with their headers.
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM Transactions WHERE TType <> 'S' ORDER BY TNo")),
              QStringList{QStringLiteral("201")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT TNo FROM TLines WHERE TNo IN ('101','102','103','104','105','106','107')")).isEmpty());
    // The day after survives unchanged, with its status.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Transactions WHERE TNo = '201'")), survivor);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TLines WHERE TNo = '201' ORDER BY TSeq")), survivorLines);
    // One number per opening balance from the series.
    EXPECT_EQ(tno(), QStringLiteral("4"));
    // Temp keeps the balances carried, the root among them because it had lines.
    EXPECT_EQ(temp(), (QStringList{"001.000|-5000.00", "002.001|5380.00", "002.002|0.00", "002.003|20.00"}));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Placeholders of a reconciliation that was running, or was cut off, change no opening balance.
TEST_F(YearEndCloseTest, ReconciliationPlaceholdersAreLeftOutOfTheBalances)
{
    books();
    TestBooks()
        .addTransaction(entered({.tNo = "OLD7", .date = QDate(1900, 1, 1), .lines = {{"002.001", "387539.73"}}}))
        .addTransaction(entered({.tNo = "OLD8", .date = QDate(1900, 1, 1), .lines = {{"001.000", "-387440.73"}}}));

    ASSERT_TRUE(YearEndClose::Close(yearEnd()));

    EXPECT_EQ(openingBalances(), booksClosed());
}

// Lines of a transaction without a date, and an account whose every line comes after the year
// end, carry nothing: no balance of theirs is counted and the account gets no opening balance.
TEST_F(YearEndCloseTest, LinesWithoutADateOrOnlyAfterTheYearEndCarryNothing)
{
    books();
    TestBooks()
        .addAccount({.accNo = "002.004", .name = "Deposit", .type = AccountType::Account, .numbered = false})
        .addTransaction(entered({.tNo = "202", .date = QDate(2006, 3, 5), .type = "J",
                                 .lines = {{"002.004", "70"}, {"002.001", "-70"}}}))
        .addTransaction(entered({.tNo = "301", .type = "J", .lines = {{"002.004", "15"}, {"002.002", "-15"}}}));

    ASSERT_TRUE(YearEndClose::Close(yearEnd()));

    EXPECT_EQ(openingBalances(), booksClosed());
    EXPECT_EQ(temp(), (QStringList{"001.000|-5000.00", "002.001|5380.00", "002.002|0.00", "002.003|20.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM Transactions WHERE TType <> 'S' ORDER BY TNo")),
              (QStringList{"201", "202", "301"}));
}

// What marks a date as closed is the close's own commit: the root's opening balance of the next
// day. A close on a later date also covers the earlier ones; an earlier close does not cover a
// later date.
struct ClosedCase
{
    const char* name;
    QDate closedOn; // invalid: no close
    QDate asked;
    bool closed;
};

class YearEndClosedTest : public YearEndCloseTest, public ::testing::WithParamInterface<ClosedCase>
{
};

TEST_P(YearEndClosedTest, AlreadyClosedFollowsWhatTheCloseCommitted)
{
    const ClosedCase& c = GetParam();
    books();
    // An opening balance of another account the day after is no mark.
    TestBooks().addTransaction(
        entered({.tNo = "301", .date = QDate(2007, 3, 1), .type = "S", .status = "R", .lines = {{"002.001", "1"}}}));
    if (c.closedOn.isValid()) {
        ASSERT_TRUE(YearEndClose::Close(c.closedOn));
    }
    EXPECT_EQ(YearEndClose::AlreadyClosed(c.asked), c.closed);
}

const ClosedCase closedCases[] = {
    {"NeverClosed", QDate(), QDate(2006, 2, 28), false},
    {"ClosedOnThatDate", QDate(2006, 2, 28), QDate(2006, 2, 28), true},
    {"ClosedLater", QDate(2006, 2, 28), QDate(2005, 12, 31), true},
    {"ClosedEarlier", QDate(2006, 2, 28), QDate(2007, 2, 28), false},
};

INSTANTIATE_TEST_SUITE_P(YearEnd, YearEndClosedTest, ::testing::ValuesIn(closedCases),
                         CaseName());

TEST_F(YearEndCloseTest, ARolledBackCloseLeavesNoMark)
{
    books();
    // The series draws "1" for the first opening balance, which is taken: the close rolls back.
    TestBooks().addTransaction(entered({.tNo = "1", .date = QDate(2006, 4, 1), .type = "J",
                                        .lines = {{"002.001", "1"}}}));
    EXPECT_FALSE(YearEndClose::Close(yearEnd()));
    EXPECT_FALSE(YearEndClose::AlreadyClosed(yearEnd()));
}

TEST_F(YearEndCloseTest, OpeningBalancesTakeTheDetailOfTheLanguage)
{
    TestBooks().addTransaction(
        entered({.tNo = "101", .date = QDate(2005, 7, 1), .type = "R",
                 .lines = {{"002.001", "10"}, {"004.001", "-10"}}}));
    AppLanguage.setLanguage(0);
    ASSERT_TRUE(YearEndClose::Close(yearEnd()));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TDetail FROM Transactions WHERE TType = 'S'")),
              QStringList{QStringLiteral("Openingsaldo")});
}

struct RootCase
{
    const char* name;
    const char* rootBalance; // nullptr: the root has no lines
    const char* income;
    const char* expenditure;
    const char* rootOpening;
    bool rootInTemp;
};

class YearEndRootTest : public YearEndCloseTest, public ::testing::WithParamInterface<RootCase>
{
};

TEST_P(YearEndRootTest, RootReceivesTheResultOfTheYear)
{
    const RootCase& c = GetParam();
    const Currency income = money(c.income);
    const Currency expenditure = money(c.expenditure);
    {
        TestBooks books;
        if (c.rootBalance)
            books.addTransaction(
                entered({.tNo = "100", .date = QDate(2005, 3, 1), .type = "S", .lines = {{"001.000", c.rootBalance}}}));
        books.addTransaction(
            entered({.tNo = "101", .date = QDate(2005, 6, 1), .type = "R",
                     .lines = {{"002.001", income}, {"004.001", -income}}}));
        books.addTransaction(entered({.tNo = "102", .date = QDate(2005, 6, 2), .type = "C",
                                      .lines = {{"002.001", -expenditure}, {"005.001", expenditure}}}));
    }

    ASSERT_TRUE(YearEndClose::Close(yearEnd()));

    EXPECT_EQ(rows(QStringLiteral("SELECT Format$(TLines.Amount, '0.00') FROM Transactions INNER JOIN TLines ON "
                                  "Transactions.TNo = TLines.TNo WHERE TType = 'S' AND TLines.AccNo = '001.000'")),
              QStringList{QString::fromLatin1(c.rootOpening)});
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo FROM Temp WHERE AccNo = '001.000'")).size(), c.rootInTemp ? 1 : 0);
}

const RootCase rootCases[] = {
    {"SurplusAddsToTheRootBalance", "-5000", "1000", "600", "-5400.00", true},
    {"DeficitReducesTheRootBalance", "-5000", "300", "800", "-4500.00", true},
    {"RootWithoutLinesGetsTheResult", nullptr, "1000", "600", "-400.00", false},
    {"RootWithoutLinesAndNoResultGetsZero", nullptr, "0", "0", "0.00", false},
};

INSTANTIATE_TEST_SUITE_P(YearEnd, YearEndRootTest, ::testing::ValuesIn(rootCases),
                         CaseName());

// A failure half-way, after the deletion and after the first opening balances were saved,
// undoes the whole close: the database is exactly as it was, Temp of the last close included.
TEST_F(YearEndCloseTest, FailedOpeningBalanceRollsTheWholeCloseBack)
{
    books();
    exec(QStringLiteral("CREATE TABLE Temp (AccNo TEXT(7), SumOfAmount CURRENCY)"));
    exec(QStringLiteral("INSERT INTO Temp (AccNo, SumOfAmount) VALUES ('009.009', 1)"));
    // A later transaction already holds number 3, so the third opening balance cannot be saved.
    TestBooks().addTransaction(entered({.tNo = "3", .date = QDate(2006, 4, 1), .type = "J",
                                        .lines = {{"002.001", "1"}}}));
    const QStringList before = snapshot();

    const YearEndClose::Result closed = YearEndClose::Close(yearEnd());
    EXPECT_FALSE(closed);

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    // The transaction record's refusal comes back for the window, and nothing more.
    EXPECT_TRUE(closed.error.isEmpty());
    EXPECT_EQ(closed.refused.kind(), ::Outcome::Kind::Refused);
    ASSERT_EQ(closed.refused.messages().size(), 1u);
    EXPECT_EQ(closed.refused.style(), BoxCodes::Critical);
    EXPECT_EQ(closed.refused.messages()[0].captions, BoxCodes::Captions::Program);
    EXPECT_TRUE(m_boxes.shown().empty()) << "the close shows nothing itself";
    EXPECT_TRUE(m_boxes.shown().empty());

    // Once the obstacle is gone the same close runs through.
    exec(QStringLiteral("DELETE FROM Transactions WHERE TNo = '3'"));
    EXPECT_TRUE(YearEndClose::Close(yearEnd()));
    EXPECT_EQ(openingBalances().size(), 4);
}

TEST_F(YearEndCloseTest, DatabaseErrorShowsItsTextAndChangesNothing)
{
    books();
    // A stored query called Temp can be neither dropped as a table nor replaced by one.
    MainDatabase->CreateQueryDef(QStringLiteral("Temp"), QStringLiteral("SELECT AccNo FROM Accounts"));
    const QStringList before = snapshot();
    m_boxes.answerMsgBox(BoxCodes::Ok);

    frmYearEnd form;
    form.DoYearEnd();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::OkOnly);
    EXPECT_EQ(m_boxes.shown()[0].title, ProgramTitle());
    EXPECT_FALSE(m_boxes.shown()[0].prompt.isEmpty());
    // The platform's box, and no box of the program's beside it.
    EXPECT_EQ(m_boxes.shown()[0].captions, BoxCodes::Captions::Platform);
}

TEST_F(YearEndCloseTest, TheCloseItselfShowsNothingAndGivesTheErrorText)
{
    books();
    MainDatabase->CreateQueryDef(QStringLiteral("Temp"), QStringLiteral("SELECT AccNo FROM Accounts"));
    const YearEndClose::Result outcome = YearEndClose::Close(yearEnd());
    EXPECT_FALSE(outcome.closed);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Only a Temp that is not there passes the drop; a Temp the disk cannot drop is the close's error,
// never left for the next step to stumble on.
TEST_F(YearEndCloseTest, ATempTheDiskCannotDropIsTheClosesError)
{
    books();
    exec(QStringLiteral("CREATE TABLE Temp (AccNo TEXT(7), SumOfAmount CURRENCY)"));
    exec(QStringLiteral("INSERT INTO Temp (AccNo, SumOfAmount) VALUES ('009.009', 1)"));
    UnreadableTables::Install();
    MainDatabase->Close();
    TemplateDatabase::open(m_db.path(), QDate(2006, 2, 15));
    const QStringList before = snapshot();

    YearEndClose::Result closed;
    {
        UnreadableTables disk(m_db.path(), {QStringLiteral("Temp")}, UnreadableTables::Failure::Eio);
        closed = YearEndClose::Close(yearEnd());
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(closed.error, QStringLiteral("Disk or network error."));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(temp(), QStringList{"009.009|1.00"});
}

// A page really damaged, met by the close, is told as damaged and ends the program, as
// everywhere else; nothing of the close stays.
TEST_F(YearEndCloseTest, ADamagedPageEndsTheProgramSayingSo)
{
    books();
    MainDatabase->Close();
    DamageTable(m_db.path(), "TLines");
    TemplateDatabase::open(m_db.path(), QDate(2006, 2, 15));

    EXPECT_THROW(YearEndClose::Close(yearEnd()), ProgramEnded);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error 3343 - ")))
        << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

TEST_F(YearEndCloseTest, CopyIsByteForByteWithTheSameAccessRights)
{
    books();
    const QString copy = m_db.folder().filePath(QStringLiteral("copy.mdb"));
    YearEndClose::CopyDatabaseFile(m_db.path(), copy);
    QFile a(m_db.path());
    QFile b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(b.permissions(), a.permissions());
}

TEST_F(YearEndCloseTest, FailedCopyLeavesNoFile)
{
    QTemporaryDir dir;
    const struct
    {
        QString from;
        QString to;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.mdb")), dir.filePath(QStringLiteral("a_20060228.mdb"))},
        {dir.path(), dir.filePath(QStringLiteral("b_20060228.mdb"))}, // a folder is no file to copy
        {m_db.path(), dir.filePath(QStringLiteral("no/such/folder/c_20060228.mdb"))},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(YearEndClose::CopyDatabaseFile(c.from, c.to), YearEndClose::CopyFailed) << c.to.toStdString();
        EXPECT_FALSE(QFile::exists(c.to));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
