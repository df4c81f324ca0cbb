/*
 * Tests for the debit-order batch run, which posts tagged receipts and writes a fixed-width bank
 * file, and for the windows that start it. Each test builds books through BatchRunFixture, queues
 * answers for the file dialog and message boxes, runs, then checks the ledger, serial counters,
 * batch stamp, pending copies, the file's bytes and the texts shown. DebitOrderRunTest adds three
 * members, one of whom cannot be written, and the temporary file name the runs use. Failures are
 * forced through BankFile::setWriteFault, a run whose AfterPosting throws, and ReadLock, which
 * holds a read on the database during the commit.
 */
#include "CaseName.h"
#include "BatchRunFixture.h"
#include "OtherProgram.h"
#include "OutcomeTexts.h"
#include "ReportPages.h"

#include "batches/BankRecord.h"
#include "batches/DebitOrderRun.h"
#include "batches/ui/BatchRunShown.h"
#include "batches/PendingBankFiles.h"
#include "batches/ui/frmPostBatchDO.h"
#include "foundation/Globals.h"
#include "ledger/ChartRules.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using Tx = BatchRunFixture::Tx;

// While alive, another program holds a read of the file open, so a commit cannot take the file
// and fails after the engine's short wait.
class ReadLock
{
public:
    // Saves the engine's current lock wait for the destructor, then shortens it to 50 so the run's
    // commit gives up soon instead of waiting out the reader. The reader is a second connection,
    // opened read-only straight through sqlite on the same file.
    explicit ReadLock(const QString& path) : m_savedWait(DBEngine::LockWait())
    {
        DBEngine::SetLockWait(50);
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // BEGIN alone is deferred and takes no lock; the SELECT makes the transaction read, so the
        // read stays held until the ROLLBACK in the destructor. The error text is streamed only
        // when the statement fails.
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN; SELECT Count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db);
    }
    ~ReadLock()
    {
        // The read ends before the handle closes. The lock wait is put back last, so later tests
        // run with the engine's usual wait.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
        DBEngine::SetLockWait(m_savedWait);
    }
    // Not copyable: two copies would roll back and close the same handle, and each would restore
    // the wait.
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    // The reader's own connection, apart from the engine's.
    sqlite3* m_db = nullptr;
    // The lock wait in force before this object, put back on destruction.
    int m_savedWait = 0;
};
// References to the fixture's two accounts: receipt() debits Bank and credits Offering.
const QString& Bank = BatchRunFixture::Bank;
const QString& Offering = BatchRunFixture::Offering;
// The run date every run gets through options(); a run that stamps the batch leaves it in
// LastPost, which lastPost() reads back as yyyy-mm-dd text.
const QDate RunDate(2024, 6, 20);
const QString Posted = QStringLiteral("Batch Posted");
// The closing-message line for member 20001, whose seventeen-digit account number exceeds the
// file's sixteen-digit field.
const QString Sannie = QStringLiteral("Sannie Smit (20001): account number 12345678901234567 is longer than 16 digits");
// The tail of every "Batch run stopped after n of m transactions" message.
const QString Stopped = QStringLiteral("nothing was posted and the bank file was not written");

// Every run here is batch 1, named Monthly, on RunDate. print chooses whether the run makes its
// report, and by default it does.
BatchRun::Options options(bool print = true)
{
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Monthly");
    o.runDate = RunDate;
    o.print = print;
    return o;
}

// Builds a balanced receipt for member lidNr: amount debited to Bank, the negative credit to
// Offering. The own note lets tests see that postings are noted as posted by the batch instead.
// Tests that need a refused posting replace the lines afterwards.
Tx receipt(const char* detail, const char* lidNr, const char* amount = "10.00", const char* credit = "-10.00")
{
    Tx t;
    t.detail = detail;
    t.lidNr = lidNr;
    t.notes = QStringLiteral("own note");
    t.lines = {{Bank, amount}, {Offering, credit}};
    return t;
}

