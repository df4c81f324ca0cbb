/*
 * Drives the batch transaction dialog through its widgets and checks what it stores in
 * BatchTransactions and BatchTLines and which boxes it shows. The fixture adds a debit-order
 * control account, batch 7, a member in a ward and a work date in the financial year. The dialog
 * is opened new or for edit: the setters run before show, and the caller owns the dialog. Some
 * tests hold a write lock on the database file so that a read or a save fails. Others compare
 * every stored row before and after, to show that a failed or cancelled step left the tables
 * alone.
 */
#include "CaseName.h"
#include "EntryFixture.h"
#include "WriteLock.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmBatchTransaction.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The debit-order control account, the two income accounts that pledges and splits use, and the
// batch that every dialog and stored row belongs to.
const QString Control = QStringLiteral("010.001");
const QString Off = QStringLiteral("003.001");
const QString Thanks = QStringLiteral("003.002");
const QString Batch = QStringLiteral("7");

class BatchTransactionTest : public EntryFixture
{
protected:
    BatchTransactionTest()
    {
        smallBooks();
        TestBooks()
            .addAccount(TestBooks::charted({.accNo = "010.000", .name = "Debit orders",
                                            .type = AccountType::BalanceSheet}))
            .addAccount(TestBooks::charted({.accNo = Control, .name = "Debit order receipts",
                                            .type = AccountType::Cash}));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, 'Monthly')"), {Batch});
        // Member M1 in ward W4 is what the picker returns and what every stored row carries.
        TestBooks().addMember({.memberNo = "M1", .name = "Botha, A", .ward = "W4"});
        // The financial year starts in March; the work date is in May: the third month.
        WorkCalendar.setFirstMonthOfFinYear(3);
        WorkCalendar.setCurrentDate(QDate(2024, 5, 15));
    }

    // Type, batch, mode and control account are all set before show, so the dialog opens with
    // them; a test keeps the dialog alive through the returned pointer.
    std::unique_ptr<frmBatchTransaction> openNew(const QString& type, const QString& controlAcc)
    {
        auto d = std::make_unique<frmBatchTransaction>();
        d->setTType(type);
        d->setBatchNo(Batch);
        d->setMode(frmBatchTransaction::NewMode);
        d->setControlAcc(controlAcc);
        d->show();
        return d;
    }
    // Edit mode reads transaction tNo; the control account is empty unless one is given.
    std::unique_ptr<frmBatchTransaction> openEdit(const QString& tNo, const QString& controlAcc = QString())
    {
        auto d = std::make_unique<frmBatchTransaction>();
        d->setBatchNo(Batch);
        d->setTNo(tNo);
        d->setMode(frmBatchTransaction::EditMode);
        d->setControlAcc(controlAcc);
        d->show();
        return d;
    }
    // A stored batch transaction with its lines (account, amount).
    static void store(const QString& tNo, const QString& type, const QString& docNo, bool post,
                      const std::vector<std::pair<QString, double>>& lines)
    {
        // Every stored row has the same detail, note, member and ward, which the edit tests read
        // back from the dialog; Post is stored as given.
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk) "
                            "VALUES (?, ?, ?, ?, ?, 'Botha, A', 'note', 'M1', 'W4')"),
             {post, Batch, tNo, type, docNo});
        // TSeq counts from 0 in the order the lines are given, which is the order linesOf reads
        // them back in.
        int seq = 0;
        for (const auto& [accNo, amount] : lines)
            exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                 {tNo, seq++, accNo, amount});
    }
    // Year 0 is this year and 1 the next. The month amounts are "1", m3 and "2" after the first
    // entry. With the year starting in March and the work date in May, m3 is the current month's
    // amount, which the promises button takes.
    static void pledge(const QString& memberNo, int year, const QString& accNo, const char* m3)
    {
        TestBooks().addPledge({.memberNo = memberNo, .year = year, .accNo = accNo,
                               .months = {TestBooks::Amount(), "1", m3, "2"}});
    }
    // Everything stored of the batch tables, to compare before and after.
    static QStringList stored()
    {
        // The inner join leaves out a transaction that has no lines, so such a row would not show
        // in the comparison.
        return rows(QStringLiteral("SELECT T.TNo, Post, BatchNo, TType, DocNo, TDetail, Notes, LidNr, Wyk, TSeq, AccNo, Amount "
                                   "FROM BatchTransactions AS T INNER JOIN BatchTLines AS L ON T.TNo = L.TNo "
                                   "ORDER BY T.TNo, TSeq"));
    }
    static QStringList linesOf(const QString& tNo)
    {
        return rows(QStringLiteral("SELECT AccNo, Amount FROM BatchTLines WHERE TNo = ? ORDER BY TSeq"), {tNo});
    }
    static QLineEdit* box(frmBatchTransaction& d, const char* name) { return child<QLineEdit>(d, QString::fromLatin1(name)); }
    static QPushButton* button(frmBatchTransaction& d, const char* name)
    {
        return child<QPushButton>(d, QString::fromLatin1(name));
    }
    static UnboundGrid* grid(frmBatchTransaction& d, const char* name) { return child<UnboundGrid>(d, QString::fromLatin1(name)); }
    static void save(frmBatchTransaction& d) { button(d, "cmdPost")->click(); }
};

