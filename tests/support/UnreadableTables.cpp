/*
 * Injects read failures into SQLite for tests through a VFS layered over the default one. Install
 * copies the default VFS, swaps in layerOpen and enlarges each file block so the real file sits
 * after a LayerFile at RealOffset. It then registers the copy as the default, so only connections
 * opened afterwards pass through it. Every file method but xRead forwards to the real file;
 * layerRead asks failedRead, which consults the mutex-guarded s_unreadable that the guard objects
 * fill in their constructors and empty in their destructors. DamageTable instead writes damage
 * into the file itself.
 */
#include "UnreadableTables.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace {

// A file opened through the layer; SQLite's own file follows it in the same block.
struct LayerFile
{
    // Must stay first: SQLite hands the layer its block as a sqlite3_file*, which is cast to
    // LayerFile*, and reads the method table from base.pMethods.
    sqlite3_file base;
    sqlite3_file* real;
    std::string* mainDatabase; // its canonical path, for a main database file; else null
    bool temporary;            // one of SQLite's temporary files
};

// Rounds the layer's part up to a multiple of 16 so the real file that follows stays aligned: were
// sizeof(LayerFile) 40, (40 + 15) / 16 * 16 gives 48.
constexpr int RealOffset = int((sizeof(LayerFile) + 15) / 16 * 16);

sqlite3_vfs* s_real = nullptr;
// A copy of *s_real whose xOpen is layerOpen; its other VFS methods, such as delete and access,
// remain the real ones.
sqlite3_vfs s_layer;

struct Unreadable
{
    // Guards every field below but temporaryFailed, which is atomic so failed() can read it
    // without the lock.
    std::mutex mutex;
    std::string path; // empty while every page reads
    QSet<qint64> pages;
    qint64 pageSize = 0;
    int failure = SQLITE_IOERR_READ;
    bool allPages = false; // every read past the header fails, not only those of `pages`
    // The LayerFile of each main database file now open through the layer, by address; layerOpen
    // adds and layerClose removes, and UnreadableTables checks it.
    std::set<const LayerFile*> open;
    // Reads of temporary files fail on other threads than this one, while set.
    std::optional<std::thread::id> temporaryReader;
    int temporaryFailure = SQLITE_IOERR_READ;
    std::atomic<int> temporaryFailed{0};
} s_unreadable;

// A database file's header; UnreadablePages lets reads that end within it succeed so the file
// still opens.
constexpr sqlite3_int64 HeaderBytes = 100;

// Returns the code a read should fail with, or SQLITE_OK to let it through; the temporary-file
// rule comes first, since temporary files carry no mainDatabase. With pageSize 4096 a read at
// offset 8192 is of page 8192 / 4096 + 1 = 3 and fails if 3 is in pages; under allPages a 100-byte
// read at 0 ends at 100, not past HeaderBytes, and passes, while a 4096-byte read at 0 fails.
int failedRead(const LayerFile& f, int amount, sqlite3_int64 offset)
{
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    // Only while an UnreadableSorterFiles is alive; reads on the thread that made it pass, and
    // each failed read is counted.
    if (f.temporary && s_unreadable.temporaryReader && *s_unreadable.temporaryReader != std::this_thread::get_id()) {
        s_unreadable.temporaryFailed.fetch_add(1);
        return s_unreadable.temporaryFailure;
    }
    // Journals, WAL files and other databases pass, and so does everything while no guard has set
    // a path.
    if (!f.mainDatabase || s_unreadable.path.empty() || *f.mainDatabase != s_unreadable.path)
        return SQLITE_OK;
    if (s_unreadable.allPages ? offset + amount > HeaderBytes : s_unreadable.pages.contains(offset / s_unreadable.pageSize + 1))
        return s_unreadable.failure;
    return SQLITE_OK;
}

int failureCode(UnreadableTables::Failure failure)
{
    return failure == UnreadableTables::Failure::Eio ? SQLITE_IOERR_CORRUPTFS : SQLITE_IOERR_READ;
}

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->real;
}

