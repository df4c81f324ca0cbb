/*
 * Exercises BankFile, which writes a run's transactions as fixed 207-byte bank lines into a chosen
 * file. Each test prepares the file with a nominated account, a description and a run date. It
 * then creates or chooses a path in a temporary folder and writes receipts for the three members
 * added in SetUp. Finally it closes, discards or abandons the file and checks the bytes, the
 * folder listing and the boxes recorded by dialogs(). Write faults come in through the static
 * BankFile::setWriteFault, which TearDown resets, and sqlite's autocommit flag shows when the file
 * holds a read transaction.
 */
#include "CaseName.h"
#include "BatchFixture.h"
#include "FileSizeLimit.h"

#include "batches/BankFile.h"
#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

class BankFileTest : public testing::Test, public BatchFixture
{
protected:
    void SetUp() override
    {
        // Three members: 10234 has complete details that fit. 20001 has a 17-digit account number,
        // one more than the 16 the line holds, so its lines are refused. 20002 fits and gives a
        // second name, so the tests can tell lines apart.
        TestBooks()
            .addMember({.memberNo = "10234", .name = "Jan van der Merwe", .bankAccountName = "J VAN DER MERWE",
                        .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"})
            .addMember({.memberNo = "20001", .name = "Sannie Smit", .bankAccountName = "S SMIT",
                        .bankAccountNo = "12345678901234567", .bankBranchNo = "632005", .bankAccountType = "S"})
            .addMember({.memberNo = "20002", .name = "Piet Pompies", .bankAccountName = "P POMPIES",
                        .bankAccountNo = "1122334455", .bankBranchNo = "051001", .bankAccountType = "S"});
    }
    // The fault hook is static and outlives a test, so an empty function turns it off before the
    // next test writes.
    void TearDown() override { BankFile::setWriteFault({}); }

    // Every line uses these three values; the default nominated account gives code 05, as the
    // NominatedCodeTest cases show.
    void prepare(BankFile& f, const QString& nominated = BatchFixture::Nominated5)
    {
        f.setNominatedAccount(nominated);
        f.setDescription(QStringLiteral("NG Gemeente Varnhol"));
        f.setRunDate(QDate(2024, 3, 1));
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, so a leftover temporary file beside the target would appear and
    // fail the tests that expect only the target or nothing.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A missing file reads as "<missing>", so comparing it with expected bytes, even empty
        // ones, fails rather than matching an empty read.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // ASSERT_TRUE returns from this helper only, so a failed open is reported and the calling
        // test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Each test gets its own temporary folder, removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(BankFileTest, ThreeLinesMake621BytesReadableByTheOwnerOnly)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("run.asc")));
    EXPECT_EQ(f.state(), BankFile::State::Open);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Line);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("-20.5"))), BankFile::Written::Line);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(f.state(), BankFile::State::Closed);

    // Each line is 206 bytes ending in '\r', plus the '\n' split on: 3 × 207 = 621, and splitting
    // leaves a fourth, empty piece after the last newline.
    const QByteArray all = contents(path("run.asc"));
    ASSERT_EQ(all.size(), 621);
    const QList<QByteArray> lines = all.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].size(), 206) << i;
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    }
    // Bytes 0-76 hold member number (blanks to 16), the letter A, member name and account holder
    // (30 each); bytes 77-131 hold the account number zero-filled to 16, ten blanks, the branch,
    // the type's first letter, the description and the nominated code.
    EXPECT_EQ(lines[0].left(77), QByteArray("           10234AJan van der Merwe             J VAN DER MERWE               "));
    EXPECT_EQ(lines[0].mid(77, 55), QByteArray("0000062012345678          250655CNG Gemeente Varnhol 05"));
    // The amount at offset 132 is in cents over 11 characters: -20.5 gives -2050, with zeros put
    // before the sign; 1 gives 100.
    EXPECT_EQ(lines[1].mid(132, 11), QByteArray("000000-2050"));
    EXPECT_EQ(lines[2].mid(132, 11), QByteArray("00000000100"));
    // Masking with every group and other bit must leave nothing, so only the owner may use the
    // file.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path("run.asc")).permissions() & others, QFileDevice::Permissions());
    // Only run.asc remains after Close, so no temporary file is left beside it.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("run.asc")});
    EXPECT_TRUE(dialogs().shown().empty());
}

