/*
 * Tests how the reconciliation report is drawn, how it is saved as a .rcs file at completion, how
 * files that could not be placed wait in PendingReconReports, and how the reprint dialog lists
 * saved reports. ReconReportTest fixes the working date at 15/03/2024, draws reports straight
 * through ReconReport::Draw, and flattens the body into text lines and '|'-joined table rows;
 * completeThroughTheWindow drives the real window to completion. ReconReportFileTest runs
 * ReconReportFile's Prepare, Record inside a transaction and PutInPlace in that order, and uses
 * ReconRecovery for reports left waiting. ReprintTest creates empty files with report-like names
 * and reads the dialog's list.
 */
#include "ReconFixture.h"
#include "ReportDump.h"
#include "ReportPages.h"
#include "UnreadableTables.h"

#include "entry/ReconRecovery.h"
#include "entry/ReconReport.h"
#include "entry/ReconReportFile.h"
#include "entry/Reconciliation.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmReconReprint.h"
#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/db/Database.h"
#include "platform/report/ReportItem.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

Currency money(const char* text)
{
    // The parse result is dereferenced without a check, so only amounts known to be valid may be
    // passed.
    return *Currency::parse(QString::fromLatin1(text));
}

class ReconReportTest : public ReconFixture
{
protected:
    // The working date 15/03/2024 is what the report prints on its account balance line.
    ReconReportTest() { WorkCalendar.setCurrentDate(QDate(2024, 3, 15)); }

    // Draws the report of Bank as completion would, without the window.
    ReportDocument draw(Currency opening, Currency closing)
    {
        Printout out;
        // A fresh Reconciliation supplies the account balance at the statement date; in the
        // sections test that is 500 + 100 - 30 - 20 - 5 = 545.
        Reconciliation recon(Bank);
        recon.setStatementDate(statementDate());
        ReconReport::Draw(out, {Bank, statementDate(), opening, closing, recon.CurrentBalance(),
                                WorkCalendar.CurrentDate()});
        // The page header is kept separately for the title checks.
        m_header = out.vp().Header();
        return out.vp().Document();
    }
    // Body texts and table rows in drawing order; a row as "a|b|c", its table's header row
    // marked "H:".
    static QStringList body(const ReportDocument& doc)
    {
        QStringList out;
        // -1 means no table row is open; a non-blank text closes the current row.
        int row = -1;
        for (const ReportPage& page : doc.pages) {
            for (const ReportItem& item : page.items) {
                if (item.role != ReportItem::Body)
                    continue;
                // Blank texts are skipped and leave any open row as it is.
                if (item.kind == ReportItem::Text && !item.text.trimmed().isEmpty()) {
                    out << item.text;
                    row = -1;
                } else if (item.kind == ReportItem::Cell) {
                    // A cell of a new row starts a new line, marked H: for a header row; a cell of
                    // the same row is appended after '|'. Empty cells still add a field, which
                    // gives rows such as ||||1,234.50.
                    if (item.row != row) {
                        out << (item.headerRow ? QStringLiteral("H:") : QString());
                        row = item.row;
                    } else {
                        out.back() += u'|';
                    }
                    out.back() += item.text;
                }
            }
        }
        return out;
    }
    static QStringList allTexts(const ReportDocument& doc)
    {
        QStringList out;
        // Texts of every page in page order, including the page-number footer that the completion
        // test looks for.
        for (int p = 0; p < doc.pageCount(); ++p)
            out << doc.texts(p);
        return out;
    }
    // Completes Bank's reconciliation through the window with D100 and D1 ticked.
    void completeThroughTheWindow(const QString& statementNo = QStringLiteral("S-18"))
    {
        // openRecon answers the window's first question Yes.
        frmRecon* form = openRecon();
        form->findChild<QLineEdit*>(QStringLiteral("txtStatementNo"))->setText(statementNo);
        toTicking(*form, Currency(), money("585"));
        tickRow(*form, QStringLiteral("D100"));
        tickRow(*form, QStringLiteral("D1"));
        // The forward press on the ticking page completes the reconciliation, which saves the
        // report and shows its preview.
        form->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        settle();
    }

