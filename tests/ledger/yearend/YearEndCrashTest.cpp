// A year-end close killed at random moments, many times over: afterwards the books are either
// closed whole or untouched, and a close that did not commit is never taken for one, however
// much of the copy it wrote, so the retry goes through.
#include "BooksFixture.h"
#include "ChildProcess.h"

#include "foundation/Globals.h"
#include "ledger/yearend/YearEndClose.h"
#include "ledger/yearend/ui/frmYearEnd.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int Kills = 30;

class YearEndCrashTest : public BooksFixture
{
protected:
    YearEndCrashTest()
    {
        // Some hundred transactions, so the close takes a while to be killed in.
        TestBooks books;
        for (int i = 0; i < 300; ++i)
            books.addTransaction(entered({.tNo = QString::number(1000 + i), .date = QDate(2005, 3, 1).addDays(i), .type = "R",
                                          .lines = {{"002.001", "10.25"}, {"004.001", "-10.25"}}}));
        books.addTransaction(
            entered({.tNo = "900", .date = QDate(2005, 3, 1), .type = "S", .status = "R",
                     .lines = {{"001.000", "-500"}}}));
        books.addTransaction(
            entered({.tNo = "901", .date = QDate(2006, 3, 2), .type = "C",
                     .lines = {{"002.001", "-50"}, {"005.001", "50"}}}));
    }

    static QStringList openingBalances()
    {
        return rows(QStringLiteral("SELECT TLines.AccNo, Format$(TLines.Amount, '0.00'), Format$(Transactions.TDate, "
                                   "'yyyy-mm-dd') FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                   "WHERE TType = 'S' AND TDate > #02/28/2006# ORDER BY TLines.AccNo"));
    }
    // Every copy a run left: the usual name, and those of their own that the retries made.
    void removeCopies() const
    {
        const QString usual = QFileInfo(YearEndClose::YearEndCopy(m_db.path(), yearEnd())).completeBaseName();
        QDir folder(m_db.folder().path());
        for (const QString& name : folder.entryList({usual + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
            folder.remove(name);
    }
};

TEST_F(YearEndCrashTest, KilledAtRandomTheBooksAreClosedWholeOrUntouchedAndARetryIsNeverRefused)
{
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // A kill that finds the books closed narrows the window the next kills are spread over: a
    // close that commits within a few milliseconds would otherwise rarely be cut before its commit.
    int maxDelayUs = 60000;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);

    const QString path = m_db.path();
    const QStringList untouched = snapshot();
    QTemporaryDir keep;
    const QString pristine = keep.filePath(QStringLiteral("pristine.mdb"));
    MainDatabase->Close();
    ASSERT_TRUE(QFile::copy(path, pristine));

    int killedBeforeCommit = 0;
    int killedAfterCommit = 0;
    QStringList closedBooks;
    for (int run = 0; run < Kills; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        QFile::remove(path);
        removeCopies();
        ASSERT_TRUE(QFile::copy(pristine, path));

        const ChildProcess::Run child =
            ChildProcess::runAndKill(QStringLiteral(VP_YEAREND_CHILD), {path, yearEnd().toString(Qt::ISODate)},
                                     std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(random)));
        ASSERT_TRUE(child.ready) << "the child did not open the file: " << child.errors.toStdString();
        ASSERT_TRUE(child.killed) << child.errors.toStdString();
        const bool reportedClosed = child.lines.contains("closed");

        // Opening rolls back a commit the kill cut short, as the program's next start would.
        TemplateDatabase::open(path, QDate(2006, 2, 15));
        const bool closed = YearEndClose::AlreadyClosed(yearEnd());
        if (reportedClosed) {
            EXPECT_TRUE(closed);
        }
        if (closed) {
            ++killedAfterCommit;
            maxDelayUs = std::max(maxDelayUs * 3 / 4, 500);
            if (closedBooks.isEmpty())
                closedBooks = openingBalances();
            EXPECT_EQ(openingBalances(), closedBooks);
            EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM Transactions WHERE TDate <= #02/28/2006#")), QStringList());
            frmYearEnd again;
            again.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
            EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("A yearend has already been done on this date"));
        } else {
            ++killedBeforeCommit;
            EXPECT_EQ(snapshot(), untouched);
            // The retry is not refused, whatever the killed run left of its copy.
            frmYearEnd again;
            m_boxes.answerMsgBox(BoxCodes::Yes);
            EXPECT_THROW(again.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click(), ProgramEnded);
            // A copy the killed run finished is kept; the retry's own then has a name of its own.
            EXPECT_TRUE(m_boxes.prompts().last().startsWith(QStringLiteral("Yearend completed successfully")));
            EXPECT_TRUE(YearEndClose::AlreadyClosed(yearEnd()));
            if (closedBooks.isEmpty())
                closedBooks = openingBalances();
            EXPECT_EQ(openingBalances(), closedBooks);
        }
        MainDatabase->Close();
    }
    // The root takes its -500.00 and the year's surplus of 3,075.00.
    EXPECT_EQ(closedBooks, (QStringList{"001.000|-3575.00|2006-03-01", "002.001|3075.00|2006-03-01"}))
        << closedBooks.join(u',').toStdString();
    // The kills must have met both sides of the commit, or the test showed little.
    EXPECT_GT(killedBeforeCommit, 0);
    RecordProperty("killedBeforeCommit", killedBeforeCommit);
    RecordProperty("killedAfterCommit", killedAfterCommit);
    TemplateDatabase::open(path, QDate(2006, 2, 15));
}

} // namespace
