/*
 * Drives the chart-of-accounts window frmAccounts through its add, edit, delete and save paths,
 * and checks what reaches the Accounts table, the tree and the message boxes. Most tests seed
 * smallChart from ChartFixture, open the window, select a node by account number, run a command,
 * and then press the pane's save button or Enter. Mode gives the window's state: 2 after an add
 * command, 1 after an edit, and 0 when no command is active, including after a successful save or
 * a refused command. m_boxes answers and records each box, so tests can check its text and style
 * and, where it matters, the transaction level while the box waits.
 */
#include "CaseName.h"
#include "ChartFixture.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccounts.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

class ChartEditTest : public ChartFixture
{
protected:
    // Replaces any earlier window. WA_DeleteOnClose is turned off so that closing the window never
    // deletes the object m_chart owns.
    frmAccounts& open()
    {
        m_chart = std::make_unique<frmAccounts>();
        m_chart->setAttribute(Qt::WA_DeleteOnClose, false);
        m_chart->show();
        return *m_chart;
    }
    QTreeWidget* tree() { return m_chart->findChild<QTreeWidget*>(QStringLiteral("tvTree")); }
    // The wildcard together with MatchRecursive reaches every nested node, and the node whose key
    // matches becomes current. The ASSERT only ends this helper, not the calling test.
    void click(const QString& accNo)
    {
        for (QTreeWidgetItem* n : tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
                tree()->setCurrentItem(n);
        ASSERT_EQ(AccountTree::Key(tree()->currentItem()), AccountTree::KeyOf(accNo));
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(*m_chart, QString::fromLatin1(name)); }
    QComboBox* list(const char* name) { return child<QComboBox>(*m_chart, QString::fromLatin1(name)); }
    void press(const char* name) { child<QPushButton>(*m_chart, QString::fromLatin1(name))->click(); }
    // Toolbar actions are found by object name, so enabled tells whether a command is offered for
    // the current node.
    bool enabled(const char* key) { return m_chart->findChild<QAction*>(QString::fromLatin1(key))->isEnabled(); }
    // Selects by item data, not by text; findData gives -1 for a value the list lacks, which
    // leaves the list without a selection.
    static void choose(QComboBox* l, int data) { l->setCurrentIndex(l->findData(data)); }
    // Keys are the account number followed by a dot, such as 002.000.
    QString selectedKey() { return AccountTree::Key(tree()->currentItem()); }

    std::unique_ptr<frmAccounts> m_chart;
};

TEST_F(ChartEditTest, AddGroupProposesTheNextNumberAndSelectsTheNewGroup)
{
    // The only group is 001.000, so the proposal is the next group number, 002.000.
    TestBooks().addAccount(TestBooks::charted({.accNo = "001.000", .name = "Ledger", .type = AccountType::Ledger,
                                               .assetGroup = 1, .liabilityGroup = 1}));
    open();
    m_chart->AddNewGroup();
    EXPECT_EQ(box("txtGroupNo")->text(), QStringLiteral("002.000"));
    EXPECT_EQ(box("txtGroupName")->text(), QStringLiteral("Group - 002.000"));
    // The whole proposed name is selected, so typing replaces it.
    EXPECT_EQ(box("txtGroupName")->selectedText(), QStringLiteral("Group - 002.000"));
    EXPECT_EQ(m_chart->Mode(), 2);
    box("txtGroupName")->setText(QStringLiteral("Bank and cash"));
    choose(list("cboAsset"), 510);
    press("cmdSaveGroup");
    // The saved group has AccType 2, AccGroup set, the chosen asset position and ADMIN as creator,
    // and it becomes the selected node.
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account saved"));
    EXPECT_EQ(m_chart->Mode(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '002.000'")).toString(), QStringLiteral("Bank and cash"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccGroup FROM Accounts WHERE AccNo = '002.000'")).toBool(), true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '002.000'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.000'")).toInt(), 510);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CreatedBy FROM Accounts WHERE AccNo = '002.000'")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(selectedKey(), QStringLiteral("002.000."));
}

TEST_F(ChartEditTest, AddAccountProposesAfterTheHighestMinor)
{
    smallChart();
    // The proposal follows the highest minor number, 007, rather than the first free number after
    // 003.
    TestBooks().addAccount(TestBooks::charted({.accNo = "004.007", .name = "Printing"}));
    open();
    click(QStringLiteral("004.000"));
    m_chart->AddNewAccount();
    EXPECT_EQ(box("txtAccno")->text(), QStringLiteral("004.008"));
    EXPECT_EQ(box("txtAccname")->text(), QStringLiteral("Account - 004.008"));
    EXPECT_FALSE(list("cboAccountType")->isVisibleTo(m_chart.get()));
    // The hidden type list plays no part under an income-and-expenditure group.
    choose(list("cboAccountType"), 110);
    box("txtAccname")->setText(QStringLiteral("Sound system"));
    press("cmdSaveAccount");
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account added"));
    // Under an income-and-expenditure group the account is stored with AccType 3, no positions and
    // AccGroup false, whatever the hidden list held.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '004.008'")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '004.008'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '004.008'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccGroup FROM Accounts WHERE AccNo = '004.008'")).toBool(), false);
    // The parent group stays selected, with the new account beneath it.
    EXPECT_EQ(selectedKey(), QStringLiteral("004.000."));
    // The parent is expanded, so the new account can be seen beneath it.
    EXPECT_TRUE(tree()->currentItem()->isExpanded());
    EXPECT_EQ(tree()->findItems(QStringLiteral("Sound system"), Qt::MatchRecursive).size(), 1);
}

TEST_F(ChartEditTest, AccountUnderABalanceSheetGroupTakesTheListTypeAndTheGroupsPositions)
{
    smallChart();
    open();
    click(QStringLiteral("002.000"));
    m_chart->AddNewAccount();
    EXPECT_EQ(box("txtAccno")->text(), QStringLiteral("002.003"));
    // Under balance-sheet group 002.000 the chosen type, 110, is stored, and the positions 500 and
    // 100 come from the group.
    choose(list("cboAccountType"), 110);
    // One bank name fills both HeldAt and BankName.
    box("txtBank")->setText(QStringLiteral("First Bank"));
    box("txtBankAccno")->setText(QStringLiteral("62001234567"));
    press("cmdSaveAccount");
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '002.003'")).toInt(), 110);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.003'")).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '002.003'")).toInt(), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HeldAt FROM Accounts WHERE AccNo = '002.003'")).toString(), QStringLiteral("First Bank"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BankName FROM Accounts WHERE AccNo = '002.003'")).toString(), QStringLiteral("First Bank"));
}

