// OLE 2 bound at run time, and the exchange objects between windows and OLE: the library's
// data object over the drag server's item 0, the drop source with the drag's pointers, and the
// drop target that turns OLE's calls into drop events. Interfaces are called only through
// their vtables, and every result is checked.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "app/clipboard.h"
#include "app/dragserver.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/olebinding.h"
#include "app/pointer.h"
#include "app/window.h"
#include "kutils/taskdata.h"
#include "win16.h"

using win16::DWORD;
using win16::FORMATETC;
using win16::HRESULT;
using win16::IDataObject;
using win16::REFIID;
using win16::STGMEDIUM;
using win16::ULONG;

namespace {

// BindEntries compares these with the two words of OleBuildVersion's answer: the high word must
// equal kOleMajor, the low word must be at least kOleMinBuild.
constexpr uint16_t kOleMajor = 23;
constexpr uint16_t kOleMinBuild = 639;
constexpr uint16_t kOleAppDataSlot = 12;

// Casts an untyped entry point of OleBinding to the signature the caller names. Nothing checks
// that the signature fits, so each use must pair the field with its own LPFN type.
template <class F>
F Entry(void* p) {
  return reinterpret_cast<F>(p);
}

// The medium type that the library's data object uses for a format.
DWORD TymedFor(uint16_t nFormat) {
  // The answer must agree between the offer in EnumFormatEtc, the test in QueryGetData and the
  // delivery in GetData. CF_DIB falls through to global memory, unlike CF_BITMAP, which travels as
  // a GDI handle.
  if (nFormat == win16::CF_BITMAP) return win16::TYMED_GDI;
  if (nFormat == win16::CF_METAFILEPICT) return win16::TYMED_MFPICT;
  return win16::TYMED_HGLOBAL;
}

// Compares whole values, not bits: an effect with a further bit such as DROPEFFECT_SCROLL set
// gives DROP_NONE. The callers pass the single effect that EffectFor picked.
uint16_t ActionOf(DWORD nEffect) {
  if (nEffect == win16::DROPEFFECT_COPY) return DROP_COPY;
  if (nEffect == win16::DROPEFFECT_MOVE) return DROP_MOVE;
  if (nEffect == win16::DROPEFFECT_LINK) return DROP_LINK;
  return DROP_NONE;
}

DWORD EffectOf(uint16_t nAction) {
  if (nAction == DROP_MOVE) return win16::DROPEFFECT_MOVE;
  if (nAction == DROP_COPY) return win16::DROPEFFECT_COPY;
  if (nAction == DROP_LINK) return win16::DROPEFFECT_LINK;
  return win16::DROPEFFECT_NONE;
}

// ---- Media ----------------------------------------------------------------------------------

class ExchangeMedium {
 public:
  // Ownership of a handle in transit: GetHandle lends it for the life of the medium, TakeHandle
  // passes it to the caller, and the destructor releases what was not taken.
  virtual ~ExchangeMedium() = default;
  virtual uint16_t GetHandle() = 0;
  virtual uint16_t TakeHandle() = 0;
};

class GlobalMedium final : public ExchangeMedium {
 public:
  explicit GlobalMedium(uint16_t hNew) : h(hNew) {}
  ~GlobalMedium() override {
    if (h) win16::GlobalFree(h);
  }
  uint16_t GetHandle() override { return h; }
  // Zeroing h is what hands the block over: the destructor then frees nothing, and a second call
  // answers 0.
  uint16_t TakeHandle() override {
    const uint16_t n = h;
    h = 0;
    return n;
  }

 private:
  uint16_t h;
};

class StgMediumWrapper final : public ExchangeMedium {
 public:
  explicit StgMediumWrapper(const STGMEDIUM& rMedium) : aMedium(rMedium) {}
  // The release goes through OLE because only ReleaseStgMedium knows how to free each medium type
  // and honours pUnkForRelease. It needs the binding to be still there.
  ~StgMediumWrapper() override {
    OleBinding* pOle = GetOleBinding();
    if (pOle && pOle->pReleaseStgMedium)
      Entry<win16::LPFNRELEASESTGMEDIUM>(pOle->pReleaseStgMedium)(&aMedium);
  }
  uint16_t GetHandle() override {
    const DWORD t = aMedium.tymed;
    return t == win16::TYMED_HGLOBAL || t == win16::TYMED_GDI || t == win16::TYMED_MFPICT
               ? aMedium.hGlobal
               : 0;
  }
  // A medium with pUnkForRelease belongs to its provider, so it cannot be taken; the caller gets 0
  // and may still borrow the handle through GetHandle. After a successful take the type TYMED_NULL
  // leaves ReleaseStgMedium nothing to free.
  uint16_t TakeHandle() override {
    if (aMedium.pUnkForRelease) return 0;
    const uint16_t h = GetHandle();
    if (h) aMedium.tymed = win16::TYMED_NULL;
    return h;
  }

 private:
  STGMEDIUM aMedium;
};

// ---- COM objects ----------------------------------------------------------------------------

class ExchangeObject;

// Reference counting for the exchange objects. The count starts at 0, not 1, so whoever creates an
// object must call AddRef before it hands it out or releases it; the Release that brings the count
// back to 0 deletes the object.
template <class I>
class ComObject : public I {
 public:
  ULONG AddRef() override { return ++nRefs; }
  ULONG Release() override {
    const ULONG n = --nRefs;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~ComObject() = default;
  // Shared QueryInterface: answers the object's own interface and IUnknown with a new reference,
  // and sets the out pointer to null for anything else, as COM requires.
  HRESULT Answer(REFIID riid, void** ppv, const win16::IID& rOwn) {
    if (!ppv) return win16::E_INVALIDARG;
    if (win16::IsEqualIID(riid, rOwn) || win16::IsEqualIID(riid, win16::IID_IUnknown)) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return win16::S_OK;
    }
    *ppv = nullptr;
    return win16::E_NOINTERFACE;
  }

