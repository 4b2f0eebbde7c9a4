/*
 * Puts a shim in front of SQLite's default VFS, so that each file a database opens forwards its
 * calls to a real file underneath. The constructor copies the real VFS, swaps in Open and makes
 * the copy the default; Open then gives each file the forwarding methods. Two static flags decide
 * the failures at the moment of a call, so a test can switch them while a database is open. The
 * VFS and its method table are globals, so only one FaultyVfs may live at a time: a second would
 * wrap the first's table in itself.
 */
#include "support/FaultyVfs.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace testsupport {
namespace {

// SQLite hands back a pointer to `base`, which Real casts to the whole shim, so `base` must stay
// the first member.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // Returns before the real file is touched, so nothing of the write lands. Reads, truncation and
  // sync still go through.
  if (FaultyVfs::failWrites) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
  // real file is open.
  shim->base.pMethods = nullptr;
  // The real file lives in the same block SQLite allocated, right behind the shim.
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  if (FaultyVfs::failSideFiles && (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)))
    return SQLITE_CANTOPEN;
  int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // The methods a file has depend on its version; ours forward the same set.
  const sqlite3_io_methods* m = shim->real->pMethods;
  // Copying the real version keeps SQLite from calling what the real file lacks: with version 1 it
  // uses neither the Shm methods nor Fetch and Unfetch.
  g_methods = {m->iVersion,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReservedLock,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               Fetch,
               Unfetch};
  shim->base.pMethods = &g_methods;
  return SQLITE_OK;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "fizzmelt-faulty";
  // SQLite allocates this many bytes per file: a 16-byte shim over a real file of 120 needs 136.
  g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
  g_vfs.xOpen = Open;
  g_vfs.pNext = nullptr;
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  sqlite3_vfs_register(g_real, 1);
  // The flags are static and would otherwise carry over into the next instance.
  failSideFiles = false;
  failWrites = false;
}

}  // namespace testsupport
