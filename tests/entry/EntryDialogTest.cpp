/*
 * Drives the new-transaction dialog, frmTransactionNew, and in the member-box cases the batch
 * dialog, against small test books. The tests check what a save stores, which message boxes show
 * and in what order, and how the document-number series moves. The fixture sets ReceiptPrint to 1
 * and resets the CHEQUE series to 1004, so a fresh cheque dialog proposes 1005. Tests type into
 * the dialog's grid arrays through fill() and press Post through save(). Another program's actions
 * come from WriteLock, a second workspace connection, a size-limited disk and unreadable tables.
 * recordBoxes hooks every message box and notes whether SQLite had a transaction open at that
 * moment.
 */
#include "CaseName.h"
#include "EntryFixture.h"
#include "FileSizeLimit.h"
#include "OutcomeTexts.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmBatchTransaction.h"
#include "entry/ui/frmTransactionNew.h"
#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/DateField.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace {

// Main accounts handed to the dialog: the bank for cheques and journals, the cash account for most
// receipts and deposits.
const QString Bank = QStringLiteral("005.012");
const QString Cash = QStringLiteral("005.013");

class EntryDialogTest : public EntryFixture
{
protected:
    // ReceiptPrint 1 means receipts never ask to print, as the ReceiptOption cases show. Of the
    // four series removed, only CHEQUE is recreated, at 1004. The others start without a row
    // unless a test inserts one.
    EntryDialogTest()
    {
        smallBooks();
        AppOptions.Item(QStringLiteral("ReceiptPrint")).setOptValue(QStringLiteral("1"));
        exec(QStringLiteral("DELETE * FROM SerialNumbers WHERE KeyName IN ('CHEQUE', 'RECEIPT', 'JOURNAL', 'DEPOSIT')"));
        exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('CHEQUE', '1004', False)"));
    }

    // The type and main account are set before show(), so the dialog first appears already set up
    // for that entry.
    std::unique_ptr<frmTransactionNew> open(const QString& type, const QString& accNo)
    {
        auto dialog = std::make_unique<frmTransactionNew>();
        dialog->setTType(type);
        dialog->setAccNo(accNo);
        dialog->show();
        return dialog;
    }
    static QLineEdit* box(frmTransactionNew& d, const char* name) { return child<QLineEdit>(d, QString::fromLatin1(name)); }
    // Types the main amount and the splits (account, amount) into the arrays.
    static void fill(frmTransactionNew& d, const QString& main, const std::vector<std::pair<QString, QString>>& splits)
    {
        GridArray& m = *d.Entry().MainLine();
        m.setValue(0, 2, main);
        GridArray& s = *d.Entry().Splits();
        s.ReDim(int(splits.size()), 3);
        for (int r = 0; r < int(splits.size()); ++r) {
            s.setValue(r, 0, splits[size_t(r)].first);
            s.setValue(r, 2, splits[size_t(r)].second);
        }
        child<UnboundGrid>(d, QStringLiteral("TDBGSplits"))->ReBind();
    }
    static void save(frmTransactionNew& d) { child<QPushButton>(d, QStringLiteral("cmdPost"))->click(); }
    // The largest TNo read as a number. An empty Transactions table gives Null, which toInt turns
    // into 0.
    int lastTNo() const { return scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toInt(); }

    struct Box
    {
        QString prompt;
        // Tells whether a box appeared before or after the save's commit.
        bool inTransaction; // shown while the program held a transaction open
    };
    // Every message box recorded as it shows, with whatever the test does meanwhile.
    std::vector<Box>& recordBoxes(std::function<void(const QString& prompt)> whileShown = {})
    {
        // The hook runs as each box shows, after it has been added to shown(), so back() is the
        // box being shown.
        m_boxes.setOnMsgBox([this, whileShown] {
            const QString prompt = m_boxes.shown().back().prompt;
            // sqlite3_get_autocommit returns 0 while a transaction is open on the connection, so
            // this records whether the box appeared inside one.
            m_recorded.push_back({prompt, sqlite3_get_autocommit(MainDatabase->connection().handle()) == 0});
            if (whileShown)
                whileShown(prompt);
        });
        // Returned by reference so the caller also sees boxes recorded later in the test.
        return m_recorded;
    }
    // Every box recorded; another program takes the whole file while the first save is reported.
    std::vector<Box>& lockWhenFirstSaved(std::optional<WriteLock>& lock)
    {
        // armed is a mutable copy, so only the first 'Transaction saved' takes the lock. The lock
        // lives in the caller's optional and lasts until the test resets it.
        return recordBoxes([this, &lock, armed = true](const QString& prompt) mutable {
            if (armed && prompt == QLatin1String("Transaction saved")) {
                armed = false;
                lock.emplace(m_db.path(), true);
            }
        });
    }
    // Another program, on a connection of its own, stores cheques with these numbers and leaves
    // the cheque series at `series`.
    static void otherProgramSavesCheques(const std::vector<const char*>& numbers, const char* series)
    {
        // A second workspace opened on the same file gives a connection apart from MainDatabase.
        // Its writes therefore reach the file independently of the dialog's own connection.
        auto other = DBEngine::CreateWorkspace(QStringLiteral("Other"), QStringLiteral("admin"), QString())
                         ->OpenDatabase(MainDatabase->Name());
        // Its transactions take TNo 900 upward.
        int tNo = 900;
        for (const char* number : numbers)
            other->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo) VALUES (?, #06/15/2024#, 'C', ?)"),
                           {QString::number(tNo++), QString::fromLatin1(number)}, dbFailOnError);
        // The series is set to the given text as is; the cases set it behind or ahead of the
        // numbers just stored.
        other->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = 'CHEQUE'"),
                       {QString::fromLatin1(series)}, dbFailOnError);
    }
    std::vector<Box> m_recorded;
};

struct EntryCase
{
    const char* name;
    // AppLanguage code: the cases use 1 for the English texts and 0 for the Afrikaans ones.
    int language;
    const char* type;
    const char* account;
    const char* docNo;
    const char* main;
    std::vector<std::pair<QString, QString>> splits;
    const char* lines;   // stored "AccNo Amount" joined by ", "; empty when refused
    const char* message; // the warning shown; empty when saved
};

class EntryCases : public EntryDialogTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(EntryCases, SavesWithTheSignRulesOrRefusesWithTheCollectedMessages)
{
    const EntryCase& c = GetParam();
    AppLanguage.setLanguage(c.language);
    auto d = open(QString::fromLatin1(c.type), QString::fromLatin1(c.account));
    box(*d, "txtDocNo")->setText(QString::fromUtf8(c.docNo));
    fill(*d, QString::fromUtf8(c.main), c.splits);
    const int before = lastTNo();
    save(*d);

