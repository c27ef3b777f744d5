// QimItemPage: what the library's pages share: the item ids of their slots in the set's pool,
// and what the dialog that shows a page may give it when it is made (a shared item, a value).
#pragma once

#include <cstdint>

#include "tavfrm/frameworktabpage.h"

class PoolItem;

class QimItemPage : public FrameworkTabPage {
 public:
  QimItemPage(Window* pNewParent, const ItemSet& rSet);
  ~QimItemPage() override;

  // The dialog gives the page an item it shares (a font list, a formatter); it stays the
  // dialog's. The base ignores it.
  virtual void SetSharedItem(const PoolItem& rItem);
  // A value of the dialog for the page; the base ignores it.
  virtual void SetPageValue(uint16_t nValue);

 protected:
  // The item id of the slot in the set's pool; 0 when the pool binds none.
  uint16_t WhichOf(uint16_t nSlot) const;
  // The set's item of the slot (or the pool's default), when it is of the kind.
  template <class T>
  const T* ItemOf(const ItemSet& rSet, uint16_t nSlot) const;
};

#include "kotlib/itemset.h"

template <class T>
const T* QimItemPage::ItemOf(const ItemSet& rSet, uint16_t nSlot) const {
  const uint16_t nWhich = WhichOf(nSlot);
  return nWhich && rSet.HasWhich(nWhich) ? rSet.GetItemOf<T>(nWhich) : nullptr;
}
