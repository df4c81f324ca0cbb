/*
 * Tests the debit-order batch dialog frmBatchesNewDO through its widgets. The dialog opens with a
 * batch name and two account numbers and shows the accounts' names in labels. Once Save closes it,
 * it hands the values back through BatchName, ControlAcc and NominatedAcc. The fixture replaces
 * the dialog's account picker with a lambda that returns whatever account the test queued in
 * m_next, so each pick button click runs without a real picker. Parameterised suites cover which
 * nominated accounts are refused, the three ways of leaving without saving, and where Enter saves;
 * message boxes the dialog raises are read back from dialogs().shown().
 */
#include "CaseName.h"
#include "BatchFixture.h"
#include "WriteLock.h"

#include "batches/ui/frmBatchesNewDO.h"
#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "platform/db/Dao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class BatchesNewDOTest : public testing::Test, public BatchFixture
{
protected:
    void SetUp() override
    {
        // The picker is installed before the dialog is built, and every call counts in m_picks. An
        // empty m_next acts as a cancelled pick and returns nullopt; otherwise the account is
        // fetched and its number and name returned.
        frmBatchesNewDO::setAccountPicker([this](QWidget*) -> std::optional<std::pair<QString, QString>> {
            ++m_picks;
            if (m_next.isEmpty())
                return std::nullopt;
            clsAccount account;
            account.TFetch(m_next);
            // The hook runs after the fetch but before the dialog receives the pick, so a test can
            // change the file between the two, as the write-lock test does.
            if (m_afterPick)
                m_afterPick();
            return std::make_pair(account.AccNo(), account.AccName());
        });
        m_dlg = std::make_unique<frmBatchesNewDO>();
    }
    // Clearing the picker keeps the lambda, which captures this, from being called once the
    // fixture is gone.
    void TearDown() override { frmBatchesNewDO::setAccountPicker({}); }

    // Opens the dialog as the manager does: the three values, then shown.
    void open(const QString& name, const QString& control, const QString& nominated)
    {
        m_dlg->setBatchName(name);
        m_dlg->setControlAcc(control);
        m_dlg->setNominatedAcc(nominated);
        m_dlg->show();
    }
    void pick(int index, const QString& accNo)
    {
        m_next = accNo;
        // Only index 0 reaches the control account's button; any other index clicks the nominated
        // one.
        click(index == 0 ? "cmdAccountPick_0" : "cmdAccountPick_1");
    }
    void click(const char* name)
    {
        auto* b = m_dlg->findChild<QPushButton*>(QString::fromLatin1(name));
        // A fatal assertion in this void helper returns from click only, so the calling test goes
        // on after the failure is recorded.
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString label(const char* name) const { return m_dlg->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // txtNotes is the batch name box, not a notes field.
    QLineEdit* nameBox() const { return m_dlg->findChild<QLineEdit*>(QStringLiteral("txtNotes")); }

    std::unique_ptr<frmBatchesNewDO> m_dlg;
    // The account number the next pick returns; empty means the pick is cancelled.
    QString m_next;
    // Counts every picker call, cancelled or not.
    int m_picks = 0;
    // Runs as the picker closes with its pick.
    std::function<void()> m_afterPick;
};

TEST_F(BatchesNewDOTest, OpensWithTheValuesAndTheAccountNames)
{
    // The name, including its | character, must come back unchanged from the box and from
    // BatchName.
    open(QStringLiteral("March|April"), Control, Nominated5);
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Debit Order Batch"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("March|April"));
    // 50 is the limit with the fixture's file; the next test shows the limit follows the BatchName
    // column's width.
    EXPECT_EQ(nameBox()->maxLength(), 50);
    EXPECT_EQ(label("lblControl"), QStringLiteral("Debit order receipts"));
    EXPECT_EQ(label("lblNominated"), QStringLiteral("Cheque account"));
    EXPECT_EQ(label("Label1_3"), QStringLiteral("Batch name"));
    // Save hides the dialog, and the getters still return the values because m_dlg stays alive.
    click("cmdPost");
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->BatchName(), QStringLiteral("March|April"));
    EXPECT_EQ(m_dlg->ControlAcc(), Control);
    EXPECT_EQ(m_dlg->NominatedAcc(), Nominated5);
}

TEST_F(BatchesNewDOTest, TheNameBoxTakesNoMoreThanTheColumnHolds)
{
    // A file whose name column is narrower than the name the window would take.
    for (const char* sql : {"DROP TABLE Batches", "CREATE TABLE Batches (BatchNo TEXT(20) CONSTRAINT PK_Batches PRIMARY KEY, "
                                                   "BatchName TEXT(30), LastPost DATETIME, ControlAccount TEXT(7))"})
        MainDatabase->Execute(QString::fromLatin1(sql), {}, dbFailOnError);
    // Only this dialog is built after the table is recreated (m_dlg from SetUp predates it), so
    // its limit of 30 shows the width is read from the BatchName column at construction.
    frmBatchesNewDO narrow;
    EXPECT_EQ(narrow.findChild<QLineEdit*>(QStringLiteral("txtNotes"))->maxLength(), 30);
}

TEST_F(BatchesNewDOTest, AccountThatNoLongerExistsShowsBlankAndIsKept)
{
    // Neither account number exists in the file: both labels stay blank, yet Save returns the
    // numbers unchanged.
    open(QStringLiteral("Old"), QStringLiteral("008.008"), QStringLiteral("008.009"));
    EXPECT_EQ(label("lblControl"), QString());
    EXPECT_EQ(label("lblNominated"), QString());
    click("cmdPost");
    EXPECT_EQ(m_dlg->ControlAcc(), QStringLiteral("008.008"));
    EXPECT_EQ(m_dlg->NominatedAcc(), QStringLiteral("008.009"));
}

TEST_F(BatchesNewDOTest, ChangingOnlyTheAccountsKeepsTheName)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    // Both picks choose Nominated0, so one account ends up as control and nominated while the name
    // stays as opened.
    pick(0, Nominated0);
    pick(1, Nominated0);
    EXPECT_EQ(label("lblControl"), QStringLiteral("Savings account"));
    EXPECT_EQ(label("lblNominated"), QStringLiteral("Savings account"));
    click("cmdPost");
    EXPECT_EQ(m_dlg->BatchName(), QStringLiteral("Monthly"));
    // One account may be both.
    EXPECT_EQ(m_dlg->ControlAcc(), Nominated0);
    EXPECT_EQ(m_dlg->NominatedAcc(), Nominated0);
    // No box means both picks were taken without complaint.
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(BatchesNewDOTest, ControlAccountNeedsNoBankDetails)
{
    open(QString(), QString(), QString());
    // Control is refused as a nominated account in the cases below, yet is taken here, so the
    // bank-detail check applies to the nominated pick only.
    pick(0, Control);
    EXPECT_EQ(m_dlg->ControlAcc(), Control);
    EXPECT_EQ(label("lblControl"), QStringLiteral("Debit order receipts"));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(BatchesNewDOTest, CancelledPickChangesNothing)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    pick(0, QString());
    pick(1, QString());
    // Both picker calls happened, but their nullopt results leave accounts and labels as they
    // were.
    EXPECT_EQ(m_picks, 2);
    EXPECT_EQ(m_dlg->ControlAcc(), Control);
    EXPECT_EQ(m_dlg->NominatedAcc(), Nominated5);
    EXPECT_EQ(label("lblControl"), QStringLiteral("Debit order receipts"));
    EXPECT_EQ(label("lblNominated"), QStringLiteral("Cheque account"));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(BatchesNewDOTest, ANominatedAccountTheFileRefusesToCheckIsNotTaken)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    std::unique_ptr<WriteLock> lock;
    // The hook locks the whole file as the picker returns, so the dialog's check of the nominated
    // account cannot read it; the pick must end in a Critical box, not an exception, with the old
    // account, label and open dialog kept.
    m_afterPick = [&lock] { lock = std::make_unique<WriteLock>(MainDatabase->Name(), true); };
    EXPECT_NO_THROW(pick(1, NoBranch));
    lock.reset();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().front().style, BoxCodes::Critical);
    EXPECT_EQ(m_dlg->NominatedAcc(), Nominated5);
    EXPECT_EQ(label("lblNominated"), QStringLiteral("Cheque account"));
    EXPECT_TRUE(m_dlg->isVisible());
}

