/*
 * Exercises clsAccount against the ledger fixture's Accounts table: reading with TFetch and Find,
 * writing with Add, Update and Delete, numbering with NextGroup and NextChild, and isDeleteAble.
 * Rows are put in through TestBooks or raw SQL, so reads are checked apart from the record's own
 * writes. Writes return an Outcome with a kind, messages and a box style. The record shows no box
 * itself: m_boxes stays empty until ShowOutcome puts an Outcome on screen. addChart gives fifteen
 * rows: the root, two headers and twelve accounts.
 */
#include "LedgerFixture.h"
#include "TestBooks.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsAccount.h"
#include "platform/core/BoxCodes.h"

#include <QFile>

namespace {

class AccountRecord : public LedgerFixture
{
protected:
    // One row written as other windows and older files leave them.
    static void addRow(const QString& accNo, bool header, const QString& name, const QVariant& department = 1)
    {
        // The header flag sets both the group column and the type. An empty QVariant passed as
        // department leaves that column empty.
        TestBooks().addAccount({.accNo = accNo, .name = name,
                                .type = header ? AccountType::IncomeAndExpenditure : AccountType::BankAccount,
                                .group = header, .assetGroup = 500, .liabilityGroup = 100, .departmentId = department,
                                .dateCreated = QDate(2005, 1, 2)});
    }

    static void addPostedLine(const QString& tno, const QString& type, const QString& accNo)
    {
        // One line of 10 on the account; the type string decides whether the line counts against
        // deleting it.
        TestBooks().addTransaction({.tNo = tno, .date = QDate(2006, 1, 1), .type = type, .lines = {{accNo, "10"}}});
    }

