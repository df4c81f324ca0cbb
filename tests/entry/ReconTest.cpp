/*
 * Drives the bank reconciliation window (frmRecon) and its Reconciliation class against the
 * fixture's database, each test building books with fixture helpers, opening the window and
 * working its controls by Qt object name. Results are read back from table rows, from the message
 * boxes that m_boxes records and answers in advance, and from report files in m_folder. Opening a
 * reconciliation copies the account's previous items into Transactions as entries numbered "OLD"
 * plus the item's tNo and dated 1900-01-01; cancelling, completing or a failed load must delete
 * them again and leave the account free. Failures are injected with WriteLock, UnreadableTables,
 * FileSizeLimit, refused statements and a changed program folder, and each must end in exactly one
 * box, an unchanged snapshot and no account left held. Parameterised suites (ReconDifference,
 * ReconOpening, ReconLoadFailingReads, ReconListRefused, ReconUnwritableReport) run one test body
 * over a table of cases named by CaseName.
 */
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "OtherProgram.h"
#include "ReconFixture.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "entry/Reconciliation.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportFile.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// Dereferences the parse result without a check, so only text that parses may be passed; every
// call here passes a plain decimal literal such as "445" or "-1234.5".
Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The helpers look controls up by object name; a wrong name makes findChild return null, and the
// test then crashes instead of failing an expectation.
class ReconTest : public ReconFixture
{
protected:
    // Index 0 is the statement page (balances and statement number) and 1 is the ticking page; a
    // refused opening balance keeps the window on 0.
    static int page(frmRecon& form) { return form.findChild<QTabWidget*>(QStringLiteral("SSTab"))->currentIndex(); }
    static QPushButton* next(frmRecon& form) { return form.findChild<QPushButton*>(QStringLiteral("cmdNext")); }
    // The "Picture" property is expected to read "Green" when the difference is zero and "Red"
    // otherwise.
    static QString light(frmRecon& form) { return form.findChild<QLabel*>(QStringLiteral("Image1"))->property("Picture").toString(); }
    // The difference box is expected to be hidden whenever the light is green, so its text is only
    // checked on red.
    static QLineEdit* differenceBox(frmRecon& form) { return form.findChild<QLineEdit*>(QStringLiteral("txtDifference")); }
    // No reconciliation is left marked as running, the account is free for the next one, and
    // the books are as they were.
    static void expectAccountFree(const QStringList& before)
    {
        // Deletes anything a run left marked as running before the probe, so a load below that
        // fails points at the test under check.
        EXPECT_TRUE(Reconciliation::CleanUpLeftovers()) << "no reconciliation is marked as running";
        // A fresh Reconciliation on the same account stands in for the next user; LoadPrevTrans
        // returning true is taken as proof that nothing still holds the account.
        Reconciliation again(Bank);
        EXPECT_TRUE(again.LoadPrevTrans()) << "the account is not held";
        // The probe's own placeholders are deleted again so that the comparison on the next line
        // sees only what the test under check left.
        again.CleanUp();
        EXPECT_EQ(snapshot(), before);
    }
    // The load was refused: the window gone after one critical box that says why, and nothing
    // held or changed.
    void expectLoadRefusedOnce(const QStringList& before, const QString& why)
    {
        EXPECT_EQ(frmRecon::Instance(), nullptr);
        // ASSERT stops before at(0) is reached when no box or more than one was shown; the failure
        // message joins every prompt with '/'.
        ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
        EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
        // Matched as a substring because the box wraps the cause in the engine's wording.
        EXPECT_TRUE(m_boxes.shown().at(0).prompt.contains(why)) << m_boxes.shown().at(0).prompt.toStdString();
        EXPECT_EQ(snapshot(), before);
        // The snapshot is checked twice: once as the refused load left it, and again after the
        // probe load and clean-up inside expectAccountFree.
        expectAccountFree(before);
    }
    void cancel(frmRecon& form)
    {
        // settle lets the queued close and clean-up run before the caller reads the database.
        form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        settle();
    }
    // Books at 31/01 (placeholders left out): 500 + 100 − 30 − 20 = 550. Not yet on the statement:
    // 100 and −20, and the items 40 and −15: 105. So a closing balance of 445 agrees.
    static Currency agreeingClosing() { return money("445"); }
};

// --- placeholders --------------------------------------------------------------------------

TEST_F(ReconTest, OpeningCopiesTheItemsAsPlaceholdersThatTheLedgerViewShowsUntilTheCleanUp)
{
    reconBooks();
    // Placeholders are numbered "OLD" followed by this tNo, so these two numbers name the copies
    // of D1 and C9.
    const qint64 d1 = scalar(QStringLiteral("SELECT tNo FROM PrevTransactions WHERE DocNo = 'D1'")).toLongLong();
    const qint64 c9 = scalar(QStringLiteral("SELECT tNo FROM PrevTransactions WHERE DocNo = 'C9'")).toLongLong();
    frmTransactions view;
    // Keeps Qt from deleting the stack-allocated view when it is closed.
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.setAccNo(Bank);
    view.show();
    // The answer is queued before the action fires, because the window asks whether to continue
    // while it opens.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    view.findChild<QAction*>(QStringLiteral("Recon"))->trigger();
    frmRecon* form = frmRecon::Instance();
    ASSERT_NE(form, nullptr);
    settle();

    // Each entry reads number|account|amount|status; the trailing empty field is the unticked
    // status, and account 005.012 is Bank.
    const QStringList copied = placeholders();
    EXPECT_TRUE(copied.contains(QStringLiteral("OLD%1|005.012|40|").arg(d1))) << copied.join(u',').toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("OLD%1|005.012|-15|").arg(c9)));
    // The 1900 date is what the test expects rows 0 and 1 of the ledger view to carry, ahead of
    // the genuine entries.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDate FROM Transactions WHERE TNo = ?"), {QStringLiteral("OLD%1").arg(d1)}).toDate(),
              QDate(1900, 1, 1));
    // Exactly two: reconBooks also has an item on another bank, and it is not copied.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TNo Like 'OLD*'")).toInt(), 2)
        << "the other bank's item is not copied";
    DataControl* ledger = view.findChild<DataControl*>(QStringLiteral("datTrans"));
    ASSERT_GE(ledger->RecordCount(), 2);
    EXPECT_TRUE(ledger->model()->value(0, QStringLiteral("TNo")).toString().startsWith(QLatin1String("OLD")));
    EXPECT_TRUE(ledger->model()->value(1, QStringLiteral("TNo")).toString().startsWith(QLatin1String("OLD")));
    // Column 2 of the tick grid holds the document number, so both copied items are listed for
    // ticking.
    EXPECT_TRUE(listed(*form, 2).contains(QStringLiteral("D1")));
    EXPECT_TRUE(listed(*form, 2).contains(QStringLiteral("C9")));

    cancel(*form);
    EXPECT_TRUE(placeholders().isEmpty());
    // The view keeps its rows until it reads again, so the deleted placeholders are still shown
    // here and gone only after RefreshData.
    EXPECT_TRUE(ledger->model()->value(0, QStringLiteral("TNo")).toString().startsWith(QLatin1String("OLD")))
        << "the view shows them until it reads again";
    view.RefreshData();
    EXPECT_FALSE(ledger->model()->value(0, QStringLiteral("TNo")).toString().startsWith(QLatin1String("OLD")));
}

