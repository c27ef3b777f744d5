/*
 * Runs a drag as one modal loop that polls the mouse and keyboard, for two cases: sizing a
 * floating window by its frame, or moving a docking window. While it runs only a rectangle drawn
 * on the screen follows the pointer; the outcome is applied once, after the loop. For sizing,
 * SizeTracking takes Start first, Follow on each change and Accept last. For docking, StartDocking
 * comes before the loop, Docking decides on each change between docked and floating, and
 * EndDocking gets the final rectangle, or the starting one after a cancel.
 */
#include <algorithm>

#include "app/dockingwindow.h"
#include "app/systemlook.h"
#include "win16.h"

namespace {

// The tracking rectangle's style while the window would dock: a focus rectangle.
constexpr uint16_t kTrackFocus = 1;

// Waits for the next input while the pointer is polled: one input at a time. False when
// nothing can come any more (the wait brought no message and no time passed).
bool WaitForInput() {
  // The low word of the queue status tells only of input that arrived since the queue was last
  // asked, so messages that the polling loop leaves unread don't count again. The tick comparison
  // covers a wait that did last but ended without new input.
  const win16::DWORD nTick = win16::GetTickCount();
  win16::WaitMessage();
  const win16::DWORD nStatus = win16::GetQueueStatus(win16::QS_ALLINPUT);
  return win16::LOWORD(nStatus) != 0 || win16::GetTickCount() != nTick;
}

// The top bit of the key state is set while the key is down, which makes the 16-bit value
// negative.
bool KeyDown(win16::INT nKey) { return win16::GetAsyncKeyState(nKey) < 0; }

// Edges in screen pixels, right and bottom outside.
struct Edges {
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  // A window from 10 to 110 is 100 pixels wide and becomes a Rectangle from 10 to 109, since
  // Rectangle counts its right and bottom edges as inside.
  Rectangle Inclusive() const { return Rectangle(nL, nT, nR - 1, nB - 1); }
};

// The state of one sizing drag. A corner sets two of the side flags, a plain edge one. All sizes
// here are outer sizes, with the frame; only Resizing is given the size without it.
struct SizeTracking {
  FloatingWindow* pWindow = nullptr;
  bool bLeft = false, bRight = false, bTop = false, bBottom = false;
  // Distance from the pointer to each edge at the start, so that an edge doesn't jump to the
  // pointer. With the left edge at 100 and the pointer at 103 it is -3, and a pointer at 90 later
  // asks for an edge at 87.
  int32_t nOffL = 0, nOffT = 0, nOffR = 0, nOffB = 0;
  int32_t nMinW = 0, nMinH = 0, nMaxW = 0, nMaxH = 0;
  int32_t nFrameL = 0, nFrameT = 0, nFrameR = 0, nFrameB = 0;
  Edges aEdges;

  void Start(FloatingWindow& rWindow, uint16_t nHit, const win16::POINT& rPt) {
    pWindow = &rWindow;
    bLeft = nHit == win16::HTLEFT || nHit == win16::HTTOPLEFT || nHit == win16::HTBOTTOMLEFT;
    bRight = nHit == win16::HTRIGHT || nHit == win16::HTTOPRIGHT || nHit == win16::HTBOTTOMRIGHT;
    bTop = nHit == win16::HTTOP || nHit == win16::HTTOPLEFT || nHit == win16::HTTOPRIGHT;
    bBottom =
        nHit == win16::HTBOTTOM || nHit == win16::HTBOTTOMLEFT || nHit == win16::HTBOTTOMRIGHT;
    const uint16_t hWnd = rWindow.GetWindowHandle();
    win16::RECT a;
    win16::GetWindowRect(hWnd, &a);
    aEdges = Edges{a.left, a.top, a.right, a.bottom};
    nOffL = a.left - rPt.x;
    nOffT = a.top - rPt.y;
    nOffR = a.right - rPt.x;
    nOffB = a.bottom - rPt.y;
    rWindow.GetFrameWidths(nFrameL, nFrameT, nFrameR, nFrameB);
    win16::MINMAXINFO aInfo{};
    // Defaults for a window that leaves the structure as it is; the message below lets it put in
    // its own limits.
    aInfo.ptMinTrackSize = {static_cast<win16::INT>(nFrameL + nFrameR + 10),
                            static_cast<win16::INT>(nFrameT + nFrameB)};
    aInfo.ptMaxTrackSize = {win16::GetSystemMetrics(win16::SM_CXSCREEN),
                            win16::GetSystemMetrics(win16::SM_CYSCREEN)};
    win16::SendMessage(hWnd, win16::WM_GETMINMAXINFO, 0, reinterpret_cast<win16::LPARAM>(&aInfo));
    nMinW = aInfo.ptMinTrackSize.x;
    nMinH = aInfo.ptMinTrackSize.y;
    // The maximum is raised to the minimum where needed, because std::clamp in Follow requires its
    // lower bound not to exceed the upper one.
    nMaxW = std::max<int32_t>(aInfo.ptMaxTrackSize.x, nMinW);
    nMaxH = std::max<int32_t>(aInfo.ptMaxTrackSize.y, nMinH);
  }

