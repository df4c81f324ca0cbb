/*
 * Tests the number series kept in SerialNumbers. IncrementSerial gives a successor. GetSerial
 * proposes the next number without storing it. SaveSerial updates a row, or makes one only for a
 * decimal number. NextTNO counts and stores. TakeNumber picks the number a save keeps. The
 * SerialTest fixture holds a scripted dialogue, a template database and one clsSerial. Its helpers
 * write and read rows by key, and the Propose and TakeNumber suites reuse it, seeding Transactions
 * through storeReceipts. Some tests hook the SQLite connection directly to count inserts, count
 * SELECTs run outside a transaction, or read a query plan. Every test expects that no box was
 * shown.
 */
#include "CaseName.h"
#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "WriteLock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// One successor case: the serial as stored, whether its series is alphanumeric, and the expected
// successor, where an empty string means there is none.
struct IncrementCase
{
    const char* name;
    const char* serial;
    bool alphanumeric;
    const char* next;
};

class IncrementSerialTest : public ::testing::TestWithParam<IncrementCase>
{
};

// The successor depends only on the text and the alphanumeric flag; no database is involved.
TEST_P(IncrementSerialTest, GivesTheSuccessor)
{
    const IncrementCase& c = GetParam();
    EXPECT_EQ(clsSerial::IncrementSerial(QString::fromLatin1(c.serial), c.alphanumeric), QString::fromLatin1(c.next));
}

// Alphanumeric digits run 0-9 then A-Z, so "A9" gives "AA" without a carry, and "AZ" carries to
// "B0". "ZZ" grows to "100", and lower case comes back upper ("ab" gives "AC"). Decimal series
// drop leading zeros ("0099" gives "100") and add one to fractions ("12.5" gives "13.5").
INSTANTIATE_TEST_SUITE_P(
    Serials, IncrementSerialTest,
    ::testing::Values(IncrementCase{"A1", "A1", true, "A2"}, IncrementCase{"A9", "A9", true, "AA"},
                      IncrementCase{"AZ", "AZ", true, "B0"}, IncrementCase{"ZZ", "ZZ", true, "100"},
                      IncrementCase{"Cheque", "CHQ0099", true, "CHQ009A"}, IncrementCase{"Lower", "ab", true, "AC"},
                      IncrementCase{"EmptyAlpha", "", true, "1"}, IncrementCase{"TrailingHyphen", "A-", true, "B"},
                      IncrementCase{"Receipt", "R0Z9", true, "R0ZA"}, IncrementCase{"ReceiptCarry", "R0ZZ", true, "R100"},
                      IncrementCase{"LeadingZeros", "0099", false, "100"},
                      IncrementCase{"Decimal", "000123", false, "124"},
                      IncrementCase{"NotANumber", "D12", false, ""}, IncrementCase{"EmptyDecimal", "", false, ""},
                      IncrementCase{"Fraction", "12.5", false, "13.5"},
                      IncrementCase{"LastBelowSixtyFourBits", "9223372036854775806", false, "9223372036854775807"},
                      // Past what is counted exactly there is no next number, never a rounded one.
                      IncrementCase{"SixtyFourBitsFull", "9223372036854775807", false, ""},
                      IncrementCase{"TwentyDigits", "99999999999999999999", false, ""},
                      IncrementCase{"TwentyDigitsNotRound", "12345678901234567890", false, ""},
                      IncrementCase{"ShownAsExponent", "1e+20", false, ""},
                      IncrementCase{"ExponentWithinReach", "1e5", false, "100001"},
                      IncrementCase{"FractionTrailingZero", "12.50", false, "13.5"},
                      IncrementCase{"NegativeFraction", "-1.5", false, "-0.5"},
                      IncrementCase{"FractionFifteenDigits", "12345678901234.5", false, "12345678901235.5"},
                      // Not numbers, and fractions whose successor would be rounded, have none.
                      IncrementCase{"NotANumberWord", "nan", false, ""}, IncrementCase{"Infinity", "inf", false, ""},
                      IncrementCase{"NegativeInfinity", "-inf", false, ""},
                      IncrementCase{"InfinityWord", "infinity", false, ""},
                      IncrementCase{"FractionSixteenDigits", "999999999999998.5", false, ""},
                      IncrementCase{"FractionCarriedToSixteenDigits", "99999999999999.5", false, ""},
                      IncrementCase{"TinyFraction", "0.000000000000001", false, ""}),
    CaseName());