// Shared base, mixed into each gtest fixture by multiple inheritance, so every suite gets the same
// members and helpers. Each test builds it afresh, with its own fixture and temporary directory.
class DebitOrderRunTest
{
public:
    DebitOrderRunTest()
    {
        // Member 10234 has details that fit the file, so most tests expect its line. 20002 also
        // fits, while 20001 is left out of any run that writes a file.
        TestBooks().addMember({.memberNo = "10234", .name = "Jan van der Merwe", .bankAccountName = "J VAN DER MERWE",
                               .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"});
        // Seventeen digits: the account number does not fit.
        TestBooks()
            .addMember({.memberNo = "20001", .name = "Sannie Smit", .bankAccountName = "S SMIT",
                        .bankAccountNo = "12345678901234567", .bankBranchNo = "632005", .bankAccountType = "S"})
            .addMember({.memberNo = "20002", .name = "Piet Pompies", .bankAccountName = "P POMPIES",
                        .bankAccountNo = "1122334455", .bankBranchNo = "051001", .bankAccountType = "S"});
    }
    // The write fault is a static hook on BankFile; clearing it here keeps one test's fault from
    // reaching the next.
    ~DebitOrderRunTest() { BankFile::setWriteFault({}); }

    // The bank file's name, inside a temporary directory that is removed with the fixture.
    QString file() const { return m_dir.filePath(QStringLiteral("run.asc")); }
    QByteArray contents() const
    {
        QFile f(file());
        // A missing file reads as the nine bytes "<missing>", so an expected empty QByteArray
        // holds only for a file that exists and is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The member numbers of the file's lines.
    QStringList fileMembers() const
    {
        // Pieces left empty by the split, such as after a final newline, are skipped. For example,
        // a line beginning "10234" padded with blanks to 16 bytes gives "10234".
        QStringList out;
        for (const QByteArray& line : contents().split('\n'))
            if (!line.isEmpty())
                out << QString::fromLatin1(line.left(16)).trimmed();
        return out;
    }
    void run(bool post, bool bankFile, bool print = true)
    {
        // The file answer is queued before the run, because the run asks for the file before it
        // posts; post and bankFile are the run's two choices.
        m_f.boxes().answerFile(file());
        m_f.run(DebitOrderRun(options(print), {QStringLiteral("NG Gemeente Varnhol"), post, bankFile, nullptr}));
    }
    // As run, where last month's file is there: the user agrees to replace it.
    void runReplacing(bool post, bool bankFile)
    {
        m_f.boxes().answerFile(file());
        // Yes answers the question whether to replace the file already there, which the run asks
        // after the file is chosen and before it posts.
        m_f.boxes().answerMsgBox(BoxCodes::Yes);
        m_f.run(DebitOrderRun(options(), {QStringLiteral("NG Gemeente Varnhol"), post, bankFile, nullptr}));
    }
    // The platform's message boxes, without the file dialog.
    QStringList warnings() { return m_f.textsIn(BoxCodes::Captions::Platform); }
    // The program's own message boxes.
    QStringList messages() { return m_f.textsIn(BoxCodes::Captions::Program); }
    static QString lastPost()
    {
        // Format$ gives the stamp as yyyy-mm-dd text. value(0) yields an empty string when no row
        // comes back; tests compare with an empty string where the batch must stay unstamped.
        return BatchRunFixture::rows(QStringLiteral("SELECT Format$(LastPost, 'yyyy-mm-dd') FROM Batches")).value(0);
    }

    BatchRunFixture m_f;
    QTemporaryDir m_dir;
};

// One combination of the two run choices, with what it must leave behind.
struct OptPostCase
{
    const char* name;
    bool post;
    bool bankFile;
    // Expected count of ledger rows after the run.
    int postings;
    QStringList lines;    // member numbers of the file's lines
    // Expected text of the serial counters, as BatchRunFixture::series() renders them.
    QString series;
    QStringList messages; // the program's message boxes
};

// gtest prints a parameter through a PrintTo found beside its type; only the case name is printed.
void PrintTo(const OptPostCase& c, std::ostream* out)
{
    *out << c.name;
}

// Sannie's account number does not fit the file: with the file she is neither posted nor written.
const OptPostCase optPostCases[] = {
    {"BothLeaveOutTheMemberWhoseLineCannotBeWritten", true, true, 2, {"10234", "20002"},
     "BCHEQUE=0 BRECEIPT=2 BJOURNAL=0 BDEPOSIT=0",
     {Posted + "\n\nThese members were neither posted nor written to the bank file:\n" + Sannie}},
    {"PostOnlyLeavesTheFileEmpty", true, false, 3, {}, "BCHEQUE=0 BRECEIPT=3 BJOURNAL=0 BDEPOSIT=0", {Posted}},
    {"FileOnlyLeavesTheLedger", false, true, 0, {"10234", "20002"}, "BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0",
     {"File created\n\nThese members were not written to the bank file:\n" + Sannie}},
    {"NeitherSaysNothing", false, false, 0, {}, "BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0", {}},
};

class DebitOrderOptPost : public testing::TestWithParam<OptPostCase>, public DebitOrderRunTest
{
};

TEST_P(DebitOrderOptPost, Run)
{
    const OptPostCase& c = GetParam();
    m_f.add(receipt("A", "10234", "150.00", "-150.00"));
    // Receipt B belongs to member 20001, whose account number does not fit, so whether it is
    // posted depends on whether a file is written.
    m_f.add(receipt("B", "20001"));
    m_f.add(receipt("C", "20002"));
    run(c.post, c.bankFile);

    const QStringList ledger = BatchRunFixture::ledger();
    // With both choices only A and C post, giving 2. Posting alone posts all 3. Without posting,
    // none.
    ASSERT_EQ(ledger.size(), c.postings);
    for (const QString& row : ledger)
        EXPECT_EQ(row.section(u'|', 3, 3), QStringLiteral("Posted by batch 1")) << "whatever the batch's note";
    EXPECT_EQ(fileMembers(), c.lines);
    // Each line is 207 bytes: two lines give 414. No lines gives 0, which a missing file, read as
    // "<missing>", would not.
    EXPECT_EQ(contents().size(), 207 * c.lines.size());
    EXPECT_EQ(BatchRunFixture::series(), c.series);
    // The platform shows nothing here; the only box is the closing message checked next.
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(messages(), c.messages);
    // The batch is stamped with the run date in every combination, the neither case included.
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
    EXPECT_EQ(m_f.reports().size(), 1u) << "the report is made also when nothing is posted";
}

// One test for each entry of optPostCases.
INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderOptPost, testing::ValuesIn(optPostCases),
                         CaseName());

// Plain fixture for the single tests that take no parameter.
class DebitOrderRunCase : public testing::Test, public DebitOrderRunTest
{
};

TEST_F(DebitOrderRunCase, RefusedSaveGetsNoLine)
{
    m_f.add(receipt("A", "10234"));
    Tx bad = receipt("B", "20002");
    // The credit line has no account, so the ledger refuses this posting. The third receipt is for
    // the same member, to show whether the refused one still got a line.
    bad.lines = {{Bank, "10.00"}, {QString(), "-10.00"}};
    m_f.add(bad);
    m_f.add(receipt("C", "20002"));
    run(true, true);
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    // Exactly one 20002 line: that of receipt C, not that of the refused B.
    EXPECT_EQ(fileMembers(), (QStringList{"10234", "20002"}));
    EXPECT_EQ(messages().last(), QStringLiteral("Batch posted, but 1 transaction(s) could not be posted"));
}

// The closing message waits for the run report's preview: each message is noted with the
// number of previews shown before it.
TEST_F(DebitOrderRunCase, ClosingMessageComesAfterThePreviewCloses)
{
    m_f.add(receipt("A", "10234"));
    std::vector<std::pair<QString, std::size_t>> seen;
    // Each box is recorded with its prompt and the number of reports shown so far, so the last
    // pair tells whether the closing message came before or after the preview.
    m_f.boxes().setOnMsgBox([&seen, this] { seen.emplace_back(m_f.boxes().shown().back().prompt, m_f.reports().size()); });
    run(true, true, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, Posted);
    // One report had already been shown when the closing message appeared.
    EXPECT_EQ(seen.back().second, 1u);
}

TEST_F(DebitOrderRunCase, CancelledFileChoiceDoesNothing)
{
    m_f.add(receipt("A", "10234"));
    // An empty answer stands for a cancelled file dialog.
    m_f.boxes().answerFile(QString());
    m_f.run(DebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}));
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.reports().empty());
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"Bank filename"}) << "nothing after the file choice";
    EXPECT_TRUE(warnings().isEmpty());
    // The batch stays unstamped after a cancel.
    EXPECT_EQ(lastPost(), QString());
}

TEST_F(DebitOrderRunCase, FileThatCannotBeCreatedIsToldAndNothingElse)
{
    m_f.add(receipt("A", "10234"));
    // The directory in this path does not exist, so the file cannot be created.
    m_f.boxes().answerFile(m_dir.filePath(QStringLiteral("no/such/dir/run.asc")));
    m_f.run(DebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}));
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Cannot create file")));
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    // The file caption, then the one warning; no closing message and no report follow.
    EXPECT_EQ(m_f.boxes().prompts(), (QStringList{"Bank filename", warnings()[0]})) << "nothing else";
    EXPECT_EQ(lastPost(), QString());
}

// A name whose file the program cannot read: the run's file could never be put in place over
// it, since what stands there must be read to be known. The name is refused when it is chosen,
// before anything is posted, and no copy is left to wait for a start.
struct UnreadableName
{
    const char* name;
    // Whether the case depends on permission bits that root ignores; such a case is skipped when
    // run as root.
    bool rootReadsIt;
    // Prepares the path before the run so that reading it fails.
    void (*make)(const QString& file);
};

void PrintTo(const UnreadableName& c, std::ostream* out)
{
    *out << c.name;
}

class DebitOrderUnreadableName : public testing::TestWithParam<UnreadableName>, public DebitOrderRunTest
{
};

