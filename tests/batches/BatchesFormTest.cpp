/*
 * Tests the ordinary batch manager: which batches and transactions it lists, the totals of tagged
 * transactions, tagging, document numbers, member search, how credits look, and adding, renaming
 * and deleting batches. It also covers opening entry, run and print windows, and keeping what is
 * shown when another session's write lock refuses a re-read. The fixture seeds three batches and
 * five transactions in batch 1, each with a main line and a balancing Offerings line. A test
 * drives toolbar actions and grid signals, then checks the widgets and the stored rows. Scripted
 * answers come from m_boxes, and beeps are counted through the beeper hook.
 */
#include "FindsControls.h"
#include "BatchFixture.h"
#include "CaseName.h"
#include "PreviewWatcher.h"
#include "ScriptedDialogue.h"
#include "WriteLock.h"

#include "batches/ui/frmBatches.h"
#include "batches/ui/frmPostBatch.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmBatchTransaction.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Batch 1 "Monthly" with five transactions: 10 (M1, +100, tagged), 11 (M2, -40, tagged),
// 12 (M1, +25, untagged), 13 (M3, 0, tagged), 14 (M4, -5, untagged); batch 2 "Empty"; batch 3
// "Debit orders" with a control account.
class BatchesFormTest : public ::testing::Test, protected FindsControls
{
protected:
    BatchesFormTest()
    {
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('1', 'Monthly')"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('2', 'Empty')"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('3', 'Debit orders', '009.001')"));
        // Matches the highest seeded number, so the first add here takes 4.
        exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '3' WHERE KeyName = 'BATCH'"));
        TestBooks().addAccount({.accNo = "003.001", .name = "Offerings", .numbered = false});
        // Account numbers set the list's order: 13, 11, 10, 14, 12.
        store(QStringLiteral("10"), QStringLiteral("M1"), true, QStringLiteral("005.003"), 100);
        store(QStringLiteral("11"), QStringLiteral("M2"), true, QStringLiteral("005.002"), -40);
        store(QStringLiteral("12"), QStringLiteral("M1"), false, QStringLiteral("005.005"), 25);
        store(QStringLiteral("13"), QStringLiteral("M3"), true, QStringLiteral("005.001"), 0);
        store(QStringLiteral("14"), QStringLiteral("M4"), false, QStringLiteral("005.004"), -5);
        // Counts beeps instead of sounding them; MemberSearch reads the count.
        EntryServices::setBeeper([this] { ++m_beeps; });
    }
    // Clears both hooks: the beeper set above and any modal runner a test installed that may
    // capture its locals.
    ~BatchesFormTest() override
    {
        EntryServices::setBeeper({});
        EntryServices::setModalRunner({});
    }

    static void exec(const QString& sql, const QVariantList& parameters = {})
    {
        MainDatabase->Execute(sql, parameters, dbFailOnError);
    }
    static QStringList rows(const QString& sql, const QVariantList& parameters = {})
    {
        return TemplateDatabase::rows(sql, parameters);
    }
    // Adds a receipt to batch 1 with DocNo D1: a main line (TSeq 0) on accNo for main and an
    // Offerings line for -main, so it balances. A positive main is a debit and a negative one a
    // credit, as the totals show.
    static void store(const QString& tNo, const QString& memberNo, bool post, const QString& accNo, double main)
    {
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, LidNr, TDetail) "
                            "VALUES (?, '1', ?, 'R', 'D1', ?, 'detail')"),
             {post, tNo, memberNo});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, ?, ?)"), {tNo, accNo, main});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 1, '003.001', ?)"), {tNo, -main});
    }

    std::unique_ptr<frmBatches> open()
    {
        auto f = std::make_unique<frmBatches>();
        f->show();
        return f;
    }
    // Finds the toolbar through FindsControls and then the action by object name; a wrong name
    // gives null.
    static QAction* button(frmBatches& f, const char* toolbar, const char* key)
    {
        return child<QToolBar>(f, toolbar)->findChild<QAction*>(QString::fromLatin1(key));
    }
    // Selects a batch by name; on a failed find the assertion returns from this helper only.
    static void choose(frmBatches& f, const QString& batchName)
    {
        auto* batches = child<DataControl>(f, "datBatches");
        ASSERT_TRUE(batches->FindFirst(QStringLiteral("BatchName = '") + batchName + u'\''));
    }
    // Joins the two total boxes with '/'; each box's text includes its label and trailing spaces,
    // as the expected strings show.
    static QString totals(frmBatches& f)
    {
        return child<QLineEdit>(f, "txtDrTotal")->text() + u'/' + child<QLineEdit>(f, "txtCrTotal")->text();
    }
    // The listed transactions in their order.
    static QStringList listed(frmBatches& f)
    {
        auto* trans = child<DataControl>(f, "datTrans");
        QStringList out;
        for (int r = 0; r < trans->RecordCount(); ++r)
            out << trans->model()->value(r, QStringLiteral("TNo")).toString();
        return out;
    }
    static QString current(frmBatches& f) { return child<DataControl>(f, "datTrans")->Value(QStringLiteral("TNo")).toString(); }
    // The row comes from listed(), so it follows whatever sort is active; the signal is emitted
    // directly instead of simulating a mouse.
    static void doubleClick(frmBatches& f, const QString& tNo, int column)
    {
        auto* grid = child<DataGrid>(f, "tdbGrid");
        grid->setCurrentCell(listed(f).indexOf(tNo), column);
        Q_EMIT grid->DblClick();
    }

    BatchFixture m_fixture;
    // Answers every box and input prompt the window shows and records what was shown.
    ScriptedDialogue m_boxes;
    int m_beeps = 0;
};

