/*
 * Drives the ledger entry (frmTransactionNew) and the batch entry (frmBatchTransaction) with real
 * key clicks and mouse clicks sent to whichever widget has focus. It checks the Tab order, how
 * typed account numbers are taken or refused, the discard question on closing, and how typed dates
 * are parsed. ledger and batch build a dialog, set it up and wait until it is active, because the
 * keystrokes follow QApplication::focusWidget. stop names the focus so that a whole Tab walk can
 * be compared as one string. Results are read back from the database tables, the prompts taken by
 * the scripted boxes and the fixture's beep count.
 */
#include "CaseName.h"
#include "EntryFixture.h"

#include "entry/ui/frmBatchTransaction.h"
#include "entry/ui/frmTransactionNew.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/DateField.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// The account each ledger dialog opens on; its line is the main line of every cheque saved here.
const QString Bank = QStringLiteral("005.012");
// The Electricity expense account; typing "4.1" in a split account cell yields this number.
const QString Power = QStringLiteral("004.001");
const QString Off = QStringLiteral("003.001");
// The batch number the fixture inserts, so batch dialogs have a batch row to belong to.
const QString Batch = QStringLiteral("7");
// The question text expected whenever unsaved work would be dropped on closing.
const QString DiscardQuestion = QStringLiteral("What you typed has not been saved. Discard it?");

// The entry dialogs driven by keyboard and mouse as a clerk drives them: every key goes to the
// widget that has the keyboard.
class EntryKeyboardTest : public EntryFixture
{
protected:
    EntryKeyboardTest()
    {
        smallBooks();
        // Runs after smallBooks, so every test starts with the accounts and one batch named
        // Monthly.
        exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, 'Monthly')"), {Batch});
    }

    // Keys go to the focus widget, so a test may not type until the window is active; ASSERT_TRUE
    // stops the test on timeout.
    template <class Dialog>
    static void activate(Dialog& d)
    {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    std::unique_ptr<frmTransactionNew> ledger(const QString& type)
    {
        auto d = std::make_unique<frmTransactionNew>();
        d->setTType(type);
        d->setAccNo(Bank);
        activate(*d);
        return d;
    }
    // The control account is left empty, and mode defaults to a new transaction; tNo matters only
    // when editing.
    std::unique_ptr<frmBatchTransaction> batch(const QString& type, int mode = frmBatchTransaction::NewMode,
                                               const QString& tNo = QString())
    {
        auto d = std::make_unique<frmBatchTransaction>();
        d->setTType(type);
        d->setBatchNo(Batch);
        d->setTNo(tNo);
        d->setMode(mode);
        d->setControlAcc(QString());
        activate(*d);
        return d;
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), k, modifiers); }
    static void type(const QString& text)
    {
        // Each character is sent as its own key click; the typed strings here are digits, '.' and
        // '/'.
        for (const QChar c : text)
            QTest::keyClick(focused(), c.toLatin1());
    }
    // Where the keyboard is: a control's name, or a grid with its current cell.
    static QString stop(QWidget& dialog)
    {
        // A grid ancestor wins first, so a cell editor inside a grid reports the grid with its
        // current row and column.
        for (QWidget* w = focused(); w && w != &dialog; w = w->parentWidget()) {
            if (auto* grid = qobject_cast<UnboundGrid*>(w))
                return QStringLiteral("%1(%2,%3)").arg(grid->objectName()).arg(grid->Row()).arg(grid->Col());
        }
        // The nearest named ancestor otherwise, skipping "dateText" so the date field's inner edit
        // reports as the date field itself.
        for (QWidget* w = focused(); w && w != &dialog; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("dateText"))
                return w->objectName();
        }
        // Focus outside the dialog, or no named widget on the way up, gives "?".
        return QStringLiteral("?");
    }
    static QStringList tabThrough(QWidget& dialog, int count, bool forward)
    {
        // The starting stop is included, so count presses give count + 1 entries; callers pass the
        // list size minus one.
        QStringList stops{stop(dialog)};
        for (int i = 0; i < count; ++i) {
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            stops << stop(dialog);
        }
        return stops;
    }
    // A single std::string so that a failure prints the whole walk side by side with the expected
    // one.
    static std::string joined(const QStringList& stops) { return stops.join(QStringLiteral(" > ")).toStdString(); }
    template <class T>
    static T* named(QWidget& d, const char* name)
    {
        return child<T>(d, QString::fromLatin1(name));
    }
};

