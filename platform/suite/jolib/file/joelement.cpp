/*
 * Looks up, measures and counts elements in a tree; Find scans one level, while CountAll recurses.
 */
#include "file/joelement.h"

#include <gsf/gsf-input.h>

namespace jo {

Element::~Element() {
  if (pSource != nullptr) g_object_unref(pSource);
}

Element* Element::Find(const String& rName) const {
  for (const CountedRef<Element>& pChild : aChildren)
    if (pChild->aName.EqualsIgnoreCase(rName)) return pChild.Get();
  return nullptr;
}

// Held bytes win even when empty, so an emptied stream reports 0.
uint64_t Element::GetSize() const { return pBytes ? pBytes->GetSize() : nSourceSize; }

uint32_t Element::CountAll() const {
  uint32_t nCount = 0;
  for (const CountedRef<Element>& pChild : aChildren) nCount += 1 + pChild->CountAll();
  return nCount;
}

}  // namespace jo
