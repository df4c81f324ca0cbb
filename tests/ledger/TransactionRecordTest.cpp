/*
 * Tests how a ledger transaction record is saved, fetched, cleared and refused, using
 * LedgerFixture's database and its serial(), scalar(), count() and exec() helpers. The TNO series
 * stands at 1233 and BTNO at 77 before each test, so a plain save draws 1234 and a batch save
 * draws 78. Each case fills a record through fillReceipt, adds lines, calls Save, BatchSave or
 * SaveWithSeries, then reads the rows back with storedLines or plain SQL. Refusals come back as an
 * Outcome, and m_boxes stays empty to show the record never displays a box itself. The TLines
 * collection is tested apart, with no database.
 */
#include "CaseName.h"
#include "LedgerFixture.h"
#include "OutcomeTexts.h"
#include "TestBooks.h"

#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"

#include <stdexcept>

namespace {

// Dereferences Currency::parse's result, so every text passed here must be one it accepts; the
// tests only pass plain decimal amounts.
Currency money(const char* text)
{
    return *Currency::parse(QString::fromUtf8(text));
}

// Fixture adding a known header and a reader for stored lines on top of LedgerFixture's database.
class TransactionRecord : public LedgerFixture
{
protected:
    // A receipt of 31 December 2005 for member 0042 in ward 3.
    static void fillReceipt(clsTransaction& t)
    {
        // Clear runs first, so a TNo or other field set before this call is reset; BatchNo is
        // kept, which ClearEmptiesTheRecordAndTakesTheWorkDate relies on.
        t.Clear();
        t.setTDate(QDate(2005, 12, 31));
        t.setTType(QStringLiteral("R"));
        t.setDocNo(QStringLiteral("501"));
        t.setTDetail(QStringLiteral("J Smit"));
        t.setLidNr(QStringLiteral("0042"));
        t.setWyk(QStringLiteral("3"));
    }