TEST_F(ReconTest, PlaceholdersLeftByAProgramThatEndedAreDeletedBeforeTheCopy)
{
    reconBooks();
    const qint64 d1 = scalar(QStringLiteral("SELECT tNo FROM PrevTransactions WHERE DocNo = 'D1'")).toLongLong();
    // As a run that ended with its window open leaves them: one ticked, one whose item is gone.
    TestBooks()
        .addTransaction(posted({.tNo = QStringLiteral("OLD%1").arg(d1), .date = QDate(1900, 1, 1), .type = QString(),
                                .docNo = "D1", .status = "C", .lines = {{Bank, "40"}}}))
        .addTransaction(posted({.tNo = "OLD999", .date = QDate(1900, 1, 1), .type = QString(), .docNo = "Gone",
                                .lines = {{Bank, "5"}}}));
    // Loaded without the window, so no question is asked; the load deletes this account's stale
    // placeholders before it copies.
    Reconciliation recon(Bank);
    recon.LoadPrevTrans();
    const QStringList now = placeholders();
    ASSERT_EQ(now.size(), 2);
    // The stale copy of D1 carried status "C"; the fresh copy has an empty status, so a tick from
    // an ended run is not carried over.
    EXPECT_EQ(now.filter(QStringLiteral("OLD%1|").arg(d1)).value(0), QStringLiteral("OLD%1|005.012|40|").arg(d1))
        << "copied afresh, unticked";
    // OLD999 has no item behind it, so it is deleted and not copied again.
    EXPECT_TRUE(now.filter(QStringLiteral("OLD999")).isEmpty());
}