// --- Tab ---------------------------------------------------------------------------------

TEST_F(EntryKeyboardTest, TabGoesThroughEveryControlOfTheLedgerEntryInReadingOrder)
{
    auto d = ledger(QStringLiteral("J"));
    named<DateField>(*d, "DTDate")->setFocus(Qt::OtherFocusReason);
    // The Debit/Credit pair is one stop, as option buttons are; the arrow keys choose in it.
    const QStringList forward{"DTDate",          "txtDocNo",        "txtDetail",       "txtMemberNo",     "cmdShowMember",
                              "txtNotes",        "TDBGMain(0,2)",   "optDR",           "TDBGSplits(0,0)", "TDBGSplits(0,2)",
                              "TDBGSplits(1,0)", "TDBGSplits(1,2)", "chkDetail",       "cmdDelLine",      "Command1",
                              "cmdCancel",       "cmdPost",         "DTDate"};
    // 18 stops and 17 Tabs: the last Tab wraps from cmdPost back to DTDate.
    EXPECT_EQ(joined(tabThrough(*d, int(forward.size()) - 1, true)), joined(forward));

    named<QPushButton>(*d, "cmdPost")->setFocus(Qt::OtherFocusReason);
    // Drops the wrapped DTDate and reverses, giving 17 stops from cmdPost back to DTDate in 16
    // Shift+Tabs.
    QStringList backward = forward.mid(0, forward.size() - 1);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(joined(tabThrough(*d, int(backward.size()) - 1, false)), joined(backward));
}

TEST_F(EntryKeyboardTest, TabGoesThroughEveryControlOfTheBatchEntryInReadingOrder)
{
    auto d = batch(QStringLiteral("R"));
    // The batch entry opens with the detail field focused and shows no DTDate stop; its main grid
    // takes two stops, at columns 0 and 2.
    EXPECT_EQ(stop(*d).toStdString(), "txtDetail");
    const QStringList forward{"txtDetail",       "txtMemberNo",     "cmdShowMember",   "cmdPromises",     "txtNotes",
                              "TDBGMain(0,0)",   "TDBGMain(0,2)",   "optDR",           "TDBGSplits(0,0)", "TDBGSplits(0,2)",
                              "TDBGSplits(1,0)", "TDBGSplits(1,2)", "chkDetail",       "cmdDelLine",      "Command1",
                              "cmdCancel",       "cmdPost",         "txtDetail"};
    EXPECT_EQ(joined(tabThrough(*d, int(forward.size()) - 1, true)), joined(forward));
}