 private:
  ULONG nRefs = 0;
};

// Enumerates a fixed list of format records. It owns the target device of each record, so every
// record that leaves it, through Next or Clone, carries its own copy of the device. The position
// never passes the end of the list.
class Imp_EnumFormatEtc final : public ComObject<win16::IEnumFORMATETC> {
 public:
  explicit Imp_EnumFormatEtc(std::vector<FORMATETC> aNew, ULONG nPos = 0)
      : aRecords(std::move(aNew)), nPosition(nPos) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return Answer(riid, ppv, win16::IID_IEnumFORMATETC);
  }
  HRESULT Next(ULONG nCount, FORMATETC* pOut, ULONG* pFetched) override {
    if (!pOut && nCount) return win16::E_INVALIDARG;
    ULONG n = 0;
    // Stops at the count asked for or at the end of the list. With 3 records and position 2,
    // Next(2) delivers one record, reports 1 fetched and answers S_FALSE.
    while (n < nCount && nPosition < aRecords.size()) {
      pOut[n] = aRecords[nPosition++];
      pOut[n].ptd = CopyDevice(pOut[n].ptd);
      ++n;
    }
    if (pFetched) *pFetched = n;
    return n == nCount ? win16::S_OK : win16::S_FALSE;
  }
  HRESULT Skip(ULONG nCount) override {
    // Compares with the remainder instead of adding first, so a huge count cannot overflow. With 3
    // records at position 1, Skip(2) reaches 3 with S_OK, while Skip(3) also stops at 3 but
    // answers S_FALSE.
    if (nCount <= aRecords.size() - nPosition) {
      nPosition += nCount;
      return win16::S_OK;
    }
    nPosition = static_cast<ULONG>(aRecords.size());
    return win16::S_FALSE;
  }
  HRESULT Reset() override {
    nPosition = 0;
    return win16::S_OK;
  }
  HRESULT Clone(win16::IEnumFORMATETC** ppOut) override {
    if (!ppOut) return win16::E_INVALIDARG;
    std::vector<FORMATETC> aCopy = aRecords;
    // The vector copy duplicates only the pointers; without copies of the devices both enumerators
    // would free the same memory.
    for (FORMATETC& r : aCopy) r.ptd = CopyDevice(r.ptd);
    auto* p = new (std::nothrow) Imp_EnumFormatEtc(std::move(aCopy), nPosition);
    *ppOut = p;
    if (!p) return win16::E_OUTOFMEMORY;
    p->AddRef();
    return win16::S_OK;
  }

 private:
  ~Imp_EnumFormatEtc() override {
    for (FORMATETC& r : aRecords) FreeDevice(r.ptd);
  }
  // A target device goes by its length word.
  static win16::DVTARGETDEVICE* CopyDevice(const win16::DVTARGETDEVICE* p) {
    // The structure is followed by data of varying length, so tdSize and not sizeof gives the
    // number of bytes to copy. A length below the fixed part is taken as no device.
    if (!p || p->tdSize < sizeof(win16::DVTARGETDEVICE)) return nullptr;
    auto* pCopy = static_cast<win16::DVTARGETDEVICE*>(::operator new(p->tdSize, std::nothrow));
    if (pCopy) std::memcpy(pCopy, p, p->tdSize);
    return pCopy;
  }
  static void FreeDevice(win16::DVTARGETDEVICE* p) { ::operator delete(p); }

  std::vector<FORMATETC> aRecords;
  ULONG nPosition;
};

// Common half of the drag source and the drop target: a list of system formats and one held data
// object. For a source, OLE asks the held object and the library's own one turns to the owner's
// GetData; for a target, GetData asks the object that OLE handed in. The holder keeps one
// reference on what it holds.
class ExchangeObject {
 public:
  ExchangeObject(bool bNewSource, bool bNewTarget) : bSource(bNewSource), bTarget(bNewTarget) {}
  ExchangeObject(const ExchangeObject&) = delete;
  ExchangeObject& operator=(const ExchangeObject&) = delete;

  virtual void ClearFormats() { aFormats.clear(); }
  virtual void Disconnect();
  virtual ExchangeMedium* GetData(uint16_t nFormat);

  // The held data object: null makes the library's own, empty one.
  void HoldDataObject(IDataObject* pData);
  IDataObject* HeldDataObject() const { return pHeld; }
  void ReleaseDataObject();

  std::vector<uint16_t> aFormats;
  bool bSource;
  bool bTarget;

 protected:
  ~ExchangeObject() = default;

 private:
  // pHeld carries the reference; pOwn is set only when the held object is the library's own and
  // serves to orphan it, without a reference of its own.
  IDataObject* pHeld = nullptr;
  class Imp_DataObject* pOwn = nullptr;
};

