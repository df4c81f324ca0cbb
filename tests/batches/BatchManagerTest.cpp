/*
 * Tests BatchManager against a template database that holds three batches and a BATCH serial of 3.
 * Each test acts through BatchManager's static calls and reads the tables back through rows. store
 * writes batch transactions straight into the tables, so totals, tags and deletion can be checked
 * on their own. NameChanges gathers the four ways a batch name is stored, so the error tests run
 * each one against the same refused or damaged file. m_boxes lets a test check that no box was
 * shown.
 */
#include "CaseName.h"
#include "BatchFixture.h"
#include "ScriptedDialogue.h"
#include "UnreadableTables.h"
#include "WriteRefusal.h"

#include "batches/BatchManager.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The account that takes the opposite split in store, apart from the main line's 005.013.
const QString Off = QStringLiteral("003.001");

// Batches 1 "Monthly" and 2 "Weekly" (ordinary) and 3 "Debit orders" (control account 009.001).
class BatchManagerTest : public ::testing::Test
{
protected:
    // Batch 1 has a Null control account and batch 2 an empty one, so both forms of "no control
    // account" are covered.
    BatchManagerTest()
    {
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('1', 'Monthly', Null)"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('2', 'Weekly', '')"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('3', 'Debit orders', '009.001')"));
        // The serial matches the three inserted batches, so the next batch added gets number 4.
        exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '3' WHERE KeyName = 'BATCH'"));
    }

    static void exec(const QString& sql, const QVariantList& parameters = {})
    {
        MainDatabase->Execute(sql, parameters, dbFailOnError);
    }
    static QStringList rows(const QString& sql, const QVariantList& parameters = {})
    {
        // Each result row is one string with its columns joined by "|", and a Null column comes
        // back empty, e.g. "New batch name||".
        return TemplateDatabase::rows(sql, parameters);
    }
    // A batch transaction: its main line and one split of the opposite amount.
    static void store(const QString& batchNo, const QString& tNo, bool post, double main)
    {
        // The member is "M" plus the transaction number, e.g. TNo "10" gives "M10".
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, LidNr) VALUES (?, ?, ?, 'R', ?)"),
             {post, batchNo, tNo, QStringLiteral("M") + tNo});
        // TSeq 0 is the main line, the only line that BatchTotals is expected to count.
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, '005.013', ?)"), {tNo, main});
        // TSeq 1 carries -main, so every stored transaction nets to zero; totals over all lines
        // would always be zero.
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 1, ?, ?)"), {tNo, Off, -main});
    }
    static QString serial()
    {
        // value(0) gives an empty string when there is no BATCH row, instead of failing.
        return rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BATCH'")).value(0);
    }

    BatchFixture m_fixture;
    // Records the boxes shown; the tests expect it to be empty where the window itself reports the
    // outcome.
    ScriptedDialogue m_boxes;
};

TEST_F(BatchManagerTest, EachManagerListsItsOwnKindByName)
{
    QStringList ordinary;
    for (const QString& row : rows(BatchManager::BatchListQuery(BatchManager::Kind::Ordinary)))
        ordinary << row.section(u'|', 0, 0);
    EXPECT_EQ(ordinary, (QStringList{"1", "2"})) << "a Null and an empty control account are both ordinary";
    EXPECT_EQ(rows(BatchManager::BatchListQuery(BatchManager::Kind::DebitOrder)).size(), 1);
}