TEST_F(EntryKeyboardTest, AChequeEntersByKeyboardAloneAndTabLeavesTheSplitsAfterTheirLastCell)
{
    auto d = ledger(QStringLiteral("C"));
    named<QLineEdit>(*d, "txtNotes")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(stop(*d).toStdString(), "TDBGMain(0,2)");
    type(QStringLiteral("100"));
    key(Qt::Key_Tab);
    // For a cheque the option stop lands on optCR, where the journal walk above landed on optDR.
    EXPECT_EQ(stop(*d).toStdString(), "optCR");
    key(Qt::Key_Tab);
    ASSERT_EQ(stop(*d).toStdString(), "TDBGSplits(0,0)");
    // Short account numbers are expanded, as the stored lines show: "4.1" becomes 004.001 and
    // "5.7" becomes 005.007.
    type(QStringLiteral("4.1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(stop(*d).toStdString(), "TDBGSplits(0,2)") << "the account taken, on to its amount";
    type(QStringLiteral("60"));
    key(Qt::Key_Tab);
    EXPECT_EQ(stop(*d).toStdString(), "TDBGSplits(1,0)");
    type(QStringLiteral("5.7"));
    key(Qt::Key_Tab);
    type(QStringLiteral("40"));
    key(Qt::Key_Tab);
    EXPECT_EQ(stop(*d).toStdString(), "TDBGSplits(2,0)") << "the line for a further split";
    // The two Tabs cross the empty new row without adding a line.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(stop(*d).toStdString(), "chkDetail");
    // chkDetail, cmdDelLine, Command1 and cmdCancel are passed to reach cmdPost, as in the Tab
    // order above.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(stop(*d).toStdString(), "cmdPost");
    // Space presses the focused cmdPost button.
    key(Qt::Key_Space);

    // TNo 1: the bank line at TSeq 0 carries the whole cheque negated, -100 = -(60 + 40), followed
    // by the splits in their order.
    EXPECT_EQ(linesAfter(0), (QStringList{"1|0|005.012|-100", "1|1|004.001|60", "1|2|005.007|40"}));
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Transaction saved")});
}

TEST_F(EntryKeyboardTest, TabStaysOnARefusedGroupAccount)
{
    auto d = ledger(QStringLiteral("C"));
    auto* splits = named<UnboundGrid>(*d, "TDBGSplits");
    splits->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(stop(*d).toStdString(), "TDBGSplits(0,0)");
    // "4.0" expands to 004.000, the Expenses account, which charts other accounts under it.
    type(QStringLiteral("4.0"));
    key(Qt::Key_Tab);
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(stop(*d).toStdString(), "TDBGSplits(0,0)");
    // The refused number is also cleared from the cell.
    EXPECT_EQ(splits->Array()->Value(0, 0).toString(), QString());
}

// A number that names no account used to be dropped from its cell without a word; the save
// then spoke of an empty account. It stays as typed, marked, and the save names its row.
TEST_F(EntryKeyboardTest, AnUnknownAccountStaysInItsCellMarkedAndTheSaveNamesItsRow)
{
    auto d = ledger(QStringLiteral("C"));
    auto* splits = named<UnboundGrid>(*d, "TDBGSplits");
    // The main amount is set directly so that only the split account can stop the save.
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
    splits->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("4.1"));
    key(Qt::Key_Tab);
    type(QStringLiteral("6"));
    key(Qt::Key_Tab);
    ASSERT_EQ(stop(*d).toStdString(), "TDBGSplits(1,0)");
    type(QStringLiteral("9.99"));
    key(Qt::Key_Tab);
    EXPECT_EQ(m_beeps, 1);
    // Unlike a group account, an unknown number beeps but does not hold the focus.
    EXPECT_EQ(stop(*d).toStdString(), "TDBGSplits(1,2)") << "the clerk may go on to the amount";
    EXPECT_EQ(splits->Array()->Value(1, 0).toString(), QStringLiteral("9.99"));
    // Column 1 holds the account name, which stays empty when the number matches no account.
    EXPECT_EQ(splits->Array()->Value(1, 1).toString(), QString());
    type(QStringLiteral("4"));
    key(Qt::Key_Tab);
    EXPECT_EQ(splits->Array()->Count(), 2) << "the row holds the typed account and its amount";

    GridBase::CellStyle marked;
    GridBase::CellStyle plain;
    // The style hook is asked for the unknown cell and for a valid one on row 0; the marked
    // background must be set and must differ.
    splits->cellStyleHook()(1, 0, marked);
    splits->cellStyleHook()(0, 0, plain);
    EXPECT_TRUE(marked.back.isValid());
    EXPECT_NE(marked.back, plain.back);

    named<QPushButton>(*d, "cmdPost")->click();
    // The row in the message counts from 1, so array row 1 is "row 2".
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("'9.99' is an invalid account number (split, row 2)")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
}

// --- typing right after a click ----------------------------------------------------------

struct ClickCase
{
    const char* name;
    // Set with setCurrentCell before the click, so the click either stays on row 0 or moves to
    // another row.
    int currentColumn; // the cursor before the click, on row 0
    int clickedRow;    // the account cell clicked
};

class ClickThenType : public EntryKeyboardTest, public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(ClickThenType, KeysTypedAtOnceAfterTheClickAreKept)
{
    const ClickCase& c = GetParam();
    auto d = ledger(QStringLiteral("C"));
    auto* splits = named<UnboundGrid>(*d, "TDBGSplits");
    splits->setCurrentCell(0, c.currentColumn);
    const QRect cell = splits->visualRect(splits->model()->index(c.clickedRow, 0));
    // Left of the cell button, which the current row shows.
    QTest::mouseClick(splits->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 8, cell.center().y()));
    type(QStringLiteral("4.1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(splits->Array()->Value(c.clickedRow, 0).toString(), Power);
    EXPECT_EQ(splits->Array()->Value(c.clickedRow, 1).toString(), QStringLiteral("Electricity"));
    // The Tab after the typed account moves to the amount column of the clicked row.
    EXPECT_EQ(stop(*d).toStdString(), QStringLiteral("TDBGSplits(%1,2)").arg(c.clickedRow).toStdString());
}

// Row 1 is the empty new-row line, so the keys must also land when the click starts a new split.
INSTANTIATE_TEST_SUITE_P(Cells, ClickThenType,
                         ::testing::Values(ClickCase{"TheCurrentCell", 0, 0}, ClickCase{"ACellOfTheCurrentRow", 2, 0},
                                           ClickCase{"TheNewRowLine", 2, 1}),
                         CaseName());

// --- messages name the line --------------------------------------------------------------

TEST_F(EntryKeyboardTest, AnEmptyAccountIsNamedByItsLine)
{
    {
        auto d = ledger(QStringLiteral("C"));
        d->Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
        GridArray& s = *d->Entry().Splits();
        // Two rows of three columns: row 0 is complete, and row 1 has an amount but no account.
        s.ReDim(2, 3);
        s.setValue(0, 0, Power);
        s.setValue(0, 2, QStringLiteral("4"));
        s.setValue(1, 2, QStringLiteral("6"));
        // The array was written directly, so the grid is rebound to show it before the save reads
        // it.
        named<UnboundGrid>(*d, "TDBGSplits")->ReBind();
        named<QPushButton>(*d, "cmdPost")->click();
        EXPECT_EQ(m_boxes.prompts().value(0), QStringLiteral("'' is an invalid account number (split, row 2)"));
    }
    {
        auto d = batch(QStringLiteral("R"));
        d->Entry().MainLine()->setValue(0, 2, QStringLiteral("5"));
        d->Entry().Splits()->setValue(0, 0, Off);
        d->Entry().Splits()->setValue(0, 2, QStringLiteral("5"));
        named<QPushButton>(*d, "cmdPost")->click();
        // Prompts collect over the whole test, so the batch message is the second one.
        EXPECT_EQ(m_boxes.prompts().value(1), QStringLiteral("'' is an invalid account number (main line)"));
    }
    // Language 0 gives the same message in its own words, with the split row still counted from 1.
    AppLanguage.setLanguage(0);
    auto d = ledger(QStringLiteral("C"));
    // An amount of 0 on an empty account is still reported, so an empty split line is checked
    // before its amount.
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("0"));
    named<QPushButton>(*d, "cmdPost")->click();
    EXPECT_EQ(m_boxes.prompts().value(2), QStringLiteral("'' is 'n ongeldige rekeningnommer (verdeling, ry 1)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM BatchTransactions")).toInt(), 0);
}

