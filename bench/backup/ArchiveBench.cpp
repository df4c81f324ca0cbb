// Backs up and restores 200 MB of database-like and text files with the archive component, on
// every core and on one, and on the same bytes in the same run with "gzip -1"/"gunzip",
// "pigz -1"/"pigz -d" and "zstd -1 -T0"/"zstd -d", one file at a time (a missing tool is skipped).
// Reports throughput, the size of the archive against the gzip files and against one zlib stream
// per file (what the fresh stream per 16 KB block costs), and the peak memory of a backup of
// 20 MB against one of 200 MB.

#include "backup/archive/BlockPool.h"
#include "backup/archive/TBackupFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

class Rng
{
public:
    // Seed 0 gives state 1 rather than 0, and that matters because an xorshift state of 0 would
    // stay 0 forever.
    explicit Rng(std::uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next()
    {
        m_s ^= m_s << 13;
        m_s ^= m_s >> 7;
        m_s ^= m_s << 17;
        return m_s;
    }
    // n must be above zero; the result lies from 0 to n - 1.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

private:
    std::uint64_t m_s;
};

const char* const Words[] = {"Offering", "Sunday", "service", "tithe", "building", "fund", "mission", "youth",
                              "electricity", "water", "rent", "salary", "pastor", "choir", "ward", "north",
                              "south", "member", "pledge", "transfer", "bank", "cash", "receipt", "cheque"};

// 4 KB pages of fixed-width records, as a database file holds them: ids, dates, amounts, account
// numbers, padded names, and free space at the end of each page.
void writeDatabaseFile(const fs::path& file, std::uint64_t size, std::uint64_t seed)
{
    Rng rng(seed);
    std::ofstream out(file, std::ios::binary);
    std::string page(4096, '\0');
    std::uint32_t id = 1;
    // The sizes used here are whole multiples of 4096, so every page is written in full; the min
    // on the write only trims a final page of a size that is not.
    for (std::uint64_t written = 0, pageNo = 0; written < size; written += page.size(), ++pageNo) {
        std::fill(page.begin(), page.end(), '\0');
        // The page number takes the first 16 bytes, and records start after them.
        std::snprintf(page.data(), 16, "PG%08llu", static_cast<unsigned long long>(pageNo));
        std::size_t at = 16;
        // Each page fills between 2048 and 3947 bytes; the rest stays zero.
        const std::size_t used = 2048 + rng.below(1900);
        // Records take 96-byte slots while one more fits under the used mark: with used at 2048,
        // slots start at 16, 112 and so on up to 1936, which is 21 records ending at 2032.
        while (at + 96 < used) {
            char rec[97];
            std::string words = std::string(Words[rng.below(24)]) + " " + Words[rng.below(24)];
            // Ids keep counting across pages, so every record in a file has its own id.
            std::snprintf(rec, sizeof rec, "%08u%04u%02u%02u%06u%12lld%-40.40s%c%c%c%c", id++, 1995 + rng.below(10),
                          1 + rng.below(12), 1 + rng.below(28), 1000 + rng.below(1000),
                          static_cast<long long>(rng.below(2000000)) - 500000, words.c_str(),
                          static_cast<char>(rng.below(256)), static_cast<char>(rng.below(256)), 'Y', 'N');
            std::copy(rec, rec + 96, page.begin() + static_cast<std::ptrdiff_t>(at));
            at += 96;
        }
        out.write(page.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(page.size(), size - written)));
    }
}

// Ledger-like lines of text.
void writeTextFile(const fs::path& file, std::uint64_t size, std::uint64_t seed)
{
    Rng rng(seed);
    std::ofstream out(file, std::ios::binary);
    std::string chunk;
    std::uint64_t written = 0;
    // Lines are gathered into a chunk of at least 64 KiB before each write.
    while (written < size) {
        chunk.clear();
        while (chunk.size() < 65536) {
            char line[160];
            std::snprintf(line, sizeof line, "%02u-%02u-%04u;%04u;%s %s %s;%9u.%02u;%s\r\n", 1 + rng.below(28),
                          1 + rng.below(12), 1995 + rng.below(10), 1000 + rng.below(9000), Words[rng.below(24)],
                          Words[rng.below(24)], Words[rng.below(24)], rng.below(100000), rng.below(100),
                          Words[rng.below(24)]);
            chunk += line;
        }
        // The last write is cut to the bytes still owed, so a file ends exactly at its size, most
        // likely in the middle of a line.
        const std::uint64_t n = std::min<std::uint64_t>(chunk.size(), size - written);
        out.write(chunk.data(), static_cast<std::streamsize>(n));
        written += n;
    }
}