TEST_F(ReconTest, CleanUpDeletesOnlyThisAccountsPlaceholders)
{
    reconBooks();
    // A genuine entry of that date, one numbered like a placeholder but not one, and a placeholder
    // of another account, whose reconciliation runs in another program.
    TestBooks()
        .addTransaction(posted({.tNo = "77", .date = QDate(1900, 1, 1), .type = "J", .docNo = "G1",
                                .lines = {{Bank, "12"}}}))
        .addTransaction(posted({.tNo = "OLDX", .date = QDate(1900, 1, 1), .type = "J", .docNo = "G2",
                                .lines = {{Bank, "13"}}}))
        .addTransaction(posted({.tNo = "OLD4242", .date = QDate(1900, 1, 1), .type = QString(), .docNo = "X1",
                                .lines = {{Bank2, "70"}}}));
    // A second workspace on the same file plays the other program.
    auto otherProgram = DBEngine::CreateWorkspace(QStringLiteral("Other"), QStringLiteral("admin"), QString())
                            ->OpenDatabase(MainDatabase->Name());
    // Holding the running slot marks a reconciliation as running elsewhere, which is why OLD4242
    // survives both the load and the clean-up below.
    ASSERT_TRUE(otherProgram->Hold(Reconciliation::RunningSlot, false));
    Reconciliation recon(Bank);
    recon.LoadPrevTrans();
    // Four: the fresh copies of D1 and C9, OLDX and OLD4242; entry 77 is not counted because its
    // number does not start with OLD.
    EXPECT_EQ(placeholders().size(), 4);
    recon.CleanUp();
    // OLDX is kept although its number looks like a placeholder's, and OLD4242 belongs to Bank2
    // (account 005.014); only Bank's two copies go.
    EXPECT_EQ(placeholders(), (QStringList{QStringLiteral("OLD4242|005.014|70|"), QStringLiteral("OLDX|005.012|13|")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TNo = '77'")).toInt(), 1);
    // The clean-up also takes away the lines of the deleted copies, not just their headers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TLines WHERE TNo Like 'OLD1*' OR TNo Like 'OLD2*'")).toInt(), 0)
        << "their lines went with them";
}

// --- difference, light and forward button ------------------------------------------------

struct Line
{
    // ISO text such as "2024-01-05", read with QDate::fromString.
    const char* date;
    const char* amount;
    // "C" is ticked, "R" reconciled, "" empty text; "N" is stored as a null QVariant so that Null
    // and empty text can be tested apart.
    const char* status; // "N" stands for Null
};

struct DifferenceCase
{
    const char* name;
    std::vector<Line> lines;
    // Each item becomes a previous item before the window opens; a ticked one has its placeholder
    // set to "C" after the load.
    std::vector<std::pair<const char*, bool>> items; // amount, ticked
    const char* closing;
    // The expected value is books minus outstanding minus closing, shown with no trailing zeros.
    const char* difference; // as the box shows it; "0" means green
};

class ReconDifference : public ReconTest, public ::testing::WithParamInterface<DifferenceCase>
{
};

TEST_P(ReconDifference, DrivesTheBoxTheLightAndTheForwardButton)
{
    const DifferenceCase& c = GetParam();
    smallBooks();
    // Lines are numbered 1, 2, ... so each gets tNo "1", "2" and DocNo "L1", "L2".
    int n = 0;
    for (const Line& l : c.lines) {
        const QString tno = QString::number(++n);
        TestBooks().addTransaction(posted({.tNo = tno,
                                           .date = QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate),
                                           .type = "J", .docNo = QStringLiteral("L") + tno,
                                           .status = QString::fromLatin1(l.status) == QLatin1String("N")
                                                         ? QVariant()
                                                         : QVariant(QString::fromLatin1(l.status)),
                                           .lines = {{Bank, l.amount}}}));
    }
    // Items get DocNo P1, P2, ... in table order, which the ticking loop below relies on to find
    // the same one again.
    int i = 0;
    for (const auto& [amount, ticked] : c.items)
        addItem(Bank, QStringLiteral("P%1").arg(++i), QStringLiteral("Item"), QString::fromLatin1(amount).toDouble());
    frmRecon* form = openRecon();
    // Placeholders exist only once the window has loaded, so ticking is done here by writing
    // Status 'C' straight to the copy, before toTicking.
    i = 0;
    for (const auto& [amount, ticked] : c.items) {
        ++i;
        if (ticked)
            exec(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE DocNo = ? AND TNo Like 'OLD*'"), {QStringLiteral("P%1").arg(i)});
    }
    // The opening balance is zero in every case; only the closing balance changes.
    toTicking(*form, Currency(), money(c.closing));
    ASSERT_EQ(page(*form), 1);

    // "0" stands for agreement: green, forward button on, difference box hidden, and its text not
    // compared.
    const bool agrees = QString::fromLatin1(c.difference) == QLatin1String("0");
    EXPECT_EQ(light(*form), agrees ? QStringLiteral("Green") : QStringLiteral("Red"));
    EXPECT_EQ(next(*form)->isEnabled(), agrees);
    EXPECT_EQ(differenceBox(*form)->isVisible(), !agrees);
    if (!agrees) {
        EXPECT_EQ(differenceBox(*form)->text(), QString::fromLatin1(c.difference));
    }
    cancel(*form);
}

// Difference = books − outstanding − closing. For NullStatusIsOutstandingToo the books are 100 −
// 30 = 70, the Null −30 is outstanding, so 70 − (−30) − 70 = 30; for
// UntickedPlaceholderIsOutstanding it is 100 − 40 − 100 = −40.
const DifferenceCase differenceCases[] = {
    {"NoLinesAtAllDebitClosing", {}, {}, "120", "-120"},
    {"NoLinesAtAllCreditClosing", {}, {}, "-80", "80"},
    {"NoLinesAndNothingOnTheStatement", {}, {}, "0", "0"},
    {"TickedDebitClosing", {{"2024-01-05", "100", "C"}, {"2024-01-10", "-30", "C"}}, {}, "70", "0"},
    {"TickedCreditClosing", {{"2024-01-05", "-100", "C"}}, {}, "-100", "0"},
    {"UntickedLineIsOutstanding", {{"2024-01-05", "100", "C"}, {"2024-01-10", "-30", ""}}, {}, "100", "0"},
    {"NullStatusIsOutstandingToo", {{"2024-01-05", "100", "C"}, {"2024-01-10", "-30", "N"}}, {}, "70", "30"},
    {"ReconciledLinesCountInTheBooks", {{"2023-12-05", "500", "R"}, {"2024-01-05", "100", "C"}}, {}, "600", "0"},
    {"LinesAfterTheStatementDateLeftOut", {{"2024-01-05", "100", "C"}, {"2024-02-05", "50", "N"}, {"2024-02-06", "9", "C"}}, {}, "100", "0"},
    {"UntickedPlaceholderIsOutstanding", {{"2024-01-05", "100", "C"}}, {{"40", false}}, "100", "-40"},
    {"TickedPlaceholderIsNot", {{"2024-01-05", "100", "C"}}, {{"40", true}}, "100", "0"},
    {"OneAndAHalf", {{"2024-01-05", "100", "C"}}, {}, "98.5", "1.5"},
};

// CaseName gives each instance its case's name field.
INSTANTIATE_TEST_SUITE_P(Recon, ReconDifference, ::testing::ValuesIn(differenceCases),
                         CaseName());

TEST_F(ReconTest, TickingTurnsTheLightGreenAndUntickingWritesEmptyText)
{
    reconBooks();
    frmRecon* form = openRecon();
    // Ticking the deposit of 100 takes it off the outstanding lines.
    toTicking(*form, Currency(), agreeingClosing() + money("100"));
    EXPECT_EQ(light(*form), QStringLiteral("Red"));
    EXPECT_EQ(differenceBox(*form)->text(), QStringLiteral("-100"));
    tickRow(*form, QStringLiteral("D100"));
    // The line numbered 2 is D100; its tick is read straight from the table without closing the
    // window.
    EXPECT_EQ(status(QStringLiteral("2")), QStringLiteral("C")) << "stored at once";
    EXPECT_EQ(light(*form), QStringLiteral("Green"));
    EXPECT_TRUE(next(*form)->isEnabled());
    tickRow(*form, QStringLiteral("D100"));
    // Unticking stores empty text; the difference cases show that both empty text and Null count
    // as outstanding.
    EXPECT_EQ(status(QStringLiteral("2")), QString()) << "empty text, not Null";
    EXPECT_EQ(light(*form), QStringLiteral("Red"));
    cancel(*form);
}

TEST_F(ReconTest, DoubleClickOnAnEmptyGridDoesNothing)
{
    smallBooks();
    frmRecon* form = openRecon();
    toTicking(*form, Currency(), Currency());
    // ASSERT makes sure the grid really is empty before the double-click, so the test checks the
    // empty case.
    ASSERT_EQ(tickGrid(*form)->RowCount(), 0);
    const size_t shown = m_boxes.shown().size();
    // The signal is emitted directly, because an empty grid has no row to click on.
    Q_EMIT tickGrid(*form)->DblClick();
    // With no lines, a zero opening and a zero closing, the difference is 0, so the light stays
    // green.
    EXPECT_EQ(light(*form), QStringLiteral("Green"));
    EXPECT_EQ(m_boxes.shown().size(), shown) << "no engine error either";
    cancel(*form);
}

TEST_F(ReconTest, TheStatementNumberTakesNoMoreThanItsColumn)
{
    smallBooks();
    frmRecon* form = openRecon();
    // The statement number field takes at most 20 characters.
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtStatementNo"))->maxLength(), 20);
    cancel(*form);
}

// --- the question and the opening balance --------------------------------------------------

TEST_F(ReconTest, AnAccountNeverReconciledGetsThePlainQuestionAndAnyOpeningBalance)
{
    reconBooks();
    frmRecon* form = openRecon();
    ASSERT_FALSE(m_boxes.shown().empty());
    // With no earlier statement stored, the opening question names none.
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Do you want to continue with reconciliation?"));
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::YesNoQuestion);
    // toTicking takes the opening balance and then the closing balance; with no stored closing
    // balance the opening balance 987.65 is not checked, so the ticking page opens.
    toTicking(*form, money("987.65"), Currency());
    EXPECT_EQ(page(*form), 1);
    cancel(*form);
}

struct OpeningCase
{
    const char* name;
    // Written to Accounts.ClosingBalance as a double and expected verbatim at the end of the
    // refusal text, so it must be written as the box formats it.
    const char* stored;
    const char* opening;
    bool passes;
};

class ReconOpening : public ReconTest, public ::testing::WithParamInterface<OpeningCase>
{
};

TEST_P(ReconOpening, ComparesWithTheStoredClosingBalance)
{
    const OpeningCase& c = GetParam();
    reconBooks();
    // A stored last statement changes the opening question to name its date and number.
    exec(QStringLiteral("UPDATE Accounts SET ClosingBalance = ?, LastStatementDate = ?, LastStatementNo = '17' WHERE AccNo = ?"),
         {QString::fromLatin1(c.stored).toDouble(), QDate(2023, 12, 31), Bank});
    frmRecon* form = openRecon();
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("The last reconciliation was done on 31/12/2023 with statement no 17. "
                                                       "Do you want to continue with reconciliation?"));
    toTicking(*form, money(c.opening), Currency());
    // A refused opening balance keeps the window on page 0.
    EXPECT_EQ(page(*form), c.passes ? 1 : 0);
    if (!c.passes) {
        const auto& shown = m_boxes.shown().back();
        EXPECT_EQ(shown.style, BoxCodes::Exclamation);
        // The stored value is checked as it appears in the box, after "R" and a line break.
        EXPECT_TRUE(shown.prompt.endsWith(QStringLiteral("\r\n balance should be R") + QString::fromLatin1(c.stored)))
            << shown.prompt.toStdString();
        // The back button is expected to be enabled after the refusal.
        EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isEnabled());
    }
    cancel(*form);
}