// One nominated-account case: the test name, the fixture account to pick, and whether the dialog
// takes it.
struct NominatedPick
{
    const char* name;
    // Points at a static BatchFixture account, read only when the case runs.
    const QString* account;
    bool accepted;
};

class NominatedPickTest : public BatchesNewDOTest, public testing::WithParamInterface<NominatedPick>
{
};

TEST_P(NominatedPickTest, NeedsBranchAccountNumberAndCode)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    pick(1, *GetParam().account);
    if (GetParam().accepted) {
        EXPECT_EQ(m_dlg->NominatedAcc(), *GetParam().account);
        EXPECT_FALSE(label("lblNominated").isEmpty());
        EXPECT_TRUE(dialogs().shown().empty());
        return;
    }
    // A refused pick blanks the nominated account and its label, unlike a cancel, which keeps the
    // previous one, and raises exactly one exclamation box titled with the program title.
    EXPECT_EQ(m_dlg->NominatedAcc(), QString());
    EXPECT_EQ(label("lblNominated"), QString());
    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& box = dialogs().shown().front();
    EXPECT_EQ(box.kind, QStringLiteral("msgbox"));
    EXPECT_EQ(box.prompt, QStringLiteral("You cannot use this account as a nominated account"));
    EXPECT_EQ(box.style, BoxCodes::Exclamation);
    EXPECT_EQ(box.title, ProgramTitle());
    EXPECT_EQ(m_dlg->ControlAcc(), Control);
}

