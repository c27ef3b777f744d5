/*
 * Edits two configuration entries and four boolean items on one page. Reset reads the choice entry
 * into three radio buttons, pairs the language list with a fixed table and then drops the
 * languages that the configuration does not name. FillItemSet writes the entries through the
 * configuration and the booleans into the output set. Both tolerate a missing application or
 * configuration store, in which case the entries are neither read nor written.
 */
#include "services/options/languagepage.h"

#include "app/application.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kutils/international.h"
#include "services/options/officeresources.h"
#include "tavfrm/configstore.h"

namespace {

struct OfficeLanguage {
  uint16_t nLanguage;
  const char* pKey;
};

// The order must match the list texts in the page's resource, because Reset pairs the two by
// position. A row added or moved here needs the same change there.
constexpr OfficeLanguage kLanguages[LanguagePage::LANGUAGE_COUNT] = {
    {1031, "LANGUAGE_GERMAN"},     {1033, "LANGUAGE_ENGLISH_US"},
    {1035, "LANGUAGE_FINNISH"},    {1030, "LANGUAGE_DANISH"},
    {1036, "LANGUAGE_FRENCH"},     {1053, "LANGUAGE_SWEDISH"},
    {1043, "LANGUAGE_DUTCH"},      {1034, "LANGUAGE_SPANISH"},
    {2070, "LANGUAGE_PORTUGUESE"}, {1046, "LANGUAGE_PORTUGUESE_BRAZILIAN"},
    {1040, "LANGUAGE_ITALIAN"},    {20, "LANGUAGE_NORWEGIAN"},
};

constexpr uint16_t kEntryChoice = 2;
constexpr uint16_t kEntryLanguage = 54;

// The language in use: the application's own setting, or that of a default International when the
// application has none.
uint16_t AppLanguage() {
  const International* p = Application::GetInternational();
  return p ? p->GetLanguage() : International().GetLanguage();
}

// The item of the set, when it is set there.
const BoolItem* SetItem(const ItemSet& rSet, uint16_t nWhich) {
  return rSet.HasWhich(nWhich) ? rSet.GetItemOf<BoolItem>(nWhich, false) : nullptr;
}

}  // namespace

LanguagePage::LanguagePage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aGroup5(this, TlvResId(5)),
      aRadio6(this, TlvResId(6)),
      aRadio7(this, TlvResId(7)),
      aRadio8(this, TlvResId(8)),
      aGroup9(this, TlvResId(9)),
      aLanguages(this, TlvResId(10)),
      aGroup16(this, TlvResId(16)),
      aBox15(this, TlvResId(15)),
      aBox14(this, TlvResId(14)),
      aGroup17(this, TlvResId(17)),
      aBox18(this, TlvResId(18)),
      aBox19(this, TlvResId(19)) {
  EndOfficeResource();
}

LanguagePage::~LanguagePage() = default;

CheckBox& LanguagePage::GetBox(uint16_t nId) {
  return nId == 14 ? aBox14 : nId == 15 ? aBox15 : nId == 18 ? aBox18 : aBox19;
}

// The position is one in the full table. Once Reset has removed lines, a position in the visible
// list may belong to another row.
uint16_t LanguagePage::GetLanguageOf(uint16_t nPos) {
  return nPos < LANGUAGE_COUNT ? kLanguages[nPos].nLanguage : 0;
}

const char* LanguagePage::GetKeyOf(uint16_t nPos) {
  return nPos < LANGUAGE_COUNT ? kLanguages[nPos].pKey : "";
}