// --- closing with typed work -------------------------------------------------------------

enum class Closing { Escape, CloseBox, CloseButton, Cancel };

struct CloseCase
{
    const char* name;
    // Runs on the open dialog before it is closed; nothing leaves every field as loaded.
    std::function<void(EntryDialog&)> typing; // what the clerk typed before closing
    Closing closing;
    // The scripted answer to the discard question; 0 also means no question may appear.
    int answer; // to the question; 0 when none is to be asked
    bool closes;
    // Compared only when the dialog stays open; the empty default fits every case whose split was
    // not typed.
    const char* splitKept = ""; // the split amount still there when the dialog stays
};

class ClosingEntry : public EntryKeyboardTest, public ::testing::WithParamInterface<CloseCase>
{
protected:
    static void close(EntryDialog& d, Closing how)
    {
        switch (how) {
        // Escape goes to the focused widget, as a clerk's key would.
        case Closing::Escape: key(Qt::Key_Escape); break;
        // QWidget::close sends a close event, as the window's close box does.
        case Closing::CloseBox: d.close(); break;
        case Closing::CloseButton: child<QPushButton>(d, QStringLiteral("Command1"))->click(); break;
        case Closing::Cancel: child<QPushButton>(d, QStringLiteral("cmdCancel"))->click(); break;
        }
    }
};

void typeDetail(EntryDialog& d)
{
    // The keys go straight to txtDetail without giving it the focus.
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtDetail")), QStringLiteral("Eskom"));
}

