/*
 * Steps through the ranges with nRange as the range and nCurrent as the id in it. Ranges 3 to 4
 * and 8 to 8 give 3, 4, 8 and then 0.
 */
#include "kotlib/whichiterator.h"

#include "kotlib/itemset.h"

WhichIterator::WhichIterator(const ItemSet& rSet) : rItemSet(rSet) { FirstWhich(); }

uint16_t WhichIterator::FirstWhich() {
  nRange = 0;
  const auto& rRanges = rItemSet.GetRanges();
  nCurrent = rRanges.empty() ? 0 : rRanges.front().nFrom;
  return nCurrent;
}

uint16_t WhichIterator::NextWhich() {
  const auto& rRanges = rItemSet.GetRanges();
  // Once at 0 the walk stays there until FirstWhich starts it again.
  if (nCurrent == 0 || nRange >= rRanges.size()) return nCurrent = 0;
  if (nCurrent < rRanges[nRange].nTo) return ++nCurrent;
  // The ranges are merged: the next begins beyond this one's end.
  ++nRange;
  nCurrent = nRange < rRanges.size() ? rRanges[nRange].nFrom : 0;
  return nCurrent;
}