// Stored 0 lets any opening balance through; otherwise the typed one must equal it in both side
// and amount, so −250.5 against 250.5 and −1234 against −1234.5 fail.
const OpeningCase openingCases[] = {
    {"StoredZeroAcceptsAny", "0", "123.45", true},
    {"SameBalancePasses", "250.5", "250.5", true},
    {"WrongSideIsRefused", "250.5", "-250.5", false},
    {"OtherAmountIsRefused", "-1234.5", "-1234", false},
};

INSTANTIATE_TEST_SUITE_P(Recon, ReconOpening, ::testing::ValuesIn(openingCases),
                         CaseName());

// Both balances start on the debit side, each pair a group of its own: a debit balance typed as
// it stands on the statement stays a debit and passes the check against the stored one. Nothing
// here selects an option.
TEST_F(ReconTest, TypedBalancesStartOnTheDebitSideOfTheirOwnPair)
{
    reconBooks();
    exec(QStringLiteral("UPDATE Accounts SET ClosingBalance = 950, LastStatementDate = ?, LastStatementNo = '17' WHERE AccNo = ?"),
         {QDate(2023, 12, 31), Bank});
    frmRecon* form = openRecon();
    // The debit options are checked when the window opens, without the test touching them.
    for (const char* name : {"optDROpen", "optDRClose"})
        EXPECT_TRUE(child<QRadioButton>(*form, QString::fromLatin1(name))->isChecked()) << name;
    for (const char* name : {"optCROpen", "optCRClose"})
        EXPECT_FALSE(child<QRadioButton>(*form, QString::fromLatin1(name))->isChecked()) << name;

    DDCalc* opening = child<DDCalc>(*form, QStringLiteral("DDCOpen"));
    DDCalc* closing = child<DDCalc>(*form, QStringLiteral("DDCClose"));
    // As a user types: into the field, which selects its amount, then on to the next one.
    opening->setFocus(Qt::TabFocusReason);
    // settle lets the focus change run before the keys arrive.
    settle();
    QTest::keyClicks(opening, QStringLiteral("950"));
    closing->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(closing, QStringLiteral("445"));
    opening->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(opening->Value(), money("950"));
    EXPECT_EQ(closing->Value(), money("445"));
    // The field shows the side after the amount, with a trailing space.
    EXPECT_EQ(opening->text(), QStringLiteral("950.00 DR "));

    // No new box is expected on Next: 950 typed on the debit side equals the stored 950, so the
    // opening check passes silently.
    const size_t boxes = m_boxes.shown().size();
    next(*form)->click();
    EXPECT_EQ(page(*form), 1);
    EXPECT_EQ(m_boxes.shown().size(), boxes) << m_boxes.prompts().join(u'/').toStdString();
    cancel(*form);
}

// Another program holds the file while the window loads: the lock is shown once, the window goes
// without its question, and neither the account nor the running mark is left held, so the
// account opens at once when the file is free.
TEST_F(ReconTest, ALoadThatMeetsALockShowsItOnceAndClosesHoldingNothing)
{
    reconBooks();
    const QStringList before = snapshot();
    {
        // The lock is held only inside this block, while the window opens and the first settle
        // runs.
        WriteLock otherProgram(m_db.path(), true);
        frmRecon::Open(Bank);
        settle();
    }
    // A second settle after the lock is gone lets the window finish closing.
    settle();
    // Expects exactly one critical box containing "locked" and everything as it was.
    expectLoadRefusedOnce(before, QStringLiteral("locked"));
}

