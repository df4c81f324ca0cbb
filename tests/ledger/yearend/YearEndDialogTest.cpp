#include "FindsControls.h"
#include "BooksFixture.h"
#include "FileSizeLimit.h"

#include "foundation/Globals.h"
#include "ledger/yearend/ui/frmYearEnd.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"

#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class YearEndDialogTest : public BooksFixture, protected FindsControls
{
protected:
    YearEndDialogTest()
    {
        TestBooks()
            .addTransaction(entered({.tNo = "101", .date = QDate(2005, 3, 1), .type = "S",
                                     .lines = {{"001.000", "-5000"}}}))
            .addTransaction(entered({.tNo = "102", .date = QDate(2005, 7, 1), .type = "R",
                                     .lines = {{"002.001", "1000"}, {"004.001", "-1000"}}}))
            .addTransaction(entered({.tNo = "201", .date = QDate(2006, 3, 2), .type = "R", .status = "C",
                                     .lines = {{"002.001", "50"}, {"004.001", "-50"}}}));
    }

    static void click(QWidget& form, const char* name) { child<QPushButton>(form, name)->click(); }

    QString copyPath() const { return m_db.folder().filePath(QStringLiteral("Dirazuz_20060228.mdb")); }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static long transactionsIn(const QString& file)
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Check"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(file);
        const long n = db->OpenRecordset(QStringLiteral("SELECT TNo FROM Transactions"), dbOpenSnapshot)->RecordCount();
        db->Close();
        return n;
    }
    // Whether another connection could open the program's database now.
    bool openableByOthers() const
    {
        try {
            auto ws = DBEngine::CreateWorkspace(QStringLiteral("Other"), QStringLiteral("admin"), QString());
            ws->OpenDatabase(m_db.path())->Close();
            return true;
        } catch (const DaoError&) {
            return false;
        }
    }
    QStringList prompts() const { return m_boxes.prompts(); }
};

TEST_F(YearEndDialogTest, LoadsTranslatedWithTheEndOfTheFinancialYearAndItsHelp)
{
    const struct
    {
        int language;
        const char* caption;
        const char* label;
        const char* cancel;
        const char* post;
        QStringList help;
    } cases[] = {
        {1, "Year end", "Date for yearend", "Cancel", "Continue",
         {"The year end run is the last thing you must do in a financial year. ",
          "It is important to remember to print your fin statements and hand it to the auditor so that",
          "he may suggest corrections before you do the year end, as you will not be able to post ",
          "any transactions in a previous year. ",
          "The system will make a backup of your datafile before doing the run. ", "",
          "If you are sure you want to do the run now click the 'Continue' button, if not click 'Cancel'"}},
        {0, "Jaar einde", "Datum vir jaareinde", "Kanselleer", "Gaan voort",
         {QString::fromUtf8("Die jaareind lopie is die heel laaste ding wat gedoen moet word in die finansiëele jaar. "),
          "Dit is belangrik om te onthou dat jy eers jou fin state moet druk en aan die ouditeur moet ",
          "oorhandig sodat hy korreksies kan deurgee voordat jy die lopie doen aangesien jy nie ",
          "transakasies in die vorige jaar kan pos nie. ",
          "Die stelsel sal 'n rugsteun kopie van jou data maak voordat die lopie begin. ", "",
          "Indien jy seker is dat jy nou die lopie wil doen klik dan die 'Gaan voort' knoppie "}},
    };
    for (const auto& c : cases) {
        AppLanguage.setLanguage(c.language);
        frmYearEnd form;
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(child<QPushButton>(form, "cmdCancel")->text(), QString::fromLatin1(c.cancel));
        EXPECT_EQ(child<QPushButton>(form, "cmdPost")->text(), QString::fromLatin1(c.post));
        // Work date 15 February 2006 with the year starting in March.
        EXPECT_EQ(child<QDateEdit>(form, "DTEnd")->date(), QDate(2006, 2, 28));
        EXPECT_EQ(child<QLabel>(form, "lblHelp")->text().split(QStringLiteral("\r\n")), c.help);
        // Everything stands inside the dialog, below the help text.
        for (const char* name : {"Label1", "DTEnd", "cmdCancel", "cmdPost"}) {
            const QRect r = child<QWidget>(form, name)->geometry();
            EXPECT_TRUE(form.rect().contains(r)) << name;
            EXPECT_GE(r.top(), child<QLabel>(form, "lblHelp")->geometry().bottom()) << name;
        }
    }
}

TEST_F(YearEndDialogTest, CancelClosesAndChangesNothing)
{
    const QStringList before = snapshot();
    frmYearEnd form;
    form.show();
    click(form, "cmdCancel");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(YearEndDialogTest, AnsweringNoLeavesEverythingAndTheDialogOpen)
{
    const QStringList before = snapshot();
    const auto database = MainDatabase;
    frmYearEnd form;
    form.show();
    m_boxes.answerMsgBox(BoxCodes::No);
    click(form, "cmdPost");

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Are you sure?")});
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::YesNoQuestion);
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_EQ(MainDatabase, database);
    EXPECT_TRUE(openableByOthers());
    EXPECT_EQ(snapshot(), before);
}