TEST_F(BatchManagerTest, AddingTakesTheNextNumberAndATakenNameLeavesTheSeries)
{
    // With the serial at 3, the new batch is 4; its control account and last post come back empty.
    EXPECT_TRUE(BatchManager::AddBatch(QStringLiteral("New batch name")).done());
    EXPECT_EQ(serial(), QStringLiteral("4"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, LastPost FROM Batches WHERE BatchNo = '4'")),
              QStringList{QStringLiteral("New batch name||")});

    // Adding the same name again is refused.
    EXPECT_FALSE(BatchManager::AddBatch(QStringLiteral("New batch name")).done());
    // "DEBIT ORDERS" differs from batch 3's name only in case and is also refused.
    EXPECT_FALSE(BatchManager::AddBatch(QStringLiteral("DEBIT ORDERS")).done());
    // A refused add uses up no number, so the serial stays 4 and the count stays 4.
    EXPECT_EQ(serial(), QStringLiteral("4"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Batches")), QStringList{QStringLiteral("4")});
    EXPECT_TRUE(m_boxes.shown().empty()) << "the window says why";
    // Level 0 shows that no transaction was left open after a refusal.
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

// A batch series holding text has no next number: either kind of batch is refused, naming the
// series, and nothing is stored, rather than a batch without a number.
TEST_F(BatchManagerTest, ASeriesWithoutANextNumberRefusesTheBatchNamingIt)
{
    // "B-3" holds no number to count on, so neither kind of add can work out the next batch
    // number.
    exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = 'B-3' WHERE KeyName = 'BATCH'"));
    const BatchManager::DebitOrderBatch quarterly{QStringLiteral("Quarterly"), QStringLiteral("009.001"),
                                                  QStringLiteral("009.002")};
    // Both kinds of add draw on the one series and must give the same single refusal.
    for (const Outcome& added : {BatchManager::AddBatch(QStringLiteral("Yearly")), BatchManager::AddDebitOrderBatch(quarterly)}) {
        EXPECT_EQ(added.kind(), Outcome::Kind::Refused);
        ASSERT_EQ(added.messages().size(), 1u);
        EXPECT_EQ(added.message(), QStringLiteral("The series BATCH has no number for the next batch: its last number "
                                                  "cannot be counted on.\nNothing was stored."));
        EXPECT_EQ(added.style(), BoxCodes::Exclamation);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName FROM Batches ORDER BY BatchNo")),
              (QStringList{"Monthly", "Weekly", "Debit orders"}));
    // The series text is left exactly as it was.
    EXPECT_EQ(serial(), QStringLiteral("B-3"));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty()) << "the window says why";
}

TEST_F(BatchManagerTest, DebitOrderBatchesAreStoredAndChangedWithBothAccountsInTheOneSeries)
{
    const BatchManager::DebitOrderBatch quarterly{QStringLiteral("Quarterly"), QStringLiteral("009.001"),
                                                  QStringLiteral("009.002")};
    // Both kinds share the one series: Quarterly takes 4 and Yearly takes 5.
    EXPECT_TRUE(BatchManager::AddDebitOrderBatch(quarterly).done());
    EXPECT_TRUE(BatchManager::AddBatch(QStringLiteral("Yearly")).done());
    // BatchNo is compared as text; with single-digit numbers, > '3' picks 4 and 5.
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo, BatchName, ControlAccount, NominatedAccount FROM Batches "
                                  "WHERE BatchNo > '3' ORDER BY BatchNo")),
              (QStringList{"4|Quarterly|009.001|009.002", "5|Yearly||"}));

    // "monthly" matches batch 1's "Monthly" when case is ignored, so a debit-order batch may not
    // take an ordinary batch's name either.
    EXPECT_FALSE(BatchManager::AddDebitOrderBatch({QStringLiteral("monthly"), QStringLiteral("009.001"), QStringLiteral("009.001")}).done())
        << "the name of an ordinary batch";
    EXPECT_EQ(serial(), QStringLiteral("5"));

    // Name and accounts together; a taken name keeps all three.
    EXPECT_TRUE(BatchManager::ChangeDebitOrderBatch(QStringLiteral("4"), {QStringLiteral("Quarterly"), QStringLiteral("009.003"),
                                                                          QStringLiteral("009.003")}));
    // "Weekly" belongs to batch 2, so the change is refused and batch 4 keeps the name and both
    // accounts from the change before it.
    EXPECT_FALSE(BatchManager::ChangeDebitOrderBatch(QStringLiteral("4"), {QStringLiteral("Weekly"), QStringLiteral("009.001"),
                                                                           QStringLiteral("009.002")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, NominatedAccount FROM Batches WHERE BatchNo = '4'")),
              QStringList{QStringLiteral("Quarterly|009.003|009.003")});
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty());

    // complete holds only when the name and both accounts are non-empty; each case below blanks
    // one of the three.
    EXPECT_TRUE(quarterly.complete());
    for (const BatchManager::DebitOrderBatch& missing :
         {BatchManager::DebitOrderBatch{QString(), quarterly.controlAcc, quarterly.nominatedAcc},
          BatchManager::DebitOrderBatch{quarterly.name, QString(), quarterly.nominatedAcc},
          BatchManager::DebitOrderBatch{quarterly.name, quarterly.controlAcc, QString()}})
        EXPECT_FALSE(missing.complete());
}

// name labels the case, newName is offered for batch 1, and renamed is the expected result.
struct RenameCase
{
    const char* name;
    const char* newName;
    bool renamed;
};

class Renames : public BatchManagerTest, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P(Renames, ANameOfAnotherBatchIsRefused)
{
    const RenameCase& c = GetParam();
    EXPECT_EQ(BatchManager::RenameBatch(QStringLiteral("1"), QString::fromUtf8(c.newName)), c.renamed);
    // When renamed is false, batch 1 must still be "Monthly".
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName FROM Batches WHERE BatchNo = '1'")),
              QStringList{c.renamed ? QString::fromUtf8(c.newName) : QStringLiteral("Monthly")});
}