TEST_F(BatchTransactionTest, ControlAccountFillsAndLocksTheMainLineAndRestrictsThePicker)
{
    auto d = openNew(QStringLiteral("R"), Control);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Receipt"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 0).toString(), Control);
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 1).toString(), QStringLiteral("Debit order receipts"));
    UnboundGrid* main = grid(*d, "TDBGMain");
    EXPECT_TRUE(main->column(0).locked);
    EXPECT_TRUE(main->column(1).locked);
    EXPECT_FALSE(main->hasButton(0));
    // With a control account there is no document number box and no label for it, and no date
    // control exists at all.
    EXPECT_FALSE(box(*d, "txtDocNo")->isVisible());
    EXPECT_FALSE(child<QWidget>(*d, QStringLiteral("Label1(1)"))->isVisible());
    EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("DTDate")), nullptr);

    // The installed picker records the flag the dialog passes and always returns M1, so the test
    // can see which list was asked for.
    bool onlyDebitOrders = false;
    EntryServices::setMemberPicker([&onlyDebitOrders](QWidget*, bool only) {
        onlyDebitOrders = only;
        return EntryServices::PickedMember{QStringLiteral("M1"), QStringLiteral("Botha, A"), QStringLiteral("W4")};
    });
    button(*d, "cmdShowMember")->click();
    EXPECT_TRUE(onlyDebitOrders);
    EXPECT_EQ(box(*d, "txtMemberNo")->text(), QStringLiteral("M1"));

    // Without a control account the main line is free and the picker lists every member.
    auto free = openNew(QStringLiteral("J"), QString());
    EXPECT_TRUE(grid(*free, "TDBGMain")->hasButton(0));
    EXPECT_FALSE(grid(*free, "TDBGMain")->column(0).locked);
    button(*free, "cmdShowMember")->click();
    EXPECT_FALSE(onlyDebitOrders);
}

