#include "platform/db/FailedReads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace {

// Counts the reads the system failed, on any thread: SQLite's sorter threads read its spilled
// temporary files on behalf of the call that waits for them, and a note kept on their own thread
// would never reach that call. The program uses its connections from one thread, so a failed
// read counted meanwhile is one of the call's own.
std::atomic<unsigned> s_failedReads{0};
// The count this thread's calls have accounted for: a failed call is classified, or a statement
// begins.
thread_local unsigned t_seen = s_failedReads.load();

// A file opened through the layer. The lower layer's file is allocated apart: the default
// layer is only known at the open, and its files may be bigger than those of the layer that
// was the default when this one was registered.
struct LayeredFile
{
    sqlite3_file base;
    sqlite3_file* lower;
};

sqlite3_vfs s_layer;
// The default layer when this one was registered: used should this one ever be the default.
sqlite3_vfs* s_registeredOver = nullptr;

sqlite3_vfs* lowerVfs()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs && vfs != &s_layer ? vfs : s_registeredOver;
}

sqlite3_file* lower(sqlite3_file* file)
{
    return reinterpret_cast<LayeredFile*>(file)->lower;
}

int fileClose(sqlite3_file* file)
{
    auto* f = reinterpret_cast<LayeredFile*>(file);
    const int rc = f->lower->pMethods->xClose(f->lower);
    sqlite3_free(f->lower);
    f->lower = nullptr;
    return rc;
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* l = lower(file);
    const int rc = l->pMethods->xRead(l, buffer, amount, offset);
    if (rc == SQLITE_IOERR_CORRUPTFS)
        s_failedReads.fetch_add(1);
    return rc;
}

int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return lower(f)->pMethods->xWrite(lower(f), b, n, o); }
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return lower(f)->pMethods->xTruncate(lower(f), size); }
int fileSync(sqlite3_file* f, int flags) { return lower(f)->pMethods->xSync(lower(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return lower(f)->pMethods->xFileSize(lower(f), size); }
int fileLock(sqlite3_file* f, int level) { return lower(f)->pMethods->xLock(lower(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return lower(f)->pMethods->xUnlock(lower(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return lower(f)->pMethods->xCheckReservedLock(lower(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return lower(f)->pMethods->xFileControl(lower(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return lower(f)->pMethods->xSectorSize(lower(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return lower(f)->pMethods->xDeviceCharacteristics(lower(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return lower(f)->pMethods->xShmMap(lower(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return lower(f)->pMethods->xShmLock(lower(f), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { lower(f)->pMethods->xShmBarrier(lower(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return lower(f)->pMethods->xShmUnmap(lower(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return lower(f)->pMethods->xFetch(lower(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return lower(f)->pMethods->xUnfetch(lower(f), offset, page); }

// One table for each version of the lower file's methods: SQLite calls only what the version
// has.
#define VP_FILE_METHODS(version)                                                                                       \
    {                                                                                                                  \
        version, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,               \
            fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,    \
            fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch,                                                      \
    }
const sqlite3_io_methods FileMethods[] = {VP_FILE_METHODS(1), VP_FILE_METHODS(2), VP_FILE_METHODS(3)};
#undef VP_FILE_METHODS

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<LayeredFile*>(file);
    file->pMethods = nullptr;
    sqlite3_vfs* vfs = lowerVfs();
    f->lower = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (!f->lower)
        return SQLITE_NOMEM;
    std::memset(f->lower, 0, size_t(vfs->szOsFile));
    const int rc = vfs->xOpen(vfs, name, f->lower, flags, outFlags);
    // A file the lower layer left methods for is closed through them, also after a failed open.
    if (!f->lower->pMethods) {
        sqlite3_free(f->lower);
        f->lower = nullptr;
        return rc;
    }
    file->pMethods = &FileMethods[std::clamp(f->lower->pMethods->iVersion, 1, 3) - 1];
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xDelete(v, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xAccess(v, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xFullPathname(v, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xDlOpen(v, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* v = lowerVfs();
    v->xDlError(v, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xDlSym(v, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle)
{
    sqlite3_vfs* v = lowerVfs();
    v->xDlClose(v, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xRandomness(v, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xSleep(v, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xCurrentTime(v, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* v = lowerVfs();
    return v->xGetLastError ? v->xGetLastError(v, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    sqlite3_vfs* v = lowerVfs();
    if (v->iVersion >= 2 && v->xCurrentTimeInt64)
        return v->xCurrentTimeInt64(v, out);
    double days = 0;
    const int rc = v->xCurrentTime(v, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

const char* registerLayer()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return nullptr;
    s_registeredOver = sqlite3_vfs_find(nullptr);
    if (!s_registeredOver)
        return nullptr;
    s_layer = {};
    s_layer.iVersion = 2;
    s_layer.szOsFile = int(sizeof(LayeredFile));
    s_layer.mxPathname = s_registeredOver->mxPathname;
    s_layer.zName = "vp_failed_reads";
    s_layer.xOpen = vfsOpen;
    s_layer.xDelete = vfsDelete;
    s_layer.xAccess = vfsAccess;
    s_layer.xFullPathname = vfsFullPathname;
    s_layer.xDlOpen = vfsDlOpen;
    s_layer.xDlError = vfsDlError;
    s_layer.xDlSym = vfsDlSym;
    s_layer.xDlClose = vfsDlClose;
    s_layer.xRandomness = vfsRandomness;
    s_layer.xSleep = vfsSleep;
    s_layer.xCurrentTime = vfsCurrentTime;
    s_layer.xGetLastError = vfsGetLastError;
    s_layer.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    if (sqlite3_vfs_register(&s_layer, 0) != SQLITE_OK)
        return nullptr;
    return s_layer.zName;
}

} // namespace

namespace FailedReads {

const char* Vfs()
{
    static const char* const name = registerLayer();
    return name;
}

int Classify(int rc)
{
    const unsigned now = s_failedReads.load();
    const bool failedRead = now != t_seen;
    t_seen = now;
    const int primary = rc & 0xff;
    if (failedRead && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        return SQLITE_IOERR_CORRUPTFS;
    return rc;
}

void Forget()
{
    t_seen = s_failedReads.load();
}

} // namespace FailedReads
