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

// The counting of records shared by a 16-bit count. A count stops short of kCountPinned: the
// next holder gets a copy, and when no copy can be had the record is pinned at kCountPinned and
// never freed rather than wrapping to 0 while it is held.
constexpr uint16_t kCountPinned = 0xFFFF;

// Counts one more holder; false when the count is full: the new holder then takes a copy of
// the record, or pins it (PinCount) when it has none. A pinned count stays.
[[nodiscard]] inline bool CountUp(uint16_t& n) {
  if (n == kCountPinned - 1) return false;
  if (n != kCountPinned) ++n;
  return true;
}
inline void PinCount(uint16_t& n) { n = kCountPinned; }
// Counts one holder less; true when that was the last, so the record goes. A pinned count stays.
[[nodiscard]] inline bool CountDown(uint16_t& n) { return n != kCountPinned && --n == 0; }

template <class T>
class SharedImpl {
 public:
  SharedImpl() = default;
  // Takes over p as it is: a new implementation with count 1, or a static one with count 0.
  explicit SharedImpl(T* p) : pImpl(p) {}
  SharedImpl(const SharedImpl& r) : pImpl(Share(r.pImpl)) {}
  SharedImpl& operator=(const SharedImpl& r) {
    // Counting the source up first keeps self-assignment safe.
    T* p = Share(r.pImpl);
    Drop(pImpl);
    pImpl = p;
    return *this;
  }
  ~SharedImpl() { Drop(pImpl); }

  T* Get() const { return pImpl; }
  T* operator->() const { return pImpl; }
  T& operator*() const { return *pImpl; }
  explicit operator bool() const { return pImpl != nullptr; }
  bool IsSame(const SharedImpl& r) const { return pImpl == r.pImpl; }

  // Makes the implementation this value's own before a change; false when no copy can be
  // had (the value is then unchanged and must not be changed).
  [[nodiscard]] bool MakeUnique() {
    if (!pImpl) return false;
    if (pImpl->nRefCount == 1) return true;
    T* p = Clone(pImpl);
    if (!p) return false;
    Drop(pImpl);
    pImpl = p;
    return true;
  }

  // Lets go of the implementation and takes p over (as the constructor does).
  void Reset(T* p = nullptr) {
    Drop(pImpl);
    pImpl = p;
  }

 private:
  // A static implementation (count 0) is shared without counting.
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
    if (!p || p->nRefCount == 0 || CountUp(p->nRefCount)) return p;
    if (T* pCopy = Clone(p)) return pCopy;
    PinCount(p->nRefCount);
    return p;
  }
  static void Drop(T* p) {
    if (p && p->nRefCount != 0 && CountDown(p->nRefCount)) delete p;
  }

  T* pImpl = nullptr;
};

// A library-wide static implementation: made on first use (or at library start) with count
// 0 and destroyed at library end. Constant-initialised, so it is no C++ global with a
// constructor.
template <class T>
class StaticImpl {
 public:
  constexpr StaticImpl() = default;
  T* Get() {
    if (!pImpl) {
      pImpl = new (std::nothrow) T();
      if (pImpl) pImpl->nRefCount = 0;
    }
    return pImpl;
  }
  void Free() {
    delete pImpl;
    pImpl = nullptr;
  }

 private:
  T* pImpl = nullptr;
};

// The static implementations of every graphic value, made at library start and destroyed at
// library end. Starts nest (one per task); the last end frees them. False when memory for
// them cannot be had.
[[nodiscard]] bool StartGraphicValues();
void EndGraphicValues();
