// The member register of a large congregation: 20,000 members with 40,000 pledge rows. How long
// a keystroke in the filter bar (pledge flags recomputed, list reloaded) and a header click take
// until the grid is repainted.
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "members/ui/frmMembers.h"
#include "platform/db/Dao.h"
#include "platform/widgets/grid/DataGrid.h"

#include "BenchMainGui.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

constexpr int Members = 20000;
constexpr int Pledges = 40000;
const char* const Surnames[] = {"Botha", "Coetzee", "Du Toit", "Fourie", "Jacobs", "Kruger", "Louw", "Mostert",
                                "Nel", "Pretorius", "Smit", "Van Wyk", "Venter", "Visser", "Wessels"};

void fill()
{
    MainWorkspace->BeginTrans();
    const QString member = QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Gebdat, LidNr, Promises, Pick) "
                                          "VALUES (?, ?, ?, ?, ?, False, False)");
    for (int i = 0; i < Members; ++i)
        MainDatabase->Execute(member,
                              {QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("%1, %2").arg(QString::fromLatin1(Surnames[i % 15])).arg(QChar(u'A' + i % 26)),
                               QStringLiteral("Wyk %1").arg(i % 40), QDate(1940, 1, 1).addDays(i), i},
                              dbFailOnError);
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, 3, False, 3, ?, ?, 0, 0, 1)");
    for (int a = 1; a <= 4; ++a)
        MainDatabase->Execute(account, {QStringLiteral("003.%1").arg(a, 3, 10, QLatin1Char('0')), a,
                                        QStringLiteral("Income %1").arg(a)}, dbFailOnError);
    // Two pledge rows for every other member's years and accounts: 40,000 rows over 10,000 members.
    const QString pledge = QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M12, Special) "
                                          "VALUES (?, ?, ?, 100, 100, 0)");
    for (int p = 0; p < Pledges; ++p) {
        const int m = (p / 4) * 2;
        MainDatabase->Execute(pledge, {QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0')), p % 2,
                                       QStringLiteral("003.%1").arg(1 + (p / 2) % 2 + 2 * ((p / 4) % 2), 3, 10, QLatin1Char('0'))},
                              dbFailOnError);
    }
    MainWorkspace->CommitTrans();
}

std::unique_ptr<TemplateDatabase> g_db;

frmMembers& form()
{
    static std::unique_ptr<frmMembers> f;
    if (!f) {
        g_db = std::make_unique<TemplateDatabase>();
        BenchMain::atEnd([] { g_db.reset(); });
        fill();
        f = std::make_unique<frmMembers>();
        BenchMain::atEnd([] { f.reset(); });
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(900, 600);
        f->show();
        QApplication::processEvents();
    }
    return *f;
}

void BM_FilterKeystroke(benchmark::State& state)
{
    frmMembers& f = form();
    auto* grid = f.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
    auto* filter = grid->findChild<QLineEdit*>(QStringLiteral("filter4"));
    int i = 0;
    for (auto _ : state) {
        // Alternately narrow and widen: "B" then "" (both reload the list).
        QTest::keyClick(filter, (i++ % 2) ? Qt::Key_Backspace : Qt::Key_B);
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid->RowCount());
    }
    state.counters["members"] = Members;
    state.counters["pledges"] = Pledges;
}

void BM_HeaderClick(benchmark::State& state)
{
    frmMembers& f = form();
    auto* grid = f.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
    int i = 0;
    for (auto _ : state) {
        Q_EMIT grid->horizontalHeader()->sectionClicked(i++ % 5);
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid->RowCount());
    }
}

BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
