/*
 * Gathers the face names of devices into sorted lists without duplicates and merges two of them
 * into one. The constructor takes the union or the intersection, and HasName then does a binary
 * search in the result. Sorting, merging and searching must share one ordering, Less; a different
 * one in any of these steps would break the others.
 */
#include "kotlib/fontlist.h"

#include <algorithm>

#include "foundation/fontmetric.h"
#include "output/outputdevice.h"

namespace {

bool Less(const String& a, const String& b) { return a.CompareIgnoreCase(b) == COMPARE_LESS; }

std::vector<String> Faces(OutputDevice* pDevice) {
  std::vector<String> aFaces;
  if (!pDevice) return aFaces;
  const uint16_t nCount = pDevice->GetFontCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    const String aName = pDevice->GetFont(n).GetName();
    if (!aName.IsEmpty()) aFaces.push_back(aName);
  }
  std::sort(aFaces.begin(), aFaces.end(), Less);
  // std::unique drops only neighbours, so it must follow the sort; "Arial" and "ARIAL" then leave
  // one name.
  aFaces.erase(std::unique(aFaces.begin(), aFaces.end(),
                           [](const String& a, const String& b) { return a.EqualsIgnoreCase(b); }),
               aFaces.end());
  return aFaces;
}

}  // namespace

FontList::FontList(OutputDevice* pDevice, OutputDevice* pSecondDevice, bool bAll) {
  // A null first device counts as having no faces, so an intersection with it is empty.
  const std::vector<String> aFirst = Faces(pDevice);
  if (!pSecondDevice) {
    aNames = aFirst;
    return;
  }
  const std::vector<String> aSecond = Faces(pSecondDevice);
  if (bAll)
    std::set_union(aFirst.begin(), aFirst.end(), aSecond.begin(), aSecond.end(),
                   std::back_inserter(aNames), Less);
  else
    std::set_intersection(aFirst.begin(), aFirst.end(), aSecond.begin(), aSecond.end(),
                          std::back_inserter(aNames), Less);
}

FontList::~FontList() = default;

String FontList::GetName(uint16_t nPos) const {
  return nPos < aNames.size() ? aNames[nPos] : String();
}

bool FontList::HasName(const String& rName) const {
  return std::binary_search(aNames.begin(), aNames.end(), rName, Less);
}