TEST_P(DebitOrderUnreadableName, IsRefusedWhenChosenBeforeAnythingIsPosted)
{
    // An effective uid of 0 is root, which can read a file whatever its permission bits say.
    if (GetParam().rootReadsIt && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file without leave to read";
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("B", "20002"));
    GetParam().make(file());
    run(true, true);

    // Only message boxes are counted; the file dialog's caption is left out.
    const QStringList boxes = m_f.boxes().prompts(QStringLiteral("msgbox"));
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    // The message is checked at its head, with the native path on its own line, and at its tail;
    // what lies between is left unchecked.
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("The bank file cannot be saved under this name: the file already "
                                                   "there cannot be read.\n")
                                    + QDir::toNativeSeparators(file()) + u'\n'))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\nChoose another name. Nothing was posted and no bank file was written.")));
    // The same single box is the platform's, not the program's.
    EXPECT_EQ(warnings(), boxes) << "in the platform's box";
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0"));
    EXPECT_EQ(lastPost(), QString());
    EXPECT_TRUE(m_f.reports().empty());
    // No waiting copy was stored for a later start.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
    // The listing takes in system entries and leaves out . and .., so any temporary file the run
    // left beside the name would show here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"run.asc"})
        << "nothing written beside the name";
}

const UnreadableName unreadableNames[] = {
    {"FileWithoutLeaveToRead", true,
     [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // Some content, so the case is about a real file with something in it.
         f.write("last month\r\n");
         f.close();
         // Still to be written over (a file that is not is refused when created).
         ASSERT_TRUE(f.setPermissions(QFileDevice::WriteOwner));
     }},
    {"LinkToItself", false, [](const QString& file) { ASSERT_TRUE(QFile::link(file, file)); }},
};

// One test for each entry of unreadableNames.
INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderUnreadableName, testing::ValuesIn(unreadableNames), CaseName());

TEST_F(DebitOrderRunCase, NoTaggedTransactionLeavesAnEmptyFileAndLastPost)
{
    Tx untagged = receipt("A", "10234");
    // Untagged: the run finds nothing to post.
    untagged.post = false;
    m_f.add(untagged);
    run(true, true);
    EXPECT_EQ(messages(), QStringList{"No transactions to post"});
    // The chosen file exists and is empty; a missing file would read as "<missing>".
    EXPECT_EQ(contents(), QByteArray());
    // Unlike the run with neither choice in optPostCases, this run leaves the batch unstamped.
    EXPECT_EQ(lastPost(), QString());
}

// A bank file that cannot be written takes the run back: no posting stays without its line,
// and last month's file stays as it was.
TEST_F(DebitOrderRunCase, WriteFailureTakesTheRunBackAndKeepsTheOldFile)
{
    for (const char* detail : {"A", "B", "C"})
        m_f.add(receipt(detail, "10234"));
    {
        // Last month's file, closed at the end of the block so the run can replace it.
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month\r\n");
    }
    int asked = 0;
    // An empty string lets a line be written. The second call returns a reason, so line one is
    // written and line two fails.
    BankFile::setWriteFault([&asked] { return ++asked == 2 ? QStringLiteral("No space left on device") : QString(); });
    runReplacing(true, true);
    // A third call would mean a line was written after the failure.
    EXPECT_EQ(asked, 2) << "no line after the failure";
    // The replace question, then the failure notice.
    ASSERT_EQ(warnings().size(), 2);
    EXPECT_EQ(warnings()[1], QStringLiteral("Cannot write the bank file\n") + QDir::toNativeSeparators(file())
                                 + QStringLiteral("\nNo space left on device\nThe previous file was left unchanged."));
    // The old content is unchanged, so the run's file never took its place.
    EXPECT_EQ(contents(), QByteArray("last month\r\n"));
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0"));
    // The count stops at the transaction whose line failed: 2 of 3.
    EXPECT_EQ(messages(), QStringList{"Batch run stopped after 2 of 3 transactions: " + Stopped});
    EXPECT_EQ(lastPost(), QString());
    EXPECT_TRUE(m_f.reports().empty());
}

TEST_F(DebitOrderRunCase, FileOnlyRunWhoseFileFailedDoesNotSayItWasCreated)
{
    m_f.add(receipt("A", "10234"));
    // Every write fails, so the first and only line fails.
    BankFile::setWriteFault([] { return QStringLiteral("Disk full"); });
    run(false, true);
    EXPECT_EQ(messages(), QStringList{"Batch run stopped after 1 of 1 transactions: " + Stopped});
    // The run leaves no file behind.
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(lastPost(), QString());
}

// A run whose database fails at the second transaction.
class FailingDebitOrderRun : public DebitOrderRun
{
public:
    using DebitOrderRun::DebitOrderRun;

protected:
    // Counts the calls and throws on the second, before the base call, so the second posting's
    // follow-up never runs and the run must undo the first.
    void AfterPosting(const clsTransaction& posting, bool saved) override
    {
        if (++m_count == 2)
            throw DaoError(3051, QStringLiteral("The disk is gone"));
        DebitOrderRun::AfterPosting(posting, saved);
    }

private:
    // Number of AfterPosting calls so far.
    int m_count = 0;
};

TEST_F(DebitOrderRunCase, ErrorMidRunTakesEverythingBack)
{
    for (const char* detail : {"A", "B", "C"})
        m_f.add(receipt(detail, "10234"));
    m_f.boxes().answerFile(file());
    m_f.run(FailingDebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}));
    EXPECT_EQ(warnings(), QStringList{"The disk is gone"});
    // The engine's error is shown in the exclamation style.
    EXPECT_EQ(m_f.boxesIn(BoxCodes::Captions::Platform).back().style, BoxCodes::Exclamation);
    // Stopped at the second of three, where the throw came.
    EXPECT_EQ(messages(), QStringList{"Batch run stopped after 2 of 3 transactions: " + Stopped});
    EXPECT_TRUE(m_f.reports().empty()) << "the unfinished report is discarded";
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0"));
    // The file written for the first posting is removed along with that posting.
    EXPECT_FALSE(QFile::exists(file())) << "no file for postings that were taken back";
    EXPECT_EQ(lastPost(), QString());
}

// Another program reads the file while the run commits: the commit cannot take the file, so
// the run is taken back, and the bank file already put in place goes too.
TEST_F(DebitOrderRunCase, CommitRefusedRemovesTheFileAndPostsNothing)
{
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("B", "20002"));
    {
        // The reader lives only for the run. Leaving the block ends its read and restores the wait
        // before the checks read the database.
        ReadLock reader(MainDatabase->Name());
        run(true, true);
    }
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(lastPost(), QString());
    ASSERT_EQ(messages().size(), 1);
    // Both transactions got through posting and only the commit failed, so the message counts 2 of
    // 2.
    EXPECT_EQ(messages()[0], "Batch run stopped after 2 of 2 transactions: " + Stopped);
    EXPECT_EQ(warnings().size(), 1) << "the engine's reason";
}

