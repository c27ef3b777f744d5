/*
 * During a drag, Docking turns the pointer's place into an alignment, lets CheckAlignment and
 * CalcDockingSize decide on it and keeps the result in nDragAlign; EndDocking then carries it out
 * through SetAlignment or floats the window. The wrapper, when there is one, holds the alignment
 * that counts, and the child window manager lays the windows out again after a change.
 */
#include "tavfrm/frameworkdockingwindow.h"

#include <cstdlib>

#include "tavfrm/calllog.h"
#include "tavfrm/childwindow.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// How near an edge of the holding window the pointer must be to dock there.
constexpr int32_t kEdgeBand = 16;

ChildWindowManager* Manager() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? &pApp->GetDesktop().GetChildWindows() : nullptr;
}

}  // namespace

FrameworkDockingWindow::FrameworkDockingWindow(Bindings* pNewBindings, ChildWindow* pNewChild,
                                               Window* pNewParent, uint16_t nNewStyle)
    : DockingWindow(pNewParent, nNewStyle), pBindings(pNewBindings), pChild(pNewChild) {}

FrameworkDockingWindow::FrameworkDockingWindow(Bindings* pNewBindings, ChildWindow* pNewChild,
                                               Window* pNewParent, const ResourceId& rResId)
    : DockingWindow(pNewParent, rResId), pBindings(pNewBindings), pChild(pNewChild) {}

FrameworkDockingWindow::~FrameworkDockingWindow() = default;

// Without a wrapper only floating and docked can be told apart, so a window docked at any edge
// answers top.
uint16_t FrameworkDockingWindow::GetAlignment() const {
  if (pChild) return pChild->GetAlignment();
  return IsFloatingMode() ? CHILDWINDOW_ALIGN_FLOATING : CHILDWINDOW_ALIGN_TOP;
}

uint16_t FrameworkDockingWindow::CheckAlignment(uint16_t, uint16_t nRequested) { return nRequested; }

Size FrameworkDockingWindow::CalcDockingSize(uint16_t) { return GetSize(); }

// An alignment that is neither an edge nor floating, or an edge with an empty docked size, falls
// back to the current one: if CalcDockingSize gives 0 by 200 for the left edge, the window stays
// where it was. The layout comes last, when wrapper and mode agree.
void FrameworkDockingWindow::SetAlignment(uint16_t nAlign) {
  const uint16_t nCurrent = GetAlignment();
  uint16_t nNew = CheckAlignment(nCurrent, nAlign);
  if (IsDockedAlignment(nNew)) {
    const Size aDocked = CalcDockingSize(nNew);
    if (aDocked.Width() <= 0 || aDocked.Height() <= 0)
      nNew = nCurrent;
    else
      SetSize(aDocked);
  } else if (nNew != CHILDWINDOW_ALIGN_FLOATING) {
    nNew = nCurrent;
  } else if (!IsFloatingMode()) {
    // Docked, the window took the edge's length; floating it has its own size.
    const Size aOwn = CalcDockingSize(CHILDWINDOW_ALIGN_FLOATING);
    if (aOwn.Width() > 0 && aOwn.Height() > 0) SetSize(aOwn);
  }
  if (pChild) pChild->SetAlignment(nNew);
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record("Align", pChild ? pChild->GetId() : 0, nNew);
  SetFloatingMode(nNew == CHILDWINDOW_ALIGN_FLOATING);
  if (ChildWindowManager* p = Manager()) p->Layout();
}