// Only batches 1 and 2 are listed; Empty is current on open even though its number is higher.
TEST_F(BatchesFormTest, ListsOrdinaryBatchesWithTheCurrentBatchsMainLinesByAccount)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Batches"));
    auto* batches = child<DataControl>(*f, "datBatches");
    ASSERT_EQ(batches->RecordCount(), 2) << "the debit-order batch is not listed";
    EXPECT_EQ(batches->Value(QStringLiteral("BatchName")).toString(), QStringLiteral("Empty"));
    choose(*f, QStringLiteral("Monthly"));
    // Transactions are ordered by their main line's account: 005.001 (13), 005.002 (11), 005.003
    // (10), 005.004 (14), 005.005 (12).
    EXPECT_EQ(listed(*f), (QStringList{"13", "11", "10", "14", "12"}));
    // Only tagged transactions count: 10 gives a debit of 100, 11 a credit of 40, and 13 adds
    // nothing.
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R100.00/Credits R40.00   "));
    // The lines grid shows the other lines of the current transaction.
    auto* splits = child<DataControl>(*f, "datSplits");
    ASSERT_EQ(splits->RecordCount(), 1);
    EXPECT_EQ(splits->Value(QStringLiteral("AccName")).toString(), QStringLiteral("Offerings"));
    EXPECT_EQ(splits->Value(QStringLiteral("TNo")).toString(), QStringLiteral("13"));
    // Row 1 in account order is 11, and the lines grid follows it.
    child<DataGrid>(*f, "tdbGrid")->setCurrentCell(1, 3);
    EXPECT_EQ(splits->Value(QStringLiteral("TNo")).toString(), QStringLiteral("11"));
}

// With an empty batch, the actions that need a transaction are disabled, while tag stays enabled.
TEST_F(BatchesFormTest, EmptyBatchDisablesEditDeleteRunAndShowsZeroTotals)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    EXPECT_TRUE(button(*f, "Toolbar", "Edit")->isEnabled());
    choose(*f, QStringLiteral("Empty"));
    EXPECT_FALSE(button(*f, "Toolbar", "Edit")->isEnabled());
    EXPECT_FALSE(button(*f, "Toolbar", "Delete")->isEnabled());
    EXPECT_FALSE(button(*f, "BatchToolbar", "Run")->isEnabled());
    EXPECT_TRUE(button(*f, "Toolbar", "tag")->isEnabled());
    EXPECT_EQ(child<DataControl>(*f, "datSplits")->RecordCount(), 0);
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R0.00/Credits R0.00   "));
    // A double-click on an empty list does nothing.
    Q_EMIT child<DataGrid>(*f, "tdbGrid")->DblClick();
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Tag all counts every transaction: debits 100 + 25 = 125, credits 40 + 5 = 45. After untag all, a
// double-click in column 0 toggles only 14, a credit of 5. Flip then inverts every tag, leaving
// all but 14 tagged: debits 125 and credits 40.
TEST_F(BatchesFormTest, TotalsFollowEveryTagChangeAtOnce)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    button(*f, "Toolbar", "tag")->trigger();
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R125.00/Credits R45.00   "));
    button(*f, "Toolbar", "untag")->trigger();
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R0.00/Credits R0.00   "));
    doubleClick(*f, QStringLiteral("14"), 0);
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R0.00/Credits R5.00   "));
    EXPECT_EQ(current(*f), QStringLiteral("14"));
    button(*f, "Toolbar", "flip")->trigger();
    EXPECT_EQ(totals(*f), QStringLiteral("Debits R125.00/Credits R40.00   "));
    // The flip is stored at once, not only shown.
    EXPECT_EQ(rows(QStringLiteral("SELECT Post FROM BatchTransactions WHERE TNo = '14'")), QStringList{QStringLiteral("False")});
}