    // The stored lines of one transaction as "TSeq:AccNo:Amount".
    QStringList storedLines(const QString& table, const QString& tno) const
    {
        QStringList out;
        // The table and number are spliced into the query text, and TNo is compared as text. ORDER
        // BY TSeq gives the stored order whatever order the rows were inserted in.
        auto rs = m_db->OpenRecordset(
            QStringLiteral("SELECT TSeq, AccNo, Amount FROM %1 WHERE TNo = '%2' ORDER BY TSeq").arg(table, tno), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3")
                       .arg(rs->Fields(0).asInt())
                       .arg(rs->Fields(1).asString(), rs->Fields(2).asCurrency().toString());
        return out;
    }
};

// One row of the stop-rule table: a transaction type and three line amounts.
struct StoredLinesCase
{
    const char* name;
    const char* type;
    const char* amounts[3];
    int stored;
};

// Lets gtest print a case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const StoredLinesCase& c) { return os << c.name; }

class StoredLines : public TransactionRecord, public ::testing::WithParamInterface<StoredLinesCase> {};

TEST_P(StoredLines, FollowTheStopRules)
{
    const StoredLinesCase& c = GetParam();
    clsTransaction t;
    fillReceipt(t);
    t.setTType(QString::fromUtf8(c.type));
    t.Lines().Add(QStringLiteral("002.001"), money(c.amounts[0]));
    t.Lines().Add(QStringLiteral("004.001"), money(c.amounts[1]));
    t.Lines().Add(QStringLiteral("004.002"), money(c.amounts[2]));
    ASSERT_TRUE(t.Save().done());
    // 1234 is the number drawn from a TNO series standing at 1233.
    const QStringList lines = storedLines(QStringLiteral("TLines"), QStringLiteral("1234"));
    const QStringList all = {QStringLiteral("0:002.001:") + money(c.amounts[0]).toString(),
                             QStringLiteral("1:004.001:") + money(c.amounts[1]).toString(),
                             QStringLiteral("2:004.002:") + money(c.amounts[2]).toString()};
    // mid(0, stored) keeps the first entries: with stored 1 only the "0:002.001:..." line is
    // expected, with 3 all of them.
    EXPECT_EQ(lines, all.mid(0, c.stored));
    // The record keeps all three lines in memory even when fewer were stored.
    EXPECT_EQ(t.Lines().Count(), 3);
}

// A type S posting and an all-zero R document store only their first line. A zero main line still
// keeps every line when the other lines carry amounts, whether or not they balance.
const StoredLinesCase StoredLinesCases[] = {
    {"OpeningBalanceStoresItsFirstLineOnly", "S", {"150.25", "-100", "-50.25"}, 1},
    {"ZeroDocumentStoresItsMainLineOnly", "R", {"0.00", "0", "0"}, 1},
    {"BalancedJournalWithZeroMainLineKeepsEveryLine", "J", {"0", "12.5", "-12.5"}, 3},
    {"ZeroReceiptWithAmountsKeepsEveryLine", "R", {"0.00", "-20", "-30"}, 3},
    {"JournalWithSplitsInOrder", "J", {"100", "-60.1234", "-39.8766"}, 3},
    {"ExactCentsSumToZero", "C", {"-0.30", "0.10", "0.20"}, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoredLines, ::testing::ValuesIn(StoredLinesCases),
                         CaseName());

TEST_F(TransactionRecord, SaveStoresTheHeaderUnderTheNextNumber)
{
    clsTransaction t;
    fillReceipt(t);
    t.Lines().Add(QStringLiteral("002.001"), money("100"));
    t.Lines().Add(QStringLiteral("004.001"), money("-100"));
    ASSERT_TRUE(t.Save().done());
    // Serial 1234 shows the save drew exactly one number past 1233.
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1234"));
    auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Transactions"), dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("TNo")).asString(), QStringLiteral("1234"));
    EXPECT_EQ(rs->Fields(QStringLiteral("TDate")).asDate(), QDate(2005, 12, 31));
    EXPECT_EQ(rs->Fields(QStringLiteral("TType")).asString(), QStringLiteral("R"));
    EXPECT_EQ(rs->Fields(QStringLiteral("DocNo")).asString(), QStringLiteral("501"));
    EXPECT_EQ(rs->Fields(QStringLiteral("TDetail")).asString(), QStringLiteral("J Smit"));
    // Status must be stored as an empty string; a Null value would fail this comparison.
    EXPECT_EQ(rs->Fields(QStringLiteral("Status")).Value(), QVariant(QString(QLatin1String("")))); // empty, not Null
    EXPECT_EQ(rs->Fields(QStringLiteral("LidNr")).asString(), QStringLiteral("0042"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Wyk")).asString(), QStringLiteral("3"));
    EXPECT_EQ(rs->Fields(QStringLiteral("CreatedBy")).asString(), QStringLiteral("ADMIN"));
    // CreatedOn carries today's date at midnight, with no time of day.
    EXPECT_EQ(rs->Fields(QStringLiteral("CreatedOn")).asDateTime(), QDateTime(today(), QTime(0, 0)));
    EXPECT_TRUE(m_boxes.shown().empty());

    // The same record saved again is a second posting under a new number.
    ASSERT_TRUE(t.Save().done());
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1235"));
    EXPECT_EQ(storedLines(QStringLiteral("TLines"), QStringLiteral("1235")).size(), 2);
}

TEST_F(TransactionRecord, SaveLeavesTheRecordAsItWas)
{
    clsTransaction t;
    fillReceipt(t);
    // Apostrophes in the detail and notes must reach the store unchanged, as checked against the
    // stored rows below.
    t.setTDetail(QStringLiteral("O'Brien"));
    t.setNotes(QStringLiteral("it's paid"));
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    t.Lines().Add(QStringLiteral("004.001"), money("-10"));
    ASSERT_TRUE(t.Save().done());
    // Save does not write the drawn number back: the record's TNo stays 0.
    EXPECT_EQ(t.TNo(), 0);
    EXPECT_EQ(t.TDetail(), QStringLiteral("O'Brien"));
    EXPECT_EQ(t.Notes(), QStringLiteral("it's paid"));
    EXPECT_EQ(t.Lines().Count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDetail FROM Transactions WHERE TNo = '1234'")).toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Notes FROM Transactions WHERE TNo = '1234'")).toString(),
              QStringLiteral("it's paid"));
}

TEST_F(TransactionRecord, ALineWithoutAccountIsRefusedBeforeAnythingIsDrawn)
{
    clsTransaction t;
    fillReceipt(t);
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    t.Lines().Add(QString(), money("-10"));
    // A braced list evaluates left to right, so Save runs before BatchSave and both outcomes are
    // checked alike.
    for (const Outcome& refused : {t.Save(), t.BatchSave()}) {
        EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
        ASSERT_EQ(refused.messages().size(), 1u);
        // Two lines in one message: the general heading, then the reason.
        EXPECT_EQ(refused.message(), QStringLiteral("Invalid transaction data\nInvalid account no"));
        EXPECT_EQ(refused.style(), BoxCodes::Exclamation);
        EXPECT_EQ(refused.messages()[0].captions, BoxCodes::Captions::Program);
        EXPECT_TRUE(refused.messages()[0].title.isEmpty()) << "the program's title";
    }
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
    // Neither series moved and no table gained a row, so the account check runs before any number
    // is drawn.
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1233"));
    EXPECT_EQ(serial(QStringLiteral("BTNO")), QStringLiteral("77"));
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM Transactions")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM BatchTransactions")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM TLines")), 0);
}

TEST_F(TransactionRecord, AFailingLineLeavesNothingAndTheNumberIsDrawnAgain)
{
    // A stray line already holds (1234, 1): the second line of the posting cannot be stored.
    exec(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ('1234', 1, '009.009', 1)"));
    clsTransaction t;
    fillReceipt(t);
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    t.Lines().Add(QStringLiteral("004.001"), money("-10"));
    const Outcome refused = t.Save();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.messages().size(), 1u);
    // A storage failure is reported as Critical, unlike the Exclamation used for bad data.
    EXPECT_EQ(refused.style(), BoxCodes::Critical);
    EXPECT_FALSE(refused.message().isEmpty());
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
    // No header remains and only the stray row is in TLines, so the first line and header written
    // before the failure were undone.
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM Transactions")), 0);
    EXPECT_EQ(storedLines(QStringLiteral("TLines"), QStringLiteral("1234")), QStringList{QStringLiteral("1:009.009:1")});
    // The drawn number was given back: TNO still stands at 1233.
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1233"));

    exec(QStringLiteral("DELETE FROM TLines"));
    // With the stray row gone, the same record saves and draws 1234 again.
    ASSERT_TRUE(t.Save().done());
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1234"));
    EXPECT_EQ(storedLines(QStringLiteral("TLines"), QStringLiteral("1234")).size(), 2);
}

// Another program saved the kept proposal and every number within reach after it: the save is
// refused with why, stores nothing and leaves the number as shown, for the user to type one.
TEST_F(TransactionRecord, AKeptProposalWithNoFreeNumberWithinReachIsRefusedAndStoresNothing)
{
    // An index on (TType, DocNo) lets the save look up which receipt numbers are already taken.
    exec(QStringLiteral("CREATE INDEX idxTransactionsDocNo ON Transactions (TType, DocNo)"));
    exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', '500', False)"));
    // The taken numbers are inserted in one workspace transaction and committed before the save
    // runs.
    m_workspace->BeginTrans();
    // Takes 501 up to 500 + FreeNumberReach - 1, every number the save may try after the proposal
    // of 501.
    for (int n = 501; n < 501 + clsSerial::FreeNumberReach; ++n)
        exec(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo) VALUES ('H%1', #01/02/2006#, 'R', '%1')").arg(n));
    m_workspace->CommitTrans();
    clsTransaction t;
    fillReceipt(t);
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    t.Lines().Add(QStringLiteral("004.001"), money("-10"));
    const Outcome refused = t.SaveWithSeries(QStringLiteral("RECEIPT"), QStringLiteral("501"));
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(Texts(refused), QStringList{QStringLiteral("Number 501 was used elsewhere meanwhile, and so were the numbers "
                                                         "after it; type a number")});
    // The proposal is left in DocNo, and neither RECEIPT nor TNO moved.
    EXPECT_EQ(t.DocNo(), QStringLiteral("501"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), clsSerial::FreeNumberReach);
    EXPECT_EQ(serial(QStringLiteral("RECEIPT")), QStringLiteral("500"));
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1233"));
    // A number typed instead is stored as typed.
    t.setDocNo(QStringLiteral("R1"));
    EXPECT_TRUE(t.SaveWithSeries(QStringLiteral("RECEIPT"), QStringLiteral("501")).done());
    // The typed number is accepted as it stands and the series now holds it.
    EXPECT_EQ(serial(QStringLiteral("RECEIPT")), QStringLiteral("R1"));
}

TEST_F(TransactionRecord, TFetchLoadsHeaderAndLinesInOrder)
{
    // The lines stored out of their order.
    TestBooks().addTransaction({.tNo = "88", .date = QDate(2006, 2, 3), .type = "C", .docNo = "CHQ1", .detail = "Eskom",
                                .status = "R",
                                .lines = {{"004.002", "30", 2}, {"002.001", "-50.5", 0}, {"004.001", "20.5", 1}}});
    clsTransaction t;
    // A leftover line that TFetch must discard.
    t.Lines().Add(QStringLiteral("left.over"), money("1"));
    t.TFetch(88);
    EXPECT_EQ(t.TNo(), 88);
    EXPECT_EQ(t.TDate(), QDate(2006, 2, 3));
    EXPECT_EQ(t.TType(), QStringLiteral("C"));
    EXPECT_EQ(t.DocNo(), QStringLiteral("CHQ1"));
    EXPECT_EQ(t.TDetail(), QStringLiteral("Eskom"));
    EXPECT_EQ(t.Status(), QStringLiteral("R"));
    // No member number was given to addTransaction, so LidNr reads back empty.
    EXPECT_EQ(t.LidNr(), QString());
    ASSERT_EQ(t.Lines().Count(), 3);
    // Items are counted from 1, in TSeq order: TSeq 0 is Item(1).
    EXPECT_EQ(t.Lines().Item(1).AccNo(), QStringLiteral("002.001"));
    EXPECT_EQ(t.Lines().Item(1).Amount(), money("-50.5"));
    EXPECT_EQ(t.Lines().Item(2).AccNo(), QStringLiteral("004.001"));
    EXPECT_EQ(t.Lines().Item(3).AccNo(), QStringLiteral("004.002"));
}

TEST_F(TransactionRecord, BatchSaveTagsThePostingAndBatchFetchReplacesTheLines)
{
    clsTransaction t;
    fillReceipt(t);
    t.setBatchNo(QStringLiteral("B7"));
    t.setDocNo(QString());
    t.setTDetail(QStringLiteral("O'Neill"));
    t.Lines().Add(QStringLiteral("002.001"), money("75"));
    t.Lines().Add(QStringLiteral("004.001"), money("-25"));
    t.Lines().Add(QStringLiteral("004.002"), money("-50"));
    ASSERT_TRUE(t.BatchSave().done());
    // Batch saves draw from BTNO (77 to 78) and leave TNO alone.
    EXPECT_EQ(serial(QStringLiteral("BTNO")), QStringLiteral("78"));
    EXPECT_EQ(serial(QStringLiteral("TNO")), QStringLiteral("1233"));
    // A batch header is stored with Post set and with the record's BatchNo.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Post FROM BatchTransactions WHERE TNo = '78'")).toBool(), true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BatchNo FROM BatchTransactions WHERE TNo = '78'")).toString(),
              QStringLiteral("B7"));
    EXPECT_EQ(storedLines(QStringLiteral("BatchTLines"), QStringLiteral("78")),
              (QStringList{QStringLiteral("0:002.001:75"), QStringLiteral("1:004.001:-25"), QStringLiteral("2:004.002:-50")}));
    EXPECT_EQ(t.TNo(), 0);

    clsTransaction other;
    // A date and status set before BatchFetch, to show which fields the fetch overwrites.
    other.setTDate(QDate(2001, 1, 1));
    other.setStatus(QStringLiteral("C"));
    for (int i = 0; i < 5; ++i)
        other.Lines().Add(QStringLiteral("009.00%1").arg(i), money("1"));
    EXPECT_TRUE(other.BatchFetch(QStringLiteral("78")).done());
    EXPECT_EQ(other.TNo(), 78);
    EXPECT_EQ(other.TType(), QStringLiteral("R"));
    EXPECT_EQ(other.TDetail(), QStringLiteral("O'Neill"));
    EXPECT_EQ(other.LidNr(), QStringLiteral("0042"));
    EXPECT_EQ(other.Wyk(), QStringLiteral("3"));
    // TDate and Status keep the values set on this record; BatchFetch does not load them.
    EXPECT_EQ(other.TDate(), QDate(2001, 1, 1));
    EXPECT_EQ(other.Status(), QStringLiteral("C"));
    // The five lines added before the fetch are replaced by the three stored ones.
    ASSERT_EQ(other.Lines().Count(), 3);
    EXPECT_EQ(other.Lines().Item(1).Amount(), money("75"));
    EXPECT_EQ(other.Lines().Item(3).AccNo(), QStringLiteral("004.002"));
    EXPECT_TRUE(m_boxes.shown().empty());
}

// A batch-transaction series holding text has no next number: the save is refused, naming
// the series, and stores nothing, rather than a transaction without a number.
TEST_F(TransactionRecord, BatchSaveWithoutANextNumberIsRefusedNamingTheSeries)
{
    // Uses the global MainDatabase to put text into BTNO, so the series has no number that can be
    // counted on for the next batch transaction.
    MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = 'B77' WHERE KeyName = 'BTNO'"));
    clsTransaction t;
    fillReceipt(t);
    t.setBatchNo(QStringLiteral("B7"));
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    t.Lines().Add(QStringLiteral("004.001"), money("-10"));
    const Outcome refused = t.BatchSave();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.messages().size(), 1u);
    EXPECT_EQ(refused.message(), QStringLiteral("The series BTNO has no number for the next batch transaction: its last "
                                                "number cannot be counted on.\nNothing was stored."));
    EXPECT_EQ(refused.style(), BoxCodes::Exclamation);
    // The series keeps its text and no batch rows exist.
    EXPECT_EQ(serial(QStringLiteral("BTNO")), QStringLiteral("B77"));
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM BatchTransactions")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT TNo FROM BatchTLines")), 0);
    // No workspace transaction is left open after the refusal.
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
}

