// LinguWordList: words kept by the linguistic service for its callers, looked up as they were
// given.
#pragma once

#include <cstddef>
#include <vector>

#include "kutils/string.h"

class LinguWordList {
 public:
  void Add(const String& rWord);
  bool Contains(const String& rWord) const;
  void Clear() { aWords.clear(); }
  size_t GetCount() const { return aWords.size(); }

 private:
  std::vector<String> aWords;
};
