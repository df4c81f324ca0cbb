// The chart of accounts on a congregation's busy books: 1,000 accounts in 50 groups with
// 250,000 posted lines. How long until the window is usable, and from a click on an account
// until its balance and budget are on screen.
#include "BooksGenerator.h"

#include "foundation/Globals.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccounts.h"
#include "platform/db/Dao.h"


#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr int Groups = 50;
constexpr int AccountsPerGroup = 20; // with the headers and the root: 1,051 rows
constexpr int Lines = 250000;

void ensureData()
{
    BooksGenerator::EnsureOpen({Groups, AccountsPerGroup, Lines});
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
