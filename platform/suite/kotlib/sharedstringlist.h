// SharedStringList: an ordered list of texts, shared by reference count between the items
// that carry it (the list arguments and results of slots).
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class SharedStringList : public CountedObject {
 public:
  SharedStringList() = default;

  uint32_t Count() const { return static_cast<uint32_t>(aTexts.size()); }
  const std::vector<String>& GetTexts() const { return aTexts; }
  // An empty text past the end.
  String Get(uint32_t nPos) const { return nPos < aTexts.size() ? aTexts[nPos] : String(); }
  void Append(const String& rText) { aTexts.push_back(rText); }
  void Clear() { aTexts.clear(); }

  friend bool operator==(const SharedStringList& a, const SharedStringList& b) {
    return a.aTexts == b.aTexts;
  }

 protected:
  ~SharedStringList() override;

 private:
  std::vector<String> aTexts;
};
