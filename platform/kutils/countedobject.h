// CountedObject: the base of objects shared by reference count, and CountedRef, the holder
// that takes and drops the references.
//
// The count is 32 bits and starts at COUNTED_FRESH (only the top bit set): the mark of an
// object nobody has referenced yet. Taking a reference clears the mark and counts up; dropping
// one counts down and, at 0, calls the release hook, which deletes the object. An object that
// was made and then found unusable is released the same way without ever being referenced:
// releasing a fresh object ends it too, so that it does not stay behind.
#pragma once

#include <cstdint>
#include <utility>

constexpr uint32_t COUNTED_FRESH = 0x80000000;

class CountedObject {
 public:
  CountedObject() = default;
  // A copy is a new object: nobody references it yet.
  CountedObject(const CountedObject&) {}
  CountedObject& operator=(const CountedObject&) { return *this; }

  void AddRef();
  void Release();
  uint32_t GetRefCount() const { return nRefCount; }

 protected:
  virtual ~CountedObject();
  // Called when the last reference is dropped; the base deletes the object.
  virtual void OnLastRelease();

 private:
  uint32_t nRefCount = COUNTED_FRESH;
};

// Holds one reference to a counted object (or none) for as long as it lives.
template <class T>
class CountedRef {
 public:
  CountedRef() = default;
  CountedRef(T* pNewObject) : pObject(pNewObject) {  // NOLINT: a pointer is taken as a holder
    if (pObject) pObject->AddRef();
  }
  CountedRef(const CountedRef& r) : CountedRef(r.pObject) {}
  CountedRef(CountedRef&& r) noexcept : pObject(std::exchange(r.pObject, nullptr)) {}
  ~CountedRef() {
    if (pObject) pObject->Release();
  }
  CountedRef& operator=(const CountedRef& r) {
    Reset(r.pObject);
    return *this;
  }
  CountedRef& operator=(CountedRef&& r) noexcept {
    if (this != &r) {
      T* pOld = std::exchange(pObject, std::exchange(r.pObject, nullptr));
      if (pOld) pOld->Release();
    }
    return *this;
  }

  // Takes the new reference before dropping the old one, so that resetting to the object
  // already held does not end it.
  void Reset(T* pNewObject = nullptr) {
    if (pNewObject) pNewObject->AddRef();
    T* pOld = std::exchange(pObject, pNewObject);
    if (pOld) pOld->Release();
  }

  T* Get() const { return pObject; }
  T* operator->() const { return pObject; }
  T& operator*() const { return *pObject; }
  explicit operator bool() const { return pObject != nullptr; }

 private:
  T* pObject = nullptr;
};