// The library's data object. OLE or another task may keep it longer than its owner lives, so the
// owner calls Orphan when it lets go; from then on, as for an owner that is no source, it offers
// no data.
class Imp_DataObject final : public ComObject<IDataObject> {
 public:
  explicit Imp_DataObject(ExchangeObject* pNewOwner) : pOwner(pNewOwner) {}
  void Orphan() { pOwner = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return Answer(riid, ppv, win16::IID_IDataObject);
  }
  HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override {
    // The source test also ends the chain for a drop target that holds its own empty object:
    // ExchangeObject::GetData calls in here, and without the test the two would call each other
    // without end.
    if (!pFormat || !pMedium || !IsSource() || !(pFormat->dwAspect & win16::DVASPECT_CONTENT))
      return win16::DV_E_FORMATETC;
    const uint16_t nFormat = static_cast<uint16_t>(pFormat->cfFormat);
    const DWORD nTymed = TymedFor(nFormat);
    // The requested tymed is a mask of acceptable media; a request for CF_BITMAP that accepts only
    // TYMED_HGLOBAL is refused, as bitmaps are delivered as TYMED_GDI.
    if (!(pFormat->tymed & nTymed)) return win16::DV_E_FORMATETC;
    std::unique_ptr<ExchangeMedium> pData(pOwner->GetData(nFormat));
    // The handle has to be taken, not borrowed, because pData releases what it still owns when
    // this method returns.
    const uint16_t h = pData ? pData->TakeHandle() : 0;
    if (!h) return win16::DV_E_FORMATETC;
    pMedium->tymed = nTymed;
    pMedium->hGlobal = h;
    // Null tells the receiver that the medium is now its own and that it frees the handle itself
    // through ReleaseStgMedium.
    pMedium->pUnkForRelease = nullptr;
    return win16::S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return win16::DV_E_FORMATETC; }
  HRESULT QueryGetData(FORMATETC* pFormat) override {
    if (!pFormat || !IsSource() || !(pFormat->dwAspect & win16::DVASPECT_CONTENT))
      return win16::S_FALSE;
    const uint16_t nFormat = static_cast<uint16_t>(pFormat->cfFormat);
    if (!(pFormat->tymed & TymedFor(nFormat))) return win16::S_FALSE;
    // Answers from the format list alone, so a query never renders any data.
    for (uint16_t n : pOwner->aFormats)
      if (n == nFormat) return win16::S_OK;
    return win16::S_FALSE;
  }
  HRESULT GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) override {
    if (!pIn || !pOut) return win16::E_INVALIDARG;
    *pOut = *pIn;
    // The data does not depend on a target device, so the canonical form is the same record
    // without one.
    pOut->ptd = nullptr;
    return win16::DATA_S_SAMEFORMATETC;
  }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, win16::BOOL) override { return win16::DV_E_FORMATETC; }
  HRESULT EnumFormatEtc(DWORD nDirection, win16::IEnumFORMATETC** ppOut) override {
    if (!ppOut) return win16::E_INVALIDARG;
    *ppOut = nullptr;
    if (nDirection != win16::DATADIR_GET || !IsSource() || pOwner->aFormats.empty())
      return win16::E_FAIL;
    std::vector<FORMATETC> aRecords;
    // One record for each format, in the order of the owner's list, which tells the receiver the
    // preference.
    for (uint16_t n : pOwner->aFormats) {
      FORMATETC r;
      r.cfFormat = n;
      r.ptd = nullptr;
      r.dwAspect = win16::DVASPECT_CONTENT;
      r.lindex = -1;
      r.tymed = TymedFor(n);
      aRecords.push_back(r);
    }
    auto* p = new (std::nothrow) Imp_EnumFormatEtc(std::move(aRecords));
    if (!p) return win16::E_FAIL;
    p->AddRef();
    *ppOut = p;
    return win16::S_OK;
  }
  HRESULT DAdvise(FORMATETC*, DWORD, win16::IAdviseSink*, DWORD*) override {
    return win16::OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return win16::E_FAIL; }
  HRESULT EnumDAdvise(win16::IEnumSTATDATA**) override { return win16::OLE_E_ADVISENOTSUPPORTED; }

 private:
  bool IsSource() const { return pOwner && pOwner->bSource; }
  ExchangeObject* pOwner;
};

void ExchangeObject::HoldDataObject(IDataObject* pData) {
  // The previous object goes first, which also orphans an own one. Afterwards the new object gets
  // this holder's reference, whether it came from the caller or was made here with a count of 0.
  ReleaseDataObject();
  if (!pData) {
    pOwn = new (std::nothrow) Imp_DataObject(this);
    pData = pOwn;
  }
  pHeld = pData;
  if (pHeld) pHeld->AddRef();
  // A target's formats were read from the previous object; emptying the list makes the next Fill
  // read them again. A source's list describes its own data and stays.
  if (bTarget) ClearFormats();
}

void ExchangeObject::ReleaseDataObject() {
  // Orphaning comes before Release, since others may still hold references and the object would
  // keep pointing at an owner that is gone. Both members are cleared before Release runs, so the
  // holder no longer refers to the object during that call.
  if (pOwn) pOwn->Orphan();
  pOwn = nullptr;
  IDataObject* p = pHeld;
  pHeld = nullptr;
  if (p) p->Release();
}

void ExchangeObject::Disconnect() {
  aFormats.clear();
  ReleaseDataObject();
}

// Asks the held data object for the format.
ExchangeMedium* ExchangeObject::GetData(uint16_t nFormat) {
  if (!pHeld) return nullptr;
  FORMATETC aFormat;
  aFormat.cfFormat = nFormat;
  aFormat.ptd = nullptr;
  aFormat.dwAspect = win16::DVASPECT_CONTENT;
  aFormat.lindex = -1;
  aFormat.tymed = TymedFor(nFormat);
  STGMEDIUM aMedium;
  // The medium is filled in only on success; from there the wrapper is responsible for releasing
  // it.
  if (pHeld->GetData(&aFormat, &aMedium) != win16::S_OK) return nullptr;
  return new (std::nothrow) StgMediumWrapper(aMedium);
}

// ---- The drag source ------------------------------------------------------------------------

class DataSourceObject : public ExchangeObject {
 public:
  DataSourceObject() : ExchangeObject(true, false) {}
  virtual bool GiveFeedback(uint16_t) { return false; }

 protected:
  ~DataSourceObject() = default;
};

