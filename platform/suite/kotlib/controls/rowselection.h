// RowSelection: the selected rows of a browse box as ordered, disjoint ranges, so that selecting
// every row of a million-row box costs one range. Rows inserted or removed move the ranges
// behind them, so that the same rows stay selected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RowSelection {
 public:
  bool IsSelected(int32_t nRow) const;
  // Answers whether anything changed; negative rows and empty ranges change nothing.
  bool Select(int32_t nRow, bool bSelect) { return SelectRange(nRow, nRow, bSelect); }
  bool SelectRange(int32_t nFirst, int32_t nLast, bool bSelect);
  bool Clear();

  int32_t GetSelectCount() const { return nCount; }
  bool IsEmpty() const { return nCount == 0; }
  // Ascending; -1 after the last.
  int32_t First() const;
  int32_t Next(int32_t nAfter) const;

  // nCount rows came in before nRow: the selected rows from nRow on move down.
  void Insert(int32_t nRow, int32_t nCount);
  // nCount rows from nRow went: their selection goes, the rows behind move up. Answers
  // whether a selected row was among them.
  bool Remove(int32_t nRow, int32_t nCount);

  friend bool operator==(const RowSelection& a, const RowSelection& b) {
    return a.aRanges == b.aRanges;
  }

 private:
  struct Range {
    int32_t nFirst;
    int32_t nLast;
    friend bool operator==(const Range& a, const Range& b) = default;
  };
  // The index of the first range that ends at or after the row.
  size_t LowerBound(int32_t nRow) const;
  void Recount();

  std::vector<Range> aRanges;
  int32_t nCount = 0;
};
