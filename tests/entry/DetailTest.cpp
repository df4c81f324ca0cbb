/*
 * Drives the transaction detail window, frmTransactionShow, against small test books. Each test
 * posts one or more transactions, opens the window on a transaction number, and checks what the
 * grid and header boxes show or what writing back stores. Writing back runs through m_boxes: its
 * queued answers reply to the confirmation and to the reason input as they appear during the
 * button click. reversal() then reads back the header and lines of the newest posting. The
 * ReversalNumber cases call TransactionDetail::ReversalDocNo on its own, without the window.
 */
#include "CaseName.h"
#include "EntryFixture.h"
#include "WriteLock.h"

#include "entry/TransactionDetail.h"
#include "entry/ui/frmTransactionShow.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Account numbers used by the postings below. The grid expectations show 005.012 named Bank and
// 004.001 named Electricity.
const QString Bank = QStringLiteral("005.012");
const QString Power = QStringLiteral("004.001");

class DetailTest : public EntryFixture
{
protected:
    // Every test starts from smallBooks() with the TNO series reset to 100. The postings that
    // writing back makes therefore get numbers above the seeded TNos 3, 4, 7 and 8.
    DetailTest()
    {
        smallBooks();
        // New postings are numbered after the ones written here.
        exec(QStringLiteral("DELETE * FROM SerialNumbers WHERE KeyName = 'TNO'"));
        exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', '100', False)"));
    }

    // Sets the transaction number and shows the window. The locking test calls this inside its
    // lock's scope, so both steps meet the lock.
    std::unique_ptr<frmTransactionShow> open(qint32 tno)
    {
        auto detail = std::make_unique<frmTransactionShow>();
        detail->setTNo(tno);
        detail->show();
        return detail;
    }
    // Builds one 'a|b|c|d' string per grid row from the first four columns: account number,
    // account name, then the two amount columns. Empty cells stay as empty segments, so
    // '003.001|Offerings||' has both amounts blank.
    static QStringList cells(frmTransactionShow& d)
    {
        auto* g = d.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
        QStringList out;
        for (int r = 0; r < g->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < 4; ++c)
                row << g->model()->index(r, c).data().toString();
            out << row.join(u'|');
        }
        return out;
    }
    // Queues Yes for the confirmation and the given reason before clicking, because the boxes take
    // their answers from the queue while click() runs. A nullopt reason answers the input box as
    // cancelled; an empty QString answers it with OK and no text.
    void writeBack(frmTransactionShow& d, const std::optional<QString>& reason)
    {
        m_boxes.answerMsgBox(BoxCodes::Yes);
        m_boxes.answerInput(reason);
        child<QPushButton>(d, QStringLiteral("cmdWriteBack"))->click();
    }
    // Posts cheque 1234 as TNo 7 with -150 on Bank and 150 on Power. It then sets LidNr and Wyk
    // directly in SQL, so the tests can check that both columns are carried onto the reversal.
    static void cheque1234()
    {
        TestBooks().addTransaction(posted({.tNo = "7", .date = QDate(2024, 2, 20), .type = "C", .docNo = "1234",
                                           .detail = "Eskom", .lines = {{Bank, "-150"}, {Power, "150"}}}));
        exec(QStringLiteral("UPDATE Transactions SET LidNr = 'M1', Wyk = 'W2' WHERE TNo = '7'"));
    }
    // The stored reversal after TNo 7: header and lines.
    static QStringList reversal(const QString& tno)
    {
        // Returns the header row first, then one row per line in TSeq order, each joined by '|'. A
        // Null Status therefore shows as an empty field, as in 'Eskom||Wrong supplier'.
        return rows(QStringLiteral("SELECT TDate, TType, DocNo, TDetail, Status, Notes, LidNr, Wyk FROM Transactions "
                                   "WHERE TNo = ?"),
                    {tno})
               + rows(QStringLiteral("SELECT AccNo, Amount FROM TLines WHERE TNo = ? ORDER BY TSeq"), {tno});
    }
};

