/*
 * Shows the HTML options item in a page of controls and writes the user's changes straight back to
 * that item. Both directions look the item up through the application, so the item sets passed in
 * play no part. Reset must run before FillItemSet: it fills the controls and remembers their
 * state, and FillItemSet writes back just what differs from that state.
 */
#include "services/options/htmloptionspage.h"

#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "services/options/htmloptionsconfigitem.h"
#include "services/options/officeresources.h"

HtmlOptionsPage::HtmlOptionsPage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aSizeGroup(this, TlvResId(1)),
      aLabel1(this, TlvResId(2)),
      aLabel2(this, TlvResId(4)),
      aLabel3(this, TlvResId(6)),
      aLabel4(this, TlvResId(8)),
      aLabel5(this, TlvResId(10)),
      aLabel6(this, TlvResId(12)),
      aLabel7(this, TlvResId(14)),
      aField1(this, TlvResId(3)),
      aField2(this, TlvResId(5)),
      aField3(this, TlvResId(7)),
      aField4(this, TlvResId(9)),
      aField5(this, TlvResId(11)),
      aField6(this, TlvResId(13)),
      aField7(this, TlvResId(15)),
      aFields{&aField1, &aField2, &aField3, &aField4, &aField5, &aField6, &aField7},
      aImportGroup(this, TlvResId(20)),
      aFlag01(this, TlvResId(12)),
      aExportGroup(this, TlvResId(30)),
      aMode0(this, TlvResId(32)),
      aMode1(this, TlvResId(33)),
      aMode2(this, TlvResId(34)),
      aMode3(this, TlvResId(35)),
      aModes{&aMode0, &aMode1, &aMode2, &aMode3},
      aFlag08(this, TlvResId(31)),
      aFlag10(this, TlvResId(36)) {
  EndOfficeResource();
}

HtmlOptionsPage::~HtmlOptionsPage() = default;

// The cast yields null for an item of another class, so callers have one null test for a missing
// application, a missing item and a wrong one.
HtmlOptionsConfigItem* HtmlOptionsPage::Item() {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? dynamic_cast<HtmlOptionsConfigItem*>(pApp->GetHtmlOptions()) : nullptr;
}

void HtmlOptionsPage::Reset(const ItemSet&) {
  HtmlOptionsConfigItem* pItem = Item();
  if (!pItem) return;
  for (uint16_t n = 0; n < 7; ++n) aFields[n]->SetValue(pItem->GetFontSize(n));
  aFlag01.Check(pItem->GetFlag01());
  // A mode above 3 checks none.
  for (uint16_t n = 0; n < 4; ++n) aModes[n]->Check(pItem->GetMode() == n);
  aFlag08.Check(pItem->GetFlag08());
  aFlag10.Check(pItem->GetFlag10());
  // The texts are read back from the fields after SetValue, so the later comparison is between two
  // texts of the same field. A stored size that a field shows differently therefore does not count
  // as a change.
  for (uint16_t n = 0; n < 7; ++n) aSavedTexts[n] = aFields[n]->GetText();
  for (uint16_t n = 0; n < 4; ++n) aSavedModes[n] = aModes[n]->IsChecked();
  bSaved01 = aFlag01.IsChecked();
  bSaved08 = aFlag08.IsChecked();
  bSaved10 = aFlag10.IsChecked();
}

bool HtmlOptionsPage::FillItemSet(ItemSet&) {
  HtmlOptionsConfigItem* pItem = Item();
  if (!pItem) return false;
  for (uint16_t n = 0; n < 7; ++n)
    if (aFields[n]->GetText() != aSavedTexts[n])
      pItem->SetFontSize(n, static_cast<uint16_t>(aFields[n]->GetValue()));
  if (aFlag01.IsChecked() != bSaved01) pItem->SetFlag01(aFlag01.IsChecked());
  if (aFlag08.IsChecked() != bSaved08) pItem->SetFlag08(aFlag08.IsChecked());
  if (aFlag10.IsChecked() != bSaved10) pItem->SetFlag10(aFlag10.IsChecked());
  // With a stored mode of 5 no button was checked, so the item keeps 5 until the user picks a
  // button; picking the third one then sets mode 2.
  for (uint16_t n = 0; n < 4; ++n)
    if (aModes[n]->IsChecked() && !aSavedModes[n]) pItem->SetMode(n);
  // False tells the caller that the output set received nothing, even when the item was changed.
  return false;
}