// The shared fixture: each test gets a fresh template database, a dialogue script, and one
// clsSerial working on MainDatabase.
class SerialTest : public ::testing::Test
{
protected:
    // Only updates: a key with no row stays without one. dbFailOnError makes a failed update throw
    // instead of passing silently.
    void set(const char* key, const char* serial, bool alpha)
    {
        MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ?, AlphaNumeric = ? WHERE KeyName = ?"),
                              {QString::fromLatin1(serial), alpha, QString::fromLatin1(key)}, dbFailOnError);
    }
    // All SerialNo values for the exact key. The list is empty when the row is missing, which
    // several tests rely on to show nothing was stored.
    static QStringList stored(const char* key)
    {
        return TemplateDatabase::rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = ?"),
                                      {QString::fromLatin1(key)});
    }

    // Declared first, so it is built before and destroyed after the database and the serial, and
    // it covers any box shown while they are set up or torn down.
    ScriptedDialogue boxes;
    TemplateDatabase db;
    clsSerial serial;
};

// Keys match in any case ("cheque" finds CHEQUE), and a proposal never writes the row back.
TEST_F(SerialTest, GetSerialProposesWithoutStoring)
{
    set("CHEQUE", "000123", false);
    EXPECT_EQ(serial.GetSerial(QStringLiteral("cheque")), QStringLiteral("124"));
    EXPECT_EQ(serial.GetSerial(QStringLiteral("CHEQUE")), QStringLiteral("124"));
    EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("000123")});
    set("RECEIPT", "R0Z9", true);
    EXPECT_EQ(serial.GetSerial(QStringLiteral("Receipt")), QStringLiteral("R0ZA"));
    set("RECEIPT", "R0ZZ", true);
    EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT")), QStringLiteral("R100"));
    // A key with no row proposes "1" rather than failing.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("NOSUCH")), QStringLiteral("1"));
    set("JOURNAL", "J5", false);
    // "J5" in a decimal series has no successor, so the proposal is empty.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("JOURNAL")), QString());
}

// SaveSerial upper-cases the key and writes the number as given. A missing row is made only when
// the number is decimal.
TEST_F(SerialTest, SaveSerialCreatesMissingRowsOnlyForNumbers)
{
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName IN ('BTNO', 'DEPOSIT')"));
    serial.SaveSerial(QStringLiteral("btno"), QStringLiteral("57"));
    EXPECT_EQ(stored("BTNO"), QStringList{QStringLiteral("57")});
    EXPECT_EQ(serial.GetSerial(QStringLiteral("BTNO")), QStringLiteral("58"));
    // "D12" is not a number, so no DEPOSIT row is made and the call still returns without a box.
    serial.SaveSerial(QStringLiteral("DEPOSIT"), QStringLiteral("D12"));
    EXPECT_TRUE(stored("DEPOSIT").isEmpty());
    // An existing row takes any text, a quote included, as typed.
    serial.SaveSerial(QStringLiteral("cheque"), QStringLiteral("O'Brien-7"));
    EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("O'Brien-7")});
    serial.SaveSerial(QStringLiteral("CHEQUE"), QStringLiteral("0099"));
    EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("0099")});
    EXPECT_TRUE(boxes.shown().empty());
}