struct NominatedCase
{
    const char* name;
    // A null account makes the test prepare with "009.099", the case named AccountNotFound.
    const QString* account;
    // The two characters expected at offset 130 of the line.
    const char* code;
};

class NominatedCodeTest : public BankFileTest, public testing::WithParamInterface<NominatedCase>
{
};

TEST_P(NominatedCodeTest, ComesFromTheBatchsNominatedAccount)
{
    BankFile f(Dialogue::current());
    const QString missing = QStringLiteral("009.099");
    prepare(f, GetParam().account ? *GetParam().account : missing);
    ASSERT_TRUE(f.Create(path("code.asc")));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Line);
    ASSERT_TRUE(f.Close());
    // Offset 130 is field 10: 16+1+30+30+16+10+6+1+20 = 130 bytes of earlier fields come before
    // it.
    EXPECT_EQ(contents(path("code.asc")).mid(130, 2), QByteArray(GetParam().code));
}

const NominatedCase nominatedCases[] = {
    {"Code5", &BatchFixture::Nominated5, "05"},
    {"Code0", &BatchFixture::Nominated0, "00"},
    {"NullCode", &BatchFixture::NominatedNull, "00"},
    {"AccountNotFound", nullptr, "00"},
};

INSTANTIATE_TEST_SUITE_P(BankFile, NominatedCodeTest, testing::ValuesIn(nominatedCases),
                         CaseName());

// The nominated account's code is read once per file: a later file, or another account, takes
// the code the account has then.
TEST_F(BankFileTest, EachFileTakesItsNominatedAccountsCodeAsItIsThen)
{
    BankFile f(Dialogue::current());
    prepare(f);
    // Writes two lines to a new file and returns both lines' codes as "xx/yy"; 207 + 130 is the
    // second line's code, since each line is 207 bytes.
    const auto codeOfOneLine = [&](const char* name) {
        EXPECT_TRUE(f.Create(path(name)));
        EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Line);
        EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("20"))), BankFile::Written::Line);
        EXPECT_TRUE(f.Close());
        const QByteArray all = contents(path(name));
        return all.mid(130, 2) + '/' + all.mid(207 + 130, 2);
    };
    EXPECT_EQ(codeOfOneLine("first.asc"), QByteArray("05/05"));
    // The account's code changes between files and the next file must show it: 5 became 7, so the
    // second file reads 07 on both lines.
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET BankAccNominated = 7 WHERE AccNo = ?"), {Nominated5},
                          dbFailOnError);
    EXPECT_EQ(codeOfOneLine("second.asc"), QByteArray("07/07"));
    // Switching the nominated account on the same BankFile also takes effect from the next file.
    f.setNominatedAccount(Nominated0);
    EXPECT_EQ(codeOfOneLine("third.asc"), QByteArray("00/00"));
}

// A run admits a transaction, posts it and writes its line: the line is the posting's, also
// when it is not the transaction admitted last.
TEST_F(BankFileTest, LineAfterAdmitIsThePostingsOwn)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("run.asc")));
    // Admit and WriteFile get different transactions here: the second Admit is for 10234, yet the
    // line written is 20002's. Each line follows WriteFile's argument, with 150 as 15000 cents and
    // -20.5 as -2050.
    ASSERT_TRUE(f.Admit(receipt(QStringLiteral("10234"), QStringLiteral("150"))));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Line);
    ASSERT_TRUE(f.Admit(receipt(QStringLiteral("10234"), QStringLiteral("150"))));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("150"))), BankFile::Written::Line);
    ASSERT_TRUE(f.Admit(receipt(QStringLiteral("20002"), QStringLiteral("150"))));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("-20.5"))), BankFile::Written::Line);
    ASSERT_TRUE(f.Close());
    const QList<QByteArray> lines = contents(path("run.asc")).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].left(47), QByteArray("           10234AJan van der Merwe             "));
    EXPECT_EQ(lines[0].mid(132, 11), QByteArray("00000015000"));
    EXPECT_EQ(lines[1].left(47), QByteArray("           20002APiet Pompies                  "));
    EXPECT_EQ(lines[1].mid(132, 11), QByteArray("00000015000"));
    EXPECT_EQ(lines[2].left(47), QByteArray("           20002APiet Pompies                  "));
    EXPECT_EQ(lines[2].mid(132, 11), QByteArray("000000-2050"));
}

