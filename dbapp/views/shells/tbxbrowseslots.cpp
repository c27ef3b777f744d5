/*
 * Builds the slot records of the browse views from one constant table and answers for the states
 * of those slots. Each view makes its own TbxBrowseSlotTable with its own stubs, while ids, names
 * and flags are shared. Requested states are then taken from the browse control the view passes
 * in.
 */
#include "views/shells/tbxbrowseslots.h"

#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichiterator.h"
#include "views/grid/documentbrowsecontrol.h"
#include "views/shells/tbxslotvaluetypes.h"

namespace {

struct BrowseSlot {
  uint16_t nId;
  const char* pName;
  uint16_t nGroup;
  uint32_t nFlags;
  uint16_t nType;
};

constexpr BrowseSlot aSlots[TBX_BROWSE_SLOT_COUNT] = {
    {DOCGRID_SLOT_SAVE, ".Save", 32700, 0x005EC421, 0},
    {DOCGRID_SLOT_UNDO, ".Undo", 32700, 0x004E4411, 5},
    {DOCGRID_SLOT_EDITDOC, ".EditDoc", 32702, 0x002E442A, 5},
    {DOCGRID_SLOT_REMOVE, ".Remove", 32700, 0x00204411, 5},
    {DOCGRID_SLOT_SORTUP, ".Sortup", 32700, 0x00204411, 5},
    {DOCGRID_SLOT_SORTDOWN, ".SortDown", 32700, 0x00204411, 5},
    {12224, ".OrderCrit", 32700, 0x00204491, 5},
    {12225, ".FilterCrit", 32700, 0x00204491, 5},
    {DOCGRID_SLOT_AUTOFILTER, ".AutoFilter", 32700, 0x00204411, 5},
    {DOCGRID_SLOT_COUNTALL, ".CountAll", 32700, 0x00204411, 5},
    {DOCGRID_SLOT_REFRESH, ".Refresh", 32700, 0x00204411, 5},
};

}  // namespace

TbxBrowseSlotTable::TbxBrowseSlotTable(SlotExecFunc pExecute, SlotStateFunc pState) {
  for (uint16_t n = 0; n < TBX_BROWSE_SLOT_COUNT; ++n) {
    const BrowseSlot& r = aSlots[n];
    // The records are linked into a ring: with eleven entries, record 10 points to (10 + 1) % 11 =
    // 0. The links point into this object's own array, so a copy would still refer to the
    // original.
    aRecords[n] = SlotRecord{r.nId,
                             r.nGroup,
                             r.nId,
                             r.nFlags,
                             SLOT_NO_MASTER,
                             0,
                             pExecute,
                             pState,
                             GetTbxSlotType(r.nType),
                             r.pName,
                             r.pName,
                             nullptr,
                             &aRecords[(n + 1) % TBX_BROWSE_SLOT_COUNT],
                             GetTbxUnreadArgument(),
                             0,
                             0};
  }
}

bool IsTbxBrowseSlot(uint16_t nSlot) {
  for (const BrowseSlot& r : aSlots)
    if (r.nId == nSlot) return true;
  return false;
}

void GetTbxBrowseSlotState(DocumentBrowseControl* pControl, ItemSet& rState) {
  WhichIterator aIter(rState);
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    // Ids outside the table keep whatever state the set has for them.
    if (!IsTbxBrowseSlot(nWhich)) continue;
    // Edit mode is a switch and reports on or off; the other slots only report that they are
    // available, by an empty string item.
    if (nWhich == DOCGRID_SLOT_EDITDOC) {
      if (pControl && pControl->IsCursorOpen() && pControl->CanToggleEditMode())
        (void)rState.Put(BoolItem(nWhich, pControl->IsEditMode()));
      else
        rState.DisableItem(nWhich);
    } else if (pControl && pControl->GetState(nWhich)) {
      (void)rState.Put(StringItem(nWhich, String()));
    } else {
      rState.DisableItem(nWhich);
    }
  }
}
