// AutoCorrectPage: the options page of the autocorrect list (resource 16602): ten of its flags
// as check boxes and its two characters, each chosen with the dialogs library's character
// choice and shown at the end of its label as the character and its code.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/fixed.h"
#include "kutils/string.h"
#include "tavfrm/frameworktabpage.h"

class AutoCorrectList;

class AutoCorrectPage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16602;
  static constexpr uint16_t FLAG_COUNT = 10;

  AutoCorrectPage(Window* pNewParent, const ItemSet& rSet);
  ~AutoCorrectPage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  // The check box of the flag's row (0 to 9); its flag.
  CheckBox& GetFlagBox(uint16_t nRow) { return *aFlagBoxes[nRow]; }
  static uint32_t GetFlagOfRow(uint16_t nRow);
  FixedText& GetCharLabel(uint16_t nWhich) { return nWhich == 2 ? aLabel2 : aLabel1; }
  PushButton& GetCharButton(uint16_t nWhich) { return nWhich == 2 ? aButton2 : aButton1; }
  uint8_t GetPageChar(uint16_t nWhich) const { return nWhich == 2 ? cChar2 : cChar1; }

  // The label's text with its last 7 characters replaced by the character and its code.
  static String LabelFor(const String& rLabel, uint8_t c);

 private:
  static AutoCorrectList* List();
  void ShowChar(uint16_t nWhich, uint8_t c);
  int32_t CharHdl(Button* pButton);

  GroupBox aGroup;
  CheckBox aBox2, aBox3, aBox4, aBox5, aBox10, aBox11, aBox12, aBox13, aBox14, aBox15;
  CheckBox* aFlagBoxes[FLAG_COUNT];
  FixedText aLabel1;
  PushButton aButton1;
  FixedText aLabel2;
  PushButton aButton2;
  String aTitle1;
  String aTitle2;
  uint8_t cChar1 = 0;
  uint8_t cChar2 = 0;
};
