/*
 * Remembers a limited number of word and value pairs and gives up the least recently used one when
 * full. Each entry sits in two linked lists at once, its bucket's chain for finding it and the
 * order of use for replacing it. Links are indexes into one vector, with NONE as the end.
 */
#include "services/lingu/wordcache.h"

#include <cstddef>

WordCache::WordCache() {
  aEntries.reserve(MAX_ENTRIES);
  aBuckets.fill(NONE);
}

uint16_t WordCache::Hash(const String& rWord) {
  uint16_t h = 0;
  for (uint16_t n = 0; n < rWord.Len(); ++n)
    h = static_cast<uint16_t>((h << 1) ^ static_cast<uint8_t>(rWord.GetChar(n)));
  return static_cast<uint16_t>(h % BUCKETS);
}

// The bucket depends on the word alone, so one word with two values makes two entries in the same
// chain.
int16_t WordCache::Find(const String& rWord, uint16_t nValue, uint16_t nBucket) const {
  for (int16_t n = aBuckets[nBucket]; n != NONE; n = At(n).nNextInBucket)
    if (At(n).nValue == nValue && At(n).aWord.Equals(rWord)) return n;
  return NONE;
}

// Also works on an entry not yet in the order, provided both its links are NONE; MakeNewest relies
// on this for new entries.
void WordCache::Unlink(int16_t nEntry) {
  Entry& r = At(nEntry);
  if (r.nOlder != NONE) At(r.nOlder).nNewer = r.nNewer;
  if (r.nNewer != NONE) At(r.nNewer).nOlder = r.nOlder;
  if (nOldest == nEntry) nOldest = r.nNewer;
  if (nNewest == nEntry) nNewest = r.nOlder;
  r.nOlder = r.nNewer = NONE;
}

void WordCache::MakeNewest(int16_t nEntry) {
  Unlink(nEntry);
  Entry& r = At(nEntry);
  r.nOlder = nNewest;
  if (nNewest != NONE) At(nNewest).nNewer = nEntry;
  nNewest = nEntry;
  if (nOldest == NONE) nOldest = nEntry;
}

// The entry must be in the chain of its stored bucket, as the search has no other end.
void WordCache::RemoveFromBucket(int16_t nEntry) {
  int16_t* pLink = &aBuckets[At(nEntry).nBucket];
  while (*pLink != nEntry) pLink = &At(*pLink).nNextInBucket;
  *pLink = At(nEntry).nNextInBucket;
}

bool WordCache::Lookup(const String& rWord, uint16_t nValue) {
  const int16_t n = Find(rWord, nValue, Hash(rWord));
  if (n == NONE) return false;
  MakeNewest(n);
  return true;
}

void WordCache::Insert(const String& rWord, uint16_t nValue) {
  const uint16_t nBucket = Hash(rWord);
  int16_t n = Find(rWord, nValue, nBucket);
  if (n != NONE) {
    MakeNewest(n);
    return;
  }
  if (aEntries.size() < MAX_ENTRIES) {
    aEntries.emplace_back();
    n = static_cast<int16_t>(aEntries.size() - 1);
  } else {
    n = nOldest;
    // Must come before the bucket number is overwritten below, or the wrong chain would be
    // searched.
    RemoveFromBucket(n);
  }
  Entry& r = At(n);
  r.aWord = rWord;
  r.nValue = nValue;
  r.nBucket = nBucket;
  r.nNextInBucket = aBuckets[nBucket];
  aBuckets[nBucket] = n;
  MakeNewest(n);
}

void WordCache::Clear() {
  aEntries.clear();
  aBuckets.fill(NONE);
  nNewest = nOldest = NONE;
}
