// TabBar: a row of tabs without pages of their own, as a window uses it to switch what it
// shows: a click on a tab makes it the current page and calls the select link; the owner
// shows what belongs to the page; a current page set by the program (SetCurPageId) calls no
// link. CalcHeight gives the height of the tabs alone.
#pragma once

#include <cstdint>

#include "controls/tabcontrol.h"
#include "kutils/link.h"

class TabBar : public TabControl {
 public:
  TabBar(Window* pParentWindow, uint16_t nWinStyle);

  // Appended; an id of 0 or in use is refused (false).
  bool InsertPage(uint16_t nPageId, const String& rText);
  // The height the tabs take at the bar's width.
  int32_t CalcHeight();

  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  // The user chose a page: calls the select link.
  void ActivatePage() override;

 private:
  Link aSelectHdl;
};
