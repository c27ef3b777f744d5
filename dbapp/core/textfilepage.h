// TextFilePage: the settings of a text file source (resource 15602): whether the first line
// holds the field names, the field separator, text delimiter, decimal and thousands
// separators, the file extension and the character set. The separator boxes offer named
// choices (local strings 10 and 11: name, TAB, decimal code, TAB, ...). The page is left only
// when its separators can tell the fields apart.
#pragma once

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/charsetlist.h"
#include "core/datasourcepage.h"

class TextFilePage : public DataSourcePage {
 public:
  TextFilePage(Window* pNewParent, const ItemSet& rSet);
  ~TextFilePage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void ActivatePage(const ItemSet& rInput) override;
  int16_t DeactivatePage(ItemSet* pOutput) override;

  // The code of the box's text: the code of its choice when the text names one, else the
  // text's first character (0 for none).
  static uint16_t GetSeparatorChar(const ComboBox& rBox, const String& rChoices);
  // Shows the name of the code's choice, or the character itself.
  static void SetSeparatorText(ComboBox& rBox, const String& rChoices, uint16_t nCode);

  CheckBox& GetHeaderBox() { return aHeader; }
  ComboBox& GetFieldSepBox() { return aFieldSep; }
  ComboBox& GetTextSepBox() { return aTextSep; }
  ComboBox& GetDecimalBox() { return aDecimal; }
  ComboBox& GetThousandsBox() { return aThousands; }
  ComboBox& GetExtensionBox() { return aExtension; }
  ListBox& GetCharSetBox() { return aCharSet; }

 private:
  int32_t ExtensionHdl(ComboBox*);
  // The message of the resource with the labels' texts for "#1" and "#2".
  void ShowCheckFailure(uint16_t nMessage, const FixedText& rFirst, const FixedText* pSecond);

  CheckBox aHeader;
  FixedText aFieldSepLabel;
  ComboBox aFieldSep;
  FixedText aTextSepLabel;
  ComboBox aTextSep;
  FixedText aDecimalLabel;
  ComboBox aDecimal;
  FixedText aThousandsLabel;
  ComboBox aThousands;
  FixedLine aLine;
  FixedText aExtensionLabel;
  ComboBox aExtension;
  FixedText aCharSetLabel;
  ListBox aCharSet;
  String aFieldSepChoices;
  String aTextSepChoices;
  CharSetList aCharSets;
  bool bSavedHeader = false;
  String aSavedFieldSep;
  String aSavedTextSep;
  String aSavedDecimal;
  String aSavedThousands;
  String aSavedExtension;
  uint16_t nSavedCharSet = 0;
};
