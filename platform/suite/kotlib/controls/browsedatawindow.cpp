/*
 * Passes what happens on the row area to the owning browse box. Paint calls go through unchanged,
 * while mouse events, commands and drops are copied and shifted by the window's position, so that
 * the box sees its own pixels. The box holds all state; this window keeps only a reference to it,
 * so the box must outlive it.
 */
#include "kotlib/controls/browsedatawindow.h"

#include "app/dragserver.h"
#include "kotlib/controls/browsebox.h"

// The cell windows an owner puts on it are not painted over.
BrowseDataWindow::BrowseDataWindow(BrowseBox& rOwner)
    : Window(&rOwner, WB_CLIPCHILDREN), rBox(rOwner) {
  SetBackgroundBrush(Brush(Color(COL_WINDOW), BRUSH_SOLID));
}

void BrowseDataWindow::Paint(const Rectangle& rRect) { rBox.PaintData(rRect); }

// Works on a copy, so the caller's event keeps its own point. With the window at (0, 20), a press
// at (5, 30) reaches the box as (5, 50).
MouseEvent BrowseDataWindow::ToBox(const MouseEvent& rEvent) const {
  MouseEvent a(rEvent);
  const Point aOrigin = GetPosition();
  a.aPos = Point(rEvent.aPos.X() + aOrigin.X(), rEvent.aPos.Y() + aOrigin.Y());
  return a;
}

void BrowseDataWindow::MouseButtonDown(const MouseEvent& rEvent) {
  rBox.MouseButtonDown(ToBox(rEvent));
}
void BrowseDataWindow::MouseButtonUp(const MouseEvent& rEvent) {
  rBox.MouseButtonUp(ToBox(rEvent));
}
void BrowseDataWindow::MouseMove(const MouseEvent& rEvent) { rBox.MouseMove(ToBox(rEvent)); }
void BrowseDataWindow::KeyInput(const KeyEvent& rEvent) { rBox.KeyInput(rEvent); }

void BrowseDataWindow::Command(const CommandEvent& rEvent) {
  CommandEvent a(rEvent);
  const Point aOrigin = GetPosition();
  a.aPos = Point(rEvent.aPos.X() + aOrigin.X(), rEvent.aPos.Y() + aOrigin.Y());
  rBox.Command(a);
}

namespace {

// The drop event as the box sees it while it answers; its action goes back to the original.
template <class Call>
bool DropAsBox(Window& rData, void* pDropEvent, Call aCall) {
  if (!pDropEvent) return false;
  auto& r = *static_cast<DropEvent*>(pDropEvent);
  DropEvent a(r);
  const Point aOrigin = rData.GetPosition();
  a.nX += aOrigin.X();
  a.nY += aOrigin.Y();
  const bool bResult = aCall(&a);
  // Only the action is copied back; the caller's point stays in this window's pixels.
  r.nAction = a.nAction;
  return bResult;
}

}  // namespace

bool BrowseDataWindow::QueryDrop(void* pDropEvent) {
  return DropAsBox(*this, pDropEvent, [this](void* p) { return rBox.QueryDrop(p); });
}

bool BrowseDataWindow::ExecuteDrop(void* pDropEvent) {
  return DropAsBox(*this, pDropEvent, [this](void* p) { return rBox.ExecuteDrop(p); });
}
