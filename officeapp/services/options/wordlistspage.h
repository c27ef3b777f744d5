// WordListsPage: the options page of the autocorrect list's two word lists (resource 16604),
// each a group of a field (no spaces), a list box, new and delete, and the check box of the
// flag that uses the list (0x200 for the first, 0x400 for the second).
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "services/options/autocorrectedit.h"
#include "tavfrm/frameworktabpage.h"

class WordListsPage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16604;

  struct Group {
    Group(Window* pPage, uint16_t nGroupId, uint16_t nFieldId, uint16_t nListId, uint16_t nNewId,
          uint16_t nDeleteId, uint16_t nCheckId, uint32_t nNewFlag);
    GroupBox aGroup;
    AutoCorrectEdit aField;
    ListBox aList;
    PushButton aNew;
    PushButton aDelete;
    CheckBox aCheck;
    uint32_t nFlag;
    bool bSavedCheck = false;
  };

  WordListsPage(Window* pNewParent, const ItemSet& rSet);
  ~WordListsPage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  // Group 1 or 2.
  Group& GetGroup(uint16_t nGroup) { return nGroup == 2 ? aSecond : aFirst; }

 private:
  Group& GroupOf(const Window* pControl);
  int32_t NewHdl(Window* pSource);
  int32_t DeleteHdl(Button* pButton);
  int32_t SelectHdl(ListBox* pList);
  int32_t ModifyHdl(Edit* pField);
  int32_t ButtonHdl(Button* pButton) { return NewHdl(pButton); }
  int32_t ReturnHdl(AutoCorrectEdit* pField) { return NewHdl(pField); }
  static void Changed(Group& rGroup);

  Group aFirst;
  Group aSecond;
};
