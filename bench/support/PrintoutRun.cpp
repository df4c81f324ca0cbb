#include "PrintoutRun.h"

#include "BooksGenerator.h"

#include "platform/report/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace {

// With VP_BENCH_DOCUMENTS naming a folder, the document of each benchmark is saved there in the
// report file format, which holds every field of every page item: the files of two builds
// compare equal exactly when their page models do. A file is named after the texts that open
// its first page and its page count, so a report that changed shows as a file without its pair.
void saveDocument(benchmark::State& state, const ReportDocument& document)
{
    const QString folder = qEnvironmentVariable("VP_BENCH_DOCUMENTS");
    if (folder.isEmpty() || document.pageCount() == 0)
        return;
    QString title;
    for (const QString& text : document.texts(0))
        title += text + u' ';
    title = title.left(60).simplified();
    title.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QByteArray bytes = ReportFile::toBytes(document);
    QFile out(QDir(folder).filePath(QStringLiteral("%1_%2p.vpr").arg(title).arg(document.pageCount())));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        state.SkipWithError("the document could not be saved");
}

} // namespace

namespace PrintoutRun {

void Measure(benchmark::State& state, const std::function<ReportResult()>& report)
{
    int pages = 0;
    // Kept only when asked for, so the peak memory stays that of one run.
    const bool keep = !qEnvironmentVariableIsEmpty("VP_BENCH_DOCUMENTS");
    ReportDocument last;
    BooksGenerator::ResetPeakMemory();
    for (auto _ : state) {
        ReportResult result = report();
        pages = result.hasDocument() ? result.document().pageCount() : 0;
        if (keep && result.hasDocument())
            last = std::move(result.printed().document);
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
    saveDocument(state, last);
}

} // namespace PrintoutRun
