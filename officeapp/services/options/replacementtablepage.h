// ReplacementTablePage: the options page of the autocorrect list's replacement table (resource
// 16603): the word (31) and its replacement (32), the entries as lines of the two in a list
// (33), new or replace (35) and delete (36), and "text only" (34). An entry is a text entry, a
// formatted one read from the list (MarkFormattedLoaded), or one whose formatted replacement is
// the document's selection once the dialog is confirmed (MarkFormattedNew). A list that cannot
// hold formatted replacements shows none of its formatted entries: their words go to a side
// list, and they can be neither added nor replaced here.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/fixed.h"
#include "kotlib/controls/twocolumnlistbox.h"
#include "koxlib/autocorrectwordlist.h"
#include "kutils/string.h"
#include "services/options/autocorrectedit.h"
#include "tavfrm/frameworktabpage.h"

class AutoCorrectList;

// The markers of the list's entries (their data).
constexpr uint32_t MarkFormattedLoaded = 1;
constexpr uint32_t MarkFormattedNew = 2;

class ReplacementTablePage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16603;
  // nPageFlags.
  static constexpr uint8_t SkipNextSelection = 0x01;
  static constexpr uint8_t ReplacementTyped = 0x02;
  static constexpr uint8_t FormattedPossible = 0x04;

  ReplacementTablePage(Window* pNewParent, const ItemSet& rSet);
  ~ReplacementTablePage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  AutoCorrectEdit& GetWordField() { return aWord; }
  AutoCorrectEdit& GetReplacementField() { return aReplacement; }
  TwoColumnListBox& GetList() { return aList; }
  PushButton& GetNewButton() { return aNew; }
  PushButton& GetDeleteButton() { return aDelete; }
  CheckBox& GetTextOnlyBox() { return aTextOnly; }
  uint8_t GetPageFlags() const { return nPageFlags; }
  const AutoCorrectWordList& GetSideList() const { return aSideList; }

  // What the user's acts run: a field changed, an entry chosen, a button or Return.
  int32_t ModifyHdl(Edit* pField);
  int32_t SelectHdl(ListBox*);
  int32_t NewDelHdl(Window* pSource);

 private:
  static AutoCorrectList* List();
  int32_t ButtonHdl(Button* pButton) { return NewDelHdl(pButton); }
  int32_t ReturnHdl(AutoCorrectEdit* pField) { return NewDelHdl(pField); }

  GroupBox aGroup;
  CheckBox aTextOnly;
  FixedText aWordLabel;
  AutoCorrectEdit aWord;
  FixedText aReplacementLabel;
  AutoCorrectEdit aReplacement;
  TwoColumnListBox aList;
  PushButton aNew;
  PushButton aDelete;
  String aReplaceLabel;
  String aNewLabel;
  uint8_t nPageFlags = 0;
  uint8_t bSelectionPresent = 0;
  AutoCorrectWordList aSideList;
};
