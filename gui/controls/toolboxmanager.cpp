// The customize drags of tool boxes and the tool boxes' side of them: the list of
// customizable tool boxes, the customize mode, the insert position under a point and the frame
// that marks the dragged item's place.
#include "controls/toolboxmanager.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/keycode.h"
#include "controls/toolbox.h"
#include "foundation/brush.h"
#include "foundation/color.h"

namespace {

constexpr uint16_t kAccelCommit = 1280;
constexpr uint16_t kAccelCancel = 1281;

}  // namespace

ToolBoxManager::ToolBoxManager() {
  aAccel.InsertItem(kAccelCommit, KeyCode(KEY_RETURN));
  aAccel.InsertItem(kAccelCancel, KeyCode(KEY_ESCAPE));
  aAccel.PushSelectHandler(Link::Create<&ToolBoxManager::AccelHdl>(this));
}

// Cancels a drag still running, so that the mouse capture is released and aAccel is taken out of
// the application before it is destroyed.
ToolBoxManager::~ToolBoxManager() {
  if (pDragBox) EndDrag(false);
}

ToolBoxManager* ToolBoxManager::Get() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (!pGlobal->pToolBoxManager) pGlobal->pToolBoxManager = new (std::nothrow) ToolBoxManager;
  return pGlobal->pToolBoxManager;
}

ToolBoxManager* ToolBoxManager::Find() {
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->pToolBoxManager : nullptr;
}

// A running drag or the customize mode also keeps the manager, even with an empty list. The global
// pointer is cleared before the delete, so Find returns null while the destructor runs.
void ToolBoxManager::DeleteIfUnused() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pToolBoxManager) return;
  ToolBoxManager* p = pGlobal->pToolBoxManager;
  if (!p->aToolBoxes.empty() || p->pDragBox || p->bCustomizeMode) return;
  pGlobal->pToolBoxManager = nullptr;
  delete p;
}

void ToolBoxManager::Add(ToolBox& rBox) {
  if (std::find(aToolBoxes.begin(), aToolBoxes.end(), &rBox) == aToolBoxes.end())
    aToolBoxes.push_back(&rBox);
}

// Removing the drag's source ends the drag without a drop record. The cleared pDragBox also tells
// EndDrag, when its handlers lead here, not to touch the tool box any more.
void ToolBoxManager::Remove(ToolBox& rBox) {
  aToolBoxes.erase(std::remove(aToolBoxes.begin(), aToolBoxes.end(), &rBox), aToolBoxes.end());
  if (pDragBox == &rBox) {
    Application::RemoveAccelerator(&aAccel);
    pDragBox = nullptr;
    bDragging = 0;
    nEdge = 0;
    nValue = 0;
    bResize = 0;
  }
}

int32_t ToolBoxManager::AccelHdl(Accelerator* pAccel) {
  EndDrag(pAccel->GetCurId() != kAccelCancel);
  return 1;
}

// Takes rPos and rRect in the output coordinates of rBox. A nonzero nNewEdge starts an edge drag;
// otherwise an item, its width or an outside value is dragged. A start during a running drag is
// ignored.
void ToolBoxManager::StartDrag(ToolBox& rBox, const Point& rPos, const Rectangle& rRect,
                               uint16_t nNewEdge, bool bWindowResize, uint32_t nNewValue) {
  if (pDragBox) return;
  pDragBox = &rBox;
  rBox.CaptureMouse();
  rBox.nToolMode |= TBM_MANAGERDRAG;
  Application::AddAccelerator(&aAccel, 1);
  if (nNewEdge) {
    nEdge = nNewEdge;
    nSavedLines = rBox.nDragLines;
  } else {
    nValue = nNewValue;
    bResize = bWindowResize ? 1 : 0;
    rBox.Activate();
    rBox.nCurItemId = rBox.nDragItemId;
    rBox.Highlight();
    rBox.nCurItemId = 0;
    if (bResize) {
      // The lower limit is 20, or the present extent if smaller, so a narrow window is not forced
      // wider. With output width 300 and Left 100 the upper limit is 179.
      nMinWidth = std::min<int32_t>(20, rRect.Right() - rRect.Left());
      nMaxWidth = rBox.GetOutputSizePixel().Width() - rRect.Left() - 21;
    } else if (rBox.nDragItemId) {
      rBox.DrawDragSourceFrame(rRect);
    }
  }
  // Kept so that the rectangle does not jump to the pointer: pointer (50, 12) and corner (40, 5)
  // give (-10, -7), and moving to (90, 12) puts the corner at (80, 5).
  aOffset = Point(rRect.Left() - rPos.X(), rRect.Top() - rPos.Y());
  aStartPos = rPos;
  aDragRect = aStartRect = rRect;
  bDragging = 1;
  rBox.ShowTrackingRect(aDragRect, 1);
}