// A zero code passes while a null code is refused; the control account has none of the details and
// is refused too.
const NominatedPick nominatedPicks[] = {
    {"AllDetails", &BatchFixture::Nominated5, true},
    {"CodeZeroPasses", &BatchFixture::Nominated0, true},
    {"NullCode", &BatchFixture::NominatedNull, false},
    {"EmptyBranch", &BatchFixture::NoBranch, false},
    {"EmptyAccountNumber", &BatchFixture::NoAccountNo, false},
    {"ControlAccountHasNone", &BatchFixture::Control, false},
};

INSTANTIATE_TEST_SUITE_P(frmBatchesNewDO, NominatedPickTest, testing::ValuesIn(nominatedPicks),
                         CaseName());

// A way of leaving the dialog without Save, applied to the dialog under test.
struct Leaving
{
    const char* name;
    std::function<void(frmBatchesNewDO&)> leave;
};

class LeavingTest : public BatchesNewDOTest, public testing::WithParamInterface<Leaving>
{
};

// Cancel, the close box and Escape all give an empty name, so the manager stores nothing.
TEST_P(LeavingTest, GivesAnEmptyName)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    // Text typed before leaving must not be handed back.
    nameBox()->setText(QStringLiteral("Typed"));
    GetParam().leave(*m_dlg);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->BatchName(), QString());
}

