#include "AdminFixture.h"

#include "foundation/Globals.h"
#include "foundation/admin/frmOptions.h"
#include "foundation/admin/frmUsers.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Pictures of the windows for a person to look at: set VP_SCREENSHOT_DIR and run under a real
// display (xvfb-run). Without it the test does nothing.
class AdminScreenshots : public AdminFixture
{
protected:
    static void grab(QWidget& w, const QString& name)
    {
        w.show();
        QTest::qWait(200);
        w.grab().save(QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR")).filePath(name + QStringLiteral(".png")));
    }
};

TEST_F(AdminScreenshots, EachWindow)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    for (int language : {1, 0}) {
        AppLanguage.setLanguage(language);
        const QString suffix = language == 0 ? QStringLiteral("-af") : QStringLiteral("-en");
        {
            frmUsers users;
            grab(users, QStringLiteral("frmUsers") + suffix);
        }
        frmOptions options;
        auto* tabs = options.findChild<QTabWidget*>(QStringLiteral("SSTab"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            grab(options, QStringLiteral("frmOptions-%1").arg(i) + suffix);
        }
    }
}

} // namespace