TEST_F(BankFileTest, LinesTheBankCannotUseAreNotWrittenAndAreNamedWithTheReason)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("misfit.asc")));
    // 20001's 17-digit account number does not fit.
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20001"), QStringLiteral("10"))), BankFile::Written::Misfit);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Line);
    // With an empty member number the line is named by its text alone; an unknown number such as
    // "nobody" adds it in brackets. Here 1.005 would also leave a fraction of a cent, yet the
    // reason named is the missing member.
    EXPECT_EQ(f.WriteFile(receipt(QString(), QStringLiteral("1.005"), QStringLiteral("Collection"))),
              BankFile::Written::Misfit);
    // 99999999999 whole units is far more than 11 digits of cents.
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("99999999999"))), BankFile::Written::Misfit);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("nobody"), QStringLiteral("1"), QStringLiteral("Stranger"))),
              BankFile::Written::Misfit);
    EXPECT_TRUE(dialogs().shown().empty()) << "named in the run's closing message";
    EXPECT_EQ(f.NotWritten(),
              (QStringList{QStringLiteral("Sannie Smit (20001): account number 12345678901234567 is longer than 16 digits"),
                           QStringLiteral("Collection: no member has this number"),
                           QStringLiteral("Piet Pompies (20002): amount 99999999999 is too large for the bank file"),
                           QStringLiteral("Stranger (nobody): no member has this number")}));
    ASSERT_TRUE(f.Close());
    // Only the one good line reaches the file: 207 bytes.
    EXPECT_EQ(contents(path("misfit.asc")).size(), 207);
}

TEST_F(BankFileTest, AdmitRefusesBeforeAnythingIsWritten)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("admit.asc")));
    // Admit checks a transaction without writing it. A refused one is named in NotWritten just as
    // a misfit line is, and since nothing is written the closed file is empty.
    EXPECT_TRUE(f.Admit(receipt(QStringLiteral("10234"), QStringLiteral("150"))));
    EXPECT_FALSE(f.Admit(receipt(QStringLiteral("20001"), QStringLiteral("10"))));
    // A cleared transaction with a member but no lines is refused as having no lines.
    clsTransaction noLines;
    noLines.Clear();
    noLines.setLidNr(QStringLiteral("10234"));
    noLines.setTDetail(QStringLiteral("Empty"));
    EXPECT_FALSE(f.Admit(noLines));
    EXPECT_EQ(f.NotWritten(),
              (QStringList{QStringLiteral("Sannie Smit (20001): account number 12345678901234567 is longer than 16 digits"),
                           QStringLiteral("Jan van der Merwe (10234): the transaction has no lines")}));
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(contents(path("admit.asc")), QByteArray());
}

TEST_F(BankFileTest, EveryLineFitsSoNothingIsNamed)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("fits.asc")));
    f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150")));
    EXPECT_TRUE(f.NotWritten().isEmpty());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(BankFileTest, NominatedCodeTooLongRefusesEveryLine)
{
    // Code 123 has three digits, one more than the field holds, so every line of the file is a
    // misfit, whatever the member, and the file closes empty.
    TestBooks().addAccount({.accNo = "009.007", .name = "Odd", .type = AccountType::BankAccount, .bankAccNo = "1",
                            .bankBranchCode = "1", .bankAccNominated = 123});
    BankFile f(Dialogue::current());
    prepare(f, QStringLiteral("009.007"));
    ASSERT_TRUE(f.Create(path("odd.asc")));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Misfit);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("1"))), BankFile::Written::Misfit);
    EXPECT_EQ(f.NotWritten().size(), 2);
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(contents(path("odd.asc")), QByteArray());
}