struct LeftOutCase
{
    // Both the case name and the added member's name, so the expected line can quote it.
    const char* name;
    // The member number receipt B carries; 99999 belongs to no member.
    const char* memberNo;
    const char* holder;
    const char* accountNo;
    const char* branch;
    const char* type;
    const char* named; // in the closing message
};

void PrintTo(const LeftOutCase& c, std::ostream* out)
{
    *out << c.name;
}

class DebitOrderLeftOut : public testing::TestWithParam<LeftOutCase>, public DebitOrderRunTest
{
};

// The member is neither posted nor written, draws no receipt number, is not in the report,
// and is named with the reason; the others go on as usual.
TEST_P(DebitOrderLeftOut, NeitherPostedNorWritten)
{
    const LeftOutCase& c = GetParam();
    // Adds member 30001 with the case's details. In the NoMember case receipt B names 99999, so
    // this member is added but not used.
    TestBooks().addMember({.memberNo = "30001", .name = QString::fromUtf8(c.name),
                           .bankAccountName = QString::fromUtf8(c.holder),
                           .bankAccountNo = QString::fromUtf8(c.accountNo), .bankBranchNo = QString::fromUtf8(c.branch),
                           .bankAccountType = QString::fromUtf8(c.type)});
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("B", c.memberNo));
    m_f.add(receipt("C", "20002"));
    run(true, true);
    QStringList details;
    // Ledger rows are joined by "|". The third field is the transaction's detail, as the fourth is
    // the note.
    for (const QString& row : BatchRunFixture::ledger())
        details << row.section(u'|', 2, 2);
    EXPECT_EQ(details, (QStringList{"A", "C"}));
    EXPECT_EQ(fileMembers(), (QStringList{"10234", "20002"}));
    // Only A and C draw receipt numbers; the left-out member takes none.
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=2 BJOURNAL=0 BDEPOSIT=0"));
    EXPECT_EQ(messages(),
              QStringList{Posted + "\n\nThese members were neither posted nor written to the bank file:\n"
                          + QString::fromUtf8(c.named)});
    // A closing message that names left-out members uses the exclamation style.
    EXPECT_EQ(m_f.boxesIn(BoxCodes::Captions::Program).back().style, BoxCodes::Exclamation);
    ASSERT_EQ(m_f.reports().size(), 1u);
    // The rows of the first report's first table, so a row for B would hold "|B|".
    const QString report = ReportPages::tableRows(m_f.reports().front().document, 0).join(u'\n');
    EXPECT_FALSE(report.contains(QStringLiteral("|B|"))) << report.toStdString();
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
}

// Each row gives the member's bank details and the exact line the closing message must name it
// with. The reasons cover an unknown member, incomplete details, account numbers and branch codes
// that are not digits only or are too long, and an account type the code page lacks.
const LeftOutCase leftOutCases[] = {
    {"NoMember", "99999", "X", "1", "1", "S", "B (99999): no member has this number"},
    {"NoBankDetails", "30001", "", "", "", "", "NoBankDetails (30001): bank details are incomplete"},
    {"NoAccountType", "30001", "J DOE", "123456", "250655", "", "NoAccountType (30001): bank details are incomplete"},
    {"LettersInAccountNo", "30001", "J DOE", "62O1234", "250655", "S",
     "LettersInAccountNo (30001): account number '62O1234' is not digits only"},
    {"BlankInAccountNo", "30001", "J DOE", "620 1234", "250655", "S",
     "BlankInAccountNo (30001): account number '620 1234' is not digits only"},
    {"OtherDigitsInAccountNo", "30001", "J DOE", "\xd9\xa1\xd9\xa2\xd9\xa3", "250655", "S",
     "OtherDigitsInAccountNo (30001): account number '\xd9\xa1\xd9\xa2\xd9\xa3' is not digits only"},
    {"AccountNoOf17", "30001", "J DOE", "12345678901234567", "250655", "S",
     "AccountNoOf17 (30001): account number 12345678901234567 is longer than 16 digits"},
    {"LetterInBranch", "30001", "J DOE", "123456", "25O655", "S",
     "LetterInBranch (30001): branch code '25O655' is not digits only"},
    {"BranchOf8", "30001", "J DOE", "123456", "25065511", "S",
     "BranchOf8 (30001): branch code 25065511 is longer than 6 digits"},
    {"AccountTypeOutsideTheCodePage", "30001", "J DOE", "123456", "250655", "\xc4\x88",
     "AccountTypeOutsideTheCodePage (30001): '\xc4\x88' holds characters the bank file cannot hold"},
};

INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderLeftOut, testing::ValuesIn(leftOutCases),
                         CaseName());

// A name is only printed on the member's statement: a character the code page lacks is written
// as "?", and the closing message names the member.
TEST_F(DebitOrderRunCase, NameOutsideTheCodePageIsWrittenWithQuestionMarks)
{
    // Member 30001's name and holder hold characters outside the bank file's code page; its other
    // details fit.
    TestBooks().addMember({.memberNo = "30001", .name = QStringLiteral("Zo\u00EB \u015Cmit"),
                           .bankAccountName = QStringLiteral("\u0141UKASZ"), .bankAccountNo = "123456",
                           .bankBranchNo = "250655", .bankAccountType = "S"});
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("B", "30001"));
    run(true, true);
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    ASSERT_EQ(fileMembers(), (QStringList{"10234", "30001"}));
    // The second line, bytes 207 to 413, since each line is 207 bytes.
    const QByteArray line = contents().mid(207, 207);
    // The name field starts at offset 17. A character the code page has is written as its byte,
    // one it lacks as "?", and the rest of the field is filled with blanks.
    EXPECT_EQ(line.mid(17, 9), QByteArray("Zo\xEB ?mit "));
    // The holder field starts at offset 47 and is written the same way.
    EXPECT_EQ(line.mid(47, 7), QByteArray("?UKASZ "));
    // The account number field starts at offset 77. It is sixteen wide and zero-filled on the
    // left: 123456 becomes ten zeros followed by 123456.
    EXPECT_EQ(line.mid(77, 16), QByteArray("0000000000123456"));
    // The message names the member by the full stored name, not the written form.
    EXPECT_EQ(messages(),
              QStringList{Posted + QStringLiteral("\n\nCharacters the bank file cannot hold were written as '?' in the "
                                                  "names of these members:\nZo\u00EB \u015Cmit (30001)")});
}

// A run that posts nothing (without posting: writes no line) leaves no file, no run date, and
// says so; last month's file stays.
struct NothingCase
{
    const char* name;
    bool post;
    bool bankFile;
    bool memberMisfits; // every line refused: no member's bank details fit the file
    // Expected text of the last program box.
    QString prompt;
};

void PrintTo(const NothingCase& c, std::ostream* out)
{
    *out << c.name;
}

class DebitOrderNothingDone : public testing::TestWithParam<NothingCase>, public DebitOrderRunTest
{
};

