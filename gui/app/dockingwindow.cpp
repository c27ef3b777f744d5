/*
 * Moves a window between its dock parent and a FloatingWrapper created for each floating spell. A
 * non-null pWrapper is itself the floating mode, so the pointer and the window's parent must
 * change together. Mouse presses, direct or through Notify, either toggle the mode or start a
 * drag, whose result EndDocking applies through SetFloatingMode. While floating, the wrapper
 * passes its frame's events on to the docking window.
 */
#include "app/dockingwindow.h"

#include <new>

#include "app/resourcepart.h"
#include "foundation/mapmode.h"

namespace {

// The creation style bits the wrapper keeps, and the border it always has.
constexpr uint16_t kWrapperStyleMask = 0x0BF4;
constexpr uint16_t kWrapperBorder = 0x0001;
// A tool box made with this style keeps its own size tracking when it floats.
constexpr uint16_t kToolBoxSizing = 0x0010;
constexpr uint16_t kOwnSizeTracking = 0x0200;
// The flags of the docking window's resource part.
constexpr uint16_t kResMapUnit = 0x0001;
// Each flag announces one value, read in the order of the bits: 0x000A is followed by the x
// position and the floating state only.
constexpr uint16_t kResX = 0x0002;
constexpr uint16_t kResY = 0x0004;
constexpr uint16_t kResFloating = 0x0008;

}  // namespace

// ---- DockingWindow ----------------------------------------------------------------------------

DockingWindow::DockingWindow(Window* pNewParent, uint16_t nNewStyle)
    : DockingWindow(WindowType::DockingWindow, pNewParent, nNewStyle) {}

DockingWindow::DockingWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, nNewStyle) {
  InitDocking();
}

DockingWindow::DockingWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : Window(eNewType, pNewParent, rResId) {
  InitDocking();
}

