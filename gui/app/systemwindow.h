// The top-level windows. SystemWindow is the base of work windows, MDI children, floating
// windows and dialogs: a palette, activation handlers, the close handling and the modal loop
// that may run over it. WorkWindow adds an icon, minimize and maximize handling that also
// works while the window is hidden, and its least and best output sizes. MdiWindow is the
// work window inside the MDI client of the application's main window.
#pragma once

#include <cstdint>

#include "app/systemwindowevents.h"
#include "app/window.h"
#include "foundation/icon.h"
#include "foundation/palette.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

// A top-level window's style bit that lets it be closed.
constexpr uint16_t WB_CLOSEABLE = 0x0100;

class SystemWindow : public Window, public SystemWindowEvents {
 public:
  ~SystemWindow() override;

  // Closeable off also disables the close command of the native system menu.
  void SetCloseable(bool bOn);
  bool IsCloseable() const override { return bCloseable != 0; }
  bool IsActive() const { return bActive != 0; }
  using Window::SetPalette;
  void SetPalette(const Palette& rPalette);
  const Palette& GetPaletteEntries() const { return aPalette; }
  // The modal dialog running its own modal loop over this window, and the link told when
  // such a loop starts and ends.
  void SetModalDialog(Window* pDialog) { pModalDialog = pDialog; }
  Window* GetModalDialog() const { return pModalDialog; }
  void SetModalHdl(const Link& rLink) { aModalHdl = rLink; }
  const Link& GetModalHdl() const { return aModalHdl; }

  // The defaults do nothing; OnClose hides the window, ends the program when it is the main
  // window, and agrees.
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnClose() override;
  void SetActiveFlag(bool bOn) override { bActive = bOn ? 1 : 0; }

 protected:
  SystemWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  // The window part of the resource; closeable by the resource's style.
  SystemWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

 private:
  Palette aPalette;
  uint16_t hNativePalette = 0;
  Window* pModalDialog = nullptr;
  Link aModalHdl;
  uint8_t bCloseable = 0;
  uint8_t bActive = 0;
};

class WorkWindow : public SystemWindow {
 public:
  WorkWindow(Window* pNewParent, uint16_t nNewStyle);
  // From a resource: the window part, then the work window's flags, its show state (1
  // minimized, 2 maximized) and its icon; shown unless the resource keeps it hidden.
  WorkWindow(Window* pNewParent, const ResourceId& rResId);
  ~WorkWindow() override;

  void Minimize();
  void Maximize();
  void Restore();
  bool IsMinimized() const;
  bool IsMaximized() const;
  void SetIcon(const Icon& rIcon);
  const Icon& GetIcon() const { return aIcon; }
  void SetMinOutputSize(const Size& rSize) { aMinOutputSize = rSize; }
  Size GetMinOutputSize() const override { return aMinOutputSize; }
  void SetOptimalSize(const Size& rSize) { aOptimalSize = rSize; }
  virtual Size GetOptimalSize() const;
  uint16_t GetIconHandle() const override;

 protected:
  WorkWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  // The window part and the work window's part; not shown.
  WorkWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);
  static void ShowUnlessHidden(Window& rWindow);

 private:
  Icon aIcon;
  Size aMinOutputSize;
  Size aOptimalSize;
};

// An MDI child: counted in GlobalData from construction to destruction.
class MdiWindow : public WorkWindow {
 public:
  MdiWindow(Window* pNewParent, uint16_t nNewStyle);
  MdiWindow(Window* pNewParent, const ResourceId& rResId);
  ~MdiWindow() override;

  // True while its OnActivate or OnDeactivate runs.
  bool IsActivating() const { return bActivating != 0; }
  // Its place in the MDI client and its outer size while neither minimized nor maximized,
  // kept from its moves and size changes.
  Point GetRestoredPosition() const { return aRestoredPos; }
  Size GetRestoredSize() const { return aRestoredSize; }
  void SetRestoredPosition(const Point& rPos) { aRestoredPos = rPos; }
  void SetRestoredSize(const Size& rSize) { aRestoredSize = rSize; }
  // A rectangle kept for the application.
  Rectangle aUserRect{Point(0, 0), Point(0, 0)};

 private:
  friend void SetMdiChildActive(Window* pWindow, bool bOn);
  Point aRestoredPos;
  Size aRestoredSize;
  uint8_t bActivating = 0;
};

// The MDI client between the library's other windows on the main window: laid out now, or
// once the posted layout message arrives.
void LayoutMdiClient();
void RequestMdiLayout();
// A child of the main window changed its place, size or visibility.
void ChildChanged(Window& rWindow);
// The active MDI child with its handlers and the application hook told.
void SetMdiChildActive(Window* pWindow, bool bOn);
// Makes the child the active one: shown (bShow) or brought to the top.
void ActivateMdiChild(Window& rWindow, bool bShow);

// The edges a zoom starts collapsed on: horizontally onto the right or the left edge,
// vertically onto the bottom or the top edge.
constexpr uint16_t ZOOM_FROM_RIGHT = 0x0001;
constexpr uint16_t ZOOM_FROM_BOTTOM = 0x0002;
constexpr uint16_t ZOOM_FROM_LEFT = 0x0004;
constexpr uint16_t ZOOM_FROM_TOP = 0x0008;

// Moves and sizes the window step by step from one pixel rectangle to another (inclusive, in
// its parent's client area or on the screen), showing it at the first step.
void AnimateWindow(Window& rWindow, const Rectangle& rFrom, const Rectangle& rTo);
// Animates the window into its present rectangle from that rectangle collapsed on the edges.
void ZoomWindow(Window& rWindow, uint16_t nEdges);
