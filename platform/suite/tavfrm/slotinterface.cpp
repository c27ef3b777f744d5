/*
 * Answers lookups over a static slot table, by id or by macro name, and keeps the child windows
 * and object bars registered for it. Lookups try the interface's own table first and then walk up
 * the parents. Complete checks the table and builds an index sorted by id; until it succeeds, id
 * lookups scan the table from the start, so both states give answers.
 */
#include "tavfrm/slotinterface.h"

#include <algorithm>
#include <functional>

#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"

// The table is referred to, not copied, so it must outlive the interface. A null table gets the
// count 0 whatever nSlotCount says, which keeps the loops off it.
SlotInterface::SlotInterface(Module* pModule, const char* pName, const ResourceId& rTitle,
                             uint16_t nId, const SlotInterface* pParent,
                             const TypeLibraryRecord* pTypeLibrary, const SlotRecord* pFirstSlot,
                             uint16_t nSlotCount)
    : pOwner(pModule),
      aName(pName),
      aTitle(rTitle),
      nInterfaceId(nId),
      pParentInterface(pParent),
      pLibrary(pTypeLibrary),
      pSlots(pFirstSlot),
      nCount(pFirstSlot ? nSlotCount : 0) {}

SlotInterface::~SlotInterface() = default;

const SlotRecord* SlotInterface::GetSlotAt(uint16_t nPos) const {
  return nPos < nCount ? &pSlots[nPos] : nullptr;
}

const SlotRecord* SlotInterface::GetOwnSlot(uint16_t nSlot) const {
  if (nSlot == 0) return nullptr;
  if (bComplete) {
    // The search runs over positions, not records: ids 30, 10, 20 give aById {1, 2, 0}, and
    // looking for 20 lands on position 2. lower_bound may stop at a larger id, hence the
    // comparison after it.
    auto it = std::lower_bound(aById.begin(), aById.end(), nSlot,
                               [this](uint16_t nPos, uint16_t nId) {
                                 return pSlots[nPos].nSlotId < nId;
                               });
    return it != aById.end() && pSlots[*it].nSlotId == nSlot ? &pSlots[*it] : nullptr;
  }
  for (uint16_t n = 0; n < nCount; ++n)
    if (pSlots[n].nSlotId == nSlot) return &pSlots[n];
  return nullptr;
}

const SlotRecord* SlotInterface::GetSlot(uint16_t nSlot) const {
  for (const SlotInterface* p = this; p; p = p->pParentInterface)
    if (const SlotRecord* pSlot = p->GetOwnSlot(nSlot)) return pSlot;
  return nullptr;
}

const SlotRecord* SlotInterface::GetOwnSlot(const String& rName) const {
  if (rName.IsEmpty()) return nullptr;
  for (uint16_t n = 0; n < nCount; ++n)
    if (pSlots[n].pName && rName.EqualsIgnoreCase(pSlots[n].pName)) return &pSlots[n];
  return nullptr;
}

const SlotRecord* SlotInterface::FindOwnMacroSlot(const String& rName,
                                                  const SlotValueMember*& rpMember) const {
  rpMember = nullptr;
  // A full name wins over a slot name plus member in the same interface.
  if (const SlotRecord* pSlot = GetOwnSlot(rName)) return pSlot;
  for (uint16_t n = 0; n < nCount; ++n) {
    const SlotRecord& r = pSlots[n];
    if (!r.pName || !r.pType || r.pType->nMemberCount == 0) continue;
    const String aSlotName(r.pName);
    // The text must be longer than the slot name, so that something is left for the member.
    if (aSlotName.Len() >= rName.Len() ||
        rName.CompareIgnoreCase(aSlotName, aSlotName.Len()) != COMPARE_EQUAL)
      continue;
    // ".Address." has 9 characters, so Copy(9) of ".Address.City" leaves "City". If no member
    // fits, later slots still get their turn.
    if (const SlotValueMember* pMember = r.pType->FindMember(rName.Copy(aSlotName.Len()))) {
      rpMember = pMember;
      return &r;
    }
  }
  return nullptr;
}

const SlotRecord* SlotInterface::FindMacroSlot(const String& rName,
                                               const SlotValueMember*& rpMember) const {
  // Each interface is tried completely before its parent, so a member match here hides a slot of
  // the full name further up.
  for (const SlotInterface* p = this; p; p = p->pParentInterface)
    if (const SlotRecord* pSlot = p->FindOwnMacroSlot(rName, rpMember)) return pSlot;
  rpMember = nullptr;
  return nullptr;
}

void SlotInterface::RegisterChildWindow(uint16_t nId, uint16_t nFlags, void* pData) {
  for (InterfaceChildWindow& r : aChildWindows) {
    // An id registered again keeps its place and takes the new flags and data.
    if (r.nId == nId) {
      r.nFlags = nFlags;
      r.pData = pData;
      return;
    }
  }
  aChildWindows.push_back(InterfaceChildWindow{nId, nFlags, pData});
}

bool SlotInterface::CheckRings() const {
  const SlotRecord* pEnd = pSlots + nCount;
  // std::less orders pointers even when they belong to different arrays, where the plain operator
  // promises nothing.
  const std::less<const SlotRecord*> aLess;
  for (uint16_t n = 0; n < nCount; ++n) {
    const SlotRecord* pStart = &pSlots[n];
    if (!pStart->pNextSlot) continue;  // a group of its own
    // The ring must come back to the start within the table, through records of one state
    // function.
    const SlotRecord* p = pStart;
    uint16_t nSteps = 0;
    do {
      p = p->pNextSlot;
      if (!p || aLess(p, pSlots) || !aLess(p, pEnd) || p->pStateFunc != pStart->pStateFunc)
        return false;
      // A chain can run into a loop that misses its start: with 3 records linked 0 to 1, 1 to 2
      // and 2 to 1, the fourth step from 0 ends the walk.
      if (++nSteps > nCount) return false;
    } while (p != pStart);
  }
  return true;
}

bool SlotInterface::Complete() {
  if (bComplete) return true;
  std::vector<uint16_t> aPositions;
  aPositions.reserve(nCount);
  for (uint16_t n = 0; n < nCount; ++n) {
    const SlotRecord& r = pSlots[n];
    if (r.nArgumentCount != 0 && !r.pFirstArgument) return false;
    // Rows with id 0 stay out of the index, so several of them are no duplicates.
    if (r.nSlotId != 0) aPositions.push_back(n);
  }
  std::stable_sort(aPositions.begin(), aPositions.end(), [this](uint16_t a, uint16_t b) {
    return pSlots[a].nSlotId < pSlots[b].nSlotId;
  });
  // After sorting, equal ids are neighbours, so one pass finds them.
  for (size_t n = 1; n < aPositions.size(); ++n)
    if (pSlots[aPositions[n]].nSlotId == pSlots[aPositions[n - 1]].nSlotId) return false;
  if (!CheckRings()) return false;
  // The index is taken over only after the checks pass; a failed call leaves the interface as it
  // was.
  aById = std::move(aPositions);
  bComplete = true;
  return true;
}

void SlotInterface::RegisterObjectBar(uint16_t nPos, const ResourceId& rResId) {
  for (InterfaceObjectBar& r : aObjectBars)
    if (r.nPos == nPos) {
      r.aResId = rResId;
      return;
    }
  aObjectBars.push_back(InterfaceObjectBar{nPos, rResId});
}
