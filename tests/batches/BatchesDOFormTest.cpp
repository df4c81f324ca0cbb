/*
 * Tests the debit-order batch manager and its new/edit batch dialog against a seeded database. The
 * constructor seeds four batches and one receipt, then swaps three service hooks so no dialog
 * waits for a person. The account picker pops scripted picks from m_picks. The member picker
 * records the flag it was given. The modal runner records what each dialog showed in m_opened or
 * m_entered, runs the scripted answer, and closes the dialog the way Cancel would. A test calls
 * answer() before it triggers Add or Edit, because the runner reads m_answer only when the dialog
 * opens; the destructor puts the hooks back.
 */
#include "CaseName.h"
#include "BatchFixture.h"
#include "ScriptedDialogue.h"

#include "batches/ui/frmBatchesDO.h"
#include "batches/ui/frmBatchesNewDO.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmBatchTransaction.h"
#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Fixture = BatchFixture;

// What the debit-order batch dialog showed when it opened.
struct Opened
{
    // Text of the txtNotes line edit when the dialog was shown, before any scripted answer typed
    // into it.
    QString name;
    // Text of lblControl at open; the tests expect it empty for a new batch and for a stored
    // account that cannot be found.
    QString controlName;
    // Text of lblNominated at open, read at the same moment as the control label.
    QString nominatedName;
};

// What the batch-transaction dialog was opened with.
struct Entered
{
    // Window title of the entry dialog, such as "Receipt", "Journal" or "Deposit".
    QString title;
    // Account in row 0, column 0 of the entry's main line, read after cmdShowMember was clicked.
    QString mainAcc;
    // Whether column 0 of the TDBGMain grid is locked, so the main account cannot be changed.
    bool mainLocked = false;
    // The flag the member picker received when cmdShowMember was clicked; it stays false if the
    // click never reached the picker.
    bool onlyDebitOrderMembers = false;
};