class WinDropSource final : public ComObject<win16::IDropSource> {
 public:
  explicit WinDropSource(DataSourceObject* pNewOwner) : pOwner(pNewOwner) {}
  void Orphan() { pOwner = nullptr; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return Answer(riid, ppv, win16::IID_IDropSource);
  }
  HRESULT QueryContinueDrag(win16::BOOL bEscape, DWORD nKeys) override {
    // Escape is tested first, so it cancels even when the left button is released at the same
    // moment. Otherwise the drag lasts as long as the left button is down, and its release is the
    // drop.
    if (bEscape) return win16::DRAGDROP_S_CANCEL;
    if (nKeys & win16::MK_LBUTTON) return win16::S_OK;
    return win16::DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD nEffect) override {
    uint16_t nAction = DROP_NONE;
    // Tests bits, as OLE may report DROPEFFECT_SCROLL along with the action; with several actions
    // set, link wins over copy and copy over move.
    if (nEffect & win16::DROPEFFECT_LINK)
      nAction = DROP_LINK;
    else if (nEffect & win16::DROPEFFECT_COPY)
      nAction = DROP_COPY;
    else if (nEffect & win16::DROPEFFECT_MOVE)
      nAction = DROP_MOVE;
    // Without an owner, or when the owner sets no pointer, OLE shows its own cursors.
    return pOwner && pOwner->GiveFeedback(nAction) ? win16::S_OK
                                                   : win16::DRAGDROP_S_USEDEFAULTCURSORS;
  }

 private:
  DataSourceObject* pOwner;
};

// The source of one drag, living on the stack of ExecuteOleDrag. It renders item 0 of the drag
// server on request, when the target asks for a format, and shows the caller's pointers during the
// drag.
class DragSource final : public DataSourceObject {
 public:
  DragSource(const Pointer& rMove, const Pointer& rCopy, const Pointer& rLink)
      : aMovePointer(rMove), aCopyPointer(rCopy), aLinkPointer(rLink), bPointersSet(true) {}
  // Disconnecting here orphans the data object, which a target may still hold after the drag has
  // ended.
  ~DragSource() { Disconnect(); }

  ExchangeMedium* GetData(uint16_t nFormat) override {
    // The clipboard's format ids select the conversion: 1 goes through GetString, 5 through
    // GetFileName, 2 through GetBitmap and 3 through GetGDIMetaFile. Any other id is copied as raw
    // bytes, and a length of 0 yields no medium.
    const uint32_t nId = Clipboard::FromSystemFormat(nFormat);
    uint16_t h = 0;
    if (nId == 1) {
      h = Clipboard::StringToGlobal(DragServer::GetString(0));
    } else if (nId == 5) {
      h = Clipboard::StringToGlobal(DragServer::GetFileName(0));
    } else if (nId == 2) {
      h = Clipboard::BitmapToGlobal(DragServer::GetBitmap(0), nFormat == win16::CF_DIB);
    } else if (nId == 3) {
      GDIMetaFile aMtf;
      if (DragServer::GetGDIMetaFile(0, aMtf)) h = Clipboard::MetaFileToPicture(aMtf);
    } else {
      const uint32_t nLen = DragServer::GetDataLength(0, nId);
      if (nLen) h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE, nLen);
      void* p = h ? win16::GlobalLock(h) : nullptr;
      const bool bCopied = p && DragServer::GetData(0, p, nLen, nId);
      if (p) win16::GlobalUnlock(h);
      // GlobalFree answers 0 on success, so this both frees the block that could not be filled and
      // marks the request as failed.
      if (h && !bCopied) h = win16::GlobalFree(h);
    }
    // A bitmap's handle is no global block; the medium forgets it unless it is taken.
    if (!h) return nullptr;
    return new (std::nothrow) GlobalMedium(h);
  }
  bool GiveFeedback(uint16_t nAction) override {
    if (!bPointersSet) return false;
    const Pointer* p = nAction == DROP_MOVE   ? &aMovePointer
                       : nAction == DROP_COPY ? &aCopyPointer
                       : nAction == DROP_LINK ? &aLinkPointer
                                              : nullptr;
    // DROP_NONE has no pointer here; answering false leaves the cursor to OLE.
    if (!p) return false;
    win16::SetCursor(p->GetHandle());
    return true;
  }

 private:
  Pointer aMovePointer;
  Pointer aCopyPointer;
  Pointer aLinkPointer;
  bool bPointersSet;
};

// ---- The drop target ------------------------------------------------------------------------

class DropTargetHolder;

// The IDropTarget registered with OLE. It is separate from the holder because OLE counts
// references on it and may keep it after the window's holder is deleted; once orphaned it answers
// every drag with DROPEFFECT_NONE.
class WinDropTarget final : public ComObject<win16::IDropTarget> {
 public:
  explicit WinDropTarget(DropTargetHolder* pNewOwner) : pOwner(pNewOwner) {}
  void Orphan() { pOwner = nullptr; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return Answer(riid, ppv, win16::IID_IDropTarget);
  }
  HRESULT DragEnter(IDataObject* pData, DWORD nKeys, win16::POINTL aPt, DWORD* pEffect) override;
  HRESULT DragOver(DWORD nKeys, win16::POINTL aPt, DWORD* pEffect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* pData, DWORD nKeys, win16::POINTL aPt, DWORD* pEffect) override;

 private:
  DropTargetHolder* pOwner;
};