// With the holding window at (100, 100) and 400 by 300 large, the pointer at (110, 250) gives x 10
// and y 150, hence left. At (110, 105) it is near two edges, and top wins because top and bottom
// are tested first.
uint16_t FrameworkDockingWindow::AlignmentAt(const Point& rScreen) const {
  const Window* pHost = GetDockParent();
  if (!pHost) return CHILDWINDOW_ALIGN_FLOATING;
  const Point aOrigin = pHost->OutputToScreen(Point(0, 0));
  const Size aArea = pHost->GetOutputSizePixel();
  const int32_t x = rScreen.X() - aOrigin.X();
  const int32_t y = rScreen.Y() - aOrigin.Y();
  const bool bAcross = x >= -kEdgeBand && x < aArea.Width() + kEdgeBand;
  const bool bAlong = y >= -kEdgeBand && y < aArea.Height() + kEdgeBand;
  if (bAcross && std::abs(y) < kEdgeBand) return CHILDWINDOW_ALIGN_TOP;
  if (bAcross && std::abs(y - aArea.Height()) < kEdgeBand) return CHILDWINDOW_ALIGN_BOTTOM;
  if (bAlong && std::abs(x) < kEdgeBand) return CHILDWINDOW_ALIGN_LEFT;
  if (bAlong && std::abs(x - aArea.Width()) < kEdgeBand) return CHILDWINDOW_ALIGN_RIGHT;
  return CHILDWINDOW_ALIGN_FLOATING;
}

// Answers true for floating and leaves rRect alone; for an edge it answers false and sets rRect in
// screen coordinates. Unlike SetAlignment, an edge without a docked size means floating here, not
// the current alignment.
bool FrameworkDockingWindow::Docking(const Point& rPos, Rectangle& rRect) {
  const uint16_t nWanted = CheckAlignment(GetAlignment(), AlignmentAt(rPos));
  const Window* pHost = GetDockParent();
  const Size aDocked = IsDockedAlignment(nWanted) ? CalcDockingSize(nWanted) : Size();
  if (!pHost || aDocked.Width() <= 0 || aDocked.Height() <= 0) {
    nDragAlign = CHILDWINDOW_ALIGN_FLOATING;
    return true;
  }
  nDragAlign = nWanted;
  const Point aOrigin = pHost->OutputToScreen(Point(0, 0));
  const Size aArea = pHost->GetOutputSizePixel();
  Point aAt = aOrigin;
  // A docked window takes the whole length of its edge. In an area of 400 by 300 at (100, 100), a
  // docked size of 120 by 80 gives 400 by 80 at (100, 320) for the bottom and 120 by 300 at (380,
  // 100) for the right.
  Size aSize(aArea.Width(), aDocked.Height());
  if (nWanted == CHILDWINDOW_ALIGN_BOTTOM) aAt.Y() += aArea.Height() - aDocked.Height();
  if (nWanted == CHILDWINDOW_ALIGN_LEFT || nWanted == CHILDWINDOW_ALIGN_RIGHT) {
    aSize = Size(aDocked.Width(), aArea.Height());
    if (nWanted == CHILDWINDOW_ALIGN_RIGHT) aAt.X() += aArea.Width() - aDocked.Width();
  }
  rRect = Rectangle(aAt, aSize);
  return false;
}

void FrameworkDockingWindow::EndDocking(const Rectangle& rRect, bool bFloatMode) {
  if (IsDockingCanceled()) return;
  // Both must agree on docking; otherwise the base class is told to float, whatever bFloatMode
  // says.
  if (!bFloatMode && IsDockedAlignment(nDragAlign)) {
    SetAlignment(nDragAlign);
    return;
  }
  if (pChild) pChild->SetAlignment(CHILDWINDOW_ALIGN_FLOATING);
  DockingWindow::EndDocking(rRect, true);
  if (ChildWindowManager* p = Manager()) p->Layout();
}

void FrameworkDockingWindow::Resizing(Size& rSize) {
  // Raised before the base class sees the size: with a minimum of 100 by 50, 80 by 60 becomes 100
  // by 60.
  if (rSize.Width() < aMinSize.Width()) rSize.Width() = aMinSize.Width();
  if (rSize.Height() < aMinSize.Height()) rSize.Height() = aMinSize.Height();
  DockingWindow::Resizing(rSize);
}

bool FrameworkDockingWindow::OnClose() {
  ChildWindowManager* p = Manager();
  // The manager switches the window off only if this very wrapper is the one it holds under the
  // id; otherwise the base class closes the window.
  if (p && pChild && p->GetChildWindow(pChild->GetId()) == pChild) return p->Show(pChild->GetId(), false);
  return DockingWindow::OnClose();
}
