#include "koxlib/autocorrectwordlist.h"

#include <algorithm>

bool AutoCorrectWordList::Contains(const String& rWord) const {
  return std::binary_search(aWords.begin(), aWords.end(), rWord);
}

bool AutoCorrectWordList::Insert(const String& rWord) {
  const auto it = std::lower_bound(aWords.begin(), aWords.end(), rWord);
  if (it != aWords.end() && *it == rWord) return false;
  aWords.insert(it, rWord);
  return true;
}

bool AutoCorrectWordList::Remove(const String& rWord) {
  const auto it = std::lower_bound(aWords.begin(), aWords.end(), rWord);
  if (it == aWords.end() || *it != rWord) return false;
  aWords.erase(it);
  return true;
}
