// KERNEL: global memory, atoms, version and system facts, files and DOS paths, profile
// strings, modules and resources, and the resource container of our own.
//
// Modules. A code module NAME is the shared object lib<name in lower case>.so in the machine's
// module folder (MachineConfig::moduleDir), never the current folder; it exports its table as
// the C symbol `win16_export_table` (see ExportTable). A resource library NAME is the file
// <name in lower case>.res in the same folder, a resource container (below). The folder and
// the extension of the name given to LoadLibrary are ignored: one stem is one module. Modules
// registered with Machine::RegisterModule are found before the folder.
//
// The program is a module too: its handle is reached through any of its tasks' instance
// handles. Its resources are the container registered with SetModuleResources, or else the
// file <program name in lower case>.res in the module folder, read on first use.
//
// The module folder appears in the DOS name space as the program folder
// (MachineConfig::programDir, C:\KNSUITE by default): a module there, or one registered with
// the machine, is seen, read-only, under the name STEM.DLL (or any other extension), so that
// OpenFile finds what LoadLibrary loads.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "win16/types.h"

namespace win16 {

// ---- Global and local memory --------------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// GlobalFlags answers
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// A block keeps its handle for life; its address may change whenever it is reallocated while
// unlocked. A block belongs to the task that allocated it and is freed when that task ends,
// unless it was allocated with GMEM_DDESHARE (then it lives until freed), so that clipboard and
// DDE data can be handed from task to task.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL hMem);  // 0 when freed; the handle when it is locked or unknown
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);  // TRUE while still locked
DWORD GlobalSize(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
HGLOBAL GlobalDiscard(HGLOBAL hMem);
// The handle of the block whose data contains the address; 0 for any other address. (No
// selectors here, so it takes the address itself.)
HGLOBAL GlobalHandle(const void* address);
// A segment is named by its block's handle (no selectors here): UnlockSegment unlocks that
// block once, as GlobalUnlock does. (UINT)-1, the caller's own data segment, is no block of
// the heap here and is left as it is.
void UnlockSegment(UINT segment);

// The local heap is the global one: local handles are global handles.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL hMem, UINT bytes, UINT flags);
HLOCAL LocalFree(HLOCAL hMem);
void* LocalLock(HLOCAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
UINT LocalSize(HLOCAL hMem);

// Test hooks of the global heap: the live blocks (of one task, or of all with 0), and a switch
// that makes the next `count` allocations (GlobalAlloc, growing GlobalReAlloc, LoadResource)
// fail.
DWORD GlobalBlockCount(HTASK owner = 0);

// The largest free block. With dwMinFree 0 nothing is discarded and the answer is the largest
// block that discarding every unlocked discardable block would give; otherwise such blocks are
// discarded, oldest first, until that many bytes are free or none is left. The free space is
// MachineConfig::globalHeapBytes less the bytes of the blocks that hold data.
DWORD GlobalCompact(DWORD dwMinFree);
void FailNextGlobalAllocs(UINT count = 1);

// ---- Atoms ------------------------------------------------------------------------------
// Integer atoms (MAKEINTATOM, or "#123") are below 0xC000; string atoms from 0xC000 up, names
// compared ignoring case, counted per add. The local table is the current task's.

constexpr ATOM MAXINTATOM = 0xC000;
inline LPCSTR MAKEINTATOM(WORD i) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(i)); }

ATOM AddAtom(LPCSTR name);
ATOM FindAtom(LPCSTR name);
ATOM DeleteAtom(ATOM atom);  // 0 when deleted (or counted down), else the atom
UINT GetAtomName(ATOM atom, LPSTR buffer, INT size);
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, INT size);

// ---- Version, time and system facts ---------------------------------------------------------

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_WIN286 = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_WIN386 = 0x0020;
constexpr DWORD WF_CPU086 = 0x0040;
constexpr DWORD WF_CPU186 = 0x0080;
constexpr DWORD WF_LARGEFRAME = 0x0100;
constexpr DWORD WF_SMALLFRAME = 0x0200;
constexpr DWORD WF_80x87 = 0x0400;

// Low word: Windows major version in the low byte, minor in the high byte; high word: the DOS
// version, major in the high byte.
DWORD GetVersion();
DWORD GetWinFlags();
DWORD GetTickCount();
DWORD GetCurrentTime();
HTASK GetCurrentTask();
// Lets the other tasks run: those that wait in their message loop take and handle what is
// queued for them (see SetTaskMessageLoop); then the calling task goes on.
void Yield();
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