// Enter in the date goes on as Continue does: to the question whether the user is sure.
TEST_F(YearEndDialogTest, EnterInTheDateAsksAsContinueDoes)
{
    const QStringList before = snapshot();
    frmYearEnd form;
    form.show();
    m_boxes.answerMsgBox(BoxCodes::No);
    auto* date = child<QDateEdit>(form, "DTEnd");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Are you sure?")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(snapshot(), before);
}

// The copy is written before the close, the close completes and the program ends; a second
// close on that date is then refused.
TEST_F(YearEndDialogTest, ContinueCopiesClosesAndEndsThenTheDateIsRefused)
{
    {
        frmYearEnd form;
        form.show();
        m_boxes.answerMsgBox(BoxCodes::Yes);
        EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    }
    ASSERT_TRUE(QFile::exists(copyPath()));
    EXPECT_EQ(transactionsIn(copyPath()), 3); // the state before the close
    EXPECT_EQ(prompts(), (QStringList{"Are you sure?", "Yearend completed successfully"}));
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::Information);
    EXPECT_EQ(rows(QStringLiteral("SELECT TLines.AccNo, Format$(TLines.Amount, '0.00') FROM Transactions INNER JOIN "
                                  "TLines ON Transactions.TNo = TLines.TNo WHERE TType = 'S' ORDER BY TLines.AccNo")),
              (QStringList{"001.000|-6000.00", "002.001|1000.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Status FROM Transactions WHERE TNo = '201'")), QStringList{QStringLiteral("C")});
    // The program worked on the file alone.
    EXPECT_FALSE(openableByOthers());

    const QStringList after = snapshot();
    frmYearEnd again;
    again.show();
    click(again, "cmdPost");
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(prompts().last(), QStringLiteral("A yearend has already been done on this date"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(YearEndDialogTest, AnotherOpenConnectionMakesTheCloseRefuseAndEndTheProgram)
{
    auto otherWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Other"), QStringLiteral("admin"), QString());
    auto other = otherWorkspace->OpenDatabase(m_db.path());
    const QStringList before = snapshot();
    {
        frmYearEnd form;
        m_boxes.answerMsgBox(BoxCodes::Yes);
        EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    }
    EXPECT_EQ(prompts(), (QStringList{"Are you sure?", "database cannot be open exclusively - try again"}));
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::Exclamation);
    EXPECT_FALSE(QFile::exists(copyPath()));
    // Nothing changed, as the other connection sees it.
    EXPECT_EQ(other->OpenRecordset(QStringLiteral("SELECT TNo FROM Transactions"), dbOpenSnapshot)->RecordCount(), 3);
    other->Close();
    TemplateDatabase::open(m_db.path(), QDate(2006, 2, 15));
    EXPECT_EQ(snapshot(), before);
}

// A file found no database of ours at the reopen is damaged, not held by another program: the
// program ends saying so, and nothing is copied.
TEST_F(YearEndDialogTest, AFileFoundDamagedAtTheReopenEndsTheProgramSayingSo)
{
    {
        // Another mark than ours where the file keeps it.
        QFile file(m_db.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(68));
        ASSERT_EQ(file.write(QByteArray("\0\0\0\1", 4)), 4);
    }
    frmYearEnd form;
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    ASSERT_EQ(prompts().size(), 2) << prompts().join(u'/').toStdString();
    EXPECT_TRUE(prompts()[1].startsWith(QStringLiteral("Error 3343 - "))) << prompts()[1].toStdString();
    EXPECT_FALSE(QFile::exists(copyPath()));
}

// An error inside the close leaves the program running on the file, unchanged. The copy it
// left is no mark of a close: the next attempt is not refused, writes the copy anew and closes.
TEST_F(YearEndDialogTest, FailureInsideTheCloseKeepsTheProgramAndTheDatabaseAsTheyWere)
{
    TestBooks().addTransaction(entered({.tNo = "1", .date = QDate(2006, 4, 1), .type = "J",
                                        .lines = {{"002.001", "1"}}}));
    const QStringList before = snapshot();
    frmYearEnd form;
    form.show();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    click(form, "cmdPost");

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QFile::exists(copyPath()));
    EXPECT_FALSE(prompts().contains(QStringLiteral("Yearend completed successfully")));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);

    // The cause gone, the retry goes through.
    MainDatabase->Execute(QStringLiteral("DELETE FROM Transactions WHERE TNo = '1'"));
    frmYearEnd again;
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_THROW(click(again, "cmdPost"), ProgramEnded);
    EXPECT_FALSE(prompts().contains(QStringLiteral("A yearend has already been done on this date")));
    const QString second = m_db.folder().filePath(QStringLiteral("Dirazuz_20060228_2.mdb"));
    EXPECT_EQ(prompts().last(),
              QStringLiteral("Yearend completed successfully\nThe backup copy is ") + QDir::toNativeSeparators(second));
    EXPECT_EQ(transactionsIn(copyPath()), 4) << "the first attempt's copy stays, with the entry that stopped it";
    EXPECT_EQ(transactionsIn(second), 3) << "this close's copy holds the state before it";
    EXPECT_EQ(rows(QStringLiteral("SELECT TLines.AccNo, Format$(TLines.Amount, '0.00') FROM Transactions INNER JOIN "
                                  "TLines ON Transactions.TNo = TLines.TNo WHERE TType = 'S' ORDER BY TLines.AccNo")),
              (QStringList{"001.000|-6000.00", "002.001|1000.00"}));
}

