/*
 * Edits one boolean item and two bits of a number item through three check boxes. Reset loads the
 * boxes and saves their state, and FillItemSet puts an item only when a box behind it differs from
 * the saved state.
 */
#include "services/options/languageflagspage.h"

#include "app/tlvresid.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/uint16item.h"
#include "services/options/officeresources.h"

LanguageFlagsPage::LanguageFlagsPage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aGroup(this, TlvResId(1)),
      aBox2(this, TlvResId(2)),
      aBox3(this, TlvResId(3)),
      aBox4(this, TlvResId(4)) {
  EndOfficeResource();
}

LanguageFlagsPage::~LanguageFlagsPage() = default;

void LanguageFlagsPage::Reset(const ItemSet& rInput) {
  // An item that the set does not hold leaves its boxes as they are, and that state is then saved
  // as the starting point.
  if (const auto* p = rInput.HasWhich(5320) ? rInput.GetItemOf<BoolItem>(5320, false) : nullptr)
    aBox2.Check(p->GetValue());
  if (const auto* p = rInput.HasWhich(5324) ? rInput.GetItemOf<UInt16Item>(5324, false) : nullptr) {
    aBox3.Check((p->GetValue() & 0x10) != 0);
    aBox4.Check((p->GetValue() & 0x08) != 0);
  }
  bSaved2 = aBox2.IsChecked();
  bSaved3 = aBox3.IsChecked();
  bSaved4 = aBox4.IsChecked();
}

bool LanguageFlagsPage::FillItemSet(ItemSet& rOutput) {
  bool bPut = false;
  if (aBox2.IsChecked() != bSaved2) bPut = rOutput.Put(BoolItem(5320, aBox2.IsChecked()));
  // Boxes 3 and 4 share one item, so a change to either writes both: box 3 checked and box 4 clear
  // gives 0x10.
  if (aBox3.IsChecked() != bSaved3 || aBox4.IsChecked() != bSaved4) {
    const auto nBits = static_cast<uint16_t>((aBox3.IsChecked() ? 0x10 : 0) | (aBox4.IsChecked() ? 0x08 : 0));
    bPut = rOutput.Put(UInt16Item(5324, nBits)) || bPut;
  }
  return bPut;
}
