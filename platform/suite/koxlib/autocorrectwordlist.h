// AutoCorrectWordList: one of the autocorrect list's two word lists (the words after which no
// capital is forced, the words whose two leading capitals are kept), sorted by the texts' byte
// order and free of duplicates.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

class AutoCorrectWordList {
 public:
  uint16_t Count() const { return static_cast<uint16_t>(aWords.size()); }
  const String& GetWord(uint16_t nPos) const { return aWords[nPos]; }
  const std::vector<String>& GetWords() const { return aWords; }
  bool Contains(const String& rWord) const;
  // False when the word is already there (or memory ran short).
  bool Insert(const String& rWord);
  // False when the word is not there.
  bool Remove(const String& rWord);
  void Clear() { aWords.clear(); }

 private:
  std::vector<String> aWords;
};
