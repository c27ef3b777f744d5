/*
 * Puts a name check in front of SQLite's default VFS and leaves the real file work to it.
 * FullPathname turns a database name into a host path; Open, Delete and Access test the paths
 * SQLite then passes before they delegate. RegisterDosVfs must have succeeded before a connection
 * names this VFS, since it fills the two globals the hooks share.
 */
#include "sqlite/dosvfs.h"

#include <sqlite3.h>
#include <cstring>
#include <mutex>

#include "base/dospath.h"

namespace tbe {

namespace {

sqlite3_vfs* gpBase = nullptr;
// SQLite keeps a pointer to this structure once registered, so it must outlive every connection.
sqlite3_vfs gVfs{};

bool Allowed(const char* zName) { return zName == nullptr || IsInsideRoot(zName); }

int Open(sqlite3_vfs*, sqlite3_filename zName, sqlite3_file* pFile, int flags, int* pOutFlags) {
  if (!Allowed(zName)) {
    // SQLite calls xClose even after a failed open unless pMethods is null.
    pFile->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return gpBase->xOpen(gpBase, zName, pFile, flags, pOutFlags);
}

int Delete(sqlite3_vfs*, const char* zName, int syncDir) {
  if (!Allowed(zName)) return SQLITE_IOERR_DELETE;
  return gpBase->xDelete(gpBase, zName, syncDir);
}

int Access(sqlite3_vfs*, const char* zName, int flags, int* pResOut) {
  // A refused name is reported as absent, not as an error, so SQLite carries on as if no such file
  // existed.
  if (!Allowed(zName)) {
    *pResOut = 0;
    return SQLITE_OK;
  }
  return gpBase->xAccess(gpBase, zName, flags, pResOut);
}

// The name SQLite keeps for a database: its file in the machine's root.
int FullPathname(sqlite3_vfs*, const char* zName, int nOut, char* zOut) {
  std::string host;
  if (zName[0] == '/' && IsInsideRoot(zName)) {
    host = zName;
  } else {
    HostFile file;
    if (!ResolveDosPath(zName, file) || file.bDirectory) return SQLITE_CANTOPEN;
    host = file.aHost.string();
  }
  // The extra byte is the terminating zero: with nOut 512, 511 bytes still fit.
  if (host.size() + 1 > static_cast<size_t>(nOut)) return SQLITE_CANTOPEN;
  std::memcpy(zOut, host.c_str(), host.size() + 1);
  return SQLITE_OK;
}

// Nothing is loaded through the engine's connections.
void* DlOpen(sqlite3_vfs*, const char*) { return nullptr; }
void DlError(sqlite3_vfs*, int nByte, char* zErrMsg) {
  sqlite3_snprintf(nByte, zErrMsg, "loading is not allowed");
}
void (*DlSym(sqlite3_vfs*, void*, const char*))(void) { return nullptr; }
void DlClose(sqlite3_vfs*, void*) {}

int Randomness(sqlite3_vfs*, int nByte, char* zOut) {
  return gpBase->xRandomness(gpBase, nByte, zOut);
}
int Sleep(sqlite3_vfs*, int microseconds) { return gpBase->xSleep(gpBase, microseconds); }
int CurrentTime(sqlite3_vfs*, double* pTime) { return gpBase->xCurrentTime(gpBase, pTime); }
int GetLastError(sqlite3_vfs*, int n, char* z) { return gpBase->xGetLastError(gpBase, n, z); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* pTime) {
  return gpBase->xCurrentTimeInt64(gpBase, pTime);
}

}  // namespace

bool RegisterDosVfs() {
  static std::once_flag once;
  static bool registered = false;
  std::call_once(once, [] {
    gpBase = sqlite3_vfs_find(nullptr);
    // xCurrentTimeInt64 exists only from version 2 on, and the wrapper forwards to it.
    if (gpBase == nullptr || gpBase->iVersion < 2) return;
    gVfs.iVersion = 2;
    // Open hands pFile straight to the base, so SQLite must allocate the base's size; later reads,
    // writes and locks bypass this wrapper.
    gVfs.szOsFile = gpBase->szOsFile;
    gVfs.mxPathname = gpBase->mxPathname;
    gVfs.zName = kDosVfs;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    registered = sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
  });
  return registered;
}

}  // namespace tbe
