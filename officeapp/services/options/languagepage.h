// LanguagePage: the language options page (resource 16700): the choice of configuration entry
// 2 (radio buttons 6, 7 and 8), the language of configuration entry 54 among the office
// languages the configuration's group "OfficeLanguages" names, and four option items.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "tavfrm/frameworktabpage.h"

class LanguagePage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16700;
  static constexpr uint16_t LANGUAGE_COUNT = 12;

  LanguagePage(Window* pNewParent, const ItemSet& rSet);
  ~LanguagePage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  RadioButton& GetRadio(uint16_t nId) { return nId == 6 ? aRadio6 : nId == 7 ? aRadio7 : aRadio8; }
  ListBox& GetLanguageList() { return aLanguages; }
  CheckBox& GetBox(uint16_t nId);
  // The language number and the key of the group of a position of the list.
  static uint16_t GetLanguageOf(uint16_t nPos);
  static const char* GetKeyOf(uint16_t nPos);

 private:
  GroupBox aGroup5;
  RadioButton aRadio6, aRadio7, aRadio8;
  GroupBox aGroup9;
  ListBox aLanguages;
  GroupBox aGroup16;
  CheckBox aBox15, aBox14;
  GroupBox aGroup17;
  CheckBox aBox18, aBox19;
  bool aSavedRadios[3] = {};
};