std::uint64_t sizeBeneath(const fs::path& folder)
{
    std::uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            total += e.file_size();
    return total;
}

// Total size of one zlib level-1 stream per file: the format's per-block streams against this
// show what restarting every 16 KB costs.
std::uint64_t oneStreamPerFileSize(const fs::path& folder)
{
    std::uint64_t total = 0;
    // One 1 MiB buffer each for input and output, reused for every file.
    std::vector<unsigned char> in(1 << 20), out(1 << 20);
    // Not recursive, which is enough for the flat data folder.
    for (const auto& e : fs::directory_iterator(folder)) {
        z_stream z{};
        deflateInit(&z, 1);
        std::ifstream f(e.path(), std::ios::binary);
        int flush = Z_NO_FLUSH;
        do {
            f.read(reinterpret_cast<char*>(in.data()), static_cast<std::streamsize>(in.size()));
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(f.gcount());
            // The stream is finished only once a read hits the end of the file: a 12 MiB file
            // gives 12 full reads, then a 13th of 0 bytes that sets eof and sends Z_FINISH.
            flush = f.eof() ? Z_FINISH : Z_NO_FLUSH;
            // Output is drained until deflate leaves room in the buffer, which shows it has
            // nothing more to give for this input.
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                total += out.size() - z.avail_out;
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
    }
    return total;
}

void shell(const std::string& command)
{
    // Any failing command ends the whole process, so a broken baseline stops the run rather than
    // giving a false time.
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "command failed: %s\n", command.c_str());
        std::exit(1);
    }
}

std::string quoted(const fs::path& p)
{
    // Single quotes keep the shell from splitting a path that has spaces in it.
    return "'" + p.string() + "'";
}

// The data set, made once and removed at exit.
struct Workspace
{
    fs::path root;
    fs::path data, small, archiveDisk, restored, unpacked;
    std::uint64_t dataBytes = 0;
    std::map<std::string, double> bestSeconds;

    Workspace()
    {
        std::string pattern = (fs::temp_directory_path() / "swbenchXXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so pattern then holds the folder's
        // name; if no folder can be made, the run aborts.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        data = root / "data";
        small = root / "small";
        archiveDisk = root / "disk";
        restored = root / "restored";
        unpacked = root / "unpacked";
        for (const auto& d : {data, small, archiveDisk, restored, unpacked})
            fs::create_directories(d);
        // 120 MB database-like in 10 files, 80 MB text in 40 files.
        for (int i = 0; i < 10; ++i)
            writeDatabaseFile(data / ("congregation" + std::to_string(i) + ".mdb"), 12 * MiB, 100 + i);
        // 10 files of 12 MiB and 40 of 2 MiB make the 200 MiB data set, each file with its own
        // seed so that no two are alike.
        for (int i = 0; i < 40; ++i)
            writeTextFile(data / ("ledger" + std::to_string(i) + ".txt"), 2 * MiB, 200 + i);
        // The small set of 12 MiB and 8 MiB gives the 20 MB memory run.
        writeDatabaseFile(small / "congregation.mdb", 12 * MiB, 7);
        writeTextFile(small / "ledger.txt", 8 * MiB, 8);
        // Measured from the files on disk, so the rates and sizes rest on the bytes actually
        // written.
        dataBytes = sizeBeneath(data);
    }
    ~Workspace()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Keeps the fastest time seen under each name; the summary in main turns these into rates.
    void note(const std::string& name, double seconds)
    {
        auto it = bestSeconds.find(name);
        if (it == bestSeconds.end() || seconds < it->second)
            bestSeconds[name] = seconds;
    }
};

Workspace& workspace()
{
    // Made on the first call, which main places before the benchmarks so that making the data is
    // never timed; destroyed at normal exit, which removes the whole folder.
    static Workspace w;
    return w;
}

template <typename F>
double timed(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    // Wall-clock seconds, handed to SetIterationTime because the benchmarks are registered with
    // manual time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void prepareComponent(TBackupFile& file, const Workspace& w, unsigned threads)
{
    // Drive A maps to the archive folder, so an archive named A:\bench.swl lands in archiveDisk as
    // bench.swl, the file that BM_Backup measures.
    file.Drives().setFolder('A', w.archiveDisk);
    file.setThreads(threads);
    // Any archive error prints the component's message and ends the process.
    file.OnError = [](TBackupFile& sender, std::int32_t, const std::string&) {
        std::fprintf(stderr, "archive error: %s\n", sender.ErrorMessage().c_str());
        std::exit(1);
    };
}

// Argument 0: threads as the component takes them (0: every core the process may use).
std::string threadsName(std::int64_t threads)
{
    // These names must match the names main asks for, such as "backup, all cores".
    return threads == 0 ? "all cores" : threads == 1 ? "one core" : std::to_string(threads) + " threads";
}

void BM_Backup(benchmark::State& state)
{
    Workspace& w = workspace();
    TBackupFile file;
    prepareComponent(file, w, static_cast<unsigned>(state.range(0)));
    const std::string name = "backup, " + threadsName(state.range(0));
    for (auto _ : state) {
        const double s = timed([&] {
            // Each iteration writes the same archive name; the size counter below reads the file
            // the last iteration left.
            if (!file.Backup({(w.data / "*").string()}, "A:\\bench.swl"))
                std::exit(1);
        });
        state.SetIterationTime(s);
        w.note(name, s);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.dataBytes));
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(w.archiveDisk / "bench.swl")) / 1e6;
}

