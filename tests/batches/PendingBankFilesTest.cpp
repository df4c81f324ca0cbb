// The bank files of debit-order runs that committed and stopped before their file was in
// place, as the next start writes them: never over a later run's file, never again without a
// word once they may have been written, and never passed over without a word.
#include "BatchFixture.h"
#include "BatchRunFixture.h"
#include "ScriptedDialogue.h"

#include "batches/PendingBankFiles.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tx = BatchRunFixture::Tx;

constexpr int Receipts = 4;
const QByteArray LastMonth = QByteArrayLiteral("last month\r\n");

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString count(const char* sql)
{
    return BatchRunFixture::rows(QString::fromLatin1(sql)).value(0);
}

// Whole lines of a run on the date, one per receipt.
bool wholeFileOf(const QByteArray& file, const QDate& date)
{
    return BatchRunFixture::WholeBankFileOf(file, date, Receipts);
}

QString message(const Outcome& told)
{
    return told.messages().empty() ? QString() : told.messages().front().text;
}

class PendingBankFilesTest : public testing::Test
{
protected:
    PendingBankFilesTest()
    {
        TestBooks().addMember({.memberNo = "10234", .name = "Jan van der Merwe", .bankAccountName = "J VAN DER MERWE",
                               .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"});
        BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET NominatedAccount = ? WHERE BatchNo = '1'"),
                              {BatchFixture::Nominated5});
        for (int i = 0; i < Receipts; ++i) {
            const QByteArray detail = QByteArray("T") + QByteArray::number(1000 + i);
            Tx t;
            t.detail = detail.constData();
            t.lidNr = "10234";
            t.lines = {{BatchRunFixture::Bank, "125.00"}, {BatchRunFixture::Offering, "-125.00"}};
            m_f.add(t);
        }
    }

    QString file() const { return m_dir.filePath(QStringLiteral("run.asc")); }
    QString beside() const { return m_dir.filePath(QStringLiteral("run (2).asc")); }
    static QString shown(const QString& f) { return QDir::toNativeSeparators(f); }

    // A copy of this machine as a run of 20 June 2024 keeps it, replacing `replaced`; marked as
    // being written to the file when `marked`.
    qlonglong keep(const QString& fileName, const QByteArray& document, const QString& replaced, bool marked)
    {
        const qlonglong id = PendingBankFiles::Record(fileName, document, QDate(2024, 6, 20), replaced);
        QString error;
        if (marked) {
            EXPECT_TRUE(PendingBankFiles::MarkPlacing(id, fileName, error)) << error.toStdString();
        }
        return id;
    }

    BatchRunFixture m_f;
    QTemporaryDir m_dir;
    // Two whole bank lines.
    const QByteArray m_document = QByteArray(205, 'x') + "\r\n" + QByteArray(205, 'y') + "\r\n";
};

// Program A's run commits and is killed before its file is in place; program B on the same
// machine runs the batch again to the same name and its file takes the place; A's start then
// writes A's file beside B's, never over it, and names both.
TEST_F(PendingBankFilesTest, AStoppedRunsFileIsWrittenBesideALaterRunsFileNeverOverIt)
{
    put(file(), LastMonth);
    const QString db = MainDatabase->Name();
    const QDate july(2024, 7, 1);
    const QDate august(2024, 8, 1);

    QProcess a;
    a.start(QStringLiteral(VP_BATCH_RUN_CHILD), {db, QStringLiteral("debit-stopped"), july.toString(Qt::ISODate), file()});
    ASSERT_TRUE(a.waitForFinished(60000));
    const QByteArray aSaid = a.readAllStandardOutput();
    ASSERT_EQ(a.exitStatus(), QProcess::CrashExit) << a.readAllStandardError().toStdString();
    ASSERT_TRUE(aSaid.contains("committed")) << aSaid.toStdString();
    EXPECT_EQ(contents(file()), LastMonth) << "killed before its file was in place";
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), QString::number(Receipts));
    EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("1"));

    QProcess b;
    b.start(QStringLiteral(VP_BATCH_RUN_CHILD), {db, QStringLiteral("debit"), august.toString(Qt::ISODate), file()});
    ASSERT_TRUE(b.waitForFinished(60000));
    ASSERT_EQ(b.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), QString::number(2 * Receipts));
    const QByteArray bFile = contents(file());
    ASSERT_TRUE(wholeFileOf(bFile, august)) << "B's run is posted and its file in place";

    ScriptedDialogue dialogue;
    const Outcome told = PendingBankFiles::AtStartUp(dialogue);
    EXPECT_TRUE(dialogue.shown().empty()) << dialogue.prompts().join(u'\n').toStdString();
    EXPECT_EQ(contents(file()), bFile) << "B's file stays";
    EXPECT_TRUE(wholeFileOf(contents(beside()), july)) << "A's file beside it";
    EXPECT_EQ(message(told),
              QStringLiteral("The bank file of a debit-order run that was posted before the program stopped has been "
                             "written under another name: a later file stands under its own name and was left "
                             "unchanged:\r\n")
                  + shown(beside()) + QStringLiteral(" (beside ") + shown(file()) + u')');
    EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("0"));
    EXPECT_EQ(message(PendingBankFiles::AtStartUp(dialogue)), QString()) << "written once";
}

