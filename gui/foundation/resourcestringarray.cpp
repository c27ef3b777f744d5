#include "foundation/resourcestringarray.h"

#include <new>

ResourceStringArray::ResourceStringArray(const ResourceId& rId)
    : Resource(rId, WindowType::StringArray) {
  if (GetOwnRemainSize() < 2) return;
  uint16_t nCount = ResourceManager::GetShort(GetPosition());
  Increment(2);
  if (nCount == 0) return;
  mpItems = new (std::nothrow) Item*[nCount]();
  if (!mpItems) return;
  // Items that the resource does not hold in full are not read.
  while (mnCount < nCount && GetOwnRemainSize() > 0) {
    uint16_t nLeft = GetOwnRemainSize();
    uint16_t nText = ResourceManager::GetStringSize(GetPosition(), nLeft);
    if (nLeft - nText < 4) break;
    Item* pItem = new (std::nothrow) Item{String(), 0};
    if (!pItem) break;
    ResourceManager::GetString(pItem->aText, GetPosition(), nLeft);
    pItem->nValue = static_cast<int32_t>(ResourceManager::GetLong(GetPosition() + nText));
    mpItems[mnCount++] = pItem;
    Increment(nText);
    Increment(4);
  }
  // A short resource is closed all the same.
  if (mnCount < nCount) Increment(GetOwnRemainSize());
}

ResourceStringArray::~ResourceStringArray() {
  for (uint16_t i = 0; i < mnCount; ++i) delete mpItems[i];
  delete[] mpItems;
}

String ResourceStringArray::GetString(uint16_t nIndex) const {
  return nIndex < mnCount ? mpItems[nIndex]->aText : String();
}

int32_t ResourceStringArray::GetValue(uint16_t nIndex) const {
  return nIndex < mnCount ? mpItems[nIndex]->nValue : 0;
}

uint16_t ResourceStringArray::FindValue(int32_t nValue) const {
  for (uint16_t i = 0; i < mnCount; ++i)
    if (mpItems[i]->nValue == nValue) return i;
  return RESARRAY_NOTFOUND;
}