void LanguagePage::Reset(const ItemSet& rInput) {
  TlvApplication* pApp = TlvApplication::Get();
  ConfigStore* pStore = pApp ? pApp->GetConfigManager() : nullptr;
  const String aChoice = pStore ? pStore->ReadKey(kEntryChoice) : String();
  // An empty entry counts as choice 2, the counterpart of FillItemSet writing choice 2 as an empty
  // string. Button numbers and choices do not run in parallel: 0 is button 7, 1 is button 6 and
  // anything else is button 8.
  const int32_t nChoice = aChoice.IsEmpty() ? 2 : aChoice.ToInt32();
  aRadio7.Check(nChoice == 0);
  aRadio6.Check(nChoice == 1);
  aRadio8.Check(nChoice != 0 && nChoice != 1);
  // Saved in the order of the buttons 6, 7 and 8, not in the order of the choices.
  aSavedRadios[0] = aRadio6.IsChecked();
  aSavedRadios[1] = aRadio7.IsChecked();
  aSavedRadios[2] = aRadio8.IsChecked();

  // The list's texts come from the resources, in the order of the table.
  const uint16_t nLanguage = AppLanguage();
  aLanguages.SetNoSelection();
  // Each line carries its language number as data, so it can still be identified after lines above
  // it are removed. A language that is not in the table selects no line.
  for (uint16_t n = 0; n < aLanguages.GetEntryCount() && n < LANGUAGE_COUNT; ++n) {
    aLanguages.SetEntryData(n, kLanguages[n].nLanguage);
    if (kLanguages[n].nLanguage == nLanguage) aLanguages.SelectEntryPos(n);
  }
  if (pStore) {
    IniConfig& rFile = pStore->GetConfigFile();
    // The file object is shared, so the group that was current is remembered and set again once
    // the keys are read.
    const String aOldGroup = rFile.GetGroup();
    rFile.LockCache();
    rFile.SetGroup("OfficeLanguages");
    for (uint16_t n = LANGUAGE_COUNT; n-- > 0;)
      if (n < aLanguages.GetEntryCount() && rFile.ReadKey(kLanguages[n].pKey).IsEmpty())
        aLanguages.RemoveEntryAt(n);
    rFile.SetGroup(aOldGroup);
    rFile.UnlockCache();
  }

  // Box 14 shows the opposite of its item, so a true item clears it; FillItemSet inverts it again.
  if (const BoolItem* p = SetItem(rInput, 12062)) aBox14.Check(!p->GetValue());
  if (const BoolItem* p = SetItem(rInput, 12063)) aBox15.Check(p->GetValue());
  if (const BoolItem* p = SetItem(rInput, 12067)) aBox18.Check(p->GetValue());
  // Box 19 takes no state from the input; it starts clear each time, and item 12068 is put only if
  // the user checks it.
  aBox19.Check(false);
}

bool LanguagePage::FillItemSet(ItemSet& rOutput) {
  TlvApplication* pApp = TlvApplication::Get();
  ConfigStore* pStore = pApp ? pApp->GetConfigManager() : nullptr;
  // Keys are written through the manager responsible for entry 54, or through the store itself
  // when there is no such manager.
  ConfigManager* pManager = pStore ? pStore->GetEntryManager(kEntryLanguage) : nullptr;
  if (!pManager) pManager = pStore;
  const uint16_t nChoice = aRadio7.IsChecked() ? 0 : aRadio6.IsChecked() ? 1 : 2;
  // Translates the choice back to the button order of aSavedRadios: choice 0 is button 7 and so
  // index 1. The entry is written only if that button was not checked at Reset.
  const bool bWasChecked = nChoice == 0 ? aSavedRadios[1] : nChoice == 1 ? aSavedRadios[0] : aSavedRadios[2];
  if (pManager && !bWasChecked)
    pManager->WriteKey(kEntryChoice, nChoice == 2 ? String() : String(static_cast<uint32_t>(nChoice)));
  if (const uint16_t nPos = aLanguages.GetSelectEntryPos(); nPos != LISTBOX_ENTRY_NOTFOUND) {
    // The number comes from the line's data because positions may have shifted: with the first row
    // removed, position 0 holds 1033, not 1031.
    const auto nLanguage = static_cast<uint16_t>(aLanguages.GetEntryData(nPos));
    if (pManager && nLanguage != AppLanguage())
      pManager->WriteKey(kEntryLanguage, String(static_cast<uint32_t>(nLanguage)));
  }
  const ItemSet& rInput = GetItemSet();
  bool bPut = false;
  // An item missing from the input set is put even if the user touched nothing, since there is no
  // value to compare it with. Put stands before the "||" so that it runs even when bPut is already
  // true.
  auto PutIfChanged = [&](uint16_t nWhich, bool bValue) {
    const BoolItem* p = SetItem(rInput, nWhich);
    if (p && p->GetValue() == bValue) return;
    bPut = rOutput.Put(BoolItem(nWhich, bValue)) || bPut;
  };
  PutIfChanged(12062, !aBox14.IsChecked());
  PutIfChanged(12063, aBox15.IsChecked());
  PutIfChanged(12067, aBox18.IsChecked());
  if (aBox19.IsChecked()) bPut = rOutput.Put(BoolItem(12068, true)) || bPut;
  return bPut;
}