// Other batches' names are refused even in another case, while "MONTHLY" is batch 1's own name and
// is accepted; "Month's end" checks that a quote is stored as given.
INSTANTIATE_TEST_SUITE_P(Names, Renames,
                         ::testing::Values(RenameCase{"OrdinaryBatchsName", "Weekly", false},
                                           RenameCase{"DebitOrderBatchsName", "Debit orders", false},
                                           RenameCase{"DiffersOnlyInCase", "wEEKLY", false},
                                           RenameCase{"ItsOwnNameInOtherCase", "MONTHLY", true},
                                           RenameCase{"NewNameWithAQuote", "Month's end", true}),
                         CaseName());

// A batch another user deleted after the list was shown is not reported as renamed, nor as a
// name already taken.
TEST_F(BatchManagerTest, ChangingABatchThatIsGoneThrowsThatNothingWasSaved)
{
    const BatchManager::DebitOrderBatch changed{QStringLiteral("Quarterly"), QStringLiteral("009.001"),
                                                QStringLiteral("009.002")};
    // Both changes name batch "9", which does not exist.
    for (const std::function<bool()>& change :
         std::initializer_list<std::function<bool()>>{
             [] { return BatchManager::RenameBatch(QStringLiteral("9"), QStringLiteral("Yearly")); },
             [&changed] { return BatchManager::ChangeDebitOrderBatch(QStringLiteral("9"), changed); }}) {
        try {
            change();
            ADD_FAILURE() << "no error for a batch that is gone";
        } catch (const DaoError& e) {
            // The absent batch must come as a thrown DaoError numbered 3167, not as a false
            // result.
            EXPECT_EQ(e.number, 3167);
        }
    }
    // No batch was renamed or created.
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName FROM Batches ORDER BY BatchNo")),
              (QStringList{"Monthly", "Weekly", "Debit orders"}));
}

// Each way of storing a batch's name; true when it was stored.
const std::pair<const char*, std::function<bool()>> NameChanges[] = {
    {"AddBatch", [] { return BatchManager::AddBatch(QStringLiteral("Yearly")).done(); }},
    {"AddDebitOrderBatch",
     [] {
         // These names and accounts are free, so only the file's state can stop the store.
         return BatchManager::AddDebitOrderBatch({QStringLiteral("Quarterly"), QStringLiteral("009.001"), QStringLiteral("009.002")})
             .done();
     }},
    {"RenameBatch", [] { return BatchManager::RenameBatch(QStringLiteral("1"), QStringLiteral("Yearly")); }},
    {"ChangeDebitOrderBatch", [] {
         // Changes batch 3, the existing debit-order batch.
         return BatchManager::ChangeDebitOrderBatch(
             QStringLiteral("3"), {QStringLiteral("Quarterly"), QStringLiteral("009.001"), QStringLiteral("009.002")});
     }}};

