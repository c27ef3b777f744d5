// OLE 2 as far as drag and drop goes: the interfaces, structures and values that a program
// and the modules "OLE2" and "COMPOBJ" share. A program does not link to OLE 2: it loads the
// modules by name and binds the entry points below with GetProcAddress, so that it runs on a
// machine without them.
//
// Interfaces are classes of pure virtual functions in their vtable order, with no destructor
// in the vtable; objects are reference-counted and free themselves on their last Release.
#pragma once

#include <vector>

#include "win16/types.h"

namespace win16 {

class Machine;

using HRESULT = LONG;
using SCODE = LONG;
using ULONG = DWORD;
using CLIPFORMAT = UINT;
using HMETAFILEPICT = HANDLE;

// The status code of a result: the result with its high word masked with 0x800F.
constexpr SCODE GetScode(HRESULT hr) {
  return static_cast<SCODE>(static_cast<DWORD>(hr) & 0x800FFFFFu);
}
constexpr HRESULT ResultFromScode(SCODE sc) { return sc; }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT MakeResult(DWORD value) { return static_cast<HRESULT>(value); }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = MakeResult(0x8000FFFF);
constexpr HRESULT E_NOTIMPL = MakeResult(0x80000001);
constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x80000002);
constexpr HRESULT E_INVALIDARG = MakeResult(0x80000003);
constexpr HRESULT E_NOINTERFACE = MakeResult(0x80000004);
constexpr HRESULT E_POINTER = MakeResult(0x80000005);
constexpr HRESULT E_HANDLE = MakeResult(0x80000006);
constexpr HRESULT E_ABORT = MakeResult(0x80000007);
constexpr HRESULT E_FAIL = MakeResult(0x80000008);
constexpr HRESULT E_ACCESSDENIED = MakeResult(0x80000009);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeResult(0x80040003);
constexpr HRESULT DV_E_FORMATETC = MakeResult(0x80040064);
constexpr HRESULT DV_E_TYMED = MakeResult(0x80040069);
constexpr HRESULT DATA_S_SAMEFORMATETC = MakeResult(0x00040130);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = MakeResult(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = MakeResult(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = MakeResult(0x80040102);
constexpr HRESULT DRAGDROP_S_DROP = MakeResult(0x00040100);
constexpr HRESULT DRAGDROP_S_CANCEL = MakeResult(0x00040101);
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = MakeResult(0x00040102);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeResult(0x800401F0);

struct GUID {
  DWORD Data1 = 0;
  WORD Data2 = 0;
  WORD Data3 = 0;
  BYTE Data4[8] = {};
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
constexpr bool IsEqualGUID(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }

// The interfaces of OLE itself: {xxxxxxxx-0000-0000-C000-000000000046}.
constexpr IID OleIid(DWORD n) { return IID{n, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}; }
inline constexpr IID IID_IUnknown = OleIid(0x00000000);
inline constexpr IID IID_IEnumFORMATETC = OleIid(0x00000103);
inline constexpr IID IID_IDataObject = OleIid(0x0000010E);
inline constexpr IID IID_IDropSource = OleIid(0x00000121);
inline constexpr IID IID_IDropTarget = OleIid(0x00000122);

// Mouse and key state of the drag interfaces: the MK_ values of USER, and Alt.
constexpr DWORD MK_ALT = 0x0020;

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_MFPICT = 32;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

struct POINTL {
  LONG x = 0;
  LONG y = 0;
};

// A target device: tdSize bytes in all, the offsets of the names within it.
struct DVTARGETDEVICE {
  DWORD tdSize = 0;
  WORD tdDriverNameOffset = 0;
  WORD tdDeviceNameOffset = 0;
  WORD tdPortNameOffset = 0;
  WORD tdExtDevmodeOffset = 0;
  BYTE tdData[1] = {};
};

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  DWORD dwAspect = 0;
  LONG lindex = 0;
  DWORD tymed = 0;
};

struct IUnknown;
struct IStream;
struct IStorage;

// What a medium holds goes by tymed: a global block, a bitmap, a METAFILEPICT block, a file
// name, a stream or a storage. With pUnkForRelease set, ReleaseStgMedium releases that object
// instead of the data.
struct STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  union {
    HBITMAP hBitmap;
    HMETAFILEPICT hMetaFilePict;
    HGLOBAL hGlobal;
    LPSTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  IUnknown* pUnkForRelease = nullptr;
  STGMEDIUM() : lpszFileName(nullptr) {}
};

struct IMalloc;
struct IAdviseSink;
struct IEnumSTATDATA;

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObj) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Streams and storages travel in media only; nothing here reads or makes them.
struct IStream : IUnknown {
 protected:
  ~IStream() = default;
};
struct IStorage : IUnknown {
 protected:
  ~IStorage() = default;
};

struct IEnumFORMATETC : IUnknown {
  virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumFORMATETC** ppenum) = 0;

 protected:
  ~IEnumFORMATETC() = default;
};