TEST_F(ChartEditTest, EditingABankAccountWritesHeldAtAndBankNameAndReselectsIt)
{
    smallChart();
    open();
    click(QStringLiteral("002.001"));
    m_chart->EditAccount();
    EXPECT_EQ(m_chart->Mode(), 1);
    // On edit the type list is locked.
    EXPECT_FALSE(list("cboAccountType")->isEnabled());
    box("txtAccname")->setText(QStringLiteral("Main cheque account"));
    box("txtBank")->setText(QStringLiteral("Second Bank"));
    press("cmdSaveAccount");
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account saved"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '002.001'")).toString(),
              QStringLiteral("Main cheque account"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HeldAt FROM Accounts WHERE AccNo = '002.001'")).toString(), QStringLiteral("Second Bank"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BankName FROM Accounts WHERE AccNo = '002.001'")).toString(), QStringLiteral("Second Bank"));
    EXPECT_EQ(selectedKey(), QStringLiteral("002.001."));
    // The parent is expanded again, so the reselected account is visible.
    EXPECT_TRUE(tree()->currentItem()->parent()->isExpanded());
}

// The nominated code goes into the bank file's field of two digits: anything else typed is
// refused with a message, the save stops and the code held before is shown again.
TEST_F(ChartEditTest, NominatedCodeTakesAtMostTwoDigits)
{
    smallChart();
    // 4711 has more digits than the box accepts, which shows whether a stored code survives saves
    // that do not retype it.
    exec(QStringLiteral("UPDATE Accounts SET BankAccNominated = 4711 WHERE AccNo = '002.001'"));
    open();
    // Each entry is refused: it holds a sign, a letter or a space, is empty of digits, or has
    // three or more digits.
    for (const char* typed : {"-", "12x", "abc", "815", "4321", "-5", "+5", "1 2"}) {
        click(QStringLiteral("002.001"));
        m_chart->EditAccount();
        box("txtBankNominated")->setText(QString::fromLatin1(typed));
        // Exactly one box must follow each press.
        const std::size_t before = m_boxes.shown().size();
        press("cmdSaveAccount");
        EXPECT_EQ(scalar(QStringLiteral("SELECT BankAccNominated FROM Accounts WHERE AccNo = '002.001'")).toInt(), 4711)
            << typed;
        ASSERT_EQ(m_boxes.shown().size(), before + 1) << typed;
        EXPECT_EQ(m_boxes.prompts().last(),
                  QStringLiteral("The nominated code '%1' is invalid: type a number of at most two digits").arg(typed));
        EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
        // After a refusal the box shows the stored code again.
        EXPECT_EQ(box("txtBankNominated")->text(), QStringLiteral("4711")) << typed;
    }
    // A code stored before stays while it is not retyped.
    click(QStringLiteral("002.001"));
    m_chart->EditAccount();
    box("txtAccname")->setText(QStringLiteral("Renamed"));
    press("cmdSaveAccount");
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account saved"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BankAccNominated FROM Accounts WHERE AccNo = '002.001'")).toInt(), 4711);
    // Accepted codes are stored as their integer value, so 05 is stored as 5.
    for (const char* typed : {"15", "0", "05"}) {
        click(QStringLiteral("002.001"));
        m_chart->EditAccount();
        box("txtBankNominated")->setText(QString::fromLatin1(typed));
        press("cmdSaveAccount");
        EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account saved")) << typed;
        EXPECT_EQ(scalar(QStringLiteral("SELECT BankAccNominated FROM Accounts WHERE AccNo = '002.001'")).toInt(),
                  QString::fromLatin1(typed).toInt());
    }
}