TEST_F(BatchTransactionTest, PromisesFillTheSplitsFromTheMonthOfTheFinancialYear)
{
    pledge(QStringLiteral("M1"), 0, Off, "100");
    pledge(QStringLiteral("M1"), 0, Thanks, "50");
    pledge(QStringLiteral("M1"), 1, QStringLiteral("004.001"), "999"); // next year's: not taken
    auto d = openNew(QStringLiteral("R"), Control);
    box(*d, "txtMemberNo")->setText(QStringLiteral("M1"));
    button(*d, "cmdPromises")->click();

    const GridArray& splits = *d->Entry().Splits();
    // Two current pledges give two splits, 100 and 50, held raw as 1000000 and 500000; the main
    // line takes their total of 150, raw 1500000.
    ASSERT_EQ(splits.Count(), 2);
    EXPECT_EQ(splits.Value(0, 0).toString(), Off);
    EXPECT_EQ(splits.Value(0, 1).toString(), QStringLiteral("Offerings"));
    EXPECT_EQ(splits.Value(0, 2).value<Currency>(), Currency::fromRaw(1000000));
    EXPECT_EQ(splits.Value(1, 2).value<Currency>(), Currency::fromRaw(500000));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).value<Currency>(), Currency::fromRaw(1500000));
    EXPECT_FALSE(button(*d, "cmdPromises")->isEnabled());

    // Enter in the member box takes the member, so the saved row carries M1 and ward W4.
    box(*d, "txtMemberNo")->setFocus();
    QTest::keyClick(box(*d, "txtMemberNo"), Qt::Key_Return);
    save(*d);
    // The save shows only its saved notice; no other box may come up.
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Transaction saved")});
    const QString tNo = scalar(QStringLiteral("SELECT TNo FROM BatchTransactions")).toString();
    // The control line holds the total as a debit and each split holds its pledge negated, so the
    // lines add up to zero: 150 - 100 - 50.
    EXPECT_EQ(linesOf(tNo), (QStringList{"010.001|150", "003.001|-100", "003.002|-50"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Post, BatchNo, TType, LidNr, Wyk, DocNo FROM BatchTransactions")),
              QStringList{QStringLiteral("True|7|R|M1|W4|")});
    EXPECT_TRUE(button(*d, "cmdPromises")->isEnabled()) << "the next entry may use promises again";
}

struct NoPromiseCase
{
    const char* name;
    const char* memberNo;
};

class NoPromises : public BatchTransactionTest, public ::testing::WithParamInterface<NoPromiseCase>
{
};

TEST_P(NoPromises, SayNoPromisesMadeAndChangeNothing)
{
    pledge(QStringLiteral("M1"), 1, Off, "100"); // only next year's
    auto d = openNew(QStringLiteral("R"), Control);
    box(*d, "txtMemberNo")->setText(QString::fromLatin1(GetParam().memberNo));
    // A split chosen beforehand, so the test can see that the no-promise answer leaves the grid
    // exactly as it was.
    d->Entry().Splits()->setValue(0, 0, Thanks);
    button(*d, "cmdPromises")->click();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().prompt, QStringLiteral("No promises made"));
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Information);
    EXPECT_EQ(d->Entry().Splits()->Count(), 1);
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), Thanks);
    EXPECT_TRUE(button(*d, "cmdPromises")->isEnabled());
}

// A quote inside the number still finds no pledges and gives the same Information box, not a
// database error.
INSTANTIATE_TEST_SUITE_P(Members, NoPromises,
                         ::testing::Values(NoPromiseCase{"EmptyMemberBox", ""}, NoPromiseCase{"OnlyNextYearsPledges", "M1"},
                                           NoPromiseCase{"QuoteInTheNumber", "M1' OR ''='"}),
                         CaseName());

TEST_F(BatchTransactionTest, PromisesFromAFileHeldByAnotherProgramGiveTheMessageAndChangeNothing)
{
    pledge(QStringLiteral("M1"), 0, Off, "100");
    auto d = openNew(QStringLiteral("R"), Control);
    box(*d, "txtMemberNo")->setText(QStringLiteral("M1"));
    d->Entry().Splits()->setValue(0, 0, Thanks);
    {
        // The lock lasts only for the click, so the pledge read fails while the dialog stays open
        // and can be tried again afterwards.
        WriteLock lock(m_db.path(), true);
        button(*d, "cmdPromises")->click();
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_FALSE(m_boxes.shown().front().prompt.isEmpty()) << "the engine's message";
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Critical);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Entry().Splits()->Count(), 1);
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), Thanks);
    EXPECT_TRUE(button(*d, "cmdPromises")->isEnabled()) << "to be tried again";
}

TEST_F(BatchTransactionTest, OpeningOnAFileHeldByAnotherProgramGivesTheMessageAndCloses)
{
    std::unique_ptr<frmBatchTransaction> d;
    {
        WriteLock lock(m_db.path(), true);
        d = openNew(QStringLiteral("R"), Control);
    }
    // Events are processed before the checks, so the refusal made while opening has shown its box
    // and closed the dialog.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Critical);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM BatchTransactions")).toInt(), 0);
}

