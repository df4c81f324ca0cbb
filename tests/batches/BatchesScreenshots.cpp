/*
 * Builds a small set of books and three batches, then opens the batch manager, the batch
 * transaction entry, the two run dialogs and the report previews, saving a PNG of each into
 * VP_SCREENSHOT_DIR for a person to look at. fillBatches writes accounts, a member and batch rows,
 * then enters cheque, receipt and journal transactions into batch 1 through clsTransaction and
 * untags three of them. Each test skips when the directory variable is unset and creates a
 * BatchFixture before filling. The run test passes both the run report and the printout through
 * one lambda that names the files by the order it receives them.
 */
#include "BatchFixture.h"
#include "ScriptedDialogue.h"

#include "batches/BatchPrintout.h"
#include "batches/BatchRun.h"
#include "batches/ui/BatchRunShown.h"
#include "batches/ui/frmBatches.h"
#include "batches/ui/frmPostBatch.h"
#include "batches/ui/frmPostBatchDO.h"
#include "entry/ui/frmBatchTransaction.h"
#include "foundation/Globals.h"
#include "foundation/forms/RowColors.h"
#include "foundation/preview/frmReport.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportPainter.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void exec(const QString& sql, const QVariantList& parameters = {})
{
    // dbFailOnError makes a failing statement report its error instead of passing quietly.
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

// A batch transaction of the type: the main line on the bank, the splits (account, amount) on the other side.
void enter(const QString& type, const QString& docNo, const QString& detail, const QString& memberNo, const QString& wyk,
           const std::vector<std::pair<QString, QString>>& splits)
{
    clsTransaction t;
    t.Clear();
    // Every transaction entered here goes into batch 1.
    t.setBatchNo(QStringLiteral("1"));
    t.setTType(type);
    t.setDocNo(docNo);
    t.setTDetail(detail);
    t.setLidNr(memberNo);
    t.setWyk(wyk);
    // Only type "R" counts as a receipt; cheques and journals take the other signs.
    const bool receipt = type == QLatin1String("R");
    Currency total;
    for (const auto& s : splits)
        total += *Currency::parse(s.second);
    // The bank line on 005.012 carries the splits' total with one sign and each split the
    // opposite, so the lines sum to zero: splits 400.00 and 100.00 on a receipt give +500.00 on
    // the bank and -400.00 and -100.00 on the splits.
    t.Lines().Add(QStringLiteral("005.012"), receipt ? total : -total);
    for (const auto& s : splits)
        t.Lines().Add(s.first, receipt ? -*Currency::parse(s.second) : *Currency::parse(s.second));
    // A failed save ends only this call, as a fatal assertion in a void helper.
    ASSERT_TRUE(t.BatchSave().done());
}

// Three batches, the first holding cheques, receipts and a journal, some of them untagged.
void fillBatches()
{
    // Sets the global row colours and the working calendar, with month 3 as the first of the
    // financial year and a fixed current date, before any window is built.
    RowColorA = QColor(0xE0, 0xFF, 0xFF);
    RowColorB = Qt::white;
    WorkCalendar.setFirstMonthOfFinYear(3);
    WorkCalendar.setCurrentDate(QDate(2024, 5, 15));

    {
        TestBooks books;
        for (TestBooks::Account a : std::initializer_list<TestBooks::Account>{
                 {.accNo = "005.012", .name = "Bank current account"},
                 {.accNo = "003.001", .name = "Offerings"},
                 {.accNo = "003.002", .name = "Thanksgiving"},
                 {.accNo = "003.003", .name = "Building fund"},
                 {.accNo = "004.001", .name = "Electricity"},
                 {.accNo = "004.002", .name = "Minister's stipend"},
                 {.accNo = "004.003", .name = "Insurance"},
                 {.accNo = "004.004", .name = "Cleaning"},
             }) {
            a.numbered = false;
            books.addAccount(a);
        }
        books.addMember({.memberNo = "1024", .name = "Botha, Anna", .ward = "Wyk 4", .bankAccountName = "A Botha",
                         .bankAccountNo = "4071234567", .bankBranchNo = "632005", .bankAccountType = "1"});
    }
    // Batches 1 and 3 carry a last-run date; batch 2 has none.
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, LastPost) VALUES ('1', 'Month-end payments', #04/30/2024#)"));
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('2', 'Weekly offerings')"));
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, LastPost) VALUES ('3', 'Quarterly insurance', #03/31/2024#)"));

    enter(QStringLiteral("C"), QStringLiteral("2301"), QStringLiteral("City of Pretoria"), QString(), QString(),
          {{QStringLiteral("004.001"), QStringLiteral("1845.60")}});
    enter(QStringLiteral("C"), QStringLiteral("2302"), QStringLiteral("Rev. J. Malan"), QString(), QString(),
          {{QStringLiteral("004.002"), QStringLiteral("18500.00")}});
    enter(QStringLiteral("C"), QStringLiteral("2303"), QStringLiteral("Santam"), QString(), QString(),
          {{QStringLiteral("004.003"), QStringLiteral("1210.00")}});
    enter(QStringLiteral("C"), QStringLiteral("2304"), QStringLiteral("Shine Cleaners"), QString(), QString(),
          {{QStringLiteral("004.004"), QStringLiteral("950.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Botha, Anna"), QStringLiteral("1024"), QStringLiteral("Wyk 4"),
          {{QStringLiteral("003.001"), QStringLiteral("400.00")}, {QStringLiteral("003.003"), QStringLiteral("100.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Coetzee, P"), QStringLiteral("1031"), QStringLiteral("Wyk 2"),
          {{QStringLiteral("003.001"), QStringLiteral("750.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Du Toit, M"), QStringLiteral("1045"), QStringLiteral("Wyk 1"),
          {{QStringLiteral("003.001"), QStringLiteral("300.00")}, {QStringLiteral("003.002"), QStringLiteral("50.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Erasmus, L"), QStringLiteral("1052"), QStringLiteral("Wyk 4"),
          {{QStringLiteral("003.001"), QStringLiteral("1200.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Fourie, K"), QStringLiteral("1060"), QStringLiteral("Wyk 3"),
          {{QStringLiteral("003.003"), QStringLiteral("250.00")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Greyling, S"), QStringLiteral("1077"), QStringLiteral("Wyk 2"),
          {{QStringLiteral("003.001"), QStringLiteral("650.00")}, {QStringLiteral("003.002"), QStringLiteral("150.00")}});
    enter(QStringLiteral("J"), QStringLiteral("J12"), QStringLiteral("Bank charges"), QString(), QString(),
          {{QStringLiteral("004.004"), QStringLiteral("85.40")}});
    enter(QStringLiteral("R"), QString(), QStringLiteral("Hugo, W"), QStringLiteral("1083"), QStringLiteral("Wyk 1"),
          {{QStringLiteral("003.001"), QStringLiteral("500.00")}});
    // Untagging after the saves leaves three of batch 1's transactions marked not to post.
    exec(QStringLiteral("UPDATE BatchTransactions SET Post = False WHERE TDetail IN ('Santam', 'Fourie, K', 'Hugo, W')"));
}

// A report page as the printer would have it, a fifteenth of its size in twips.
void savePage(const ReportDocument& doc, int page, const QString& file)
{
    // Page sizes are in twips; dividing by 15 sizes the image, and scaling the painter by 1/15
    // lets it draw in twips onto it. A page 12240 twips wide gives an 816-pixel image.
    QImage image(int(doc.pages[std::size_t(page)].width / 15), int(doc.pages[std::size_t(page)].height / 15),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / 15, 1.0 / 15);
    ReportPainter::paintPage(painter, doc, page);
    painter.end();
    image.save(file);
}

// The run dialog of batch 1 as it opens.
void grabRunDialog(frmPostBatch& dialog, const QString& batchName, const QString& file)
{
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(batchName);
    dialog.show();
    // Pending events are processed so the shown dialog has painted before grab.
    QApplication::processEvents();
    dialog.grab().save(file);
}

} // namespace

// Pictures of the windows for a person to look at: set VP_SCREENSHOT_DIR to a folder.
TEST(BatchesScreenshots, ManagerAndBatchTransaction)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir dir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    BatchFixture fixture;
    ScriptedDialogue boxes;
    fillBatches();
    {
        frmBatches manager;
        // manager lives on the stack, so a close must not delete it.
        manager.setAttribute(Qt::WA_DeleteOnClose, false);
        manager.resize(900, 560);
        manager.show();
        manager.findChild<DataControl*>(QStringLiteral("datBatches"))->FindFirst(QStringLiteral("BatchNo = '1'"));
        // Batch 1 is made current and a grid cell selected so that the picture shows a selection.
        manager.findChild<DataGrid*>(QStringLiteral("tdbGrid"))->setCurrentCell(4, 5);
        QApplication::processEvents();
        manager.grab().save(dir.filePath(QStringLiteral("frmBatches.png")));
    }

    // Two pledges for member 1024 are added before the entry window opens and cmdPromises is
    // pressed.
    TestBooks()
        .addPledge({.memberNo = "1024", .accNo = "003.001", .months = {TestBooks::Amount(), {}, "400"}})
        .addPledge({.memberNo = "1024", .accNo = "003.003", .months = {TestBooks::Amount(), {}, "100"}});
    frmBatchTransaction entry;
    entry.setTType(QStringLiteral("R"));
    entry.setBatchNo(QStringLiteral("1"));
    entry.setMode(frmBatchTransaction::NewMode);
    entry.setControlAcc(QStringLiteral("005.012"));
    entry.show();
    entry.findChild<QLineEdit*>(QStringLiteral("txtMemberNo"))->setText(QStringLiteral("1024"));
    entry.findChild<QLineEdit*>(QStringLiteral("txtDetail"))->setText(QStringLiteral("Botha, Anna"));
    entry.findChild<QPushButton*>(QStringLiteral("cmdPromises"))->click();
    QApplication::processEvents();
    entry.grab().save(dir.filePath(QStringLiteral("frmBatchTransaction.png")));
}

TEST(BatchesScreenshots, RunDialogRunReportAndPrintout)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir dir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    BatchFixture fixture;
    ScriptedDialogue boxes;
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    fillBatches();

    frmPostBatch dialog;
    grabRunDialog(dialog, QStringLiteral("Month-end payments"), dir.filePath(QStringLiteral("frmPostBatch.png")));

    int shown = 0;
    const auto shoot = [&dir, &shown](PrintedReport printed) {
        // The first report received is named batch-run and every later one batch-printout.
        const QString name = shown++ == 0 ? QStringLiteral("batch-run") : QStringLiteral("batch-printout");
        frmReport preview(std::move(printed));
        preview.resize(1000, 760);
        preview.show();
        // The wait lets the preview lay out and paint before it is grabbed.
        QTest::qWait(300);
        preview.grab().save(dir.filePath(name + QStringLiteral("-preview.png")));
        // Besides the preview window, the first page is saved at a fifteenth of its size in twips.
        savePage(preview.document(), 0, dir.filePath(name + QStringLiteral("-page1.png")));
    };
    // The run takes its options from the dialog as it opened.
    BatchRun run(dialog.RunOptions());
    BatchRunShown::Show(run.Run(), shoot);
    ReportResult printout = BatchPrintout::Print(QStringLiteral("1"));
    ASSERT_TRUE(printout.hasDocument());
    shoot(std::move(printout.printed()));
    // Two means Show passed exactly one report to shoot, and the printout was the second.
    EXPECT_EQ(shown, 2);
}

TEST(BatchesScreenshots, DebitOrderRunDialog)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir dir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    BatchFixture fixture;
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    fillBatches();

    frmPostBatchDO dialog;
    // frmPostBatchDO is passed where a frmPostBatch& is taken, so the same helper shoots the
    // debit-order dialog for batch 1.
    grabRunDialog(dialog, QStringLiteral("Month-end debit orders"), dir.filePath(QStringLiteral("frmPostBatchDO.png")));
}
