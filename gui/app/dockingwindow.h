// A docking window: a child window that lies in a dock parent (a frame or a split window) and
// keeps the style its floating wrapper is to have. This is the docked half: the window lies in
// its dock parent; floating it in a wrapper and the docking drag are not here yet, so the
// wrapper is always null.
#pragma once

#include <cstdint>

#include "app/window.h"

// Style: the window may be dragged out of its dock parent.
constexpr uint16_t WB_DOCKABLE = 0x4000;

class DockingWindow : public Window {
 public:
  DockingWindow(Window* pNewParent, uint16_t nNewStyle);
  DockingWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  ~DockingWindow() override;

  // The style word handed to the floating wrapper.
  void SetDockingFlags(uint16_t nFlags) { nDockingFlags = nFlags; }
  uint16_t GetDockingFlags() const { return nDockingFlags; }
  bool IsDockingEnabled() const { return bDockingEnabled != 0; }

  // The floating wrapper, null while docked.
  Window* GetFloatingWindow() const { return pWrapper; }
  bool IsFloatingMode() const { return pWrapper != nullptr; }
  // The window it docks into: the constructor's parent, or the split window it was put in.
  Window* GetDockParent() const { return pDockParent; }
  void SetDockParent(Window* pNew) { pDockParent = pNew; }
  void SetFloatingPos(const Point& rPos) { aFloatingPos = rPos; }
  const Point& GetFloatingPos() const { return aFloatingPos; }

 protected:
  // The window part of the resource only; the docking part and the class's own follow.
  DockingWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

 private:
  void InitDocking();

  uint16_t nDockingFlags = 0;
  uint8_t bDockingEnabled = 0;
  Window* pWrapper = nullptr;
  Window* pDockParent = nullptr;
  Point aFloatingPos;
};
