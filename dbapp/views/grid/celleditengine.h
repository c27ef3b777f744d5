// CellEditEngine: the multi-line text editor of a text cell: its text with a modified flag, a
// caret and a selection, its character attributes given as the items 4005 to 4014 (colour,
// face, height, weight, underline, strikeout, italic, outline, shadow) and its paragraph
// alignment as item 4003 (0 left, 1 right, 3 centre). It shows itself in a view, a child of
// the window it is bound to; a change of the alignment makes the view anew (a native edit
// takes its alignment when it is made), keeping text, selection, flag, place and focus.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/edit.h"
#include "foundation/font.h"
#include "kutils/link.h"
#include "kutils/string.h"

class CellEditView;
class PoolItem;
class Window;

constexpr uint16_t CELLEDIT_ITEM_ALIGNMENT = 4003;
constexpr uint16_t CELLEDIT_ITEM_COLOR = 4005;
constexpr uint16_t CELLEDIT_ITEM_FONT = 4006;
constexpr uint16_t CELLEDIT_ITEM_HEIGHT = 4007;
constexpr uint16_t CELLEDIT_ITEM_WEIGHT = 4009;
constexpr uint16_t CELLEDIT_ITEM_UNDERLINE = 4010;
constexpr uint16_t CELLEDIT_ITEM_STRIKEOUT = 4011;
constexpr uint16_t CELLEDIT_ITEM_ITALIC = 4012;
constexpr uint16_t CELLEDIT_ITEM_OUTLINE = 4013;
constexpr uint16_t CELLEDIT_ITEM_SHADOW = 4014;

constexpr uint16_t CELLEDIT_ALIGN_LEFT = 0;
constexpr uint16_t CELLEDIT_ALIGN_RIGHT = 1;
constexpr uint16_t CELLEDIT_ALIGN_CENTER = 3;

// Bits of the control word; 0x00600000 is what a cell adds to the defaults.
constexpr uint32_t CELLEDIT_CONTROL_DEFAULT = 0x00000001;
constexpr uint32_t CELLEDIT_CONTROL_CELL = 0x00600000;

class CellEditEngine {
 public:
  explicit CellEditEngine(Window& rOwner);
  ~CellEditEngine();
  CellEditEngine(const CellEditEngine&) = delete;
  CellEditEngine& operator=(const CellEditEngine&) = delete;

  // The text as it stands; paragraphs end with a carriage return and a line feed.
  String GetText() const;
  // Puts the text in and clears the modified flag; reports no change.
  void SetText(const String& rText);
  uint32_t GetTextLen() const;
  bool IsModified() const;
  void ClearModified();
  Selection GetSelection() const;
  void SetSelection(const Selection& rSel);
  void SelectAll();
  // The caret's position within its paragraph.
  uint32_t GetParagraphPos() const;
  // The text replaces the selection, as typing it would (a paste).
  void ReplaceSelection(const String& rText);

  // A character item of 4005 to 4014 or the paragraph item 4003; false for any other id or
  // an item of the wrong kind.
  bool PutItem(const PoolItem& rItem);
  const Font& GetFont() const { return aFont; }
  uint16_t GetAlignment() const { return nAlignment; }
  uint32_t GetControlWord() const { return nControlWord; }
  void SetControlWord(uint32_t nWord) { nControlWord = nWord; }

  // The view's keys go to the filter first (see CellEditView); the change handler hears of
  // the first change after the flag was cleared.
  void SetKeyFilter(const Link& rLink);
  void SetFirstChangeHdl(const Link& rLink);

  CellEditView& GetView() const { return *pView; }
  void SetViewArea(const Size& rSize);
  void ShowCursor(bool bShow);

 private:
  void MakeView();
  void ApplyFont();

  Window& rOwner;
  std::unique_ptr<CellEditView> pView;
  Font aFont;
  Link aKeyFilter;
  Link aFirstChangeHdl;
  bool bFontSet = false;  // the view keeps the owner's font until an item gives one
  uint16_t nAlignment = CELLEDIT_ALIGN_LEFT;
  uint32_t nControlWord = CELLEDIT_CONTROL_DEFAULT;
};