class DropTargetHolder : public ExchangeObject {
 public:
  explicit DropTargetHolder(uint16_t hNewWindow) : ExchangeObject(false, true) {
    // The target starts with the empty object, so there is something to ask even before a drag
    // enters.
    HoldDataObject(nullptr);
    OleBinding* pOle = GetOleBinding();
    pTarget = new (std::nothrow) WinDropTarget(this);
    if (!pTarget || !pOle) return;
    pTarget->AddRef();
    // The external lock keeps the object alive for OLE independently of the holder's reference,
    // and comes before the registration. bLocked and hWindow record how far the setup got, so the
    // destructor undoes just those steps.
    if (Entry<win16::LPFNCOLOCKOBJECTEXTERNAL>(pOle->pLockObjectExternal)(
            pTarget, win16::TRUE, win16::FALSE) != win16::S_OK)
      return;
    bLocked = true;
    if (Entry<win16::LPFNREGISTERDRAGDROP>(pOle->pRegisterDragDrop)(hNewWindow, pTarget) ==
        win16::S_OK)
      hWindow = hNewWindow;
  }
  virtual ~DropTargetHolder() {
    OleBinding* pOle = GetOleBinding();
    // Taken down in the reverse order of the setup: revoke the window, cut the back pointer, undo
    // the lock, then give up the holder's own reference. Cutting the pointer before the last two
    // steps means that a surviving target cannot reach the deleted holder.
    if (hWindow && pOle)
      static_cast<void>(Entry<win16::LPFNREVOKEDRAGDROP>(pOle->pRevokeDragDrop)(hWindow));
    hWindow = 0;
    if (pTarget) {
      pTarget->Orphan();
      if (bLocked && pOle)
        static_cast<void>(Entry<win16::LPFNCOLOCKOBJECTEXTERNAL>(pOle->pLockObjectExternal)(
            pTarget, win16::FALSE, win16::TRUE));
      pTarget->Release();
    }
    ReleaseDataObject();
  }
  virtual bool DragEnter(uint16_t, const Point&) { return false; }
  virtual bool DragOver(uint16_t&, const Point&, bool) { return false; }
  virtual void DragLeave() {}
  virtual bool Drop(uint16_t, const Point&, bool) { return false; }

 protected:
  uint16_t hWindow = 0;

 private:
  WinDropTarget* pTarget = nullptr;
  bool bLocked = false;
};

Point ClientPoint(uint16_t hWnd, win16::POINTL aPt) {
  // OLE passes screen coordinates as 32-bit values; they are narrowed to the INT of POINT, which
  // ScreenToClient works on.
  win16::POINT p{static_cast<win16::INT>(aPt.x), static_cast<win16::INT>(aPt.y)};
  win16::ScreenToClient(hWnd, &p);
  return Point(p.x, p.y);
}

// Picks one effect from the keys: Ctrl+Shift links, Ctrl copies, anything else moves; copy and
// move stand in for each other when only one is allowed. With only DROPEFFECT_COPY allowed, no key
// gives copy, while Ctrl+Shift asks for link and ends as DROPEFFECT_NONE.
DWORD EffectFor(DWORD nKeys, DWORD nAllowed) {
  DWORD nEffect;
  if (nKeys & win16::MK_CONTROL)
    nEffect = (nKeys & win16::MK_SHIFT)             ? win16::DROPEFFECT_LINK
              : (nAllowed & win16::DROPEFFECT_COPY) ? win16::DROPEFFECT_COPY
                                                    : win16::DROPEFFECT_MOVE;
  else
    nEffect = (nAllowed & win16::DROPEFFECT_MOVE) ? win16::DROPEFFECT_MOVE : win16::DROPEFFECT_COPY;
  return (nEffect & nAllowed) ? nEffect : win16::DROPEFFECT_NONE;
}

// Shift alone picks the same effect as no key in EffectFor, yet counts here as the user's explicit
// choice.
bool IsDefault(DWORD nKeys) { return !(nKeys & (win16::MK_CONTROL | win16::MK_SHIFT)); }

// Connects OLE's calls to a window. Fill announces the formats in the drag server, Deliver sends
// the drop event, and when the receiver asks for data the listener calls Serve, which fetches it
// from the held object. Only then is anything transferred.
class WindowDropTarget final : public DropTargetHolder {
 public:
  explicit WindowDropTarget(Window& rNewWindow)
      : DropTargetHolder(rNewWindow.GetWindowHandle()), rWindow(rNewWindow) {}
  ~WindowDropTarget() override { pListener.reset(); }

  uint16_t WindowHandle() const { return rWindow.GetWindowHandle(); }

  bool DragEnter(uint16_t nAction, const Point& rPos) override {
    // Filled before the event is delivered, so the receiver can already look up the formats while
    // it decides.
    Fill();
    return Deliver(nAction, rPos, DRAG_STATE_ENTER, false, false, HeldDataObject()).first;
  }
  bool DragOver(uint16_t& rAction, const Point& rPos, bool bDefault) override {
    // While a modal dialog runs, the application window takes no drops.
    if (IsModalMain()) return false;
    const auto a = Deliver(rAction, rPos, DRAG_STATE_OVER, bDefault, false, HeldDataObject());
    // The receiver may have changed the action in the event; OverEffect compares it with the one
    // it sent.
    rAction = a.second;
    return a.first;
  }
  void DragLeave() override {
    // A listener exists only after this holder has filled the server itself. In a drag of this
    // task's own there is none, and the source's data must stay in place.
    if (pListener) DragServer::Clear();
    pListener.reset();
    win16::POINT p;
    // OLE's DragLeave carries no position, so the cursor's present one is used.
    win16::GetCursorPos(&p);
    win16::ScreenToClient(WindowHandle(), &p);
    Deliver(DROP_NONE, Point(p.x, p.y), DRAG_STATE_LEAVE, false, false, nullptr);
  }
  bool Drop(uint16_t nAction, const Point& rPos, bool bDefault) override {
    if (IsModalMain()) return false;
    // WinDropTarget::Drop has just taken a new data object and thereby emptied the format list, so
    // the server is filled again from that object.
    Fill();
    const bool b = Deliver(nAction, rPos, DRAG_STATE_OVER, bDefault, true, HeldDataObject()).first;
    if (pListener) {
      // The placeholders are of no use after the drop, as the data object behind them is let go
      // next.
      DragServer::Clear();
      pListener.reset();
    }
    return b;
  }

