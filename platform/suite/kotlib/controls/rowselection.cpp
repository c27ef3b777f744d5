/*
 * Keeps a set of selected rows as ranges with both ends included, sorted and with a gap between
 * neighbours. Lookups rely on that order for a binary search, and the changing methods restore it
 * by merging, splitting or shifting ranges. The cached row count is renewed after each change.
 */
#include "kotlib/controls/rowselection.h"

#include <algorithm>
#include <limits>

// Finds the first range that ends at or after nRow; it contains the row only if it also starts by
// then, which IsSelected checks. The result is the number of ranges if there is none.
size_t RowSelection::LowerBound(int32_t nRow) const {
  return static_cast<size_t>(
      std::lower_bound(aRanges.begin(), aRanges.end(), nRow,
                       [](const Range& r, int32_t n) { return r.nLast < n; }) -
      aRanges.begin());
}

void RowSelection::Recount() {
  int64_t n = 0;
  for (const Range& r : aRanges) n += int64_t{r.nLast} - r.nFirst + 1;
  // Rows 0 to the largest int32_t are one more than an int32_t can count, hence the cap.
  nCount = static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

bool RowSelection::IsSelected(int32_t nRow) const {
  const size_t n = LowerBound(nRow);
  return n < aRanges.size() && aRanges[n].nFirst <= nRow;
}

bool RowSelection::SelectRange(int32_t nFirst, int32_t nLast, bool bSelect) {
  if (nFirst > nLast) std::swap(nFirst, nLast);
  if (nLast < 0) return false;
  nFirst = std::max(nFirst, 0);
  const std::vector<Range> aBefore = aRanges;
  if (bSelect) {
    // Every range that touches or adjoins the new one melts into it.
    size_t nFrom = nFirst > 0 ? LowerBound(nFirst - 1) : 0;
    size_t nTo = nFrom;
    Range aNew{nFirst, nLast};
    // With 2 to 4 and 8 to 9 selected, adding 5 to 7 takes in both and leaves the single range 2
    // to 9. The 64-bit sum keeps nLast + 1 from overflowing.
    while (nTo < aRanges.size() && int64_t{aRanges[nTo].nFirst} <= int64_t{nLast} + 1) {
      aNew.nFirst = std::min(aNew.nFirst, aRanges[nTo].nFirst);
      aNew.nLast = std::max(aNew.nLast, aRanges[nTo].nLast);
      ++nTo;
    }
    const auto itFrom = aRanges.begin() + static_cast<std::ptrdiff_t>(nFrom);
    aRanges.erase(itFrom, aRanges.begin() + static_cast<std::ptrdiff_t>(nTo));
    aRanges.insert(aRanges.begin() + static_cast<std::ptrdiff_t>(nFrom), aNew);
  } else {
    std::vector<Range> aKept;
    aKept.reserve(aRanges.size() + 1);
    for (const Range& r : aRanges) {
      if (r.nLast < nFirst || r.nFirst > nLast) {
        aKept.push_back(r);
        continue;
      }
      // Both lines may apply: taking 5 out of 3 to 7 leaves 3 to 4 and 6 to 7.
      if (r.nFirst < nFirst) aKept.push_back({r.nFirst, nFirst - 1});
      if (r.nLast > nLast) aKept.push_back({nLast + 1, r.nLast});
    }
    aRanges.swap(aKept);
  }
  if (aRanges == aBefore) return false;
  Recount();
  return true;
}

bool RowSelection::Clear() {
  if (aRanges.empty()) return false;
  aRanges.clear();
  nCount = 0;
  return true;
}

int32_t RowSelection::First() const { return aRanges.empty() ? -1 : aRanges.front().nFirst; }

int32_t RowSelection::Next(int32_t nAfter) const {
  // There is no later row, and nAfter + 1 would overflow.
  if (nAfter == std::numeric_limits<int32_t>::max()) return -1;
  const size_t n = LowerBound(nAfter + 1);
  if (n >= aRanges.size()) return -1;
  return std::max(aRanges[n].nFirst, nAfter + 1);
}

void RowSelection::Insert(int32_t nRow, int32_t nRows) {
  if (nRows <= 0 || nRow < 0) return;
  auto Shift = [nRows](int32_t n) {
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{n} + nRows, std::numeric_limits<int32_t>::max()));
  };
  std::vector<Range> aNew;
  aNew.reserve(aRanges.size() + 1);
  for (const Range& r : aRanges) {
    if (r.nLast < nRow) {
      aNew.push_back(r);
    } else if (r.nFirst >= nRow) {
      aNew.push_back({Shift(r.nFirst), Shift(r.nLast)});
    } else {
      // The new rows split the range; they are not selected themselves.
      aNew.push_back({r.nFirst, nRow - 1});
      // Two rows inserted at 5 turn 3 to 7 into 3 to 4 and 7 to 9.
      aNew.push_back({Shift(nRow), Shift(r.nLast)});
    }
  }
  aRanges.swap(aNew);
  Recount();
}

bool RowSelection::Remove(int32_t nRow, int32_t nRows) {
  if (nRows <= 0 || nRow < 0) return false;
  const int64_t nEnd = int64_t{nRow} + nRows;  // the first row after the removed ones
  bool bHit = false;
  std::vector<Range> aNew;
  aNew.reserve(aRanges.size());
  auto Add = [&aNew](int64_t nFirst, int64_t nLast) {
    if (nFirst > nLast) return;
    const auto f = static_cast<int32_t>(nFirst), l = static_cast<int32_t>(nLast);
    // Removing the gap can make ranges meet: with 2 to 4 and 8 to 9, removing 5 to 7 moves the
    // second to 5 to 6, and both join as 2 to 6.
    if (!aNew.empty() && int64_t{aNew.back().nLast} + 1 >= f) {
      aNew.back().nLast = std::max(aNew.back().nLast, l);
      return;
    }
    aNew.push_back({f, l});
  };
  for (const Range& r : aRanges) {
    if (r.nLast < nRow) {
      Add(r.nFirst, r.nLast);
      continue;
    }
    if (r.nFirst < nEnd) bHit = true;
    // The part before the removed rows stays, the part after moves up onto nRow.
    Add(r.nFirst, std::min<int64_t>(r.nLast, nRow - 1));
    Add(std::max<int64_t>(r.nFirst, nEnd) - nRows, int64_t{r.nLast} - nRows);
  }
  aRanges.swap(aNew);
  Recount();
  // Tells whether a selected row was among the removed ones; ranges that merely moved up do not
  // count.
  return bHit;
}
