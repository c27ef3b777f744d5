// SharedNumberList: an ordered list of 32-bit numbers (record or row numbers, say), shared by
// reference count between the items and windows that hand it on. It holds at most its limit
// of entries (by default LIST_BLOCK_MAX, the utility library's largest list block).
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/countedobject.h"

constexpr uint32_t LIST_BLOCK_MAX = 0x3FF0;

class SharedNumberList : public CountedObject {
 public:
  explicit SharedNumberList(uint32_t nNewLimit = LIST_BLOCK_MAX) : nLimit(nNewLimit) {}

  uint32_t Count() const { return static_cast<uint32_t>(aEntries.size()); }
  uint32_t GetLimit() const { return nLimit; }
  // 0 past the end.
  int32_t Get(uint32_t nPos) const { return nPos < aEntries.size() ? aEntries[nPos] : 0; }
  // False when the list is full (or memory runs out); the list is then unchanged.
  [[nodiscard]] bool Append(int32_t nValue);
  void Clear() { aEntries.clear(); }

  friend bool operator==(const SharedNumberList& a, const SharedNumberList& b) {
    return a.aEntries == b.aEntries;
  }

 protected:
  ~SharedNumberList() override;

 private:
  std::vector<int32_t> aEntries;
  uint32_t nLimit;
};
