/*
 * Saves screenshots of the export window and of the two ward reports run on the ward books, into
 * the fixture's output directory.
 */
#include "Screenshots.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "reports/export/frmExport.h"
#include "reports/wards/WardContributionReport.h"
#include "reports/wards/WardIncomeReport.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using WardsScreenshots = Screenshots<WardsFixture>;

TEST_F(WardsScreenshots, ExportWindowBothPages)
{
    frmExport dlg;
    dlg.show();
    auto* from = dlg.findChild<QListWidget*>(QStringLiteral("lstFrom"));
    // Selects five rows of lstFrom in turn and clicks cmdPic0 after each one.
    for (int entry : {0, 2, 13, 16, 19}) {
        from->setCurrentRow(entry);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdPic0")), Qt::LeftButton);
    }
    // The waits let the window handle the clicks and repaint before grab() takes the picture.
    QTest::qWait(100);
    dlg.grab().save(m_out.filePath(QStringLiteral("frmExport-fields.png")));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QTest::qWait(100);
    dlg.grab().save(m_out.filePath(QStringLiteral("frmExport-transactions.png")));
}

TEST_F(WardsScreenshots, WardContributionStatementInThePreview)
{
    // grabPreview is called first so that it is in place when Print shows the preview; level 1 and
    // account 003.001 choose the statement shown.
    grabPreview(QStringLiteral("ward-contributions.png"), QSize(1100, 760));
    ReportOptions options;
    options.dateFrom = QDate(2024, 3, 1);
    options.dateTo = QDate(2025, 2, 28);
    options.filter = QStringLiteral("*");
    options.level = 1;
    options.accounts = {QStringLiteral("003.001")};
    frmReport preview;
    WardContributionReport::Print(options, preview);
}

// Nothing matching: the totals in the rows' size, the month captions whole.
TEST_F(WardsScreenshots, EmptyWardIncomeStatement)
{
    // The show hook runs when the preview is shown and saves its document as the image; filter Z
    // matches none of the wards in the books, so the page is the empty statement.
    frmReport::setShowHook([this](frmReport& preview, bool) {
        savePage(preview.vp().Document(), QStringLiteral("ward-income-empty.png"));
    });
    ReportOptions options;
    options.dateFrom = QDate(2024, 3, 1);
    options.dateTo = QDate(2025, 2, 28);
    options.filter = QStringLiteral("Z");
    frmReport preview;
    WardIncomeReport::Print(options, preview);
}

} // namespace