// A tag the file refuses says the toolbar's own text, with the file's reason beside it, and
// stores nothing.
TEST_F(BatchesFormTest, ATagTheFileRefusesSaysChooseABatchWithTheReason)
{
    // The lock is held only for the tag inside this block, and the destructor releases it before
    // the checks.
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    const QStringList before = rows(QStringLiteral("SELECT TNo, Post FROM BatchTransactions ORDER BY TNo"));
    {
        WriteLock lock(MainDatabase->Name(), true);
        button(*f, "Toolbar", "tag")->trigger();
    }
    ASSERT_EQ(m_boxes.prompts().size(), 1);
    // The toolbar's text comes first, then the database's reason on its own line.
    EXPECT_EQ(m_boxes.prompts()[0], QStringLiteral("First choose a batch\n"
                                                   "Could not update; currently locked by another session on this machine."));
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo, Post FROM BatchTransactions ORDER BY TNo")), before);
}

TEST_F(BatchesFormTest, DocumentNumberDoubleClickSetsEmptiesOrKeeps)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    // Sorting by detail first shows that storing a document number brings the list back to account
    // order.
    Q_EMIT child<DataGrid>(*f, "tdbGrid")->HeadClick(6); // sorted by detail first
    auto docNo = [] { return rows(QStringLiteral("SELECT DocNo FROM BatchTransactions WHERE TNo = '10'")).value(0); };

    // The apostrophe checks that the typed value is stored exactly as typed.
    m_boxes.answerInput(QStringLiteral("O'Brien-000001"));
    // Column 2 opens the document-number input, limited to 15 characters and starting empty.
    doubleClick(*f, QStringLiteral("10"), 2);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Type document no"));
    EXPECT_EQ(m_boxes.shown().back().maxLength, 15);
    EXPECT_EQ(m_boxes.shown().back().defaultText, QString());
    EXPECT_EQ(docNo(), QStringLiteral("O'Brien-000001"));
    EXPECT_EQ(current(*f), QStringLiteral("10")) << "the same transaction stays current";
    EXPECT_EQ(listed(*f), (QStringList{"13", "11", "10", "14", "12"})) << "back in account order";

    // nullopt stands for Cancel in the input box.
    m_boxes.answerInput(std::nullopt);
    doubleClick(*f, QStringLiteral("10"), 2);
    EXPECT_EQ(docNo(), QStringLiteral("O'Brien-000001")) << "Cancel keeps it";

    m_boxes.answerInput(QString());
    doubleClick(*f, QStringLiteral("10"), 2);
    EXPECT_EQ(docNo(), QString()) << "an empty OK empties it";
    // Each scripted answer must have been used, so no prompt was skipped.
    EXPECT_TRUE(m_boxes.allAnswersUsed());
}

// Return in Text1 moves to the first transaction whose member number equals the text exactly, in
// the current order.
TEST_F(BatchesFormTest, MemberSearchFindsTheFirstInThePresentOrderOrBeeps)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    auto* text1 = child<QLineEdit>(*f, "Text1");
    text1->setText(QStringLiteral("M1"));
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(current(*f), QStringLiteral("10")) << "account order: 10 before 12";

    // Column 5 sorts by amount, so 12 (25) now comes before 10 (100).
    Q_EMIT child<DataGrid>(*f, "tdbGrid")->HeadClick(5);
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(current(*f), QStringLiteral("12")) << "amount order: 25 before 100";
    EXPECT_EQ(m_beeps, 0);

    // Lower-case "m1" matches nothing, so the search beeps and leaves the first listed row
    // current.
    text1->setText(QStringLiteral("m1"));
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(m_beeps, 1) << "the number must match exactly";
    EXPECT_EQ(current(*f), listed(*f).first());
}