// A copy that is there already (left by an attempt cut off before its commit, or made by an
// earlier close of these books before they were restored) may be the only one of the books as
// they were: it is kept byte for byte, the close goes through with a copy of its own name, and
// the closing message names that copy.
TEST_F(YearEndDialogTest, AnExistingCopyIsKeptAndTheNewCopyGetsANameOfItsOwn)
{
    {
        QFile left(copyPath());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("part of a copy");
    }
    frmYearEnd form;
    form.show();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    const QString second = m_db.folder().filePath(QStringLiteral("Dirazuz_20060228_2.mdb"));
    EXPECT_EQ(prompts(), (QStringList{"Are you sure?", "Yearend completed successfully\nThe backup copy is "
                                                           + QDir::toNativeSeparators(second)}));
    EXPECT_EQ(contents(copyPath()), QByteArray("part of a copy"));
    EXPECT_EQ(transactionsIn(second), 3);
}

// Books restored from a backup older than a close and closed again on that date: the copy of
// the first close stays as it was.
TEST_F(YearEndDialogTest, ClosingRestoredBooksAgainKeepsTheFirstClosesCopy)
{
    const QString path = m_db.path();
    QTemporaryDir keep;
    const QString backup = keep.filePath(QStringLiteral("backup.mdb"));
    MainDatabase->Close();
    ASSERT_TRUE(QFile::copy(path, backup));
    TemplateDatabase::open(path, QDate(2006, 2, 15));
    TestBooks().addTransaction(entered({.tNo = "103", .date = QDate(2005, 8, 1), .type = "R",
                                        .lines = {{"002.001", "7"}, {"004.001", "-7"}}}));
    for (int run = 0; run < 2; ++run) {
        frmYearEnd form;
        m_boxes.answerMsgBox(BoxCodes::Yes);
        EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
        MainDatabase->Close();
        // The backup restored over the closed books.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(backup, path));
        TemplateDatabase::open(path, QDate(2006, 2, 15));
    }
    EXPECT_EQ(transactionsIn(copyPath()), 4) << "the first close's copy, with the entry made after the backup";
    EXPECT_EQ(transactionsIn(m_db.folder().filePath(QStringLiteral("Dirazuz_20060228_2.mdb"))), 3);
}

// A copy that cannot be written says why; no half copy is left, and the books are as they were.
TEST_F(YearEndDialogTest, ACopyThatCannotBeWrittenSaysWhy)
{
    const QStringList before = snapshot();
    {
        frmYearEnd form;
        m_boxes.answerMsgBox(BoxCodes::Yes);
        FileSizeLimit full(8192);
        EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    }
    EXPECT_EQ(prompts(), (QStringList{"Are you sure?", "The backup copy could not be made\n"
                                                           + QDir::toNativeSeparators(copyPath()) + QStringLiteral(": ")
                                                           + FileSizeLimit::Reason()}));
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::Exclamation);
    EXPECT_EQ(QDir(m_db.folder().path()).entryList({QStringLiteral("Dirazuz_*")}, QDir::Files | QDir::Hidden),
              QStringList());
    TemplateDatabase::open(m_db.path(), QDate(2006, 2, 15));
    EXPECT_EQ(snapshot(), before);
}

// The copy and the close take seconds on large books: the program shows the hourglass all the
// while, and the pointer is back for the closing message.
TEST_F(YearEndDialogTest, TheWaitCursorStandsWhileTheCopyAndTheCloseRun)
{
    QList<Qt::CursorShape> duringTheClose;
    ProgramServices::setClock([&duringTheClose] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        duringTheClose << (cursor ? cursor->shape() : Qt::ArrowCursor);
        return QDateTime(QDate(2006, 2, 15), QTime(10, 0));
    });
    // Whether an hourglass stood at each box, the question and the closing message.
    QList<bool> busyAtBox;
    m_boxes.setOnMsgBox([&busyAtBox] { busyAtBox << (QGuiApplication::overrideCursor() != nullptr); });
    frmYearEnd form;
    form.show();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_THROW(click(form, "cmdPost"), ProgramEnded);
    m_boxes.setOnMsgBox({});
    ProgramServices::setClock({});
    ASSERT_FALSE(duringTheClose.isEmpty());
    EXPECT_EQ(duringTheClose, QList<Qt::CursorShape>(duringTheClose.size(), Qt::WaitCursor));
    EXPECT_EQ(busyAtBox, (QList<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
