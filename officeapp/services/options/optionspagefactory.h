// The creation function of an options page class: the page for the tab control and its input
// set, null when it cannot be had.
#pragma once

#include <new>

#include "tavfrm/frameworktabpage.h"

template <class T>
FrameworkTabPage* CreateOptionsPage(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) T(pParent, rSet);
}
