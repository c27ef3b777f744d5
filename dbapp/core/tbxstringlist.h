// TbxStringList: the texts of an analysed statement (its FROM tables, its select columns), in
// order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kutils/string.h"

class TbxStringList {
 public:
  void Clear() { aItems.clear(); }
  // Copies every text into the other list, which is emptied first.
  void CopyTo(TbxStringList& rOther) const { rOther.aItems = aItems; }
  // A copy of the text at the position; -1 (or past the end) appends.
  void Insert(const String& rText, int32_t nPosition = -1);
  size_t Count() const { return aItems.size(); }
  const String& Get(size_t nPosition) const { return aItems[nPosition]; }
  auto begin() const { return aItems.begin(); }
  auto end() const { return aItems.end(); }

 private:
  std::vector<String> aItems;
};
