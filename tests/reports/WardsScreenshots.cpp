#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "reports/export/frmExport.h"
#include "reports/wards/WardContributionReport.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Pictures for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the tests do nothing.
class WardsScreenshots : public WardsFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    }

    QDir m_out;
};

TEST_F(WardsScreenshots, ExportWindowBothPages)
{
    frmExport dlg;
    dlg.show();
    auto* from = dlg.findChild<QListWidget*>(QStringLiteral("lstFrom"));
    for (int entry : {0, 2, 13, 16, 19}) {
        from->setCurrentRow(entry);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdPic0")), Qt::LeftButton);
    }
    QTest::qWait(100);
    dlg.grab().save(m_out.filePath(QStringLiteral("frmExport-fields.png")));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QTest::qWait(100);
    dlg.grab().save(m_out.filePath(QStringLiteral("frmExport-transactions.png")));
}

TEST_F(WardsScreenshots, WardContributionStatementInThePreview)
{
    frmReport::setShowHook([this](frmReport& preview, bool) {
        preview.resize(1100, 760);
        preview.show();
        QTest::qWait(300);
        preview.grab().save(m_out.filePath(QStringLiteral("ward-contributions.png")));
    });
    ReportOptions options;
    options.dateFrom = QDate(2024, 3, 1);
    options.dateTo = QDate(2025, 2, 28);
    options.filter = QStringLiteral("*");
    options.level = 1;
    options.accounts = {QStringLiteral("003.001")};
    frmReport preview;
    WardContributionReport::Print(options, preview);
    frmReport::setShowHook({});
}

} // namespace
