// The reference count of the library's shared objects (storages, streams, compound objects),
// kept as the suite keeps it: a 32-bit count whose top bit marks an object that nobody has
// referenced yet. The first holder clears the mark and counts 1; dropping the last reference
// deletes the object.
#pragma once

#include <cstdint>
#include <utility>

class JoRefObject {
 public:
  JoRefObject(const JoRefObject&) = delete;
  JoRefObject& operator=(const JoRefObject&) = delete;

  void AddRef() { nRefCount = (nRefCount & kUnreferenced) != 0 ? 1 : nRefCount + 1; }
  // An object that was never referenced has no holder but the one letting go of it.
  void Release();
  uint32_t GetRefCount() const { return nRefCount; }

 protected:
  JoRefObject() = default;
  virtual ~JoRefObject() = default;

 private:
  static constexpr uint32_t kUnreferenced = 0x80000000;
  uint32_t nRefCount = kUnreferenced;
};

// A holder of one reference.
template <class T>
class JoRef {
 public:
  JoRef() = default;
  JoRef(T* pNewObject) : pObject(pNewObject) {  // NOLINT: a new object is held at once
    if (pObject != nullptr) pObject->AddRef();
  }
  JoRef(const JoRef& r) : JoRef(r.pObject) {}
  JoRef(JoRef&& r) noexcept : pObject(std::exchange(r.pObject, nullptr)) {}
  JoRef& operator=(JoRef r) noexcept {
    std::swap(pObject, r.pObject);
    return *this;
  }
  ~JoRef() {
    if (pObject != nullptr) pObject->Release();
  }

  T* get() const { return pObject; }
  T* operator->() const { return pObject; }
  T& operator*() const { return *pObject; }
  explicit operator bool() const { return pObject != nullptr; }
  void Clear() { JoRef().Swap(*this); }
  void Swap(JoRef& r) noexcept { std::swap(pObject, r.pObject); }

 private:
  T* pObject = nullptr;
};