// Storing a number never tries to insert a row that is there (and never swallows the refusal
// that would give): an existing row is updated, a missing one made by one insert.
TEST_F(SerialTest, SaveSerialInsertsOnlyTheRowThatIsMissing)
{
    // Registers a SQL function whose user data is the local counter. The trigger below calls it
    // before each insert on SerialNumbers, so an insert that then failed on an existing key would
    // still be counted.
    sqlite3* file = MainDatabase->connection().handle();
    int inserts = 0;
    sqlite3_create_function_v2(
        file, "test_note_insert", 0, SQLITE_UTF8, &inserts,
        [](sqlite3_context* ctx, int, sqlite3_value**) { ++*static_cast<int*>(sqlite3_user_data(ctx)); }, nullptr,
        nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(file, "CREATE TEMP TRIGGER note BEFORE INSERT ON main.SerialNumbers BEGIN SELECT test_note_insert(); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    serial.SaveSerial(QStringLiteral("CHEQUE"), QStringLiteral("1005"));
    serial.SaveSerial(QStringLiteral("batch"), QStringLiteral("77"));
    // CHEQUE and BATCH already have rows in the template, so both saves must update them, and the
    // count stays at zero.
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("1005")});
    EXPECT_EQ(stored("BATCH"), QStringList{QStringLiteral("77")});
    // With DEPOSIT removed, the one save that follows is the only one allowed to insert.
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName = 'DEPOSIT'"));
    serial.SaveSerial(QStringLiteral("DEPOSIT"), QStringLiteral("12"));
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(stored("DEPOSIT"), QStringList{QStringLiteral("12")});
    // Checks that a row made by SaveSerial is marked not alphanumeric.
    EXPECT_EQ(TemplateDatabase::rows(QStringLiteral("SELECT KeyName FROM SerialNumbers WHERE KeyName = 'DEPOSIT' AND AlphaNumeric = False")),
              QStringList{QStringLiteral("DEPOSIT")}) << "a new row counts as a number";
    sqlite3_exec(file, "DROP TRIGGER temp.note", nullptr, nullptr, nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SerialTest, NextTNOCountsAndStores)
{
    set("TNO", "41", false);
    // Each call stores the number it returns, so 41 becomes 42, then 43, and the row holds the
    // last one.
    EXPECT_EQ(serial.NextTNO(), QStringLiteral("42"));
    EXPECT_EQ(serial.NextTNO(), QStringLiteral("43"));
    EXPECT_EQ(stored("TNO"), QStringList{QStringLiteral("43")});
    // Inside the posting's transaction a rollback gives the number back.
    MainWorkspace->BeginTrans();
    EXPECT_EQ(serial.NextTNO(), QStringLiteral("44"));
    MainWorkspace->Rollback();
    EXPECT_EQ(stored("TNO"), QStringList{QStringLiteral("43")});
}

TEST_F(SerialTest, NextTNOWithoutRowGivesOneAndStoresNothing)
{
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName = 'TNO'"));
    // Without a TNO row every call gives "1", and no row is made to count on from.
    EXPECT_EQ(serial.NextTNO(), QStringLiteral("1"));
    EXPECT_EQ(serial.NextTNO(), QStringLiteral("1"));
    EXPECT_TRUE(stored("TNO").isEmpty());
}

// A series that gives no number is the caller's error to tell, once its transaction let go.
TEST_F(SerialTest, BadRowsAreTheCallersErrors)
{
    MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = Null WHERE KeyName = 'BATCH'"));
    // Runs f and returns the DaoError number it throws, or 0 when nothing is thrown, so a call
    // that wrongly succeeds fails the comparison.
    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DaoError& e) {
            return e.number;
        }
        return 0;
    };
    // A Null SerialNo reaches the caller as a DaoError, not as a box or a made-up number.
    EXPECT_EQ(number([&] { serial.GetSerial(QStringLiteral("BATCH")); }), 94);
    set("TNO", "abc", false);
    EXPECT_EQ(number([&] { serial.NextTNO(); }), 13);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SerialTest, AFileHeldByAnotherProgramIsTheCallersToShowAndEndsNothing)
{
    set("CHEQUE", "123", false);
    {
        // While the file is locked, the proposal's read throws DaoError to the caller.
        WriteLock lock(db.path(), true);
        EXPECT_THROW(serial.GetSerial(QStringLiteral("CHEQUE")), DaoError);
    }
    {
        // A lock taken without the second argument makes the write throw in the same way. The lock
        // is released at the end of each block.
        WriteLock lock(db.path());
        EXPECT_THROW(serial.SaveSerial(QStringLiteral("CHEQUE"), QStringLiteral("124")), DaoError);
    }
    EXPECT_TRUE(boxes.shown().empty()) << "no fatal error";
    EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("123")});
    // Once both locks are gone, the row still holds 123 and the proposal works again.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("CHEQUE")), QStringLiteral("124"));
}

// Receipts the books hold, as another program or an earlier entry saved them.
void storeReceipts(const QStringList& numbers, const QString& type = QStringLiteral("R"))
{
    // Static, so transaction numbers keep rising across every call in the run and never repeat
    // within one database.
    static int tNo = 9000;
    for (const QString& number : numbers)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo) VALUES (?, #06/15/2024#, ?, ?)"),
                              {QString::number(++tNo), type, number}, dbFailOnError);
}

QStringList split(const char* numbers)
{
    // Blank-separated text to a list. An empty string gives no items, so storeReceipts then
    // inserts nothing.
    return QString::fromLatin1(numbers).split(u' ', Qt::SkipEmptyParts);
}