// A failed write is told once with its cause; the file is not left for the bank, and no later
// line is tried.
TEST_F(BankFileTest, WriteFailureStopsAndLeavesNoFile)
{
    int writes = 0;
    // The hook runs once per line written and returns the cause, or an empty string for a write
    // that goes through; here it fails the second write.
    BankFile::setWriteFault([&writes] { return ++writes == 2 ? QStringLiteral("Disk full") : QString(); });
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("fail.asc")));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("2"))), BankFile::Written::Failed);
    EXPECT_EQ(f.state(), BankFile::State::Failed);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("3"))), BankFile::Written::Skipped);
    // writes is still 2 after the third call: once the file has failed, later lines are skipped
    // without being tried.
    EXPECT_EQ(writes, 2);
    // Close reports the failure, and the empty folder shows that neither the new file nor a
    // partial one was placed.
    EXPECT_FALSE(f.Close());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    // The message gives the native path and then the cause, in an exclamation box with the program
    // title.
    EXPECT_EQ(dialogs().shown().front().prompt,
              QStringLiteral("Cannot write the bank file\n") + QDir::toNativeSeparators(path("fail.asc"))
                  + QStringLiteral("\nDisk full"));
    EXPECT_EQ(dialogs().shown().front().style, BoxCodes::Exclamation);
    EXPECT_EQ(dialogs().shown().front().title, ProgramTitle());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(BankFileTest, WriteFailureKeepsTheFileItWasToReplace)
{
    put(path("old.asc"), "last month's lines\r\n");
    // Every write fails here, so the very first line fails while an old file waits to be replaced.
    // The old file keeps its bytes, and the message gains a last line saying so.
    BankFile::setWriteFault([] { return QStringLiteral("Disk full"); });
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("old.asc")));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Failed);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("old.asc")});
    EXPECT_EQ(contents(path("old.asc")), QByteArray("last month's lines\r\n"));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown().front().prompt.endsWith(QStringLiteral("\nDisk full\nThe previous file was left unchanged.")))
        << dialogs().shown().front().prompt.toStdString();
}

// The disk fills up during the second line: the system's own cause is named, never an unknown
// error, and last month's file stays as it was.
TEST_F(BankFileTest, FileThatOutgrowsTheDiskIsToldWithItsCauseAndKeepsTheOldFile)
{
    put(path("old.asc"), "last month's lines\r\n");
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("old.asc")));
    {
        // One line is 207 bytes and two are 414, so a limit of 300 lets the first line through and
        // stops the second; the block ends before Close.
        FileSizeLimit disk(300);
        EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
        EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("2"))), BankFile::Written::Failed);
    }
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(contents(path("old.asc")), QByteArray("last month's lines\r\n"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("old.asc")});
    ASSERT_EQ(dialogs().shown().size(), 1u);
    // The cause is the system's own text for a file over its size limit.
    EXPECT_EQ(dialogs().shown().front().prompt,
              QStringLiteral("Cannot write the bank file\n") + QDir::toNativeSeparators(path("old.asc"))
                  + QStringLiteral("\nFile too large\nThe previous file was left unchanged."));
}

TEST_F(BankFileTest, TransactionWithoutLinesIsNamedAndTheFileGoesOn)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("nolines.asc")));
    // A cleared transaction has no lines: it is named with its member, and the file goes on, so
    // one 207-byte line is written.
    clsTransaction t;
    t.Clear();
    t.setLidNr(QStringLiteral("10234"));
    EXPECT_EQ(f.WriteFile(t), BankFile::Written::Misfit);
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
    EXPECT_EQ(f.NotWritten(), QStringList{QStringLiteral("Jan van der Merwe (10234): the transaction has no lines")});
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(contents(path("nolines.asc")).size(), 207);
}

TEST_F(BankFileTest, DiscardDropsAnOpenFileAndRemovesAPlacedOne)
{
    put(path("old.asc"), "old\r\n");
    BankFile open(Dialogue::current());
    prepare(open);
    ASSERT_TRUE(open.Create(path("old.asc")));
    open.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1")));
    // Discarding a file not yet closed leaves the file it would replace untouched.
    open.Discard();
    EXPECT_EQ(contents(path("old.asc")), QByteArray("old\r\n"));

    BankFile placed(Dialogue::current());
    prepare(placed);
    ASSERT_TRUE(placed.Create(path("new.asc")));
    placed.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1")));
    ASSERT_TRUE(placed.Close());
    // Discard after Close removes the file it placed, so only old.asc remains.
    placed.Discard();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("old.asc")});
    EXPECT_TRUE(dialogs().shown().empty());
}

// The lines of a file read their members in one read transaction; whatever ends the file lets
// go of it, so other programs can commit again.
struct FileEnd
{
    const char* name;
    // Ends the file in one way; it takes the owning pointer so Abandoned can destroy the object,
    // and the test folder so CreatedAgain can make a second file.
    std::function<void(std::unique_ptr<BankFile>&, const QString& folder)> end;
};