 private:
  bool IsModalMain() const {
    GlobalData* pGlobal = GetGlobalData();
    return pGlobal && pGlobal->pAppWindow == &rWindow && pGlobal->nModalCount != 0;
  }
  // Sends one drop event to the window. The pair holds the receiver's answer and the action as the
  // receiver left it in the event.
  std::pair<bool, uint16_t> Deliver(uint16_t nAction, const Point& rPos, uint8_t nState,
                                    bool bDefault, bool bDrop, IDataObject* pData) {
    DropEvent aEvent;
    aEvent.nX = rPos.X();
    aEvent.nY = rPos.Y();
    aEvent.nAction = nAction;
    aEvent.nDragState = nState;
    aEvent.bDefaultAction = bDefault ? 1 : 0;
    aEvent.pDataObject = pData;
    const bool b = DeliverDropEvent(rWindow, aEvent, bDrop);
    return {b, aEvent.nAction};
  }
  // The drag server gets the held object's formats as placeholders; nothing while this task's
  // own drag or a drop event runs.
  void Fill() {
    DragServerState* pState = GetDragServerState();
    if (!pState || pState->bBusy) return;
    DragServer::Clear();
    DragServer::NewItem();
    // Formats are read once for each held object; HoldDataObject empties the list when the object
    // changes.
    if (aFormats.empty()) ReadFormats();
    for (uint16_t n : aFormats) DragServer::AddFormat(Clipboard::FromSystemFormat(n));
    if (!pListener) {
      pListener.reset(new (std::nothrow) DragListener);
      // The link refers to this object, so the listener must not outlive it.
      if (pListener) pListener->SetRequestHdl(Link::Create<&WindowDropTarget::Serve>(this));
    }
  }
  void ReadFormats() {
    IDataObject* pData = HeldDataObject();
    win16::IEnumFORMATETC* pEnum = nullptr;
    if (!pData || pData->EnumFormatEtc(win16::DATADIR_GET, &pEnum) != win16::S_OK || !pEnum) return;
    FORMATETC aFormat;
    ULONG nFetched = 0;
    // S_FALSE, or a count other than 1, ends the loop.
    while (pEnum->Next(1, &aFormat, &nFetched) == win16::S_OK && nFetched == 1) {
      aFormats.push_back(static_cast<uint16_t>(aFormat.cfFormat));
      ::operator delete(aFormat.ptd);
    }
    pEnum->Release();
  }
  int32_t Serve(DragListener*) {
    // Fill makes a single item, so requests for other items are refused.
    if (DragServer::GetRequestItem() != 0) return 0;
    const uint16_t nFormat = Clipboard::ToSystemFormat(DragServer::GetRequestFormat());
    std::unique_ptr<ExchangeMedium> pMedium(GetData(nFormat));
    if (!pMedium) return 0;
    uint16_t h = pMedium->TakeHandle();
    const bool bTaken = h != 0;
    // A medium that its provider releases cannot be taken, so the handle is borrowed instead.
    // bTaken then decides who frees it: this method when it was taken, pMedium's destructor
    // otherwise. Hence the conversions are told by !bTaken which case they have.
    if (!h) h = pMedium->GetHandle();
    if (!h) return 0;
    if (nFormat == win16::CF_BITMAP || nFormat == win16::CF_DIB) {
      DragServer::AddBitmap(Clipboard::GlobalToBitmap(h, nFormat, !bTaken));
    } else if (nFormat == win16::CF_METAFILEPICT) {
      DragServer::AddGDIMetaFile(Clipboard::PictureToMetaFile(h, !bTaken));
    } else {
      const void* p = win16::GlobalLock(h);
      if (p) {
        DragServer::AddData(p, win16::GlobalSize(h), Clipboard::FromSystemFormat(nFormat));
        win16::GlobalUnlock(h);
      }
      if (bTaken) win16::GlobalFree(h);
    }
    return 1;
  }

  Window& rWindow;
  std::unique_ptr<DragListener> pListener;
};

HRESULT WinDropTarget::DragEnter(IDataObject* pData, DWORD nKeys, win16::POINTL aPt,
                                 DWORD* pEffect) {
  if (!pEffect) return win16::E_INVALIDARG;
  // The cast holds because MakeWindowDropTarget creates holders solely as WindowDropTarget.
  auto* pHolder = static_cast<WindowDropTarget*>(pOwner);
  if (!pHolder) {
    *pEffect = win16::DROPEFFECT_NONE;
    return win16::S_OK;
  }
  const Point aPos = ClientPoint(pHolder->WindowHandle(), aPt);
  pHolder->HoldDataObject(pData);
  // On entry *pEffect is the mask of effects the source allows; on return it holds the one chosen
  // here.
  const DWORD nEffect = EffectFor(nKeys, *pEffect);
  *pEffect = pHolder->DragEnter(ActionOf(nEffect), aPos) ? nEffect : win16::DROPEFFECT_NONE;
  return win16::S_OK;
}

// The effect of a move, asking the holder's DragOver.
DWORD OverEffect(WindowDropTarget& rHolder, DWORD nKeys, win16::POINTL aPt, DWORD nAllowed) {
  const Point aPos = ClientPoint(rHolder.WindowHandle(), aPt);
  DWORD nEffect = EffectFor(nKeys, nAllowed);
  const uint16_t nFirst = ActionOf(nEffect);
  uint16_t nAction = nFirst;
  if (!rHolder.DragOver(nAction, aPos, IsDefault(nKeys))) return win16::DROPEFFECT_NONE;
  // The receiver chose another action. If it turned move into copy and the source allows copy,
  // copy is the result. If the source does not, the receiver is asked once more for the original
  // action, this time not marked as default, and can only accept or refuse it.
  if (nAction != nFirst) {
    const DWORD nChosen = EffectOf(nAction);
    if (nChosen & nAllowed) return nChosen;
    nAction = nFirst;
    if (!rHolder.DragOver(nAction, aPos, false)) return win16::DROPEFFECT_NONE;
  }
  return nEffect;
}

