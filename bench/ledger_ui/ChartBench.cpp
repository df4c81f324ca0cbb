// The chart of accounts on a congregation's busy books: 1,000 accounts in 50 groups with
// 250,000 posted lines. How long until the window is usable, and from a click on an account
// until its balance and budget are on screen.
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccounts.h"
#include "platform/db/Dao.h"

#include "BenchMainGui.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr int Groups = 50;
constexpr int AccountsPerGroup = 20; // with the headers and the root: 1,051 rows
constexpr int Lines = 250000;

QString accNo(int group, int minor)
{
    return QStringLiteral("%1.%2").arg(group, 3, 10, QLatin1Char('0')).arg(minor, 3, 10, QLatin1Char('0'));
}

void fill()
{
    MainWorkspace->BeginTrans();
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    MainDatabase->Execute(account, {QStringLiteral("001.000"), 1, false, 1, 0, QStringLiteral("Ledger"), 1, 1}, dbFailOnError);
    for (int g = 2; g < 2 + Groups; ++g) {
        const bool balanceSheet = g < 12;
        MainDatabase->Execute(account,
                              {accNo(g, 0), balanceSheet ? 2 : 3, true, g, 0, QStringLiteral("Group %1").arg(g),
                               balanceSheet ? 500 : 0, balanceSheet ? 100 : 0},
                              dbFailOnError);
        for (int m = 1; m <= AccountsPerGroup; ++m)
            MainDatabase->Execute(account,
                                  {accNo(g, m), balanceSheet ? (m == 1 ? 110 : 100) : 3, false, g, m,
                                   QStringLiteral("Account %1 of group %2").arg(m).arg(g), balanceSheet ? 500 : 0,
                                   balanceSheet ? 100 : 0},
                                  dbFailOnError);
    }
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, Status) VALUES (?, #06/01/2024#, 'J', 'R')");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    const int accounts = Groups * AccountsPerGroup;
    for (int t = 0; t < Lines / 2; ++t) {
        const QString tno = QString::number(t + 1);
        MainDatabase->Execute(header, {tno}, dbFailOnError);
        const int a = (t * 7) % accounts;
        const int b = (t * 13 + 1) % accounts;
        const double amount = 10.0 + (t % 1000) / 4.0;
        MainDatabase->Execute(line, {tno, 0, accNo(2 + a / AccountsPerGroup, 1 + a % AccountsPerGroup), amount}, dbFailOnError);
        MainDatabase->Execute(line, {tno, 1, accNo(2 + b / AccountsPerGroup, 1 + b % AccountsPerGroup), -amount}, dbFailOnError);
    }
    for (int g = 12; g < 2 + Groups; ++g)
        for (int m = 1; m <= AccountsPerGroup; ++m)
            MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES (?, 0, ?)"),
                                  {accNo(g, m), (g % 2 ? -1200.0 : 3400.0)}, dbFailOnError);
    MainWorkspace->CommitTrans();
}

std::unique_ptr<TemplateDatabase> g_db;

void ensureData()
{
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>();
    BenchMain::atEnd([] { g_db.reset(); });
    fill();
}

void BM_OpenChart(benchmark::State& state)
{
    ensureData();
    for (auto _ : state) {
        frmAccounts chart;
        chart.setAttribute(Qt::WA_DeleteOnClose, false);
        chart.resize(900, 600);
        chart.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(chart.findChild<QTreeWidget*>(QStringLiteral("tvTree"))->topLevelItemCount());
    }
    state.counters["accounts"] = Groups * (AccountsPerGroup + 1) + 1;
    state.counters["lines"] = Lines;
}

void BM_ClickAccount(benchmark::State& state)
{
    ensureData();
    frmAccounts chart;
    chart.setAttribute(Qt::WA_DeleteOnClose, false);
    chart.show();
    auto* tree = chart.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    auto* balance = chart.findChild<QLineEdit*>(QStringLiteral("txtBalance"));
    // Income-and-expenditure accounts: balance and budget both.
    QList<QTreeWidgetItem*> accounts;
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (n->parent() && AccountTree::Key(n) >= QStringLiteral("012"))
            accounts << n;
    int i = 0;
    for (auto _ : state) {
        tree->setCurrentItem(accounts[i++ % accounts.size()]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(balance->text());
    }
}

BENCHMARK(BM_OpenChart)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClickAccount)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