// A disk that fails its reads at the load is refused as a lock is: shown once, as the disk error,
// the window gone, the account free.
struct FailingLoadCase
{
    const char* name;
    QStringList tables;
};

// gtest prints the case by its name in failure output instead of dumping its bytes.
void PrintTo(const FailingLoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReconLoadFailingReads : public ReconTest, public testing::WithParamInterface<FailingLoadCase>
{
};

TEST_P(ReconLoadFailingReads, ShowOneBoxAndCloseHoldingNothing)
{
    reconBooks();
    const QStringList before = snapshot();
    // The layer is installed and the main database reopened so that the new connection goes
    // through it; the connection opened earlier would not see the failing reads.
    UnreadableTables::Install();
    MainDatabase->Close();
    TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));
    {
        // The named tables fail with EIO only while this guard lives.
        UnreadableTables disk(m_db.path(), GetParam().tables, UnreadableTables::Failure::Eio);
        frmRecon::Open(Bank);
        settle();
    }
    settle();
    expectLoadRefusedOnce(before, QStringLiteral("Disk or network error."));
}

// Each table read during the load is made to fail in turn.
INSTANTIATE_TEST_SUITE_P(
    Recon, ReconLoadFailingReads,
    testing::Values(FailingLoadCase{"Lines", {QStringLiteral("TLines")}},
                    FailingLoadCase{"PreviousItems", {QStringLiteral("PrevTransactions")}},
                    FailingLoadCase{"Transactions", {QStringLiteral("Transactions")}},
                    FailingLoadCase{"PendingReports", {QStringLiteral("PendingReconReports")}}),
    CaseName());

// A full disk at the load is refused as a lock is: shown once, the window gone, the account free.
TEST_F(ReconTest, ALoadThatMeetsAFullDiskShowsItOnceAndClosesHoldingNothing)
{
    reconBooks();
    const QStringList before = snapshot();
    {
        // With a size limit of 0, any write that grows a file fails.
        FileSizeLimit disk(0);
        frmRecon::Open(Bank);
        settle();
    }
    settle();
    EXPECT_EQ(frmRecon::Instance(), nullptr);
    // Only message boxes are counted; the filter leaves out other kinds of record that m_boxes
    // keeps.
    ASSERT_EQ(m_boxes.prompts(QStringLiteral("msgbox")).size(), 1) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
    expectAccountFree(before);
}

// The list read at the load, after the account is held and its items copied, refused by the file
// (another program holds it, the disk cannot read the lines): shown once, the window gone, the
// account free; the refusal held on through the clean-up is not told again.
enum class ListRefusal { Locked, Unreadable, FailedDisk };

struct ListRefusalCase
{
    const char* name;
    ListRefusal cause;
    // The exact prompt expected in the single box.
    const char* text;
};

void PrintTo(const ListRefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReconListRefused : public ReconTest, public testing::WithParamInterface<ListRefusalCase>
{
};

TEST_P(ReconListRefused, ClosesTheWindowAndLetsTheAccountGo)
{
    const ListRefusalCase& c = GetParam();
    reconBooks();
    const QStringList before = snapshot();
    // The disk's failing reads reach only a connection opened through the layer.
    UnreadableTables::Install();
    MainDatabase->Close();
    TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));
    {
        // A shared_ptr<void> can hold either guard and still runs the matching destructor, which
        // releases the lock or the failing reads when the block ends.
        std::shared_ptr<void> refusal;
        // StatementWatch passes each SQL statement of the main database to the lambda; the list
        // query is told apart by its ORDER BY and its 'R' literal.
        StatementWatch list(*MainDatabase, [&](const QString& sql) {
            // The refusal is set up only once, and only when the list query is about to run, so
            // the hold and the copy before it succeed.
            if (refusal || !sql.contains(QStringLiteral("ORDER BY")) || !sql.contains(QStringLiteral("'R'")))
                return;
            if (c.cause == ListRefusal::Locked)
                refusal = std::make_shared<WriteLock>(m_db.path(), true);
            else
                refusal = std::make_shared<UnreadableTables>(m_db.path(), QStringList{QStringLiteral("TLines")},
                                                             c.cause == ListRefusal::FailedDisk
                                                                 ? UnreadableTables::Failure::Eio
                                                                 : UnreadableTables::Failure::IoError);
        });
        frmRecon::Open(Bank);
        settle();
        settle();
        // Without this check the test could pass because the load never reached the list.
        ASSERT_TRUE(refusal) << "the list was never read";
    }
    settle();

    // The streamed message describes the state this expectation rules out.
    EXPECT_EQ(frmRecon::Instance(), nullptr) << "the window stays, holding the account";
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
    EXPECT_EQ(m_boxes.shown().at(0).prompt.toStdString(), c.text);
    expectAccountFree(before);
}

INSTANTIATE_TEST_SUITE_P(
    Recon, ReconListRefused,
    testing::Values(ListRefusalCase{"Locked", ListRefusal::Locked,
                                    "Could not update; currently locked by another session on this machine."},
                    ListRefusalCase{"Unreadable", ListRefusal::Unreadable, "Disk or network error."},
                    ListRefusalCase{"FailedDisk", ListRefusal::FailedDisk, "Disk or network error."}),
    CaseName());