HRESULT WinDropTarget::DragOver(DWORD nKeys, win16::POINTL aPt, DWORD* pEffect) {
  if (!pEffect) return win16::E_INVALIDARG;
  auto* pHolder = static_cast<WindowDropTarget*>(pOwner);
  *pEffect = pHolder ? OverEffect(*pHolder, nKeys, aPt, *pEffect) : win16::DROPEFFECT_NONE;
  return win16::S_OK;
}

HRESULT WinDropTarget::DragLeave() {
  if (pOwner) {
    pOwner->DragLeave();
    // The leave event runs window code that may free the holder, which then orphans this object;
    // so pOwner is tested again. The null lets go of the source's data object and puts an empty
    // one in its place.
    if (pOwner) pOwner->HoldDataObject(nullptr);
  }
  return win16::S_OK;
}

HRESULT WinDropTarget::Drop(IDataObject* pData, DWORD nKeys, win16::POINTL aPt, DWORD* pEffect) {
  if (!pEffect) return win16::E_INVALIDARG;
  auto* pHolder = static_cast<WindowDropTarget*>(pOwner);
  if (!pHolder) {
    *pEffect = win16::DROPEFFECT_NONE;
    return win16::S_OK;
  }
  pHolder->HoldDataObject(pData);
  // Asks the receiver once more with the keys and position of the drop itself, and the drop event
  // follows only if it accepts. A refused drop reports DROPEFFECT_NONE, so the source does not
  // take its data as moved.
  DWORD nEffect = OverEffect(*pHolder, nKeys, aPt, *pEffect);
  if (nEffect != win16::DROPEFFECT_NONE &&
      !pHolder->Drop(ActionOf(nEffect), ClientPoint(pHolder->WindowHandle(), aPt),
                     IsDefault(nKeys)))
    nEffect = win16::DROPEFFECT_NONE;
  *pEffect = nEffect;
  // As in DragLeave, the drop may have freed the holder; pOwner tells, while the local pHolder
  // would not.
  if (pOwner) pHolder->HoldDataObject(nullptr);
  return win16::S_OK;
}

void FreeBinding(std::unique_ptr<OleBinding>& rpBinding) {
  OleBinding* p = rpBinding.get();
  if (!p) return;
  // Must run before the libraries are freed, since the entry point lies in ole2.dll. The bFree
  // flags are 0 where BindOle has already given the reference back.
  if (p->bUninitialize && p->pUninitialize) Entry<win16::LPFNOLEUNINITIALIZE>(p->pUninitialize)();
  if (p->hCompObj && p->bFreeCompObj) win16::FreeLibrary(p->hCompObj);
  if (p->hOle2 && p->bFreeOle2) win16::FreeLibrary(p->hOle2);
  rpBinding.reset();
}

// A library found without Windows' own error box, loaded; 0 when it is not there.
uint16_t LoadOleLibrary(const char* pName) {
  win16::OFSTRUCT aOf;
  if (win16::OpenFile(pName, &aOf, win16::OF_EXIST | win16::OF_VERIFY) == win16::HFILE_ERROR)
    return 0;
  const uint16_t h = win16::LoadLibrary(pName);
  // Windows 3.x returns an error code instead of a module handle when loading fails; values up to
  // 32 count as such here.
  return h > 32 ? h : 0;
}

bool BindEntries(OleBinding& r) {
  auto Bind = [](uint16_t h, const char* pName, void*& rp) {
    rp = reinterpret_cast<void*>(win16::GetProcAddress(h, pName));
    return rp != nullptr;
  };
  // The version is checked before OLE is initialized, and the other entries are bound only after
  // both succeeded. Any failure makes BindOle drop the whole binding, so a binding in use has all
  // its entries.
  if (!Bind(r.hOle2, "OLEBUILDVERSION", r.pBuildVersion) ||
      !Bind(r.hOle2, "OLEINITIALIZE", r.pInitialize))
    return false;
  const DWORD nVersion = Entry<win16::LPFNOLEBUILDVERSION>(r.pBuildVersion)();
  // The high word must match exactly and the low word is a minimum: 23 with 700 passes, 23 with
  // 600 fails, and so does 24 with any build.
  if ((nVersion >> 16) != kOleMajor || (nVersion & 0xFFFF) < kOleMinBuild) return false;
  const HRESULT hr = Entry<win16::LPFNOLEINITIALIZE>(r.pInitialize)(nullptr);
  // S_FALSE means that OLE was already initialized for this task. It is usable then, but only S_OK
  // obliges the binding to uninitialize.
  if (hr != win16::S_OK && win16::GetScode(hr) != win16::S_FALSE) return false;
  r.bUninitialize = hr == win16::S_OK ? 1 : 0;
  return Bind(r.hOle2, "RELEASESTGMEDIUM", r.pReleaseStgMedium) &&
         Bind(r.hOle2, "DODRAGDROP", r.pDoDragDrop) &&
         Bind(r.hOle2, "REGISTERDRAGDROP", r.pRegisterDragDrop) &&
         Bind(r.hOle2, "OLEUNINITIALIZE", r.pUninitialize) &&
         Bind(r.hOle2, "REVOKEDRAGDROP", r.pRevokeDragDrop) &&
         Bind(r.hCompObj, "COLOCKOBJECTEXTERNAL", r.pLockObjectExternal);
}

}  // namespace

OleBinding* GetOleBinding() {
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->pOleBinding.get() : nullptr;
}

