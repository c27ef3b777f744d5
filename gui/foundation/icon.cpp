/*
 * Holds native icon handles in counted records that copies of an Icon share. Standard icons use a
 * static table; an icon from a resource gets a record on the heap, which goes with its owned
 * handles at the last release. A holder gains its record through Share or as the first count of a
 * new one, and gives it back through one Release. A constructed Icon always has a record, so the
 * methods do not test for null.
 */
#include "foundation/icon.h"

#include <new>

#include "foundation/resourcemanager.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/sharedimpl.h"

namespace {

// Library-wide and constant-initialised; each is filled when first used.
constinit IconHandleRecord aStandardIcons[ICON_STANDARD_COUNT] = {
    {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1},
    {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1},
};

}  // namespace

void ResetStandardIcons() {
  for (IconHandleRecord& r : aStandardIcons) r = {0, 0, 0, 0, 1};
}

IconHandleRecord* Icon::StandardRecord(uint16_t nStandardId) {
  // Id 9 becomes 5, the standard "none". Its handle is 0, so it is asked for again on each use,
  // which does no harm.
  if (nStandardId >= ICON_STANDARD_COUNT) nStandardId = ICON_STANDARD_COUNT - 1;
  IconHandleRecord& r = aStandardIcons[nStandardId];
  if (r.hIcon == 0) r.hIcon = r.hSecondIcon = LoadStandardIcon(nStandardId);
  return Share(&r);
}

IconHandleRecord* Icon::Share(IconHandleRecord* p) {
  if (CountUp(p->nRefCount)) return p;
  // A standard record is never freed: its count may stay full.
  if (!p->bStatic) {
    // Owned icons go with their record: the copy owns an icon of its own.
    const uint16_t hIcon = p->bOwned ? CopyNativeIcon(p->hIcon) : p->hIcon;
    // The copy already belongs to the application's instance, so it serves as the second icon too.
    const uint16_t hSecond = p->bOwned ? hIcon : p->hSecondIcon;
    if (hIcon != 0) {
      auto* pCopy = new (std::nothrow) IconHandleRecord{hIcon, hSecond, 1, p->bOwned, 0};
      if (pCopy) return pCopy;
      // No record took the new copy over, so nothing else would destroy it.
      if (p->bOwned) DestroyNativeIcon(hIcon);
    }
  }
  PinCount(p->nRefCount);
  return p;
}

Icon::Icon() : pRecord(StandardRecord(0)) {}

Icon::Icon(uint16_t nStandardId) : pRecord(StandardRecord(nStandardId)) {}

Icon::Icon(const ResourceId& rResId) : pRecord(nullptr) {
  uint16_t nStandardId = 0;
  uint16_t nNativeId = 0xFFFF;
  {
    ResourceValueReader aReader(rResId, WindowType::Icon);
    uint16_t nUnused = 0;
    String aUnused;
    aReader.ReadShort(nStandardId);
    aReader.ReadShort(nUnused);
    aReader.ReadShort(nNativeId);
    aReader.ReadString(aUnused);
    if (aReader.IsOpen() && nNativeId != 0xFFFF) {
      const ResourceManager* pManager = ResourceManager::GetResourceManager();
      const ResourceLibrary* pLibrary = pManager ? pManager->GetLibrary() : nullptr;
      const bool bForeign = pLibrary && !pLibrary->bOwnModule;
      // Icons from a foreign module are owned because a copy is made of them; those of the own
      // module are never destroyed here.
      IconHandleRecord aNew{0, 0, 1, bForeign ? uint8_t{1} : uint8_t{0}, 0};
      LoadNativeIcon(pLibrary ? pLibrary->hModule : 0, nNativeId, bForeign, aNew.hIcon,
                     aNew.hSecondIcon);
      pRecord = new (std::nothrow) IconHandleRecord(aNew);
      if (pRecord == nullptr && aNew.bOwned) {
        // Equal handles mean that there is no separate copy: the icon must be destroyed once, not
        // twice.
        if (aNew.hSecondIcon != aNew.hIcon) DestroyNativeIcon(aNew.hSecondIcon);
        DestroyNativeIcon(aNew.hIcon);
      }
    }
  }
  if (pRecord == nullptr) pRecord = StandardRecord(nStandardId);
}

Icon::Icon(const Icon& r) : pRecord(Share(r.pRecord)) {}

Icon::~Icon() { Release(pRecord); }

void Icon::Release(IconHandleRecord* p) {
  if (!CountDown(p->nRefCount) || p->bStatic) return;
  if (p->bOwned) {
    if (p->hSecondIcon != p->hIcon) DestroyNativeIcon(p->hSecondIcon);
    DestroyNativeIcon(p->hIcon);
  }
  delete p;
}

Icon& Icon::operator=(const Icon& r) {
  // Counted before the old record is released: in a self-assignment with a count of 1, releasing
  // first would delete the record about to be shared.
  IconHandleRecord* p = Share(r.pRecord);
  Release(pRecord);
  pRecord = p;
  return *this;
}

bool Icon::operator==(const Icon& r) const {
  return pRecord == r.pRecord ||
         (pRecord->hIcon == r.pRecord->hIcon && pRecord->hSecondIcon == r.pRecord->hSecondIcon);
}

Size Icon::GetSizePixel() const { return GetIconSizePixel(); }
