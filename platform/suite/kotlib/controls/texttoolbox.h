// TextToolBox: a tool box of text buttons of which one is checked at a time, as the views use
// it to switch between themselves: a click checks the button and calls the select link
// (GetCurItemId tells which); CheckItem checks one from the program.
#pragma once

#include <cstdint>

#include "controls/toolbox.h"

class TextToolBox : public ToolBox {
 public:
  // nWinStyle is the tool box's (1 a border, 4 the 3D look).
  TextToolBox(Window* pParentWindow, uint16_t nWinStyle);

  // Appended; a second item of an id in use is refused (false).
  bool InsertItem(uint16_t nId, const String& rText);
  // The others come unchecked; false for an id not in use.
  bool CheckItem(uint16_t nId);
  // 0 when none is checked.
  uint16_t GetCheckedItemId() const;
};
