// What the window layer asks of a tab control (window type 373), whose class lives in the
// controls layer: its output is the page area, its size follows from a page area's size, and
// the current page's window sits on the page area wherever the control moves.
#pragma once

#include "app/window.h"
#include "kutils/rectangle.h"

class TabControlView {
 public:
  // The page area for the control's present size, in its output coordinates.
  virtual Rectangle GetPageArea() = 0;
  // The control's size around a page area of the size.
  virtual Size SizeForPageArea(const Size& rArea) = 0;
  // Puts the current page's window (if any) on the page area again.
  virtual void PlaceCurrentPage() = 0;

 protected:
  ~TabControlView() = default;
};

// The tab control behind a window of type 373; null for any other window and while the
// control's class is still being built.
inline TabControlView* GetTabControlView(const Window& rWindow) {
  if (rWindow.GetType() != WindowType::TabControl) return nullptr;
  return dynamic_cast<TabControlView*>(const_cast<Window*>(&rWindow));
}