// Ordinary batches 1 "Monthly" (Null control account) and 2 "Weekly" (empty one); debit-order
// batches 3 "Debit orders" (control, nominated code 5) with receipt 20, and 4 "Annual".
class BatchesDOFormTest : public ::testing::Test
{
protected:
    // m_fixture is declared as a member, so it is fully built before this body runs and the
    // database is ready for these inserts.
    BatchesDOFormTest()
    {
        // A Null control account and an empty one (batch 2) both count as ordinary, which
        // ManagerKindTest checks.
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('1', 'Monthly', Null)"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount) VALUES ('2', 'Weekly', '')"));
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount, NominatedAccount) VALUES ('3', "
                            "'Debit orders', ?, ?)"),
             {Fixture::Control, Fixture::Nominated5});
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, ControlAccount, NominatedAccount) VALUES ('4', "
                            "'Annual', ?, ?)"),
             {Fixture::Control, Fixture::Nominated0});
        // The serial matches the highest seeded number, so the next add in either manager is
        // proposed as batch 5.
        exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '4' WHERE KeyName = 'BATCH'"));
        // Offerings account for the second line of each receipt.
        TestBooks().addAccount({.accNo = "003.001", .name = "Offerings", .numbered = false});
        // Receipt 20 is tagged (Post True) and has two lines that cancel out: +100 on the control
        // account and -100 on Offerings.
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, LidNr, TDetail) VALUES (True, '3', "
                            "'20', 'R', 'M1', 'Botha')"));
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES ('20', 0, ?, 100)"), {Fixture::Control});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES ('20', 1, '003.001', -100)"));

        // Each call consumes one queued pick. An empty queue or an empty entry returns nullopt,
        // which the dialog treats as a cancelled pick. Any other entry is fetched so the dialog
        // gets both the account number and its name.
        frmBatchesNewDO::setAccountPicker([this](QWidget*) -> std::optional<std::pair<QString, QString>> {
            const QString next = m_picks.empty() ? QString() : m_picks.front();
            if (!m_picks.empty())
                m_picks.pop_front();
            if (next.isEmpty())
                return std::nullopt;
            clsAccount account;
            account.TFetch(next);
            return std::make_pair(account.AccNo(), account.AccName());
        });
        // Records only the flag and returns an empty member, so nothing is filled into the entry.
        EntryServices::setMemberPicker([this](QWidget*, bool only) {
            m_onlyDebitOrders = only;
            return EntryServices::PickedMember{};
        });
        // Stands in for exec(): it shows the dialog so child widgets are live, inspects it by
        // type, and returns the result the dialog ended with.
        EntryServices::setModalRunner([this](QDialog& dialog) {
            dialog.show();
            if (auto* d = qobject_cast<frmBatchesNewDO*>(&dialog)) {
                // Read before m_answer runs, so this shows what the dialog loaded and not what the
                // script typed.
                m_opened.push_back({d->findChild<QLineEdit*>(QStringLiteral("txtNotes"))->text(), label(*d, "lblControl"),
                                    label(*d, "lblNominated")});
                if (m_answer)
                    m_answer(*d);
            } else if (auto* e = qobject_cast<frmBatchTransaction*>(&dialog)) {
                // Reset first, so a dialog whose member button does not call the picker is
                // recorded as false rather than keeping the last test's value.
                m_onlyDebitOrders = false;
                // Clicking the member button reaches the member picker hook, which writes the flag
                // read below.
                e->findChild<QPushButton*>(QStringLiteral("cmdShowMember"))->click();
                auto* main = e->findChild<UnboundGrid*>(QStringLiteral("TDBGMain"));
                // Row 0, column 0 of the main line is where the control account should sit for a
                // receipt.
                m_entered.push_back({e->windowTitle(), e->Entry().MainLine()->Value(0, 0).toString(), main->column(0).locked,
                                     m_onlyDebitOrders});
            }
            // Closed as Cancel closes it: nothing saved, nothing asked.
            if (auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")); cancel && dialog.isVisible())
                cancel->click();
            // Catches dialogs without a cmdCancel button and any that Cancel did not hide, so the
            // runner never leaves a dialog open.
            if (dialog.isVisible())
                dialog.reject();
            // A Save that accepted and hid the dialog is skipped by both close steps, so Accepted
            // comes back only in that case.
            return dialog.result();
        });
    }
    // The hooks capture this, so they must be cleared before the fixture dies or a later test in
    // the same process would call into a destroyed object.
    ~BatchesDOFormTest() override
    {
        EntryServices::setModalRunner({});
        EntryServices::setMemberPicker({});
        frmBatchesNewDO::setAccountPicker({});
    }

    // Positional ? parameters bind in order; dbFailOnError is passed so a failing setup statement
    // does not go unnoticed.
    static void exec(const QString& sql, const QVariantList& parameters = {})
    {
        MainDatabase->Execute(sql, parameters, dbFailOnError);
    }
    // Each row comes back as one string with its columns joined by '|', and a Null column shows as
    // empty, as in "6|".
    static QStringList rows(const QString& sql, const QVariantList& parameters = {})
    {
        return TemplateDatabase::rows(sql, parameters);
    }
    // Snapshot of the whole Batches table, compared before and after actions that must store
    // nothing.
    static QStringList batches()
    {
        return rows(QStringLiteral("SELECT BatchNo, BatchName, ControlAccount, NominatedAccount FROM Batches ORDER BY BatchNo"));
    }
    // value(0) yields an empty string if the BATCH row is missing, so a comparison fails instead
    // of crashing.
    static QString serial()
    {
        return rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'BATCH'")).value(0);
    }
    static QString label(QWidget& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    // Shown so the form loads its data before any button is triggered.
    std::unique_ptr<frmBatchesDO> open()
    {
        auto f = std::make_unique<frmBatchesDO>();
        f->show();
        return f;
    }
    // Actions are found by object name inside the named toolbar; an unknown name gives null and
    // the caller then dereferences it.
    static QAction* button(QWidget& f, const char* toolbar, const char* key)
    {
        return f.findChild<QToolBar*>(QString::fromLatin1(toolbar))->findChild<QAction*>(QString::fromLatin1(key));
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed find is reported but
    // the calling test keeps running.
    static void choose(QWidget& f, const QString& batchNo)
    {
        ASSERT_TRUE(f.findChild<DataControl*>(QStringLiteral("datBatches"))->FindFirst(QStringLiteral("BatchNo = '") + batchNo
                                                                                        + u'\''));
    }
    // The dialog's answer: the name typed (unless null), the accounts picked in turn (an empty
    // one is a cancelled pick), then Save.
    void answer(const QString& name, const QStringList& picks, const std::function<void(frmBatchesNewDO&)>& leave = {})
    {
        // Name, picks and leave are captured by value because the lambda runs later, inside the
        // modal runner, after this call has returned.
        m_answer = [this, name, picks, leave](frmBatchesNewDO& d) {
            if (!name.isNull())
                d.findChild<QLineEdit*>(QStringLiteral("txtNotes"))->setText(name);
            // Picks come in pairs: a slot word, then an account. "control" clicks cmdAccountPick_0
            // and any other word clicks cmdAccountPick_1. Each account is queued just before its
            // click so the picker pops it. For example, {"control", "", "nominated", ""} queues
            // two empty entries, giving two cancelled picks.
            for (int i = 0; i < picks.size(); i += 2) {
                m_picks.push_back(picks[i + 1]);
                d.findChild<QPushButton*>(picks[i] == QLatin1String("control") ? QStringLiteral("cmdAccountPick_0")
                                                                               : QStringLiteral("cmdAccountPick_1"))
                    ->click();
            }
            // A leave function replaces Save, so a case can end with Cancel or with closing the
            // window.
            if (leave)
                leave(d);
            else
                d.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
        };
    }

    Fixture m_fixture;
    // The one script: a second one would take every box from the fixture's.
    ScriptedDialogue& m_boxes = m_fixture.dialogs();
    // Empty means the runner only records the dialog and then cancels it.
    std::function<void(frmBatchesNewDO&)> m_answer;
    // First in, first out, matching the order of the pick clicks.
    std::deque<QString> m_picks;
    std::vector<Opened> m_opened;
    std::vector<Entered> m_entered;
    // Written by the member picker and the runner, then copied into m_entered.
    bool m_onlyDebitOrders = false;
};

// One parameter set for ManagerKindTest: a manager window, its expected title and the batch
// numbers it lists.
struct ManagerCase
{
    const char* name;
    // Returns a new window; the test takes ownership with a unique_ptr.
    std::function<QWidget*()> make;
    QString caption;
    QStringList listed; // batch numbers by name
};

class ManagerKindTest : public BatchesDOFormTest, public testing::WithParamInterface<ManagerCase>
{
};

// Each manager must list only its own kind: ordinary batches with a Null or empty control account,
// or debit-order batches with one.
TEST_P(ManagerKindTest, ListsOnlyItsOwnKind)
{
    std::unique_ptr<QWidget> f(GetParam().make());
    f->show();
    EXPECT_EQ(f->windowTitle(), GetParam().caption);
    auto* list = f->findChild<DataControl*>(QStringLiteral("datBatches"));
    QStringList listed;
    // Reads BatchNo row by row in model order, so the expected list also checks the sort.
    for (int r = 0; r < list->RecordCount(); ++r)
        listed << list->model()->value(r, QStringLiteral("BatchNo")).toString();
    EXPECT_EQ(listed, GetParam().listed);
}

const ManagerCase managerCases[] = {
    {"Ordinary", [] { return new frmBatches; }, QStringLiteral("Batches"), {"1", "2"}},
    {"DebitOrder", [] { return new frmBatchesDO; }, QStringLiteral("Debit order batches"), {"4", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Managers, ManagerKindTest, testing::ValuesIn(managerCases),
                         CaseName());

// The two managers share the BATCH serial: the debit-order add takes 5, then an ordinary add takes
// 6.
TEST_F(BatchesDOFormTest, BothKindsDrawFromTheOneSeries)
{
    auto f = open();
    answer(QStringLiteral("Quarterly"), {"control", Fixture::Control, "nominated", Fixture::Nominated5});
    // The runner applies the answer above: it types Quarterly, picks the control account and then
    // the nominated one, and clicks Save.
    button(*f, "BatchToolbar", "Add")->trigger();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].name, QString()) << "a new batch opens empty";
    EXPECT_EQ(m_opened[0].controlName, QString());
    // The nominated pick is stored beside the control account under the proposed number 5.
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, NominatedAccount FROM Batches WHERE BatchNo = '5'")),
              QStringList{QStringLiteral("Quarterly|009.001|009.002")});
    // Three rows: the seeded debit-order batches 3 and 4 plus the new one.
    EXPECT_EQ(f->findChild<DataControl*>(QStringLiteral("datBatches"))->RecordCount(), 3) << "the new batch is listed";
    EXPECT_TRUE(m_boxes.shown().empty());

    frmBatches ordinary;
    ordinary.show();
    // The ordinary manager asks for its name in an input box, which the fixture's script answers.
    m_boxes.answerInput(QStringLiteral("Yearly"));
    button(ordinary, "BatchToolbar", "Add")->trigger();
    // The empty second column shows the ordinary batch has no control account.
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo, ControlAccount FROM Batches WHERE BatchName = 'Yearly'")),
              QStringList{QStringLiteral("6|")});
    EXPECT_EQ(serial(), QStringLiteral("6"));
}

