/*
 * Lets the user pick or type a number format and turns the result into a format key. SetSharedItem
 * brings the formatter that translates between keys and codes, and Reset brings the key to show;
 * they may come in either order, as both show the key again and retake the baseline code. Picking
 * a list entry only copies its code into the edit field, which is the one source FillItemSet
 * reads.
 */
#include "qimlib/numberformatpage.h"

#include <new>

#include "kotlib/itemset.h"
#include "kotlib/numberformat/numberformatter.h"
#include "kotlib/numberformat/numberinfoitem.h"
#include "kotlib/uint32item.h"

namespace {

// The standard formats offered, in the list's order.
constexpr uint32_t kStandardKeys[] = {
    NUMBERKEY_GENERAL, NUMBERKEY_INTEGER, NUMBERKEY_DECIMAL, NUMBERKEY_THOUSANDS,
    NUMBERKEY_THOUSANDS_DEC, NUMBERKEY_CURRENCY, NUMBERKEY_DATE, NUMBERKEY_ISO_DATE,
    NUMBERKEY_TIME, NUMBERKEY_DATETIME, NUMBERKEY_LOGICAL, NUMBERKEY_TEXT};

}  // namespace

NumberFormatPage::NumberFormatPage(Window* pNewParent, const ItemSet& rSet)
    : QimItemPage(pNewParent, rSet),
      aFormatText(this, 0),
      aFormats(this, 0x0011),
      aCodeText(this, 0),
      aCode(this, 0x0011) {
  SetSize(Size(400, 240));
  aFormatText.SetPositionAndSize(Point(12, 12), Size(376, 16));
  aFormatText.SetText("Format:");
  aFormats.SetPositionAndSize(Point(12, 30), Size(376, 140));
  aCodeText.SetPositionAndSize(Point(12, 180), Size(376, 16));
  aCodeText.SetText("Format code:");
  aCode.SetPositionAndSize(Point(12, 198), Size(376, 20));
  for (Window* p : {static_cast<Window*>(&aFormatText), static_cast<Window*>(&aFormats),
                    static_cast<Window*>(&aCodeText), static_cast<Window*>(&aCode)})
    p->Show();
  aFormats.SetSelectHdl(Link::Create<&NumberFormatPage::SelectHdl>(this));
}

NumberFormatPage::~NumberFormatPage() = default;

FrameworkTabPage* NumberFormatPage::Create(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) NumberFormatPage(pParent, rSet);
}

void NumberFormatPage::SetSharedItem(const PoolItem& rItem) {
  if (!rItem.IsA(NumberInfoItem::StaticType())) return;
  // The page keeps a bare pointer and does not delete it, so the formatter must stay alive as long
  // as the page uses it.
  pFormatter = static_cast<const NumberInfoItem&>(rItem).GetFormatter();
  FillFormats();
  // A Reset that ran before the formatter was known could show no code, so the key is shown again.
  // Retaking the baseline keeps this from looking like a user's change.
  ShowKey(nShownKey);
  aShownCode = aCode.GetText();
}

void NumberFormatPage::FillFormats() {
  aFormats.Clear();
  // aKeys runs parallel to the list, so a list position finds its key. Without a formatter both
  // stay empty.
  aKeys.clear();
  if (!pFormatter) return;
  for (uint32_t nKey : kStandardKeys) {
    aFormats.InsertEntry(pFormatter->GetFormatCode(nKey));
    aKeys.push_back(nKey);
  }
}

void NumberFormatPage::ShowKey(uint32_t nKey) {
  aFormats.SetNoSelection();
  // A key outside the standard ones selects no entry, but its code still appears in the edit
  // field.
  for (size_t n = 0; n < aKeys.size(); ++n)
    if (aKeys[n] == nKey) aFormats.SelectEntryPos(static_cast<uint16_t>(n));
  aCode.SetText(pFormatter ? pFormatter->GetFormatCode(nKey) : String());
}

void NumberFormatPage::Reset(const ItemSet& rInput) {
  const UInt32Item* pKey = ItemOf<UInt32Item>(rInput, QIM_SLOT_FORMAT_KEY);
  nShownKey = pKey ? pKey->GetValue() : 0;
  ShowKey(nShownKey);
  aShownCode = aCode.GetText();
}

int32_t NumberFormatPage::SelectHdl(ListBox*) {
  const uint16_t nPos = aFormats.GetSelectEntryPos();
  // A position beyond aKeys has no key and leaves the code as it is.
  if (nPos < aKeys.size() && pFormatter) aCode.SetText(pFormatter->GetFormatCode(aKeys[nPos]));
  return 0;
}

bool NumberFormatPage::FillItemSet(ItemSet& rOutput) {
  const uint16_t nWhich = WhichOf(QIM_SLOT_FORMAT_KEY);
  const String aNow = aCode.GetText();
  if (!nWhich || !pFormatter || aNow == aShownCode || !rOutput.HasWhich(nWhich)) return false;
  // A code the formatter does not read changes nothing.
  uint32_t nKey = 0;
  // A different code may still lead to the key already shown, which is no change either.
  if (!pFormatter->PutEntry(aNow, nKey) || nKey == nShownKey) return false;
  return rOutput.Put(UInt32Item(nWhich, nKey));
}
