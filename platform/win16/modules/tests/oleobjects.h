// Objects of a program for the OLE tests: a data object with text, a drop source that follows
// the documented rule (Escape cancels, the left button up drops), and a drop target with a
// fixed answer that reads the formats on entering and the text on the drop. Each counts its
// references and notes the task each call runs in.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "win16.h"

namespace modtest {

using namespace win16;

constexpr CLIPFORMAT kText = 1;  // CF_TEXT

template <class Interface>
class Counted : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, Iid())) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }  // the test owns the object
  ULONG refs = 1;

 protected:
  virtual const IID& Iid() const = 0;
  ~Counted() = default;
};

inline HTASK CurrentTask() { return Machine::Current()->CurrentTask(); }

// OLE2 and COMPOBJ loaded and bound by name, as a program does it.
struct OleLibrary {
  bool Load() {
    ole2 = LoadLibrary("ole2.dll");
    compobj = LoadLibrary("compobj.dll");
    if (ole2 < 32 || compobj < 32) return false;
    initialize = Bind<LPFNOLEINITIALIZE>(ole2, "OLEINITIALIZE");
    uninitialize = Bind<LPFNOLEUNINITIALIZE>(ole2, "OLEUNINITIALIZE");
    doDragDrop = Bind<LPFNDODRAGDROP>(ole2, "DODRAGDROP");
    registerDragDrop = Bind<LPFNREGISTERDRAGDROP>(ole2, "REGISTERDRAGDROP");
    revokeDragDrop = Bind<LPFNREVOKEDRAGDROP>(ole2, "REVOKEDRAGDROP");
    releaseStgMedium = Bind<LPFNRELEASESTGMEDIUM>(ole2, "RELEASESTGMEDIUM");
    lock = Bind<LPFNCOLOCKOBJECTEXTERNAL>(compobj, "COLOCKOBJECTEXTERNAL");
    return true;
  }
  ~OleLibrary() {
    if (compobj >= 32) FreeLibrary(compobj);
    if (ole2 >= 32) FreeLibrary(ole2);
  }
  template <class F>
  static F Bind(HINSTANCE module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
  HINSTANCE ole2 = 0, compobj = 0;
  LPFNOLEINITIALIZE initialize = nullptr;
  LPFNOLEUNINITIALIZE uninitialize = nullptr;
  LPFNDODRAGDROP doDragDrop = nullptr;
  LPFNREGISTERDRAGDROP registerDragDrop = nullptr;
  LPFNREVOKEDRAGDROP revokeDragDrop = nullptr;
  LPFNRELEASESTGMEDIUM releaseStgMedium = nullptr;
  LPFNCOLOCKOBJECTEXTERNAL lock = nullptr;
};

// One text format; it frees itself on its last release, as the enumerators OLE hands out do.
class TextFormats final : public Counted<IEnumFORMATETC> {
 public:
  explicit TextFormats(std::vector<HTASK>& tasks) : tasks_(tasks) {}
  ULONG Release() override {
    ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Next(ULONG n, FORMATETC* out, ULONG* fetched) override {
    tasks_.push_back(CurrentTask());
    ULONG copied = 0;
    if (n > 0 && at_ == 0) {
      *out = FORMATETC{kText, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
      at_ = copied = 1;
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == n ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG) override { return S_FALSE; }
  HRESULT Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

 private:
  const IID& Iid() const override { return IID_IEnumFORMATETC; }
  std::vector<HTASK>& tasks_;
  ULONG at_ = 0;
};

class TextData final : public Counted<IDataObject> {
 public:
  explicit TextData(std::string text) : text_(std::move(text)) {}
  HRESULT GetData(FORMATETC* f, STGMEDIUM* m) override {
    tasks.push_back(CurrentTask());
    if (f->cfFormat != kText || (f->tymed & TYMED_HGLOBAL) == 0) return DV_E_FORMATETC;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text_.size() + 1));
    std::memcpy(GlobalLock(h), text_.c_str(), text_.size() + 1);
    GlobalUnlock(h);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = h;
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(FORMATETC* f) override { return f->cfFormat == kText ? S_OK : S_FALSE; }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    tasks.push_back(CurrentTask());
    *out = direction == DATADIR_GET ? new TextFormats(tasks) : nullptr;
    return *out != nullptr ? S_OK : E_FAIL;
  }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
  std::vector<HTASK> tasks;  // where each call ran

 private:
  const IID& Iid() const override { return IID_IDataObject; }
  std::string text_;
};

class Source final : public Counted<IDropSource> {
 public:
  HRESULT QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD) override { return feedback; }
  HRESULT feedback = DRAGDROP_S_USEDEFAULTCURSORS;

 private:
  const IID& Iid() const override { return IID_IDropSource; }
};

class Target final : public Counted<IDropTarget> {
 public:
  explicit Target(DWORD effect) : answer(effect) {}
  HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    Note(data);
    // The formats are read one at a time, as a program's target does.
    IEnumFORMATETC* e = nullptr;
    if (data->EnumFormatEtc(DATADIR_GET, &e) == S_OK) {
      FORMATETC f;
      while (e->Next(1, &f, nullptr) == S_OK) formats.push_back(f.cfFormat);
      e->Release();
    }
    *effect &= answer;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
    tasks.push_back(CurrentTask());
    *effect &= answer;
    return S_OK;
  }
  HRESULT DragLeave() override {
    tasks.push_back(CurrentTask());
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    Note(data);
    *effect &= answer;
    // The target reads the text as a program would, and gives the medium back.
    FORMATETC f{kText, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m;
    if (data->GetData(&f, &m) == S_OK) {
      dropped = static_cast<const char*>(GlobalLock(m.hGlobal));
      GlobalUnlock(m.hGlobal);
      GlobalFree(m.hGlobal);
    }
    return S_OK;
  }
  DWORD answer;
  std::vector<HTASK> tasks;  // where each call ran
  std::vector<IDataObject*> seen;
  std::vector<CLIPFORMAT> formats;  // what the data offered on entering
  std::string dropped;

 private:
  void Note(IDataObject* data) {
    tasks.push_back(CurrentTask());
    seen.push_back(data);
  }
  const IID& Iid() const override { return IID_IDropTarget; }
};

}  // namespace modtest