    QStringList stored;
    // Each row holds AccNo in field 2 and Amount in field 3; they are joined into the 'AccNo
    // Amount' form the cases list.
    for (const QString& row : linesAfter(before))
        stored << row.section(u'|', 2, 2) + u' ' + row.section(u'|', 3, 3);
    EXPECT_EQ(stored.join(QStringLiteral(", ")), QString::fromUtf8(c.lines));
    // A non-empty expected message means the entry must be refused. The first box must then show
    // the collected warnings as an exclamation, and the typed entry must stay in the dialog.
    if (*c.message) {
        ASSERT_FALSE(m_boxes.shown().empty());
        EXPECT_EQ(m_boxes.shown().front().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Exclamation);
        EXPECT_EQ(box(*d, "txtDocNo")->text(), QString::fromUtf8(c.docNo)) << "a refused entry stays";
    } else {
        // A successful save shows exactly one box.
        ASSERT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Transaction saved")});
    }
}

const QString Off = QStringLiteral("003.001");
const QString Thanks = QStringLiteral("003.002");
const QString Power = QStringLiteral("004.001");

// Worked examples. A receipt stores the main account positive and each split negative: 100 on
// cash, -60 and -40. A cheque does the reverse, with -75.5 on the bank. ChequeSplitsShort names
// the splits' total, 60 + 30 = 90. A typed '-50' stores as 50, and '1,250.00' reads as 1250.
// Warnings join with '\r\nAND ' in English and '\r\nEN ' in Afrikaans. Zero main and zero split
// store only the main line.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryCases,
    ::testing::Values(
        EntryCase{"ReceiptSplitInTwo", 1, "R", "005.013", "R1", "100.00", {{Off, "60.00"}, {Thanks, "40.00"}},
                  "005.013 100, 003.001 -60, 003.002 -40", ""},
        EntryCase{"ChequeSplitsShort", 1, "C", "005.012", "1005", "100", {{Power, "60"}, {Thanks, "30"}}, "",
                  "Total of splits does not match main amount, it should be R90.00"},
        EntryCase{"JournalWithoutNumberAndSide", 1, "J", "005.012", "", "10", {{Power, "10"}}, "",
                  "Doc number may not be blank\r\nAND Indicate whether main amount is DR or CR"},
        EntryCase{"JoiningTextsInAfrikaans", 0, "J", "005.012", "", "10", {{QStringLiteral("9.9"), "10"}}, "",
                  "Dokument nommer mag nie blanko wees nie\r\nEN Dui aan of hoofbedrag DT of KT is\r\n"
                  "EN  '9.9' is 'n ongeldige rekeningnommer (verdeling, ry 1)"},
        EntryCase{"TypedSignIgnored", 1, "R", "005.013", "R2", "-50", {{Off, "50"}}, "005.013 50, 003.001 -50", ""},
        EntryCase{"ChequeCreditsTheBank", 1, "C", "005.012", "1005", "75.5", {{Power, "75.50"}},
                  "005.012 -75.5, 004.001 75.5", ""},
        EntryCase{"GroupedAmountReadWhole", 1, "R", "005.013", "R3", "1,250.00", {{Off, "1250"}},
                  "005.013 1250, 003.001 -1250", ""},
        EntryCase{"LettersRefused", 1, "R", "005.013", "R4", "12abc", {{Off, "12"}}, "", "'12abc' is an invalid amount"},
        EntryCase{"TwoPointsRefused", 1, "R", "005.013", "R4", "5", {{Off, "1.2.3"}}, "", "'1.2.3' is an invalid amount"},
        EntryCase{"ZeroMainAndZeroSplitStoreTheMainLine", 1, "D", "005.013", "D1", "0", {{Off, "0"}}, "005.013 0", ""}),
    CaseName());

TEST_F(EntryDialogTest, JournalSideMustBeChosenForEachEntry)
{
    auto d = open(QStringLiteral("J"), Bank);
    auto* dr = child<QRadioButton>(*d, QStringLiteral("optDR"));
    auto* cr = child<QRadioButton>(*d, QStringLiteral("optCR"));
    // A journal shows both side buttons with neither checked, so every journal needs a side
    // picked.
    EXPECT_TRUE(dr->isVisible() && cr->isVisible());
    EXPECT_FALSE(dr->isChecked() || cr->isChecked());
    dr->setChecked(true);
    fill(*d, QStringLiteral("20"), {{Power, QStringLiteral("20")}});
    save(*d);
    // With DR picked, the bank's main line is stored positive and the split negative.
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, Amount FROM TLines ORDER BY TSeq")),
              (QStringList{"005.012|20", "004.001|-20"}));
    EXPECT_FALSE(dr->isChecked() || cr->isChecked()) << "chosen again for the next journal";
}

TEST_F(EntryDialogTest, AccountCellsTakeStandardFormsAndRefuseGroups)
{
    auto d = open(QStringLiteral("C"), Bank);
    auto* splits = child<UnboundGrid>(*d, QStringLiteral("TDBGSplits"));
    GridArray& s = *splits->Array();
    // '5.0' is refused when the cell is left: one beep, account and name cleared, and the cursor
    // kept in column 0.
    s.setValue(0, 0, QStringLiteral("5.0"));
    splits->setCurrentCell(0, 0);
    splits->setCurrentCell(0, 2);
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(s.Value(0, 0).toString(), QString());
    EXPECT_EQ(s.Value(0, 1).toString(), QString());
    EXPECT_EQ(splits->Col(), 0) << "the cursor stays in the account cell";

    // '5.7' is widened to 005.007 and its name filled in. The move into column 1 skips the locked
    // name column and lands on the amount, with no further beep.
    s.setValue(0, 0, QStringLiteral("5.7"));
    splits->setCurrentCell(0, 1);
    EXPECT_EQ(s.Value(0, 0).toString(), QStringLiteral("005.007"));
    EXPECT_EQ(s.Value(0, 1).toString(), QStringLiteral("Petty cash"));
    EXPECT_EQ(splits->Col(), 2) << "on to the amount";
    EXPECT_EQ(m_beeps, 1);

    auto* main = child<UnboundGrid>(*d, QStringLiteral("TDBGMain"));
    EXPECT_EQ(main->Array()->Value(0, 1).toString(), QStringLiteral("Bank"));
    // The main line's account is locked and has no picker button; the splits' account column has
    // one.
    EXPECT_TRUE(main->column(0).locked);
    EXPECT_FALSE(main->column(0).button);
    EXPECT_TRUE(splits->column(0).button);
}