// Another program holding the file, or a full disk, refuses no name: the engine's error reaches
// the window, which shows it instead of "Name already exists"; nothing is stored and the series
// stays.
TEST_F(BatchManagerTest, AFileHeldOrFullThrowsItsErrorInsteadOfRefusingTheName)
{
    for (const WriteRefusal& refusal : WriteRefusals) {
        // cause is held for every call in NameChanges during this refusal's iteration.
        const std::shared_ptr<void> cause = refusal.start(MainDatabase->Name());
        for (const auto& [name, change] : NameChanges) {
            try {
                const bool stored = change();
                // Returning a result, true or false, fails the test; only a throw passes.
                ADD_FAILURE() << refusal.name << ": " << name << " gave " << stored << " instead of the error";
            } catch (const DaoError& e) {
                EXPECT_TRUE(e.kind() == DaoError::Kind::Refusal) << refusal.name << ": " << name << ": " << e.number;
                // The description must carry refusal.shown, the text the window shows.
                EXPECT_TRUE(e.description.contains(QString::fromLatin1(refusal.shown)))
                    << refusal.name << ": " << e.description.toStdString();
            }
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName FROM Batches ORDER BY BatchNo")),
              (QStringList{"Monthly", "Weekly", "Debit orders"}));
    // No add used up a number while the file was refused.
    EXPECT_EQ(serial(), QStringLiteral("3"));
}

// Nor does a damaged file: its error reaches the window, whose box ends the program.
TEST_F(BatchManagerTest, ADamagedFileThrowsItsErrorInsteadOfRefusingTheName)
{
    const QString path = MainDatabase->Name();
    // The file is closed before its Batches table is damaged, then reopened through
    // TemplateDatabase.
    MainDatabase->Close();
    DamageTable(path, "Batches");
    TemplateDatabase::open(path, QDate(2024, 6, 15));
    for (const auto& [name, change] : NameChanges) {
        try {
            const bool stored = change();
            ADD_FAILURE() << name << " gave " << stored << " instead of the error";
        } catch (const DaoError& e) {
            // A damaged table must throw a Damage error, not a refusal of the name.
            EXPECT_TRUE(e.kind() == DaoError::Kind::Damage) << name << ": " << e.number;
        }
    }
}

TEST_F(BatchManagerTest, DeletingABatchDeletesItsTransactionsAndLinesOnly)
{
    // Batch 1 gets a tagged and an untagged transaction and batch 2 one tagged; deleting batch 1
    // takes both of its transactions, tagged or not, with their lines, leaving 12.
    store(QStringLiteral("1"), QStringLiteral("10"), true, 100);
    store(QStringLiteral("1"), QStringLiteral("11"), false, -40);
    store(QStringLiteral("2"), QStringLiteral("12"), true, 5);
    EXPECT_TRUE(BatchManager::DeleteBatch(QStringLiteral("1")).done());
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo FROM Batches ORDER BY BatchNo")), (QStringList{"2", "3"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM BatchTransactions")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TNo FROM BatchTLines")), QStringList{QStringLiteral("12")});
}

