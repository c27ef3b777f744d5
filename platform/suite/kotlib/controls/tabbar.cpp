/*
 * Adds to the tab control a check that refuses unusable ids before the base sees them, and a
 * select link called after the base's own activation.
 */
#include "kotlib/controls/tabbar.h"

TabBar::TabBar(Window* pParentWindow, uint16_t nWinStyle) : TabControl(pParentWindow, nWinStyle) {}

bool TabBar::InsertPage(uint16_t nPageId, const String& rText) {
  if (nPageId == 0 || GetPagePos(nPageId) != TAB_PAGE_NOTFOUND) return false;
  TabControl::InsertPage(nPageId, rText);
  return true;
}

int32_t TabBar::CalcHeight() {
  return SizeForPageArea(Size(GetOutputSizePixel().Width(), 0)).Height();
}

void TabBar::ActivatePage() {
  TabControl::ActivatePage();
  aSelectHdl.Call(this);
}