void ToolBoxManager::Drag(const Point& rPos) {
  if (!pDragBox) return;
  if (nEdge) {
    pDragBox->CalcResizeRect(rPos, aDragRect, nEdge);
  } else if (bResize) {
    int32_t nW = aStartRect.Right() - aStartRect.Left() + rPos.X() - aStartPos.X();
    // Near the right side nMaxWidth can fall below nMinWidth; the inner max then lets the minimum
    // win. With output width 300 and Left 280 nMaxWidth is -1, so an item of extent 30 gets 20.
    nW = std::max(nMinWidth, std::min(nW, std::max(nMinWidth, nMaxWidth)));
    aDragRect.Right() = aDragRect.Left() + nW;
  } else {
    aDragRect.SetPos(Point(rPos.X() + aOffset.X(), rPos.Y() + aOffset.Y()));
  }
  pDragBox->ShowTrackingRect(aDragRect, 1);
}

void ToolBoxManager::EndDrag(bool bCommit) {
  ToolBox* pBox = pDragBox;
  if (!pBox) return;
  pBox->HideTrackingRect();
  pBox->ReleaseMouse();
  pBox->nToolMode &= static_cast<uint8_t>(~TBM_MANAGERDRAG);
  bDragging = 0;
  Application::RemoveAccelerator(&aAccel);
  if (nEdge) {
    if (!bCommit) pBox->nDragLines = nSavedLines;
    // The rectangle is in the tool box's output; the docking end takes the screen's.
    const Rectangle& rRect = bCommit ? aDragRect : aStartRect;
    pBox->EndDocking(Rectangle(pBox->OutputToScreen(rRect.TopLeft()), rRect.GetSize()), false);
    nEdge = nSavedLines = 0;
    pDragBox = nullptr;
    return;
  }
  const uint16_t nId = pBox->nDragItemId;
  if (nId) {
    pBox->nDragItemId = 0;
    if (!bResize) pBox->InvalidateRect(pBox->GetItemRect(nId));
  }
  // A drop at the starting rectangle counts as no change, so Customize is not called for a mere
  // click.
  if (bCommit && !(aDragRect == aStartRect)) {
    ToolBoxDropInfo aInfo;
    aInfo.nValue = nValue;
    aInfo.nItemId = nId;
    if (bResize) {
      if (Window* pWindow = pBox->GetItemWindow(nId))
        pWindow->SetSize(Size(aDragRect.Right() - aDragRect.Left(), pWindow->GetSize().Height()));
      pBox->InvalidateLayout(true, false);
      aInfo.pTarget = pBox;
      aInfo.nPos = TOOLBOX_DROP_RESIZE;
    } else {
      const Point aTopLeft = pBox->OutputToScreen(aDragRect.TopLeft());
      const Rectangle aScreen = aDragRect.IsEmpty()
                                    ? Rectangle(aTopLeft, Point(RECT_EMPTY, RECT_EMPTY))
                                    : Rectangle(aTopLeft, aDragRect.GetSize());
      if (ToolBox* pTarget = FindToolBox(aScreen)) {
        Point aAt = aScreen.TopLeft();
        // The position is looked up 2 pixels ahead of the leading edge and halfway across: on a
        // horizontal target a rectangle at (100, 40) with height 20 asks at (98, 50).
        if (!aScreen.IsEmpty())
          aAt = pTarget->IsHorizontal()
                    ? Point(aScreen.Left() - 2, aScreen.Top() + aScreen.GetHeight() / 2)
                    : Point(aScreen.Left() + aScreen.GetWidth() / 2, aScreen.Top() - 2);
        aInfo.pTarget = pTarget;
        aInfo.nPos = pTarget->FindInsertPos(pTarget->ScreenToOutput(aAt));
      }
    }
    // The source tool box gets the record even if the item landed in another one or, with pTarget
    // null, in none. pDragBox is still set, so a StartDrag from within the handler is refused.
    pBox->Customize(aInfo);
  }
  nValue = 0;
  bResize = 0;
  // The handlers above may have ended the tool box; it is only touched while it lives.
  if (pDragBox == pBox) {
    pDragBox = nullptr;
    pBox->Deactivate();
  }
}