TEST_F(EntryDialogTest, AColumnsCellButtonGoesAtRunTimeAndTheOtherColumnsStay)
{
    auto d = open(QStringLiteral("C"), Bank);
    auto* splits = child<UnboundGrid>(*d, QStringLiteral("TDBGSplits"));
    // Removing column 0's button at run time leaves the lock of every column and the amount's
    // format as they were.
    splits->setColumnButton(0, false);
    EXPECT_FALSE(splits->hasButton(0));
    EXPECT_FALSE(splits->column(0).locked);
    EXPECT_TRUE(splits->column(1).locked);
    // The three sections are positive;negative;zero, so negatives show without sign and zero shows
    // as nothing.
    EXPECT_EQ(splits->column(2).numberFormat, QStringLiteral("0.00;0.00;"));
    splits->setColumnButton(0, true);
    EXPECT_TRUE(splits->hasButton(0));
}

TEST_F(EntryDialogTest, CancelledCellButtonPickChangesNothing)
{
    std::optional<EntryServices::PickedAccount> answer;
    // The picker returns whatever answer holds at the time of the click. It is nullopt first, a
    // cancelled pick, which must leave Power in the row.
    EntryServices::setAccountPicker([&answer](QWidget*) { return answer; });
    auto d = open(QStringLiteral("C"), Bank);
    auto* splits = child<UnboundGrid>(*d, QStringLiteral("TDBGSplits"));
    fill(*d, QStringLiteral("5"), {{Power, QStringLiteral("5")}});
    splits->setCurrentCell(0, 1);
    // ButtonClick(0) is the button of the account column.
    Q_EMIT splits->ButtonClick(0);
    EXPECT_EQ(splits->Array()->Value(0, 0).toString(), Power);
    answer = EntryServices::PickedAccount{Thanks, QStringLiteral("Thanksgiving")};
    Q_EMIT splits->ButtonClick(0);
    EXPECT_EQ(splits->Array()->Value(0, 0).toString(), Thanks);
    EXPECT_EQ(splits->Array()->Value(0, 1).toString(), QStringLiteral("Thanksgiving"));
}

TEST_F(EntryDialogTest, DeleteLineKeepsTheOnlySplitRow)
{
    auto d = open(QStringLiteral("C"), Bank);
    fill(*d, QStringLiteral("5"), {{Power, QStringLiteral("2")}, {Thanks, QStringLiteral("3")}});
    auto* splits = child<UnboundGrid>(*d, QStringLiteral("TDBGSplits"));
    auto* del = child<QPushButton>(*d, QStringLiteral("cmdDelLine"));
    // Deleting row 0 of two leaves the Thanks row. Deleting with a single row left keeps the count
    // at 1, not 0.
    splits->setCurrentCell(0, 2);
    del->click();
    ASSERT_EQ(splits->Array()->Count(), 1);
    EXPECT_EQ(splits->Array()->Value(0, 0).toString(), Thanks);
    splits->setCurrentCell(0, 2);
    del->click();
    EXPECT_EQ(splits->Array()->Count(), 1);
}

TEST_F(EntryDialogTest, MemberLookUpFillsOrEmptiesTheDetail)
{
    TestBooks().addMember({.memberNo = "M1", .name = "Botha, A", .ward = "W4"});
    auto d = open(QStringLiteral("R"), Cash);
    QLineEdit* member = box(*d, "txtMemberNo");
    QLineEdit* detail = box(*d, "txtDetail");
    member->setText(QStringLiteral("M1"));
    QTest::keyClick(member, Qt::Key_Return);
    EXPECT_EQ(detail->text(), QStringLiteral("Botha, A"));
    EXPECT_EQ(d->ChosenMemberNo(), QStringLiteral("M1"));
    EXPECT_EQ(d->ChosenWyk(), QStringLiteral("W4"));

    // A number with a quote finds no member. The detail and the chosen member are emptied, and the
    // typed text stays as it is.
    member->setText(QStringLiteral("M9'"));
    QTest::keyClick(member, Qt::Key_Return);
    EXPECT_EQ(detail->text(), QString()) << "no such member";
    EXPECT_EQ(d->ChosenMemberNo(), QString());
    EXPECT_EQ(member->text(), QStringLiteral("M9'")) << "the typed number stays";

    bool onlyDebitOrders = true;
    // The picker records its second argument. The show-member button must ask for all members, not
    // only those with debit orders.
    EntryServices::setMemberPicker([&onlyDebitOrders](QWidget*, bool only) {
        onlyDebitOrders = only;
        // An empty PickedMember is a picker closed without a pick.
        return EntryServices::PickedMember{};
    });
    detail->setText(QStringLiteral("x"));
    child<QPushButton>(*d, QStringLiteral("cmdShowMember"))->click();
    EXPECT_FALSE(onlyDebitOrders);
    EXPECT_EQ(detail->text(), QString()) << "a picker closed without a pick empties the detail";
}

// How the member-number box is left: a key in it, or the focus going elsewhere.
enum class Leave { Tab, Enter, Focus };

struct MemberBoxCase
{
    const char* name;
    bool batch;          // the batch-transaction dialog instead of the ledger entry
    const char* chosen;  // a member chosen before the box was changed, empty for none
    const char* typed;   // what the box holds when it is left
    Leave leave;
    const char* detail;  // the detail box afterwards (it held "Rent, March")
    const char* member;  // the chosen member afterwards
};

std::ostream& operator<<(std::ostream& os, const MemberBoxCase& c)
{
    return os << c.name;
}

class MemberBox : public EntryDialogTest, public ::testing::WithParamInterface<MemberBoxCase>
{
};

TEST_P(MemberBox, LeavingTheBoxLooksUpOnlyATypedNumber)
{
    const MemberBoxCase& c = GetParam();
    TestBooks().addMember({.memberNo = "M1", .name = "Botha, A", .ward = "W4"});
    // Both dialogs are held through their EntryDialog base, so the same steps and checks run on
    // either.
    std::unique_ptr<EntryDialog> d;
    if (c.batch) {
        auto batch = std::make_unique<frmBatchTransaction>();
        batch->setTType(QStringLiteral("R"));
        batch->setBatchNo(QStringLiteral("1"));
        batch->setControlAcc(QString());
        batch->setMode(2);
        d = std::move(batch);
    } else {
        auto entry = std::make_unique<frmTransactionNew>();
        entry->setTType(QStringLiteral("R"));
        entry->setAccNo(Cash);
        d = std::move(entry);
    }
    d->show();
    QLineEdit* member = child<QLineEdit>(*d, QStringLiteral("txtMemberNo"));
    QLineEdit* detail = child<QLineEdit>(*d, QStringLiteral("txtDetail"));
    QLineEdit* notes = child<QLineEdit>(*d, QStringLiteral("txtNotes"));
    // Only cases with a chosen member pick one first, with Enter. 'EmptiedAfterAPick' uses this to
    // show that emptying the box drops that member.
    if (*c.chosen) {
        member->setText(QString::fromLatin1(c.chosen));
        QTest::keyClick(member, Qt::Key_Return);
        ASSERT_EQ(d->ChosenMemberNo(), QString::fromLatin1(c.chosen));
    }
    detail->setText(QStringLiteral("Rent, March"));
    member->setFocus();
    member->setText(QString::fromLatin1(c.typed));
    switch (c.leave) {
    case Leave::Tab:
        QTest::keyClick(member, Qt::Key_Tab);
        break;
    case Leave::Enter:
        QTest::keyClick(member, Qt::Key_Return);
        break;
    case Leave::Focus:
        // Focus moves to the notes box, and a FocusOut with a mouse reason is also sent directly
        // to the member box, so the box gets its leave event.
        notes->setFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(member, &out);
        break;
    }
    EXPECT_EQ(detail->text(), QString::fromLatin1(c.detail));
    EXPECT_EQ(d->ChosenMemberNo(), QString::fromLatin1(c.member));
    EXPECT_EQ(member->text(), QString::fromLatin1(c.typed)) << "the box keeps what was typed";
}

