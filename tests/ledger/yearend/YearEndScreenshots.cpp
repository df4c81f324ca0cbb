/*
 * Writes pictures of the year-end dialog and of a printed receipt into the folder named by
 * VP_SCREENSHOT_DIR, once for each of two languages. A generated logo is saved there first and set
 * as the ReceiptFile option before any receipt is printed. Each receipt is then painted from its
 * report document into an image.
 */
#include "BooksFixture.h"

#include "foundation/Globals.h"
#include "foundation/printout/ReportResult.h"
#include "ledger/clsTransaction.h"
#include "ledger/yearend/ui/frmYearEnd.h"
#include "platform/report/ReportPainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Pictures of the dialog and of a receipt for a person to look at: set VP_SCREENSHOT_DIR and
// run under a real display (xvfb-run). Without it the test does nothing.
TEST_F(BooksFixture, YearEndScreenshots)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    QImage logo(600, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    logo.save(out.filePath(QStringLiteral("logo.png")));
    AppOptions.Item(QStringLiteral("ReceiptFile")).setOptValue(out.filePath(QStringLiteral("logo.png")));
    // Language 1 is drawn first, then language 0, and the file-name suffix keeps the two sets of
    // pictures apart.
    for (int language : {1, 0}) {
        AppLanguage.setLanguage(language);
        const QString suffix = language == 0 ? QStringLiteral("-af.png") : QStringLiteral("-en.png");
        frmYearEnd form;
        form.show();
        // The wait gives the shown form time to lay out and paint before it is grabbed.
        QTest::qWait(200);
        form.grab().save(out.filePath(QStringLiteral("frmYearEnd") + suffix));

        clsTransaction receipt;
        receipt.Clear();
        receipt.setTType(QStringLiteral("R"));
        receipt.setTDate(QDate(2006, 2, 28));
        receipt.setDocNo(QStringLiteral("501"));
        receipt.setTDetail(QStringLiteral("J Smit"));
        receipt.setNotes(QStringLiteral("Building fund"));
        // The three lines sum to nothing: 150.50 less 100 and 50.50.
        receipt.Lines().Add(QStringLiteral("002.001"), money("150.50"));
        receipt.Lines().Add(QStringLiteral("004.001"), money("-100"));
        receipt.Lines().Add(QStringLiteral("004.002"), money("-50.50"));
        const std::optional<PrintedReport> printed = receipt.ReceiptPrintout();
        ASSERT_TRUE(printed);
        const ReportDocument& doc = printed->document;
        // The image is a fifteenth of the page size each way, and the painter is scaled to match,
        // so the whole page fits. For example, a page 9000 units wide gives a 600-pixel image.
        QImage page(int(doc.pages[0].width / 15), int(doc.pages[0].height / 15), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(1.0 / 15, 1.0 / 15);
        ReportPainter::paintPage(painter, doc, 0);
        painter.end();
        page.save(out.filePath(QStringLiteral("receipt") + suffix));
    }
}

} // namespace