// A name already used by an ordinary batch is refused, and the match ignores case ("weekly"
// against "Weekly").
TEST_F(BatchesDOFormTest, TheNameOfAnOrdinaryBatchIsTaken)
{
    auto f = open();
    const QStringList before = batches();
    answer(QStringLiteral("weekly"), {"control", Fixture::Control, "nominated", Fixture::Nominated5});
    button(*f, "BatchToolbar", "Add")->trigger();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Name already exists"));
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Exclamation);
    EXPECT_EQ(m_boxes.shown()[0].title, ProgramTitle());
    EXPECT_EQ(batches(), before);
    // The serial stays at 4, so a refused add uses up no number.
    EXPECT_EQ(serial(), QStringLiteral("4"));

    answer(QStringLiteral("Quarterly"), {"control", Fixture::Control, "nominated", Fixture::Nominated5});
    button(*f, "BatchToolbar", "Add")->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo FROM Batches WHERE BatchName = 'Quarterly'")), QStringList{"5"})
        << "the next add takes the number proposed before";
}

// One incomplete answer to the batch dialog, run on an add and, where the case allows, on an edit
// of batch 3.
struct Incomplete
{
    // Test-instance name.
    const char* name;
    // A null string leaves the field as it opened; an empty string clears it.
    QString typed;
    // Slot and account pairs as answer() takes them.
    QStringList picks;
    std::function<void(frmBatchesNewDO&)> leave; // empty: Save
    bool alsoOnEdit; // the edit's stored accounts would make it complete otherwise
    int warnings;    // the platform's box
};