// Each parameter is the Status to store (nullptr for a Null field) and whether the write-back
// button should be visible.
class DetailStatus : public DetailTest, public ::testing::WithParamInterface<std::pair<const char*, bool>>
{
};

TEST_P(DetailStatus, WriteBackOnlyForUnclearedTransactions)
{
    // A null pointer gives a null QVariant, so the Null case and the empty-string case store
    // different values.
    const QVariant status = GetParam().first ? QVariant(QString::fromLatin1(GetParam().first)) : QVariant();
    TestBooks().addTransaction(posted({.tNo = "3", .date = QDate(2024, 2, 1), .type = "C", .docNo = "9",
                                       .status = status, .lines = {{Bank, "-5"}, {Power, "5"}}}));
    auto d = open(3);
    EXPECT_EQ(child<QPushButton>(*d, QStringLiteral("cmdWriteBack"))->isVisible(), GetParam().second);
}

// Statuses C and R must hide the write-back button; an empty or Null status must show it.
INSTANTIATE_TEST_SUITE_P(Statuses, DetailStatus,
                         ::testing::Values(std::make_pair("C", false), std::make_pair("R", false), std::make_pair("", true),
                                           std::make_pair(static_cast<const char*>(nullptr), true)),
                         [](const auto& info) {
                             // Names each case after its status. The Null pointer and the empty
                             // string have no usable text, so they become Null and Empty.
                             const char* s = info.param.first;
                             return std::string(!s ? "Null" : *s ? s : "Empty");
                         });

TEST_F(DetailTest, ShowsHeaderAndAmountsWithoutSignAndZeroInNeitherColumn)
{
    TestBooks().addTransaction(posted({.tNo = "4", .date = QDate(2024, 2, 1), .type = "J", .docNo = "J1",
                                       .detail = "Move",
                                       .lines = {{Bank, "-25.5"}, {Power, "25.5"}, {"003.001", "0"}}}));
    auto d = open(4);
    // The bank's -25.5 shows without sign in the fourth column and Power's 25.5 in the third. The
    // two amount columns therefore split by sign, and the zero line fills neither.
    EXPECT_EQ(cells(*d), (QStringList{"005.012|Bank||25.50", "004.001|Electricity|25.50|", "003.001|Offerings||"}));
    // 1 February 2024 shows day first, as 01/02/2024.
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("txtDate"))->text(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("txtDocNo"))->text(), QStringLiteral("J1"));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("txtDetail"))->text(), QStringLiteral("Move"));
}

