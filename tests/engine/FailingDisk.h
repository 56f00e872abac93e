#pragma once
// A disk that fails on demand, for the settings store's tests: while a FailingDisk lives, SQLite
// reaches files through a layer over its default file system whose writes, syncs, reads or
// opens fail the way a full disk, a read-only file or a failing device does. One at a time.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testing_support {

enum class DiskFault {
  None,
  NoSpace,     // every write, truncation and shared-memory grow fails as on a full disk
  ReadOnly,    // files open read-only and nothing new can be made (a read-only file and folder)
  WriteError,  // writes and syncs fail with an I/O error
  ReadError,   // reads fail too: the file cannot even be read
};

namespace failing_disk_detail {

inline std::atomic<DiskFault> fault{DiskFault::None};
inline sqlite3_vfs* real = nullptr;
inline sqlite3_vfs layer;

struct File {
  sqlite3_file base;
  sqlite3_file* inner;  // the real file, stored right after this struct
};

inline sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
inline bool writesFail() { return fault != DiskFault::None; }
inline int writeError() {
  switch (fault.load()) {
    case DiskFault::NoSpace: return SQLITE_FULL;
    case DiskFault::ReadOnly: return SQLITE_READONLY;
    default: return SQLITE_IOERR_WRITE;
  }
}

inline int xClose(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
inline int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (fault == DiskFault::ReadError) return SQLITE_IOERR_READ;
  return inner(f)->pMethods->xRead(inner(f), buf, n, off);
}
inline int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  return writesFail() ? writeError() : inner(f)->pMethods->xWrite(inner(f), buf, n, off);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return writesFail() ? writeError() : inner(f)->pMethods->xTruncate(inner(f), size);
}
inline int xSync(sqlite3_file* f, int flags) {
  if (fault == DiskFault::WriteError || fault == DiskFault::ReadError) return SQLITE_IOERR_FSYNC;
  return inner(f)->pMethods->xSync(inner(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
inline int xLock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
inline int xUnlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
inline int xCheckReservedLock(sqlite3_file* f, int* out) {
  return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
inline int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
inline int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
// The log's shared index is a file of its own: on a failing disk it cannot be made or grown.
inline int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  if (fault == DiskFault::ReadOnly) return SQLITE_READONLY_CANTINIT;
  if (writesFail()) return SQLITE_IOERR_SHMSIZE;
  return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
inline int xShmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }
// No memory mapping: every read goes through xRead.
inline int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
inline int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

inline const sqlite3_io_methods methods = {
    3,         xClose,      xRead,       xWrite,  xTruncate, xSync,   xFileSize,
    xLock,     xUnlock,     xCheckReservedLock,   xFileControl,      xSectorSize,
    xDeviceCharacteristics, xShmMap,     xShmLock, xShmBarrier,      xShmUnmap, xFetch, xUnfetch,
};

inline int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->base.pMethods = nullptr;
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  if (fault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
    int exists = 0;
    if (name) real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  if (writesFail() && fault != DiskFault::ReadOnly && (flags & SQLITE_OPEN_CREATE) && name) {
    int exists = 0;
    real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
  }
  std::memset(file->inner, 0, static_cast<std::size_t>(real->szOsFile));
  const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (file->inner->pMethods) file->inner->pMethods->xClose(file->inner);
    return rc;
  }
  file->base.pMethods = &methods;
  return SQLITE_OK;
}

inline int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return writesFail() ? SQLITE_IOERR_DELETE : real->xDelete(real, name, syncDir);
}
inline int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
inline int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return real->xFullPathname(real, name, n, out);
}

}  // namespace failing_disk_detail

class FailingDisk {
 public:
  FailingDisk() {
    namespace d = failing_disk_detail;
    d::real = sqlite3_vfs_find(nullptr);
    d::layer = *d::real;
    d::layer.zName = "failing-disk";
    d::layer.szOsFile = static_cast<int>(sizeof(d::File)) + d::real->szOsFile;
    d::layer.pNext = nullptr;
    d::layer.xOpen = d::xOpen;
    d::layer.xDelete = d::xDelete;
    d::layer.xAccess = d::xAccess;
    d::layer.xFullPathname = d::xFullPathname;
    d::fault = DiskFault::None;
    sqlite3_vfs_register(&d::layer, /*makeDflt=*/1);
  }
  ~FailingDisk() {
    namespace d = failing_disk_detail;
    d::fault = DiskFault::None;
    sqlite3_vfs_unregister(&d::layer);
    sqlite3_vfs_register(d::real, 1);
  }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  void set(DiskFault fault) { failing_disk_detail::fault = fault; }
};

}  // namespace testing_support