class BankFileReadsTest : public BankFileTest, public testing::WithParamInterface<FileEnd>
{
protected:
    // sqlite3_get_autocommit returns zero while a transaction is open on the connection, so this
    // is true exactly while a read transaction is held.
    static bool holdsTheFile() { return !sqlite3_get_autocommit(MainDatabase->connection().handle()); }
};

TEST_P(BankFileReadsTest, ShareOneReadTransactionUntilTheFileEnds)
{
    auto f = std::make_unique<BankFile>(Dialogue::current());
    prepare(*f);
    ASSERT_TRUE(f->Create(path("reads.asc")));
    // Create alone opens no transaction; the first written line does, and the second line reuses
    // it.
    EXPECT_FALSE(holdsTheFile());
    EXPECT_EQ(f->WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
    EXPECT_TRUE(holdsTheFile());
    EXPECT_EQ(f->WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("2"))), BankFile::Written::Line);
    EXPECT_TRUE(holdsTheFile());
    GetParam().end(f, m_dir.path());
    EXPECT_FALSE(holdsTheFile());
}

// Five ways to end a file: Close, Discard, a failed write, a second Create on the same object, and
// destroying the object. After each one the connection must be back in autocommit.
const FileEnd fileEnds[] = {
    {"Closed", [](std::unique_ptr<BankFile>& f, const QString&) { EXPECT_TRUE(f->Close()); }},
    {"Discarded", [](std::unique_ptr<BankFile>& f, const QString&) { f->Discard(); }},
    {"WriteFailed",
     [](std::unique_ptr<BankFile>& f, const QString&) {
         // The fixture's TearDown clears this fault after the test.
         BankFile::setWriteFault([] { return QStringLiteral("Disk full"); });
         EXPECT_EQ(f->WriteFile(BatchFixture::receipt(QStringLiteral("10234"), QStringLiteral("3"))), BankFile::Written::Failed);
     }},
    {"CreatedAgain",
     [](std::unique_ptr<BankFile>& f, const QString& folder) { EXPECT_TRUE(f->Create(folder + QStringLiteral("/again.asc"))); }},
    {"Abandoned", [](std::unique_ptr<BankFile>& f, const QString&) { f.reset(); }},
};

INSTANTIATE_TEST_SUITE_P(BankFile, BankFileReadsTest, testing::ValuesIn(fileEnds),
                         CaseName());

// Inside a workspace transaction (a debit-order run) that transaction holds the reads.
TEST_F(BankFileTest, InsideATransactionItsReadsAreThatTransactions)
{
    BankFile f(Dialogue::current());
    prepare(f);
    ASSERT_TRUE(f.Create(path("run.asc")));
    {
        // While the workspace's TransactionScope is open, the line's reads belong to it.
        TransactionScope run(MainWorkspace);
        EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Line);
        run.Commit();
    }
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("20002"), QStringLiteral("2"))), BankFile::Written::Line);
    // After the commit, the second line's reads must leave no transaction of the file's own open.
    EXPECT_TRUE(sqlite3_get_autocommit(MainDatabase->connection().handle()));
    EXPECT_TRUE(f.Close());
}

TEST_F(BankFileTest, EmptyRunLeavesAnEmptyFile)
{
    BankFile f(Dialogue::current());
    // Without prepare or any line, Close still places a file 0 bytes long.
    ASSERT_TRUE(f.Create(path("empty.asc")));
    ASSERT_TRUE(f.Close());
    EXPECT_TRUE(QFileInfo::exists(path("empty.asc")));
    EXPECT_EQ(QFileInfo(path("empty.asc")).size(), 0);
}

TEST_F(BankFileTest, AbandonedFileIsNeverPutInPlace)
{
    {
        BankFile f(Dialogue::current());
        prepare(f);
        ASSERT_TRUE(f.Create(path("gone.asc")));
        f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1")));
    }
    // Destroying an open BankFile without Close places nothing and leaves no temporary file
    // behind.
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(BankFileTest, NothingIsWrittenUnlessOpen)
{
    BankFile f(Dialogue::current());
    prepare(f);
    // Before Create, and again after a Choose cancelled by an empty answer, WriteFile skips the
    // line and Close fails.
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Skipped);
    dialogs().answerFile(QString());
    EXPECT_FALSE(f.Choose(nullptr));
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("1"))), BankFile::Written::Skipped);
    EXPECT_FALSE(f.Close());
}

