// The pattern field and box: a spin field or a combo box with a pattern formatter. With
// strict format the formatter takes the keys it edits with; the rest go on as usual. The
// field's steps are the spin field's own: they only call their links.
#pragma once

#include <cstdint>

#include "controls/formattedcontrol.h"
#include "controls/patternformatter.h"

class PatternField : public FormattedControl<SpinField, PatternFormatter> {
 public:
  PatternField(Window* pNewParent, uint16_t nNewStyle);
  // The spin field's part, then the formatter's part.
  PatternField(Window* pNewParent, const ResourceId& rNewResId);
  ~PatternField() override;

  void KeyInput(const KeyEvent& rEvent) override;
};

class PatternBox : public FormattedControl<ComboBox, PatternFormatter> {
 public:
  PatternBox(Window* pNewParent, uint16_t nNewStyle);
  // The combo box's part (its entries, taken as they stand), then the formatter's part.
  PatternBox(Window* pNewParent, const ResourceId& rNewResId);
  ~PatternBox() override;

  void KeyInput(const KeyEvent& rEvent) override;
  void ReformatAll() override { ReformatBoxEntries(*this); }

  // Each takes the text through the masks first.
  uint16_t InsertString(const String& rText, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND) {
    return InsertEntry(Shape(rText), nPos);
  }
  void RemoveString(const String& rText) { RemoveEntry(Shape(rText)); }
  using PatternFormatter::GetString;
  String GetString(uint16_t nPos) const { return Shape(GetEntry(nPos)); }
  uint16_t GetStringPos(const String& rText) const { return GetEntryPos(Shape(rText)); }
};
