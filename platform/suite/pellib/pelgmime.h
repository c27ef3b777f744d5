// What the library's files share of GMime: its start, and owners of its reference-counted
// objects.
#pragma once

#include <gmime/gmime.h>

#include <utility>

namespace pel {

// Starts GMime once per process (safe to call from every entry).
void StartGMime();

// Holds one reference of a GObject and drops it at its end.
template <class T>
class GRef {
 public:
  GRef() = default;
  // Takes over a reference the caller holds (what GMime's constructors answer).
  explicit GRef(T* pObject) : p(pObject) {}
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
  GRef(GRef&& r) noexcept : p(std::exchange(r.p, nullptr)) {}
  GRef& operator=(GRef&& r) noexcept {
    if (this != &r) Reset(std::exchange(r.p, nullptr));
    return *this;
  }
  ~GRef() { Reset(); }

  // Takes a new reference of an object someone else holds.
  static GRef Share(T* pObject) {
    if (pObject != nullptr) g_object_ref(pObject);
    return GRef(pObject);
  }
  void Reset(T* pObject = nullptr) {
    if (p != nullptr) g_object_unref(p);
    p = pObject;
  }
  T* Get() const { return p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }

 private:
  T* p = nullptr;
};

}  // namespace pel
