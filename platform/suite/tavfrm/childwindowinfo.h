// ChildWindowInfo: what the framework keeps of a child window between its showings and runs:
// its place and size, its alignment, whether it was shown, and a text the window completes
// for itself. Kept in the configuration's group "ChildWindows" under the window's id, as one
// text of comma-separated fields (x, y, width, height, alignment, shown, then the window's
// own text): a text the configuration holds is read back only when every field is a number in
// its range.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/size.h"
#include "kutils/string.h"

struct ChildWindowInfo {
  Point aPos;
  Size aSize;
  uint16_t nAlignment = 0;
  bool bVisible = false;
  String aExtra;

  String ToText() const;
  // False, with the info as it was, for a text that is not one ToText writes.
  [[nodiscard]] bool FromText(const String& rText);
};
