// WordCache: words already looked at, each with a 16-bit value, so that a word is not handed
// to the engine twice. 503 buckets by a hash of the word; at most 374 entries, after which the
// least recently used entry is taken for the next word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kutils/string.h"

class WordCache {
 public:
  static constexpr uint16_t BUCKETS = 503;
  static constexpr uint16_t MAX_ENTRIES = 374;

  WordCache();

  // True when the word is there with the same value; it becomes the most recently used.
  bool Lookup(const String& rWord, uint16_t nValue);
  // Puts the word in, as the most recently used entry (once: a word that is there already
  // is only moved up).
  void Insert(const String& rWord, uint16_t nValue);
  void Clear();
  uint16_t GetCount() const { return static_cast<uint16_t>(aEntries.size()); }

  static uint16_t Hash(const String& rWord);

 private:
  static constexpr int16_t NONE = -1;
  struct Entry {
    String aWord;
    uint16_t nValue = 0;
    uint16_t nBucket = 0;
    int16_t nNextInBucket = NONE;
    int16_t nOlder = NONE;  // the recency chain
    int16_t nNewer = NONE;
  };

  Entry& At(int16_t n) { return aEntries[static_cast<size_t>(n)]; }
  const Entry& At(int16_t n) const { return aEntries[static_cast<size_t>(n)]; }
  int16_t Find(const String& rWord, uint16_t nValue, uint16_t nBucket) const;
  void Unlink(int16_t nEntry);
  void MakeNewest(int16_t nEntry);
  void RemoveFromBucket(int16_t nEntry);

  std::vector<Entry> aEntries;
  std::array<int16_t, BUCKETS> aBuckets;
  int16_t nNewest = NONE;
  int16_t nOldest = NONE;
};
