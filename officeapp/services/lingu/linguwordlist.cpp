/*
 * Keeps distinct words in the order they were added and finds them by linear search.
 */
#include "services/lingu/linguwordlist.h"

void LinguWordList::Add(const String& rWord) {
  if (!Contains(rWord)) aWords.push_back(rWord);
}

bool LinguWordList::Contains(const String& rWord) const {
  for (const String& r : aWords)
    if (r.Equals(rWord)) return true;
  return false;
}