// The box refuses the text when it is typed, not only at the save.
TEST_F(ChartEditTest, NominatedCodeIsRefusedWhenTyped)
{
    smallChart();
    open();
    click(QStringLiteral("002.001"));
    m_chart->EditAccount();
    box("txtBankNominated")->setText(QStringLiteral("12x"));
    // Emitting editingFinished runs the box's own check without any save; here the refused text
    // leaves the box empty.
    Q_EMIT box("txtBankNominated")->editingFinished();
    ASSERT_FALSE(m_boxes.prompts().isEmpty());
    EXPECT_EQ(m_boxes.prompts().last(),
              QStringLiteral("The nominated code '12x' is invalid: type a number of at most two digits"));
    EXPECT_EQ(box("txtBankNominated")->text(), QString());
}

TEST_F(ChartEditTest, MovingAGroupsHeadingMovesOnlyItsAccountsAtTheOldHeading)
{
    smallChart();
    // Another heading.
    TestBooks().addAccount(TestBooks::charted(
        {.accNo = "002.003", .name = "Investments", .type = AccountType::Account, .assetGroup = 600,
         .liabilityGroup = 100}));
    open();
    click(QStringLiteral("002.000"));
    m_chart->EditAccount();
    // The group moves from asset 500 and liability 100 to 510 and 110.
    choose(list("cboAsset"), 510);
    choose(list("cboLiability"), 110);
    press("cmdSaveGroup");
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.000'")).toInt(), 510);
    // Accounts of the group that sat at the old heading follow the group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.001'")).toInt(), 510);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.002'")).toInt(), 510);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '002.002'")).toInt(), 110);
    // 002.003 sat at 600, not at the old heading, so it keeps its position.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.003'")).toInt(), 600);
    // Another group at the old heading is not touched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '005.001'")).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '005.001'")).toInt(), 100);
}