// Empty or blank boxes leave the detail 'Rent, March' alone. An unknown number empties the detail;
// a known one fills it with the member's name. The batch dialog follows the same rules.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MemberBox,
    ::testing::Values(MemberBoxCase{"EmptyTab", false, "", "", Leave::Tab, "Rent, March", ""},
                      MemberBoxCase{"EmptyEnter", false, "", "", Leave::Enter, "Rent, March", ""},
                      MemberBoxCase{"EmptyFocusOut", false, "", "", Leave::Focus, "Rent, March", ""},
                      MemberBoxCase{"BlanksTab", false, "", "  ", Leave::Tab, "Rent, March", ""},
                      MemberBoxCase{"EmptiedAfterAPickLetsTheMemberGo", false, "M1", "", Leave::Tab, "Rent, March", ""},
                      MemberBoxCase{"UnknownNumberEmptiesTheDetail", false, "", "M9", Leave::Tab, "", ""},
                      MemberBoxCase{"UnknownNumberOnFocusOut", false, "", "M9", Leave::Focus, "", ""},
                      MemberBoxCase{"KnownNumberFillsTheDetail", false, "", "M1", Leave::Tab, "Botha, A", "M1"},
                      MemberBoxCase{"BatchEmptyTab", true, "", "", Leave::Tab, "Rent, March", ""},
                      MemberBoxCase{"BatchUnknownNumberEmptiesTheDetail", true, "", "M9", Leave::Tab, "", ""}),
    CaseName());