TEST_F(DetailTest, WritingBackAChequeStoresItsReversal)
{
    cheque1234();
    // Writing back must not take a cheque number, so the CHEQUE series is read here and compared
    // afterwards.
    const QString before = scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString();
    auto d = open(7);
    writeBack(*d, QStringLiteral("Wrong supplier"));
    // The three boxes must come in this order: confirmation, reason input, then the report.
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"Are you sure", "Reason for writeback", "Transaction written back"}));
    // The reason input limits its text to 50 characters.
    EXPECT_EQ(m_boxes.shown().at(1).maxLength, 50);
    // The reversal is the newest posting, found as the largest TNo read through Val. Compared as
    // text, '100' would sort below '7'.
    const QString tno = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toString();
    // The reversal keeps the date, type, detail, LidNr and Wyk. It appends '*' to the doc number,
    // leaves Status Null, stores the reason in Notes and flips the sign of every line.
    EXPECT_EQ(reversal(tno), (QStringList{"2024-02-20T00:00:00.000|C|1234*|Eskom||Wrong supplier|M1|W2", "005.012|150", "004.001|-150"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")).toString(), before)
        << "no series advanced";
    EXPECT_EQ(rows(QStringLiteral("SELECT Status, Notes FROM Transactions WHERE TNo = '7'")), QStringList{"|"})
        << "the original stays as it was";
}

// The detail is for looking: Enter closes it and writes nothing back.
TEST_F(DetailTest, EnterClosesTheDetailWithoutWritingBack)
{
    cheque1234();
    const int before = scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt();
    auto d = open(7);
    auto* grid = d->findChild<DataGrid*>(QStringLiteral("TDBGrid"));
    grid->setFocus();
    // Enter goes to the focused grid, where a keyboard user would be after opening the detail.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(m_boxes.prompts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), before);
}

TEST_F(DetailTest, ReversalOfAReversalEndsInTwoAsterisks)
{
    cheque1234();
    auto first = open(7);
    // An empty QString is an OK with no text, not a cancel, so the first reversal gets an empty
    // note.
    writeBack(*first, QString());
    // once is the first reversal's TNo; the second write-back reverses that reversal.
    const int once = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toInt();
    auto second = open(once);
    writeBack(*second, QStringLiteral("again"));
    const QString twice = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toString();
    // A second mark is appended, and the line signs return to those of the original cheque.
    EXPECT_EQ(reversal(twice), (QStringList{"2024-02-20T00:00:00.000|C|1234**|Eskom||again|M1|W2", "005.012|-150", "004.001|150"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Notes FROM Transactions WHERE TNo = ?"), {QString::number(once)}), QStringList{""})
        << "OK with an empty reason writes back with an empty note";
}

TEST_F(DetailTest, NoStoresNothingAndKeepsTheDetailOpen)
{
    cheque1234();
    auto d = open(7);
    // Only No is queued. allAnswersUsed() together with the unchanged count shows that no reason
    // box followed and nothing was posted.
    m_boxes.answerMsgBox(BoxCodes::No);
    child<QPushButton>(*d, QStringLiteral("cmdWriteBack"))->click();
    // A count of 1 means only the cheque itself is stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions")).toInt(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(m_boxes.allAnswersUsed());
}

// After Yes to "Are you sure", the reason box only gives the note: cancelled, it is empty.
TEST_F(DetailTest, CancelledReasonStillWritesBackWithAnEmptyNote)
{
    cheque1234();
    auto d = open(7);
    writeBack(*d, std::nullopt);
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"Are you sure", "Reason for writeback", "Transaction written back"}));
    const QString tno = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toString();
    EXPECT_EQ(reversal(tno), (QStringList{"2024-02-20T00:00:00.000|C|1234*|Eskom|||M1|W2", "005.012|150", "004.001|-150"}));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(m_boxes.allAnswersUsed());
}

TEST_F(DetailTest, LineOnADeletedAccountIsShownAndReversed)
{
    TestBooks().addTransaction(posted({.tNo = "8", .date = QDate(2024, 3, 1), .type = "J", .docNo = "J8",
                                       .lines = {{Bank, "-40"}, {"009.009", "40"}}}));
    auto d = open(8);
    // 009.009 has no name in the books, so its name cell is empty; the line is still listed and
    // reversed below.
    EXPECT_EQ(cells(*d), (QStringList{"005.012|Bank||40.00", "009.009||40.00|"}));
    writeBack(*d, QStringLiteral("gone"));
    const QString tno = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toString();
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, Amount FROM TLines WHERE TNo = ? ORDER BY TSeq"), {tno}),
              (QStringList{"005.012|40", "009.009|-40"}));
}

TEST_F(DetailTest, AFileHeldByAnotherProgramGivesTheMessageOnceAndClosesTheDetail)
{
    cheque1234();
    std::unique_ptr<frmTransactionShow> d;
    {
        // The second argument true holds readers off as well. The window is opened and events are
        // processed while the lock is held, so the load fails whether it runs at once or from the
        // event queue.
        WriteLock lock(m_db.path(), true);
        d = open(7);
        QApplication::processEvents();
    }
    // Exactly one box: the failed load is reported once.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Critical);
    // LoadRefused reports the failed load, and the window closes itself.
    EXPECT_TRUE(d->LoadRefused());
    EXPECT_FALSE(d->isVisible());
    // isVisibleTo asks about the button relative to its own window. Plain isVisible would be false
    // anyway, since the window is hidden.
    EXPECT_FALSE(child<QPushButton>(*d, QStringLiteral("cmdWriteBack"))->isVisibleTo(d.get()));
}

// One ReversalDocNo case: the stored doc number, the column width (0 when unknown) and the
// expected result.
struct ReversalNumberCase
{
    const char* name;
    const char* docNo;
    int width;
    const char* reversal;
};

// gtest prints a failing parameter through this operator, so only the case name appears.
std::ostream& operator<<(std::ostream& os, const ReversalNumberCase& c)
{
    return os << c.name;
}

class ReversalNumber : public ::testing::TestWithParam<ReversalNumberCase>
{
};

TEST_P(ReversalNumber, EndsInOneMarkMoreAndFitsTheColumn)
{
    const ReversalNumberCase& c = GetParam();
    // The cases require one '*' more than the input has. When that would exceed width, characters
    // before the trailing marks give way. For example, '1234567890123456789*' at width 20 loses
    // its 9 and becomes '123456789012345678**'.
    const QString shown = TransactionDetail::ReversalDocNo(QString::fromLatin1(c.docNo), c.width);
    EXPECT_EQ(shown, QString::fromLatin1(c.reversal));
    // The length limit only applies when a width is known; width 0 lets the result grow past 20.
    if (c.width > 0) {
        EXPECT_LE(shown.size(), c.width);
    }
}

// In OnlyMarks, '***' at width 3 has no character other than marks to give up, so it stays '***'.
// In WiderThanAnOlderColumn, 'ABCDEFGH' at width 5 is cut to 'ABCD' before its mark.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReversalNumber,
    ::testing::Values(ReversalNumberCase{"Short", "1234", 20, "1234*"},
                      ReversalNumberCase{"Empty", "", 20, "*"},
                      ReversalNumberCase{"OneBelowFull", "1234567890123456789", 20, "1234567890123456789*"},
                      ReversalNumberCase{"FullGivesUpItsLastCharacter", "12345678901234567890", 20, "1234567890123456789*"},
                      ReversalNumberCase{"FullReversalOfAReversal", "1234567890123456789*", 20, "123456789012345678**"},
                      ReversalNumberCase{"OnlyMarks", "***", 3, "***"},
                      ReversalNumberCase{"WiderThanAnOlderColumn", "ABCDEFGH", 5, "ABCD*"},
                      ReversalNumberCase{"NoKnownWidth", "12345678901234567890", 0, "12345678901234567890*"}),
    CaseName());

