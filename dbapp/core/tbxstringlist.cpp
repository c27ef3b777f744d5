/*
 * Inserts before an existing position and appends for any other, so no position is refused.
 */
#include "core/tbxstringlist.h"

void TbxStringList::Insert(const String& rText, int32_t nPosition) {
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= aItems.size())
    aItems.push_back(rText);
  else
    aItems.insert(aItems.begin() + nPosition, rText);
}
