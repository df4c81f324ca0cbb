#include "ContributionsFixture.h"

#include "foundation/preview/frmReport.h"
#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"

#include <QDir>
#include <QTest>

namespace {

// Pictures for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the tests do nothing.
class ContributionsScreenshots : public ContributionsFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    }

    void grabPreview(const QString& file)
    {
        frmReport::setShowHook([this, file](frmReport& preview, bool) {
            preview.resize(1200, 780);
            preview.show();
            QTest::qWait(300);
            preview.grab().save(m_out.filePath(file));
        });
    }

    QDir m_out;
};

TEST_F(ContributionsScreenshots, StatementWithPromises)
{
    pick({QStringLiteral("A1"), QStringLiteral("B2")});
    grabPreview(QStringLiteral("member-statement.png"));
    ReportOptions o = yearOptions();
    o.summary2 = 1;
    frmReport preview;
    MemberStatementReport::Print(o, preview);
    frmReport::setShowHook({});
}

TEST_F(ContributionsScreenshots, RegisterPage)
{
    pick({QStringLiteral("A1")});
    grabPreview(QStringLiteral("contributions-register.png"));
    frmReport preview;
    ContributionsRegisterReport::Print(preview);
    frmReport::setShowHook({});
}

} // namespace