// Enter in a box of the entry saves it as Save does; in the member number it only looks the
// member up.
TEST_F(EntryDialogTest, EnterSavesTheEntryButInTheMemberNumberOnlyLooksUp)
{
    TestBooks().addMember({.memberNo = "M1", .name = "Botha, A", .ward = "W4"});
    auto d = open(QStringLiteral("R"), Cash);
    fill(*d, QStringLiteral("50"), {{QStringLiteral("003.001"), QStringLiteral("50")}});
    QLineEdit* member = box(*d, "txtMemberNo");
    member->setText(QStringLiteral("M1"));
    member->setFocus();
    // Enter in the member box only looks up: the detail is filled, no box shows and nothing is
    // stored.
    QTest::keyClick(member, Qt::Key_Return);
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Botha, A"));
    EXPECT_TRUE(m_boxes.prompts().isEmpty()) << "nothing saved yet";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);

    QLineEdit* notes = box(*d, "txtNotes");
    notes->setFocus();
    // Enter in notes saves. The member found earlier is stored as LidNr, and the receipt's cash
    // line is positive.
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(m_boxes.prompts(), QStringList{"Transaction saved"});
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, Amount FROM TLines ORDER BY TSeq")),
              (QStringList{Cash + QStringLiteral("|50"), QStringLiteral("003.001|-50")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LidNr FROM Transactions")).toString(), QStringLiteral("M1"));
}

TEST_F(EntryDialogTest, TextBoxesTakeNoMoreThanTheirColumnsInBothTables)
{
    // Each call opens a fresh dialog, so the lengths come from the tables as they stand at that
    // moment.
    auto lengths = [this] {
        auto d = open(QStringLiteral("C"), Bank);
        return QList<int>{box(*d, "txtDocNo")->maxLength(), box(*d, "txtDetail")->maxLength(),
                          box(*d, "txtMemberNo")->maxLength(), box(*d, "txtNotes")->maxLength()};
    };
    // In order: DocNo 20, TDetail 100, LidNr 14, Notes 255.
    EXPECT_EQ(lengths(), (QList<int>{20, 100, 14, 255}));
    // A file whose batch table is narrower: a transaction is typed no longer than its batch holds.
    exec(QStringLiteral("DROP TABLE BatchTLines"));
    exec(QStringLiteral("DROP TABLE BatchTransactions"));
    exec(QStringLiteral("CREATE TABLE BatchTransactions (TNo TEXT(20), DocNo TEXT(12), TDetail TEXT(40), Notes TEXT(60), "
                        "LidNr TEXT(10), Wyk TEXT(50))"));
    EXPECT_EQ(lengths(), (QList<int>{12, 40, 10, 60}));
}

TEST_F(EntryDialogTest, SeriesProposesAfterTheNumberUsedAndStoresTypedNumbersAsTyped)
{
    auto d = open(QStringLiteral("C"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    // The series at 1004 proposes 1005.
    EXPECT_EQ(docNo->text(), QStringLiteral("1005"));
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    // After each save the series holds the number used, and the proposal is that number plus one:
    // 1005 gives 1006, a typed 2001 gives 2002.
    EXPECT_EQ(docNo->text(), QStringLiteral("1006"));
    docNo->setText(QStringLiteral("2001"));
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    EXPECT_EQ(docNo->text(), QStringLiteral("2002"));
    // A new cheque book numbered behind the series: the series goes on from it.
    docNo->setText(QStringLiteral("100"));
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    // A typed 100 lies behind the series, yet the series is set to it and 101 is proposed.
    EXPECT_EQ(docNo->text(), QStringLiteral("101"));
    docNo->setText(QStringLiteral("12'A"));
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    // A number that is not numeric, with a quote in it, is stored in the series exactly as typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("12'A"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions ORDER BY Val(TNo)")),
              (QStringList{"1005", "2001", "100", "12'A"}));
}

TEST_F(EntryDialogTest, AProposalUsedElsewhereMeanwhileGivesWayToTheNextNumberAndTheUserIsToldAfterTheCommit)
{
    const std::vector<Box>& boxes = recordBoxes();
    auto d = open(QStringLiteral("C"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    ASSERT_EQ(docNo->text(), QStringLiteral("1005"));
    // Another program saves cheque 1005 while this one is typed.
    otherProgramSavesCheques({"1005"}, "1005");
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    // This program's transaction sorts before the other program's TNo 900. It was saved as 1006
    // because 1005 was taken.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'C' ORDER BY Val(TNo)")),
              (QStringList{"1006", "1005"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Transaction saved\r\nNumber 1005 was used elsewhere meanwhile; the "
                                              "document got number 1006."));
    // The box showed after the commit, with no transaction open.
    EXPECT_FALSE(boxes[0].inTransaction);
    // The next proposal follows the number actually used: 1006 gives 1007.
    EXPECT_EQ(docNo->text(), QStringLiteral("1007"));

    // A number typed over the proposal is the user's: stored as typed, and the series goes on
    // from it, also behind where it stood.
    docNo->setText(QStringLiteral("999"));
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    EXPECT_EQ(boxes.back().prompt, QStringLiteral("Transaction saved"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions WHERE DocNo = '999'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("999"));
    // The typed 999 becomes the series, so 1000 is proposed even though 1006 is already used.
    EXPECT_EQ(docNo->text(), QStringLiteral("1000"));
}

// The books hold every cheque number a proposal looks at: a proposal kept while another program
// used them is refused, the window then proposes nothing and a blank number is refused; the
// series stays where it stood until a number is typed.
TEST_F(EntryDialogTest, ASeriesWithNoFreeNumberProposesNothingAndIsLeftAsItStands)
{
    const std::vector<Box>& boxes = recordBoxes();
    auto d = open(QStringLiteral("C"), Bank);
    ASSERT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1005"));
    {
        TestBooks books;
        // Stores every cheque number from 1005 for clsSerial::FreeNumberReach numbers, under TNos
        // starting with H, so the kept proposal and all the numbers it could move to are taken.
        for (int n = 1005; n < 1005 + clsSerial::FreeNumberReach; ++n)
            books.addTransaction({.tNo = QStringLiteral("H%1").arg(n), .date = QDate(2024, 1, 1), .type = "C",
                                  .docNo = QString::number(n)});
    }
    const auto series = [] { return scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(); };
    // saved() keeps only this program's transactions, those whose TNo does not match the Like
    // pattern 'H*'.
    const auto saved = [] { return rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TNo Not Like 'H*'")); };
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Number 1005 was used elsewhere meanwhile, and so were the numbers after it; "
                                              "type a number"));
    EXPECT_EQ(saved(), QStringList());
    // A refused save takes no number; the series stays at 1004.
    EXPECT_EQ(series(), QStringLiteral("1004"));

    // A fresh dialog finds no free number in reach and leaves the doc number blank.
    d = open(QStringLiteral("C"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    EXPECT_EQ(docNo->text(), QString()) << "nothing to propose";
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("Doc number may not be blank"));
    EXPECT_EQ(saved(), QStringList());
    EXPECT_EQ(series(), QStringLiteral("1004"));

    // No new fill is needed: the refused entry stayed in the dialog, so only the number is new.
    docNo->setText(QStringLiteral("20000"));
    save(*d);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("Transaction saved"));
    EXPECT_EQ(saved(), QStringList{"20000"});
    EXPECT_EQ(series(), QStringLiteral("20000"));
    EXPECT_EQ(docNo->text(), QStringLiteral("20001"));
}

// A second receipt book: the clerk types a number the books already hold over the proposal. It
// is stored as typed, and the proposals after it pass over every number the books hold.
TEST_F(EntryDialogTest, ANumberTypedBackIntoTheBooksLeavesNoHeldNumberToBeProposed)
{
    // The RECEIPT series starts at 0, so the first six receipts propose 1 to 6.
    exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', '0', False)"));
    const std::vector<Box>& boxes = recordBoxes();
    auto d = open(QStringLiteral("R"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    const auto saveReceipt = [&d] {
        fill(*d, QStringLiteral("10"), {{Power, QStringLiteral("10")}});
        save(*d);
    };
    for (int n = 1; n <= 6; ++n) {
        ASSERT_EQ(docNo->text(), QString::number(n));
        saveReceipt();
    }
    // 3 is typed over the proposal 7 and stored as a second 3. The series then stands at 3, but 4
    // to 6 are in the books, so the proposal passes over them to 7.
    docNo->setText(QStringLiteral("3"));
    saveReceipt();
    EXPECT_EQ(docNo->text(), QStringLiteral("7"));
    saveReceipt();
    EXPECT_EQ(docNo->text(), QStringLiteral("8"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'R' ORDER BY Val(TNo)")),
              (QStringList{"1", "2", "3", "4", "5", "6", "3", "7"}));
    // The series ends at 7, the last number used, with 8 proposed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'RECEIPT'")).toString(),
              QStringLiteral("7"));
    // Eight saves, each reported plainly: no save changed its number.
    ASSERT_EQ(boxes.size(), 8u);
    for (const Box& shown : boxes)
        EXPECT_EQ(shown.prompt, QStringLiteral("Transaction saved")) << "no number changed";
}

// What another program saves, and where it leaves the series, while this one shows cheque 1005.
struct OtherProgramCase
{
    const char* name;
    std::vector<const char*> saved; // the cheque numbers it stores
    const char* series;             // the series afterwards
    const char* stored;             // what this program's kept proposal is saved as
    const char* next;               // the proposal after the save
};

std::ostream& operator<<(std::ostream& os, const OtherProgramCase& c)
{
    return os << c.name;
}

class KeptProposal : public EntryDialogTest, public ::testing::WithParamInterface<OtherProgramCase>
{
};

// The books, not the series, decide whether the kept 1005 is still free.
TEST_P(KeptProposal, IsJudgedUsedByTheBooksWhereverTheSeriesStands)
{
    const OtherProgramCase& c = GetParam();
    const std::vector<Box>& boxes = recordBoxes();
    auto d = open(QStringLiteral("C"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    ASSERT_EQ(docNo->text(), QStringLiteral("1005"));
    otherProgramSavesCheques(c.saved, c.series);
    fill(*d, QStringLiteral("1"), {{Power, QStringLiteral("1")}});
    save(*d);
    const QString stored = QString::fromLatin1(c.stored);
    // Only this program's save carries the current user in CreatedBy; the other connection's
    // inserts set no CreatedBy.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE CreatedBy = ?"), {CurrentUser.UserName()}),
              QStringList{stored});
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'C' GROUP BY DocNo HAVING Count(*) > 1")),
              QStringList())
        << "a cheque number stored twice";
    ASSERT_EQ(boxes.size(), 1u);
    // The plain message is expected when 1005 was kept; otherwise the message must name the number
    // the document got.
    EXPECT_EQ(boxes[0].prompt, stored == QLatin1String("1005")
                                   ? QStringLiteral("Transaction saved")
                                   : QStringLiteral("Transaction saved\r\nNumber 1005 was used elsewhere meanwhile; the "
                                                    "document got number ")
                                         + stored + u'.');
    EXPECT_EQ(docNo->text(), QString::fromLatin1(c.next));
}

// If 1005 was taken, it moves to the next free number: 1006, or 1007 when 1006 is also taken, with
// the proposal one above. If 1005 is still free, it is kept whether the series stands at 900 or
// 2000, and 1006 follows.
INSTANTIATE_TEST_SUITE_P(
    OtherProgram, KeptProposal,
    ::testing::Values(OtherProgramCase{"UsedItThenTypedANewBooksFirst", {"1005", "900"}, "900", "1006", "1007"},
                      OtherProgramCase{"UsedTheNextTooThenTypedBehind", {"1005", "1006", "1003"}, "1003", "1007", "1008"},
                      OtherProgramCase{"OnlyTypedANewBooksFirst", {"900"}, "900", "1005", "1006"},
                      OtherProgramCase{"OnlyTypedANumberAhead", {"2000"}, "2000", "1005", "1006"}),
    CaseName());

// Another program holds the file whole while the dialog proposes the next number after a save.
struct HeldProposalCase
{
    const char* name;
    bool waitForTheProposal; // or save at once when the lock is gone
};

std::ostream& operator<<(std::ostream& os, const HeldProposalCase& c)
{
    return os << c.name;
}

class HeldProposal : public EntryDialogTest, public ::testing::WithParamInterface<HeldProposalCase>
{
};

TEST_P(HeldProposal, IsMadeAgainOnceTheLockIsGoneAtTheLatestOnSave)
{
    std::optional<WriteLock> lock;
    const std::vector<Box>& boxes = lockWhenFirstSaved(lock);
    auto d = open(QStringLiteral("C"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    // chkDetail keeps the entry after a save, so the same amounts can be saved again below.
    child<QCheckBox>(*d, QStringLiteral("chkDetail"))->setChecked(true);
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    save(*d);
    ASSERT_TRUE(lock.has_value());
    // The lock arrives while the first save is reported, so the next number cannot be read and the
    // box is left blank.
    EXPECT_EQ(docNo->text(), QString()) << "nothing could be proposed";
    lock.reset();

    // Once the lock is gone, the dialog must either fill in 1006 by itself, polled for up to five
    // seconds, or at the latest do so on the next save.
    if (GetParam().waitForTheProposal) {
        EXPECT_TRUE(QTest::qWaitFor([docNo] { return docNo->text() == QLatin1String("1006"); }, 5000)) << "proposed by itself";
        EXPECT_EQ(docNo->text(), QStringLiteral("1006"));
        // The number came by itself: closing asks nothing.
        const size_t shown = boxes.size();
        // Command1 closes the dialog. A number that came by itself counts as no typing, so no box
        // asks before closing.
        child<QPushButton>(*d, QStringLiteral("Command1"))->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(boxes.size(), shown);
        return;
    }
    // The kept entry is saved again and must get 1006, with 1007 proposed after it.
    save(*d);
    EXPECT_EQ(boxes.back().prompt, QStringLiteral("Transaction saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions ORDER BY Val(TNo)")), (QStringList{"1005", "1006"}));
    EXPECT_EQ(docNo->text(), QStringLiteral("1007"));
}

INSTANTIATE_TEST_SUITE_P(Proposals, HeldProposal,
                         ::testing::Values(HeldProposalCase{"OnSave", false}, HeldProposalCase{"WhenTheLockIsGone", true}),
                         CaseName());

// Another program holds the file whole right after a receipt's save has committed, while the
// dialog clears itself and reads in the next entry (the account's name, the next number).
class HeldReload : public EntryDialogTest, public ::testing::WithParamInterface<HeldProposalCase>
{
};

TEST_P(HeldReload, LeavesAnEmptyEntryThatIsReadInOnceTheLockIsGoneAndSavesTheFirstOnce)
{
    // The RECEIPT series at 499 makes the first proposal 500.
    exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', '499', False)"));
    std::optional<WriteLock> lock;
    const std::vector<Box>& boxes = lockWhenFirstSaved(lock);
    auto d = open(QStringLiteral("R"), Bank);
    QLineEdit* docNo = box(*d, "txtDocNo");
    ASSERT_EQ(docNo->text(), QStringLiteral("500"));
    box(*d, "txtDetail")->setText(QStringLiteral("Botha"));
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    save(*d);
    ASSERT_TRUE(lock.has_value());
    // Nothing of the stored entry is left on screen to be saved again.
    EXPECT_EQ(docNo->text(), QString());
    // The main line keeps its account, while its amount and the splits are cleared.
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 0).toString(), Bank);
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QString());
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), QString());
    lock.reset();

    if (GetParam().waitForTheProposal) {
        EXPECT_TRUE(QTest::qWaitFor([docNo] { return docNo->text() == QLatin1String("501"); }, 5000)) << "proposed by itself";
        // The account name, missing while the file was held, is read in together with the number.
        EXPECT_EQ(d->Entry().MainLine()->Value(0, 1).toString(), QStringLiteral("Bank")) << "the name read in";
        // What came by itself is no typing: closing asks nothing.
        const size_t shown = boxes.size();
        child<QPushButton>(*d, QStringLiteral("Command1"))->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(boxes.size(), shown);
        d->show();
    }
    // The entry as left is refused, and stores nothing.
    save(*d);
    EXPECT_NE(boxes.back().prompt, QStringLiteral("Transaction saved"));
    // The refusal must come from the empty amounts, not from a missing number.
    EXPECT_FALSE(boxes.back().prompt.contains(QStringLiteral("Doc number may not be blank"))) << "a number is proposed";
    EXPECT_EQ(docNo->text(), QStringLiteral("501"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 1).toString(), QStringLiteral("Bank"));

    // The entry is filled again without a detail, so the first entry is stored once as 500 with
    // its detail and the second as 501 with none.
    fill(*d, QStringLiteral("20"), {{Power, QStringLiteral("20")}});
    save(*d);
    EXPECT_EQ(boxes.back().prompt, QStringLiteral("Transaction saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, TDetail FROM Transactions ORDER BY Val(TNo)")),
              (QStringList{"500|Botha", "501|"}));
    EXPECT_EQ(docNo->text(), QStringLiteral("502"));
}

INSTANTIATE_TEST_SUITE_P(Reloads, HeldReload,
                         ::testing::Values(HeldProposalCase{"OnSave", false}, HeldProposalCase{"WhenTheLockIsGone", true}),
                         CaseName());

TEST_F(EntryDialogTest, KeepDetailKeepsSplitsAndAmountAndProposesANewNumber)
{
    auto d = open(QStringLiteral("C"), Bank);
    // With chkDetail checked, the save clears the detail but keeps the notes, the main amount and
    // the splits, and proposes 1006.
    child<QCheckBox>(*d, QStringLiteral("chkDetail"))->setChecked(true);
    box(*d, "txtNotes")->setText(QStringLiteral("monthly"));
    box(*d, "txtDetail")->setText(QStringLiteral("Eskom"));
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    save(*d);
    EXPECT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1006"));
    EXPECT_EQ(box(*d, "txtDetail")->text(), QString());
    EXPECT_EQ(box(*d, "txtNotes")->text(), QStringLiteral("monthly"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QStringLiteral("30"));
    EXPECT_EQ(d->Entry().Splits()->Value(0, 0).toString(), Power);
    // A second save with no edits stores a second transaction.
    save(*d);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 2);
}

TEST_F(EntryDialogTest, FailedSaveKeepsTheEntryAndStoresNoSeriesNumber)
{
    // The next transaction number is taken already: the posting is refused by the engine.
    const QString next = clsSerial().GetSerial(QStringLiteral("TNO"));
    TestBooks().addTransaction(posted({.tNo = next, .date = QDate(2024, 1, 1), .type = "J", .docNo = "X",
                                       .lines = {{Power, "0"}}}));
    auto d = open(QStringLiteral("C"), Bank);
    box(*d, "txtDetail")->setText(QStringLiteral("Eskom"));
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    save(*d);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Critical);
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Eskom"));
    // The proposal 1005 stays for a later try.
    EXPECT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1005"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QStringLiteral("30"));
    // The failed posting took no cheque number, so the series is still 1004.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("1004"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 1);
}