    // The header row of every table in the body, as body() renders it.
    const QString header = QStringLiteral("H:Date|Doc No|Detail|Debit|Credit");
    const QString titleLine = QStringLiteral("Reconciliation report - 31/01/2024    (005.012 Bank)");
    QString m_header;
};

TEST_F(ReconReportTest, AReportWithoutItemsHasTheHeadingsAndTablesInOrder)
{
    smallBooks();
    // The closing balance -1234.5 appears as 1,234.50 in the fifth field, the credit column; the
    // zero opening appears as 0.00 in the debit column.
    const ReportDocument doc = draw(Currency(), money("-1234.5"));
    EXPECT_EQ(body(doc), (QStringList{QStringLiteral("Bank statement"), header,
                                      QStringLiteral("||Opening balance on bankstatement|0.00|"),
                                      QStringLiteral("Closing balance on bankstatement"), header,
                                      QStringLiteral("||||1,234.50"), QStringLiteral("Account"), header,
                                      QStringLiteral("15/03/2024||Closing balance in Account|0.00|")}));
    // The page header is the congregation title and the report title joined by CR LF.
    EXPECT_EQ(m_header, CongregationTitle + QStringLiteral("\r\nReconciliation report - 31/01/2024    (005.012 Bank)"));
}

TEST_F(ReconReportTest, SectionsListTheTickedAndOutstandingLinesAndItems)
{
    reconBooks();
    // B30 has C30's date and is expected before it, so rows of one date are ordered by document
    // number.
    TestBooks().addTransaction(posted({.tNo = "6", .date = QDate(2024, 1, 10), .type = "C", .docNo = "B30",
                                       .detail = "Same day, earlier number", .status = "C", .lines = {{Bank, "-5"}}}));
    Reconciliation recon(Bank);
    // LoadPrevTrans turns the previous-year items into OLD placeholder transactions, which the
    // updates below tick and untick directly.
    recon.LoadPrevTrans();
    // D1 ticked; C9 ticked and unticked again.
    exec(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE DocNo = 'D1' AND TNo Like 'OLD*'"));
    exec(QStringLiteral("UPDATE Transactions SET Status = '' WHERE DocNo = 'C9' AND TNo Like 'OLD*'"));
    const ReportDocument doc = draw(money("10"), money("20"));
    // Ticked lines up to 31/01 are listed as cleared and ticked items in their own section dated
    // 01/01/1900; unticked lines and items are listed as uncleared; the account line shows 545.
    EXPECT_EQ(body(doc),
              (QStringList{QStringLiteral("Bank statement"), header, QStringLiteral("||Opening balance on bankstatement|10.00|"),
                           QStringLiteral("Cleared transactions"), header,
                           QStringLiteral("10/01/2024|B30|Same day, earlier number||5.00"),
                           QStringLiteral("10/01/2024|C30|Cheque ticked||30.00"),
                           QStringLiteral("Cleared transactions from previous year"), header,
                           QStringLiteral("01/01/1900|D1|Old deposit|40.00|"),
                           QStringLiteral("Closing balance on bankstatement"), header, QStringLiteral("|||20.00|"),
                           QStringLiteral("Uncleared transactions"), header, QStringLiteral("05/01/2024|D100|Deposit|100.00|"),
                           QStringLiteral("20/01/2024|C20|Cheque unticked||20.00"),
                           QStringLiteral("Uncleared transactions from previous year"), header,
                           QStringLiteral("01/01/1900|C9|Old cheque||15.00"), QStringLiteral("Account"), header,
                           QStringLiteral("15/03/2024||Closing balance in Account|545.00|")}))
        << "D50, ticked but after the statement, is not listed; the account balance is the books at 31/01";
}

// Every section with its rows, an item whose detail holds a "|", and the balances on both
// sides, compared whole with the expected document.
TEST_F(ReconReportTest, ReconReportGolden)
{
    // A fixed clock, so the drawing date printed in the report matches the stored document.
    const FixedClock clock(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
    reconBooks();
    TestBooks().addTransaction(posted({.tNo = "6", .date = QDate(2024, 1, 10), .type = "C", .docNo = "B30",
                                       .detail = "Bank charges | January", .status = "C", .lines = {{Bank, "-5"}}}));
    Reconciliation recon(Bank);
    recon.LoadPrevTrans();
    exec(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE DocNo = 'D1' AND TNo Like 'OLD*'"));
    // Compared whole with the stored document ReconReportEverySection; the '|' inside B30's detail
    // must stay part of the text.
    ExpectGoldenDocument(draw(money("1234.5"), money("-20")), QStringLiteral("ReconReportEverySection"));
}

TEST_F(ReconReportTest, CompletionSavesTheReportWithoutPageNumbersAndShowsItNumbered)
{
    reconBooks();
    completeThroughTheWindow();
    // Completion shows exactly one preview.
    ASSERT_EQ(m_previews.shown().size(), 1u);
    const ReportDocument& shown = m_previews.shown()[0].document;
    const QStringList shownTexts = allTexts(shown);
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("Page 1 of 1"))) << shownTexts.join(u',').toStdString();
    // The statement number S-18 typed in the window appears in no text of the preview.
    EXPECT_TRUE(shownTexts.filter(QStringLiteral("S-18")).isEmpty()) << "the statement number is printed nowhere";
    EXPECT_EQ(ReportPages::headerTexts(shown, 0), (QStringList{CongregationTitle, titleLine})) << "one title line";

    VSPrinter loaded;
    // The saved file is named after the statement date and the account, 20240131.005.012.rcs, in
    // the program folder.
    ASSERT_TRUE(loaded.LoadDoc(m_folder.filePath(QStringLiteral("20240131.005.012.rcs")), false));
    QStringList withoutNumbers = shownTexts;
    // The saved document must equal the shown one except for the removed page-number text.
    withoutNumbers.removeAll(QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(allTexts(loaded.Document()), withoutNumbers);
    // The footer date comes from ProgramServices::now, not from the working date.
    const QString drawn = ProgramServices::now().date().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(allTexts(loaded.Document()).filter(drawn).isEmpty()) << "the footer keeps the drawing date";
}

TEST_F(ReconReportTest, ASecondCompletionForTheSameDateLeavesOneFileWithTheLaterReport)
{
    reconBooks();
    completeThroughTheWindow(QStringLiteral("First"));
    // The next statement of the same date: everything up to it is reconciled now.
    exec(QStringLiteral("UPDATE Accounts SET ClosingBalance = 0 WHERE AccNo = ?"), {Bank});
    frmRecon* form = openRecon();
    // The second completion closes at 565 with C20 ticked, and its report must replace the first
    // under the same name.
    toTicking(*form, Currency(), money("565"));
    tickRow(*form, QStringLiteral("C20"));
    form->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    settle();
    ASSERT_EQ(m_previews.shown().size(), 2u);
    // Exactly one .rcs file remains for 31/01, and it holds the later report's 565.00.
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("*.rcs")}), QStringList{QStringLiteral("20240131.005.012.rcs")});
    VSPrinter loaded;
    ASSERT_TRUE(loaded.LoadDoc(m_folder.filePath(QStringLiteral("20240131.005.012.rcs")), false));
    EXPECT_TRUE(allTexts(loaded.Document()).contains(QStringLiteral("565.00")));
    // The second preview still has a single title line under the congregation title.
    EXPECT_EQ(ReportPages::headerTexts(m_previews.shown()[1].document, 0), (QStringList{CongregationTitle, titleLine}))
        << "title lines do not stack";
}

