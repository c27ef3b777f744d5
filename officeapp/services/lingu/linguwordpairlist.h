// LinguWordPairList: pairs of words (a word and what it becomes) kept by the linguistic
// service for its callers; looking a word up makes its pair the current one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kutils/string.h"

class LinguWordPairList {
 public:
  static constexpr uint16_t NONE = 0xFFFF;

  // A word given again gets the new second word.
  void Add(const String& rWord, const String& rOther);
  // True when the word is a first word of the list; its pair becomes the current one.
  bool Lookup(const String& rWord);
  uint16_t GetCurrent() const { return nCurrent; }
  // The second word of the current pair; empty when there is none.
  String GetCurrentOther() const;
  void Clear();

 private:
  std::vector<std::pair<String, String>> aPairs;
  uint16_t nCurrent = NONE;
};