class IncompleteTest : public BatchesDOFormTest, public testing::WithParamInterface<Incomplete>
{
};

// Nothing is stored and the message-box component says nothing, on an add and on a change.
TEST_P(IncompleteTest, StoresNothingAndSaysNothing)
{
    // The add runs first in every case. The edit of batch 3 runs only when the case would be
    // incomplete even with that batch's stored accounts.
    const Incomplete& c = GetParam();
    auto f = open();
    const QStringList before = batches();
    answer(c.typed, c.picks, c.leave);
    button(*f, "BatchToolbar", "Add")->trigger();
    EXPECT_EQ(batches(), before);
    EXPECT_EQ(serial(), QStringLiteral("4"));
    if (c.alsoOnEdit) {
        choose(*f, QStringLiteral("3"));
        answer(c.typed, c.picks, c.leave);
        button(*f, "BatchToolbar", "Edit")->trigger();
        EXPECT_EQ(batches(), before);
        // One dialog for the add and one for the edit.
        EXPECT_EQ(m_opened.size(), 2u);
    }
    // No box of the message-box component; the platform's box, as often as the case has one.
    QStringList shown;
    // Each box is labelled by its kind and by which caption set it used, so a box from the
    // message-box component would appear as "/program".
    for (const ScriptedDialogue::Shown& box : m_boxes.shown())
        shown << box.kind + (box.captions == BoxCodes::Captions::Platform ? QStringLiteral("/platform")
                                                                           : QStringLiteral("/program"));
    // The platform's box appears once per run for cases that expect it, so twice when the edit
    // also runs.
    EXPECT_EQ(shown, QStringList(c.warnings * (c.alsoOnEdit ? 2 : 1), QStringLiteral("msgbox/platform")));
}

// Leaves through the dialog's own Cancel button.
const auto cancel = [](frmBatchesNewDO& d) { d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); };
// Leaves by closing the window; the runner then rejects it if it is still visible.
const auto closeBox = [](frmBatchesNewDO& d) { d.close(); };

// Cancel and CloseBox pick valid accounts, so the only thing stopping the save is leaving without
// Save. The two Nominated cases pick accounts the dialog rejects with one platform box each.
const Incomplete incompletes[] = {
    {"EmptyName", QStringLiteral(""), {"control", BatchFixture::Control, "nominated", BatchFixture::Nominated5}, {}, true, 0},
    {"NoControlAccount", QStringLiteral("New"), {"nominated", BatchFixture::Nominated5}, {}, false, 0},
    {"NoNominatedAccount", QStringLiteral("New"), {"control", BatchFixture::Control}, {}, false, 0},
    {"CancelledPicks", QStringLiteral("New"), {"control", "", "nominated", ""}, {}, false, 0},
    {"NominatedWithoutCode", QStringLiteral("New"), {"control", BatchFixture::Control, "nominated", BatchFixture::NominatedNull},
     {}, true, 1},
    {"NominatedWithoutBranch", QStringLiteral("New"), {"control", BatchFixture::Control, "nominated", BatchFixture::NoBranch},
     {}, true, 1},
    {"Cancel", QStringLiteral("New"), {"control", BatchFixture::Nominated0, "nominated", BatchFixture::Nominated0}, cancel,
     true, 0},
    {"CloseBox", QStringLiteral("New"), {"control", BatchFixture::Nominated0, "nominated", BatchFixture::Nominated0}, closeBox,
     true, 0},
};