// --- the saved report goes with the completion -------------------------------------------------

class ReconReportFileTest : public ReconReportTest
{
protected:
    // Counts reports that have been recorded but not yet written as files.
    static int waiting() { return scalar(QStringLiteral("SELECT Count(*) FROM PendingReconReports")).toInt(); }
    QString file() const { return m_folder.filePath(QStringLiteral("20240131.005.012.rcs")); }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Prepares and records the document inside a transaction that commits or not.
    static void completeWith(ReconReportFile& report, const QByteArray& document, bool commit)
    {
        // Prepare runs before the transaction opens; Record writes the waiting report inside it,
        // so a rollback drops it together with the rest.
        ASSERT_TRUE(report.Prepare(document)) << report.ErrorString().toStdString();
        TransactionScope scope(MainWorkspace);
        report.Record();
        if (commit)
            scope.Commit();
    }
};

TEST_F(ReconReportFileTest, APreparedReportTakesItsPlaceOnlyWithACommittedCompletion)
{
    {
        // Scoped so the report object is destroyed after the rollback; the checks below show that
        // nothing of its preparation remains.
        ReconReportFile report(m_folder.path(), QStringLiteral("20240131.005.012.rcs"));
        completeWith(report, "rolled back", false);
    }
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("*.rcs*")}), QStringList()) << "nothing is left behind";

    ReconReportFile report(m_folder.path(), QStringLiteral("20240131.005.012.rcs"));
    completeWith(report, "committed", true);
    // After the commit the document waits in the table, and the file does not exist until
    // PutInPlace runs.
    EXPECT_EQ(waiting(), 1) << "kept in the database until the file is in place";
    EXPECT_FALSE(QFile::exists(file()));
    ASSERT_TRUE(report.PutInPlace()) << report.ErrorString().toStdString();
    EXPECT_EQ(contents(file()), QByteArray("committed"));
    // Placing the file removes its waiting row.
    EXPECT_EQ(waiting(), 0);
}

