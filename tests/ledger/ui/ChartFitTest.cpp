#include "CaseName.h"
#include "ChartFixture.h"
#include "MainWindowStandIn.h"

#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccounts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

struct FitCase
{
    const char* name;
    // The value given to AppLanguage.setLanguage; the cases use 1 and 0.
    int language;
    const char* accNo;
};

class ChartFit : public ChartFixture, public ::testing::WithParamInterface<FitCase>
{
protected:
    static void select(frmAccounts& chart, const QString& accNo)
    {
        auto* tree = chart.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
        for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
                tree->setCurrentItem(n);
    }

    // Every control of the chart that is seen lies inside the child-window area, is not squeezed
    // below the size its text needs, and every toolbar button is on the toolbar itself.
    static void expectEverythingFits(frmAccounts& chart, QWidget* viewport, const std::string& where)
    {
        // The viewport rectangle is in its own coordinates, so controls mapped into the viewport
        // compare with it directly.
        const QRect visible = viewport->rect();
        for (QWidget* w : chart.findChildren<QWidget*>()) {
            // Skips hidden widgets and those without a name or with the qt_ prefix, which Qt gives
            // its own internal widgets.
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
            EXPECT_TRUE(visible.contains(r)) << where << ": " << w->objectName().toStdString() << " at "
                                             << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                             << " outside " << visible.width() << "x" << visible.height();
            const bool textControl = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                     qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
            // Label2 is left out of the size check, though it still has to lie inside the area.
            if (textControl && w->objectName() != QLatin1String("Label2")) {
                // minimumSizeHint stands for the size the control's text needs.
                const QSize need = w->minimumSizeHint();
                EXPECT_GE(w->width(), need.width()) << where << ": " << w->objectName().toStdString() << " too narrow";
                EXPECT_GE(w->height(), need.height()) << where << ": " << w->objectName().toStdString() << " too low";
            }
        }
        auto* bar = chart.findChild<QToolBar*>(QStringLiteral("Toolbar"));
        // An action counts as on the toolbar only if the bar has a visible widget for it.
        for (QAction* a : bar->actions())
            EXPECT_TRUE(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible())
                << where << ": toolbar button " << a->objectName().toStdString() << " not on the toolbar";
    }
};

TEST_P(ChartFit, FitsTheMainWindowAtItsDefaultSize)
{
    const FitCase& c = GetParam();
    AppLanguage.setLanguage(c.language);
    smallChart();
    // A budget and a seven-digit posting give the panes long amounts to show.
    addBudget(QStringLiteral("003.001"), 0, QStringLiteral("-180000"));
    post(QStringLiteral("R"), QStringLiteral("002.001"), QStringLiteral("1218250.75"));
    MainWindowStandIn main;
    auto* chart = new frmAccounts;
    // ShowChild places the chart in a child window, and deleting that parent at the end deletes
    // the chart with it.
    modCommon::ShowChild(chart);
    select(*chart, QString::fromLatin1(c.accNo));
    // Lets queued layout and show events run before the geometry is read.
    QTest::qWait(20);
    expectEverythingFits(*chart, main.area()->viewport(), c.name);
    delete chart->parentWidget();
}

const FitCase FitCases[] = {
    {"EnglishRoot", 1, "001.000"},         {"EnglishBalanceGroup", 1, "002.000"},
    {"EnglishIncomeGroup", 1, "003.000"},  {"EnglishBankAccount", 1, "002.001"},
    {"EnglishIncomeAccount", 1, "003.001"}, {"AfrikaansBalanceGroup", 0, "002.000"},
    {"AfrikaansBankAccount", 0, "002.001"}, {"AfrikaansIncomeAccount", 0, "003.001"},
};
INSTANTIATE_TEST_SUITE_P(Chart, ChartFit, ::testing::ValuesIn(FitCases),
                         CaseName());

class ChartGrowth : public ChartFixture
{
};

// A larger main window gives the extra width to the tree; the panes keep their width.
TEST_F(ChartGrowth, ExtraWidthGoesToTheTree)
{
    smallChart();
    int treeWidths[2] = {}, paneWidths[2] = {};
    // The default size and a 1200 by 800 window, so the second is wider by 1200 minus the default
    // width.
    const QSize sizes[2] = {MainWindowStandIn::DefaultSize(), QSize(1200, 800)};
    for (int i = 0; i < 2; ++i) {
        MainWindowStandIn main(sizes[i]);
        auto* chart = new frmAccounts;
        modCommon::ShowChild(chart);
        QTest::qWait(20);
        treeWidths[i] = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"))->width();
        paneWidths[i] = chart->findChild<QWidget*>(QStringLiteral("fraAccount"))->width();
        // The group and account panes occupy the same place.
        EXPECT_EQ(chart->findChild<QWidget*>(QStringLiteral("fraGroup"))->geometry(),
                  chart->findChild<QWidget*>(QStringLiteral("fraAccount"))->geometry());
        delete chart->parentWidget();
    }
    EXPECT_EQ(paneWidths[1], paneWidths[0]);
    // All the extra width goes to the tree, while the pane widths stay equal.
    EXPECT_EQ(treeWidths[1] - treeWidths[0], 1200 - MainWindowStandIn::DefaultSize().width());
}

} // namespace
