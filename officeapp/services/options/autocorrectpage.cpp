/*
 * Edits the application's autocorrect list through a working copy held in the page. Reset fills
 * the check boxes and the two character fields from the list, CharHdl changes only the page's own
 * character and its label, and FillItemSet writes everything back. The item sets passed in are not
 * used. Check boxes and flags are matched by row number alone, so kFlags and aFlagBoxes must keep
 * the same order.
 */
#include "services/options/autocorrectpage.h"

#include "foundation/font.h"
#include "foundation/system.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/configitem.h"
#include "koxlib/autocorrectlist.h"
#include "qimlib/qimcharacterdialog.h"
#include "services/options/officeresources.h"

namespace {

// The flags of the check boxes 2, 3, 4, 5, 10, 11, 12, 13, 14 and 15.
constexpr uint32_t kFlags[AutoCorrectPage::FLAG_COUNT] = {0x080, 0x002, 0x001, 0x100, 0x008,
                                                          0x004, 0x010, 0x020, 0x040, 0x800};

}  // namespace

AutoCorrectPage::AutoCorrectPage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aGroup(this, TlvResId(1)),
      aBox2(this, TlvResId(2)),
      aBox3(this, TlvResId(3)),
      aBox4(this, TlvResId(4)),
      aBox5(this, TlvResId(5)),
      aBox10(this, TlvResId(10)),
      aBox11(this, TlvResId(11)),
      aBox12(this, TlvResId(12)),
      aBox13(this, TlvResId(13)),
      aBox14(this, TlvResId(14)),
      aBox15(this, TlvResId(15)),
      aFlagBoxes{&aBox2, &aBox3, &aBox4, &aBox5, &aBox10, &aBox11, &aBox12, &aBox13, &aBox14, &aBox15},
      aLabel1(this, TlvResId(6)),
      aButton1(this, TlvResId(7)),
      aLabel2(this, TlvResId(8)),
      aButton2(this, TlvResId(9)),
      aTitle1(ResourceString(TlvResId(41))),
      aTitle2(ResourceString(TlvResId(42))) {
  EndOfficeResource();
  // The characters show in the standard font of kind 3.
  Font aLabelFont = System::GetStandardFont(3);
  aLabelFont.SetTransparent(true);
  aLabel1.SetFont(aLabelFont);
  aLabel2.SetFont(aLabelFont);
  aButton1.SetClickHdl(Link::Create<&AutoCorrectPage::CharHdl>(this));
  aButton2.SetClickHdl(Link::Create<&AutoCorrectPage::CharHdl>(this));
}

AutoCorrectPage::~AutoCorrectPage() = default;

uint32_t AutoCorrectPage::GetFlagOfRow(uint16_t nRow) {
  return nRow < FLAG_COUNT ? kFlags[nRow] : 0;
}

// Asked for afresh by Reset and FillItemSet rather than stored, since the configuration item
// deletes its old list when given a new one.
AutoCorrectList* AutoCorrectPage::List() {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? static_cast<AutoCorrectList*>(pApp->GetAutoCorrectList()) : nullptr;
}

// The tail is the character, its code in brackets and, below 100, a filling blank. For 65 that is
// "A (65) " and for a code such as 171 it is the character followed by " (171)", seven characters
// both times, so the next call cuts off just what this one added. A label of seven characters or
// fewer is replaced completely.
String AutoCorrectPage::LabelFor(const String& rLabel, uint8_t c) {
  String aText = rLabel.Len() > 7 ? rLabel.Copy(0, static_cast<uint16_t>(rLabel.Len() - 7)) : String();
  aText += static_cast<char>(c);
  aText += " (";
  aText += String(static_cast<int32_t>(c));
  aText += ')';
  if (c < 100) aText += ' ';
  return aText;
}

// Builds the new label from the one now shown, so the label must already end in a seven-character
// tail, from the resource or from an earlier call.
void AutoCorrectPage::ShowChar(uint16_t nWhich, uint8_t c) {
  (nWhich == 2 ? cChar2 : cChar1) = c;
  FixedText& rLabel = GetCharLabel(nWhich);
  rLabel.SetText(LabelFor(rLabel.GetText(), c));
}

void AutoCorrectPage::Reset(const ItemSet&) {
  AutoCorrectList* pList = List();
  if (!pList) return;
  for (uint16_t n = 0; n < FLAG_COUNT; ++n) aFlagBoxes[n]->Check(pList->IsFlag(kFlags[n]));
  ShowChar(1, pList->GetChar(1));
  ShowChar(2, pList->GetChar(2));
}

int32_t AutoCorrectPage::CharHdl(Button* pButton) {
  // Both buttons share this handler and are told apart by address.
  const uint16_t nWhich = pButton == &aButton2 ? 2 : 1;
  QimCharacterDialog aDialog(pButton);
  aDialog.SetCharFont(System::GetStandardFont(3));
  aDialog.SetText(nWhich == 2 ? aTitle2 : aTitle1);
  aDialog.SetChar(GetPageChar(nWhich));
  // Any result other than 1 leaves the page's character and label as they were.
  if (aDialog.Execute() == 1) ShowChar(nWhich, aDialog.GetChar());
  return 0;
}

bool AutoCorrectPage::FillItemSet(ItemSet&) {
  AutoCorrectList* pList = List();
  if (!pList) return false;
  // Taken before the loop, because SetFlags changes the list in place. Flags without a check box,
  // such as 0x200 and 0x400, are not touched and so cannot make the words differ.
  const uint32_t nOld = pList->GetFlags();
  for (uint16_t n = 0; n < FLAG_COUNT; ++n) pList->SetFlags(kFlags[n], aFlagBoxes[n]->IsChecked());
  bool bChanged = pList->GetFlags() != nOld;
  for (uint16_t nWhich : {uint16_t{1}, uint16_t{2}}) {
    if (GetPageChar(nWhich) != pList->GetChar(nWhich)) {
      pList->SetChar(nWhich, GetPageChar(nWhich));
      bChanged = true;
    }
  }
  // The list was edited directly, so the item has to be told. The application pointer needs no
  // check here, since List returned a list only because there is an application.
  if (bChanged)
    if (ConfigItem* pItem = TlvApplication::Get()->GetAutoCorrectConfig()) pItem->MarkChanged();
  return bChanged;
}