// The number the window proposes passes over the numbers the books hold for its type.
struct ProposeCase
{
    // serial and alphanumeric seed the RECEIPT row. receipts and cheques are held DocNos under
    // types R and C. type is passed to GetSerial, and proposed is the expected result.
    const char* name;
    const char* serial;
    bool alphanumeric;
    const char* receipts; // stored for type R, blank-separated
    const char* cheques;  // stored for type C
    const char* type;     // the documents' type handed to GetSerial
    const char* proposed;
};

class Propose : public SerialTest, public ::testing::WithParamInterface<ProposeCase>
{
};

// The proposal counts on from the series, skipping each number the books hold for the given type,
// and stores nothing.
TEST_P(Propose, PassesOverTheNumbersTheBooksHoldForTheType)
{
    const ProposeCase& c = GetParam();
    set("RECEIPT", c.serial, c.alphanumeric);
    storeReceipts(split(c.receipts));
    // Cheques go in as type C; "HeldForAnotherTypeOnly" shows they never block a receipt number.
    storeReceipts(split(c.cheques), QStringLiteral("C"));
    EXPECT_EQ(serial.GetSerial(QStringLiteral("receipt"), QString::fromLatin1(c.type)), QString::fromLatin1(c.proposed));
    EXPECT_EQ(stored("RECEIPT"), QStringList{QString::fromLatin1(c.serial)}) << "nothing stored";
    EXPECT_TRUE(boxes.shown().empty());
}

// "GapInTheBook": from 3, the candidate 4 is held and 5 is free, so 5 is proposed.
// "AlphanumericInAnyCase": r0z9 blocks R0Z9 whatever its case, and R0ZA is held too, giving R0ZB.
// An empty type ignores the books altogether.
INSTANTIATE_TEST_SUITE_P(
    Serials, Propose,
    ::testing::Values(ProposeCase{"NextIsFree", "6", false, "1 2 3 4 5 6", "", "R", "7"},
                      ProposeCase{"TypedBackIntoTheBook", "3", false, "1 2 3 4 5 6 3", "", "R", "7"},
                      ProposeCase{"GapInTheBook", "3", false, "1 2 3 4 6", "", "R", "5"},
                      ProposeCase{"HeldForAnotherTypeOnly", "3", false, "", "4 5", "R", "4"},
                      ProposeCase{"NoTypeLooksAtNothing", "3", false, "4 5", "", "", "4"},
                      ProposeCase{"AlphanumericInAnyCase", "R0Z8", true, "r0z9 R0ZA", "", "R", "R0ZB"},
                      ProposeCase{"LeadingZerosCountOn", "0099", false, "100 101", "", "R", "102"}),
    CaseName());

