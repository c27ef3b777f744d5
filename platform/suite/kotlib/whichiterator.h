// WhichIterator: walks the ids of an item set's ranges in ascending order, whether set or not:
// the ids a state set asks for. 0 ends the walk. The set must outlive the iterator and keep its
// ranges meanwhile (items may be put and disabled on the way).
#pragma once

#include <cstddef>
#include <cstdint>

class ItemSet;

class WhichIterator {
 public:
  explicit WhichIterator(const ItemSet& rSet);

  uint16_t FirstWhich();
  uint16_t NextWhich();
  uint16_t GetCurWhich() const { return nCurrent; }

 private:
  const ItemSet& rItemSet;
  size_t nRange = 0;
  uint16_t nCurrent = 0;
};
