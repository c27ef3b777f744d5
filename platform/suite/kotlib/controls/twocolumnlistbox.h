// TwoColumnListBox: a list box whose entries are lines of two columns, the first text, a tab,
// the second text, kept in the order of their first columns: the first column is drawn at the
// first tab stop, the second at the second (in average character widths of the list's font).
// Each entry carries a 32-bit value of its owner.
#pragma once

#include <cstdint>

#include "controls/listbox.h"
#include "kutils/string.h"

class TwoColumnListBox : public ListBox {
 public:
  TwoColumnListBox(Window* pNewParent, const ResourceId& rResId);
  ~TwoColumnListBox() override;

  // The two stops, in average character widths (the first column, the second).
  void SetTabs(uint16_t nFirst, uint16_t nSecond);
  // The line's place among the others by its first column (the text comparison of the two
  // first columns); inserted there.
  uint16_t InsertLine(const String& rLine, uint32_t nData = 0);
  // An entry the list was handed after its owner placed it: it is selected and shown.
  void EntryInserted(uint16_t nPos);
  // The place of the entry whose first column is the text exactly; LISTBOX_ENTRY_NOTFOUND for
  // none.
  uint16_t FindFirstColumn(const String& rText) const;
  static String FirstColumn(const String& rLine);
  static String SecondColumn(const String& rLine);

  bool GetDrawnEntryText(uint16_t nItem, String& rText) const override;

 private:
  uint16_t nFirstTab = 1;
  uint16_t nSecondTab = 30;
};
