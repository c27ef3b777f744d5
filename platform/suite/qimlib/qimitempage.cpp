/*
 * Gives derived pages empty hooks to override and a lookup from slot to item id.
 */
#include "qimlib/qimitempage.h"

#include "kotlib/itempool.h"

QimItemPage::QimItemPage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, 0, rSet) {}

QimItemPage::~QimItemPage() = default;

void QimItemPage::SetSharedItem(const PoolItem&) {}

void QimItemPage::SetPageValue(uint16_t) {}

uint16_t QimItemPage::WhichOf(uint16_t nSlot) const {
  const uint16_t nWhich = GetItemSet().GetPool().GetWhich(nSlot);
  // A pool that hands the slot back unchanged has no id for it.
  return nWhich == nSlot ? 0 : nWhich;
}
