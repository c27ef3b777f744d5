// BrowseDataWindow: the child of a browse box that shows its rows. It paints them for the box
// and hands its mouse events, commands and drops on to the box in the box's pixels, so that
// an owner of the box handles them in one place. Cell windows of an owner (the controls that
// edit a cell in place) are its children.
#pragma once

#include "app/window.h"

class BrowseBox;

class BrowseDataWindow : public Window {
 public:
  explicit BrowseDataWindow(BrowseBox& rOwner);

  BrowseBox& GetBrowseBox() const { return rBox; }

  void Paint(const Rectangle& rRect) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void MouseMove(const MouseEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  // Keys that reach it (it had the focus) go to the box.
  void KeyInput(const KeyEvent& rEvent) override;
  // The box answers; the drop event's point is the box's while it does.
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;

 private:
  MouseEvent ToBox(const MouseEvent& rEvent) const;

  BrowseBox& rBox;
};
