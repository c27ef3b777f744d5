// A docking window: a child window that lies in a dock parent (a frame or a split window) and
// can be dragged out of it. While it floats, a FloatingWrapper (a floating window made with the
// docking flags as its style) hosts it. Dragging shows a tracking rectangle and asks Docking
// where the window would dock; EndDocking places it there.
#pragma once

#include <cstdint>

#include "app/floatingwindow.h"
#include "app/window.h"

// Style: the window may be dragged out of its dock parent.
constexpr uint16_t WB_DOCKABLE = 0x4000;

class FloatingWrapper;

class DockingWindow : public Window {
 public:
  DockingWindow(Window* pNewParent, uint16_t nNewStyle);
  DockingWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  // From a resource: the window part, then the docking window's flags, its map unit, the
  // floating position and whether it floats; shown (with its floating window) unless the
  // resource keeps it hidden.
  DockingWindow(Window* pNewParent, const ResourceId& rResId);
  ~DockingWindow() override;

  void MouseButtonDown(const MouseEvent& rEvent) override;
  int32_t Notify(NotifyEvent& rEvent) override;
  // Slot order of the new operations.
  virtual void StartDocking();
  // Whether the window would float with its rectangle (screen pixels) at the pointer; the
  // rectangle may be changed to where it would dock. The default keeps the present mode.
  virtual bool Docking(const Point& rPos, Rectangle& rRect);
  virtual void EndDocking(const Rectangle& rRect, bool bFloatMode);
  virtual bool QueryToggleFloating();
  virtual void FloatingModeChanged();
  virtual void OnTitleButton();
  virtual int32_t OnEndRequest();
  virtual void Resizing(Size& rSize);
  // The wrapper's close button: the default hides the wrapper and the window, and agrees.
  virtual bool OnClose();

  void SetFloatingMode(bool bFloatMode);
  bool IsFloatingMode() const { return pWrapper != nullptr; }
  // The style word handed to the floating wrapper.
  void SetDockingFlags(uint16_t nFlags) { nDockingFlags = nFlags; }
  uint16_t GetDockingFlags() const { return nDockingFlags; }
  bool IsDockingEnabled() const { return bDockingEnabled != 0; }
  void MakeTabStop();

  // The floating wrapper, null while docked.
  Window* GetFloatingWindow() const;
  // The window it docks into: the constructor's parent, or the split window it was put in.
  Window* GetDockParent() const { return pDockParent; }
  void SetDockParent(Window* pNew) { pDockParent = pNew; }
  // Where the wrapper is placed when floating starts (moves the wrapper while floating).
  void SetFloatingPos(const Point& rPos);
  Point GetFloatingPos() const;
  // True while EndDocking runs for a cancelled drag, and while Docking is asked with Ctrl held.
  bool IsDockingCanceled() const { return bDragCancelled != 0; }
  bool IsControlKey() const { return bControlKey != 0; }

 protected:
  // The window part of the resource only; the docking part and the class's own follow.
  DockingWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

 private:
  friend void TrackFrame(FloatingWindow* pFloating, DockingWindow* pDocking, uint16_t nHitCode);

  void InitDocking();
  void StartDockingDrag();

  uint16_t nDockingFlags = 0;
  uint8_t bDockingEnabled = 0;
  FloatingWrapper* pWrapper = nullptr;
  Window* pDockParent = nullptr;
  Point aFloatingPos;
  Point aDockedPos;
  uint8_t bDragCancelled = 0;
  uint8_t bControlKey = 0;
};

// The floating window that hosts a floating docking window and passes its frame's events on.
class FloatingWrapper : public FloatingWindow {
 public:
  FloatingWrapper(Window* pNewParent, uint16_t nNewStyle, DockingWindow* pDocking);
  ~FloatingWrapper() override;

  void Resize() override;
  void Move() override;
  bool OnClose() override;
  void OnTitleButton() override;
  int32_t OnEndRequest() override;
  void Resizing(Size& rSize) override;

 private:
  DockingWindow* pDockingWindow;
};