  void Follow(const win16::POINT& rPt) {
    Edges& e = aEdges;
    // The edge opposite the dragged one stays fixed and the size is clamped, not the position.
    // With the right edge at 300, a minimum width of 50 and a pointer asking for a left edge at
    // 280, the width 20 becomes 50 and the left edge 250.
    if (bLeft) e.nL = e.nR - std::clamp<int32_t>(e.nR - (rPt.x + nOffL), nMinW, nMaxW);
    if (bRight) e.nR = e.nL + std::clamp<int32_t>(rPt.x + nOffR - e.nL, nMinW, nMaxW);
    if (bTop) e.nT = e.nB - std::clamp<int32_t>(e.nB - (rPt.y + nOffT), nMinH, nMaxH);
    if (bBottom) e.nB = e.nT + std::clamp<int32_t>(rPt.y + nOffB - e.nT, nMinH, nMaxH);
    Size aOut(e.nR - e.nL - nFrameL - nFrameR, e.nB - e.nT - nFrameT - nFrameB);
    // The window may correct the size here, for example to whole rows, so the edges are worked out
    // again from aOut afterwards.
    pWindow->Resizing(aOut);
    const int32_t nW = aOut.Width() + nFrameL + nFrameR, nH = aOut.Height() + nFrameT + nFrameB;
    // The corrected size is applied on the dragged side. When only the top or bottom is dragged, a
    // changed width moves the right edge and the left one stays.
    if (bLeft)
      e.nL = e.nR - nW;
    else
      e.nR = e.nL + nW;
    if (bTop)
      e.nT = e.nB - nH;
    else
      e.nB = e.nT + nH;
  }