// Two runs chose one name and both wait: the earlier run's file goes under the name, the later
// one's beside it, and the message says that what stands under the name is the earlier run's
// file, written just now, not a later file.
TEST_F(PendingBankFilesTest, TwoCopiesOfOneNameGoUnderItAndBesideItAndSaySo)
{
    put(file(), LastMonth);
    const QString lastMonth = PendingBankFiles::At(file()).Recorded();
    const QByteArray laterRun = QByteArray(205, 'z') + "\r\n";
    keep(file(), m_document, lastMonth, false);
    keep(file(), laterRun, lastMonth, false);
    ScriptedDialogue dialogue;
    const Outcome told = PendingBankFiles::AtStartUp(dialogue);
    EXPECT_TRUE(dialogue.shown().empty()) << dialogue.prompts().join(u'\n').toStdString();
    EXPECT_EQ(contents(file()), m_document);
    EXPECT_EQ(contents(beside()), laterRun);
    EXPECT_EQ(message(told),
              QStringLiteral("The bank file of a debit-order run that was posted before the program stopped has now "
                             "been written:\r\n")
                  + shown(file())
                  + QStringLiteral("\r\n\r\nThe bank file of a debit-order run that was posted before the program "
                                   "stopped has been written under another name: the bank file of an earlier run that "
                                   "waited for the same name has just been written under that name:\r\n")
                  + shown(beside()) + QStringLiteral(" (beside ") + shown(file()) + u')');
    EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("0"));
}

// The placing wrote the file and the drop failed: the file holds the copy's bytes, so the row
// just goes, without a word and without writing anything.
TEST_F(PendingBankFilesTest, RowThatOutlivedItsPlacingGoesWhenTheFileHoldsItsBytes)
{
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        keep(file(), m_document, QStringLiteral("none"), marked);
        put(file(), m_document);
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
        {
            QFile f(file());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        ScriptedDialogue dialogue;
        const Outcome told = PendingBankFiles::AtStartUp(dialogue);
        EXPECT_TRUE(dialogue.shown().empty());
        EXPECT_FALSE(told.hasMessage()) << message(told).toStdString();
        EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("0"));
        EXPECT_EQ(contents(file()), m_document);
        EXPECT_EQ(QFileInfo(file()).lastModified(), old) << "nothing written";
        EXPECT_FALSE(QFile::exists(beside()));
    }
}

// A copy marked as being written whose file is not there holding its bytes may have been
// written and sent: the start asks, naming the run's date and the file, before it writes.
struct CannotTellCase
{
    const char* name;
    bool laterFile; // a file other than the one the run replaced stands under the name
    int answer;
    QByteArray underItsName; // afterwards
    QByteArray besideIt;
    int rowsLeft;
};