TEST_F(BatchTransactionTest, EditOfATransactionThatCannotBeReadGivesTheMessageAndCloses)
{
    store(QStringLiteral("5"), QStringLiteral("R"), QStringLiteral("R1"), false, {{Control, 20}, {Off, -20}});
    const QStringList before = stored();
    std::vector<std::unique_ptr<frmBatchTransaction>> dialogs;
    {
        // Held by another program while the dialog reads.
        WriteLock lock(m_db.path(), true);
        dialogs.push_back(openEdit(QStringLiteral("5")));
    }
    // Gone since the list was shown.
    dialogs.push_back(openEdit(QStringLiteral("7")));
    QCoreApplication::processEvents();

    ASSERT_EQ(m_boxes.shown().size(), 2u);
    // Each of the two failed opens shows one Critical box, in order, closes rejected and reports
    // LoadRefused.
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_boxes.shown()[i].style, BoxCodes::Critical);
        EXPECT_FALSE(dialogs[i]->isVisible()) << "nothing was read to edit";
        EXPECT_EQ(dialogs[i]->result(), QDialog::Rejected);
        EXPECT_TRUE(dialogs[i]->LoadRefused()) << "its caller reads nothing again";
    }
    EXPECT_EQ(stored(), before);
}

struct NoSplitCase
{
    const char* name;
    const char* main;
    const char* message;
};

class NoSplits : public BatchTransactionTest, public ::testing::WithParamInterface<NoSplitCase>
{
};

TEST_P(NoSplits, DeletingTheOnlySplitIsAllowedAndTheSaveRefused)
{
    auto d = openNew(QStringLiteral("R"), Control);
    // An empty main amount gives only "No splits"; a main amount of 10 also fails the total check,
    // and the two messages are joined with AND on a new line.
    d->Entry().MainLine()->setValue(0, 2, QString::fromLatin1(GetParam().main));
    grid(*d, "TDBGSplits")->setCurrentCell(0, 0);
    button(*d, "cmdDelLine")->click();
    EXPECT_EQ(d->Entry().Splits()->Count(), 0);
    save(*d);
    EXPECT_EQ(m_boxes.prompts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM BatchTransactions")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, NoSplits,
    ::testing::Values(NoSplitCase{"ZeroMainAmount", "", "No splits"},
                      NoSplitCase{"MainAmountJoinsTheTotalMessage", "10",
                                  "No splits\r\nAND Total of splits does not match main amount, it should be R0.00"}),
    CaseName());

TEST_F(BatchTransactionTest, SavedEditReplacesTheTransactionTaggedWithItsDocumentNumber)
{
    // Cheque type with a quote in its document number, stored unposted; the BTNO serial set to 5
    // makes the save draw 6.
    store(QStringLiteral("5"), QStringLiteral("C"), QStringLiteral("D'1"), false, {{QStringLiteral("005.012"), -30}, {Off, 30}});
    exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '5' WHERE KeyName = 'BTNO'"));
    auto d = openEdit(QStringLiteral("5"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cheque"));
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("optCR"))->isChecked());
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Botha, A"));
    EXPECT_EQ(box(*d, "txtNotes")->text(), QStringLiteral("note"));
    EXPECT_EQ(d->ChosenWyk(), QStringLiteral("W4"));
    EXPECT_FALSE(button(*d, "cmdPromises")->isEnabled());
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("45"));
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("45"));
    save(*d);

    // A saved edit closes the dialog and reports Stored.
    EXPECT_FALSE(d->isVisible()) << "a saved edit closes";
    EXPECT_TRUE(d->Stored());
    // The save writes a new row under 6, posted, with the same document number and member, and
    // removes the lines of 5.
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo, Post, DocNo, TDetail, LidNr, Wyk FROM BatchTransactions")),
              QStringList{QStringLiteral("6|True|D'1|Botha, A|M1|W4")});
    EXPECT_EQ(linesOf(QStringLiteral("6")), (QStringList{"005.012|-45", "003.001|45"}));
    EXPECT_TRUE(linesOf(QStringLiteral("5")).isEmpty());
}

TEST_F(BatchTransactionTest, CancelledEditLeavesTheTransaction)
{
    store(QStringLiteral("5"), QStringLiteral("R"), QStringLiteral("R1"), false, {{Control, 20}, {Off, -20}});
    const QStringList before = stored();
    auto d = openEdit(QStringLiteral("5"));
    // Changes a save would take, so a cancel that saved would show.
    box(*d, "txtDetail")->setText(QStringLiteral("changed"));
    box(*d, "txtNotes")->setText(QStringLiteral("changed"));
    button(*d, "cmdCancel")->click();
    // Cancel stores nothing even with changed text, and does not report Stored.
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->Stored());
}