// Any other engine error at the load lets the account go with the copy, so the window goes as
// well: shown once, as every load the file refuses is, never left working on an account it no
// longer holds.
TEST_F(ReconTest, ALoadThatMeetsAnEngineErrorShowsItOnceAndClosesHoldingNothing)
{
    reconBooks();
    const qint64 d1 = scalar(QStringLiteral("SELECT tNo FROM PrevTransactions WHERE DocNo = 'D1'")).toLongLong();
    // An entry numbered as the placeholder of D1 would be, but no placeholder: the copy of D1
    // cannot be stored.
    const QString clash = QStringLiteral("OLD%1").arg(d1);
    // The entry carries a placeholder's number but is a dated journal entry, so the copy of D1
    // meets a duplicate number.
    TestBooks().addTransaction(posted({.tNo = clash, .date = QDate(2024, 1, 5), .type = "J", .docNo = "G1",
                                       .lines = {{Bank, "12"}}}));
    // Taken after the clashing entry exists, so the comparison below expects the load to have
    // added nothing and left it in place.
    const QStringList before = snapshot();
    frmRecon::Open(Bank);
    settle();
    settle();

    EXPECT_EQ(frmRecon::Instance(), nullptr);
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
    EXPECT_TRUE(m_boxes.shown().at(0).prompt.contains(QStringLiteral("duplicate"))) << m_boxes.shown().at(0).prompt.toStdString();
    EXPECT_EQ(snapshot(), before);
    // The clashing entry is deleted so that the probe load in expectAccountFree can copy D1, and
    // the snapshot is taken again to match.
    MainDatabase->Execute(QStringLiteral("DELETE FROM Transactions WHERE TNo = ?"), {clash}, dbFailOnError);
    expectAccountFree(snapshot());
}

// A clean-up that another program holds off still lets the account go at once (the window
// that ran it may stand a while longer): the next reconciliation of it loads, and deletes what
// the first one left.
TEST_F(ReconTest, ACleanUpHeldOffLetsTheAccountGo)
{
    reconBooks();
    const QStringList before = snapshot();
    Reconciliation recon(Bank);
    recon.setStatementDate(statementDate());
    // Holds the account and copies its items, so the clean-up below has placeholders to delete.
    ASSERT_TRUE(recon.LoadPrevTrans());
    {
        WriteLock otherProgram(m_db.path(), true);
        // The clean-up throws while another connection holds the file, leaving the placeholders
        // behind.
        EXPECT_THROW(recon.CleanUp(), DaoError);
    }
    // The next load still finds the account free, and CleanUpLeftovers deletes what the failed
    // clean-up left, so the books match those taken before.
    expectAccountFree(before);
}

// Escape closes the window as its close box does: what was typed is asked about, and once it
// is gone the account is free for the next reconciliation.
TEST_F(ReconTest, EscapeTakesTheCloseBoxWay)
{
    reconBooks();
    const QStringList before = snapshot();
    frmRecon* form = openRecon();
    auto* statementNo = form->findChild<QLineEdit*>(QStringLiteral("txtStatementNo"));
    ASSERT_NE(statementNo, nullptr);
    QTest::keyClicks(statementNo, QStringLiteral("17"));
    // Counted after the opening question, so the Escape must add exactly one box.
    const std::size_t shown = m_boxes.shown().size();
    m_boxes.answerMsgBox(BoxCodes::No);
    QTest::keyClick(form, Qt::Key_Escape);
    settle();
    ASSERT_EQ(m_boxes.shown().size(), shown + 1);
    EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QStringLiteral("Discard it?")));
    // Answering No to the discard question keeps the window and what was typed.
    ASSERT_EQ(frmRecon::Instance(), form) << "No keeps the window with its typing";
    EXPECT_EQ(statementNo->text(), QStringLiteral("17"));

    m_boxes.answerMsgBox(BoxCodes::Yes);
    QTest::keyClick(form, Qt::Key_Escape);
    settle();
    EXPECT_EQ(frmRecon::Instance(), nullptr);
    expectAccountFree(before);
}

TEST_F(ReconTest, NoToTheQuestionClosesTheWindowWithTheCleanUp)
{
    reconBooks();
    // The second argument is the answer to the opening question; No closes the window and runs the
    // clean-up.
    openRecon(Bank, BoxCodes::No);
    settle();
    EXPECT_EQ(frmRecon::Instance(), nullptr);
    EXPECT_TRUE(placeholders().isEmpty());
}

TEST_F(ReconTest, CaptionsFollowTheButtonsAndTheReturnToTheWindow)
{
    reconBooks();
    frmRecon* form = openRecon();
    // On the first visit the first page's button reads "Next >>".
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Next >>"));
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isEnabled());
    toTicking(*form, Currency(), agreeingClosing());
    EXPECT_EQ(page(*form), 1);
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Complete"));
    form->findChild<QPushButton*>(QStringLiteral("cmdPrev"))->click();
    EXPECT_EQ(page(*form), 0);
    // Back on page 0 after visiting the ticking page, the caption is "Next" without the arrows.
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Next"));
    next(*form)->click();
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Complete"));

    // Away to another window of the program and back: the question again, then page 0.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const size_t asked = m_boxes.shown().size();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    settle();
    // The return asks the opening question once more (answered Yes), and the window goes back to
    // page 0.
    ASSERT_EQ(m_boxes.shown().size(), asked + 1);
    EXPECT_EQ(page(*form), 0);
    // After the return the caption reads "Complete" even though the window is on page 0.
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Complete")) << "the caption stays";
    next(*form)->click();
    EXPECT_EQ(page(*form), 1);
    EXPECT_EQ(next(*form)->text(), QStringLiteral("Complete"));
    cancel(*form);
}

TEST_F(ReconTest, ADialogOfTheWindowItselfIsNoReturn)
{
    reconBooks();
    frmRecon* form = openRecon();
    const size_t asked = m_boxes.shown().size();
    {
        // The dialog is a child of the form and is destroyed at the end of the block, before the
        // form is activated again.
        QDialog own(form);
        own.show();
        own.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    }
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    settle();
    // Coming back from the window's own dialog asks nothing.
    EXPECT_EQ(m_boxes.shown().size(), asked);
    cancel(*form);
}

// --- closing and completing ------------------------------------------------------------------