class CannotTell : public PendingBankFilesTest, public testing::WithParamInterface<CannotTellCase>
{
};

const QByteArray Later = QByteArrayLiteral("a later file\r\n");
const QByteArray Missing = QByteArrayLiteral("<missing>");

TEST_P(CannotTell, AsksBeforeWritingNamingTheRunsDateAndTheFile)
{
    const CannotTellCase& c = GetParam();
    const QByteArray document = QByteArray(205, 'x') + "\r\n";
    keep(file(), document, QStringLiteral("none"), true);
    if (c.laterFile)
        put(file(), Later);
    ScriptedDialogue dialogue;
    dialogue.answerMsgBox(c.answer);
    static_cast<void>(PendingBankFiles::AtStartUp(dialogue));
    ASSERT_EQ(dialogue.shown().size(), 1u);
    EXPECT_EQ(dialogue.shown()[0].prompt,
              QStringLiteral("The bank file of the debit-order run of 20/06/2024 may already have been written and "
                             "sent to the bank:\n")
                  + shown(file()) + QStringLiteral("\nWrite it again?\n(No lets it go; Cancel asks again at the next start.)"));
    EXPECT_EQ(dialogue.shown()[0].style, BoxCodes::YesNoCancel + BoxCodes::Question + BoxCodes::DefaultButton3);
    const QByteArray expectedHere = c.underItsName == "doc" ? document : c.underItsName;
    const QByteArray expectedBeside = c.besideIt == "doc" ? document : c.besideIt;
    EXPECT_EQ(contents(file()), expectedHere);
    EXPECT_EQ(contents(beside()), expectedBeside);
    EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QString::number(c.rowsLeft));

    // A copy kept is asked about again at the next start; one written or let go is not.
    ScriptedDialogue next;
    if (c.rowsLeft > 0)
        next.answerMsgBox(BoxCodes::Cancel);
    static_cast<void>(PendingBankFiles::AtStartUp(next));
    EXPECT_EQ(next.shown().size(), std::size_t(c.rowsLeft));
}

const CannotTellCase cannotTellCases[] = {
    {"NoFileYesWritesIt", false, BoxCodes::Yes, "doc", Missing, 0},
    {"NoFileNoLetsItGo", false, BoxCodes::No, Missing, Missing, 0},
    {"NoFileCancelKeepsIt", false, BoxCodes::Cancel, Missing, Missing, 1},
    {"LaterFileYesWritesItBeside", true, BoxCodes::Yes, Later, "doc", 0},
    {"LaterFileNoLetsItGo", true, BoxCodes::No, Later, Missing, 0},
    {"LaterFileCancelKeepsIt", true, BoxCodes::Cancel, Later, Missing, 1},
};

void PrintTo(const CannotTellCase& c, std::ostream* out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(PendingBankFiles, CannotTell, testing::ValuesIn(cannotTellCases),
                         [](const testing::TestParamInfo<CannotTellCase>& i) { return std::string(i.param.name); });

// Marked, but its own name still holds the very file its run replaced: it was never written,
// and goes in place as a copy of a run cut off before its file.
TEST_F(PendingBankFilesTest, MarkedCopyWhoseNameStillHoldsTheReplacedFileIsWrittenWithoutAsking)
{
    put(file(), LastMonth);
    keep(file(), m_document, PendingBankFiles::At(file()).Recorded(), true);
    ScriptedDialogue dialogue;
    const Outcome told = PendingBankFiles::AtStartUp(dialogue);
    EXPECT_TRUE(dialogue.shown().empty());
    EXPECT_EQ(contents(file()), m_document);
    EXPECT_EQ(message(told), QStringLiteral("The bank file of a debit-order run that was posted before the program "
                                            "stopped has now been written:\r\n")
                                 + shown(file()));
}

// A copy another machine recorded names a path of that machine: it is named with the machine,
// at every start, and left for that machine's start.
TEST_F(PendingBankFilesTest, AnotherMachinesCopyIsNamedWithTheMachineAndLeft)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.asc"));
    BatchRunFixture::exec(QStringLiteral("INSERT INTO PendingBankFiles (FileName, Machine, Document, RunDate, Replaced) "
                                         "VALUES (?, ?, ?, ?, 'none')"),
                          {elsewhere, QStringLiteral("another-machine"), m_document, QDate(2024, 6, 20)});
    for (int start = 0; start < 2; ++start) {
        ScriptedDialogue dialogue;
        const Outcome told = PendingBankFiles::AtStartUp(dialogue);
        EXPECT_TRUE(dialogue.shown().empty());
        EXPECT_EQ(message(told), QStringLiteral("The bank file of a debit-order run waits to be written at the next "
                                                "start of the program on another machine:\r\nanother-machine: ")
                                     + shown(elsewhere));
        EXPECT_EQ(told.style(), BoxCodes::Exclamation);
        EXPECT_FALSE(QFile::exists(elsewhere));
        EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("1"));
    }
}

