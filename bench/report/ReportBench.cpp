// Lays out a 20,000-row report (some 400 to 500 pages) and opens the preview on its first page.
// Run: bench_report [--benchmark_filter=...]; uses the offscreen platform unless another is set.

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/view/ReportPageArea.h"
#include "platform/report/view/ReportPreview.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 20000;

// The trial balance recipe over generated accounts, ended and not numbered.
void printRows(Printout& out, int rows)
{
    // printRows lays out one table of `rows` rows, added one row per AddTable call; the finished
    // layout is left to the caller through out.Finish or NumberPages.
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(10);
    // The date line is appended below whatever header the printout already carries.
    vp.setHeader(vp.Header() + QStringLiteral("\r\nProefbalans soos op 31/03/2024"));
    for (int i = 0; i < rows; ++i) {
        // The trailing bar leaves the fourth (credit) field empty; for i = 7 the row is
        // "1007|Rekening nommer 7 vir die bou en instandhouding van die kerksaal|91.07|", since 7
        // is a multiple of 7, 7 * 13 % 100000 = 91 and 7 % 100 pads to "07".
        const QString row = QStringLiteral("%1|Rekening nommer %2 vir %3|%4.%5|")
                                .arg(1000 + i)
                                .arg(i)
                                .arg(i % 7 == 0 ? QStringLiteral("die bou en instandhouding van die kerksaal") : QStringLiteral("lopende uitgawes"))
                                .arg(i * 13 % 100000)
                                .arg(i % 100, 2, 10, QChar(u'0'));
        // The first row takes whatever continuation flag the printout starts with.
        vp.AddTable(QStringLiteral("^1500|<4500|>2000|>2000"), QStringLiteral("Rekening nr|Rekening naam|Debiet|Krediet"), row,
                    {}, {}, out.ContinuesTable());
        // Every row after the first continues the same table.
        out.setContinuesTable(true);
    }
    vp.EndDoc();
}

void BM_LayoutTwentyThousandRows(benchmark::State& state)
{
    CongregationTitle = QStringLiteral("NG Kerk Toetsdorp");
    // Holds the page count of the last iteration only, reported once after the loop.
    int pages = 0;
    for (auto _ : state) {
        // Each report lays out a printout of its own.
        Printout out;
        printRows(out, Rows);
        pages = out.Finish().document.pageCount();
    }
    state.counters["pages"] = pages;
    // kIsRate divides the total rows laid out over all iterations by the elapsed time.
    state.counters["rows/s"] = benchmark::Counter(double(Rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutTwentyThousandRows)->Unit(benchmark::kMillisecond);

void BM_OpenPreviewOnFirstPage(benchmark::State& state)
{
    CongregationTitle = QStringLiteral("NG Kerk Toetsdorp");
    // The report is laid out and numbered once, outside the loop, so only building the preview and
    // painting it are timed.
    Printout source;
    printRows(source, Rows);
    source.NumberPages();
    int drawn = 0;
    for (auto _ : state) {
        ReportPreview view(source.vp());
        view.resize(640, 480);
        // grab() forces a paint at 640x480; pagesDrawnLastPaint then tells how many pages that
        // paint touched.
        const QPixmap shot = view.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        drawn = view.pageArea()->pagesDrawnLastPaint();
    }
    state.counters["pages"] = source.vp().PageCount();
    state.counters["pagesDrawn"] = drawn;
}
BENCHMARK(BM_OpenPreviewOnFirstPage)->Unit(benchmark::kMillisecond);

void BM_TurnToLastPage(benchmark::State& state)
{
    Printout source;
    printRows(source, Rows);
    ReportPreview view(source.vp());
    view.resize(640, 480);
    int page = 1;
    for (auto _ : state) {
        // page starts at 1, so the first turn goes to the last page and later turns alternate
        // between the last page and the first.
        page = page == 1 ? source.vp().PageCount() : 1;
        view.showPage(page);
        const QPixmap shot = view.pageArea()->viewport()->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    state.counters["pagesDrawn"] = view.pageArea()->pagesDrawnLastPaint();
}
BENCHMARK(BM_TurnToLastPage)->Unit(benchmark::kMillisecond);

void BM_HtmlOfTwentyThousandRows(benchmark::State& state)
{
    Printout source;
    printRows(source, Rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportHtmlWriter::write(source.vp().Document()).size());
}
BENCHMARK(BM_HtmlOfTwentyThousandRows)->Unit(benchmark::kMillisecond);

} // namespace