// A disk full when the entry is saved: SQLite rolls the save's transaction back itself. Each
// failed save tells why, keeps the entry and leaves no level of its transaction behind, so
// once there is room again the same entry is saved, however often it failed before.
TEST_F(EntryDialogTest, SavesThatFailOnAFullDiskLeaveNothingAndTheEntryIsSavedOnceThereIsRoom)
{
    auto d = open(QStringLiteral("C"), Bank);
    box(*d, "txtDetail")->setText(QStringLiteral("Eskom"));
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    {
        // Room for the journal's header and two pages: the series takes its number, the
        // transaction itself does not fit.
        FileSizeLimit disk(4096 + 2 * 4104);
        // Each of the ten attempts must fail in the same way as the first. Every box is Critical,
        // none mentions a savepoint or nesting, and the workspace's transaction level is back at
        // 0, so nothing from one attempt reaches the next.
        for (int attempt = 1; attempt <= 10; ++attempt) {
            const size_t before = m_boxes.shown().size();
            save(*d);
            ASSERT_GT(m_boxes.shown().size(), before) << "attempt " << attempt;
            for (size_t i = before; i < m_boxes.shown().size(); ++i) {
                EXPECT_EQ(m_boxes.shown()[i].style, BoxCodes::Critical) << m_boxes.shown()[i].prompt.toStdString();
                EXPECT_FALSE(m_boxes.shown()[i].prompt.contains(QStringLiteral("savepoint")));
                EXPECT_FALSE(m_boxes.shown()[i].prompt.contains(QStringLiteral("nested")));
            }
            // The save's own transaction is the outermost one: its box names the engine's cause.
            EXPECT_TRUE(m_boxes.shown().back().prompt.startsWith(QStringLiteral("Disk or network error.")))
                << m_boxes.shown().back().prompt.toStdString();
            EXPECT_EQ(MainWorkspace->TransactionLevel(), 0) << "attempt " << attempt;
        }
    }
    // After the limit is gone at the end of its scope, nothing is stored and the series is still
    // 1004. The unchanged entry then saves as 1005.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("1004"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Eskom"));
    EXPECT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1005"));

    save(*d);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Transaction saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, TDetail FROM Transactions")), QStringList{"1005|Eskom"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("1005"));
}