// Records the command line on the machine (Machine::ExecLog) and answers what the machine was
// told to answer (Machine::SetExecResult; 33 by default). Nothing is started.
UINT WinExec(LPCSTR cmdLine, UINT nCmdShow);
// Ends the program: calls the machine's fatal-exit handler when one is set (and returns when
// the handler does), else writes the message to standard error and ends the process.
void FatalAppExit(UINT action, LPCSTR message);

// ---- Files and DOS paths -------------------------------------------------------------------

constexpr HFILE HFILE_ERROR = -1;
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_COMPAT = 0x0000;
constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_SHARE_DENY_READ = 0x0030;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_VERIFY = 0x0400;
constexpr UINT OF_CANCEL = 0x0800;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_PROMPT = 0x2000;
constexpr UINT OF_EXIST = 0x4000;
constexpr UINT OF_REOPEN = 0x8000;
constexpr INT READ = 0;
constexpr INT WRITE = 1;
constexpr INT READ_WRITE = 2;
constexpr INT FILE_BEGIN = 0;
constexpr INT FILE_CURRENT = 1;
constexpr INT FILE_END = 2;

// DOS error codes, as OFSTRUCT::nErrCode and the find functions give them.
constexpr UINT DOSERR_FILE_NOT_FOUND = 2;
constexpr UINT DOSERR_PATH_NOT_FOUND = 3;
constexpr UINT DOSERR_TOO_MANY_OPEN_FILES = 4;
constexpr UINT DOSERR_ACCESS_DENIED = 5;
constexpr UINT DOSERR_INVALID_HANDLE = 6;
constexpr UINT DOSERR_NO_MORE_FILES = 18;
constexpr UINT DOSERR_SHARING_VIOLATION = 32;

constexpr size_t OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
  BYTE cBytes = 0;
  BYTE fFixedDisk = 0;
  UINT nErrCode = 0;
  BYTE reserved[4] = {};  // DOS date and time of the file, for OF_VERIFY
  char szPathName[OFS_MAXPATHNAME] = {};
};

// Paths: drive letters map to ROOT/<letter>/ (C: always exists, other drives when their folder
// does), both separators are taken, each name is found ignoring case, ".." stops at the drive
// root, and symbolic links are never followed. OpenFile searches a bare name in the current
// folder, the Windows folder, the system folder and the program folder, and fills szPathName
// with the full DOS path in upper case.
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* ofs, UINT style);
HFILE _lopen(LPCSTR path, INT readWrite);
HFILE _lcreat(LPCSTR path, INT attribute);
UINT _lread(HFILE hFile, void* buffer, UINT bytes);         // (UINT)HFILE_ERROR on failure
UINT _lwrite(HFILE hFile, const void* buffer, UINT bytes);  // 0 bytes cuts the file here
LONG _hread(HFILE hFile, void* buffer, LONG bytes);
LONG _hwrite(HFILE hFile, const void* buffer, LONG bytes);
LONG _llseek(HFILE hFile, LONG offset, INT origin);
HFILE _lclose(HFILE hFile);

// The current drive and folder of the machine (DOS "C:\" form). False for a folder that does
// not exist.
BOOL SetCurrentDosDirectory(LPCSTR path);
UINT GetCurrentDosDirectory(LPSTR buffer, UINT size);

// DOS find-first/next. The attributes ask for more than plain files: directories, hidden and
// system files; read-only and archive files always match. Names are 8.3 in upper case (longer
// host names are not seen), times are DOS date and time words of the file's UTC time.
constexpr BYTE _A_NORMAL = 0x00;
constexpr BYTE _A_RDONLY = 0x01;
constexpr BYTE _A_HIDDEN = 0x02;
constexpr BYTE _A_SYSTEM = 0x04;
constexpr BYTE _A_VOLID = 0x08;
constexpr BYTE _A_SUBDIR = 0x10;
constexpr BYTE _A_ARCH = 0x20;
struct DOSFIND {
  // The search in progress (as DOS keeps it in the reserved bytes).
  char reserved[OFS_MAXPATHNAME] = {};
  BYTE reservedAttrib = 0;
  WORD reservedIndex = 0;
  // The entry found.
  BYTE attrib = 0;
  WORD wr_time = 0;
  WORD wr_date = 0;
  DWORD size = 0;
  char name[13] = {};
};
// 0 when an entry was found; else DOSERR_NO_MORE_FILES, DOSERR_PATH_NOT_FOUND.
UINT DosFindFirst(LPCSTR pattern, UINT attributes, DOSFIND* find);
UINT DosFindNext(DOSFIND* find);

