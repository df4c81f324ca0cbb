#include "ChartFixture.h"
#include "MainWindowStandIn.h"

#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccountBudget.h"
#include "ledger/ui/frmAccounts.h"
#include "ledger/ui/frmPickAccount.h"
#include "ledger/ui/frmStartBalance.h"

#include <QDir>
#include <QTest>
#include <QTreeWidget>
#include <string>

namespace {

// A picture of the chart for a person to look at: set VP_SCREENSHOT_DIR and run under a real
// display (xvfb-run). Without it the test does nothing.
class ChartScreenshot : public ChartFixture
{
protected:
    static void select(frmAccounts& chart, const char* accNo)
    {
        auto* tree = chart.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
        tree->expandAll();
        for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (AccountTree::Key(n) == AccountTree::KeyOf(QString::fromLatin1(accNo)))
                tree->setCurrentItem(n);
    }
};

TEST_F(ChartScreenshot, SmallChart)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    smallChart();
    post(QStringLiteral("R"), QStringLiteral("002.001"), QStringLiteral("18250.75"));
    post(QStringLiteral("R"), QStringLiteral("003.001"), QStringLiteral("-14250.75"));
    post(QStringLiteral("C"), QStringLiteral("004.001"), QStringLiteral("1375.40"));
    addBudget(QStringLiteral("003.001"), 0, QStringLiteral("-180000"));
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    const char* shots[][2] = {{"003.001", "frmAccounts-income"},
                              {"002.001", "frmAccounts-bank"},
                              {"002.000", "frmAccounts-group"},
                              {"003.000", "frmAccounts-incomegroup"}};
    for (const auto& s : shots) {
        frmAccounts chart;
        chart.setAttribute(Qt::WA_DeleteOnClose, false);
        chart.resize(820, 480);
        chart.show();
        select(chart, s[0]);
        QTest::qWait(200);
        chart.grab().save(out.filePath(QString::fromLatin1(s[1]) + QStringLiteral(".png")));
    }
    // Add Group from an income-and-expenditure group shows the group pane alone.
    {
        frmAccounts chart;
        chart.setAttribute(Qt::WA_DeleteOnClose, false);
        chart.resize(820, 480);
        chart.show();
        select(chart, "003.001");
        QTest::qWait(200); // the window's activation shows the selected node first
        chart.AddNewGroup();
        QTest::qWait(200);
        chart.grab().save(out.filePath(QStringLiteral("frmAccounts-addgroup.png")));
    }
    // The same inside the main window at its default size, as the program opens it.
    for (const auto& s : shots) {
        MainWindowStandIn main;
        auto* chart = new frmAccounts;
        modCommon::ShowChild(chart);
        select(*chart, s[0]);
        QTest::qWait(200);
        main.grab().save(out.filePath(QString::fromLatin1(s[1]) + QStringLiteral("-default.png")));
    }
}

// The chart's dialogs at the size they open with: nothing cut off at their edges.
TEST_F(ChartScreenshot, Dialogs)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    smallChart();
    const QDir out(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    auto save = [&out](QWidget& w, const char* name) {
        w.show();
        QTest::qWait(200);
        w.grab().save(out.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    for (int language : {0, 1}) {
        AppLanguage.setLanguage(language);
        const char* suffix = language == 0 ? "-af" : "-en";
        frmStartBalance start;
        start.setAccNo(QStringLiteral("002.001"));
        save(start, (std::string("frmStartBalance") + suffix).c_str());
        frmAccountBudget budget;
        budget.setAccNo(QStringLiteral("003.001"));
        save(budget, (std::string("frmAccountBudget") + suffix).c_str());
        frmPickAccount picker;
        save(picker, (std::string("frmPickAccount") + suffix).c_str());
    }
}

} // namespace