// Closes the real file first and returns its result whatever it is; the LayerFile then leaves the
// open set, so a later file opened at the same address is counted afresh.
int layerClose(sqlite3_file* file)
{
    auto* f = reinterpret_cast<LayerFile*>(file);
    const int rc = f->real->pMethods->xClose(f->real);
    {
        std::lock_guard<std::mutex> hold(s_unreadable.mutex);
        s_unreadable.open.erase(f);
    }
    delete f->mainDatabase;
    f->mainDatabase = nullptr;
    return rc;
}

// A failed read leaves the buffer untouched and never reaches the real file.
int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    auto* f = reinterpret_cast<LayerFile*>(file);
    if (const int failure = failedRead(*f, amount, offset))
        return failure;
    return f->real->pMethods->xRead(f->real, buffer, amount, offset);
}

int layerWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); }
int layerTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int layerSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int layerFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int layerLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int layerUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int layerCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int layerFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int layerSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int layerDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int layerShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int layerShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void layerShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int layerShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
// Mapped pages would pass the reads by: none are handed out.
int layerFetch(sqlite3_file*, sqlite3_int64, int, void** out)
{
    *out = nullptr;
    return SQLITE_OK;
}
int layerUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 lets SQLite call the shared-memory and fetch entries, so each is filled; with
// layerFetch handing out no page, SQLite reads through xRead instead.
const sqlite3_io_methods LayerMethods = {
    3, layerClose, layerRead, layerWrite, layerTruncate, layerSync, layerFileSize, layerLock, layerUnlock,
    layerCheckReservedLock, layerFileControl, layerSectorSize, layerDeviceCharacteristics, layerShmMap, layerShmLock,
    layerShmBarrier, layerShmUnmap, layerFetch, layerUnfetch,
};

// Both the guards' path and each opened file's name pass through this, so two spellings of one
// file, such as a symlink or a relative path, still compare equal.
std::string canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath().toStdString();
}

// Sets up the LayerFile before the real xOpen so its fields hold even if the open fails. If the
// real pMethods stays null the outer one is null too, and SQLite then calls no xClose on it. Only
// named main database files get a path and a place in the open set.
int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<LayerFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + RealOffset);
    f->real->pMethods = nullptr;
    f->mainDatabase = nullptr;
    f->temporary = (flags & (SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB)) != 0;
    const int rc = s_real->xOpen(s_real, name, f->real, flags, outFlags);
    if (!f->real->pMethods) {
        file->pMethods = nullptr;
        return rc;
    }
    file->pMethods = &LayerMethods;
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        f->mainDatabase = new std::string(canonical(QFile::decodeName(name)));
        std::lock_guard<std::mutex> hold(s_unreadable.mutex);
        s_unreadable.open.insert(f);
    }
    return rc;
}

// Returns the first column of the first row, or 0 when the statement gives no row.
sqlite3_int64 queryNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const sqlite3_int64 value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return value;
}

} // namespace

// Runs once; later calls return at once. szOsFile becomes RealOffset plus the real size so each
// block holds both parts, and registering as default (the 1) makes every later open that names no
// VFS use the layer.
void UnreadableTables::Install()
{
    if (s_real)
        return;
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    s_real = sqlite3_vfs_find(nullptr);
    s_layer = *s_real;
    s_layer.zName = "vp_unreadable_tables";
    s_layer.szOsFile = RealOffset + s_real->szOsFile;
    s_layer.pNext = nullptr;
    s_layer.xOpen = layerOpen;
    ASSERT_EQ(sqlite3_vfs_register(&s_layer, 1), SQLITE_OK);
}