TEST_F(BankFileTest, CancelledChoiceSaysNothing)
{
    BankFile f(Dialogue::current());
    // An empty queued path is a cancelled choice. The only entry shown is the save chooser with
    // its caption: no error box is shown and no file is made.
    dialogs().answerFile(QString());
    EXPECT_FALSE(f.Choose(nullptr));
    EXPECT_EQ(f.state(), BankFile::State::Cancelled);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().front().kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs().shown().front().prompt, QStringLiteral("Bank filename"));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(BankFileTest, ExistingFileIsReplacedOnlyAfterYes)
{
    put(path("old.asc"), "old\r\n");
    BankFile f(Dialogue::current());
    prepare(f);
    // Answers are used in order: the chooser returns old.asc, the replace question gets No, the
    // chooser shows again and returns old.asc, and Yes accepts. prompts() then holds chooser,
    // question, chooser and question.
    dialogs().answerFile(path("old.asc"));
    dialogs().answerMsgBox(BoxCodes::No);
    dialogs().answerFile(path("old.asc"));
    dialogs().answerMsgBox(BoxCodes::Yes);
    ASSERT_TRUE(f.Choose(nullptr));
    EXPECT_EQ(f.FileName(), path("old.asc"));
    EXPECT_TRUE(dialogs().allAnswersUsed());
    const QStringList asked = dialogs().prompts();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[1], QDir::toNativeSeparators(path("old.asc")) + QStringLiteral(" already exists.\nDo you want to replace it?"));
    f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150")));
    ASSERT_TRUE(f.Close());
    // Replacing puts the new 207-byte line in place of the old contents.
    EXPECT_EQ(contents(path("old.asc")).size(), 207);
}

TEST_F(BankFileTest, NameTypedWithoutExtensionIsMadeAsAscAndAskedAboutAsSuch)
{
    put(path("june.asc"), "old\r\n");
    BankFile f(Dialogue::current());
    // A typed name without a suffix becomes june.asc before the existence check, so the question
    // names june.asc; Close with no lines leaves it empty.
    dialogs().answerFile(path("june"));
    dialogs().answerMsgBox(BoxCodes::Yes);
    ASSERT_TRUE(f.Choose(nullptr));
    EXPECT_EQ(f.FileName(), path("june.asc"));
    EXPECT_EQ(dialogs().prompts().value(1),
              QDir::toNativeSeparators(path("june.asc")) + QStringLiteral(" already exists.\nDo you want to replace it?"));
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("june.asc")});
    EXPECT_EQ(contents(path("june.asc")), QByteArray());
}

TEST_F(BankFileTest, NoToReplacingAsksForAnotherName)
{
    put(path("old.asc"), "old\r\n");
    BankFile f(Dialogue::current());
    dialogs().answerFile(path("old.asc"));
    dialogs().answerMsgBox(BoxCodes::No);
    // After No, the next chooser answer, new.asc, is free, so no second question is asked and
    // old.asc keeps its bytes.
    dialogs().answerFile(path("new.asc"));
    ASSERT_TRUE(f.Choose(nullptr));
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(contents(path("old.asc")), QByteArray("old\r\n"));
    EXPECT_EQ(contents(path("new.asc")), QByteArray());
}

struct CreateFailure
{
    const char* name;
    // Relative to the test folder; path() joins it.
    const char* file; // inside the test folder
};

class CannotCreateTest : public BankFileTest, public testing::WithParamInterface<CreateFailure>
{
};

TEST_P(CannotCreateTest, IsToldAndLeavesNothing)
{
    // The folder that the NameOfAFolder case chooses as its file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    BankFile f(Dialogue::current());
    dialogs().answerFile(path(GetParam().file));
    EXPECT_FALSE(f.Choose(nullptr));
    EXPECT_EQ(f.state(), BankFile::State::Failed);
    // shown holds the chooser and then the error box; a prompt longer than the heading shows that
    // a cause follows it.
    ASSERT_EQ(dialogs().shown().size(), 2u);
    const auto& box = dialogs().shown()[1];
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Cannot create file\n"))) << box.prompt.toStdString();
    EXPECT_GT(box.prompt.size(), QStringLiteral("Cannot create file\n").size());
    EXPECT_EQ(box.style, BoxCodes::Exclamation);
    EXPECT_EQ(box.title, ProgramTitle());
    EXPECT_FALSE(f.Close());
    EXPECT_TRUE(entries().isEmpty());
}