const Leaving leavings[] = {
    {"Cancel",
     [](frmBatchesNewDO& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton); }},
    {"CloseBox", [](frmBatchesNewDO& d) { d.close(); }},
    {"Escape", [](frmBatchesNewDO& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
};

INSTANTIATE_TEST_SUITE_P(frmBatchesNewDO, LeavingTest, testing::ValuesIn(leavings),
                         CaseName());

TEST_F(BatchesNewDOTest, SaveTakesTheNameAsTyped)
{
    open(QString(), QString(), QString());
    // Sixty characters are typed, but the box's 50-character limit keeps only the first 50, and
    // Save returns those as held.
    QTest::keyClicks(nameBox(), QString(60, u'x'));
    click("cmdPost");
    EXPECT_EQ(m_dlg->BatchName(), QString(50, u'x'));
}

struct EnterCase
{
    const char* name;
    const char* focus; // where Enter is pressed; empty: where the dialog opens with it
    const char* typed; // into the name box first
};

class EnterTest : public BatchesNewDOTest, public testing::WithParamInterface<EnterCase>
{
};

// Enter completes the dialog: Save is its default button.
TEST_P(EnterTest, Saves)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    // The window must be exposed before focus and the default button can be relied on for the key
    // click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    if (*GetParam().typed)
        nameBox()->setText(QString::fromLatin1(GetParam().typed));
    // An empty focus name uses whichever widget holds focus at opening, which the test below
    // expects to be the name box.
    QWidget* at = *GetParam().focus ? m_dlg->findChild<QWidget*>(QString::fromLatin1(GetParam().focus)) : m_dlg->focusWidget();
    ASSERT_TRUE(at);
    at->setFocus();
    QTest::keyClick(at, Qt::Key_Return);
    EXPECT_FALSE(m_dlg->isVisible());
    // The expected name is the typed text, or "Monthly" from open when nothing was typed.
    EXPECT_EQ(m_dlg->BatchName(), QString::fromLatin1(*GetParam().typed ? GetParam().typed : "Monthly"));
    EXPECT_EQ(m_dlg->ControlAcc(), Control);
}

// Enter at opening with nothing typed, Enter in the edited name box, and Enter on the Save button
// itself must all save.
const EnterCase enterCases[] = {
    {"AtOpening", "", ""},
    {"InTheNameBox", "txtNotes", "Quarterly"},
    {"OnTheSaveButton", "cmdPost", ""},
};

INSTANTIATE_TEST_SUITE_P(frmBatchesNewDO, EnterTest, testing::ValuesIn(enterCases),
                         CaseName());

TEST_F(BatchesNewDOTest, SaveIsTheDefaultButtonAndTheNameHasTheFocusAtOpening)
{
    open(QStringLiteral("Monthly"), Control, Nominated5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    EXPECT_TRUE(m_dlg->findChild<QPushButton*>(QStringLiteral("cmdPost"))->isDefault());
    EXPECT_FALSE(m_dlg->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isDefault());
    ASSERT_TRUE(m_dlg->focusWidget());
    EXPECT_EQ(m_dlg->focusWidget()->objectName(), QStringLiteral("txtNotes"));
}

TEST_F(BatchesNewDOTest, TabOrderStartsAtCancel)
{
    const QStringList expected{QStringLiteral("cmdCancel"), QStringLiteral("cmdPost"), QStringLiteral("txtNotes"),
                               QStringLiteral("cmdAccountPick_0"), QStringLiteral("cmdAccountPick_1")};
    // Walks the focus chain from cmdCancel, skipping widgets that take no focus such as labels,
    // and compares each next focusable widget with the list; the dialog need not be shown for
    // this.
    QWidget* w = m_dlg->findChild<QWidget*>(expected.front());
    for (int i = 1; i < expected.size(); ++i) {
        w = w->nextInFocusChain();
        while (w && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), expected[i]);
    }
}

} // namespace

namespace {

// A picture of the dialog for a person to look at: set VP_SCREENSHOT_DIR and run under a real
// display (xvfb-run). Without it the test does nothing.
TEST_F(BatchesNewDOTest, Screenshot)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    // The file suffix is af for language 0 and en otherwise; each language gets a freshly built
    // dialog.
    for (const int language : {1, 0}) {
        AppLanguage.setLanguage(language);
        frmBatchesNewDO dlg;
        dlg.setBatchName(QStringLiteral("Maandelikse debietorders"));
        dlg.setControlAcc(Control);
        dlg.setNominatedAcc(Nominated5);
        dlg.show();
        // The wait lets the shown window lay out and paint before grab.
        QTest::qWait(200);
        dlg.grab().save(out.filePath(QStringLiteral("frmBatchesNewDO-%1.png").arg(language == 0 ? "af" : "en")));
    }
    // Language 1 is set again so that later tests do not run in the last language shot, 0.
    AppLanguage.setLanguage(1);
}

} // namespace