TEST_F(ReconTest, ClosingWithoutCompletingKeepsRealTicksAndLosesPlaceholderTicks)
{
    reconBooks();
    frmRecon* form = openRecon();
    toTicking(*form, Currency(), Currency());
    tickRow(*form, QStringLiteral("D100"));
    tickRow(*form, QStringLiteral("D1"));
    // C30 starts ticked in these books (the agreeing closing of 445 counts only 100 and −20 as
    // outstanding), so this call unticks it.
    tickRow(*form, QStringLiteral("C30"));
    cancel(*form);
    EXPECT_EQ(status(QStringLiteral("2")), QStringLiteral("C"));
    EXPECT_EQ(status(QStringLiteral("3")), QString());
    EXPECT_TRUE(placeholders().isEmpty());

    frmRecon* again = openRecon();
    toTicking(*again, Currency(), Currency());
    // Column 0 holds the status: D100 keeps its "C", while D1's placeholder is copied afresh and
    // comes back unticked.
    EXPECT_EQ(listed(*again, 0).at(listed(*again, 2).indexOf(QStringLiteral("D100"))), QStringLiteral("C"));
    EXPECT_EQ(listed(*again, 0).at(listed(*again, 2).indexOf(QStringLiteral("D1"))), QString()) << "copied afresh";
    cancel(*again);
}

TEST_F(ReconTest, ATransactionOnTwoBanksIsTickedInBothAndLeavesBothOnceReconciled)
{
    smallBooks();
    TestBooks()
        .addAccount(TestBooks::charted({.accNo = Bank2, .name = "Second bank", .type = AccountType::BankAccount}))
        .addTransaction(posted({.tNo = "1", .date = QDate(2024, 1, 5), .type = "J", .docNo = "T1",
                                .lines = {{Bank, "100"}, {Bank2, "-100"}}}));
    frmRecon* form = openRecon(Bank);
    // The transaction has one line on each bank; ticking it in Bank's window sets the status of
    // transaction "1" itself.
    toTicking(*form, Currency(), money("100"));
    tickRow(*form, QStringLiteral("T1"));
    cancel(*form);

    frmRecon* other = openRecon(Bank2);
    toTicking(*other, Currency(), money("-100"));
    // Bank2's window lists the same transaction already ticked, so its closing of −100 agrees at
    // once.
    EXPECT_EQ(listed(*other, 0), QStringList{QStringLiteral("C")});
    cancel(*other);

    form = openRecon(Bank);
    toTicking(*form, Currency(), money("100"));
    // Already ticked, so the closing of 100 agrees and the click completes.
    next(*form)->click(); // complete
    settle();
    EXPECT_EQ(status(QStringLiteral("1")), QStringLiteral("R"));
    other = openRecon(Bank2);
    // The reconciled transaction is no longer listed in Bank2's window.
    toTicking(*other, Currency(), Currency());
    EXPECT_TRUE(listed(*other, 0).isEmpty());
    cancel(*other);
}

TEST_F(ReconTest, CompletionReconcilesUpToTheStatementDateAndClearsTickedItems)
{
    reconBooks();
    const qint64 d1 = scalar(QStringLiteral("SELECT tNo FROM PrevTransactions WHERE DocNo = 'D1'")).toLongLong();
    frmRecon* form = openRecon();
    form->findChild<QLineEdit*>(QStringLiteral("txtStatementNo"))->setText(QStringLiteral("S-18"));
    // Ticking D100 and D1 leaves −20 and −15 outstanding: 550 − (closing − 35) = 0.
    toTicking(*form, Currency(), money("585"));
    tickRow(*form, QStringLiteral("D100"));
    tickRow(*form, QStringLiteral("D1"));
    ASSERT_TRUE(next(*form)->isEnabled());
    next(*form)->click();
    settle();

    EXPECT_EQ(frmRecon::Instance(), nullptr);
    EXPECT_EQ(status(QStringLiteral("2")), QStringLiteral("R"));
    EXPECT_EQ(status(QStringLiteral("3")), QStringLiteral("R"));
    EXPECT_EQ(status(QStringLiteral("4")), QString());
    EXPECT_EQ(status(QStringLiteral("5")), QStringLiteral("C")) << "dated after the statement";
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM PrevTransactions WHERE AccNo = ? ORDER BY DocNo"), {Bank}),
              QStringList{QStringLiteral("C9")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM PrevTransactions WHERE tNo = ?"), {d1}).toInt(), 0);
    EXPECT_TRUE(placeholders().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT ClosingBalance, LastStatementDate, LastStatementNo FROM Accounts WHERE AccNo = ?"), {Bank}),
              QStringList{QStringLiteral("585|2024-01-31T00:00:00.000|S-18")});
    // The report is saved under the statement date followed by the account number.
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("20240131.005.012.rcs"))));
    ASSERT_EQ(m_previews.shown().size(), 1u);
    // One preview opens, and it is not modal.
    EXPECT_FALSE(m_previews.shown()[0].modal);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Reconsiliation complete"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Information);
}

TEST_F(ReconTest, AFailedAccountUpdateLeavesTheDatabaseAsItWasAndWritesNoFile)
{
    reconBooks();
    frmRecon* form = openRecon();
    toTicking(*form, Currency(), money("585"));
    tickRow(*form, QStringLiteral("D100"));
    tickRow(*form, QStringLiteral("D1"));
    const QStringList before = snapshot();
    // The fixture makes the UPDATE on Accounts fail during completion.
    refuse(QStringLiteral("Accounts"), QStringLiteral("UPDATE"));
    // Whether another program could write while each box was shown.
    QList<bool> writable;
    // Runs as each box is shown; a second sqlite connection with no busy wait gets BEGIN IMMEDIATE
    // only when no other connection holds a write lock on the file.
    m_boxes.setOnMsgBox([&writable] {
        sqlite3* other = nullptr;
        sqlite3_open(MainDatabase->Name().toUtf8().constData(), &other);
        sqlite3_busy_timeout(other, 0);
        const bool free = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close_v2(other);
        writable << free;
    });
    next(*form)->click();
    settle();
    // Cleared so that the callback does not run for the boxes of later steps.
    m_boxes.setOnMsgBox({});

    EXPECT_FALSE(writable.isEmpty());
    // Every box found the file free, so the completion's transaction had ended before any box was
    // shown.
    EXPECT_FALSE(writable.contains(false)) << "no box waits while the completion holds the file";
    EXPECT_EQ(snapshot(), before);
    // No report file is written when the update fails.
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.rcs")}).isEmpty());
    ASSERT_EQ(frmRecon::Instance(), form) << "the window stays open";
    EXPECT_EQ(page(*form), 1);
    EXPECT_TRUE(m_previews.shown().empty());
    const QStringList prompts = m_boxes.prompts();
    // The update's own message with the engine's refusal, then the window's.
    ASSERT_GE(prompts.size(), 3);
    EXPECT_FALSE(prompts.at(prompts.size() - 2).isEmpty());
    // The index into shown() assumes that prompts() and shown() list the same boxes in the same
    // order.
    EXPECT_EQ(m_boxes.shown().at(prompts.size() - 2).style, BoxCodes::Exclamation);
    EXPECT_EQ(prompts.back(), QStringLiteral("Reconciliation not completed"));
    EXPECT_FALSE(prompts.contains(QStringLiteral("Reconsiliation complete")));
    cancel(*form);
}