OleBinding* BindOle() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (pGlobal->bOleTried) return pGlobal->pOleBinding.get();
  // Set before the attempt, so a failure is remembered too and later calls return null without
  // searching for the libraries again.
  pGlobal->bOleTried = 1;
  std::unique_ptr<OleBinding>& rp = pGlobal->pOleBinding;
  rp.reset(new (std::nothrow) OleBinding);
  if (!rp) return nullptr;
  rp->hOle2 = LoadOleLibrary("ole2.dll");
  if (rp->hOle2) rp->hCompObj = LoadOleLibrary("compobj.dll");
  if (rp->hOle2 && rp->hCompObj) {
    // The binding gives back its reference when compobj.dll has more users than ole2.dll. With 2
    // against 1, one user remains and the module stays loaded; the cleared flag keeps FreeBinding
    // from releasing it a second time.
    if (win16::GetModuleUsage(rp->hCompObj) > win16::GetModuleUsage(rp->hOle2)) {
      win16::FreeLibrary(rp->hCompObj);
      rp->bFreeCompObj = 0;
    }
    void** ppSlot = GetAppData(kOleAppDataSlot);
    // The same for ole2.dll, if the slot is filled and the usage count is above 1, so that the
    // module stays loaded after this release.
    if (ppSlot && *ppSlot && win16::GetModuleUsage(rp->hOle2) > 1) {
      win16::FreeLibrary(rp->hOle2);
      rp->bFreeOle2 = 0;
    }
    rp->bAvailable = BindEntries(*rp) ? 1 : 0;
  }
  // Resets the task's pointer as well, since rp refers to it; GetOleBinding then answers null.
  if (!rp->bAvailable) FreeBinding(rp);
  return rp.get();
}

void ReleaseOle() {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal) FreeBinding(pGlobal->pOleBinding);
}

void* MakeWindowDropTarget(Window& rWindow) {
  // Does not try to bind: BindOle must have succeeded before, otherwise the window gets no holder.
  if (!GetOleBinding()) return nullptr;
  return new (std::nothrow) WindowDropTarget(rWindow);
}

// The pointer must come from MakeWindowDropTarget; null is allowed and does nothing.
void FreeWindowDropTarget(void* pHolder) { delete static_cast<WindowDropTarget*>(pHolder); }

void ForgetDropWindow(Window& rWindow) {
  FreeWindowDropTarget(rWindow.pDropTarget);
  // Cleared so that a second call does not free the holder again.
  rWindow.pDropTarget = nullptr;
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->pDragServer && pGlobal->pDragServer->pCurrentTarget == &rWindow)
    pGlobal->pDragServer->pCurrentTarget = nullptr;
}

uint16_t ExecuteOleDrag(Window&, void* pDataObject, const Pointer& rMove, const Pointer& rCopy,
                        const Pointer& rLink, uint16_t nOptions) {
  OleBinding* pOle = GetOleBinding();
  DragServerState* pState = GetDragServerState();
  if (!pOle || !pState) return DROP_NONE;
  DragSource aSource(rMove, rCopy, rLink);
  const uint16_t nCount = DragServer::GetFormatCount(0);
  for (uint16_t n = 0; n < nCount; ++n) {
    const uint32_t nId = DragServer::GetFormat(0, n);
    if (nId == 2) {
      // A bitmap is offered in two formats, the device-independent one first. Formats for which
      // ToSystemFormat gives 0 are left out.
      aSource.aFormats.push_back(win16::CF_DIB);
      aSource.aFormats.push_back(win16::CF_BITMAP);
    } else if (const uint16_t nFormat = Clipboard::ToSystemFormat(nId)) {
      aSource.aFormats.push_back(nFormat);
    }
  }
  aSource.HoldDataObject(static_cast<IDataObject*>(pDataObject));
  auto* pDropSource = new (std::nothrow) WinDropSource(&aSource);
  IDataObject* pData = aSource.HeldDataObject();
  if (!pDropSource || !pData) {
    // No reference has been taken yet, so the object is deleted directly; the data object goes
    // with aSource.
    delete pDropSource;
    return DROP_NONE;
  }
  pDropSource->AddRef();
  // Scrolling is always allowed, so a target can report it during the drag; it is masked out of
  // the result below.
  DWORD nAllowed = win16::DROPEFFECT_SCROLL;
  if (nOptions & DRAG_COPYABLE) nAllowed |= win16::DROPEFFECT_COPY;
  if (nOptions & DRAG_MOVEABLE) nAllowed |= win16::DROPEFFECT_MOVE;
  if (nOptions & DRAG_LINKABLE) nAllowed |= win16::DROPEFFECT_LINK;
  DWORD nEffect = win16::DROPEFFECT_NONE;
  const uint8_t bWasBusy = pState->bBusy;
  // Marks the drag as this task's own: when it passes over one of the task's windows, Fill leaves
  // the drag server alone and the item being dragged survives. The earlier value is restored, as
  // the flag may already have been set.
  pState->bBusy = 1;
  const HRESULT hr =
      Entry<win16::LPFNDODRAGDROP>(pOle->pDoDragDrop)(pData, pDropSource, nAllowed, &nEffect);
  // The state is fetched anew, because DoDragDrop runs other code until the drag ends.
  if (DragServerState* p = GetDragServerState()) p->bBusy = bWasBusy;
  // OLE may still hold the drop source, while aSource ends with this function.
  pDropSource->Orphan();
  pDropSource->Release();
  if (win16::GetScode(hr) != win16::DRAGDROP_S_DROP) return DROP_NONE;
  switch (nEffect & ~win16::DROPEFFECT_SCROLL) {
    // An effect that the options did not offer is turned into its counterpart: a reported copy
    // without DRAG_COPYABLE returns DROP_MOVE, and a reported move without DRAG_MOVEABLE returns
    // DROP_COPY.
    case win16::DROPEFFECT_COPY: return (nOptions & DRAG_COPYABLE) ? DROP_COPY : DROP_MOVE;
    case win16::DROPEFFECT_MOVE: return (nOptions & DRAG_MOVEABLE) ? DROP_MOVE : DROP_COPY;
    case win16::DROPEFFECT_LINK: return DROP_LINK;
    default: return DROP_NONE;
  }
}
