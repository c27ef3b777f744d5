/*
 * Offers a column's alignment as four radio buttons whose index is the item's value. Reset checks
 * a button and remembers its index, and FillItemSet compares the checked button with that index to
 * decide whether an item is due.
 */
#include "qimlib/alignmentpage.h"

#include <new>

#include "kotlib/itemset.h"
#include "koxlib/alignmentitem.h"

AlignmentPage::AlignmentPage(Window* pNewParent, const ItemSet& rSet)
    : QimItemPage(pNewParent, rSet),
      aStandard(this, 0x0010),
      aLeft(this, 0),
      aCenter(this, 0),
      aRight(this, 0) {
  SetSize(Size(400, 240));
  const char* const aTexts[4] = {"Standard", "Left", "Centred", "Right"};
  for (int n = 0; n < 4; ++n) {
    aButtons[n]->SetPositionAndSize(Point(12, 12 + 24 * n), Size(200, 18));
    aButtons[n]->SetText(aTexts[n]);
    aButtons[n]->Show();
  }
}

AlignmentPage::~AlignmentPage() = default;

FrameworkTabPage* AlignmentPage::Create(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) AlignmentPage(pParent, rSet);
}

uint16_t AlignmentPage::Checked() const {
  for (uint16_t n = 0; n < 4; ++n)
    if (aButtons[n]->IsChecked()) return n;
  // With no button checked the answer is 0, standard.
  return 0;
}

void AlignmentPage::Reset(const ItemSet& rInput) {
  const AlignmentItem* p = ItemOf<AlignmentItem>(rInput, QIM_SLOT_ALIGNMENT);
  // A missing item or a value of 4 or more is shown as standard. nShown is then 0 as well, so
  // leaving the page alone writes nothing.
  nShown = p && p->GetValue() < 4 ? p->GetValue() : 0;
  for (uint16_t n = 0; n < 4; ++n) aButtons[n]->Check(n == nShown);
}

bool AlignmentPage::FillItemSet(ItemSet& rOutput) {
  const uint16_t nWhich = WhichOf(QIM_SLOT_ALIGNMENT);
  const uint16_t nNow = Checked();
  if (!nWhich || nNow == nShown || !rOutput.HasWhich(nWhich)) return false;
  return rOutput.Put(AlignmentItem(nWhich, nNow));
}