void typeSplitAmount(EntryDialog& d)
{
    auto* splits = d.findChild<UnboundGrid*>(QStringLiteral("TDBGSplits"));
    splits->setFocus(Qt::OtherFocusReason);
    // With the focus on the amount cell, the keys below open its editor, and the value is still
    // uncommitted when closing starts.
    splits->setCurrentCell(0, 2);
    // Still being typed: the cell's edit is open when the dialog is closed.
    for (const char c : {'2', '5'})
        QTest::keyClick(QApplication::focusWidget(), c);
}

TEST_P(ClosingEntry, AsksBeforeTypedWorkIsDroppedAndKeepsItOnNo)
{
    const CloseCase& c = GetParam();
    auto d = ledger(QStringLiteral("C"));
    c.typing(*d);
    // Kept so that a dialog that stays open can be checked for the same detail afterwards.
    const QString detail = child<QLineEdit>(*d, QStringLiteral("txtDetail"))->text();
    if (c.answer)
        m_boxes.answerMsgBox(c.answer);
    close(*d, c.closing);

    // A queued answer left unused means the expected question never came.
    EXPECT_TRUE(m_boxes.allAnswersUsed());
    if (c.answer) {
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_EQ(m_boxes.shown()[0].prompt, DiscardQuestion);
        // A Yes/No question whose second button, No, is the default, so pressing Enter keeps the
        // work.
        EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2);
        EXPECT_EQ(m_boxes.shown()[0].title, ProgramTitle());
    } else {
        EXPECT_TRUE(m_boxes.shown().empty());
    }
    EXPECT_EQ(d->isVisible(), !c.closes);
    if (!c.closes) {
        EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("txtDetail"))->text(), detail);
        // "25" is expected for the cell being typed: answering No keeps even the edit that was
        // still open.
        EXPECT_EQ(d->Entry().Splits()->Value(0, 2).toString(), QString::fromLatin1(c.splitKept));
    }
    // Neither answer may write anything: Yes drops the work, and No keeps it only in the dialog.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
}

void nothing(EntryDialog&) {}

// Nothing typed closes without a question, and Cancel closes without one even when the detail is
// typed.
INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingEntry,
    ::testing::Values(CloseCase{"NothingTypedEscape", nothing, Closing::Escape, 0, true},
                      CloseCase{"NothingTypedCloseBox", nothing, Closing::CloseBox, 0, true},
                      CloseCase{"DetailEscapeYes", typeDetail, Closing::Escape, BoxCodes::Yes, true},
                      CloseCase{"DetailEscapeNo", typeDetail, Closing::Escape, BoxCodes::No, false},
                      CloseCase{"DetailCloseBoxNo", typeDetail, Closing::CloseBox, BoxCodes::No, false},
                      CloseCase{"DetailCloseButtonNo", typeDetail, Closing::CloseButton, BoxCodes::No, false},
                      CloseCase{"CellBeingTypedCloseBoxNo", typeSplitAmount, Closing::CloseBox, BoxCodes::No, false, "25"},
                      CloseCase{"CellBeingTypedCloseButtonYes", typeSplitAmount, Closing::CloseButton, BoxCodes::Yes, true},
                      CloseCase{"DetailCancelDropsWithoutAQuestion", typeDetail, Closing::Cancel, 0, true}),
    CaseName());

TEST_F(EntryKeyboardTest, AfterASaveOnlyNewTypingIsAskedAbout)
{
    auto d = ledger(QStringLiteral("C"));
    // chkDetail keeps the splits on screen after the save.
    named<QCheckBox>(*d, "chkDetail")->setChecked(true);
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
    d->Entry().Splits()->setValue(0, 0, Power);
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("10"));
    named<QPushButton>(*d, "cmdPost")->click();
    // Two lines: the bank main line and the one split.
    ASSERT_EQ(linesAfter(0).size(), 2);
    // The kept splits were saved: closing asks nothing.
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Transaction saved")});
}

TEST_F(EntryKeyboardTest, ARefusedSaveKeepsTheEntryAndClosingThenAsks)
{
    auto d = ledger(QStringLiteral("C"));
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
    d->Entry().Splits()->setValue(0, 0, Power);
    // A 9 split against a 10 main line leaves the entry unbalanced, so the save is refused.
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("9"));
    named<QPushButton>(*d, "cmdPost")->click();
    // The refused entry keeps what was typed.
    EXPECT_EQ(d->Entry().Splits()->Value(0, 2).toString(), QStringLiteral("9"));
    m_boxes.answerMsgBox(BoxCodes::No);
    key(Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    // The first prompt belongs to the refused save; the discard question is the second one.
    EXPECT_EQ(m_boxes.prompts().value(1), DiscardQuestion);
}