struct IDataObject : IUnknown {
  virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pformatetc, FORMATETC* pformatetcOut) = 0;
  virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
  virtual HRESULT DAdvise(FORMATETC* pFormatetc, DWORD advf, IAdviseSink* pAdvSink,
                          DWORD* pdwConnection) = 0;
  virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

 protected:
  ~IDataObject() = default;
};

struct IDropSource : IUnknown {
  virtual HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
  virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;

 protected:
  ~IDropSource() = default;
};

struct IDropTarget : IUnknown {
  virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                            DWORD* pdwEffect) = 0;
  virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

 protected:
  ~IDropTarget() = default;
};

// ---- The entry points, as GetProcAddress gives them ------------------------------------------
// OLE2: "OLEBUILDVERSION", "OLEINITIALIZE", "OLEUNINITIALIZE", "RELEASESTGMEDIUM",
// "DODRAGDROP", "REGISTERDRAGDROP", "REVOKEDRAGDROP". COMPOBJ: "COLOCKOBJECTEXTERNAL".
// Loading OLE2 loads COMPOBJ with it, as OLE2 is linked with it.

// The build: the major number (23) in the high word, the build (639) in the low word.
using LPFNOLEBUILDVERSION = DWORD (*)();
// S_OK for the task's first call, S_FALSE for further ones; each call wants an
// OleUninitialize. The allocator may be null (nothing here allocates through it).
using LPFNOLEINITIALIZE = HRESULT (*)(IMalloc* pMalloc);
using LPFNOLEUNINITIALIZE = void (*)();
// Frees what the medium holds by its tymed (GlobalFree, DeleteObject, the METAFILEPICT
// block, Release), or releases pUnkForRelease instead; the medium is TYMED_NULL afterwards.
using LPFNRELEASESTGMEDIUM = void (*)(STGMEDIUM* pmedium);
// Runs the drag until the source ends it; see DoDragDrop in the module for the loop.
using LPFNDODRAGDROP = HRESULT (*)(IDataObject* pDataObj, IDropSource* pDropSource,
                                   DWORD dwOKEffects, DWORD* pdwEffect);
// The window takes drops through the target (held with AddRef until revoked).
using LPFNREGISTERDRAGDROP = HRESULT (*)(HWND hwnd, IDropTarget* pDropTarget);
using LPFNREVOKEDRAGDROP = HRESULT (*)(HWND hwnd);
// A lock is a reference held for the caller: locking adds one, unlocking releases it.
using LPFNCOLOCKOBJECTEXTERNAL = HRESULT (*)(IUnknown* pUnk, BOOL fLock, BOOL fLastUnlockReleases);

// ---- The modules on a machine, for tests and the host --------------------------------------
namespace ole2 {

// Registers "OLE2" and "COMPOBJ" with the machine, so that LoadLibrary (and OpenFile) find
// them; a machine where this is not called has no OLE 2.
void RegisterModules(Machine& machine);

// What OleBuildVersion answers (23.639 at first), and the answer of the next OleInitialize
// of any task when it should fail (a failure, say E_OUTOFMEMORY).
void SetBuildVersion(DWORD version);
void FailNextInitialize(HRESULT result);
// How many OleInitialize calls of the task are not yet matched by OleUninitialize.
int InitializeCount(HTASK task);
// The target registered for the window, or null.
IDropTarget* RegisteredTarget(HWND hwnd);

// What DoDragDrop did, in order: each call it made into the source or a target, with the
// window of the target, the key state, the pointer (screen), the effect it passed in, the
// effect that came back and the result.
struct DragStep {
  enum class Call { QueryContinueDrag, GiveFeedback, DragEnter, DragOver, DragLeave, Drop };
  Call call = Call::QueryContinueDrag;
  HWND hwnd = 0;
  DWORD keys = 0;
  POINTL pt;
  DWORD effectIn = 0;
  DWORD effectOut = 0;
  HRESULT result = S_OK;
};
const std::vector<DragStep>& DragLog();
void ClearDragLog();

// The pointer OLE shows for an effect when the source leaves it to OLE
// (DRAGDROP_S_USEDEFAULTCURSORS): the last one shown, none before a drag.
enum class DragCursor { None, NoDrop, Move, Copy, Link };
DragCursor LastDefaultCursor();

}  // namespace ole2

}  // namespace win16