// Any overlap is enough, and within each pass the first match in list order wins. A floating
// window stands in for its tool box's own output.
ToolBox* ToolBoxManager::FindToolBox(const Rectangle& rScreen) const {
  auto Over = [&](const ToolBox* p) {
    if (const Window* pFloating = p->GetFloatingWindow())
      return pFloating->IsVisible() &&
             Rectangle(pFloating->GetPosition(), pFloating->GetSize()).IsOver(rScreen);
    const Rectangle aBox(p->OutputToScreen(Point(0, 0)), p->GetOutputSizePixel());
    return p->IsVisible() && aBox.IsOver(rScreen);
  };
  for (ToolBox* p : aToolBoxes)
    if (p->IsFloatingMode() && Over(p)) return p;
  for (ToolBox* p : aToolBoxes)
    if (!p->IsFloatingMode() && Over(p)) return p;
  return nullptr;
}

void ToolBoxManager::ShowDragFeedback() {
  if (!pDragBox || !bDragging) return;
  if (!bResize && pDragBox->nDragItemId)
    pDragBox->DrawDragSourceFrame(pDragBox->GetItemRect(pDragBox->nDragItemId));
  pDragBox->ShowTrackingRect(aDragRect, 1);
}

void ToolBox::SetCustomizable(bool bOn) {
  if (bOn == IsCustomizable()) return;
  if (bOn) {
    nToolMode |= TBM_CUSTOMIZABLE;
    if (ToolBoxManager* p = ToolBoxManager::Get()) p->Add(*this);
  } else {
    nToolMode &= static_cast<uint8_t>(~TBM_CUSTOMIZABLE);
    // Find rather than Get, so that switching off does not create a manager. Remove also drops a
    // drag this tool box has running.
    if (ToolBoxManager* p = ToolBoxManager::Find()) p->Remove(*this);
  }
}

void ToolBox::StartCustomizeMode() {
  ToolBoxManager* p = ToolBoxManager::Get();
  if (!p) return;
  p->bCustomizeMode = 1;
  for (ToolBox* pBox : p->GetToolBoxes()) pBox->SetCustomizeLook(true);
}

void ToolBox::EndCustomizeMode() {
  ToolBoxManager* p = ToolBoxManager::Find();
  if (!p) return;
  p->bCustomizeMode = 0;
  for (ToolBox* pBox : p->GetToolBoxes()) pBox->SetCustomizeLook(false);
  // Has to follow the clearing of bCustomizeMode, since the manager is kept while the mode is on.
  ToolBoxManager::DeleteIfUnused();
}

bool ToolBox::IsCustomizeMode() {
  const ToolBoxManager* p = ToolBoxManager::Find();
  return p && p->bCustomizeMode;
}

void ToolBox::SetCustomizeLook(bool bOn) {
  if (bOn == ((nToolMode & TBM_CUSTOMIZELOOK) != 0)) return;
  if (bOn)
    nToolMode |= TBM_CUSTOMIZELOOK;
  else
    nToolMode &= static_cast<uint8_t>(~TBM_CUSTOMIZELOOK);
  // Placed windows give way to their placeholders, and come back.
  for (const auto& p : aItems) {
    if (!p->IsWindowPlaced() || !p->pWindow) continue;
    if (bOn)
      p->pWindow->Hide();
    else
      p->pWindow->Show();
    InvalidateRect(p->aRect);
  }
}