struct UnreadableSaveCase
{
    // gtest prints a case through PrintTo, so failures show only its name.
    friend void PrintTo(const UnreadableSaveCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // What the save needs to read and the disk cannot.
    const char* table;
    // IoError or Eio, the two ways the reads of the table are failed.
    UnreadableTables::Failure failure;
};

// Over a layer whose reads of the case's table fail, installed before the books are opened.
class UnreadableSave : public EntryDialogTest, public ::testing::WithParamInterface<UnreadableSaveCase>
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }
};

// A disk that cannot read what the save reads, also when it fails the read as a failed disk
// does (EIO, which SQLite reports as a damaged file): the save is refused with the disk's
// message, nothing is stored, the entry stays as typed and the program goes on; once the disk
// reads again, the same entry is saved.
TEST_P(UnreadableSave, IsRefusedAsADiskErrorAndKeepsTheEntry)
{
    const UnreadableSaveCase& c = GetParam();
    auto d = open(QStringLiteral("C"), Bank);
    box(*d, "txtDetail")->setText(QStringLiteral("Eskom"));
    fill(*d, QStringLiteral("30"), {{Power, QStringLiteral("30")}});
    {
        // Reads of the table fail only inside this scope. A ProgramEnded escaping the save would
        // mean the program quit instead of reporting the error.
        UnreadableTables disk(m_db.path(), {QString::fromLatin1(c.table)}, c.failure);
        try {
            save(*d);
        } catch (const ProgramEnded&) {
            FAIL() << "the program ended";
        }
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Disk or network error.")))
        << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Critical);
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TLines")).toInt(), 0);
    // The series stays at 1004, even in the case where SerialNumbers itself is the unreadable
    // table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("1004"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Eskom"));
    EXPECT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1005"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QStringLiteral("30"));

    // With the disk reading again, the entry as typed saves as 1005.
    save(*d);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Transaction saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, TDetail FROM Transactions")), QStringList{"1005|Eskom"});
}

INSTANTIATE_TEST_SUITE_P(
    Disks, UnreadableSave,
    ::testing::Values(UnreadableSaveCase{"LinesUnreadable", "TLines", UnreadableTables::Failure::IoError},
                      UnreadableSaveCase{"LinesOnAFailingDisk", "TLines", UnreadableTables::Failure::Eio},
                      UnreadableSaveCase{"TransactionsOnAFailingDisk", "Transactions", UnreadableTables::Failure::Eio},
                      UnreadableSaveCase{"SeriesOnAFailingDisk", "SerialNumbers", UnreadableTables::Failure::Eio}),
    CaseName());

struct ReceiptOptionCase
{
    const char* name;
    const char* option;
    // The AskedYes case answers 6 and the AskedNo case answers 7.
    int answer; // to "Print receipt", 0 when not asked
    size_t printed;
};

