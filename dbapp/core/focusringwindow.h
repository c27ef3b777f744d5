// FocusRingWindow: a floating window whose controls form a ring that Tab and Shift+Tab walk
// (forwards and backwards, round at the ends). The controls register themselves in the order
// they are made; while one of them has the focus it is the current control and the window's
// two accelerators are in the application's list, so that the keys reach the ring even inside
// a native edit.
#pragma once

#include <cstdint>
#include <vector>

#include "app/accelerator.h"
#include "app/floatingwindow.h"

class Control;

class FocusRingWindow : public FloatingWindow {
 public:
  FocusRingWindow(Window* pNewParent, const ResourceId& rResId);
  ~FocusRingWindow() override;

  // The control that got the focus; the accelerators join the application's list.
  virtual void SetCurrentControl(Control* pControl);
  // The focus left the ring's control; the accelerators leave the list.
  virtual void ClearCurrentControl();
  // A ring control's text changed.
  virtual void ControlModified(Control* pControl);

  void AddToRing(Control& rControl);
  Control* GetCurrentControl() const { return pCurrent; }
  uint16_t GetRingCount() const { return static_cast<uint16_t>(aRing.size()); }

 private:
  int32_t NextHdl(Accelerator* pAccel);
  int32_t PreviousHdl(Accelerator* pAccel);
  // Moves the focus nStep entries round the ring from the current control, over entries
  // that cannot take it.
  void MoveFocus(int nStep);
  void RemoveAccelerators();

  std::vector<Control*> aRing;
  Accelerator aNextAccel;
  Accelerator aPreviousAccel;
  Control* pCurrent = nullptr;
  bool bAccelsAdded = false;
};