// Twice, because both receipts of the misfit cases are for member 20001 and each is named.
const QString RefusedSannie = QStringLiteral(
    "Sannie Smit (20001): account number 12345678901234567 is longer than 16 digits\n"
    "Sannie Smit (20001): account number 12345678901234567 is longer than 16 digits");

const NothingCase nothingCases[] = {
    {"EveryLineRefused", true, true, true,
     "Nothing was posted and no bank file was written\n\n"
     "These members were neither posted nor written to the bank file:\n" + RefusedSannie},
    {"FileOnlyEveryLineRefused", false, true, true,
     "No bank file was written\n\nThese members were not written to the bank file:\n" + RefusedSannie},
    {"EveryPostingRefused", true, true, false,
     "Nothing was posted and no bank file was written\n2 transaction(s) could not be posted"},
    {"PostOnlyEveryPostingRefused", true, false, false,
     "Nothing was posted and no bank file was written\n2 transaction(s) could not be posted"},
};

TEST_P(DebitOrderNothingDone, WritesNoFileAndSaysSo)
{
    const NothingCase& c = GetParam();
    // Gives the batch the fixture's nominated account, whose code fills the file's two-digit
    // field.
    BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET NominatedAccount = ?"), {BatchFixture::Nominated5});
    if (c.memberMisfits) {
        // Both receipts belong to the member whose account number is too long, so no line can be
        // written.
        m_f.add(receipt("A", "20001"));
        m_f.add(receipt("C", "20001"));
    } else {
        // Lines without an account: the ledger refuses both postings.
        for (const char* detail : {"A", "C"}) {
            Tx bad = receipt(detail, "10234");
            bad.lines = {{Bank, "10.00"}, {QString(), "-10.00"}};
            m_f.add(bad);
        }
    }
    {
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month\r\n");
    }
    // Last month's file is there, so the Yes queued by runReplacing answers the replace question.
    runReplacing(c.post, c.bankFile);
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    // Last month's file is kept as it was.
    EXPECT_EQ(contents(), QByteArray("last month\r\n"));
    EXPECT_EQ(lastPost(), QString());
    ASSERT_FALSE(messages().empty());
    // With every line refused, the text lists the members; with every posting refused, it gives
    // the count instead.
    EXPECT_EQ(messages().last(), c.prompt);
    EXPECT_EQ(m_f.boxesIn(BoxCodes::Captions::Program).back().style, BoxCodes::Exclamation);
    // Nothing waits for a later start.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderNothingDone, testing::ValuesIn(nothingCases), CaseName());

// The file takes its place after the commit. When it cannot, the postings stay, the copy kept
// with them waits, and the next start writes it.
TEST_F(DebitOrderRunCase, FileThatCannotTakeItsPlaceAfterTheCommitIsWrittenAtTheNextStart)
{
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("C", "20002"));
    int asked = 0;
    // At the last line a folder takes the file's name.
    BankFile::setWriteFault([&asked, this] {
        if (++asked == 2)
            QDir().mkpath(file());
        // An empty string lets every line be written; only the path is blocked.
        return QString();
    });
    run(true, true);
    // The postings were committed and the batch stamped, even though the file is not in place.
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Cannot write the bank file\n") + QDir::toNativeSeparators(file())));
    EXPECT_TRUE(warnings()[0].endsWith(QStringLiteral("\nThe file is written at the next start of the program.")));
    // The copy kept with the postings: one row waiting for the next start.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"1"});

    // Clears the directory so the start-up step can write the file.
    ASSERT_TRUE(QDir(file()).removeRecursively());
    // Writing the waiting copy yields a message naming the file, with the lines joined by CRLF.
    EXPECT_EQ(PendingBankFiles::AtStartUp(Dialogue::current()).message(),
              QStringLiteral("The bank file of a debit-order run that was posted before the program stopped has now "
                             "been written:\r\n")
                  + QDir::toNativeSeparators(file()));
    // The written file holds both members' lines, as the run's own file would have.
    EXPECT_EQ(fileMembers(), (QStringList{"10234", "20002"}));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
    // A second start finds nothing waiting, so it has nothing to say.
    EXPECT_FALSE(PendingBankFiles::AtStartUp(Dialogue::current()).hasMessage());
}

// Another program puts a file under the name while the run writes (a later run of the batch):
// that file stays, and the run's file is written beside it, both named.
TEST_F(DebitOrderRunCase, FilePutUnderTheNameDuringTheRunStaysAndTheRunsFileGoesBesideIt)
{
    {
        // Last month's file, so the run asks to replace it.
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month\r\n");
    }
    m_f.add(receipt("A", "10234"));
    m_f.add(receipt("C", "20002"));
    int asked = 0;
    BankFile::setWriteFault([&asked, this] {
        // On the second call a new file is written under the name, as another program would write
        // it.
        if (++asked == 2) {
            QFile later(file());
            EXPECT_TRUE(later.open(QIODevice::WriteOnly | QIODevice::Truncate));
            later.write("a later run\r\n");
        }
        return QString();
    });
    runReplacing(true, true);
    // The name the run falls back to when its own is taken.
    const QString beside = m_dir.filePath(QStringLiteral("run (2).asc"));
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    // The file written under the name meanwhile is left as it was.
    EXPECT_EQ(contents(), QByteArray("a later run\r\n"));
    QFile written(beside);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Two lines of 207 bytes each.
    EXPECT_EQ(written.readAll().size(), 2 * 207);
    ASSERT_EQ(warnings().size(), 2); // the question to replace, then the notice
    EXPECT_EQ(warnings()[1], QStringLiteral("Another file was saved under the bank file's name meanwhile; it was left "
                                            "unchanged:\n")
                                 + QDir::toNativeSeparators(file())
                                 + QStringLiteral("\nThis run's bank file was written beside it as:\n")
                                 + QDir::toNativeSeparators(beside));
    EXPECT_EQ(messages(), QStringList{Posted});
    // Nothing waits: the run's file was written, only under another name.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
}

// Without posting, a file that could not take its place is not announced as created.
TEST_F(DebitOrderRunCase, FileOnlyRunWhoseFileWaitsIsNotCalledCreated)
{
    m_f.add(receipt("A", "10234"));
    // The directory at the path keeps the finished file from its place, so it waits for the next
    // start.
    BankFile::setWriteFault([this] {
        QDir().mkpath(file());
        return QString();
    });
    run(false, true);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].endsWith(QStringLiteral("\nThe file is written at the next start of the program.")));
    // No "File created" message, because the file was not put in place.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"1"});
}


// No box of a run waits for the user while the run holds the file: each is shown when the
// run's transaction has ended, and another program saves meanwhile.
struct HeldCase
{
    const char* name;
    // Builds the books and runs; the test records what is shown meanwhile.
    std::function<void(DebitOrderRunTest&)> act;
    QStringList prompts;  // the program's boxes
    QStringList warnings; // the platform's boxes
};

