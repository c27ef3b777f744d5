// LanguageFlagsPage: the page of the spelling flags (resource 16701): check box 2 is item 5320,
// check boxes 3 and 4 are the bits 0x10 and 0x08 of item 5324.
#pragma once

#include "controls/button.h"
#include "controls/fixed.h"
#include "tavfrm/frameworktabpage.h"

class LanguageFlagsPage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16701;

  LanguageFlagsPage(Window* pNewParent, const ItemSet& rSet);
  ~LanguageFlagsPage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  CheckBox& GetBox(uint16_t nId) { return nId == 2 ? aBox2 : nId == 3 ? aBox3 : aBox4; }

 private:
  GroupBox aGroup;
  CheckBox aBox2, aBox3, aBox4;
  bool bSaved2 = false, bSaved3 = false, bSaved4 = false;
};