TEST_F(DetailTest, ADocumentNumberThatFillsItsColumnIsWrittenBackTwice)
{
    const QString full = QStringLiteral("CHQ-2024-00000001234");
    // The ASSERT checks that the number really fills 20 characters, the column width the
    // ReversalNumber cases use.
    ASSERT_EQ(full.size(), 20);
    TestBooks().addTransaction(posted({.tNo = "7", .date = QDate(2024, 2, 20), .type = "C", .docNo = full,
                                       .detail = "Eskom", .lines = {{Bank, "-150"}, {Power, "150"}}}));
    auto first = open(7);
    writeBack(*first, QStringLiteral("wrong"));
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"Are you sure", "Reason for writeback", "Transaction written back"}));
    const int once = scalar(QStringLiteral("SELECT Max(Val(TNo)) FROM Transactions")).toInt();
    // The first reversal must have been stored under a number above the cheque's TNo 7.
    ASSERT_GT(once, 7);
    auto second = open(once);
    writeBack(*second, QStringLiteral("again"));
    // Each write-back gives up one more character before the marks: ...01234 becomes ...0123*,
    // then ...012**.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions ORDER BY Val(TNo)")),
              (QStringList{full, "CHQ-2024-0000000123*", "CHQ-2024-000000012**"}));
    // Six lines, two per posting, summing to zero, because each reversal exactly balances what it
    // reverses.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sum(Amount) FROM TLines")), QStringList{"0"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TLines")).toInt(), 6);
}

} // namespace