// The file cannot take its place after the commit: the report waits in the database, and the
// next start or reconciliation puts it there, the later of two reports of one name last.
TEST_F(ReconReportFileTest, AReportThatCannotTakeItsPlaceAfterTheCommitIsPutThereLater)
{
    const QString folder = m_folder.path();
    ReconReportFile first(folder, QStringLiteral("20240131.005.012.rcs"));
    completeWith(first, "first report", true);
    ReconReportFile second(folder, QStringLiteral("20240131.005.012.rcs"));
    completeWith(second, "second report", true);
    ReconReportFile other(folder, QStringLiteral("20240229.005.012.rcs"));
    completeWith(other, "other report", true);
    // A folder in the way of the name makes the rename fail.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("20240131.005.012.rcs")));
    // Both reports with the 31/01 name fail and stay waiting, while the 29/02 one is placed, which
    // leaves 2.
    EXPECT_FALSE(first.PutInPlace());
    EXPECT_FALSE(first.ErrorString().isEmpty());
    EXPECT_FALSE(second.PutInPlace());
    EXPECT_TRUE(other.PutInPlace());
    EXPECT_EQ(waiting(), 2);

    // Recovery reports each name it still cannot place after 'Cannot save report' and keeps both
    // rows.
    const QString stillInTheWay = ReconRecovery::PutReportsInPlace();
    EXPECT_TRUE(stillInTheWay.startsWith(QStringLiteral("Cannot save report\r\n20240131.005.012.rcs: "))) << stillInTheWay.toStdString();
    EXPECT_EQ(waiting(), 2);

    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("20240131.005.012.rcs")));
    // With the way clear, both 31/01 reports are placed and the second report's text is the one
    // that remains.
    EXPECT_EQ(ReconRecovery::PutReportsInPlace(), QString());
    EXPECT_EQ(contents(file()), QByteArray("second report"));
    EXPECT_EQ(contents(m_folder.filePath(QStringLiteral("20240229.005.012.rcs"))), QByteArray("other report"));
    EXPECT_EQ(waiting(), 0);
}

// The names come from the file: a name that is not a report's own leads to no path.
TEST_F(ReconReportFileTest, AWaitingReportWithAForeignNameIsNeverWritten)
{
    // The waiting name points outside the folder; recovery returns no error and no file appears
    // one or two levels up.
    exec(QStringLiteral("INSERT INTO PendingReconReports (FileName, Document) VALUES ('../../evil.rcs', 'x')"));
    EXPECT_EQ(ReconRecovery::PutReportsInPlace(), QString());
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("../../evil.rcs"))));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("../evil.rcs"))));
}