void PrintTo(const HeldCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunBoxes : public testing::TestWithParam<HeldCase>, public DebitOrderRunTest
{
};

TEST_P(RunBoxes, WaitForNoSave)
{
    // A second program on the same database that saves each time a box is shown.
    OtherProgram other(*MainDatabase);
    // Any box shown while the run holds the database would make that save be refused.
    m_f.boxes().setOnMsgBox([&other] { other.save(); });
    GetParam().act(*this);
    // No save was refused, so no box appeared inside the run's transaction.
    EXPECT_EQ(other.refused(), QStringList());
    EXPECT_EQ(messages(), GetParam().prompts);
    QStringList shown = warnings();
    shown.replaceInStrings(QDir::toNativeSeparators(file()), QStringLiteral("<file>"));
    EXPECT_EQ(shown, GetParam().warnings);
}

// Receipts A and C post. B has no account on its credit line, so the ledger refuses it with a box.
void refusedSecond(DebitOrderRunTest& t)
{
    t.m_f.add(receipt("A", "10234"));
    Tx bad = receipt("B", "20002");
    bad.lines = {{Bank, "10.00"}, {QString(), "-10.00"}};
    t.m_f.add(bad);
    t.m_f.add(receipt("C", "20002"));
}

const HeldCase heldCases[] = {
    {"BatchRunRefusedPosting",
     [](DebitOrderRunTest& t) {
         refusedSecond(t);
         // The plain batch run over the same receipts, with no file.
         t.m_f.run(BatchRun(options()));
     },
     {"Invalid transaction data\nInvalid account no", "Batch posted, but 1 transaction(s) could not be posted"},
     {}},
    {"DebitOrderRefusedPosting",
     [](DebitOrderRunTest& t) {
         refusedSecond(t);
         t.run(true, true);
     },
     {"Invalid transaction data\nInvalid account no", "Batch posted, but 1 transaction(s) could not be posted"},
     {}},
    {"BankFileWriteFailure",
     [](DebitOrderRunTest& t) {
         t.m_f.add(receipt("A", "10234"));
         t.m_f.add(receipt("C", "20002"));
         int asked = 0;
         // The counter is copied into the mutable lambda and counts inside the stored fault, so
         // the second line fails with "Disk full".
         BankFile::setWriteFault([asked]() mutable { return ++asked == 2 ? QStringLiteral("Disk full") : QString(); });
         t.run(true, true);
     },
     {"Batch run stopped after 2 of 2 transactions: " + Stopped},
     {"Cannot write the bank file\n<file>\nDisk full"}},
    {"ReplaceQuestionComesBeforeTheRun",
     [](DebitOrderRunTest& t) {
         t.m_f.add(receipt("A", "10234"));
         // An empty file under the name is enough for the replace question.
         QFile old(t.file());
         EXPECT_TRUE(old.open(QIODevice::WriteOnly));
         old.close();
         t.runReplacing(true, true);
     },
     {Posted},
     {"<file> already exists.\nDo you want to replace it?"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunBoxes, testing::ValuesIn(heldCases), CaseName());

// The run shows nothing; its window shows the messages and the run report in the order the run
// reached them: the batch run's closing message before its report, the debit-order run's after.
struct ReportPlaceCase
{
    const char* name;
    bool debitOrder;
    // Expected order of the closing box and the report preview as Show presents them.
    QStringList events;
};

void PrintTo(const ReportPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportPlace : public testing::TestWithParam<ReportPlaceCase>, public DebitOrderRunTest
{
};

TEST_P(ReportPlace, AmongTheMessagesIsWhereTheRunReachedIt)
{
    m_f.add(receipt("A", "10234"));
    // Only the debit-order run asks for a file.
    if (GetParam().debitOrder)
        m_f.boxes().answerFile(file());
    std::unique_ptr<BatchRun> run;
    if (GetParam().debitOrder)
        run = std::make_unique<DebitOrderRun>(options(), DebitOrderRun::DebitOrderOptions{QStringLiteral("x"), true, true, nullptr});
    else
        run = std::make_unique<BatchRun>(options());
    // Run() works everything out and returns it without showing it.
    BatchRun::Result ran = run->Run();
    // Only the debit-order run's file choice, before it begins.
    EXPECT_EQ(m_f.boxes().prompts(), GetParam().debitOrder ? QStringList{"Bank filename"} : QStringList());
    EXPECT_TRUE(ran.outcome.done());
    EXPECT_EQ(Texts(ran.outcome), QStringList{Posted});
    ASSERT_TRUE(ran.report.has_value());

    QStringList events;
    m_f.boxes().setOnMsgBox([&events] { events << QStringLiteral("box"); });
    // Show takes the result and reports each preview through the callback, so events records boxes
    // and previews in the order shown.
    BatchRunShown::Show(std::move(ran), [&events](PrintedReport) { events << QStringLiteral("report"); });
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(messages(), QStringList{Posted});
}

// The batch run's message comes first; the debit-order run's comes after its report.
const ReportPlaceCase reportPlaceCases[] = {
    {"BatchRun", false, {"box", "report"}},
    {"DebitOrderRun", true, {"report", "box"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, ReportPlace, testing::ValuesIn(reportPlaceCases), CaseName());

TEST_F(DebitOrderRunCase, DescriptionTheFileCannotHoldIsRefusedBeforeAnything)
{
    m_f.add(receipt("A", "10234"));
    // A description with characters outside the code page; no file answer is queued.
    m_f.run(DebitOrderRun(options(), {QStringLiteral("Gemeente \u0141\u00F3d\u017A"), true, true, nullptr}));
    EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                              "The description 'Gemeente \u0141\u00F3d\u017A' holds characters the bank file cannot hold")});
    // No file answer was queued and none was asked for; the only box shown is the warning.
    EXPECT_TRUE(m_f.boxes().allAnswersUsed());
    EXPECT_EQ(m_f.boxes().shown().size(), 1u) << "no file asked for";
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.reports().empty());
    EXPECT_EQ(lastPost(), QString());
}

// The nominated code a run writes into the file's two digits, checked as the account window
// checks a typed one (one rule): a code stored before that rule, or by another program, that
// is no number of one or two digits refuses the run before anything is asked or done, naming
// the account to correct. `code` is the text as written to the books; the column keeps
// numbers as numbers, so `held` is what the run reads back.
struct NominatedCodeCase
{
    const char* name;
    const char* code;
    bool fits;        // the rule, on the code as text
    const char* held; // what the books hold once the code is stored
    const char* field; // positions 131-132 of the line; empty when the run is refused
};

void PrintTo(const NominatedCodeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each row: the text stored, whether the rule accepts it as text, what reads back, and the
// expected field. For example, "07" passes, reads back as 7, and is written as 07.
const NominatedCodeCase nominatedCodeCases[] = {
    {"MinusOne", "-1", false, "-1", ""},
    {"Letters", "ab", false, "ab", ""},
    {"Fraction", "1.5", false, "1.5", ""},
    // Stored as a number the blank goes; as text (another program's column) it is refused.
    {"LeadingBlank", " 7", false, "7", "07"},
    {"ThreeDigits", "100", false, "100", ""},
    {"TextOfThreeLetters", "abc", false, "abc", ""},
    {"Seven", "7", true, "7", "07"},
    {"SevenWithZero", "07", true, "7", "07"},
    {"NinetyNine", "99", true, "99", "99"},
    {"Zero", "0", true, "0", "00"},
};

class DebitOrderNominatedCode : public testing::TestWithParam<NominatedCodeCase>, public DebitOrderRunTest
{
};

TEST_P(DebitOrderNominatedCode, FileTakesOnlyAOneOrTwoDigitNumber)
{
    const NominatedCodeCase& c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    // The bank file's rule, applied to the text as stored.
    EXPECT_EQ(BankRecord::NominatedCodeFits(code), c.fits);
    EXPECT_EQ(BankRecord::NominatedCodeFits(code), ChartRules::IsNominatedCode(code)) << "the window's rule";

    BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET NominatedAccount = ?"), {BatchFixture::Nominated5});
    // Stores the code as a parameter into the account's column; what reads back depends on how the
    // column keeps it.
    BatchRunFixture::exec(QStringLiteral("UPDATE Accounts SET BankAccNominated = ? WHERE AccNo = ?"),
                          {code, BatchFixture::Nominated5});
    // Read back through the run's own lookup: "07" and " 7" both come back as 7.
    EXPECT_EQ(BankRecord::NominatedCode(BatchFixture::Nominated5), QString::fromLatin1(c.held));
    m_f.add(receipt("A", "10234"));
    {
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month\r\n");
    }
    // An empty expected field marks a case the run must refuse.
    const QString field = QString::fromLatin1(c.field);
    // A code that does not fit refuses the run before the file or the replacing is asked.
    if (field.isEmpty())
        m_f.run(DebitOrderRun(options(), {QStringLiteral("NG Gemeente Varnhol"), true, true, nullptr}));
    else
        runReplacing(true, true);
    if (field.isEmpty()) {
        // The refusal quotes the code as read back, for example -1, and names the fixture's
        // nominated account.
        EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                                  "The nominated code '%1' of account 009.002 Cheque account does not fit the bank "
                                  "file, which holds a number of one or two digits. Correct the account's code in the "
                                  "chart of accounts.\nNothing was posted and no bank file was written.")
                                              .arg(QString::fromLatin1(c.held))});
        EXPECT_EQ(m_f.boxes().shown().size(), 1u) << "no file asked for";
        EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
        EXPECT_EQ(contents(), QByteArray("last month\r\n"));
        EXPECT_TRUE(m_f.reports().empty());
        EXPECT_EQ(lastPost(), QString());
        EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM PendingBankFiles")), QStringList{"0"});
    } else {
        EXPECT_EQ(BatchRunFixture::ledger().size(), 1);
        ASSERT_EQ(contents().size(), 207);
        // Offset 130 is positions 131-132 counted from one. A held 7 is written 07, and 0 is
        // written 00.
        EXPECT_EQ(QString::fromLatin1(contents().mid(130, 2)), field);
        EXPECT_EQ(messages(), QStringList{Posted});
    }
}

INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderNominatedCode, testing::ValuesIn(nominatedCodeCases), CaseName());

TEST_F(DebitOrderRunCase, DialogOpensWithBothBoxesAndTheTitleAndCancelDoesNothing)
{
    m_f.add(receipt("A", "10234"));
    // The title is longer than the description box holds.
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol-Noord en Omstreke");
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Debit order batch run"));
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"));
    ASSERT_NE(description, nullptr);
    // Twenty characters at most, so the title above is cut to its first twenty.
    EXPECT_EQ(description->maxLength(), 20);
    // The options read from the dialog carry the cut text.
    EXPECT_EQ(dialog.DebitOrderOptions().description, QStringLiteral("NG Gemeente Varnhol-"));
    // Both posting and the bank file start checked.
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("optPost_0"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("optPost_1"))->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.boxes().allAnswersUsed()) << "no file asked for";
}

TEST_F(DebitOrderRunCase, DialogRunsWithItsBoxesAndCloses)
{
    m_f.add(receipt("A", "10234"));
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    // Posting off and printing off: a file-only run with no report preview.
    dialog.findChild<QCheckBox*>(QStringLiteral("optPost_0"))->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    m_f.boxes().answerFile(file());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(fileMembers(), QStringList{"10234"});
    EXPECT_TRUE(m_f.previews().shown().empty());
    // A file-only run closes with "File created".
    EXPECT_EQ(messages(), QStringList{"File created"});
}

// A name refused as unreadable leaves the dialog open with what was chosen in it: another name
// runs the batch as chosen, and only then the dialog closes.
TEST_F(DebitOrderRunCase, DialogRefusingAnUnreadableNameStaysForAnotherName)
{
    m_f.add(receipt("A", "10234"));
    // A link to itself makes the name unreadable.
    ASSERT_TRUE(QFile::link(file(), file()));
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"));
    // Edited choices, checked after the refusal to show they were kept.
    description->setText(QStringLiteral("June collection"));
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    m_f.boxes().answerFile(file());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();

    ASSERT_EQ(warnings().size(), 1) << warnings().join(u'\n').toStdString();
    EXPECT_TRUE(warnings()[0].endsWith(QStringLiteral("Choose another name. Nothing was posted and no bank file was written.")));
    EXPECT_TRUE(dialog.isVisible()) << "the run window closed";
    // 0 is the dialog's starting result, the same value as Rejected.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(description->text(), QStringLiteral("June collection"));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->isChecked());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());

    const QString another = m_dir.filePath(QStringLiteral("june.asc"));
    // A readable name for the second try.
    m_f.boxes().answerFile(another);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(BatchRunFixture::ledger().size(), 1);
    QFile written(another);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The edited description is written into the file.
    EXPECT_TRUE(written.readAll().contains("June collection"));
    EXPECT_TRUE(m_f.previews().shown().empty());
    EXPECT_EQ(messages(), QStringList{Posted});
    // Still only the one warning from the first try.
    EXPECT_EQ(warnings().size(), 1);
}

// Enter after typing the date runs; it used to cancel the run without a word.
TEST_F(DebitOrderRunCase, EnterAfterTypingTheDateRuns)
{
    m_f.add(receipt("A", "10234"));
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.findChild<QCheckBox*>(QStringLiteral("optPost_0"))->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    dialog.show();
    m_f.boxes().answerFile(file());
    // The fixture helper types into the date field and presses Enter.
    BatchRunFixture::typeDateAndEnter(dialog, QStringLiteral("20/06/2024"));
    // A fatal failure inside a helper only returns from the helper, so the test has to stop here
    // itself.
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fileMembers(), QStringList{"10234"});
    EXPECT_EQ(messages(), QStringList{"File created"});
}

// The run window closes after a run that was done or had nothing to do, and stays open, with
// its choices as they were, after a run that was refused with nothing done, so the user may
// choose again; a cancelled file choice closes it.
struct RunWindowCase
{
    const char* name;
    bool debitOrder;
    bool tagged;
    const char* receiptSeries; // BRECEIPT before the run; "X" has no next number
    const char* description;   // of the debit-order run; nullptr keeps the congregation's
    const char* file;          // the file chosen: "run.asc", "" cancelled, nullptr not asked
    bool staysOpen;
    int postings;
};

