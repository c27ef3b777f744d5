// The sharing scheme of the graphic values: a value holds one pointer to an implementation
// whose nRefCount counts the values sharing it. A count of 0 marks a static implementation
// (a default made once for the library), which is never changed or freed. A value that
// changes its implementation first makes it its own (copy on write).
//
// T needs a uint16_t nRefCount and a copy constructor that copies the data a change must not
// touch in the other holders; an implementation whose copy can fail part way (it owns more
// memory) gives a static Clone answering null then.
#pragma once

#include <cstdint>
#include <new>

template <class T>
class SharedImpl {
 public:
  SharedImpl() = default;
  // Takes over p as it is: a new implementation with count 1, or a static one with count 0.
  explicit SharedImpl(T* p) : mpImpl(p) {}
  SharedImpl(const SharedImpl& r) : mpImpl(Share(r.mpImpl)) {}
  SharedImpl& operator=(const SharedImpl& r) {
    // Counting the source up first keeps self-assignment safe.
    T* p = Share(r.mpImpl);
    Drop(mpImpl);
    mpImpl = p;
    return *this;
  }
  ~SharedImpl() { Drop(mpImpl); }

  T* Get() const { return mpImpl; }
  T* operator->() const { return mpImpl; }
  T& operator*() const { return *mpImpl; }
  explicit operator bool() const { return mpImpl != nullptr; }
  bool IsSame(const SharedImpl& r) const { return mpImpl == r.mpImpl; }

  // Makes the implementation this value's own before a change; false when no copy can be
  // had (the value is then unchanged and must not be changed).
  [[nodiscard]] bool MakeUnique() {
    if (!mpImpl) return false;
    if (mpImpl->nRefCount == 1) return true;
    T* p = Clone(mpImpl);
    if (!p) return false;
    Drop(mpImpl);
    mpImpl = p;
    return true;
  }

  // Lets go of the implementation and takes p over (as the constructor does).
  void Reset(T* p = nullptr) {
    Drop(mpImpl);
    mpImpl = p;
  }

 private:
  // Counts stop short of 0xFFFF: the next holder gets a copy, and should even that fail the
  // implementation is pinned at 0xFFFF and never freed rather than wrapping to "static".
  static constexpr uint16_t PINNED = 0xFFFF;

  static T* Clone(const T* p) {
    T* pNew;
    if constexpr (requires(const T& t) { T::Clone(t); })
      pNew = T::Clone(*p);
    else
      pNew = new (std::nothrow) T(*p);
    if (pNew) pNew->nRefCount = 1;
    return pNew;
  }
  static T* Share(T* p) {
    if (!p || p->nRefCount == 0 || p->nRefCount == PINNED) return p;
    if (p->nRefCount == PINNED - 1) {
      if (T* pCopy = Clone(p)) return pCopy;
    }
    ++p->nRefCount;
    return p;
  }
  static void Drop(T* p) {
    if (!p || p->nRefCount == 0 || p->nRefCount == PINNED) return;
    if (p->nRefCount == 1)
      delete p;
    else
      --p->nRefCount;
  }

  T* mpImpl = nullptr;
};

// A library-wide static implementation: made on first use (or at library start) with count
// 0 and destroyed at library end. Constant-initialised, so it is no C++ global with a
// constructor.
template <class T>
class StaticImpl {
 public:
  constexpr StaticImpl() = default;
  T* Get() {
    if (!mpImpl) {
      mpImpl = new (std::nothrow) T();
      if (mpImpl) mpImpl->nRefCount = 0;
    }
    return mpImpl;
  }
  void Free() {
    delete mpImpl;
    mpImpl = nullptr;
  }

 private:
  T* mpImpl = nullptr;
};

// The static implementations of every graphic value, made at library start and destroyed at
// library end. Starts nest (one per task); the last end frees them. False when memory for
// them cannot be had.
[[nodiscard]] bool StartGraphicValues();
void EndGraphicValues();