// A damaged file met while the waiting reports are looked for is no report that cannot be saved
// yet: at the start of the program and when the saved reports are listed, the program ends.
TEST_F(ReconReportFileTest, ADamagedFileMetLookingForWaitingReportsEndsTheProgram)
{
    // The database is closed before its table is damaged and then reopened from the damaged file.
    MainDatabase->Close();
    DamageTable(m_db.path(), "PendingReconReports");
    TemplateDatabase::open(m_db.path(), QDate(2024, 3, 15));
    // The start-up path and the placing path each end the program by throwing ProgramEnded, after
    // one box each.
    EXPECT_THROW(ReconRecovery::AtStartUp(), ProgramEnded);
    EXPECT_THROW(ReconRecovery::PutReportsInPlace(), ProgramEnded);
    ASSERT_EQ(m_boxes.shown().size(), 2u) << m_boxes.prompts().join(u'/').toStdString();
    // Both boxes carry the same error prefix.
    for (const QString& prompt : m_boxes.prompts())
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Error 3343 - "))) << prompt.toStdString();
}

// --- reprint ----------------------------------------------------------------------------------

class ReprintTest : public ReconReportTest
{
protected:
    // Creates an empty file in the program folder; the listing goes by file name only.
    void touch(const QString& name)
    {
        QFile f(m_folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QStringList lines(frmReconReprint& dialog)
    {
        QStringList out;
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static void doubleClick(frmReconReprint& dialog, int row)
    {
        // Selects the row and emits the double-click signal directly.
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"));
        list->setCurrentRow(row);
        Q_EMIT list->itemDoubleClicked(list->item(row));
    }
};

TEST_F(ReprintTest, ListsOnlyWellFormedNamesInNameOrder)
{
    touch(QStringLiteral("20240229.005.012.rcs"));
    touch(QStringLiteral("20240131.005.001.rcs"));
    touch(QStringLiteral("notes.rcs"));
    touch(QStringLiteral("2024.rcs"));
    touch(QStringLiteral("20240131.005.001.txt"));
    frmReconReprint dialog;
    dialog.show();
    // Only names of the form date.account.rcs are listed, each as the account, two tabs and the
    // date as dd/MM/yyyy, in file-name order; notes.rcs, 2024.rcs and the .txt file are left out.
    EXPECT_EQ(lines(dialog), (QStringList{QStringLiteral("005.001\t\t31/01/2024"), QStringLiteral("005.012\t\t29/02/2024")}));
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(ReprintTest, WithoutSavedReportsTheMessageShowsWholeAndTheListIsEmpty)
{
    touch(QStringLiteral("notes.rcs"));
    frmReconReprint dialog;
    dialog.show();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    // The message text is shown whole, its '|' included.
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Geen verslae gestoor|No saved reports"));
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Exclamation);
    EXPECT_TRUE(lines(dialog).isEmpty());
    dialog.close();
    // Closing without choosing leaves Filename empty.
    EXPECT_TRUE(dialog.Filename().isEmpty());
}

TEST_F(ReprintTest, EnterChoosesTheLineAsADoubleClickDoes)
{
    touch(QStringLiteral("20240131.005.001.rcs"));
    touch(QStringLiteral("20240229.005.012.rcs"));
    frmReconReprint dialog;
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"));
    list->setFocus();
    list->setCurrentRow(1);
    // Return on the list chooses the current row, the 29/02 file, and hides the dialog.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Filename(), QStringLiteral("20240229.005.012.rcs"));
}

TEST_F(ReprintTest, ADoubleClickChoosesTheFileWhichLoadsAndClosingWithoutOneChoosesNone)
{
    reconBooks();
    completeThroughTheWindow();
    frmReconReprint dialog;
    dialog.show();
    // A double-click that carries no item must be ignored.
    Q_EMIT dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"))->itemDoubleClicked(nullptr);
    EXPECT_TRUE(dialog.isVisible()) << "no line chosen, nothing happens";
    doubleClick(dialog, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Filename(), QStringLiteral("20240131.005.012.rcs"));
    VSPrinter loaded;
    // The chosen name is relative to the program folder.
    EXPECT_TRUE(loaded.LoadDoc(ProgramServices::programFolder() + u'/' + dialog.Filename(), false));
    EXPECT_GE(loaded.PageCount(), 1);

    // Showing the dialog again and closing it clears the earlier choice.
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.Filename().isEmpty());
}

} // namespace
