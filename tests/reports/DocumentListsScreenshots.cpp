#include "DocumentsFixture.h"
#include "Screenshots.h"

#include "foundation/preview/frmReport.h"
#include "platform/report/view/ReportPreview.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptListReport.h"

#include <QDir>
#include <QTest>

namespace {

using DocumentListsScreenshots = Screenshots<DocumentsFixture>;

TEST_F(DocumentListsScreenshots, ReceiptListWithDetailAndItsSummary)
{
    frmReport::setShowHook([this](frmReport& preview, bool) {
        preview.resize(900, 1000);
        preview.show();
        QTest::qWait(300);
        preview.grab().save(m_out.filePath(QStringLiteral("receipt-list.png")));
        preview.preview()->showPage(preview.vp().PageCount());
        QTest::qWait(300);
        preview.grab().save(m_out.filePath(QStringLiteral("receipt-list-summary.png")));
    });
    frmReport preview;
    ReceiptListReport::Print(june(2, 1), preview);
}

TEST_F(DocumentListsScreenshots, JournalList)
{
    grabPreview(QStringLiteral("journal-list.png"), QSize(1100, 800));
    frmReport preview;
    JournalListReport::Print(june(), preview);
}

} // namespace
