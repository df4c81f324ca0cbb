#include "DocumentsFixture.h"

#include "foundation/preview/frmReport.h"
#include "platform/report/view/ReportPreview.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptListReport.h"

#include <QDir>
#include <QTest>

namespace {

// Pictures for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the test does nothing.
class DocumentListsScreenshots : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    }
};

TEST_F(DocumentListsScreenshots, ReceiptListWithDetailAndItsSummary)
{
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    frmReport::setShowHook([&out](frmReport& preview, bool) {
        preview.resize(900, 1000);
        preview.show();
        QTest::qWait(300);
        preview.grab().save(out.filePath(QStringLiteral("receipt-list.png")));
        preview.preview()->showPage(preview.vp().PageCount());
        QTest::qWait(300);
        preview.grab().save(out.filePath(QStringLiteral("receipt-list-summary.png")));
    });
    frmReport preview;
    ReceiptListReport::Print(june(2, 1), preview);
    frmReport::setShowHook({});
}

TEST_F(DocumentListsScreenshots, JournalList)
{
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    frmReport::setShowHook([&out](frmReport& preview, bool) {
        preview.resize(1100, 800);
        preview.show();
        QTest::qWait(300);
        preview.grab().save(out.filePath(QStringLiteral("journal-list.png")));
    });
    frmReport preview;
    JournalListReport::Print(june(), preview);
    frmReport::setShowHook({});
}

} // namespace