// Finds the pages of the named tables and their indexes through a connection on the real VFS, so
// its own reads never fail and it never enters the open set. The shared state is set only after
// that connection has written and closed.
UnreadableTables::UnreadableTables(const QString& path, const QStringList& tables, Failure failure)
{
    EXPECT_NE(s_real, nullptr) << "UnreadableTables::Install was not called";
    if (!s_real)
        return;
    // The pages are found past the layer, by a connection of its own.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, s_real->zName), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    QSet<qint64> pages;
    for (const QString& table : tables) {
        sqlite3_stmt* st = nullptr;
        // tbl_name matches a table's own b-tree and each index on it, without regard to case.
        EXPECT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT pageno FROM dbstat WHERE name IN "
                                     "(SELECT name FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE)",
                                     -1, &st, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const qsizetype before = pages.size();
        while (sqlite3_step(st) == SQLITE_ROW)
            pages.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        // Each table must add at least one page not found before; a table named twice adds none
        // the second time and fails this.
        EXPECT_GT(pages.size(), before) << "no table " << table.toStdString();
    }
    const qint64 pageSize = queryNumber(db, "PRAGMA page_size");
    // A write by another connection makes every connection read the file afresh: no page of
    // those tables is served from a cache.
    const QByteArray touch = "PRAGMA user_version = " + QByteArray::number(queryNumber(db, "PRAGMA user_version"));
    EXPECT_EQ(sqlite3_exec(db, touch.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);

    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.path = canonical(path);
    s_unreadable.pages = pages;
    s_unreadable.pageSize = pageSize;
    s_unreadable.failure = failureCode(failure);
    int through = 0;
    for (const LayerFile* f : s_unreadable.open)
        through += *f->mainDatabase == s_unreadable.path ? 1 : 0;
    EXPECT_GT(through, 0) << "the database was opened before UnreadableTables::Install";
}

// Clearing path turns the pages rule off; failure and pageSize stay unused until set again.
UnreadableTables::~UnreadableTables()
{
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.path.clear();
    s_unreadable.pages.clear();
}

// Needs no page list: under allPages every read of the file past the header fails. It shares path
// with UnreadableTables, so destroying either guard clears it for both.
UnreadablePages::UnreadablePages(const QString& path, UnreadableTables::Failure failure)
{
    EXPECT_NE(s_real, nullptr) << "UnreadableTables::Install was not called";
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.path = canonical(path);
    s_unreadable.allPages = true;
    s_unreadable.failure = failureCode(failure);
}

UnreadablePages::~UnreadablePages()
{
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.path.clear();
    s_unreadable.allPages = false;
}

// Records the calling thread: its own reads of temporary files pass, those of other threads fail.
UnreadableSorterFiles::UnreadableSorterFiles(UnreadableTables::Failure failure)
{
    EXPECT_NE(s_real, nullptr) << "UnreadableTables::Install was not called";
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.temporaryReader = std::this_thread::get_id();
    s_unreadable.temporaryFailure = failureCode(failure);
    s_unreadable.temporaryFailed = 0;
}

UnreadableSorterFiles::~UnreadableSorterFiles()
{
    std::lock_guard<std::mutex> hold(s_unreadable.mutex);
    s_unreadable.temporaryReader.reset();
}

int UnreadableSorterFiles::failed() const
{
    return s_unreadable.temporaryFailed.load();
}

// Finds the table's root page and the page size, closes that connection, then overwrites the page
// with 0xff bytes through QFile and moves two header counters on.
void DamageTable(const QString& path, const char* table)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?1",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    // Finalizing and closing come before the assertion, since a failing ASSERT returns from the
    // function.
    const qint64 page = found ? sqlite3_column_int64(st, 0) : 0;
    const qint64 pageSize = found ? sqlite3_column_int64(st, 1) : 0;
    sqlite3_finalize(st);
    sqlite3_close(raw);
    ASSERT_TRUE(found) << "no table " << table;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages count from 1: root page 3 with page size 4096 starts at offset 8192.
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(int(pageSize), '\xff')), pageSize);
    // The file's change counter (and the number that says its page count is valid for it) moves
    // on, as after another program's commit: a connection that has the file open drops the
    // pages it holds and reads the damaged one at its next read.
    for (const qint64 offset : {24, 92}) {
        ASSERT_TRUE(f.seek(offset));
        const QByteArray bytes = f.read(4);
        ASSERT_EQ(bytes.size(), 4);
        // Each counter is four big-endian bytes: 00 00 00 07 reads as 7 and is written back as 00
        // 00 00 08.
        const quint32 counter = (quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16
                                 | quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3])))
                                + 1;
        const char next[] = {char(counter >> 24), char(counter >> 16), char(counter >> 8), char(counter)};
        ASSERT_TRUE(f.seek(offset));
        ASSERT_EQ(f.write(next, 4), 4);
    }
}