void PrintTo(const RunWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

const RunWindowCase runWindowCases[] = {
    {"BatchRunPostedCloses", false, true, "0", nullptr, nullptr, false, 1},
    {"BatchRunNothingTaggedCloses", false, false, "0", nullptr, nullptr, false, 0},
    {"BatchRunStoppedWithoutANumberStays", false, true, "X", nullptr, nullptr, true, 0},
    {"DebitOrderRunPostedCloses", true, true, "0", nullptr, "run.asc", false, 1},
    {"DebitOrderRunDescriptionRefusedStays", true, true, "0", "Gemeente \u0141\u00F3d\u017A", nullptr, true, 0},
    {"DebitOrderRunFileChoiceCancelledCloses", true, true, "0", nullptr, "", false, 0},
    {"DebitOrderRunStoppedWithoutANumberStays", true, true, "X", nullptr, "run.asc", true, 0},
};

class RunWindowAfterItsRun : public testing::TestWithParam<RunWindowCase>, public DebitOrderRunTest
{
};

TEST_P(RunWindowAfterItsRun, ClosesUnlessRefused)
{
    const RunWindowCase& c = GetParam();
    Tx t = receipt("A", "10234");
    // An untagged receipt gives the run nothing to do.
    t.post = c.tagged;
    m_f.add(t);
    // Stores the case's text as the receipt series' serial number; a run that cannot draw a number
    // stops with nothing done, which counts as a refusal.
    BatchRunFixture::exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = 'BRECEIPT'"),
                          {QString::fromLatin1(c.receiptSeries)});
    // Both dialogs are used through the frmPostBatch base, which frmPostBatchDO derives from.
    std::unique_ptr<frmPostBatch> dialog;
    if (c.debitOrder)
        dialog = std::make_unique<frmPostBatchDO>();
    else
        dialog = std::make_unique<frmPostBatch>();
    dialog->setBatchNo(QStringLiteral("1"));
    dialog->setBatchName(QStringLiteral("Monthly"));
    dialog->show();
    if (c.description)
        dialog->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText(QString::fromUtf8(c.description));
    auto* print = dialog->findChild<QCheckBox*>(QStringLiteral("optPrint"));
    print->setChecked(false);
    // nullptr queues no answer, an empty name queues a cancelled choice, and any other name queues
    // a path in the temporary directory.
    if (c.file)
        m_f.boxes().answerFile(*c.file ? m_dir.filePath(QString::fromLatin1(c.file)) : QString());
    dialog->findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();

    EXPECT_EQ(dialog->isVisible(), c.staysOpen);
    EXPECT_EQ(BatchRunFixture::ledger().size(), c.postings);
    if (c.staysOpen) {
        // Open, with no result given yet.
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_FALSE(print->isChecked()) << "the choices as they were";
        EXPECT_FALSE(m_f.boxes().shown().empty()) << "a refusal says why";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RunWindowAfterItsRun, testing::ValuesIn(runWindowCases), CaseName());

} // namespace

namespace {

// Where a check box draws its box against its caption, as the style lays it out.
bool boxLeftOfCaption(const QCheckBox& box)
{
    // Fills the option as the check box itself is drawn, text included, so the style works out the
    // same rectangles.
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QRect caption = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    // Left means the indicator's centre lies left of the caption's centre.
    return indicator.center().x() < caption.center().x();
}

struct BoxSide
{
    const char* name;
    bool debitOrder;
    const char* box;
    bool left;
};

void PrintTo(const BoxSide& c, std::ostream* out)
{
    *out << c.name;
}

// Only the fixture is needed; the dialogs are built without a batch.
class RunDialogBoxSide : public testing::TestWithParam<BoxSide>
{
protected:
    BatchRunFixture m_f;
};

TEST_P(RunDialogBoxSide, IsWhereTheDialogPutsIt)
{
    const BoxSide& c = GetParam();
    std::unique_ptr<frmPostBatch> dialog;
    if (c.debitOrder)
        dialog = std::make_unique<frmPostBatchDO>();
    else
        dialog = std::make_unique<frmPostBatch>();
    dialog->show();
    // Looked up by object name; a missing box fails the next assertion.
    const auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(c.box));
    ASSERT_TRUE(box);
    EXPECT_EQ(boxLeftOfCaption(*box), c.left);
}

// The debit-order run has every box left of its caption; the ordinary run keeps its two on the right.
const BoxSide boxSides[] = {
    {"DebitOrderDocNo", true, "chkDocNo", true},
    {"DebitOrderPrint", true, "optPrint", true},
    {"DebitOrderPost", true, "optPost_0", true},
    {"DebitOrderBankFile", true, "optPost_1", true},
    {"BatchRunDocNo", false, "chkDocNo", false},
    {"BatchRunPrint", false, "optPrint", false},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, RunDialogBoxSide, testing::ValuesIn(boxSides),
                         CaseName());

} // namespace

namespace {

// The run window's dialogue, recording what the run asks and tells through it.
class RunWindowDialogue final : public Dialogue
{
public:
    explicit RunWindowDialogue(QString file) : m_file(std::move(file)) {}
    // Records each note's text and answers Yes to every note.
    int ShowNote(const Outcome::Note& note) override
    {
        texts << note.text;
        return BoxCodes::Yes;
    }
    // Gives no input to any question of that kind.
    std::optional<QString> Ask(const Input&) override { return std::nullopt; }
    // Records the dialog caption and always answers with the file given at construction.
    QString Choose(const FileChoice& choice) override
    {
        texts << choice.caption;
        return m_file;
    }
    // All note texts and file captions, in order, for the test to read.
    QStringList texts;

private:
    QString m_file;
};

} // namespace

TEST_F(DebitOrderRunCase, FileOnlyRunSpeaksThroughTheDialogueItsWindowGives)
{
    m_f.add(receipt("A", "10234"));
    RunWindowDialogue dialogue(m_dir.filePath(QStringLiteral("run.asc")));
    // The run gets the dialogue to speak through, so its questions go there and not to the
    // fixture's boxes.
    DebitOrderRun run(options(), {QStringLiteral("x"), false, true, nullptr}, dialogue);
    const BatchRun::Result ran = run.Run();
    // It asks for the file through the window; what it only tells comes back for the window.
    EXPECT_EQ(dialogue.texts, QStringList{QStringLiteral("Bank filename")});
    EXPECT_TRUE(ran.outcome.done());
    // What the run only tells comes back in its outcome, for the window to show.
    EXPECT_EQ(Texts(ran.outcome), QStringList{QStringLiteral("File created")});
    EXPECT_TRUE(m_f.boxes().shown().empty()) << "no file dialog or box of the program's own";
    // The file was written under the dialogue's answer.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("run.asc"))));
}