TEST_F(SerialTest, AProposalLooksAsFarAsItsReachAndNoFurther)
{
    QStringList run;
    // Holds numbers 1 through FreeNumberReach, every number the look-ahead can try from 0.
    for (int n = 1; n <= clsSerial::FreeNumberReach; ++n)
        run << QString::number(n);
    // One transaction around the inserts, so seeding the run costs one commit.
    MainWorkspace->BeginTrans();
    storeReceipts(run);
    MainWorkspace->CommitTrans();
    set("RECEIPT", "1", false);
    // From 1, the candidates 2 through FreeNumberReach are all held, and the next one is free, so
    // the proposal lands just past the run.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT"), QStringLiteral("R")), QString::number(clsSerial::FreeNumberReach + 1))
        << "a long run of held numbers is passed over";
    set("RECEIPT", "0", false);
    // From 0, every one of the FreeNumberReach candidates is held, so the proposal gives up empty
    // instead of searching further.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT"), QStringLiteral("R")), QString()) << "none within reach";
    // TakeNumber meets the same full run and returns empty, leaving the series at 0.
    EXPECT_EQ(serial.TakeNumber(QStringLiteral("RECEIPT"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("R")),
              QString());
    EXPECT_EQ(stored("RECEIPT"), QStringList{QStringLiteral("0")}) << "nothing taken";
    EXPECT_TRUE(boxes.shown().empty());
}

// A number no series was counted to is never stored: the series keeps its last.
TEST_F(SerialTest, AnEmptyNumberLeavesTheSeriesAsItStands)
{
    set("RECEIPT", "41", false);
    // Saving an empty number leaves the row as it was, and TakeNumber with nothing typed or
    // proposed returns empty.
    serial.SaveSerial(QStringLiteral("RECEIPT"), QString());
    EXPECT_EQ(serial.TakeNumber(QStringLiteral("RECEIPT"), QString(), QString(), QStringLiteral("R")), QString());
    EXPECT_EQ(stored("RECEIPT"), QStringList{QStringLiteral("41")});
    set("RECEIPT", "99999999999999999999", false);
    // A 20-digit series has no exact successor, so nothing is proposed.
    EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT"), QStringLiteral("R")), QString()) << "no number to propose";
    EXPECT_TRUE(boxes.shown().empty());
}

// The proposal's look-ahead past held numbers is one read transaction, not a read of its own
// for each number; inside a write transaction (a save taking its number) it reads in that one
// and leaves it open.
TEST_F(SerialTest, TheLookAheadReadsInOneTransaction)
{
    QStringList run;
    for (int n = 1; n <= 50; ++n)
        run << QString::number(n);
    MainWorkspace->BeginTrans();
    storeReceipts(run);
    MainWorkspace->CommitTrans();
    set("RECEIPT", "0", false);
    sqlite3* file = MainDatabase->connection().handle();
    // The SELECTs that ran on their own, outside any transaction.
    int alone = 0;
    // Counts statements that are read-only, start with SELECT, and run while the connection is in
    // autocommit, meaning no transaction is open. The callback returns 0 as sqlite3_trace_v2
    // requires.
    sqlite3_trace_v2(
        file, SQLITE_TRACE_STMT,
        [](unsigned, void* counter, void* statement, void*) {
            auto* st = static_cast<sqlite3_stmt*>(statement);
            if (sqlite3_stmt_readonly(st) && sqlite3_get_autocommit(sqlite3_db_handle(st))
                && QByteArray(sqlite3_sql(st)).trimmed().toUpper().startsWith("SELECT"))
                ++*static_cast<int*>(counter);
            return 0;
        },
        &alone);
    EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT"), QStringLiteral("R")), QStringLiteral("51"));
    EXPECT_EQ(alone, 0);
    // Autocommit is back on after the proposal, so the read transaction it opened was closed.
    EXPECT_TRUE(sqlite3_get_autocommit(file)) << "the read transaction ended with the proposal";

    {
        // The scope leaves without a commit, and the test expects the CHEQUE write to be taken
        // back when it does.
        TransactionScope save(MainWorkspace);
        serial.SaveSerial(QStringLiteral("CHEQUE"), QStringLiteral("77"));
        EXPECT_EQ(serial.GetSerial(QStringLiteral("RECEIPT"), QStringLiteral("R")), QStringLiteral("51"));
        // The look-ahead inside the open write transaction neither commits it nor leaves a nested
        // level behind.
        EXPECT_EQ(MainDatabase->connection().transactionLevel(), 1);
        EXPECT_EQ(stored("CHEQUE"), QStringList{QStringLiteral("77")});
    }
    // The trace is removed before the final count is checked.
    sqlite3_trace_v2(file, 0, nullptr, nullptr);
    EXPECT_EQ(alone, 0);
    EXPECT_NE(stored("CHEQUE"), QStringList{QStringLiteral("77")}) << "the write transaction was taken back whole";
    EXPECT_TRUE(boxes.shown().empty());
}

// A number is looked up in its index, not by reading the documents: the save stays as fast on
// books of a million transactions.
TEST_F(SerialTest, HeldNumbersAreSoughtInTheirIndex)
{
    // Translates HeldDocNoSql to this connection's SQL and explains its last statement. Column 3
    // of each plan row is the readable detail.
    const QByteArray sql = "EXPLAIN QUERY PLAN " + MainDatabase->connection().translate(clsSerial::HeldDocNoSql(), false)->sql.last();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(MainDatabase->connection().handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(MainDatabase->connection().handle());
    QStringList plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    // A single index SEARCH on TType and DocNo, with no scan of Transactions.
    EXPECT_EQ(plan, QStringList{QStringLiteral("SEARCH Transactions USING COVERING INDEX idxTransactionsDocNo (TType=? AND DocNo=?)")});
}

// The number a save takes inside its transaction, from what the window proposed and shows and
// what the books hold.
struct TakeCase
{
    const char* name;
    // A null serial means no RECEIPT row exists before the save, and a null after means none is
    // expected afterwards.
    const char* serial; // nullptr: the series has no row
    bool alphanumeric;
    const char* receipts; // stored for type R, blank-separated
    const char* docNo;
    const char* proposed;
    const char* number;
    const char* after; // the series afterwards; nullptr: still no row
};

class TakeNumber : public SerialTest, public ::testing::WithParamInterface<TakeCase>
{
};

// The number typed is kept, even if the books hold it. The proposal is kept only when still free,
// otherwise the series moves past what is held. The number taken becomes the series' last.
TEST_P(TakeNumber, KeepsTheNumberShownUnlessTheBooksHoldTheProposalAndMakesItTheSeriesLast)
{
    const TakeCase& c = GetParam();
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName = 'RECEIPT'"));
    if (c.serial)
        MainDatabase->Execute(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', ?, ?)"),
                              {QString::fromLatin1(c.serial), c.alphanumeric}, dbFailOnError);
    storeReceipts(split(c.receipts));
    // The proposal is also stored as a cheque, so a number held under another type never counts
    // against a receipt.
    storeReceipts({QString::fromLatin1(c.proposed)}, QStringLiteral("C"));
    EXPECT_EQ(serial.TakeNumber(QStringLiteral("receipt"), QString::fromLatin1(c.docNo), QString::fromLatin1(c.proposed),
                                QStringLiteral("R")),
              QString::fromLatin1(c.number));
    EXPECT_EQ(stored("RECEIPT"), c.after ? QStringList{QString::fromLatin1(c.after)} : QStringList());
    EXPECT_TRUE(boxes.shown().empty());
}

// "ProposalUsedMeanwhile": 1005 was proposed and shown, but the books now hold it, so 1006 is
// taken and stored. "TypedNumberTheBooksHold": 3 differs from the proposed 7, so 3 is kept
// although held, and the series drops to 3. "NoRowTextStoresNothing": D12 is returned, but no row
// is made.
INSTANTIATE_TEST_SUITE_P(
    Serials, TakeNumber,
    ::testing::Values(TakeCase{"ProposalStillFree", "1004", false, "1004", "1005", "1005", "1005", "1005"},
                      TakeCase{"ProposalUsedMeanwhile", "1005", false, "1005", "1005", "1005", "1006", "1006"},
                      TakeCase{"ProposalOvertakenBySeveral", "1010", false, "1005 1006 1007 1008 1009 1010", "1005",
                               "1005", "1011", "1011"},
                      TakeCase{"UsedMeanwhileThenTheSeriesSetBack", "900", false, "1006 900", "1006", "1006", "1007", "1007"},
                      TakeCase{"UsedMeanwhileAmongOldNumbers", "3", false, "1 2 3 4 5 6 3", "4", "4", "7", "7"},
                      TakeCase{"KeptProposalAfterTheSeriesWasSetBack", "100", false, "100", "501", "501", "501", "501"},
                      TakeCase{"KeptProposalTheSeriesPassedByATypedNumber", "600", false, "600", "501", "501", "501", "501"},
                      TakeCase{"TypedOverTheProposal", "1005", false, "", "2001", "1005", "2001", "2001"},
                      TakeCase{"TypedNumberTheBooksHold", "6", false, "1 2 3 4 5 6", "3", "7", "3", "3"},
                      TakeCase{"TypedBehindTheSeries", "2001", false, "", "50", "2002", "50", "50"},
                      TakeCase{"TypedWhileNothingWasProposed", "500", false, "100", "100", "", "100", "100"},
                      TakeCase{"TypedOverAProposalUsedMeanwhile", "510", false, "501", "100", "501", "100", "100"},
                      TakeCase{"TypedAsTheSeriesStands", "1005", false, "", "1005", "1006", "1005", "1005"},
                      TakeCase{"AlphanumericUsedMeanwhile", "R0ZA", true, "r0za", "R0ZA", "R0ZA", "R0ZB", "R0ZB"},
                      TakeCase{"AlphanumericCarries", "R100", true, "R0ZZ R100", "R0ZZ", "R0ZZ", "R101", "R101"},
                      TakeCase{"AlphanumericTypedBehind", "R100", true, "", "R0ZZ", "R101", "R0ZZ", "R0ZZ"},
                      TakeCase{"TextInADecimalSeriesAsTyped", "2001", false, "", "12'A", "2002", "12'A", "12'A"},
                      TakeCase{"DecimalSeriesHoldingText", "X5", false, "", "7", "", "7", "7"},
                      TakeCase{"NoRowNumberMakesIt", nullptr, false, "", "1", "1", "1", "1"},
                      TakeCase{"NoRowHeldNumberMovesOn", nullptr, false, "1", "1", "1", "2", "2"},
                      TakeCase{"NoRowTextStoresNothing", nullptr, false, "", "D12", "1", "D12", nullptr}),
    CaseName());

} // namespace