// A copy that cannot be written is named at every start, and goes only when the user lets it
// go; a box closed at once keeps it.
TEST_F(PendingBankFilesTest, CopyThatCannotBeWrittenIsNamedAtEveryStartUntilLetGo)
{
    const QString nowhere = m_dir.filePath(QStringLiteral("gone/run.asc"));
    keep(nowhere, m_document, QStringLiteral("none"), false);
    const QString question = QStringLiteral("The bank file of the debit-order run of 20/06/2024 cannot be written:\n")
                             + shown(nowhere) + QStringLiteral(": ");
    for (const int answer : {BoxCodes::No, BoxCodes::Cancel, BoxCodes::Yes}) {
        ScriptedDialogue dialogue;
        dialogue.answerMsgBox(answer);
        const Outcome told = PendingBankFiles::AtStartUp(dialogue);
        ASSERT_EQ(dialogue.shown().size(), 1u);
        EXPECT_TRUE(dialogue.shown()[0].prompt.startsWith(question)) << dialogue.shown()[0].prompt.toStdString();
        EXPECT_TRUE(dialogue.shown()[0].prompt.endsWith(
            QStringLiteral("\nIt is tried again at the next start. Let it go instead? It is then never written.")));
        EXPECT_EQ(dialogue.shown()[0].style, BoxCodes::YesNo + BoxCodes::Exclamation + BoxCodes::DefaultButton2);
        EXPECT_FALSE(told.hasMessage());
        EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QString::number(answer == BoxCodes::Yes ? 0 : 1));
    }
    ScriptedDialogue after;
    EXPECT_FALSE(PendingBankFiles::AtStartUp(after).hasMessage());
    EXPECT_TRUE(after.shown().empty()) << "let go";
    EXPECT_FALSE(QFile::exists(nowhere));
}

// Only whole bank lines are written from the database to a path it names; a relative path is
// no place of this machine either.
TEST_F(PendingBankFilesTest, NoBankFileIsNamedAsOneThatCannotBeWritten)
{
    keep(file(), QByteArray("rm -rf /\n"), QStringLiteral("none"), false);
    keep(QStringLiteral("relative.asc"), m_document, QStringLiteral("none"), false);
    ScriptedDialogue dialogue;
    dialogue.answerMsgBox(BoxCodes::No);
    dialogue.answerMsgBox(BoxCodes::No);
    EXPECT_FALSE(PendingBankFiles::AtStartUp(dialogue).hasMessage());
    ASSERT_EQ(dialogue.shown().size(), 2u);
    EXPECT_TRUE(dialogue.shown()[0].prompt.contains(shown(file()) + QStringLiteral(": not a bank file\n")));
    EXPECT_TRUE(dialogue.shown()[1].prompt.contains(QStringLiteral("relative.asc: not a bank file\n")));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(count("SELECT Count(*) FROM PendingBankFiles"), QStringLiteral("2"));
}

} // namespace