TEST_F(BatchesFormTest, CreditsShowRedWithCRAndAmountSortPutsThemFirst)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    auto* grid = child<DataGrid>(*f, "tdbGrid");
    // Ascending amount order: -40 (11), -5 (14), 0 (13), 25 (12), 100 (10).
    Q_EMIT grid->HeadClick(5);
    EXPECT_EQ(listed(*f), (QStringList{"11", "14", "13", "12", "10"}));
    // Runs the grid's style hook for column 5 of a row and returns the text colour it set.
    auto styleOf = [grid](int row) {
        GridBase::CellStyle style;
        grid->cellStyleHook()(row, 5, style);
        return style.fore;
    };
    // The cell holds a Currency value; the raw value is compared so no rounding can hide a
    // difference.
    EXPECT_EQ(grid->Value(0, 5).value<Currency>(), Currency::fromRaw(-400000));
    grid->setCurrentCell(0, 5);
    EXPECT_EQ(grid->Text(5), QStringLiteral("40.00 CR"));
    // A credit shows red with "CR" and a zero shows black with no suffix; a debit shows "DR".
    EXPECT_EQ(styleOf(0), QColor(255, 0, 0));
    grid->setCurrentCell(2, 5);
    EXPECT_EQ(grid->Text(5), QStringLiteral("0.00"));
    EXPECT_EQ(styleOf(2), QColor(0, 0, 0));
    grid->setCurrentCell(4, 5);
    EXPECT_EQ(grid->Text(5), QStringLiteral("100.00 DR"));
}

// The first add proposes "New batch name" with a 50-character limit and takes number 4. Adding the
// same name again is refused without using a number. A cancelled input then adds nothing, which
// leaves four batches.
TEST_F(BatchesFormTest, AddingTheProposedNameTwiceSaysItExists)
{
    auto f = open();
    m_boxes.answerInput(QStringLiteral("New batch name"));
    button(*f, "BatchToolbar", "Add")->trigger();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().defaultText, QStringLiteral("New batch name"));
    EXPECT_EQ(m_boxes.shown().front().maxLength, 50);
    EXPECT_EQ(child<DataControl>(*f, "datBatches")->RecordCount(), 3) << "the new batch is listed";

    m_boxes.answerInput(QStringLiteral("New batch name"));
    button(*f, "BatchToolbar", "Add")->trigger();
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Name already exists"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BATCH'")), QStringList{QStringLiteral("4")});

    m_boxes.answerInput(std::nullopt);
    button(*f, "BatchToolbar", "Add")->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Batches")), QStringList{QStringLiteral("4")});
}

// The name box's limit follows the width of the BatchName column, so a narrower column gives a
// smaller limit.
TEST_F(BatchesFormTest, TheNameBoxTakesNoMoreThanTheColumnHolds)
{
    // A file whose name column is narrower than the name the window would take.
    for (const char* sql : {"DROP TABLE Batches", "CREATE TABLE Batches (BatchNo TEXT(20) CONSTRAINT PK_Batches PRIMARY KEY, "
                                                   "BatchName TEXT(30), LastPost DATETIME, ControlAccount TEXT(7))"})
        MainDatabase->Execute(QString::fromLatin1(sql), {}, dbFailOnError);
    auto f = open();
    m_boxes.answerInput(std::nullopt);
    button(*f, "BatchToolbar", "Add")->trigger();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().maxLength, 30);
}

// "debit ORDERS" matches batch 3 regardless of case, even though that batch is not listed here, so
// the rename is refused.
TEST_F(BatchesFormTest, RenamingToATakenNameKeepsTheOldOne)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    m_boxes.answerInput(QStringLiteral("debit ORDERS"));
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_EQ(m_boxes.shown().front().defaultText, QStringLiteral("Monthly"));
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Name already exists"));
    m_boxes.answerInput(QStringLiteral("Month end"));
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName FROM Batches WHERE BatchNo = '1'")), QStringList{QStringLiteral("Month end")});
    // A successful rename keeps batch 1 current.
    EXPECT_EQ(child<DataControl>(*f, "datBatches")->Value(QStringLiteral("BatchNo")).toString(), QStringLiteral("1"));
}

// No keeps everything. Yes deletes the batch's five transactions and their lines, leaving only
// Empty listed.
TEST_F(BatchesFormTest, DeletingABatchAfterYesRemovesItsTransactions)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    m_boxes.answerMsgBox(BoxCodes::No);
    button(*f, "BatchToolbar", "Delete")->trigger();
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::YesNoQuestion);
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM BatchTransactions")), QStringList{QStringLiteral("5")});
    m_boxes.answerMsgBox(BoxCodes::Yes);
    button(*f, "BatchToolbar", "Delete")->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM BatchTransactions")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM BatchTLines")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(child<DataControl>(*f, "datBatches")->RecordCount(), 1);
}