// The group was deleted meanwhile (another user): the refusal waits for the user only once the
// edit's transaction has ended, and the pane stays open with what was typed.
TEST_F(ChartEditTest, AGroupGoneMeanwhileIsRefusedAfterItsTransactionAndKeepsWhatWasTyped)
{
    smallChart();
    open();
    click(QStringLiteral("003.000"));
    m_chart->EditAccount();
    box("txtGroupName")->setText(QStringLiteral("Income from members"));
    // The row is deleted after the edit has begun, so the save finds nothing to write to.
    exec(QStringLiteral("DELETE FROM Accounts WHERE AccNo = '003.000'"));
    const qsizetype before = m_boxes.prompts().size();
    QList<int> levels;
    // Records the transaction level each time a box is shown; the single 0 expected shows that
    // exactly one box appeared, and only after the transaction had ended.
    m_boxes.setOnMsgBox([&levels] { levels << MainWorkspace->TransactionLevel(); });
    press("cmdSaveGroup");
    m_boxes.setOnMsgBox({});
    ASSERT_EQ(m_boxes.prompts().size(), before + 1) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("The record no longer exists; nothing was saved"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(m_boxes.shown().back().title, ProgramTitle());
    EXPECT_EQ(levels, QList<int>{0}) << "no box waits while the edit holds the file";
    // The pane stays in edit mode with the typed name, so it can be saved again.
    EXPECT_EQ(m_chart->Mode(), 1);
    EXPECT_EQ(box("txtGroupName")->text(), QStringLiteral("Income from members"));
}

TEST_F(ChartEditTest, SavingAnIncomeGroupGivesItsPositionsToAccountsWithoutOne)
{
    smallChart();
    // The group gets positions 500 and 100; 003.002 already has asset 510, while 003.001 has none.
    exec(QStringLiteral("UPDATE Accounts SET AssetGroup = 500, LiabilityGroup = 100 WHERE AccNo = '003.000'"));
    exec(QStringLiteral("UPDATE Accounts SET AssetGroup = 510 WHERE AccNo = '003.002'"));
    open();
    click(QStringLiteral("003.000"));
    m_chart->EditAccount();
    box("txtGroupName")->setText(QStringLiteral("Income from members"));
    press("cmdSaveGroup");
    // Only an account without a position takes the group's; 003.002 keeps 510, and 004.001 under
    // another group stays 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '003.001'")).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LiabilityGroup FROM Accounts WHERE AccNo = '003.001'")).toInt(), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '003.002'")).toInt(), 510);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '004.001'")).toInt(), 0);
}

TEST_F(ChartEditTest, DeleteIsRefusedForPostingsOtherThanOpeningBalances)
{
    smallChart();
    // The S posting on 004.002 is its opening balance; the C posting on 004.001 is not one, so
    // 004.001 cannot be deleted.
    post(QStringLiteral("S"), QStringLiteral("004.002"), QStringLiteral("10"));
    post(QStringLiteral("C"), QStringLiteral("004.001"), QStringLiteral("10"));
    open();
    click(QStringLiteral("004.001"));
    EXPECT_FALSE(enabled("Delete"));
    click(QStringLiteral("004.000")); // a group that holds accounts
    EXPECT_FALSE(enabled("Delete"));
    click(QStringLiteral("004.002")); // only an opening balance
    EXPECT_TRUE(enabled("Delete"));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // Delete asks first; answering Yes removes the row and its tree node.
    m_chart->DeleteAccount();
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = '004.002'")), 0);
    EXPECT_EQ(tree()->findItems(QStringLiteral("Salaries"), Qt::MatchRecursive).size(), 0);
}

TEST_F(ChartEditTest, DeleteChecksAgainWhenItHappensAndNoKeepsTheAccount)
{
    smallChart();
    open();
    click(QStringLiteral("004.003"));
    // Delete is offered when the node is selected, and DeleteAccount checks the postings again
    // when it runs.
    ASSERT_TRUE(enabled("Delete"));
    m_boxes.answerMsgBox(BoxCodes::No);
    m_chart->DeleteAccount();
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = '004.003'")), 1);

    // A posting made after the selection must still block the delete.
    post(QStringLiteral("R"), QStringLiteral("004.003"), QStringLiteral("5")); // posted since the click
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_chart->DeleteAccount();
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = '004.003'")), 1);
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    // After this refusal the action is disabled for the node.
    EXPECT_FALSE(enabled("Delete"));
}

TEST_F(ChartEditTest, FullChartRefusesAddModeAndATakenNumberGetsANewProposal)
{
    smallChart();
    // With 999.000 taken, no group number is left, so AddNewGroup warns and Mode stays 0.
    TestBooks().addAccount(TestBooks::charted({.accNo = "999.000", .name = "Last group"}));
    open();
    m_chart->AddNewGroup();
    EXPECT_EQ(m_chart->Mode(), 0);
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("No group number is left"));

    click(QStringLiteral("004.000"));
    m_chart->AddNewAccount();
    ASSERT_EQ(box("txtAccno")->text(), QStringLiteral("004.004"));
    // The proposed number is taken after it was proposed. The save refuses it, proposes 004.005
    // and stays in add mode, and a second press then adds the account.
    TestBooks().addAccount(TestBooks::charted({.accNo = "004.004", .name = "Taken meanwhile"}));
    press("cmdSaveAccount");
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("The number was taken meanwhile; a new number is proposed"));
    EXPECT_EQ(box("txtAccno")->text(), QStringLiteral("004.005"));
    EXPECT_EQ(m_chart->Mode(), 2);
    press("cmdSaveAccount");
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Account added"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = '004.005'")), 1);
}

