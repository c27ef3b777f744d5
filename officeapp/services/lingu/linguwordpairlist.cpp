/*
 * Keeps word pairs in insertion order; a successful Lookup stores the index that GetCurrentOther
 * later reads.
 */
#include "services/lingu/linguwordpairlist.h"

void LinguWordPairList::Add(const String& rWord, const String& rOther) {
  for (auto& r : aPairs)
    if (r.first.Equals(rWord)) {
      r.second = rOther;
      return;
    }
  aPairs.emplace_back(rWord, rOther);
}

bool LinguWordPairList::Lookup(const String& rWord) {
  for (size_t n = 0; n < aPairs.size(); ++n)
    if (aPairs[n].first.Equals(rWord)) {
      nCurrent = static_cast<uint16_t>(n);
      return true;
    }
  return false;
}

String LinguWordPairList::GetCurrentOther() const {
  // While nCurrent is NONE this bound fails for up to 65535 pairs, giving an empty string.
  return nCurrent < aPairs.size() ? aPairs[nCurrent].second : String();
}

void LinguWordPairList::Clear() {
  aPairs.clear();
  nCurrent = NONE;
}
