// CharacterPage: the font of a text (page 10003): the face name (from the shared font list,
// item 10022, or typed), the height in points, the colour, bold and italic, shadow, outline,
// strikeout and underline, over the slots 10007, 10015, 10017, 10009, 10008, 10010, 10012,
// 10013 and 10014. Only what the user changed is written.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "controls/numericfield.h"
#include "koxlib/fontitem.h"
#include "qimlib/qimitempage.h"

class FontList;

constexpr uint16_t QIM_PAGE_CHARACTER = 10003;
constexpr uint16_t QIM_SLOT_FONT = 10007;
constexpr uint16_t QIM_SLOT_POSTURE = 10008;
constexpr uint16_t QIM_SLOT_WEIGHT = 10009;
constexpr uint16_t QIM_SLOT_SHADOW = 10010;
constexpr uint16_t QIM_SLOT_OUTLINE = 10012;
constexpr uint16_t QIM_SLOT_STRIKEOUT = 10013;
constexpr uint16_t QIM_SLOT_UNDERLINE = 10014;
constexpr uint16_t QIM_SLOT_FONT_HEIGHT = 10015;
constexpr uint16_t QIM_SLOT_COLOR = 10017;
constexpr uint16_t QIM_SLOT_FONT_LIST = 10022;

// The font weights and postures the page writes.
constexpr uint16_t QIM_WEIGHT_NORMAL = 5;
constexpr uint16_t QIM_WEIGHT_BOLD = 8;
constexpr uint16_t QIM_POSTURE_ITALIC = 2;

class CharacterPage : public QimItemPage {
 public:
  CharacterPage(Window* pNewParent, const ItemSet& rSet);
  ~CharacterPage() override;
  static FrameworkTabPage* Create(Window* pParent, const ItemSet& rSet);

  void SetSharedItem(const PoolItem& rItem) override;
  void Reset(const ItemSet& rInput) override;
  bool FillItemSet(ItemSet& rOutput) override;

  ComboBox& GetNameBox() { return aName; }
  NumericField& GetHeightField() { return aHeight; }
  ListBox& GetColorList() { return aColor; }
  CheckBox& GetBoldBox() { return aBold; }
  CheckBox& GetItalicBox() { return aItalic; }
  CheckBox& GetShadowBox() { return aShadow; }
  CheckBox& GetOutlineBox() { return aOutline; }
  CheckBox& GetStrikeoutBox() { return aStrikeout; }
  CheckBox& GetUnderlineBox() { return aUnderline; }

 private:
  // What the controls showed after Reset, to tell what the user changed.
  struct Shown {
    String aName;
    int32_t nHeight = 0;
    uint16_t nColor = LISTBOX_ENTRY_NOTFOUND;
    bool aChecks[6] = {};
  };
  Shown Current() const;
  void Place();

  FixedText aNameText;
  ComboBox aName;
  FixedText aHeightText;
  NumericField aHeight;
  FixedText aColorText;
  ListBox aColor;
  CheckBox aBold, aItalic, aShadow, aOutline, aStrikeout, aUnderline;
  Shown aShown;
  FontItemValue aFont;
  uint16_t nFontProp = 100;
};