TEST_F(ChartEditTest, AFullGroupRefusesAddAccount)
{
    smallChart();
    // 004.999 is the highest minor number, so the group has no number left.
    TestBooks().addAccount(TestBooks::charted({.accNo = "004.999", .name = "Last account"}));
    open();
    click(QStringLiteral("004.000"));
    m_chart->AddNewAccount();
    EXPECT_EQ(m_chart->Mode(), 0);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("The group is full: no account number is left"));
}

TEST_F(ChartEditTest, DeletedRootIsMadeAnewAtOnce)
{
    smallChart();
    // The root is deleted even though it has a posting, and it is made again at once, so its row
    // still exists and stays selected.
    post(QStringLiteral("S"), QStringLiteral("001.000"), QStringLiteral("1"));
    open();
    click(QStringLiteral("001.000"));
    ASSERT_TRUE(enabled("Delete"));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_chart->DeleteAccount();
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = '001.000'")), 1);
    EXPECT_EQ(selectedKey(), QStringLiteral("001.000."));
}

// Editing never stores a type, so it offers no change of one: every kind of node shows its type
// with the lists disabled, and a choice forced into the list is not stored either.
struct EditTypeCase
{
    const char* name;
    const char* accNo;
    const char* list; // the list the node's pane shows its type in
    int type;
};

class ChartEditType : public ChartEditTest, public ::testing::WithParamInterface<EditTypeCase>
{
};

TEST_P(ChartEditType, ShowsTheTypeWithoutOfferingAChange)
{
    const EditTypeCase& c = GetParam();
    smallChart();
    open();
    click(QString::fromLatin1(c.accNo));
    // Triggers the Edit action rather than calling EditAccount directly.
    m_chart->findChild<QAction*>(QStringLiteral("Edit"))->trigger();
    EXPECT_EQ(m_chart->Mode(), 1);
    EXPECT_FALSE(list("cboAccountType")->isEnabled());
    EXPECT_FALSE(list("cboGroupType")->isEnabled());
    QComboBox* shown = list(c.list);
    // The shown list must show the node's stored type even though it is disabled.
    EXPECT_EQ(shown->currentData().toInt(), c.type);

    // Forces a different value into the shown list, 120 for the account list and 3 for the group
    // list, to check that the save ignores it.
    choose(shown, shown == list("cboAccountType") ? 120 : 3);
    const bool group = QByteArray(c.list) == "cboGroupType";
    press(group ? "cmdSaveGroup" : "cmdSaveAccount");
    // The stored type is unchanged after the save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '%1'").arg(QLatin1String(c.accNo))).toInt(),
              c.type);
}

// Each row names the list that the node's pane shows its type in: cboAccountType for the three
// account types, cboGroupType for the two group types.
const EditTypeCase editTypeCases[] = {
    {"OtherAccount", "005.001", "cboAccountType", AccountType::Account},
    {"CashAccount", "002.002", "cboAccountType", AccountType::Cash},
    {"BankAccount", "002.001", "cboAccountType", AccountType::BankAccount},
    {"BalanceSheetGroup", "002.000", "cboGroupType", AccountType::BalanceSheet},
    {"IncomeGroup", "003.000", "cboGroupType", AccountType::IncomeAndExpenditure},
};

