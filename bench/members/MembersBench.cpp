// The member register of a large congregation: 20,000 members with 40,000 pledge rows, and ten
// times that. How long opening the register takes beside raw SQLite doing the same reads, and
// how long a keystroke in the filter bar (pledge flags recomputed, list reloaded) and a header
// click take until the grid is repainted.
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "members/PledgeFlags.h"
#include "members/ui/frmMembers.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include "BenchMainGui.h"
#include "RawSqlite.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int Members = 20000;
const char* const Surnames[] = {"Botha", "Coetzee", "Du Toit", "Fourie", "Jacobs", "Kruger", "Louw", "Mostert",
                                "Nel", "Pretorius", "Smit", "Van Wyk", "Venter", "Visser", "Wessels"};

void fill(int members)
{
    const int pledges = 2 * members;
    MainWorkspace->BeginTrans();
    const QString member = QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Gebdat, LidNr, Promises, Pick) "
                                          "VALUES (?, ?, ?, ?, ?, False, False)");
    for (int i = 0; i < members; ++i)
        MainDatabase->Execute(member,
                              {QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("%1, %2").arg(QString::fromLatin1(Surnames[i % 15])).arg(QChar(u'A' + i % 26)),
                               QStringLiteral("Wyk %1").arg(i % 40), QDate(1940, 1, 1).addDays(i), i},
                              dbFailOnError);
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, False, 3, ?, ?, 0, 0, 1)");
    for (int a = 1; a <= 4; ++a)
        MainDatabase->Execute(account, {QStringLiteral("003.%1").arg(a, 3, 10, QLatin1Char('0')),
                                        int(AccountType::IncomeAndExpenditure), a,
                                        QStringLiteral("Income %1").arg(a)}, dbFailOnError);
    // Two pledge rows for every other member's years and accounts: 40,000 rows over 10,000 members
    // for 20,000 members.
    const QString pledge = QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M12, Special) "
                                          "VALUES (?, ?, ?, 100, 100, 0)");
    for (int p = 0; p < pledges; ++p) {
        const int m = (p / 4) * 2;
        MainDatabase->Execute(pledge, {QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0')), p % 2,
                                       QStringLiteral("003.%1").arg(1 + (p / 2) % 2 + 2 * ((p / 4) % 2), 3, 10, QLatin1Char('0'))},
                              dbFailOnError);
    }
    MainWorkspace->CommitTrans();
}

std::unique_ptr<TemplateDatabase> g_db;
std::unique_ptr<frmMembers> g_form;
int g_members = 0;

// The template database with `members` members, made once per size; the register stays open.
frmMembers& form(int members)
{
    if (g_members != members) {
        g_form.reset();
        g_db.reset();
        g_db = std::make_unique<TemplateDatabase>();
        fill(members);
        g_members = members;
        static bool cleanupSet = false;
        if (!cleanupSet) {
            BenchMain::atEnd([] {
                g_form.reset();
                g_db.reset();
            });
            cleanupSet = true;
        }
    }
    if (!g_form) {
        g_form = std::make_unique<frmMembers>();
        g_form->setAttribute(Qt::WA_DeleteOnClose, false);
        g_form->resize(900, 600);
        g_form->show();
        QApplication::processEvents();
    }
    return *g_form;
}

// Opening the register: pledge flags recomputed, the list read, the grid shown.
void BM_OpenRegister(benchmark::State& state)
{
    form(int(state.range(0)));
    g_form.reset();
    for (auto _ : state) {
        auto f = std::make_unique<frmMembers>();
        f->resize(900, 600);
        f->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->findChild<DataGrid*>(QStringLiteral("TDBGrid"))->RowCount());
    }
    state.counters["members"] = double(state.range(0));
}

// The same statements and reads on raw SQLite: both flag updates, the count of the list, then
// the rows of its first page in its order (the grid reads a page of 128 rows when it first shows
// rows, and the rest as they are scrolled to), each value made a Qt value (dates from their text).
void BM_OpenRegisterRawSqlite(benchmark::State& state)
{
    form(int(state.range(0)));
    g_form.reset();
    sqlite3* db = RawSqlite::Open(g_db->path(), false);
    for (auto _ : state) {
        sqlite3_exec(db,
                     "BEGIN; UPDATE Members SET Promises = 0 WHERE (Promises IS NULL OR Promises <> 0) AND MemberNo NOT IN "
                     "(SELECT MemberNo FROM Promises); UPDATE Members SET Promises = -1 WHERE (Promises IS NULL OR "
                     "Promises = 0) AND MemberNo IN (SELECT MemberNo FROM Promises); COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM (SELECT MemberNo, Wyk, Naam, Gebdat, LidNr, Promises FROM Members)",
                           -1, &st, nullptr);
        sqlite3_step(st);
        const int count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "SELECT MemberNo, Wyk, Naam, Gebdat, LidNr, Promises FROM Members ORDER BY Naam, Wyk "
                               "LIMIT 128", -1, &st, nullptr);
        QList<QVariantList> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c : {0, 1, 2, 4})
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c)));
            const QString date = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            row.append(QDate(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt()));
            row.append(sqlite3_column_int(st, 5) != 0);
            rows.append(row);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.size());
        benchmark::DoNotOptimize(count);
    }
    sqlite3_close(db);
    state.counters["members"] = double(state.range(0));
}

// What the register's open asks of the engine, without the window: the flags recomputed, the
// list counted and its first page read, as the grid reads it. Beside the raw baseline it shows
// the engine's share; the rest of BM_OpenRegister is building and painting the window.
void BM_OpenRegisterEngineReads(benchmark::State& state)
{
    form(int(state.range(0)));
    g_form.reset();
    for (auto _ : state) {
        PledgeFlags flags;
        flags.Recompute();
        RecordsetModel list;
        list.setDatabase(MainDatabase);
        list.setRecordSource(QStringLiteral("SELECT MemberNo, Wyk, Naam, Gebdat, LidNr, Promises FROM Members  ORDER BY Naam, Wyk"));
        list.Requery();
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(list.value(r, c));
    }
    state.counters["members"] = double(state.range(0));
}

void BM_FilterKeystroke(benchmark::State& state)
{
    frmMembers& f = form(int(state.range(0)));
    auto* grid = f.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
    auto* filter = grid->findChild<QLineEdit*>(QStringLiteral("filter4"));
    // Each run starts from an empty filter: the form stays open between runs.
    filter->clear();
    int i = 0;
    for (auto _ : state) {
        // Alternately narrow and widen: "B" then "" (both reload the list).
        QTest::keyClick(filter, (i++ % 2) ? Qt::Key_Backspace : Qt::Key_B);
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid->RowCount());
    }
    state.counters["members"] = double(state.range(0));
}

void BM_HeaderClick(benchmark::State& state)
{
    frmMembers& f = form(Members);
    auto* grid = f.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
    int i = 0;
    for (auto _ : state) {
        Q_EMIT grid->horizontalHeader()->sectionClicked(i++ % 5);
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid->RowCount());
    }
}

BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(Members);
BENCHMARK(BM_OpenRegisterRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(Members);
BENCHMARK(BM_OpenRegisterEngineReads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(Members);
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(Members)->Arg(10 * Members);
BENCHMARK(BM_HeaderClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