void ToolBox::StartCustomizeDrag(const Rectangle& rScreen, uint32_t nDragValue) {
  ToolBoxManager* p = ToolBoxManager::Get();
  if (!p) return;
  // The manager tracks in the source's output coordinates, hence the conversion. The size grows by
  // 7 each way: 24 by 22 becomes 31 by 29.
  const Point aTopLeft = ScreenToOutput(rScreen.TopLeft());
  const Rectangle aRect(aTopLeft,
                        Size(rScreen.GetSize().Width() + 7, rScreen.GetSize().Height() + 7));
  const Point aPos = ScreenToOutput(Pointer::GetPointerPosition());
  SetPointer(Pointer());
  nPointerStyle = 0;
  p->StartDrag(*this, aPos, aRect, 0, false, nDragValue);
}

// Finds the line at the point, then the item along it, and returns an index into aItems from 0 to
// its size, hidden items counted. A point before an item gives that item's index, a point within
// it the index after it. Horizontal, with items at 0 to 23 and 23 to 46, both from 2 to 24 down: x
// 30, y 10 passes the first and returns 2 from the second.
uint16_t ToolBox::FindInsertPos(const Point& rPos) {
  const bool bHorz = IsHorizontal();
  const Size aOut = GetOutputSizePixel();
  const int32_t nAtX = std::min(rPos.X(), aOut.Width() - 4);
  const int32_t nAtY = std::min(rPos.Y(), aOut.Height() - 4);
  // Along (a) and across (c) the lines.
  const int32_t nA = bHorz ? nAtX : nAtY, nC = bHorz ? nAtY : nAtX;
  bool bLine = false;
  int32_t nLineEnd = 0;
  uint16_t nPassed = 0;
  for (size_t n = 0; n < aItems.size(); ++n) {
    const ToolBoxItem& r = *aItems[n];
    const Rectangle& a = r.aRect;
    // Hidden items and, before the line is found, those with an empty rectangle are stepped over,
    // but nPassed moves past them so the fallback result does too.
    if (!r.IsVisible() || (a.IsEmpty() && !bLine)) {
      nPassed = static_cast<uint16_t>(n + 1);
      continue;
    }
    const int32_t nStartA = bHorz ? a.Left() : a.Top(), nEndA = bHorz ? a.Right() : a.Bottom();
    const int32_t nStartC = bHorz ? a.Top() : a.Left(), nEndC = bHorz ? a.Bottom() : a.Right();
    if (!bLine) {
      if (nEndC < nC) {
        nPassed = static_cast<uint16_t>(n + 1);
        continue;
      }
      bLine = true;
      // The first item that reaches the point sets the line's end. A later item starting at or
      // beyond it, or with an empty rectangle, closes the line, and its index is the drop
      // position.
      nLineEnd = nEndC;
    }
    // Lines overlap by the pixel their buttons do: a later line starts at the line's end.
    if (a.IsEmpty() || nStartC >= nLineEnd) return static_cast<uint16_t>(n);
    if (nStartA > nA) return static_cast<uint16_t>(n);
    if (nEndA > nA) return static_cast<uint16_t>(n + 1);
    nPassed = static_cast<uint16_t>(n + 1);
  }
  return nPassed;
}

void ToolBox::DrawDragSourceFrame(const Rectangle& rRect) {
  if (rRect.IsEmpty()) return;
  const Pen aOldPen = GetPen();
  const Brush aOldBrush = GetFillBrush();
  // Without a pen just the pattern of the four bars shows, inside rRect: for Left 10 the left bar
  // runs from 10 to 12.
  SetPen(Pen(PEN_NULL));
  SetFillBrush(Is3DLook() ? Brush(Color(COL_BUTTONFACE), Color(COL_BLACK), BRUSH_PATTERN2)
                          : Brush(Color(COL_BLACK), Color(COL_WHITE), BRUSH_PATTERN2));
  const int32_t l = rRect.Left(), t = rRect.Top(), r = rRect.Right(), b = rRect.Bottom();
  DrawRect(Rectangle(l, t, r, t + 2));
  DrawRect(Rectangle(l, t, l + 2, b));
  DrawRect(Rectangle(l, b - 2, r, b));
  DrawRect(Rectangle(r - 2, t, r, b));
  SetPen(aOldPen);
  SetFillBrush(aOldBrush);
}

void ToolBox::Customize(const ToolBoxDropInfo&) {}