TEST_F(BatchManagerTest, TotalsCountTheMainLinesOfTaggedTransactionsOnly)
{
    // Tagged in batch 1 are 100 and -40.25, untagged 1000 and -1000; batch 2's 7 must not count.
    store(QStringLiteral("1"), QStringLiteral("10"), true, 100);
    store(QStringLiteral("1"), QStringLiteral("11"), true, -40.25);
    store(QStringLiteral("1"), QStringLiteral("12"), false, 1000);
    store(QStringLiteral("1"), QStringLiteral("13"), false, -1000);
    store(QStringLiteral("2"), QStringLiteral("14"), true, 7);
    BatchManager::Totals t = BatchManager::BatchTotals(QStringLiteral("1"));
    EXPECT_EQ(BatchManager::DebitText(t.debits), QStringLiteral("Debits R100.00"));
    // Credits show as a positive 40.25, and CreditText ends in three spaces where DebitText has
    // none.
    EXPECT_EQ(BatchManager::CreditText(t.credits), QStringLiteral("Credits R40.25   "));

    // FlipAll leaves 12 and 13 tagged and 10 and 11 untagged, giving 1000 on each side.
    BatchManager::DoTags(QStringLiteral("1"), BatchManager::FlipAll);
    t = BatchManager::BatchTotals(QStringLiteral("1"));
    EXPECT_EQ(BatchManager::DebitText(t.debits), QStringLiteral("Debits R1000.00"));
    EXPECT_EQ(BatchManager::CreditText(t.credits), QStringLiteral("Credits R1000.00   "));
    BatchManager::DoTags(QStringLiteral("1"), BatchManager::UntagAll);
    t = BatchManager::BatchTotals(QStringLiteral("1"));
    EXPECT_EQ(BatchManager::DebitText(t.debits), QStringLiteral("Debits R0.00"));
    BatchManager::DoTags(QStringLiteral("1"), BatchManager::TagAll);
    // All four are tagged, so debits are 100 + 1000 = 1100.00, which Currency holds raw as
    // 11000000.
    EXPECT_EQ(BatchManager::BatchTotals(QStringLiteral("1")).debits, Currency::fromRaw(11000000));
    EXPECT_EQ(rows(QStringLiteral("SELECT Post FROM BatchTransactions WHERE BatchNo = '2'")), QStringList{QStringLiteral("True")})
        << "other batches keep their tags";

    // Language 0 gives the other texts.
    AppLanguage.setLanguage(0);
    EXPECT_EQ(BatchManager::DebitText(Currency()), QStringLiteral("Debiete R0.00"));
    EXPECT_EQ(BatchManager::CreditText(Currency()), QStringLiteral("Krediete R0.00   "));
}

TEST_F(BatchManagerTest, OneTransactionsTagDocumentNumberAndDeletion)
{
    store(QStringLiteral("1"), QStringLiteral("10"), true, 100);
    store(QStringLiteral("1"), QStringLiteral("11"), true, 50);
    BatchManager::FlipTag(QStringLiteral("1"), QStringLiteral("10"));
    // Transaction 11 is in batch 1, so naming batch 2 leaves its tag as it was.
    BatchManager::FlipTag(QStringLiteral("2"), QStringLiteral("11")); // not in that batch: nothing
    // A quote in the document number is stored as given.
    BatchManager::SetDocNo(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("O'Neil 7"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo, Post, DocNo FROM BatchTransactions ORDER BY TNo")),
              (QStringList{"10|False|", "11|True|O'Neil 7"}));
    // Deleting transaction 10 removes its lines as well, leaving only those of 11.
    BatchManager::DeleteTransaction(QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TNo FROM BatchTLines")), QStringList{QStringLiteral("11")});
}

TEST_F(BatchManagerTest, SortingTakesOnlyAKnownField)
{
    store(QStringLiteral("1"), QStringLiteral("10"), true, 100);
    store(QStringLiteral("1"), QStringLiteral("11"), true, -50);
    QStringList amounts;
    // The query takes the batch number as its parameter; column 9 of each row is the amount,
    // sorted ascending.
    for (const QString& row : rows(BatchManager::TransQuery(QStringLiteral("Amount")), {QStringLiteral("1")}))
        amounts << row.section(u'|', 9, 9);
    EXPECT_EQ(amounts, (QStringList{"-50", "100"}));
    // An unknown field falls back to sorting by account: the query still returns both rows, and
    // Batches is left in place.
    const QString injected = BatchManager::TransQuery(QStringLiteral("Amount; DROP TABLE Batches"));
    EXPECT_EQ(rows(injected, {QStringLiteral("1")}).size(), 2) << "an unknown field sorts by account";
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo FROM Batches ORDER BY BatchNo")), (QStringList{"1", "2", "3"}));
}

} // namespace