TEST_F(ReconTest, ARequestForAnotherAccountChangesNothing)
{
    reconBooks();
    frmRecon* form = openRecon(Bank);
    const QStringList before = snapshot();
    // Asking for another account returns the open window and does not switch it to the new
    // account.
    EXPECT_EQ(frmRecon::Open(Bank2), form);
    settle();
    EXPECT_EQ(form->AccNo(), Bank);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(m_boxes.prompts().contains(
        QStringLiteral("First complete or cancel the reconciliation of account 005.012")));
    const auto it = std::find_if(m_boxes.shown().begin(), m_boxes.shown().end(),
                                 [](const auto& s) { return s.prompt.startsWith(QLatin1String("First complete")); });
    ASSERT_NE(it, m_boxes.shown().end());
    EXPECT_EQ(it->style, BoxCodes::Exclamation);

    // The same account: only to the front.
    const size_t shown = m_boxes.shown().size();
    // Asking again for the open account returns the same window and shows no box.
    EXPECT_EQ(frmRecon::Open(Bank), form);
    settle();
    EXPECT_EQ(m_boxes.shown().size(), shown);
    cancel(*form);
}

TEST_F(ReconTest, AnAccountNumberThatCannotNameAReportIsRefusedBeforeCompletionStarts)
{
    smallBooks();
    // The account number "05.012" is used in place of Bank.
    frmRecon* form = openRecon(QStringLiteral("05.012"));
    toTicking(*form, Currency(), Currency());
    const QStringList before = snapshot();
    ASSERT_TRUE(next(*form)->isEnabled());
    next(*form)->click();
    settle();
    // The refusal names the account number on a second line, and the snapshot shows that nothing
    // was written.
    EXPECT_EQ(m_boxes.prompts().back(), QStringLiteral("Reconciliation not completed\r\n05.012"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(m_previews.shown().empty());
    EXPECT_EQ(frmRecon::Instance(), form);
    cancel(*form);
}

// A completion always has its saved report: a report that cannot be written whole completes
// nothing, keeps the report saved before under that name, and says why.
struct UnwritableCase
{
    const char* name;
    // When false, a file size limit of 1024 makes the report too big to write.
    bool missingFolder; // otherwise a disk too full for the report
};

class ReconUnwritableReport : public ReconTest, public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(ReconUnwritableReport, CompletesNothingAndKeepsTheOldReport)
{
    const UnwritableCase& c = GetParam();
    reconBooks();
    // An earlier report is stored under the name this completion would use, with known content so
    // that an overwrite would show.
    const QString file = m_folder.filePath(QStringLiteral("20240131.005.012.rcs"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report saved before");
    }
    frmRecon* form = openRecon();
    toTicking(*form, Currency(), money("585"));
    tickRow(*form, QStringLiteral("D100"));
    tickRow(*form, QStringLiteral("D1"));
    const QStringList before = snapshot();
    if (c.missingFolder) {
        // The program folder points to a folder that does not exist only for the click, and is
        // restored before the second attempt.
        ProgramServices::setProgramFolder(m_folder.filePath(QStringLiteral("no such folder")));
        next(*form)->click();
        ProgramServices::setProgramFolder(m_folder.path());
    } else {
        // The size limit lives only for the else-block, so the second click is not limited.
        const FileSizeLimit disk(1024);
        next(*form)->click();
    }
    settle();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(status(QStringLiteral("2")), QStringLiteral("C"));
    ASSERT_EQ(frmRecon::Instance(), form) << "the window stays open";
    EXPECT_EQ(page(*form), 1);
    EXPECT_TRUE(m_previews.shown().empty());
    const QString prompt = m_boxes.prompts().back();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Reconciliation not completed\r\nCannot save report\r\n"))) << prompt.toStdString();
    if (!c.missingFolder) {
        // With the size limit, the box ends with the system's text for EFBIG, the error a write
        // past the limit gets.
        EXPECT_TRUE(prompt.endsWith(QString::fromLocal8Bit(strerror(EFBIG)))) << prompt.toStdString();
    }
    EXPECT_FALSE(m_boxes.prompts().contains(QStringLiteral("Reconsiliation complete")));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the report saved before"));
    // "*.rcs*" would also match names that extend ".rcs", so the old report must be the only such
    // file in the folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("*.rcs*")}), QStringList{QStringLiteral("20240131.005.012.rcs")});
    // No pending report is left recorded after the failed attempt.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM PendingReconReports")).toInt(), 0);

    // Once it can be written, the same completion goes through with its report.
    next(*form)->click();
    settle();
    EXPECT_EQ(frmRecon::Instance(), nullptr);
    EXPECT_EQ(status(QStringLiteral("2")), QStringLiteral("R"));
    ReportDocument saved;
    // The file now loads as a report, so the completion replaced the placeholder text written at
    // the start.
    EXPECT_TRUE(ReportFile::load(file, saved, nullptr));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM PendingReconReports")).toInt(), 0);
}

// One case for a missing folder and one for a full disk.
const UnwritableCase unwritableCases[] = {
    {"MissingFolder", true},
    {"FullDisk", false},
};

INSTANTIATE_TEST_SUITE_P(Recon, ReconUnwritableReport, ::testing::ValuesIn(unwritableCases),
                         CaseName());

} // namespace