class ReceiptOption : public EntryDialogTest, public ::testing::WithParamInterface<ReceiptOptionCase>
{
};

TEST_P(ReceiptOption, FollowsTheOptionAfterASavedReceipt)
{
    const ReceiptOptionCase& c = GetParam();
    AppOptions.Item(QStringLiteral("ReceiptPrint")).setOptValue(QString::fromLatin1(c.option));
    // When the option asks, the first queued answer closes 'Transaction saved' and the second
    // answers the print question. allAnswersUsed() shows that both boxes appeared.
    if (c.answer) {
        m_boxes.answerMsgBox(BoxCodes::Ok); // "Transaction saved"
        m_boxes.answerMsgBox(c.answer);
    }
    auto d = open(QStringLiteral("R"), Cash);
    fill(*d, QStringLiteral("10"), {{Off, QStringLiteral("10")}});
    save(*d);
    EXPECT_EQ(m_previews.shown().size(), c.printed);
    EXPECT_TRUE(m_boxes.allAnswersUsed());
}

// Option 1 never prints, 2 asks, and 3 always prints. A print shows one preview.
INSTANTIATE_TEST_SUITE_P(Options, ReceiptOption,
                         ::testing::Values(ReceiptOptionCase{"Never", "1", 0, 0u}, ReceiptOptionCase{"AskedYes", "2", 6, 1u},
                                           ReceiptOptionCase{"AskedNo", "2", 7, 0u}, ReceiptOptionCase{"Always", "3", 0, 1u}),
                         CaseName());

TEST_F(EntryDialogTest, FirstOfJanuary1900CannotBeEntered)
{
    auto d = open(QStringLiteral("C"), Bank);
    auto* date = child<DateField>(*d, QStringLiteral("DTDate"));
    EXPECT_EQ(date->Value(), QDate(2024, 6, 15)) << "the work date";
    // 1 January 1900 and earlier dates both become 2 January 1900, whether given through setValue
    // or setDate.
    date->setValue(QDate(1900, 1, 1));
    EXPECT_EQ(date->Value(), QDate(1900, 1, 2));
    date->setDate(QDate(1899, 12, 31));
    EXPECT_EQ(date->Value(), QDate(1900, 1, 2));

    // The record refuses it too, whoever fills it.
    clsTransaction t;
    t.Clear();
    t.setTDate(QDate(1900, 1, 1));
    t.setTType(QStringLiteral("J"));
    t.Lines().Add(Bank, Currency::fromWhole(1));
    t.Lines().Add(Power, Currency::fromWhole(-1));
    // Save returns an Outcome instead of showing a box: Refused, with the two texts joined by a
    // newline and an exclamation style.
    const Outcome refused = t.Save();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(Texts(refused), QStringList{QStringLiteral("Invalid transaction data\nInvalid date")});
    EXPECT_EQ(refused.style(), BoxCodes::Exclamation);
    EXPECT_TRUE(m_boxes.prompts().isEmpty()) << "the record shows nothing itself";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);
}

// Another program holds the file past the lock wait while the user works in the dialog.
struct LockedStepCase
{
    const char* name;
    bool readersToo; // held whole, so that reading fails as well
    // What the user does while the lock is held.
    std::function<void(frmTransactionNew&)> step;
};

std::ostream& operator<<(std::ostream& os, const LockedStepCase& c)
{
    return os << c.name;
}

class LockedStep : public EntryDialogTest, public ::testing::WithParamInterface<LockedStepCase>
{
};

TEST_P(LockedStep, ShowsTheEnginesMessageAndKeepsTheEntryToBeSavedLater)
{
    const LockedStepCase& c = GetParam();
    TestBooks().addMember({.memberNo = "M1", .name = "Botha, A", .ward = "W4"});
    auto d = open(QStringLiteral("C"), Bank);
    box(*d, "txtDetail")->setText(QStringLiteral("Eskom"));
    box(*d, "txtMemberNo")->setText(QStringLiteral("M1"));
    // The split account is typed as '4.1'. The two save steps replace it with Power first; the
    // account-cell step must leave it as typed, since the lock stops it being read.
    fill(*d, QStringLiteral("30"), {{QStringLiteral("4.1"), QStringLiteral("30")}});
    {
        // readersToo decides whether readers are locked out as well as writers.
        WriteLock lock(m_db.path(), c.readersToo);
        c.step(*d);
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u) << m_boxes.prompts().join(u'/').toStdString();
    // The engine's own lock message must reach the user, exactly once, as a Critical box.
    EXPECT_TRUE(m_boxes.shown().front().prompt.contains(QStringLiteral("locked"))) << "the engine's message";
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Critical);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, "txtDetail")->text(), QStringLiteral("Eskom"));
    EXPECT_EQ(box(*d, "txtDocNo")->text(), QStringLiteral("1005"));
    EXPECT_EQ(d->Entry().MainLine()->Value(0, 2).toString(), QStringLiteral("30"));
    EXPECT_EQ(d->Entry().Splits()->Value(0, 2).toString(), QStringLiteral("30"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 0);

    // Once the other program lets go, the same entry is saved.
    d->Entry().Splits()->setValue(0, 0, Power);
    save(*d);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Transaction saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, TDetail FROM Transactions")), QStringList{"1005|Eskom"});
    // The save made under the lock took no number, so this save uses 1005 and leaves the series
    // there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(),
              QStringLiteral("1005"));
}

// The two saves differ only in whether readers are also locked out. The member lookup and the
// account cell need to read, so they run with the whole file held.
INSTANTIATE_TEST_SUITE_P(
    Steps, LockedStep,
    ::testing::Values(
        LockedStepCase{"SaveWhileTheFileIsHeldWhole", true,
                       [](frmTransactionNew& d) {
                           d.Entry().Splits()->setValue(0, 0, Power);
                           d.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
                       }},
        LockedStepCase{"SaveWhileTheFileIsHeldForWriting", false,
                       [](frmTransactionNew& d) {
                           d.Entry().Splits()->setValue(0, 0, Power);
                           d.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
                       }},
        LockedStepCase{"MemberLookUp", true,
                       [](frmTransactionNew& d) {
                           QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("txtMemberNo")), Qt::Key_Tab);
                       }},
        LockedStepCase{"LeavingAnAccountCell", true,
                       [](frmTransactionNew& d) {
                           auto* splits = d.findChild<UnboundGrid*>(QStringLiteral("TDBGSplits"));
                           splits->setCurrentCell(0, 0);
                           splits->setCurrentCell(0, 2);
                           EXPECT_EQ(splits->Col(), 0) << "the cursor stays in the cell that could not be read";
                           EXPECT_EQ(splits->Array()->Value(0, 0).toString(), QStringLiteral("4.1")) << "as typed";
                       }}),
    CaseName());

} // namespace