// With the ordinary batches gone, tag and Receipt ask for a batch, while the batch toolbar's
// Delete and Edit stay silent.
TEST_F(BatchesFormTest, WithoutABatchTheTransactionButtonsAskForOne)
{
    exec(QStringLiteral("DELETE * FROM Batches WHERE BatchNo IN ('1', '2')"));
    auto f = open();
    button(*f, "Toolbar", "tag")->trigger();
    button(*f, "Toolbar", "Receipt")->trigger();
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"First choose a batch", "First choose a batch"}));
    button(*f, "BatchToolbar", "Delete")->trigger();
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_EQ(m_boxes.shown().size(), 2u) << "no batch, nothing to change";
}

TEST_F(BatchesFormTest, NewAndChangedTransactionsGoThroughTheBatchDialog)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    QStringList opened;
    // Records the title of each entry dialog and rejects it, so nothing is saved.
    EntryServices::setModalRunner([&opened](QDialog& dialog) {
        dialog.show();
        opened << (qobject_cast<frmBatchTransaction*>(&dialog) ? dialog.windowTitle() : QString());
        dialog.reject();
        return 0;
    });
    button(*f, "Toolbar", "Deposit")->trigger();
    // Double-clicking an existing receipt opens it as "Receipt".
    doubleClick(*f, QStringLiteral("11"), 4);
    EXPECT_EQ(opened, (QStringList{"Deposit", "Receipt"}));

    m_boxes.answerMsgBox(BoxCodes::Yes);
    // Makes 11 current before Delete, which Yes confirms.
    child<DataGrid>(*f, "tdbGrid")->setCurrentCell(listed(*f).indexOf(QStringLiteral("11")), 1);
    button(*f, "Toolbar", "Delete")->trigger();
    // 11 is gone from the list and its lines are gone from the database.
    EXPECT_EQ(listed(*f), (QStringList{"13", "10", "14", "12"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM BatchTLines WHERE TNo = '11'")), QStringList{QStringLiteral("0")});
}

} // namespace

namespace {

// Run opens the run window for batch 1, and clicking cmdRun posts the three tagged transactions
// (10, 11, 13). It shows one modal preview and writes the new last run to the batch, which stays
// current.
TEST_F(BatchesFormTest, RunOpensTheRunForTheCurrentBatchAndListsItsNewLastRun)
{
    PreviewWatcher previews;
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    QString caption;
    // Checks the run window's type and options, then runs it as a person clicking cmdRun would.
    EntryServices::setModalRunner([&caption](QDialog& shown) {
        auto* dialog = qobject_cast<frmPostBatch*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->RunOptions().batchNo, QStringLiteral("1"));
        EXPECT_EQ(dialog->RunOptions().batchName, QStringLiteral("Monthly"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
        return dialog->result();
    });
    button(*f, "BatchToolbar", "Run")->trigger();

    EXPECT_EQ(caption, QStringLiteral("Batch run"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Transactions")), QStringList{"3"}) << "the three tagged ones";
    ASSERT_EQ(previews.shown().size(), 1u);
    EXPECT_TRUE(previews.shown()[0].modal);
    EXPECT_EQ(previews.shown()[0].title, QStringLiteral("Batch run - Monthly 15/06/2024"));
    EXPECT_EQ(child<DataControl>(*f, "datBatches")->Value(QStringLiteral("LastPost")).toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(child<DataControl>(*f, "datBatches")->Value(QStringLiteral("BatchNo")).toString(), QStringLiteral("1"));
}

// A batch with transactions shows one modal preview. An empty batch shows a box instead, and the
// preview count stays at one.
TEST_F(BatchesFormTest, PrintShowsTheCurrentBatchOrSaysItIsEmpty)
{
    PreviewWatcher previews;
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    button(*f, "BatchToolbar", "Print")->trigger();
    ASSERT_EQ(previews.shown().size(), 1u);
    EXPECT_TRUE(previews.shown()[0].modal);
    choose(*f, QStringLiteral("Empty"));
    button(*f, "BatchToolbar", "Print")->trigger();
    EXPECT_EQ(previews.shown().size(), 1u);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("No batch selected or no transactions in batch"));
}

// Another program holds the file while the window reads again: the batch, its transactions,
// their lines, the totals and the buttons stay as they were, on the rows they stood on.
struct RefusedBatchRead
{
    // Test-instance name.
    const char* name;
    // Where the refused read comes: moving to another batch, moving to another transaction, after
    // an entry dialog closes, or inside the dialog's own load.
    enum { AnotherBatchChosen, AnotherTransactionChosen, EntryDialogClosed, EntryDialogRefusedAtItsLoad } act;
};

// Lets gtest print a parameter by its name.
void PrintTo(const RefusedBatchRead& c, std::ostream* out)
{
    *out << c.name;
}

class BatchesRefusedReadTest : public BatchesFormTest, public ::testing::WithParamInterface<RefusedBatchRead>
{
protected:
    // Does what reads again, with the file held by another program where the read comes.
    void act(frmBatches& f)
    {
        // The lock is kept in m_lock so it lasts past this lambda until it is reset below.
        const auto hold = [this] { m_lock = std::make_unique<WriteLock>(MainDatabase->Name(), true); };
        switch (GetParam().act) {
        case RefusedBatchRead::AnotherBatchChosen:
            hold();
            // Row 0 of the batch grid is Empty.
            child<DataGrid>(f, "TDBGBatches")->setCurrentCell(0, 0); // Empty
            break;
        case RefusedBatchRead::AnotherTransactionChosen:
            hold();
            // Row 3 in account order is 14.
            child<DataGrid>(f, "tdbGrid")->setCurrentCell(3, 1);
            break;
        case RefusedBatchRead::EntryDialogClosed:
            // The lock is taken inside the runner, so the dialog is not blocked and only the
            // manager's re-read after it closes is refused.
            EntryServices::setModalRunner([hold](QDialog& dialog) {
                hold();
                dialog.reject();
                return 0;
            });
            button(f, "Toolbar", "Edit")->trigger();
            break;
        case RefusedBatchRead::EntryDialogRefusedAtItsLoad:
            // The dialog's own load says so and closes; the window reads nothing again.
            hold();
            button(f, "Toolbar", "Edit")->trigger();
            break;
        }
        // Released before the checks so they read the file freely.
        m_lock.reset();
    }

    std::unique_ptr<WriteLock> m_lock;
};

const RefusedBatchRead RefusedBatchReads[] = {{"AnotherBatchChosen", RefusedBatchRead::AnotherBatchChosen},
                                              {"AnotherTransactionChosen", RefusedBatchRead::AnotherTransactionChosen},
                                              {"EntryDialogClosed", RefusedBatchRead::EntryDialogClosed},
                                              {"EntryDialogRefusedAtItsLoad", RefusedBatchRead::EntryDialogRefusedAtItsLoad}};

TEST_P(BatchesRefusedReadTest, KeepsWhatTheWindowShows)
{
    auto f = open();
    choose(*f, QStringLiteral("Monthly"));
    // Row 2 in account order is 10.
    child<DataGrid>(*f, "tdbGrid")->setCurrentCell(2, 1);
    ASSERT_EQ(current(*f), QStringLiteral("10"));
    const QString shownTotals = totals(*f);
    auto* splits = child<DataControl>(*f, "datSplits");
    act(*f);

    EXPECT_EQ(child<DataControl>(*f, "datBatches")->Value(QStringLiteral("BatchName")).toString(), QStringLiteral("Monthly"));
    // The batch grid still stands on Monthly's row.
    EXPECT_EQ(child<DataGrid>(*f, "TDBGBatches")->Row(), 1);
    EXPECT_EQ(listed(*f), (QStringList{"13", "11", "10", "14", "12"}));
    EXPECT_EQ(current(*f), QStringLiteral("10"));
    EXPECT_EQ(child<DataGrid>(*f, "tdbGrid")->Row(), 2);
    EXPECT_EQ(splits->Value(QStringLiteral("TNo")).toString(), QStringLiteral("10"));
    EXPECT_EQ(totals(*f), shownTotals);
    for (const auto& [bar, key] : {std::pair{"Toolbar", "Edit"}, {"Toolbar", "Delete"}, {"BatchToolbar", "Run"}})
        EXPECT_TRUE(button(*f, bar, key)->isEnabled()) << key;
    // Exactly one critical box, whichever way the read came.
    ASSERT_EQ(m_boxes.shown().size(), 1u) << "the refusal, said once: " << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);

    // The file free, the window moves and reads again.
    choose(*f, QStringLiteral("Empty"));
    EXPECT_TRUE(listed(*f).isEmpty());
    EXPECT_FALSE(button(*f, "Toolbar", "Edit")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchesRefusedReadTest, ::testing::ValuesIn(RefusedBatchReads), CaseName());

} // namespace