INSTANTIATE_TEST_SUITE_P(frmBatchesDO, IncompleteTest, testing::ValuesIn(incompletes),
                         CaseName());

// The first edit's cancelled picks keep the stored accounts. The second edit picks one account for
// both slots, and both columns then store it.
TEST_F(BatchesDOFormTest, ChangingOnlyTheAccountsStoresThemAndOneAccountMayBeBoth)
{
    auto f = open();
    choose(*f, QStringLiteral("3"));
    // Cancelled picks keep the stored accounts.
    answer(QString(), {"control", "", "nominated", ""});
    button(*f, "BatchToolbar", "Edit")->trigger();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].name, QStringLiteral("Debit orders"));
    EXPECT_EQ(m_opened[0].controlName, QStringLiteral("Debit order receipts"));
    EXPECT_EQ(m_opened[0].nominatedName, QStringLiteral("Cheque account"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, NominatedAccount FROM Batches WHERE BatchNo = '3'")),
              QStringList{QStringLiteral("Debit orders|009.001|009.002")});

    answer(QString(), {"control", Fixture::Nominated0, "nominated", Fixture::Nominated0});
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, NominatedAccount FROM Batches WHERE BatchNo = '3'")),
              QStringList{QStringLiteral("Debit orders|009.003|009.003")});
    // After saving, the manager's current record is still batch 3 and has not jumped to another
    // row.
    EXPECT_EQ(f->findChild<DataControl*>(QStringLiteral("datBatches"))->Value(QStringLiteral("BatchNo")).toString(),
              QStringLiteral("3"))
        << "the changed batch stays current";
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Account numbers with no matching account show blank labels, and a rename alone writes the
// numbers back as they were.
TEST_F(BatchesDOFormTest, AnAccountThatNoLongerExistsShowsBlankAndIsStoredUnchanged)
{
    exec(QStringLiteral("UPDATE Batches SET ControlAccount = '008.008', NominatedAccount = '008.009' WHERE BatchNo = '3'"));
    auto f = open();
    choose(*f, QStringLiteral("3"));
    answer(QStringLiteral("Renamed"), {});
    button(*f, "BatchToolbar", "Edit")->trigger();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].controlName, QString());
    EXPECT_EQ(m_opened[0].nominatedName, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchName, ControlAccount, NominatedAccount FROM Batches WHERE BatchNo = '3'")),
              QStringList{QStringLiteral("Renamed|008.008|008.009")});
}

// Renaming a debit-order batch to an ordinary batch's name is refused, and the account picks made
// in the same dialog are dropped with it.
TEST_F(BatchesDOFormTest, ChangingToATakenNameKeepsTheStoredValues)
{
    auto f = open();
    choose(*f, QStringLiteral("3"));
    const QStringList before = batches();
    answer(QStringLiteral("Monthly"), {"control", Fixture::Nominated0, "nominated", Fixture::Nominated0});
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Name already exists")});
    EXPECT_EQ(batches(), before);
}