  void Accept() const {
    win16::SetWindowPos(pWindow->GetWindowHandle(), 0, static_cast<win16::INT>(aEdges.nL),
                        static_cast<win16::INT>(aEdges.nT),
                        static_cast<win16::INT>(aEdges.nR - aEdges.nL),
                        static_cast<win16::INT>(aEdges.nB - aEdges.nT),
                        win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
  }
};

}  // namespace

void TrackFrame(FloatingWindow* pFloating, DockingWindow* pDocking, uint16_t nHitCode) {
  // A docking window takes precedence and needs no hit code. Without one, only the eight frame
  // codes, which follow each other from HTLEFT to HTBOTTOMRIGHT, start a sizing.
  if (!pDocking && (!pFloating || nHitCode < win16::HTLEFT || nHitCode > win16::HTBOTTOMRIGHT))
    return;
  // GetAsyncKeyState reports the physical buttons, so with swapped buttons the main one is the
  // right.
  const win16::INT nButton =
      win16::GetSystemMetrics(win16::SM_SWAPBUTTON) ? win16::VK_RBUTTON : win16::VK_LBUTTON;
  // Keys already down when the tracking starts count only once they were let go.
  bool bEscapeHeld = KeyDown(win16::VK_ESCAPE), bEnterHeld = KeyDown(win16::VK_RETURN);
  win16::POINT aLast;
  win16::GetCursorPos(&aLast);
  bool bLastCtrl = KeyDown(win16::VK_CONTROL);

  SizeTracking aSize;
  Rectangle aRect, aStartRect;
  bool bFloat = false, bStartFloat = false;
  int32_t nFrameL = 0, nFrameT = 0, nFrameR = 0, nFrameB = 0;
  if (!pDocking) {
    aSize.Start(*pFloating, nHitCode, aLast);
    aRect = aSize.aEdges.Inclusive();
  } else {
    bFloat = bStartFloat = pDocking->IsFloatingMode();
    FloatingWindow* pWrapper = pDocking->pWrapper;
    if (bFloat && pWrapper) {
      aRect = Rectangle(pWrapper->GetPosition(), pWrapper->GetSize());
      pWrapper->GetFrameWidths(nFrameL, nFrameT, nFrameR, nFrameB);
    } else {
      // A docked window's position is relative to its dock parent, while the tracking works in
      // screen pixels. The frame widths are fetched for a docked window too, as the drag may turn
      // it into a floating one.
      Window* pParent = pDocking->GetDockParent();
      const Point aPos =
          pParent ? pParent->OutputToScreen(pDocking->GetPosition()) : pDocking->GetPosition();
      aRect = Rectangle(aPos, pDocking->GetSize());
      FloatingWindow::GetFrameWidthsFor(pDocking->GetDockingFlags(), pDocking->Is3DLook(), nFrameL,
                                        nFrameT, nFrameR, nFrameB);
    }
    aStartRect = aRect;
    pDocking->StartDocking();
  }

  BeginScreenTracking();
  auto ShowRect = [&]() {
    ShowScreenTrackRect(aRect, (!pDocking || bFloat) ? TRACK_PATTERNFRAME : kTrackFocus);
  };
  ShowRect();
  bool bAccept = false;
  for (;;) {
    if (!KeyDown(nButton)) {
      bAccept = true;
      break;
    }
    const bool bEscape = KeyDown(win16::VK_ESCAPE), bEnter = KeyDown(win16::VK_RETURN);
    if (bEscape && !bEscapeHeld) break;
    if (bEnter && !bEnterHeld) {
      bAccept = true;
      break;
    }
    bEscapeHeld = bEscapeHeld && bEscape;
    bEnterHeld = bEnterHeld && bEnter;
    win16::POINT aPt;
    win16::GetCursorPos(&aPt);
    const bool bCtrl = KeyDown(win16::VK_CONTROL);
    if (aPt.x != aLast.x || aPt.y != aLast.y || bCtrl != bLastCtrl) {
      if (!pDocking) {
        aSize.Follow(aPt);
        aRect = aSize.aEdges.Inclusive();
      } else {
        // The rectangle moves by the pointer's step since the last round, so it carries on from
        // whatever Docking made of it before.
        aRect.Move(aPt.x - aLast.x, aPt.y - aLast.y);
        // Kept to tell below whether Docking set a rectangle of its own.
        const Rectangle aAsked = aRect;
        pDocking->bControlKey = bCtrl ? 1 : 0;
        const bool bNewFloat = pDocking->Docking(Point(aPt.x, aPt.y), aRect);
        pDocking->bControlKey = 0;
        if (bNewFloat != bFloat) {
          // On the change to floating the rectangle grows by the frame widths: with 4 on each
          // side, 100 to 199 becomes 96 to 203. On the way back it shrinks by them only if Docking
          // left it untouched, since a rectangle it chose is taken as it is.
          if (bNewFloat)
            aRect = Rectangle(aRect.Left() - nFrameL, aRect.Top() - nFrameT,
                              aRect.Right() + nFrameR, aRect.Bottom() + nFrameB);
          else if (aRect == aAsked)
            aRect = Rectangle(aRect.Left() + nFrameL, aRect.Top() + nFrameT,
                              aRect.Right() - nFrameR, aRect.Bottom() - nFrameB);
          bFloat = bNewFloat;
        }
      }
      aLast = aPt;
      bLastCtrl = bCtrl;
      ShowRect();
    }
    // Leaving here keeps bAccept false, so the drag counts as cancelled.
    if (!WaitForInput()) break;
  }
  EndScreenTracking();

  if (!pDocking) {
    if (bAccept) aSize.Accept();
    return;
  }
  if (bAccept) {
    pDocking->EndDocking(aRect, bFloat);
    return;
  }
  // The flag is up only during this call, so that EndDocking can tell a cancel from a drop at the
  // starting place.
  pDocking->bDragCancelled = 1;
  pDocking->EndDocking(aStartRect, bStartFloat);
  pDocking->bDragCancelled = 0;
}

void DockingWindow::MakeTabStop() {
  nLookBits &= static_cast<uint8_t>(~(WL_CONTROLPARENT | WL_OWNNAVIGATION));
  // Before the native window exists only the look bits change; the style bits are set on an
  // existing handle.
  if (const uint16_t hWnd = GetWindowHandle())
    win16::SetWindowLong(
        hWnd, win16::GWL_STYLE,
        win16::GetWindowLong(hWnd, win16::GWL_STYLE) | win16::WS_GROUP | win16::WS_TABSTOP);
}