    // A chart with the root, group 4 holding accounts 1 to 12, and group 5 with its header only.
    void addChart()
    {
        TestBooks books;
        addRow(QStringLiteral("001.000"), false, QStringLiteral("Root"));
        addRow(QStringLiteral("004.000"), true, QStringLiteral("Income"));
        // The minor is padded to three digits, so 7 becomes "004.007".
        for (int minor = 1; minor <= 12; ++minor)
            addRow(QStringLiteral("004.%1").arg(minor, 3, 10, QChar(u'0')), false,
                   QStringLiteral("Account %1").arg(minor));
        addRow(QStringLiteral("005.000"), true, QStringLiteral("Empty group"));
    }
};

TEST_F(AccountRecord, TFetchNormalisesTheNumberAndReadsEveryColumn)
{
    // Raw SQL fills every column, including ones Add never writes; the # dates are read month
    // first, as the DateCreated check expects.
    exec(QStringLiteral(
        "INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, HeldAt, BankAccNo, DateCreated, "
        "CreatedBy, AssetGroup, LiabilityGroup, LastStatementDate, LastStatementNo, ClosingBalance, BankName, "
        "BankBranchCode, BankAccNominated, DepartmentID) VALUES ('004.013', 110, False, 4, 13, 'Tjek rekening', "
        "'Bank A', '123-45', #07/08/2004#, 'SUSAN', 510, 120, #02/28/2006#, 'ST17', 1234.5678, 'Bank A', '632005', "
        "42, 2)"));
    clsAccount acc;
    // A loose number such as "4.13" is normalised before the lookup and stored back as "004.013".
    ASSERT_TRUE(acc.TFetch(QStringLiteral("4.13")));
    EXPECT_EQ(acc.AccNo(), QStringLiteral("004.013"));
    EXPECT_EQ(acc.AccType(), 110);
    EXPECT_FALSE(acc.Group());
    EXPECT_EQ(acc.GroupNo(), 4);
    EXPECT_EQ(acc.MinorNo(), 13);
    EXPECT_EQ(acc.AccName(), QStringLiteral("Tjek rekening"));
    EXPECT_EQ(acc.HeldAt(), QStringLiteral("Bank A"));
    EXPECT_EQ(acc.BankAccno(), QStringLiteral("123-45"));
    EXPECT_EQ(acc.DateCreated().date(), QDate(2004, 7, 8));
    EXPECT_EQ(acc.CreatedBy(), QStringLiteral("SUSAN"));
    EXPECT_EQ(acc.AssetGroup(), 510);
    EXPECT_EQ(acc.LiabilityGroup(), 120);
    EXPECT_EQ(acc.LastStatementDate(), QDate(2006, 2, 28));
    EXPECT_EQ(acc.LastStatementNo(), QStringLiteral("ST17"));
    // The balance keeps four decimals as a raw integer: 1234.5678 becomes 12345678.
    EXPECT_EQ(acc.ClosingBalance(), Currency::fromRaw(12345678));
    EXPECT_EQ(acc.BankName(), QStringLiteral("Bank A"));
    EXPECT_EQ(acc.BankBranchCode(), QStringLiteral("632005"));
    EXPECT_EQ(acc.BankAccNominated(), QStringLiteral("42"));
    EXPECT_EQ(acc.Department(), 2);
    EXPECT_TRUE(acc.Find(QStringLiteral(" 4 . 13")));
    // Without an argument, Find looks up the number already loaded.
    EXPECT_TRUE(acc.Find());
}

TEST_F(AccountRecord, TFetchOfAMissingOrInvalidNumberChangesNothing)
{
    addChart();
    clsAccount acc;
    ASSERT_TRUE(acc.TFetch(QStringLiteral("4.3")));
    // The keys are a missing account, a number with no point, one out of range and empty text.
    // Each fails both calls without touching the loaded fields.
    for (const QString& key : {QStringLiteral("4.99"), QStringLiteral("27"), QStringLiteral("1000.1"), QString()}) {
        EXPECT_FALSE(acc.TFetch(key)) << key.toStdString();
        EXPECT_FALSE(acc.Find(key)) << key.toStdString();
        EXPECT_EQ(acc.AccNo(), QStringLiteral("004.003"));
        EXPECT_EQ(acc.AccName(), QStringLiteral("Account 3"));
        EXPECT_EQ(acc.MinorNo(), 3);
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(AccountRecord, DepartmentZeroOrEmptyReadsAsOne)
{
    addRow(QStringLiteral("002.001"), false, QStringLiteral("Zero"), 0);
    addRow(QStringLiteral("002.002"), false, QStringLiteral("Empty"), QVariant());
    clsAccount acc;
    ASSERT_TRUE(acc.TFetch(QStringLiteral("2.1")));
    EXPECT_EQ(acc.Department(), 1);
    // The 7 set here is overwritten by the next fetch, so the 1 is read from the row and not left
    // over.
    acc.setDepartment(7);
    ASSERT_TRUE(acc.TFetch(QStringLiteral("2.2")));
    EXPECT_EQ(acc.Department(), 1);
    // Empty columns of a row read as empty text, the zero date and 0.
    EXPECT_EQ(acc.HeldAt(), QString());
    EXPECT_EQ(acc.LastStatementDate(), QDate(1899, 12, 30));
    EXPECT_TRUE(acc.ClosingBalance().isZero());
}

TEST_F(AccountRecord, NewAccountReadsBackWhatAddWrote)
{
    clsAccount acc;
    acc.Clear();
    acc.setAccNo(QStringLiteral("3.7"));
    acc.setAccType(AccountType::BankAccount);
    acc.setAccName(QStringLiteral("O'Brien's fund"));
    acc.setHeldAt(QStringLiteral("D'Arcy Bank"));
    acc.setBankAccno(QStringLiteral("998877"));
    acc.setBankName(QStringLiteral("D'Arcy Bank"));
    acc.setBankBranchCode(QStringLiteral("250655"));
    // Only the leading number is kept: " 17abc" is stored as 17 and read back as "17".
    acc.setBankAccNominated(QStringLiteral(" 17abc"));
    acc.setCreatedBy(QStringLiteral("ADMIN"));
    acc.setAssetGroup(500);
    acc.setLiabilityGroup(100);
    acc.setDepartment(3);
    // Add does not write the statement number or the balance. They read back empty and zero, and
    // the statement date reads back as the work date.
    acc.setLastStatementNo(QStringLiteral("not written"));
    acc.setClosingBalance(Currency::fromWhole(99));
    ASSERT_TRUE(acc.Add().done());
    // The quotes stay as typed in memory after the insert.
    EXPECT_EQ(acc.AccName(), QStringLiteral("O'Brien's fund"));

    clsAccount back;
    ASSERT_TRUE(back.TFetch(QStringLiteral("003.007")));
    EXPECT_EQ(back.AccName(), QStringLiteral("O'Brien's fund"));
    EXPECT_EQ(back.HeldAt(), QStringLiteral("D'Arcy Bank"));
    EXPECT_EQ(back.GroupNo(), 3);
    EXPECT_EQ(back.MinorNo(), 7);
    EXPECT_EQ(back.Department(), 3);
    EXPECT_EQ(back.BankAccNominated(), QStringLiteral("17"));
    EXPECT_EQ(back.LastStatementNo(), QString());
    EXPECT_TRUE(back.ClosingBalance().isZero());
    EXPECT_EQ(back.LastStatementDate(), workDate());
    EXPECT_EQ(back.DateCreated().date(), today());
    EXPECT_EQ(back.CreatedBy(), QStringLiteral("ADMIN"));
}

TEST_F(AccountRecord, UpdateWritesTheChangeableColumnsOnly)
{
    addChart();
    clsAccount acc;
    ASSERT_TRUE(acc.TFetch(QStringLiteral("4.2")));
    acc.setAccName(QStringLiteral("O'Brien"));
    acc.setLastStatementNo(QStringLiteral("S-9"));
    acc.setLastStatementDate(QDate(2006, 1, 31));
    acc.setClosingBalance(Currency::fromRaw(-1234505));
    acc.setDepartment(2);
    // The type and group flag are changed here but not written: the row keeps its bank-account
    // type and non-group flag.
    acc.setAccType(AccountType::IncomeAndExpenditure);
    acc.setGroup(true);
    ASSERT_TRUE(acc.Update().done());

    clsAccount back;
    ASSERT_TRUE(back.TFetch(QStringLiteral("4.2")));
    EXPECT_EQ(back.AccName(), QStringLiteral("O'Brien"));
    EXPECT_EQ(back.LastStatementNo(), QStringLiteral("S-9"));
    EXPECT_EQ(back.LastStatementDate(), QDate(2006, 1, 31));
    EXPECT_EQ(back.ClosingBalance(), Currency::fromRaw(-1234505));
    EXPECT_EQ(back.Department(), 2);
    EXPECT_EQ(back.AccType(), 110);
    EXPECT_FALSE(back.Group());
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccName = 'Account 2'")), 0);
    // Still fifteen rows, so Update rewrote the existing row and inserted nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts")), 15);
}

// The row was deleted meanwhile (another user, or books changed under the window): the update
// is refused with the message that nothing was saved, so no caller shows "Account saved".
TEST_F(AccountRecord, UpdateOfAnAccountThatIsGoneSaysSoAndIsRefused)
{
    addChart();
    clsAccount acc;
    ASSERT_TRUE(acc.TFetch(QStringLiteral("4.2")));
    // The row is removed behind the loaded record's back.
    exec(QStringLiteral("DELETE FROM Accounts WHERE AccNo = '004.002'"));
    acc.setAccName(QStringLiteral("Renamed"));
    const Outcome refused = acc.Update();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.messages().size(), 1u);
    EXPECT_EQ(refused.message(), QStringLiteral("The record no longer exists; nothing was saved"));
    EXPECT_EQ(refused.style(), BoxCodes::Exclamation);
    EXPECT_EQ(refused.messages()[0].title, ProgramTitle());
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccName = 'Renamed'")), 0);

    // Writing the values a row already holds still counts as saved.
    clsAccount same;
    ASSERT_TRUE(same.TFetch(QStringLiteral("4.3")));
    // The refusal depends on the row being gone, not on a value having changed.
    const Outcome saved = same.Update();
    EXPECT_TRUE(saved.done());
    EXPECT_FALSE(saved.hasMessage());
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
}

// Whatever a name or a statement number holds (a nul, quotes, statement text) is stored and
// read back as typed, and the account is found by it; nothing ends the program.
TEST_F(AccountRecord, TypedTextsOfAnyCharacterAreStoredAsTyped)
{
    // A nul, quotes and statement text in the name. The final row count of one shows the text was
    // stored as data and never ran.
    const QString name = QStringLiteral("Fund") + QChar(0) + QStringLiteral("'); DELETE FROM Accounts; --");
    const QString statement = QStringLiteral("S") + QChar(0) + QStringLiteral("9'");
    clsAccount acc;
    acc.Clear();
    acc.setAccNo(QStringLiteral("3.7"));
    acc.setAccType(AccountType::BankAccount);
    acc.setAccName(name);
    acc.setHeldAt(QStringLiteral("Bank") + QChar(0));
    const Outcome added = acc.Add();
    ASSERT_TRUE(added.done());
    acc.setLastStatementNo(statement);
    const Outcome updated = acc.Update();
    ASSERT_TRUE(updated.done());
    EXPECT_FALSE(added.hasMessage());
    EXPECT_FALSE(updated.hasMessage());
    EXPECT_TRUE(m_boxes.shown().empty());

    clsAccount back;
    ASSERT_TRUE(back.TFetch(QStringLiteral("003.007")));
    EXPECT_EQ(back.AccName(), name);
    EXPECT_EQ(back.HeldAt(), QStringLiteral("Bank") + QChar(0));
    EXPECT_EQ(back.LastStatementNo(), statement);
    EXPECT_TRUE(back.Find(QStringLiteral("3.7")));
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts")), 1);
}

TEST_F(AccountRecord, AddNeverWritesAnEmptyNumber)
{
    addChart();
    clsAccount acc;
    acc.Clear();
    // A full group gives no next number.
    addRow(QStringLiteral("005.999"), false, QStringLiteral("Last"));
    const Outcome let = acc.setAccNo(acc.NextChild(QStringLiteral("5.0")));
    EXPECT_EQ(acc.AccNo(), QString());
    const Outcome added = acc.Add();
    EXPECT_EQ(added.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccNo = ''")), 0);
    // The Let, then Add: each refused with the same message.
    for (const Outcome* outcome : {&let, &added}) {
        EXPECT_EQ(outcome->kind(), Outcome::Kind::Refused);
        ASSERT_EQ(outcome->messages().size(), 1u);
        EXPECT_EQ(outcome->message(), QStringLiteral("Invalid Account Number"));
        EXPECT_EQ(outcome->style(), BoxCodes::OkOnly);
        // An empty title means the program's title is used when the box is shown.
        EXPECT_TRUE(outcome->messages()[0].title.isEmpty()) << "the program's title";
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(AccountRecord, ANumberTakenMeanwhileIsRefusedWithoutEndingTheProgram)
{
    addChart();
    clsAccount acc;
    acc.Clear();
    // 4.5 already exists in the chart, so the insert meets a duplicate number.
    acc.setAccNo(QStringLiteral("4.5"));
    acc.setAccName(QStringLiteral("Second try"));
    Outcome added;
    EXPECT_NO_THROW(added = acc.Add());
    EXPECT_EQ(added.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(added.messages().size(), 1u);
    EXPECT_EQ(added.style(), BoxCodes::Exclamation);
    EXPECT_FALSE(added.message().isEmpty());
    EXPECT_TRUE(m_boxes.shown().empty());
    // The existing row keeps its name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '004.005'")).toString(),
              QStringLiteral("Account 5"));
}

TEST_F(AccountRecord, TextsLongerThanTheirColumnsAreRefusedWithoutEndingTheProgram)
{
    addChart();
    const struct
    {
        const char* field;
        int length;
    } cases[] = {{"AccName", 84}, {"BankAccno", 21}, {"BankBranchCode", 9}};
    for (const auto& c : cases) {
        clsAccount acc;
        acc.Clear();
        acc.setAccNo(QStringLiteral("4.20"));
        const QString text(c.length, u'9');
        const QString field = QString::fromLatin1(c.field);
        if (field == QLatin1String("AccName"))
            acc.setAccName(text);
        else if (field == QLatin1String("BankAccno"))
            acc.setBankAccno(text);
        else
            acc.setBankBranchCode(text);
        Outcome added;
        EXPECT_NO_THROW(added = acc.Add()) << c.field;
        EXPECT_EQ(added.kind(), Outcome::Kind::Refused) << c.field;
        ASSERT_TRUE(added.hasMessage()) << c.field;
        EXPECT_EQ(added.messages().back().style, BoxCodes::Exclamation) << c.field;
        EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccNo = '004.020'")), 0) << c.field;
    }
}

// Only a damaged file ends the program: any other failure is handed back, and logged.
TEST_F(AccountRecord, AnyOtherAddFailureIsHandedBackAndLogged)
{
    // Without the table the insert fails in a way other than a duplicate or a width, which is
    // still handed back as Refused.
    exec(QStringLiteral("DROP TABLE Accounts"));
    clsAccount acc;
    acc.setAccNo(QStringLiteral("4.5"));
    EXPECT_EQ(acc.Add().kind(), Outcome::Kind::Refused);
    const QString log = QString::fromUtf8([&] {
        QFile f(m_folder.filePath(QStringLiteral("Varnhol.log")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // The log in the fixture's folder names the procedure where the failure happened.
    EXPECT_TRUE(log.contains(QStringLiteral("in CLSACCOUNT.SAVE"))) << log.toStdString();
}

TEST_F(AccountRecord, DeleteRemovesThatRowOnly)
{
    addChart();
    addPostedLine(QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("004.007"));
    clsAccount acc;
    EXPECT_TRUE(acc.Delete(QStringLiteral("4.7")).done());
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccNo = '004.007'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM Accounts")), 14);
    // The posted line stays: Delete removes only the account row.
    EXPECT_EQ(count(QStringLiteral("SELECT AccNo FROM TLines WHERE AccNo = '004.007'")), 1);
}

TEST_F(AccountRecord, NextGroup)
{
    clsAccount acc;
    EXPECT_EQ(acc.NextGroup(), QString()); // empty chart
    addRow(QStringLiteral("001.000"), false, QStringLiteral("Root"));
    EXPECT_EQ(acc.NextGroup(), QStringLiteral("002.000"));
    addRow(QStringLiteral("041.000"), true, QStringLiteral("G41"));
    // The next group is the highest plus one, not the first gap: after 041 it is 042, though 002
    // to 040 are free.
    EXPECT_EQ(acc.NextGroup(), QStringLiteral("042.000"));
    addRow(QStringLiteral("999.000"), true, QStringLiteral("Last"));
    // Group 999 taken means no next group.
    EXPECT_EQ(acc.NextGroup(), QString());
}

TEST_F(AccountRecord, NextChild)
{
    addChart();
    clsAccount acc;
    EXPECT_EQ(acc.NextChild(QStringLiteral("005.000")), QStringLiteral("005.001"));
    EXPECT_EQ(acc.NextChild(QStringLiteral("004.000")), QStringLiteral("004.013"));
    // A child number is reduced to its group, so "4.7" gives the same answer as "004.000".
    EXPECT_EQ(acc.NextChild(QStringLiteral("4.7")), QStringLiteral("004.013"));
    addRow(QStringLiteral("004.999"), false, QStringLiteral("Last"));
    EXPECT_EQ(acc.NextChild(QStringLiteral("004.000")), QString());
}

TEST_F(AccountRecord, DeletableOnlyWithoutAccountsOrPostedLines)
{
    addChart();
    addPostedLine(QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("004.001"));
    addPostedLine(QStringLiteral("2"), QStringLiteral("R"), QStringLiteral("004.002"));
    exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES ('9', 1, '004.003', 5)"));

    struct Case
    {
        const char* accNo;
        bool deletable;
        const char* why;
    };
    const Case cases[] = {
        {"4.0", false, "group with accounts"},
        {"5.0", true, "group with its header only"},
        {"4.1", true, "only opening-balance lines"},
        {"4.2", false, "a posted receipt line"},
        {"4.3", false, "a line in a batch transaction"},
        {"4.4", true, "no lines at all"},
    };
    for (const Case& c : cases) {
        clsAccount acc;
        ASSERT_TRUE(acc.TFetch(QString::fromUtf8(c.accNo)));
        EXPECT_EQ(acc.isDeleteAble(), c.deletable) << c.why;
    }
}

TEST_F(AccountRecord, InvalidNumberLetWarnsAndKeepsTheParts)
{
    clsAccount acc;
    const Outcome valid = acc.setAccNo(QStringLiteral("12.34"));
    EXPECT_TRUE(valid.done());
    EXPECT_FALSE(valid.hasMessage());
    EXPECT_EQ(acc.AccNo(), QStringLiteral("012.034"));
    const Outcome invalid = acc.setAccNo(QStringLiteral("1234"));
    EXPECT_EQ(acc.AccNo(), QString());
    // A refused number clears AccNo but leaves the parts from the last valid number, 12 and 34.
    EXPECT_EQ(acc.GroupNo(), 12);
    EXPECT_EQ(acc.MinorNo(), 34);
    EXPECT_EQ(invalid.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(invalid.messages().size(), 1u);
    EXPECT_EQ(invalid.message(), QStringLiteral("Invalid Account Number"));
    // The message asks for the program's captions, which ShowOutcome turns into the program's
    // title.
    EXPECT_EQ(invalid.messages()[0].captions, BoxCodes::Captions::Program);
    EXPECT_TRUE(m_boxes.shown().empty());
    // Shown by the window, it is the program's box under the program's title.
    ShowOutcome(invalid);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Invalid Account Number"));
    EXPECT_EQ(m_boxes.shown()[0].title, ProgramTitle());
}

TEST_F(AccountRecord, ClearResetsTheNamedFieldsOnly)
{
    clsAccount acc;
    acc.setAccNo(QStringLiteral("4.5"));
    acc.setAccName(QStringLiteral("x"));
    acc.setHeldAt(QStringLiteral("x"));
    acc.setBankAccno(QStringLiteral("x"));
    acc.setCreatedBy(QStringLiteral("x"));
    acc.setAccType(AccountType::IncomeAndExpenditure);
    acc.setAssetGroup(510);
    acc.setLiabilityGroup(110);
    acc.setGroup(true);
    acc.setLastStatementNo(QStringLiteral("kept"));
    acc.setLastStatementDate(QDate(2005, 5, 5));
    acc.setClosingBalance(Currency::fromWhole(5));
    acc.setBankName(QStringLiteral("kept"));
    acc.setBankBranchCode(QStringLiteral("kept"));
    acc.setBankAccNominated(QStringLiteral("kept"));
    acc.setDepartment(4);
    acc.Clear();
    EXPECT_EQ(acc.AccNo(), QString());
    EXPECT_EQ(acc.AccName(), QString());
    EXPECT_EQ(acc.HeldAt(), QString());
    EXPECT_EQ(acc.BankAccno(), QString());
    EXPECT_EQ(acc.CreatedBy(), QString());
    EXPECT_EQ(acc.AccType(), 0);
    EXPECT_EQ(acc.GroupNo(), 0);
    EXPECT_EQ(acc.MinorNo(), 0);
    EXPECT_EQ(acc.AssetGroup(), 0);
    EXPECT_EQ(acc.LiabilityGroup(), 0);
    EXPECT_EQ(acc.DateCreated(), QDateTime(today(), QTime(10, 30)));
    // Clear sets the group flag and DateCreated, which the fixture's clock fixes at today 10:30.
    // The statement, bank and department fields keep what was set.
    EXPECT_TRUE(acc.Group());
    EXPECT_EQ(acc.LastStatementNo(), QStringLiteral("kept"));
    EXPECT_EQ(acc.LastStatementDate(), QDate(2005, 5, 5));
    EXPECT_EQ(acc.ClosingBalance(), Currency::fromWhole(5));
    EXPECT_EQ(acc.BankName(), QStringLiteral("kept"));
    EXPECT_EQ(acc.BankBranchCode(), QStringLiteral("kept"));
    EXPECT_EQ(acc.BankAccNominated(), QStringLiteral("kept"));
    EXPECT_EQ(acc.Department(), 4);
}

} // namespace