TEST_F(TransactionRecord, BatchFetchOfAMissingNumberTellsTheUser)
{
    clsTransaction t;
    t.Lines().Add(QStringLiteral("002.001"), money("1"));
    // No batch transaction 404 was stored in this test, so the fetch is refused.
    const Outcome refused = t.BatchFetch(QStringLiteral("404"));
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.messages().size(), 1u);
    EXPECT_EQ(refused.style(), BoxCodes::Critical);
    EXPECT_EQ(refused.messages()[0].captions, BoxCodes::Captions::Program);
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
}

TEST_F(TransactionRecord, ClearEmptiesTheRecordAndTakesTheWorkDate)
{
    clsTransaction t;
    // This TNo is reset by the Clear inside fillReceipt; the BatchNo set next survives it.
    t.setTNo(5);
    t.setBatchNo(QStringLiteral("B1"));
    fillReceipt(t);
    t.setTNo(5);
    t.setStatus(QStringLiteral("C"));
    t.setNotes(QStringLiteral("n"));
    for (int i = 0; i < 5; ++i)
        t.Lines().Add(QStringLiteral("004.001"), money("1"));
    t.Clear();
    EXPECT_EQ(t.Lines().Count(), 0);
    // Clear sets the date to the fixture's work date, not to an empty date.
    EXPECT_EQ(t.TDate(), workDate());
    EXPECT_EQ(t.TNo(), 0);
    for (const QString& text : {t.TType(), t.DocNo(), t.TDetail(), t.Status(), t.Notes(), t.LidNr(), t.Wyk()})
        EXPECT_EQ(text, QString());
    // BatchNo has no reader; a batch save shows it was kept.
    t.Lines().Add(QStringLiteral("002.001"), money("0"));
    ASSERT_TRUE(t.BatchSave().done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT BatchNo FROM BatchTransactions")).toString(), QStringLiteral("B1"));
}

TEST(TLinesCollection, PositionsKeysAndRemoval)
{
    // The collection alone, with no record or database.
    TLines lines;
    lines.Add(QStringLiteral("002.001"), Currency::fromWhole(1));
    lines.Add(QStringLiteral("004.001"), Currency::fromWhole(2), QStringLiteral("split"));
    lines.Add(QStringLiteral("004.002"), Currency::fromWhole(3));
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Item(QStringLiteral("split")).AccNo(), QStringLiteral("004.001"));
    // Positions run from 1 to Count(); 0 and Count() + 1 throw std::out_of_range.
    EXPECT_THROW(lines.Item(0), std::out_of_range);
    EXPECT_THROW(lines.Item(4), std::out_of_range);
    EXPECT_THROW(lines.Item(QStringLiteral("none")), std::out_of_range);
    EXPECT_THROW(lines.Remove(4), std::out_of_range);
    // Removing by key closes the gap, and iteration keeps the insertion order of the lines left.
    lines.Remove(QStringLiteral("split"));
    QStringList order;
    for (const TLine& line : lines)
        order << line.AccNo();
    EXPECT_EQ(order, (QStringList{QStringLiteral("002.001"), QStringLiteral("004.002")}));
    // After Remove(1) only 004.002 is left, and it is now Item(1).
    lines.Remove(1);
    EXPECT_EQ(lines.Item(1).Amount(), Currency::fromWhole(3));
}

} // namespace