// Receipt fixes the main line on the control account and limits the member picker to debit-order
// members; Journal and Deposit leave the main line free.
TEST_F(BatchesDOFormTest, ReceiptsAndChangesTakeTheControlAccountJournalsAndDepositsAFreeMainLine)
{
    auto f = open();
    choose(*f, QStringLiteral("3"));
    button(*f, "Toolbar", "Receipt")->trigger();
    button(*f, "Toolbar", "Journal")->trigger();
    button(*f, "Toolbar", "Deposit")->trigger();
    // The transaction toolbar's Edit opens receipt 20, the only transaction in batch 3.
    button(*f, "Toolbar", "Edit")->trigger();
    ASSERT_EQ(m_entered.size(), 4u);
    EXPECT_EQ(m_entered[0].title, QStringLiteral("Receipt"));
    EXPECT_EQ(m_entered[0].mainAcc, Fixture::Control);
    EXPECT_TRUE(m_entered[0].mainLocked);
    EXPECT_TRUE(m_entered[0].onlyDebitOrderMembers);
    // Journal and Deposit share the same expectations, so they are checked together and the title
    // names a failure.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(m_entered[i].mainAcc, QString()) << m_entered[i].title.toStdString();
        EXPECT_FALSE(m_entered[i].mainLocked) << m_entered[i].title.toStdString();
        EXPECT_FALSE(m_entered[i].onlyDebitOrderMembers) << m_entered[i].title.toStdString();
    }
    EXPECT_EQ(m_entered[1].title, QStringLiteral("Journal"));
    EXPECT_EQ(m_entered[2].title, QStringLiteral("Deposit"));
    // A change keeps its stored main line; its member picker lists members with bank details.
    EXPECT_EQ(m_entered[3].title, QStringLiteral("Receipt"));
    EXPECT_TRUE(m_entered[3].onlyDebitOrderMembers);

    // No cheques here: the button is there, disabled, and does nothing.
    QAction* cheque = button(*f, "Toolbar", "Cheque");
    ASSERT_TRUE(cheque);
    EXPECT_FALSE(cheque->isEnabled());
    cheque->trigger();
    choose(*f, QStringLiteral("4"));
    EXPECT_FALSE(cheque->isEnabled()) << "another batch does not enable it";
    cheque->trigger();
    EXPECT_EQ(m_entered.size(), 4u);
    EXPECT_TRUE(m_boxes.shown().empty());
}

// With both debit-order batches removed this manager lists nothing.
TEST_F(BatchesDOFormTest, WithoutABatchEditDoesNothingAndEntriesAskForOne)
{
    exec(QStringLiteral("DELETE * FROM Batches WHERE BatchNo IN ('3', '4')"));
    auto f = open();
    // Edit on the batch toolbar is silent when there is no batch.
    button(*f, "BatchToolbar", "Edit")->trigger();
    EXPECT_TRUE(m_opened.empty());
    button(*f, "Toolbar", "Receipt")->trigger();
    button(*f, "Toolbar", "Journal")->trigger();
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"First choose a batch", "First choose a batch"}));
    EXPECT_TRUE(m_entered.empty());
    // Run cannot be enabled without a current batch.
    EXPECT_FALSE(button(*f, "BatchToolbar", "Run")->isEnabled());
}

// A picture of the manager for a person to look at: set VP_SCREENSHOT_DIR and run under a real
// display (xvfb-run). Without it the test does nothing.
TEST_F(BatchesDOFormTest, Screenshot)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    // Gives batch 3 a last-run value so the grid's column is filled in the picture.
    exec(QStringLiteral("UPDATE Batches SET LastPost = #04/25/2024# WHERE BatchNo = '3'"));
    // Each row is a transaction number, used also as the member number, then a member name and an
    // amount.
    const char* members[][3] = {{"21", "Coetzee, P", "-250"}, {"22", "Du Toit, M", "-480"}, {"23", "Erasmus, L", "-1200"}};
    for (const auto& m : members) {
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, LidNr, TDetail, Wyk) VALUES (True, "
                            "'3', ?, 'R', ?, ?, 'Wyk 2')"),
             {QString::fromLatin1(m[0]), QString::fromLatin1(m[0]), QString::fromLatin1(m[1])});
        // The control line carries the negated amount and the Offerings line the amount itself, so
        // each receipt balances; "-250" puts 250 on the control account.
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, ?, ?)"),
             {QString::fromLatin1(m[0]), Fixture::Control, -QString::fromLatin1(m[2]).toDouble()});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 1, '003.001', ?)"),
             {QString::fromLatin1(m[0]), QString::fromLatin1(m[2]).toDouble()});
    }
    // Language 1 first, then 0; 0 is saved with the "af" suffix and 1 with "en".
    for (const int language : {1, 0}) {
        AppLanguage.setLanguage(language);
        frmBatchesDO manager;
        // The window lives on the stack, so it must not delete itself when closed.
        manager.setAttribute(Qt::WA_DeleteOnClose, false);
        manager.resize(900, 520);
        manager.show();
        choose(manager, QStringLiteral("3"));
        // Pending events are processed and the test waits briefly so the grids lay out and paint
        // before grab().
        QApplication::processEvents();
        QTest::qWait(100);
        manager.grab().save(out.filePath(QStringLiteral("frmBatchesDO-%1.png").arg(language == 0 ? "af" : "en")));
    }
    // Sets language 1 back so later tests see it, since language 1 is captured first above.
    AppLanguage.setLanguage(1);
}

} // namespace
