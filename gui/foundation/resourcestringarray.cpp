/*
 * Reads the whole list in the constructor while the resource is open, so later lookups work from
 * memory alone. The count grows only once an item is complete, which keeps it a valid bound for
 * the lookups and the destructor even when reading stops early.
 */
#include "foundation/resourcestringarray.h"

#include <new>

ResourceStringArray::ResourceStringArray(const ResourceId& rId)
    : Resource(rId, WindowType::StringArray) {
  if (GetOwnRemainSize() < 2) return;
  uint16_t nNewCount = ResourceManager::GetShort(GetPosition());
  Increment(2);
  if (nNewCount == 0) return;
  pItems = new (std::nothrow) Item*[nNewCount]();
  if (!pItems) return;
  // Items that the resource does not hold in full are not read.
  while (nCount < nNewCount && GetOwnRemainSize() > 0) {
    uint16_t nLeft = GetOwnRemainSize();
    uint16_t nText = ResourceManager::GetStringSize(GetPosition(), nLeft);
    // The value needs 4 bytes after the text: "abc" occupies 4, so 8 bytes left are enough and 7
    // end the list.
    if (nLeft - nText < 4) break;
    Item* pItem = new (std::nothrow) Item{String(), 0};
    if (!pItem) break;
    ResourceManager::GetString(pItem->aText, GetPosition(), nLeft);
    pItem->nValue = static_cast<int32_t>(ResourceManager::GetLong(GetPosition() + nText));
    pItems[nCount++] = pItem;
    // Text and value are both fetched before stepping, because the last step may close the
    // resource.
    Increment(nText);
    Increment(4);
  }
  // A short resource is closed all the same.
  if (nCount < nNewCount) Increment(GetOwnRemainSize());
}

ResourceStringArray::~ResourceStringArray() {
  for (uint16_t i = 0; i < nCount; ++i) delete pItems[i];
  delete[] pItems;
}

String ResourceStringArray::GetString(uint16_t nIndex) const {
  return nIndex < nCount ? pItems[nIndex]->aText : String();
}

int32_t ResourceStringArray::GetValue(uint16_t nIndex) const {
  return nIndex < nCount ? pItems[nIndex]->nValue : 0;
}

uint16_t ResourceStringArray::FindValue(int32_t nValue) const {
  for (uint16_t i = 0; i < nCount; ++i)
    if (pItems[i]->nValue == nValue) return i;
  return RESARRAY_NOTFOUND;
}