const CreateFailure createFailures[] = {
    {"MissingFolder", "nowhere/run.asc"},
    {"NameOfAFolder", "folder"},
};

INSTANTIATE_TEST_SUITE_P(BankFile, CannotCreateTest, testing::ValuesIn(createFailures),
                         CaseName());

} // namespace

namespace {

struct ExtensionCase
{
    const char* name;
    // What was typed in the chooser.
    const char* typed;
    // The path WithExtension must return.
    const char* made;
};

class ExtensionTest : public testing::TestWithParam<ExtensionCase>
{
};

TEST_P(ExtensionTest, NameWithoutOneGetsAsc)
{
    EXPECT_EQ(BankFile::WithExtension(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().made));
}

// ".asc" is added only when the file name itself has no suffix. An upper-case .ASC or another
// suffix such as .txt stays, and a dot in a folder name does not count.
const ExtensionCase extensionCases[] = {
    {"None", "/data/june", "/data/june.asc"},
    {"Asc", "/data/june.asc", "/data/june.asc"},
    {"UpperCase", "/data/JUNE.ASC", "/data/JUNE.ASC"},
    {"Other", "/data/june.txt", "/data/june.txt"},
    {"DotInFolderOnly", "/data.old/june", "/data.old/june.asc"},
};

INSTANTIATE_TEST_SUITE_P(BankFile, ExtensionTest, testing::ValuesIn(extensionCases),
                         CaseName());

} // namespace

namespace {

// A window's dialogue that records what the file asks and answers from a script of its own.
class RecordingDialogue final : public Dialogue
{
public:
    int ShowNote(const Outcome::Note& note) override
    {
        // Records each note and answers with answer, Yes unless a test sets it, so a replace
        // question is accepted.
        notes.push_back(note);
        return answer;
    }
    std::optional<QString> Ask(const Input&) override { return std::nullopt; }
    // Records the caption and returns the next queued path, or an empty string once the queue runs
    // out, which is a cancelled choice.
    QString Choose(const FileChoice& choice) override
    {
        captions << choice.caption;
        return files.isEmpty() ? QString() : files.takeFirst();
    }

    std::vector<Outcome::Note> notes;
    QStringList captions;
    QStringList files;
    // The value that ShowNote returns for every note.
    int answer = BoxCodes::Yes;
};

} // namespace

TEST_F(BankFileTest, AsksAndTellsOnlyThroughTheDialogueItWasGiven)
{
    put(path("old.asc"), "old\r\n");
    RecordingDialogue dialogue;
    dialogue.files = {path("old.asc")};
    // A BankFile made with its own dialogue sends its chooser, its replace question and its write
    // error there, not to the program's boxes.
    BankFile f(dialogue);
    prepare(f);
    ASSERT_TRUE(f.Choose(nullptr));
    EXPECT_TRUE(dialogs().shown().empty()) << "no box of the program's own";
    EXPECT_EQ(dialogue.captions, QStringList{QStringLiteral("Bank filename")});
    ASSERT_EQ(dialogue.notes.size(), 1u);
    // The replace question is Yes/No with an exclamation and the platform's button captions.
    EXPECT_EQ(dialogue.notes[0].style, BoxCodes::YesNo + BoxCodes::Exclamation);
    EXPECT_EQ(dialogue.notes[0].captions, BoxCodes::Captions::Platform);
    EXPECT_TRUE(dialogue.notes[0].text.endsWith(QStringLiteral(" already exists.\nDo you want to replace it?")));

    BankFile::setWriteFault([] { return QStringLiteral("Disk full"); });
    EXPECT_EQ(f.WriteFile(receipt(QStringLiteral("10234"), QStringLiteral("150"))), BankFile::Written::Failed);
    // Cleared here, before the checks, so the hook cannot fail a later write in this test.
    BankFile::setWriteFault({});
    ASSERT_EQ(dialogue.notes.size(), 2u);
    EXPECT_EQ(dialogue.notes[1].style, BoxCodes::Exclamation);
    EXPECT_TRUE(dialogue.notes[1].text.contains(QStringLiteral("\nDisk full")));
    EXPECT_TRUE(dialogs().shown().empty());
}