TEST_F(EntryKeyboardTest, AnEditedBatchTransactionIsAskedAboutOnlyWhenChanged)
{
    exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes) "
                        "VALUES (True, ?, '5', 'J', 'J1', 'Rent', 'note')"),
         {Batch});
    // The two lines balance, 20 against -20, so the loaded transaction is whole.
    exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES ('5', 0, ?, 20), ('5', 1, ?, -20)"),
         {Bank, Off});
    {
        auto d = batch(QString(), frmBatchTransaction::EditMode, QStringLiteral("5"));
        d->close();
        // Loading an existing transaction does not count as typing, so closing it asks nothing.
        EXPECT_FALSE(d->isVisible()) << "loaded and left as it was";
        EXPECT_TRUE(m_boxes.shown().empty());
    }
    auto d = batch(QString(), frmBatchTransaction::EditMode, QStringLiteral("5"));
    named<QLineEdit>(*d, "txtNotes")->setText(QStringLiteral("changed"));
    // No keeps the dialog and the changed notes; the Yes answer below then lets it close.
    m_boxes.answerMsgBox(BoxCodes::No);
    key(Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(named<QLineEdit>(*d, "txtNotes")->text(), QStringLiteral("changed"));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m_boxes.prompts(), (QStringList{DiscardQuestion, DiscardQuestion}));
    // Discarding leaves the stored notes as they were.
    EXPECT_EQ(rows(QStringLiteral("SELECT Notes FROM BatchTransactions")), QStringList{QStringLiteral("note")});
}

// --- dates -------------------------------------------------------------------------------

struct DateCase
{
    const char* typed;
    // An invalid date means the typed text must be refused.
    QDate stored; // invalid: refused
};

class TypedEntryDate : public EntryKeyboardTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(TypedEntryDate, IsStoredAsShownOrRefusedWithTheEntryKept)
{
    const DateCase& c = GetParam();
    auto d = ledger(QStringLiteral("C"));
    auto* date = named<DateField>(*d, "DTDate");
    auto* text = date->findChild<QLineEdit*>(QStringLiteral("dateText"));
    text->setFocus(Qt::TabFocusReason);
    // Selecting all makes the typed text replace the shown date rather than add to it.
    text->selectAll();
    type(QString::fromLatin1(c.typed));
    // Leaving the field with Tab is what makes it read the typed text.
    key(Qt::Key_Tab);
    // A balanced entry, so the date alone decides whether the save goes through.
    d->Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
    d->Entry().Splits()->setValue(0, 0, Power);
    d->Entry().Splits()->setValue(0, 2, QStringLiteral("10"));
    named<QPushButton>(*d, "cmdPost")->click();

    if (c.stored.isValid()) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT TDate FROM Transactions")).toDate(), c.stored);
        // The field shows the stored date in day/month/year form, so "01122023" reads back as
        // "01/12/2023".
        EXPECT_EQ(date->Text(), c.stored.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    EXPECT_TRUE(date->Refused());
    // A refused date stays exactly as it was typed.
    EXPECT_EQ(date->Text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Invalid transaction data\nInvalid date")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
    EXPECT_EQ(d->Entry().Splits()->Value(0, 2).toString(), QStringLiteral("10")) << "the entry stays";
}

// The refused cases are 29 February in 2023, which is not a leap year, 31 April and month 13;
// 29/02/2024 is accepted, and eight digits without slashes are also taken.
INSTANTIATE_TEST_SUITE_P(Dates, TypedEntryDate,
                         ::testing::Values(DateCase{"29/02/2023", QDate()}, DateCase{"31/04/2024", QDate()},
                                           DateCase{"15/13/2024", QDate()}, DateCase{"29/02/2024", QDate(2024, 2, 29)},
                                           DateCase{"01122023", QDate(2023, 12, 1)}),
                         [](const auto& info) {
                             std::string name = "Typed";
                             // Slashes are dropped so the test name keeps only name characters:
                             // "29/02/2023" becomes "Typed29022023".
                             for (const char* p = info.param.typed; *p; ++p)
                                 if (*p != '/')
                                     name += *p;
                             return name;
                         });

} // namespace
