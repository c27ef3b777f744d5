// Data objects handed from one task to another: each call runs in the task that owns the
// object, as if OLE had marshalled it.
#include <new>

#include "modules/ole2/olestate.h"

namespace win16::ole {

namespace {

// The reference count and the task of a proxy; the object proxied is let go in its own task.
template <class Interface>
class TaskProxy : public Interface {
 public:
  TaskProxy(Interface* inner, HTASK owner) : inner_(inner), owner_(owner) {
    TaskScope scope(owner_);
    inner_->AddRef();
  }
  virtual ~TaskProxy() {
    TaskScope scope(owner_);
    inner_->Release();
  }
  TaskProxy(const TaskProxy&) = delete;
  TaskProxy& operator=(const TaskProxy&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppvObj) override {
    if (ppvObj == nullptr) return E_INVALIDARG;
    *ppvObj = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, Iid())) return E_NOINTERFACE;
    *ppvObj = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual const IID& Iid() const = 0;

  // Calls the proxied object in its task.
  template <class F>
  HRESULT InOwner(F call) {
    TaskScope scope(owner_);
    return call(inner_);
  }

  HTASK Owner() const { return owner_; }

 private:
  Interface* inner_;
  HTASK owner_;
  ULONG refs_ = 1;
};

class TaskEnumFormatEtc final : public TaskProxy<IEnumFORMATETC> {
 public:
  using TaskProxy::TaskProxy;

  HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override {
    return InOwner([&](IEnumFORMATETC* e) { return e->Next(celt, rgelt, pceltFetched); });
  }
  HRESULT Skip(ULONG celt) override {
    return InOwner([&](IEnumFORMATETC* e) { return e->Skip(celt); });
  }
  HRESULT Reset() override {
    return InOwner([](IEnumFORMATETC* e) { return e->Reset(); });
  }
  HRESULT Clone(IEnumFORMATETC** ppenum) override;

 private:
  const IID& Iid() const override { return IID_IEnumFORMATETC; }
};

// An interface the owner answered becomes one of this task: the proxy takes over the
// owner's reference.
IEnumFORMATETC* Wrap(IEnumFORMATETC* inner, HTASK owner) {
  if (inner == nullptr) return nullptr;
  auto* proxy = new (std::nothrow) TaskEnumFormatEtc(inner, owner);
  {
    TaskScope scope(owner);
    inner->Release();
  }
  return proxy;
}

HRESULT TaskEnumFormatEtc::Clone(IEnumFORMATETC** ppenum) {
  if (ppenum == nullptr) return E_INVALIDARG;
  IEnumFORMATETC* clone = nullptr;
  HRESULT hr = InOwner([&](IEnumFORMATETC* e) { return e->Clone(&clone); });
  *ppenum = SUCCEEDED(hr) ? Wrap(clone, Owner()) : nullptr;
  return SUCCEEDED(hr) && *ppenum == nullptr ? E_OUTOFMEMORY : hr;
}

class TaskDataObject final : public TaskProxy<IDataObject> {
 public:
  using TaskProxy::TaskProxy;

  HRESULT GetData(FORMATETC* in, STGMEDIUM* medium) override {
    return InOwner([&](IDataObject* d) { return d->GetData(in, medium); });
  }
  HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
    return InOwner([&](IDataObject* d) { return d->GetDataHere(format, medium); });
  }
  HRESULT QueryGetData(FORMATETC* format) override {
    return InOwner([&](IDataObject* d) { return d->QueryGetData(format); });
  }
  HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
    return InOwner([&](IDataObject* d) { return d->GetCanonicalFormatEtc(in, out); });
  }
  HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL fRelease) override {
    return InOwner([&](IDataObject* d) { return d->SetData(format, medium, fRelease); });
  }
  HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** ppenum) override {
    if (ppenum == nullptr) return E_INVALIDARG;
    IEnumFORMATETC* inner = nullptr;
    HRESULT hr = InOwner([&](IDataObject* d) { return d->EnumFormatEtc(direction, &inner); });
    *ppenum = SUCCEEDED(hr) ? Wrap(inner, Owner()) : nullptr;
    return SUCCEEDED(hr) && *ppenum == nullptr ? E_OUTOFMEMORY : hr;
  }
  // Advise sinks would have to be proxied the other way; no program here uses them.
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  const IID& Iid() const override { return IID_IDataObject; }
};

}  // namespace

IDataObject* NewTaskDataObject(IDataObject* inner, HTASK owner) {
  return inner == nullptr ? nullptr : new (std::nothrow) TaskDataObject(inner, owner);
}

}  // namespace win16::ole