DockingWindow::DockingWindow(Window* pNewParent, const ResourceId& rResId)
    : Window(WindowType::DockingWindow, pNewParent, rResId) {
  // Must come before the resource is read, because SetFloatingMode needs the dock parent and the
  // flags set here.
  InitDocking();
  {
    WindowResourcePart aPart(*this);
    uint16_t nFlags = 0, nUnit = MAP_PIXEL, nValue = 0, nFloating = 0;
    if (aPart.Short(nFlags)) {
      if (nFlags & kResMapUnit) aPart.Short(nUnit);
      // A coordinate missing from the resource keeps its present value.
      Point aPos = GetFloatingPos();
      // The stored word is signed: 0xFFF6 means -10.
      if ((nFlags & kResX) && aPart.Short(nValue))
        aPos.X() = WindowResourcePart::ToPixel(static_cast<int16_t>(nValue), 0, nUnit).Width();
      if ((nFlags & kResY) && aPart.Short(nValue))
        aPos.Y() = WindowResourcePart::ToPixel(0, static_cast<int16_t>(nValue), nUnit).Height();
      // Set before floating starts, so the new wrapper opens at this position. QueryToggleFloating
      // and FloatingModeChanged run as this class's own versions here, since a derived class is
      // not yet constructed.
      SetFloatingPos(aPos);
      if ((nFlags & kResFloating) && aPart.Short(nFloating) && nFloating) SetFloatingMode(true);
    }
  }
  if (!(GetStyle() & WB_HIDE)) {
    Show();
    if (pWrapper) pWrapper->Show();
  }
  // WB_HIDE decides only this first showing and is dropped in either case.
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

DockingWindow::~DockingWindow() {
  if (!pWrapper) return;
  // Back into the dock parent, so that the wrapper takes no child with it.
  pWrapper->Hide();
  Hide();
  SetParent(pDockParent);
  FloatingWrapper* pOld = pWrapper;
  // Cleared before the delete, so the window already counts as docked while the wrapper goes away.
  pWrapper = nullptr;
  delete pOld;
}

void DockingWindow::InitDocking() {
  const uint16_t nCreationStyle = GetStyle();
  // Style 0x4010 gives 0x0010 | 0x0001 = 0x0011, and 0x0211 for a tool box. WB_DOCKABLE lies
  // outside the mask and ends up in bDockingEnabled.
  nDockingFlags = static_cast<uint16_t>((nCreationStyle & kWrapperStyleMask) | kWrapperBorder);
  if (GetType() == WindowType::ToolBox && (nCreationStyle & kToolBoxSizing))
    nDockingFlags |= kOwnSizeTracking;
  bDockingEnabled = (nCreationStyle & WB_DOCKABLE) ? 1 : 0;
  // Remembered now, because GetParent gives the wrapper once the window floats.
  pDockParent = GetParent();
}

Window* DockingWindow::GetFloatingWindow() const { return pWrapper; }

void DockingWindow::SetFloatingPos(const Point& rPos) {
  aFloatingPos = rPos;
  if (pWrapper) pWrapper->SetPosition(rPos);
}

// While floating the wrapper is asked, as it may have been moved; aFloatingPos catches up when the
// window docks again.
Point DockingWindow::GetFloatingPos() const {
  return pWrapper ? pWrapper->GetPosition() : aFloatingPos;
}

// ---- The drag ---------------------------------------------------------------------------------

void DockingWindow::StartDockingDrag() { TrackFrame(pWrapper, this, TRACKFRAME_DOCKING); }

void DockingWindow::MouseButtonDown(const MouseEvent& rEvent) {
  if (bDockingEnabled && (rEvent.nCode & MOUSE_LEFT)) {
    if (rEvent.nClicks == 2)
      SetFloatingMode(!IsFloatingMode());
    else
      StartDockingDrag();
    return;
  }
  Window::MouseButtonDown(rEvent);
}

int32_t DockingWindow::Notify(NotifyEvent& rEvent) {
  // Serves presses that arrive as notifications instead of through MouseButtonDown; returning 1
  // marks them as used.
  if (rEvent.nCode == NOTIFY_MOUSEBUTTONDOWN && bDockingEnabled && rEvent.pData) {
    const auto& rMouse = *static_cast<const MouseEvent*>(rEvent.pData);
    if (rMouse.nCode & MOUSE_LEFT) {
      if (rMouse.nClicks == 2)
        SetFloatingMode(!IsFloatingMode());
      else
        StartDockingDrag();
      return 1;
    }
  }
  return Window::Notify(rEvent);
}

void DockingWindow::StartDocking() {}

bool DockingWindow::Docking(const Point& rPos, Rectangle& rRect) {
  (void)rPos;
  (void)rRect;
  return IsFloatingMode();
}

void DockingWindow::EndDocking(const Rectangle& rRect, bool bFloatMode) {
  if (bDragCancelled) return;
  const bool bChange = bFloatMode != IsFloatingMode();
  if (bChange) {
    // Hidden first, so that SetFloatingMode finds the window invisible and does not show it before
    // the final rectangle is set below.
    if (pWrapper) pWrapper->Hide();
    Hide();
    SetFloatingMode(bFloatMode);
  }
  // If QueryToggleFloating refused to float there is no wrapper, neither branch applies, and the
  // window is shown again where it was.
  if (bFloatMode && pWrapper) {
    pWrapper->SetPositionAndSize(rRect.TopLeft(), rRect.GetSize());
  } else if (!bFloatMode) {
    // The rectangle is in screen pixels, but a docked window is placed relative to its dock
    // parent.
    const Point aPos = pDockParent ? pDockParent->ScreenToOutput(rRect.TopLeft()) : rRect.TopLeft();
    SetPositionAndSize(aPos, rRect.GetSize());
  }
  if (bChange) {
    Show();
    if (pWrapper) pWrapper->Show();
  }
}

bool DockingWindow::QueryToggleFloating() { return true; }

void DockingWindow::FloatingModeChanged() {}

void DockingWindow::OnTitleButton() {}

int32_t DockingWindow::OnEndRequest() { return 0; }

void DockingWindow::Resizing(Size& rSize) { (void)rSize; }

bool DockingWindow::OnClose() {
  // The wrapper is only hidden, not deleted, so IsFloatingMode stays true after closing.
  if (pWrapper) pWrapper->Hide();
  Hide();
  return true;
}

// ---- Floating mode ----------------------------------------------------------------------------

void DockingWindow::SetFloatingMode(bool bFloatMode) {
  if (bFloatMode == IsFloatingMode() || !QueryToggleFloating()) return;
  const bool bVisible = IsVisible();
  if (bFloatMode) {
    Hide();
    // Taken while the dock parent is still the parent, so that it can be restored unchanged on
    // docking.
    aDockedPos = GetPosition();
    auto* pNew = new (std::nothrow) FloatingWrapper(pDockParent, nDockingFlags, this);
    if (!pNew) return;
    const Size aSize = GetSize();
    SetParent(pNew);
    pWrapper = pNew;
    pNew->SetText(GetText());
    // Fits the wrapper's inner area to the window, which keeps its size on leaving the dock.
    pNew->SetOutputSize(aSize);
    pNew->SetPosition(aFloatingPos);
    SetPosition(Point(0, 0));
    FloatingModeChanged();
    if (bVisible) {
      Show();
      pNew->Show();
    }
    return;
  }
  Hide();
  pWrapper->Hide();
  // Read before the wrapper is deleted; the next floating starts here.
  aFloatingPos = pWrapper->GetPosition();
  // The window must leave the wrapper before the delete below, or it would still be its child.
  SetParent(pDockParent);
  FloatingWrapper* pOld = pWrapper;
  pWrapper = nullptr;
  delete pOld;
  SetPosition(aDockedPos);
  FloatingModeChanged();
  if (bVisible) Show();
}

// ---- FloatingWrapper --------------------------------------------------------------------------

FloatingWrapper::FloatingWrapper(Window* pNewParent, uint16_t nNewStyle, DockingWindow* pDocking)
    : FloatingWindow(pNewParent, nNewStyle), pDockingWindow(pDocking) {
  SetHostedWindow(pDocking);
}

FloatingWrapper::~FloatingWrapper() = default;

void FloatingWrapper::Resize() {
  FloatingWindow::Resize();
  // Skipped until SetFloatingMode has put the window in, and again once it has gone back to its
  // dock parent.
  if (pDockingWindow && pDockingWindow->GetParent() == this)
    pDockingWindow->SetPositionAndSize(Point(0, 0), GetOutputSizePixel());
}

void FloatingWrapper::Move() {
  FloatingWindow::Move();
  if (pDockingWindow) pDockingWindow->Move();
}

bool FloatingWrapper::OnClose() { return pDockingWindow ? pDockingWindow->OnClose() : true; }

void FloatingWrapper::OnTitleButton() {
  FloatingWindow::OnTitleButton();
  if (pDockingWindow) pDockingWindow->OnTitleButton();
}

int32_t FloatingWrapper::OnEndRequest() {
  const int32_t n = FloatingWindow::OnEndRequest();
  // The docking window is told, but the result stays that of the base class.
  if (pDockingWindow) pDockingWindow->OnEndRequest();
  return n;
}

void FloatingWrapper::Resizing(Size& rSize) {
  FloatingWindow::Resizing(rSize);
  // Runs after the base class, so the docking window has the last word on the size.
  if (pDockingWindow) pDockingWindow->Resizing(rSize);
}
