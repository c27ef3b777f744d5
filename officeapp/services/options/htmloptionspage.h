// HtmlOptionsPage: the options page of the HTML options, item 13 (resource 16600): the point
// size of each of the seven HTML font sizes, the mode (four radio buttons) and the three
// option bits. It writes what the user changed into the item itself.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/numericfield.h"
#include "kutils/string.h"
#include "tavfrm/frameworktabpage.h"

class HtmlOptionsConfigItem;

class HtmlOptionsPage final : public FrameworkTabPage {
 public:
  static constexpr uint16_t RESOURCE_ID = 16600;

  HtmlOptionsPage(Window* pNewParent, const ItemSet& rSet);
  ~HtmlOptionsPage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  // The field of HTML font size nSize (1 to 7).
  NumericField& GetSizeField(uint16_t nSize) { return *aFields[nSize - 1]; }
  RadioButton& GetModeButton(uint16_t nMode) { return *aModes[nMode]; }
  CheckBox& GetFlag01Box() { return aFlag01; }
  CheckBox& GetFlag08Box() { return aFlag08; }
  CheckBox& GetFlag10Box() { return aFlag10; }

 private:
  static HtmlOptionsConfigItem* Item();

  GroupBox aSizeGroup;
  FixedText aLabel1, aLabel2, aLabel3, aLabel4, aLabel5, aLabel6, aLabel7;
  NumericField aField1, aField2, aField3, aField4, aField5, aField6, aField7;
  NumericField* aFields[7];
  GroupBox aImportGroup;
  CheckBox aFlag01;
  GroupBox aExportGroup;
  RadioButton aMode0, aMode1, aMode2, aMode3;
  RadioButton* aModes[4];
  CheckBox aFlag08;
  CheckBox aFlag10;
  String aSavedTexts[7];
  bool aSavedModes[4] = {};
  bool bSaved01 = false;
  bool bSaved08 = false;
  bool bSaved10 = false;
};