void BM_Restore(benchmark::State& state)
{
    Workspace& w = workspace();
    // This relies on BM_Backup having run earlier, which its place in the registrations gives
    // unless a filter leaves it out.
    if (!fs::exists(w.archiveDisk / "bench.swl")) {
        state.SkipWithError("no archive: run a backup first");
        return;
    }
    TBackupFile file;
    prepareComponent(file, w, static_cast<unsigned>(state.range(0)));
    file.setRestoreFullPath(false);
    const std::string name = "restore, " + threadsName(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The restore target is emptied outside the timed part, so each restore writes into an
        // empty folder.
        fs::remove_all(w.restored);
        fs::create_directories(w.restored);
        state.ResumeTiming();
        const double s = timed([&] {
            if (!file.Restore("A:\\bench.swl", w.restored.string()))
                std::exit(1);
        });
        state.SetIterationTime(s);
        w.note(name, s);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.dataBytes));
}

bool haveTool(const char* tool)
{
    // The shell's "command -v" succeeds only when the tool can be found on the PATH.
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A tool run over every file, one at a time, as a shell loop: packing from the data folder into
// its own folder, or unpacking that folder into the unpacked one.
struct Baseline
{
    const char* name;
    const char* unpackName;
    const char* tool;
    // For example, gzip gives: cd 'data' && for f in *; do gzip -1 -c "$f" >
    // 'packed-gzip'/"$f".gz; done.
    const char* pack;   // command reading "$f", writing to stdout
    const char* unpack; // likewise
    const char* suffix;
};

// The order fixes each tool's argument number: 0 gzip, 1 pigz, 2 zstd; main takes Baselines[0] as
// the gzip one.
const Baseline Baselines[] = {
    {"gzip -1", "gunzip", "gzip", "gzip -1 -c", "gunzip -c", ".gz"},
    {"pigz -1", "pigz -d", "pigz", "pigz -1 -c", "pigz -d -c", ".gz"},
    {"zstd -1 -T0", "zstd -d", "zstd", "zstd -1 -T0 -q -c", "zstd -d -q -c", ".zst"},
};

fs::path packedFolder(const Workspace& w, const Baseline& b)
{
    // gzip and pigz share the .gz suffix, so each tool gets its own folder, named after the tool.
    return w.root / (std::string("packed-") + b.tool);
}

void BM_Pack(benchmark::State& state)
{
    Workspace& w = workspace();
    const Baseline& b = Baselines[state.range(0)];
    if (!haveTool(b.tool)) {
        state.SkipWithError((std::string(b.tool) + " is not installed").c_str());
        return;
    }
    const fs::path out = packedFolder(w, b);
    fs::create_directories(out);
    const std::string command = "cd " + quoted(w.data) + " && for f in *; do " + b.pack + " \"$f\" > " + quoted(out)
        + "/\"$f\"" + b.suffix + "; done";
    for (auto _ : state) {
        const double s = timed([&] { shell(command); });
        state.SetIterationTime(s);
        w.note(b.name, s);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.dataBytes));
    // The size is read after the last iteration, which overwrote each packed file in place.
    state.counters["packed_MB"] = static_cast<double>(sizeBeneath(out)) / 1e6;
}