// ---- Profile strings ---------------------------------------------------------------------
// A file name without a folder is in the Windows folder. The files are read and written back
// on every call, other lines kept as they were.

INT GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT size,
                            LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
INT GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);

// ---- Modules -----------------------------------------------------------------------------

// Numeric names of resources, types and entry points travel in a pointer, as in Win16.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

// One entry point of a code module.
struct ModuleExport {
  LPCSTR name;
  WORD ordinal;
  FARPROC address;
};
template <class F>
FARPROC ExportAddress(F* function) {
  return reinterpret_cast<FARPROC>(function);
}
// A code module declares its entry points, without macros, as
//   const win16::ModuleExport kExports[] = {{"Entry", 1, win16::ExportAddress(&Entry)}};
//   extern "C" const win16::ExportTable win16_export_table{kExports};
// A module that links to other modules names them as its imports: loading it loads them (it
// fails when one is missing), and freeing its last use frees them, as Windows does with the
// modules a module was linked with.
struct ExportTable {
  const ModuleExport* entries = nullptr;
  size_t count = 0;
  const LPCSTR* imports = nullptr;
  size_t importCount = 0;
  constexpr ExportTable() = default;
  template <size_t N>
  constexpr ExportTable(const ModuleExport (&e)[N]) : entries(e), count(N) {}
  template <size_t N, size_t M>
  constexpr ExportTable(const ModuleExport (&e)[N], const LPCSTR (&i)[M])
      : entries(e), count(N), imports(i), importCount(M) {}
};
constexpr LPCSTR kExportTableSymbol = "win16_export_table";

// Below 32 is failure.
constexpr HINSTANCE LOADERR_FILE_NOT_FOUND = 2;
constexpr HINSTANCE LOADERR_PATH_NOT_FOUND = 3;
constexpr HINSTANCE LOADERR_OUT_OF_MEMORY = 8;
constexpr HINSTANCE LOADERR_BAD_FORMAT = 11;

HINSTANCE LoadLibrary(LPCSTR name);
void FreeLibrary(HINSTANCE hInstance);
FARPROC GetProcAddress(HINSTANCE hInstance, LPCSTR name);  // name, or ordinal packed
HMODULE GetModuleHandle(LPCSTR name);
INT GetModuleFileName(HINSTANCE hInstance, LPSTR buffer, INT size);
INT GetModuleUsage(HINSTANCE hInstance);

// ---- Resources ---------------------------------------------------------------------------
// By numeric type and id (MAKEINTRESOURCE or "#123"); string names are not supported by the
// container and find nothing.

// The numbered resource types of Windows that USER reads (LoadBitmap, LoadIcon, LoadCursor).
inline const LPCSTR RT_CURSOR = reinterpret_cast<LPCSTR>(uintptr_t{1});
inline const LPCSTR RT_BITMAP = reinterpret_cast<LPCSTR>(uintptr_t{2});
inline const LPCSTR RT_ICON = reinterpret_cast<LPCSTR>(uintptr_t{3});
inline const LPCSTR RT_GROUP_CURSOR = reinterpret_cast<LPCSTR>(uintptr_t{12});
inline const LPCSTR RT_GROUP_ICON = reinterpret_cast<LPCSTR>(uintptr_t{14});

HRSRC FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
void* LockResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);  // FALSE (0) when freed, as in Win16

// ---- The resource container --------------------------------------------------------------
// Our file format for typed, numbered resources. Little-endian:
//   0  4 bytes  "KNRC"
//   4  2        version, 1
//   6  2        count n of resources
//   8  12 × n   directory: type (2), id (2), offset of the data from the file start (4),
//               size of the data (4)
//   then the data. Every entry lies inside the file, no (type, id) pair appears twice.
struct ContainerResource {
  WORD type = 0;
  WORD id = 0;
  std::vector<BYTE> data;
};
std::vector<BYTE> WriteResourceContainer(std::span<const ContainerResource> resources);
// False, with `out` empty, on anything short, out of range or repeated.
bool ReadResourceContainer(std::span<const BYTE> bytes, std::vector<ContainerResource>& out);
// Replaces the resources of a loaded module (the program's own with any of its instances).
bool SetModuleResources(HINSTANCE hInstance, std::vector<ContainerResource> resources);

}  // namespace win16