INSTANTIATE_TEST_SUITE_P(Chart, ChartEditType, ::testing::ValuesIn(editTypeCases),
                         CaseName());

TEST_F(ChartEditTest, AfterAnEditANewAccountStillChoosesItsTypeUnderABalanceSheetGroup)
{
    smallChart();
    open();
    click(QStringLiteral("005.001"));
    m_chart->findChild<QAction*>(QStringLiteral("Edit"))->trigger();
    click(QStringLiteral("002.000"));
    m_chart->AddNewAccount();
    // The edit left the account type list disabled; adding under a balance-sheet group must enable
    // it again.
    EXPECT_TRUE(list("cboAccountType")->isEnabled());
    choose(list("cboAccountType"), AccountType::Cash);
    press("cmdSaveAccount");
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccType FROM Accounts WHERE AccNo = '002.003'")).toInt(), AccountType::Cash);
}

struct EnterCase
{
    const char* name;
    const char* node;    // selected before the command; empty for none
    const char* command; // "AddGroup", "AddAccount" or "Edit"
    const char* nameBox; // the name box the case types into
    const char* field;   // where Enter is pressed
    const char* saved;   // the account that must then carry the typed name
    const char* message;
};

class ChartEnterTest : public ChartEditTest, public ::testing::WithParamInterface<EnterCase>
{
};

// Enter in any box or list of the pane being edited saves it, as the pane's Save button does.
TEST_P(ChartEnterTest, EnterInThePaneBeingEditedSavesIt)
{
    const EnterCase& c = GetParam();
    smallChart();
    open();
    // An empty node means no selection before the command.
    if (c.node[0])
        click(QString::fromLatin1(c.node));
    const QString command = QString::fromLatin1(c.command);
    if (command == QLatin1String("AddGroup"))
        m_chart->AddNewGroup();
    else if (command == QLatin1String("AddAccount"))
        m_chart->AddNewAccount();
    else
        m_chart->EditAccount();
    box(c.nameBox)->setText(QStringLiteral("Typed name"));
    QWidget* field = child<QWidget>(*m_chart, QString::fromLatin1(c.field));
    field->setFocus();
    // Return in the focused box or list acts like the pane's save button and ends the command.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_FALSE(m_boxes.prompts().isEmpty());
    EXPECT_EQ(m_boxes.prompts().last(), QString::fromLatin1(c.message));
    EXPECT_EQ(m_chart->Mode(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '%1'").arg(QLatin1String(c.saved))).toString(),
              QStringLiteral("Typed name"));
}

INSTANTIATE_TEST_SUITE_P(
    Panes, ChartEnterTest,
    ::testing::Values(
        EnterCase{"NewGroupInItsName", "", "AddGroup", "txtGroupName", "txtGroupName", "006.000", "Account saved"},
        EnterCase{"NewGroupInItsAssetList", "", "AddGroup", "txtGroupName", "cboAsset", "006.000", "Account saved"},
        EnterCase{"NewAccountInItsName", "004.000", "AddAccount", "txtAccname", "txtAccname", "004.004", "Account added"},
        EnterCase{"EditedGroupInItsLiabilityList", "002.000", "Edit", "txtGroupName", "cboLiability", "002.000",
                  "Account saved"},
        EnterCase{"EditedBankAccountInABankBox", "002.001", "Edit", "txtAccname", "txtBankBranchCode", "002.001",
                  "Account saved"},
        EnterCase{"EditedAccountInItsDepartmentList", "003.001", "Edit", "txtAccname", "cboDept", "003.001",
                  "Account saved"}),
    CaseName());

TEST_F(ChartEditTest, EnterWhileAPaneOnlyShowsANodeSavesNothing)
{
    smallChart();
    open();
    click(QStringLiteral("002.001"));
    // With no command running, the panes only show the node: Return in a box or in the tree raises
    // no prompt and changes no row.
    for (const char* field : {"txtAccname", "tvTree"}) {
        QWidget* w = child<QWidget>(*m_chart, QString::fromLatin1(field));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    EXPECT_TRUE(m_boxes.prompts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '002.001'")).toString(),
              QStringLiteral("Cheque account"));
}

} // namespace