TEST_F(BatchTransactionTest, FailedSaveOfAnEditKeepsTheStoredTransactionAndTheEntry)
{
    store(QStringLiteral("5"), QStringLiteral("R"), QStringLiteral("R1"), false, {{Control, 20}, {Off, -20}});
    // The number the save draws is taken: the engine refuses the new row.
    store(QStringLiteral("9"), QStringLiteral("J"), QStringLiteral("J1"), true, {{Off, 0}});
    // With the serial at 8 the save draws 9, which transaction 9 already holds, so the insert is
    // refused.
    exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '8' WHERE KeyName = 'BTNO'"));
    const QStringList before = stored();
    auto d = openEdit(QStringLiteral("5"));
    box(*d, "txtDetail")->setText(QStringLiteral("changed"));
    save(*d);

    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Critical);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("changed"));
    // A transaction level of 0 means the failed save left no database transaction open on the
    // workspace.
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_FALSE(d->Stored());
}

TEST_F(BatchTransactionTest, EditedDebitOrderReceiptHasAFreeMainAccount)
{
    store(QStringLiteral("5"), QStringLiteral("R"), QString(), true, {{Control, 20}, {Off, -20}});
    // Opened for edit with the control account, the main line is still filled from the stored line
    // but stays unlocked, unlike in a new entry.
    auto d = openEdit(QStringLiteral("5"), Control);
    UnboundGrid* main = grid(*d, "TDBGMain");
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 0).toString(), Control);
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 1).toString(), QStringLiteral("Debit order receipts"));
    EXPECT_TRUE(main->hasButton(0));
    EXPECT_FALSE(main->column(0).locked);
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("optDR"))->isChecked());
}

TEST_F(BatchTransactionTest, PledgeOnAMissingAccountIsRefusedAtTheSave)
{
    // A pledge on an account that is not in the chart still fills a split, with an empty name
    // column; the save then refuses it, naming the split's row.
    pledge(QStringLiteral("M1"), 0, QStringLiteral("099.099"), "25");
    auto d = openNew(QStringLiteral("R"), Control);
    box(*d, "txtMemberNo")->setText(QStringLiteral("M1"));
    button(*d, "cmdPromises")->click();
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), QStringLiteral("099.099"));
    EXPECT_EQ(d->Entry().Splits()->Value(0, 1).toString(), QString());
    save(*d);
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("'099.099' is an invalid account number (split, row 1)")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM BatchTransactions")).toInt(), 0);
}

TEST_F(BatchTransactionTest, KeepDetailKeepsControlAccountSplitsAndNote)
{
    auto d = openNew(QStringLiteral("R"), Control);
    // With the detail kept, a save clears the member and the detail but keeps the note, control
    // account, main amount and splits for the next entry.
    child<QCheckBox>(*d, QStringLiteral("chkDetail"))->setChecked(true);
    box(*d, "txtNotes")->setText(QStringLiteral("monthly"));
    box(*d, "txtMemberNo")->setText(QStringLiteral("M1"));
    QTest::keyClick(box(*d, "txtMemberNo"), Qt::Key_Return);
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("30"));
    d->Entry().Splits()->setValue(0, 0, Off);
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("30"));
    save(*d);

    EXPECT_EQ(box(*d, "txtNotes")->text(), QStringLiteral("monthly"));
    EXPECT_EQ(box(*d, "txtDetail")->text(), QString());
    EXPECT_EQ(box(*d, "txtMemberNo")->text(), QString());
    EXPECT_EQ(d->ChosenMemberNo(), QString());
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 0).toString(), Control);
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QStringLiteral("30"));
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), Off);
    // The second save stores the kept entry without a member. Val(TNo) sorts by the number's
    // value, so the rows read M1|monthly, then |monthly.
    save(*d);
    EXPECT_EQ(rows(QStringLiteral("SELECT LidNr, Notes FROM BatchTransactions ORDER BY Val(TNo)")),
              (QStringList{"M1|monthly", "|monthly"}));
}

} // namespace