void BM_Unpack(benchmark::State& state)
{
    Workspace& w = workspace();
    const Baseline& b = Baselines[state.range(0)];
    const fs::path in = packedFolder(w, b);
    if (!haveTool(b.tool) || !fs::exists(in)) {
        state.SkipWithError((std::string(b.tool) + " is not installed or packed nothing").c_str());
        return;
    }
    // ${f%suffix} strips the suffix, so congregation0.mdb.gz unpacks to congregation0.mdb.
    const std::string command = "cd " + quoted(in) + " && for f in *" + b.suffix + "; do " + b.unpack + " \"$f\" > "
        + quoted(w.unpacked) + "/\"${f%" + b.suffix + "}\"; done";
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared outside the timed part, as in BM_Restore.
        fs::remove_all(w.unpacked);
        fs::create_directories(w.unpacked);
        state.ResumeTiming();
        const double s = timed([&] { shell(command); });
        state.SetIterationTime(s);
        w.note(b.unpackName, s);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.dataBytes));
}

void packArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("tool");
    // Registers one run for each entry of Baselines.
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(std::size(Baselines)); ++i)
        b->Arg(i);
}

// The order matters: packing and backup come before the unpack and restore runs that read what
// they left.
BENCHMARK(BM_Pack)->Apply(packArgs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Backup)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Unpack)->Apply(packArgs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Restore)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Peak resident memory of a child process that backs up and restores one folder on every core.
long peakKilobytesOfRun(const fs::path& folder, const Workspace& w)
{
    const pid_t child = ::fork();
    // The child measures only this backup and restore, and _exit skips static destructors, so the
    // child never removes the shared workspace folder.
    if (child == 0) {
        TBackupFile file;
        prepareComponent(file, w, 0);
        const bool ok = file.Backup({(folder / "*").string()}, "A:\\memory.swl")
            && file.Restore("A:\\memory.swl", (w.root / "memory").string());
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    struct rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // On Linux ru_maxrss is in kilobytes; a failed or killed child gives -1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The data set is made here, before any benchmark starts timing.
    Workspace& w = workspace();
    benchmark::RunSpecifiedBenchmarks();

    const double mb = static_cast<double>(w.dataBytes) / 1e6;
    std::printf("\nData: 200 MiB (%.1f MB) in 50 files: 120 MiB database-like, 80 MiB text; %u cores usable\n", mb,
                BlockPool::coreCount());
    auto rate = [&](const std::string& name) {
        const auto it = w.bestSeconds.find(name);
        // Megabytes per second from the fastest time; 0 when the name never ran or was skipped.
        return it == w.bestSeconds.end() ? 0.0 : mb / it->second;
    };
    auto line = [&](const std::string& name, const std::string& base, const char* target) {
        // Names with no time print nothing, and the ratio appears only when the base has a time
        // too.
        if (rate(name) <= 0)
            return;
        std::printf("%-22s %7.1f MB/s", name.c_str(), rate(name));
        if (rate(base) > 0)
            std::printf("   %.2f x %s%s", rate(name) / rate(base), base.c_str(), target);
        std::printf("\n");
    };
    line("backup, all cores", "gzip -1", " (target >= 4 on 8 cores, >= 1.5 on 2)");
    line("backup, one core", "gzip -1", "");
    for (const char* b : {"gzip -1", "pigz -1", "zstd -1 -T0"})
        line(b, "gzip -1", "");
    line("restore, all cores", "gunzip", " (target >= 2)");
    line("restore, one core", "gunzip", "");
    for (const char* b : {"gunzip", "pigz -d", "zstd -d"})
        line(b, "gunzip", "");
    // Sizes are shown only when both the archive and the gzip files are still there.
    if (fs::exists(w.archiveDisk / "bench.swl") && fs::exists(packedFolder(w, Baselines[0]))) {
        const auto archiveBytes = static_cast<double>(fs::file_size(w.archiveDisk / "bench.swl"));
        const auto gzipBytes = static_cast<double>(sizeBeneath(packedFolder(w, Baselines[0])));
        // The zlib figure is worked out here, after the benchmarks, and is not timed.
        const auto streamBytes = static_cast<double>(oneStreamPerFileSize(w.data));
        std::printf("sizes: archive %.1f MB (%.1f%% of the data), gzip -1 %.1f MB, one zlib-1 stream per file %.1f MB\n",
                    archiveBytes / 1e6, 100 * archiveBytes / static_cast<double>(w.dataBytes), gzipBytes / 1e6,
                    streamBytes / 1e6);
    }
    // Two child runs, first the 20 MB set and then the 200 MB set, both restoring into the same
    // memory folder.
    std::printf("peak memory of backup + restore on all cores: 20 MB of data %ld KB, 200 MB of data %ld KB "
                "(target < 64 MB)\n",
                peakKilobytesOfRun(w.small, w), peakKilobytesOfRun(w.data, w));
    benchmark::Shutdown();
    return 0;
}
