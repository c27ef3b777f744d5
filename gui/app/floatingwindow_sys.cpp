/*
 * Gives small tool windows a frame, caption and title buttons of their own and runs their popup
 * mode. FloatingFramePreFilter receives the window's messages first and hands them to the
 * FloatingFrame helpers, which work on the screen rectangles that LayoutCaption computes; these
 * must be laid out afresh before use, since they go stale when the window moves. In popup mode the
 * window captures the mouse and sits on a linked stack in GlobalData: StartPopupMode pushes it,
 * the mouse methods forward events to the children and track a tear-off, and EndPopupMode takes it
 * off and posts the event that leads to OnEndRequest.
 */
#include "app/floatingwindow.h"

#include <algorithm>
#include <new>

#include "app/appevent.h"
#include "app/application.h"
#include "app/dialognav.h"
#include "app/dockingwindow.h"
#include "app/globaldata.h"
#include "app/resourcepart.h"
#include "app/systemlook.h"
#include "app/windowcreate.h"
#include "app/windowdispatch.h"
#include "foundation/foundationdata.h"
#include "foundation/mapmode.h"
#include "kutils/list.h"
#include "win16.h"

// Made by the first StartPopupMode and kept until the window goes, so bActive and not the pointer
// tells whether the mode runs. bCaptionHidden remembers that the caption has to come back at the
// end, and bPressedInside that the left button went down inside the popup or its anchor.
struct PopupModeState {
  int32_t nOffsetX = 0, nOffsetY = 0;  // from the pointer to the window origin while dragged
  Rectangle aAnchor;                   // the opening rectangle, 2 pixels larger on every side
  uint8_t bActive = 0;
  uint8_t bDragging = 0;
  uint8_t bTearOff = 0;
  uint8_t bCaptionHidden = 0;
  uint8_t bPressedInside = 0;
};

namespace {

// A held title button is polled at this interval. PressButton does not capture the mouse, so no
// move or release message comes once the pointer has left the window.
constexpr uint32_t kButtonRepeatMs = 50;
// The flags of the floating window's resource part.
constexpr uint16_t kResMapUnit = 0x0001;
constexpr uint16_t kResRollWidth = 0x0002;
constexpr uint16_t kResRollHeight = 0x0004;
constexpr uint16_t kResRolledUp = 0x0008;
// The application settings' first word: windows open animated.
constexpr uint32_t kSettingsAnimation = 0x0002;

// Left and top belong to the rectangle, right and bottom do not: a button from 100 to 112 holds
// 111 but not 112. A rectangle of four zeros holds no point, which is how a missing button can
// never be hit.
bool InRect(const int16_t* a, int32_t nX, int32_t nY) {
  return nX >= a[0] && nX < a[2] && nY >= a[1] && nY < a[3];
}

void SetRect16(int16_t* a, int32_t nL, int32_t nT, int32_t nR, int32_t nB) {
  a[0] = static_cast<int16_t>(nL);
  a[1] = static_cast<int16_t>(nT);
  a[2] = static_cast<int16_t>(nR);
  a[3] = static_cast<int16_t>(nB);
}

// Each half goes through int16_t to keep its sign: a low word of 0xFFFF is x = -1, a point just
// left of the screen's origin, and not 65535.
Point PointOf(intptr_t lParam) {
  return Point(static_cast<int16_t>(lParam & 0xFFFF),
               static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

void Fill(uint16_t hDC, int32_t nL, int32_t nT, int32_t nR, int32_t nB, uint32_t nColor) {
  // Right and bottom are exclusive, and an empty or reversed area draws nothing, so callers need
  // not check strips that shrink away in a tiny window.
  if (nR <= nL || nB <= nT) return;
  const win16::HBRUSH hBrush = win16::CreateSolidBrush(nColor);
  win16::RECT a{static_cast<win16::INT>(nL), static_cast<win16::INT>(nT),
                static_cast<win16::INT>(nR), static_cast<win16::INT>(nB)};
  win16::FillRect(hDC, &a, hBrush);
  win16::DeleteObject(hBrush);
}

// A one-pixel outline: the top and left in one colour, the bottom and right in another.
void Outline(uint16_t hDC, int32_t nL, int32_t nT, int32_t nR, int32_t nB, uint32_t nTopLeft,
             uint32_t nBottomRight) {
  // The bottom and right lines are drawn last and cover the two shared corners, so the bottom left
  // and top right pixels take nBottomRight.
  Fill(hDC, nL, nT, nR, nT + 1, nTopLeft);
  Fill(hDC, nL, nT, nL + 1, nB, nTopLeft);
  Fill(hDC, nL, nB - 1, nR, nB, nBottomRight);
  Fill(hDC, nR - 1, nT, nR, nB, nBottomRight);
}

// The title buttons are drawn in these fixed colours; the frame and the caption take theirs from
// FoundationData.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kDarkGrey = 0x808080;

}  // namespace

// What the frame handling does to a floating window; a friend, so that the window's bits stay
// its own.
struct FloatingFrame {
  static void Paint(FloatingWindow& w);
  static intptr_t HitTest(FloatingWindow& w, const Point& rPos, bool& rbDefault);
  static void PressButton(FloatingWindow& w, uint8_t nHeld);
  static void FollowButton(FloatingWindow& w, const Point& rPos);
  static void ReleaseButton(FloatingWindow& w, const Point& rPos);
  static void ToggleRollUp(FloatingWindow& w);
};

// ---- Construction ---------------------------------------------------------------------------

FloatingWindow::FloatingWindow(Window* pNewParent, uint16_t nNewStyle)
    : SystemWindow(WindowType::FloatingWindow, pNewParent, nNewStyle) {
  InitFloating(nNewStyle);
}

FloatingWindow::FloatingWindow(Window* pNewParent, const ResourceId& rResId)
    : SystemWindow(WindowType::FloatingWindow, pNewParent, rResId) {
  InitFloating(GetStyle());
  {
    WindowResourcePart aPart(*this);
    uint16_t nFlags = 0, nUnit = MAP_PIXEL, nRollW = 0, nRollH = 0, nRolled = 0;
    // The values follow the flag word in the order of these tests, and one is there just when its
    // flag is set. Reading them in another order would give every later value the wrong meaning.
    if (aPart.Short(nFlags)) {
      if (nFlags & kResMapUnit) aPart.Short(nUnit);
      if (nFlags & kResRollWidth) aPart.Short(nRollW);
      if (nFlags & kResRollHeight) aPart.Short(nRollH);
      // One flag is enough to set the size; the other side then stays 0, and a width of 0 stands
      // for the normal width when rolling up.
      if (nFlags & (kResRollWidth | kResRollHeight))
        SetRollUpOutputSize(WindowResourcePart::ToPixel(static_cast<int16_t>(nRollW),
                                                        static_cast<int16_t>(nRollH), nUnit));
      // Comes after the roll-up size is set, so that RollUp already shrinks to it.
      if ((nFlags & kResRolledUp) && aPart.Short(nRolled) && nRolled) RollUp();
    }
  }
  if (!(GetStyle() & WB_HIDE)) Show();
  // WB_HIDE matters for the first showing alone and is dropped from the style afterwards.
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

// Copies the style into nStyleBits2, which the frame code asks from then on. ShowCaption switches
// kCaption there without touching the style, so the two may differ later.
void FloatingWindow::InitFloating(uint16_t nNewStyle) {
  aButtonTimer.SetTimeout(kButtonRepeatMs);
  aButtonTimer.SetTimeoutHdl(Link::Create<&FloatingWindow::TitleButtonTimeout>(this));
  if (nNewStyle & WB_BORDER) nStyleBits2 |= kBorder;
  if (nNewStyle & WB_MOVEABLE) nStyleBits2 |= kCaption;
  if (nNewStyle & WB_SIZEABLE) nStyleBits2 |= kSizeable;
  if (nNewStyle & WB_ROLLABLE) nStyleBits2 |= kRollButton;
  if (nNewStyle & WB_OWNSIZETRACKING) nStyleBits2 |= kOwnTracking;
  GlobalData* pGlobal = GetGlobalData();
  pFrameWindow = FindFloatingFrame(GetParent());
  // A window whose frame is attached or is not the application's main window gets kOtherFrame: its
  // caption is painted active at all times, and the focus and activation rules for tool windows
  // pass it by. Any other window starts with the main window's active state.
  if (pFrameWindow && ((pFrameWindow->nStateBits & WSB_ATTACHED) ||
                       (pGlobal && pFrameWindow != pGlobal->pAppWindow)))
    nStateBits2 |= kOtherFrame;
  else if (pGlobal)
    SetActiveFlag(pGlobal->bMainActive != 0);
  if (pGlobal) {
    if (!pGlobal->pFloatingList) pGlobal->pFloatingList.reset(new (std::nothrow) List);
    if (pGlobal->pFloatingList) static_cast<void>(pGlobal->pFloatingList->Insert(this));
  }
  // The native frame was made before the window was a floating one: its own frame now.
  if (const uint16_t hWnd = GetWindowHandle())
    win16::SetWindowPos(hWnd, 0, 0, 0, 0, 0,
                        win16::SWP_FRAMECHANGED | win16::SWP_NOMOVE | win16::SWP_NOSIZE |
                            win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
}

FloatingWindow::~FloatingWindow() {
  GlobalData* pGlobal = GetGlobalData();
  // The window may go in the middle of a popup or a drag, so the screen tracking and the mouse
  // capture are given back here; EndPopupMode is not called and no end request goes out.
  if (pPopupState) {
    if (pPopupState->bDragging) EndScreenTracking();
    if (IsMouseCaptured()) ReleaseMouse();
  }
  pPopupState.reset();
  // A posted end request must not reach a window that is gone.
  if (pEndEvent) Application::RemoveUserEvent(pEndEvent);
  pEndEvent = nullptr;
  if (pGlobal) {
    if (pGlobal->pFloatingList) pGlobal->pFloatingList->Remove(static_cast<const void*>(this));
    // Takes the window out of the popup stack wherever it stands. pp is the address of the link
    // that leads to the current entry, so the head in GlobalData and a link inside another popup
    // are changed in the same way.
    for (Window** pp = &pGlobal->pFloatingPopup; *pp;) {
      auto* p = static_cast<FloatingWindow*>(*pp);
      if (p == this) {
        *pp = pNextPopup;
        break;
      }
      pp = &p->pNextPopup;
    }
  }
  aButtonTimer.Stop();
}

// ---- Virtual operations -----------------------------------------------------------------------

Size FloatingWindow::GetOutputSizePixel() const {
  // Rolled up without a size of its own, the window still reports the output size it had before,
  // so that code laying out the contents does not see the collapsed height. With a roll-up size
  // set, the real size is reported.
  if (IsRolledUp() && !aRollUpOutSize.Width() && !aRollUpOutSize.Height()) return aNormalOutSize;
  return Window::GetOutputSizePixel();
}

void FloatingWindow::Tracking(const TrackingEvent& rEvent) { (void)rEvent; }

int32_t FloatingWindow::Notify(NotifyEvent& rEvent) { return Window::Notify(rEvent); }

void FloatingWindow::OnTitleButton() {}

int32_t FloatingWindow::OnEndRequest() { return aPopupEndHdl.Call(this); }

void FloatingWindow::Resizing(Size& rSize) { (void)rSize; }

// ---- Frame geometry ---------------------------------------------------------------------------

void FloatingWindow::GetFrameWidthsFor(uint16_t nFrameStyle, bool b3DLook, int32_t& rLeft,
                                       int32_t& rTop, int32_t& rRight, int32_t& rBottom) {
  // The caption height is added to the top alone. With a 3D frame of 4 and a small caption of 14,
  // left, right and bottom come to 4 and the top to 18. Without border and caption, nBorderY
  // serves for both directions.
  const SystemLook& rLook = GetSystemLook();
  int32_t nX = rLook.nBorderY, nY = rLook.nBorderY;
  if (nFrameStyle & (WB_BORDER | WB_MOVEABLE)) {
    nX = b3DLook ? rLook.nFloatFrameX : rLook.nBorderX;
    nY = b3DLook ? rLook.nFloatFrameY : rLook.nBorderY;
  }
  rLeft = rRight = nX;
  rTop = rBottom = nY;
  if (nFrameStyle & WB_MOVEABLE) rTop += rLook.nSmallCaptionHeight;
}

void FloatingWindow::GetFrameWidths(int32_t& rLeft, int32_t& rTop, int32_t& rRight,
                                    int32_t& rBottom) const {
  // The style is put together from the window's own bits, because a caption hidden by ShowCaption
  // must not be counted in the top width.
  const uint16_t nFrameStyle = static_cast<uint16_t>(((nStyleBits2 & kBorder) ? WB_BORDER : 0) |
                                                     (HasCaption() ? WB_MOVEABLE : 0));
  GetFrameWidthsFor(nFrameStyle, Is3DLook(), rLeft, rTop, rRight, rBottom);
}

Size FloatingWindow::OuterSizeFor(const Size& rOutSize) const {
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  GetFrameWidths(nL, nT, nR, nB);
  return Size(rOutSize.Width() + nL + nR, rOutSize.Height() + nT + nB);
}

void FloatingWindow::LayoutCaption() {
  const uint16_t hWnd = GetWindowHandle();
  if (!hWnd) return;
  win16::RECT a;
  win16::GetWindowRect(hWnd, &a);
  SetRect16(aWindowRect, a.left, a.top, a.right, a.bottom);
  // Cleared before anything else is decided: painting, hit testing and button tracking take an
  // empty rectangle to mean that there is no such part.
  SetRect16(aCaptionRect, 0, 0, 0, 0);
  SetRect16(aCloseRect, 0, 0, 0, 0);
  SetRect16(aRollRect, 0, 0, 0, 0);
  if (!HasCaption()) return;
  const SystemLook& rLook = GetSystemLook();
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  GetFrameWidths(nL, nT, nR, nB);
  const int32_t nTop = a.top + nB;  // the border above the caption is as wide as the one below
  const int32_t nCaptionH = rLook.nSmallCaptionHeight;
  SetRect16(aCaptionRect, a.left + nL, nTop, a.right - nR, nTop + nCaptionH);
  const int32_t nButtonW = rLook.nTitleButtonX, nButtonH = rLook.nTitleButtonY;
  // Centres the buttons in the caption: with a caption 14 high and buttons 10 high they start 2
  // pixels below its top.
  const int32_t nButtonTop = nTop + (nCaptionH - nButtonH) / 2;
  if (IsCloseable())
    SetRect16(aCloseRect, aCaptionRect[0], nButtonTop, aCaptionRect[0] + nButtonW,
              nButtonTop + nButtonH);
  if (nStyleBits2 & kRollButton)
    SetRect16(aRollRect, aCaptionRect[2] - nButtonW, nButtonTop, aCaptionRect[2],
              nButtonTop + nButtonH);
}

// ---- Roll-up ----------------------------------------------------------------------------------

void FloatingWindow::RollUp() {
  if (IsRolledUp()) return;
  // While kOwnSizing is set, RollDownBeforeResize leaves the window alone. Without it the
  // SetOutputSize below could roll the window down again, as kRolledUp is already set by then.
  nStyleBits2 |= kOwnSizing;
  aNormalSize = GetSize();
  // Both sizes are taken before kRolledUp is set: the outer one for RollDown to restore, the
  // output one for GetOutputSizePixel and for a roll-up width of 0.
  aNormalOutSize = Window::GetOutputSizePixel();
  nStateBits2 |= kRolledUp;
  Size aRolled = aRollUpOutSize;
  // A height of 0 is left as it is and gives a window of frame and caption alone: a normal output
  // size of 200 by 150 with no roll-up size becomes 200 by 0.
  if (!aRolled.Width()) aRolled.Width() = aNormalOutSize.Width();
  SetOutputSize(aRolled);
  nStyleBits2 &= static_cast<uint8_t>(~kOwnSizing);
}

void FloatingWindow::RollDown() {
  if (!IsRolledUp()) return;
  // The bit goes first, so the window counts as normal by the time SetSize runs.
  nStateBits2 &= static_cast<uint8_t>(~kRolledUp);
  nStyleBits2 |= kOwnSizing;
  SetSize(aNormalSize);
  nStyleBits2 &= static_cast<uint8_t>(~kOwnSizing);
}

void FloatingWindow::SetRollUpOutputSize(const Size& rSize) {
  aRollUpOutSize = rSize;
  // On a window that is not rolled up the size is just kept for the next RollUp; on a rolled-up
  // one it takes effect at once, with the same rule for a width of 0.
  if (!IsRolledUp()) return;
  Size aRolled = aRollUpOutSize;
  if (!aRolled.Width()) aRolled.Width() = aNormalOutSize.Width();
  nStyleBits2 |= kOwnSizing;
  SetOutputSize(aRolled);
  nStyleBits2 &= static_cast<uint8_t>(~kOwnSizing);
}

void RollDownBeforeResize(Window& rWindow) {
  if (!(rWindow.GetKindFlags() & WK_FLOATING)) return;
  auto* p = dynamic_cast<FloatingWindow*>(&rWindow);
  // Sizing done by the roll-up code itself carries kOwnSizing and passes. Any other sizing first
  // restores the normal size, so that the new size is not applied to the collapsed window.
  if (p && p->IsRolledUp() && !(p->nStyleBits2 & FloatingWindow::kOwnSizing)) p->RollDown();
}

void FloatingWindow::ShowCaption(bool bShow) {
  if (bShow == HasCaption()) return;
  // The output size is read before the caption bit changes and set again after it, so the contents
  // keep their size while the outer window grows or shrinks by the caption height.
  const Size aOut = Window::GetOutputSizePixel();
  if (bShow)
    nStyleBits2 |= kCaption;
  else
    nStyleBits2 &= static_cast<uint8_t>(~kCaption);
  SetOutputSize(aOut);
  const uint16_t hWnd = GetWindowHandle();
  if (!hWnd) return;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which FloatingFramePreFilter answers
  // with the new frame widths.
  win16::SetWindowPos(hWnd, 0, 0, 0, 0, 0,
                      win16::SWP_FRAMECHANGED | win16::SWP_NOMOVE | win16::SWP_NOSIZE |
                          win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
  win16::RECT aClient;
  win16::GetClientRect(hWnd, &aClient);
  // The client size is reported by hand, so that the window handles it like a real sizing; on its
  // way through FloatingFramePreFilter the message also lays out the caption again.
  win16::SendMessage(
      hWnd, win16::WM_SIZE, win16::SIZE_RESTORED,
      win16::MAKELONG(static_cast<uint16_t>(aClient.right), static_cast<uint16_t>(aClient.bottom)));
}

// ---- Title buttons ----------------------------------------------------------------------------

int32_t FloatingWindow::TitleButtonTimeout(Timer* pTimer) {
  (void)pTimer;
  // The tick is turned into a message, so FloatingFramePreFilter does the polling beside the other
  // frame messages.
  if (const uint16_t hWnd = GetWindowHandle()) win16::SendMessage(hWnd, kTitleButtonMessage, 0, 0);
  return 0;
}

void FloatingFrame::PressButton(FloatingWindow& w, uint8_t nHeld) {
  win16::SetActiveWindow(w.GetWindowHandle());
  // The pressed bit is the held bit shifted left by one: 0x02 gives 0x04 for the close button,
  // 0x20 gives 0x40 for the roll-up button. The bit values must keep this spacing.
  w.nStateBits2 |= static_cast<uint8_t>(nHeld | (nHeld << 1));
  w.aButtonTimer.Start();
  Paint(w);
}

void FloatingFrame::FollowButton(FloatingWindow& w, const Point& rPos) {
  // The held bit stays until the release, while the pressed bit follows the pointer in and out of
  // the button. Comparing with the old bits avoids a repaint on moves that change nothing.
  const uint8_t nOld = w.nStateBits2;
  if (w.nStateBits2 & FloatingWindow::kCloseHeld) {
    if (InRect(w.aCloseRect, rPos.X(), rPos.Y()))
      w.nStateBits2 |= FloatingWindow::kClosePressed;
    else
      w.nStateBits2 &= static_cast<uint8_t>(~FloatingWindow::kClosePressed);
  }
  if (w.nStateBits2 & FloatingWindow::kRollHeld) {
    if (InRect(w.aRollRect, rPos.X(), rPos.Y()))
      w.nStateBits2 |= FloatingWindow::kRollPressed;
    else
      w.nStateBits2 &= static_cast<uint8_t>(~FloatingWindow::kRollPressed);
  }
  if (nOld != w.nStateBits2) Paint(w);
}

void FloatingFrame::ToggleRollUp(FloatingWindow& w) {
  if (w.IsRolledUp())
    w.RollDown();
  else
    w.RollUp();
  w.OnTitleButton();
}

void FloatingFrame::ReleaseButton(FloatingWindow& w, const Point& rPos) {
  // The bits are saved and cleared before any action, so the button is painted released and the
  // timer stopped when the action runs. A release outside the button that was pressed does nothing
  // more. WM_CLOSE is posted, not sent, so this call has finished with the window before closing
  // begins.
  const uint8_t nHeld = w.nStateBits2;
  w.nStateBits2 &=
      static_cast<uint8_t>(~(FloatingWindow::kCloseHeld | FloatingWindow::kClosePressed |
                             FloatingWindow::kRollHeld | FloatingWindow::kRollPressed));
  w.aButtonTimer.Stop();
  Paint(w);
  if ((nHeld & FloatingWindow::kCloseHeld) && InRect(w.aCloseRect, rPos.X(), rPos.Y()))
    win16::PostMessage(w.GetWindowHandle(), win16::WM_CLOSE, 0, 0);
  else if ((nHeld & FloatingWindow::kRollHeld) && InRect(w.aRollRect, rPos.X(), rPos.Y()))
    ToggleRollUp(w);
}

// ---- Hit test and painting --------------------------------------------------------------------

intptr_t FloatingFrame::HitTest(FloatingWindow& w, const Point& rPos, bool& rbDefault) {
  rbDefault = false;
  w.LayoutCaption();
  // While a button is held, or without a caption, the whole window answers as plain border, so
  // neither moving nor sizing can start from a hit.
  if ((w.nStateBits2 & (FloatingWindow::kCloseHeld | FloatingWindow::kRollHeld)) || !w.HasCaption())
    return win16::HTBORDER;
  const int32_t nX = rPos.X(), nY = rPos.Y();
  if (!InRect(w.aWindowRect, nX, nY)) {
    rbDefault = true;
    return 0;
  }
  // Title buttons lie inside the caption, so they are tested before it. They answer HTBORDER, and
  // WM_NCLBUTTONDOWN looks up in the rectangles which button was meant.
  if (InRect(w.aCloseRect, nX, nY) || InRect(w.aRollRect, nX, nY)) return win16::HTBORDER;
  if (InRect(w.aCaptionRect, nX, nY)) return win16::HTCAPTION;
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  w.GetFrameWidths(nL, nT, nR, nB);
  const int16_t* a = w.aWindowRect;
  if (nX >= a[0] + nL && nX < a[2] - nR && nY >= a[1] + nT && nY < a[3] - nB)
    return win16::HTCLIENT;
  // A rolled-up window cannot be sized by its border, even when it is sizeable.
  if (!(w.nStyleBits2 & FloatingWindow::kSizeable) || w.IsRolledUp()) return win16::HTBORDER;
  const SystemLook& rLook = GetSystemLook();
  // Near the top and bottom edges the corner widths decide between edge and corner. In a window
  // 200 by 100 at the origin with corners of 12, the point (195, 5) lies at or beyond 188 and
  // above 12, so it is the top right corner; (2, 50) is the left edge.
  const bool bLeft = nX < a[0] + rLook.nCornerX, bRight = nX >= a[2] - rLook.nCornerX;
  if (nY < a[1] + rLook.nCornerY)
    return bLeft ? win16::HTTOPLEFT : bRight ? win16::HTTOPRIGHT : win16::HTTOP;
  if (nY >= a[3] - rLook.nCornerY)
    return bLeft ? win16::HTBOTTOMLEFT : bRight ? win16::HTBOTTOMRIGHT : win16::HTBOTTOM;
  return nX < a[0] + rLook.nCornerX ? win16::HTLEFT : win16::HTRIGHT;
}

void FloatingFrame::Paint(FloatingWindow& w) {
  const uint16_t hWnd = w.GetWindowHandle();
  const FoundationData* pColors = GetFoundationData();
  const GlobalData* pGlobal = GetGlobalData();
  if (!hWnd || !pColors || !pGlobal || !win16::IsWindowVisible(hWnd)) return;
  // The layout is in screen coordinates, but the window DC has its origin at the window's top left
  // corner, so aW[0] and aW[1] are subtracted from every rectangle drawn below.
  w.LayoutCaption();
  const uint16_t hDC = win16::GetWindowDC(hWnd);
  if (!hDC) return;
  const int16_t* aW = w.aWindowRect;
  // Window DC coordinates.
  const int32_t nW = aW[2] - aW[0], nH = aW[3] - aW[1];
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  w.GetFrameWidths(nL, nT, nR, nB);
  if (w.Is3DLook() && (w.nStyleBits2 & (FloatingWindow::kBorder | FloatingWindow::kCaption))) {
    // Four strips, top and bottom in full width and the sides between them, leave the client area
    // untouched.
    Fill(hDC, 0, 0, nW, nT, pColors->nFaceColor);
    Fill(hDC, 0, nH - nB, nW, nH, pColors->nFaceColor);
    Fill(hDC, 0, nT, nL, nH - nB, pColors->nFaceColor);
    Fill(hDC, nW - nR, nT, nW, nH - nB, pColors->nFaceColor);
    Outline(hDC, 0, 0, nW, nH, pColors->nFrameColor, pColors->nFrameColor);
    Outline(hDC, 1, 1, nW - 1, nH - 1, pColors->nHighlightColor, pColors->nShadowColor);
  } else {
    Outline(hDC, 0, 0, nW, nH, pColors->nFrameColor, pColors->nFrameColor);
  }
  if (w.HasCaption()) {
    const int32_t cL = w.aCaptionRect[0] - aW[0], cT = w.aCaptionRect[1] - aW[1];
    const int32_t cR = w.aCaptionRect[2] - aW[0], cB = w.aCaptionRect[3] - aW[1];
    const bool bOther = (w.nStateBits2 & FloatingWindow::kOtherFrame) != 0;
    // This covers the caption's background. The text colour below does not ask IsActive, so a
    // window that is active by itself gets the active background with the inactive text colour
    // while the main window is inactive.
    const bool bActive = pGlobal->bMainActive || w.IsActive() || bOther;
    Fill(hDC, cL, cT, cR, cB,
         bActive ? pColors->nActiveCaptionColor : pColors->nInactiveCaptionColor);
    Fill(hDC, cL, cB - 1, cR, cB, pColors->nShadowColor);
    Fill(hDC, cR - 1, cT, cR, cB, pColors->nShadowColor);
    String aText = w.GetText();
    // Takes each '~' out before the text is measured and drawn. The search goes on at the same
    // index, because the erase has moved the next character there.
    for (uint16_t n = aText.Search('~'); n != STRING_NOTFOUND; n = aText.Search('~', n))
      aText.Erase(n, 1);
    if (aText.Len()) {
      const win16::HFONT hFont =
          win16::CreateFont(11, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 32, "Small Fonts");
      const win16::HGDIOBJ hOldFont = hFont ? win16::SelectObject(hDC, hFont) : 0;
      win16::SetTextColor(hDC, (pGlobal->bMainActive || bOther)
                                   ? pColors->nCaptionTextColor
                                   : pColors->nInactiveCaptionTextColor);
      win16::SetBkMode(hDC, win16::TRANSPARENT);
      // The text is centred between the buttons; where a button is missing, the caption's own edge
      // takes its place.
      const int32_t nFrom = w.aCloseRect[2] > w.aCloseRect[0] ? w.aCloseRect[2] - aW[0] : cL;
      const int32_t nTo = w.aRollRect[2] > w.aRollRect[0] ? w.aRollRect[0] - aW[0] : cR;
      const win16::DWORD nExtent = win16::GetTextExtent(hDC, aText.GetStr(), aText.Len());
      const int32_t nTextW = win16::LOWORD(nExtent), nTextH = win16::HIWORD(nExtent);
      // With room from 20 to 120, a text 60 wide starts at 40. One 200 wide would start at -30 and
      // is held at the caption's left edge instead, so that its beginning stays visible.
      const int32_t nX = std::max(nFrom + (nTo - nFrom - nTextW) / 2, cL);
      const int32_t nY = cT + (cB - cT - nTextH) / 2;
      win16::TextOut(hDC, static_cast<win16::INT>(nX), static_cast<win16::INT>(nY), aText.GetStr(),
                     aText.Len());
      // The old font goes back into the DC first, since a font must not be deleted while it is
      // selected.
      if (hOldFont) win16::SelectObject(hDC, hOldFont);
      if (hFont) win16::DeleteObject(hFont);
    }
    if (w.aCloseRect[2] > w.aCloseRect[0]) {
      const int32_t bL = w.aCloseRect[0] - aW[0], bT = w.aCloseRect[1] - aW[1];
      const int32_t bR = w.aCloseRect[2] - aW[0], bB = w.aCloseRect[3] - aW[1];
      const bool bPressed = (w.nStateBits2 & FloatingWindow::kClosePressed) != 0;
      Fill(hDC, bL, bT, bR, bB, bPressed ? kDarkGrey : kLightGrey);
      // A white bar outlined in black with a grey shadow.
      const int32_t nMidY = (bT + bB) / 2;
      // The three bars overlap and their order counts: the grey one lies a pixel to the right and
      // below, the black one covers most of it, and the white one fills the black one's middle.
      Fill(hDC, bL + 3, nMidY, bR - 2, nMidY + 3, kDarkGrey);
      Fill(hDC, bL + 2, nMidY - 1, bR - 3, nMidY + 2, kBlack);
      Fill(hDC, bL + 3, nMidY, bR - 4, nMidY + 1, kWhite);
    }
    if (w.aRollRect[2] > w.aRollRect[0]) {
      const int32_t bL = w.aRollRect[0] - aW[0], bT = w.aRollRect[1] - aW[1];
      const int32_t bR = w.aRollRect[2] - aW[0], bB = w.aRollRect[3] - aW[1];
      const bool bPressed = (w.nStateBits2 & FloatingWindow::kRollPressed) != 0;
      Fill(hDC, bL, bT, bR, bB, kLightGrey);
      // Swapping the light and the dark edge makes the button look pushed in.
      Outline(hDC, bL, bT, bR, bB, bPressed ? kDarkGrey : kWhite, bPressed ? kWhite : kDarkGrey);
      // The symbol: a black-outlined bar near the bottom while rolled up, near the top else.
      const int32_t nSymT = w.IsRolledUp() ? bB - 6 : bT + 3;
      Fill(hDC, bL + 3, nSymT, bR - 3, nSymT + 3, kBlack);
      Fill(hDC, bL + 4, nSymT + 1, bR - 4, nSymT + 2, kWhite);
    }
  }
  win16::ReleaseDC(hWnd, hDC);
}

// ---- Popup mode -------------------------------------------------------------------------------

namespace {

enum class Side { Below, Above, Left, Right };

// Right and Bottom are the last pixels inside the anchor, hence the + 1. For an anchor with top 50
// and bottom 69 and a popup 120 high, Below starts at y = 70 and Above at y = -70. An empty anchor
// has no right edge to go by, so its left one is used.
Point PlaceAt(Side e, const Rectangle& rAnchor, const Size& rSize) {
  switch (e) {
    case Side::Below: return Point(rAnchor.Left(), rAnchor.Bottom() + 1);
    case Side::Above: return Point(rAnchor.Left(), rAnchor.Top() - rSize.Height());
    case Side::Left: return Point(rAnchor.Left() - rSize.Width(), rAnchor.Top());
    case Side::Right:
      return Point((rAnchor.IsEmpty() ? rAnchor.Left() : rAnchor.Right() + 1), rAnchor.Top());
  }
  return rAnchor.TopLeft();
}

// Looks just in the direction in which the popup opens; StartPopupMode corrects the other
// direction by clamping. With a work area ending at 600, a popup 120 high placed below at y = 500
// would end at 620 and does not fit.
bool Fits(Side e, const Point& rPos, const Size& rSize, const int16_t* aWork) {
  switch (e) {
    case Side::Below: return rPos.Y() + rSize.Height() <= aWork[3];
    case Side::Above: return rPos.Y() >= aWork[1];
    case Side::Left: return rPos.X() >= aWork[0];
    case Side::Right: return rPos.X() + rSize.Width() <= aWork[2];
  }
  return true;
}

}  // namespace

void FloatingWindow::StartPopupMode(const Rectangle& rAnchor, uint16_t nFlags) {
  GlobalData* pGlobal = GetGlobalData();
  Hide();
  RollDown();
  if (!pPopupState) pPopupState.reset(new (std::nothrow) PopupModeState);
  if (!pPopupState) return;
  PopupModeState& st = *pPopupState;
  // The caption goes before GetSize is called, so the popup is placed by the size it will really
  // have. RollDown has to come earlier still, for the same reason.
  if (HasCaption()) {
    ShowCaption(false);
    st.bCaptionHidden = 1;
  }
  const Size aSize = GetSize();
  // The sides are tried in order; the fifth entry repeats the preferred side as the fallback when
  // none of the four fits.
  Side aSides[5] = {Side::Below, Side::Above, Side::Right, Side::Left, Side::Below};
  if (nFlags & POPUP_LEFT) {
    const Side a[5] = {Side::Left, Side::Right, Side::Above, Side::Below, Side::Left};
    std::copy(a, a + 5, aSides);
  } else if (nFlags & POPUP_RIGHT) {
    const Side a[5] = {Side::Right, Side::Left, Side::Above, Side::Below, Side::Right};
    std::copy(a, a + 5, aSides);
  } else if (nFlags & POPUP_UP) {
    const Side a[5] = {Side::Above, Side::Below, Side::Right, Side::Left, Side::Above};
    std::copy(a, a + 5, aSides);
  }
  const SystemLook& rLook = GetSystemLook();
  int16_t aWork[4];
  for (int i = 0; i < 4; ++i) aWork[i] = static_cast<int16_t>(rLook.aWorkArea[i]);
  const bool bNoArrange = (nFlags & POPUP_NOAUTOARRANGE) != 0;
  Side eSide = aSides[4];
  Point aPos = PlaceAt(eSide, rAnchor, aSize);
  // POPUP_NOAUTOARRANGE starts at the fifth entry, which is taken without a test. Otherwise the
  // first side that fits wins: with no room below but enough above, the default order stops at i =
  // 1.
  for (int i = bNoArrange ? 4 : 0; i < 5; ++i) {
    const Point a = PlaceAt(aSides[i], rAnchor, aSize);
    if (i == 4 || Fits(aSides[i], a, aSize, aWork)) {
      eSide = aSides[i];
      aPos = a;
      break;
    }
  }
  const bool bSideways = eSide == Side::Left || eSide == Side::Right;
  bool bClamped = false;
  // Across the opening direction the popup is moved to line up with the anchor's far edge, but not
  // past the work area's start. With a work area ending at 800, an anchor from 700 to 759 and a
  // popup 150 wide, 700 + 150 is too far, so it goes to 759 + 1 - 150 = 610.
  if (!bNoArrange) {
    if (bSideways) {
      if (aPos.Y() + aSize.Height() > aWork[3]) {
        aPos.Y() = std::max<int32_t>(rAnchor.Bottom() + 1 - aSize.Height(), aWork[1]);
        bClamped = true;
      }
    } else if (aPos.X() + aSize.Width() > aWork[2]) {
      aPos.X() = std::max<int32_t>(rAnchor.Right() + 1 - aSize.Width(), aWork[0]);
      bClamped = true;
    }
  }
  SetPosition(aPos);
  // IsInsidePopup counts this widened anchor as part of the popup, so small slips of the pointer
  // around it neither close the popup nor start a tear-off.
  st.aAnchor =
      Rectangle(rAnchor.Left() - 2, rAnchor.Top() - 2, rAnchor.Right() + 2, rAnchor.Bottom() + 2);
  // The state object may have served an earlier popup, so its flags and the window's result bits
  // are all set anew.
  st.bActive = 1;
  st.bDragging = 0;
  st.bPressedInside = 0;
  st.bTearOff = (nFlags & POPUP_ALLOWTEAROFF) ? 1 : 0;
  nStyleBits2 |= kPopupMode;
  nStyleBits2 &= static_cast<uint8_t>(~kCancelled);
  nExtraBits &= static_cast<uint8_t>(~kTornOff);
  const uint32_t* pSettings = Application::GetSettings();
  if (pSettings && (pSettings[0] & kSettingsAnimation) && !(nFlags & POPUP_NOANIMATION)) {
    // The window grows away from the anchor and, across it, from the side it lies against.
    uint16_t nEdges = eSide == Side::Below   ? ZOOM_FROM_TOP
                      : eSide == Side::Above ? ZOOM_FROM_BOTTOM
                      : eSide == Side::Left  ? ZOOM_FROM_RIGHT
                                             : ZOOM_FROM_LEFT;
    // The second edge follows the clamping: a popup moved back to the anchor's far edge grows from
    // the right or the bottom, otherwise from the left or the top.
    if (!(nFlags & POPUP_NOCROSSZOOM))
      nEdges |= bSideways ? (bClamped ? ZOOM_FROM_BOTTOM : ZOOM_FROM_TOP)
                          : (bClamped ? ZOOM_FROM_RIGHT : ZOOM_FROM_LEFT);
    ZoomWindow(*this, nEdges);
  }
  Show();
  // From here on mouse events come to this window wherever the pointer is, which is how a click
  // elsewhere can close the popup.
  CaptureMouse();
  if (pGlobal) {
    // The newest popup becomes the head of the stack, with the one below it in pNextPopup.
    pNextPopup = pGlobal->pFloatingPopup;
    pGlobal->pFloatingPopup = this;
  }
}

void FloatingWindow::StartPopupModeFromToolBox(PopupAnchor& rToolBox, uint16_t nFlags) {
  const uint16_t nId = rToolBox.GetCurItemId();
  if (!nId) return;
  // The tool box lets go of the mouse before the popup captures it, while the item stays drawn
  // pressed until EndPopupMode calls StopItemTracking(false).
  rToolBox.StopItemTracking(true);
  Window& rBox = rToolBox.GetAnchorWindow();
  const Rectangle aItem = rToolBox.GetItemRect(nId);
  const Point aTopLeft = rBox.OutputToScreen(aItem.TopLeft());
  const Rectangle aAnchor(aTopLeft, aItem.GetSize());
  constexpr uint16_t kSides =
      POPUP_DOWN | POPUP_UP | POPUP_LEFT | POPUP_RIGHT | POPUP_NOAUTOARRANGE;
  // A side named by the caller, or POPUP_NOAUTOARRANGE, is kept. Otherwise a horizontal tool box
  // opens down when it floats or its alignment is 1, else up; a vertical one opens right for
  // alignment 0, else left.
  if (!(nFlags & kSides)) {
    if (rToolBox.IsHorizontal())
      nFlags |= (rToolBox.IsFloatingMode() || rToolBox.GetAlign() == 1) ? POPUP_DOWN : POPUP_UP;
    else
      nFlags |= rToolBox.GetAlign() != 0 ? POPUP_LEFT : POPUP_RIGHT;
  }
  StartPopupMode(aAnchor, nFlags);
  pOpeningToolBox = &rToolBox;
}

void FloatingWindow::EndPopupMode(uint16_t nFlags) {
  // A second call after the mode has ended does nothing. After a call with POPUPEND_NOENDREQUEST
  // bActive is still set, so a later call can finish the mode and post the request.
  if (!pPopupState || !pPopupState->bActive) return;
  GlobalData* pGlobal = GetGlobalData();
  PopupModeState& st = *pPopupState;
  // The popups opened above this one end first.
  while (pGlobal && pGlobal->pFloatingPopup && pGlobal->pFloatingPopup != this) {
    auto* pTop = static_cast<FloatingWindow*>(pGlobal->pFloatingPopup);
    bool bOnStack = false;
    // Popups are ended from the top just when this one really is on the stack; otherwise unrelated
    // popups would be closed in the search for it.
    for (Window* p = pTop; p; p = static_cast<FloatingWindow*>(p)->pNextPopup)
      bOnStack |= p == this;
    if (!bOnStack) break;
    pTop->EndPopupMode(POPUPEND_CANCEL | POPUPEND_KEEPSTACK);
    // An EndPopupMode that returns at once, because its popup is no longer active, leaves the
    // entry at the head. It is taken off here, or the loop would not move on.
    if (pGlobal->pFloatingPopup == pTop) pGlobal->pFloatingPopup = pTop->pNextPopup;
  }
  if (pGlobal && pGlobal->pFloatingPopup == this) pGlobal->pFloatingPopup = pNextPopup;
  pNextPopup = nullptr;
  StopPopupDrag();
  // A tear-off counts only if StartPopupMode allowed it; the window then stays visible. In the
  // other cases it is hidden before the caption comes back below, so that change is not seen.
  if ((nFlags & POPUPEND_TEAROFF) && st.bTearOff)
    nExtraBits |= kTornOff;
  else
    Hide();
  if (nFlags & POPUPEND_CANCEL)
    nStyleBits2 |= kCancelled;
  else
    nStyleBits2 &= static_cast<uint8_t>(~kCancelled);
  if (st.bCaptionHidden) {
    st.bCaptionHidden = 0;
    ShowCaption(true);
  }
  if (IsMouseCaptured()) ReleaseMouse();
  if (pOpeningToolBox) {
    PopupAnchor* pBox = pOpeningToolBox;
    // Cleared before the call, so that an end started from within StopItemTracking does not reach
    // the tool box a second time.
    pOpeningToolBox = nullptr;
    pBox->StopItemTracking(false);
  }
  if (!(nFlags & POPUPEND_NOENDREQUEST)) {
    // bActive ends the mouse handling at once, but kPopupMode stays set until the posted event
    // arrives, so IsInPopupMode is still true in between. A request already waiting is replaced,
    // which leaves one at most.
    st.bActive = 0;
    if (pEndEvent) Application::RemoveUserEvent(pEndEvent);
    pEndEvent =
        Application::PostUserEventLink(Link::Create<&FloatingWindow::PopupEndEvent>(this), 0);
  }
  // The popups that were open below this one end too, as cancelled. POPUPEND_KEEPSTACK in the
  // inner calls leaves the walk down the stack to this loop.
  if (!(nFlags & POPUPEND_KEEPSTACK))
    while (pGlobal && pGlobal->pFloatingPopup) {
      auto* pTop = static_cast<FloatingWindow*>(pGlobal->pFloatingPopup);
      pTop->EndPopupMode(POPUPEND_CANCEL | POPUPEND_KEEPSTACK);
      if (pGlobal->pFloatingPopup == pTop) pGlobal->pFloatingPopup = pTop->pNextPopup;
    }
}

int32_t FloatingWindow::PopupEndEvent(void* pData) {
  (void)pData;
  // The event has been delivered, so it is forgotten first and the destructor will not try to
  // remove it. OnEndRequest runs last, and nothing of the window is used after it.
  pEndEvent = nullptr;
  nStyleBits2 &= static_cast<uint8_t>(~kPopupMode);
  return OnEndRequest();
}

bool FloatingWindow::IsInsidePopup(const Point& rScreen) const {
  if (pPopupState && pPopupState->aAnchor.IsInside(rScreen)) return true;
  return Rectangle(GetPosition(), GetSize()).IsInside(rScreen);
}

void FloatingWindow::StopPopupDrag() {
  // The flag makes sure that EndScreenTracking is called once for the BeginScreenTracking in
  // MouseMove, however the drag ends.
  if (!pPopupState || !pPopupState->bDragging) return;
  pPopupState->bDragging = 0;
  EndScreenTracking();
}

void FloatingWindow::ShowPopupDragRect(const Point& rScreen) {
  const Point aPos(rScreen.X() + pPopupState->nOffsetX, rScreen.Y() + pPopupState->nOffsetY);
  ShowScreenTrackRect(Rectangle(aPos, GetSize()), TRACK_PATTERNFRAME);
}

void FloatingWindow::PassToChildren(const MouseEvent& rEvent, uint16_t nWhat) {
  // The popup holds the mouse, so Windows sends its children nothing. Each child with a window
  // handle gets its own copy of the event in its own coordinates, whether or not the pointer is
  // over it, and must judge the position itself.
  const Point aScreen = OutputToScreen(rEvent.aPos);
  // The count is asked again in each round, as a child's handler may change the number of
  // children.
  for (uint16_t n = 0; n < GetChildCount(); ++n) {
    Window* pChild = GetChild(n);
    if (!pChild || !pChild->GetWindowHandle()) continue;
    MouseEvent aEvent = rEvent;
    aEvent.aPos = pChild->ScreenToOutput(aScreen);
    // When OfferToParent returns true the event counts as used up for this child, and its own
    // handler is not called.
    if (pChild->OfferToParent(nWhat, &aEvent)) continue;
    if (nWhat == NOTIFY_MOUSEBUTTONDOWN)
      pChild->MouseButtonDown(aEvent);
    else if (nWhat == NOTIFY_MOUSEBUTTONUP)
      pChild->MouseButtonUp(aEvent);
    else
      pChild->MouseMove(aEvent);
    // Paints the child's changes at once while the button is down or the pointer moves; after a
    // release no painting is forced.
    if (nWhat != NOTIFY_MOUSEBUTTONUP) pChild->Update();
  }
}

void FloatingWindow::MouseButtonDown(const MouseEvent& rEvent) {
  if (!pPopupState || !pPopupState->bActive) {
    SystemWindow::MouseButtonDown(rEvent);
    return;
  }
  const Point aScreen = OutputToScreen(rEvent.aPos);
  if (rEvent.nCode & MOUSE_LEFT) {
    if (IsInsidePopup(aScreen)) {
      pPopupState->bPressedInside = 1;
    } else {
      // The children see the outside press before the popup goes. It ends as cancelled, and the
      // return keeps them from getting the press twice.
      PassToChildren(rEvent, NOTIFY_MOUSEBUTTONDOWN);
      EndPopupMode(POPUPEND_CANCEL);
      return;
    }
  }
  PassToChildren(rEvent, NOTIFY_MOUSEBUTTONDOWN);
}

void FloatingWindow::MouseMove(const MouseEvent& rEvent) {
  if (!pPopupState || !pPopupState->bActive) {
    SystemWindow::MouseMove(rEvent);
    return;
  }
  PopupModeState& st = *pPopupState;
  const Point aScreen = OutputToScreen(rEvent.aPos);
  if ((rEvent.nCode & MOUSE_LEFT) && st.bTearOff) {
    // Leaving the popup and its anchor with the left button down starts the tear-off; coming back
    // inside calls it off, and going out again starts it with a new offset.
    const bool bInside = IsInsidePopup(aScreen);
    if (!bInside && !st.bDragging) {
      const Point aPos = GetPosition();
      const Size aSize = GetSize();
      // Right of or below the window, the pointer is counted as on the last pixel. For a window at
      // x = 100 that is 80 wide and a pointer at 200, that is 179 and the offset -79, so the frame
      // spans 121 to 200 with its edge under the pointer. Left of the window nothing is limited,
      // and the frame starts at the window's own place.
      const int32_t nPtrX = std::min(aScreen.X(), aPos.X() + aSize.Width() - 1);
      const int32_t nPtrY = std::min(aScreen.Y(), aPos.Y() + aSize.Height() - 1);
      st.nOffsetX = aPos.X() - nPtrX;
      st.nOffsetY = aPos.Y() - nPtrY;
      st.bDragging = 1;
      BeginScreenTracking();
    } else if (bInside && st.bDragging) {
      StopPopupDrag();
    }
    if (st.bDragging) ShowPopupDragRect(aScreen);
  }
  PassToChildren(rEvent, NOTIFY_MOUSEMOVE);
}

void FloatingWindow::MouseButtonUp(const MouseEvent& rEvent) {
  if (!pPopupState || !pPopupState->bActive) {
    SystemWindow::MouseButtonUp(rEvent);
    return;
  }
  PopupModeState& st = *pPopupState;
  PassToChildren(rEvent, NOTIFY_MOUSEBUTTONUP);
  // Tested again because a child's handler may have ended the mode during PassToChildren.
  if (!(rEvent.nCode & MOUSE_LEFT) || !pPopupState || !st.bActive) return;
  const Point aScreen = OutputToScreen(rEvent.aPos);
  // The release of the click that opened the popup keeps it open.
  if (!st.bDragging && !st.bPressedInside && st.aAnchor.IsInside(aScreen)) return;
  if (st.bDragging) {
    const SystemLook& rLook = GetSystemLook();
    const int32_t nCaption = rLook.nSmallCaptionHeight;
    int32_t nNewX = aScreen.X() + st.nOffsetX, nNewY = aScreen.Y() + st.nOffsetY;
    // Keeps the new origin inside the work area, with at least a caption height left to the right
    // and below so the window can still be caught: with a right end of 800 and a caption of 14, x
    // is at most 786.
    nNewX = std::max<int32_t>(std::min<int32_t>(nNewX, rLook.aWorkArea[2] - nCaption),
                              rLook.aWorkArea[0]);
    nNewY = std::max<int32_t>(std::min<int32_t>(nNewY, rLook.aWorkArea[3] - nCaption),
                              rLook.aWorkArea[1]);
    // The tracking frame is ended before the window moves to its place. StopPopupDrag clears
    // bDragging, so the call inside EndPopupMode finds nothing more to end.
    StopPopupDrag();
    SetPosition(Point(nNewX, nNewY));
    EndPopupMode(POPUPEND_TEAROFF);
  } else {
    // A release that is not a drag ends the popup without POPUPEND_CANCEL, so IsPopupModeCancelled
    // tells it from a click elsewhere.
    EndPopupMode(0);
  }
}

// ---- The frame's messages ---------------------------------------------------------------------

bool FloatingFramePreFilter(Window& rWindow, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                            intptr_t& rResult) {
  // Any other kind of window is left to the normal handling. Below, true means that rResult is the
  // answer and false that the message goes on, also where work such as LayoutCaption has been
  // done.
  auto* p = dynamic_cast<FloatingWindow*>(&rWindow);
  if (!p) return false;
  FloatingWindow& w = *p;
  const uint16_t hWnd = w.GetWindowHandle();
  GlobalData* pGlobal = GetGlobalData();
  rResult = 0;
  switch (nMsg) {
    case win16::WM_MOVE:
    case win16::WM_SIZE: w.LayoutCaption(); return false;
    case win16::WM_NCCALCSIZE: {
      // With wParam set, lParam points to a NCCALCSIZE_PARAMS whose first rectangle is the new
      // window; otherwise it points straight to that rectangle. Either is shrunk in place to the
      // client area.
      auto* pRect = wParam ? (lParam ? &reinterpret_cast<win16::NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                     : nullptr)
                           : reinterpret_cast<win16::RECT*>(lParam);
      if (pRect) {
        int32_t nL = 0, nT = 0, nR = 0, nB = 0;
        w.GetFrameWidths(nL, nT, nR, nB);
        pRect->left = static_cast<win16::INT>(pRect->left + nL);
        pRect->top = static_cast<win16::INT>(pRect->top + nT);
        // Keeps the client area from turning inside out: a window from 100 to 106 with borders of
        // 4 has left 104, and right becomes 104 instead of 102.
        pRect->right = static_cast<win16::INT>(std::max<int32_t>(pRect->right - nR, pRect->left));
        pRect->bottom = static_cast<win16::INT>(std::max<int32_t>(pRect->bottom - nB, pRect->top));
      }
      return true;
    }
    case win16::WM_NCPAINT: FloatingFrame::Paint(w); return true;
    case win16::WM_NCACTIVATE:
      FloatingFrame::Paint(w);
      // TRUE lets Windows go on with the change of activation; FALSE could refuse it when the
      // window becomes inactive.
      rResult = win16::TRUE;
      return true;
    case kFloatCaptionMessage: FloatingFrame::Paint(w); return true;
    case win16::WM_NCHITTEST: {
      bool bDefault = false;
      rResult = FloatingFrame::HitTest(w, PointOf(lParam), bDefault);
      return !bDefault;
    }
    case win16::WM_NCLBUTTONDBLCLK:
      if (wParam == win16::HTCAPTION) {
        if (w.nStyleBits2 & FloatingWindow::kRollButton) FloatingFrame::ToggleRollUp(w);
        return true;
      }
      // A quick second click on a title button presses it again.
      if (wParam != win16::HTBORDER) return false;
      [[fallthrough]];
    case win16::WM_NCLBUTTONDOWN: {
      const Point aPos = PointOf(lParam);
      w.LayoutCaption();
      // HTBORDER may be a title button or real border, so the rectangles decide; a press on real
      // border goes on to the normal handling.
      if (wParam == win16::HTBORDER) {
        if (InRect(w.aCloseRect, aPos.X(), aPos.Y())) {
          FloatingFrame::PressButton(w, FloatingWindow::kCloseHeld);
          return true;
        }
        if (InRect(w.aRollRect, aPos.X(), aPos.Y())) {
          FloatingFrame::PressButton(w, FloatingWindow::kRollHeld);
          return true;
        }
        return false;
      }
      if (wParam == win16::HTCAPTION) {
        win16::SetActiveWindow(hWnd);
        win16::SetWindowPos(hWnd, win16::HWND_TOP, 0, 0, 0, 0,
                            win16::SWP_NOMOVE | win16::SWP_NOSIZE | win16::SWP_NOACTIVATE);
        DockingWindow* pDocking = w.GetHostedWindow();
        // A docking window drags its wrapper by the library's own tracking. Without docking, or
        // rolled up, the caption press goes on and Windows moves the window.
        if (pDocking && pDocking->IsDockingEnabled() && !w.IsRolledUp()) {
          TrackFrame(&w, pDocking, win16::HTCAPTION);
          return true;
        }
        return false;
      }
      // The sizing hit codes are consecutive, so one range test covers the edges and corners.
      // Without kOwnTracking, Windows does the sizing.
      if (wParam >= win16::HTLEFT && wParam <= win16::HTBOTTOMRIGHT &&
          (w.nStyleBits2 & FloatingWindow::kOwnTracking)) {
        TrackFrame(&w, nullptr, wParam);
        return true;
      }
      return false;
    }
    case win16::WM_NCMOUSEMOVE:
      if (w.nStateBits2 & (FloatingWindow::kCloseHeld | FloatingWindow::kRollHeld)) {
        FloatingFrame::FollowButton(w, PointOf(lParam));
        return true;
      }
      return false;
    case win16::WM_NCLBUTTONUP:
      if (w.nStateBits2 & (FloatingWindow::kCloseHeld | FloatingWindow::kRollHeld)) {
        FloatingFrame::ReleaseButton(w, PointOf(lParam));
        return true;
      }
      return false;
    case kTitleButtonMessage: {
      // A tick that arrives after the release finds no held button and does not start the timer
      // again, which ends the polling.
      if (!(w.nStateBits2 & (FloatingWindow::kCloseHeld | FloatingWindow::kRollHeld))) return true;
      win16::POINT aPt;
      win16::GetCursorPos(&aPt);
      // GetAsyncKeyState reports the physical buttons, so with swapped buttons the main one is the
      // right.
      const win16::INT nButton =
          win16::GetSystemMetrics(win16::SM_SWAPBUTTON) ? win16::VK_RBUTTON : win16::VK_LBUTTON;
      // The top bit of the result tells that the button is down and makes the value negative; zero
      // or more means it is up.
      if (win16::GetAsyncKeyState(nButton) >= 0) {
        // Released elsewhere: the holding ends without an action.
        w.nStateBits2 &=
            static_cast<uint8_t>(~(FloatingWindow::kCloseHeld | FloatingWindow::kClosePressed |
                                   FloatingWindow::kRollHeld | FloatingWindow::kRollPressed));
        FloatingFrame::Paint(w);
        return true;
      }
      FloatingFrame::FollowButton(w, Point(aPt.x, aPt.y));
      // Started again after each tick for as long as the button is held.
      w.aButtonTimer.Start();
      return true;
    }
    case win16::WM_GETMINMAXINFO: {
      auto* pInfo = reinterpret_cast<win16::MINMAXINFO*>(lParam);
      if (!pInfo) return false;
      int32_t nL = 0, nT = 0, nR = 0, nB = 0;
      w.GetFrameWidths(nL, nT, nR, nB);
      const Size aMin = w.GetMinOutputSize();
      // The width does not go below 10: no minimum output width and borders of 3 would give 6, and
      // 10 is used.
      const int32_t nMinW = std::max<int32_t>(aMin.Width() + nL + nR, 10);
      const int32_t nMinH = aMin.Height() + nT + nB;
      // The minimum output size and the frame set the smallest size, also below the system's
      // minimum tracking size, which DefWindowProc's WM_WINDOWPOSCHANGING would keep to
      // otherwise (a rolled-up window is only its caption high).
      pInfo->ptMinTrackSize.x = static_cast<win16::INT>(nMinW);
      pInfo->ptMinTrackSize.y = static_cast<win16::INT>(nMinH);
      return true;
    }
    case win16::WM_SYSCOMMAND:
      if (HandleSysCommand(w, wParam)) return true;
      return false;
    case win16::WM_ENABLE:
    case win16::WM_SETTEXT:
      // The default handling runs first and may draw a standard caption; painting afterwards puts
      // the window's own frame over it.
      rResult = win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
      FloatingFrame::Paint(w);
      return true;
    case win16::WM_SETFOCUS: {
      if (w.nStateBits2 & FloatingWindow::kOtherFrame) return false;
      if ((w.GetStyle() & WB_OWNACTIVATION) && (w.nLookBits & WL_OWNNAVIGATION)) {
        // The focus goes on to the control that had it last, else to the first tab stop.
        uint16_t hTarget = w.hFocusMemory;
        // The remembered control may have been destroyed or moved to another window since, so it
        // is checked before use.
        if (!hTarget || !win16::IsWindow(hTarget) || !win16::IsChild(hWnd, hTarget)) {
          hTarget = 0;
          const uint32_t nPos = FindTabStop(w, 0, NAV_FORWARD_INCLUDING);
          if (Window* pStop = nPos != NAV_NONE ? GetNavigationWindowAt(w, nPos) : nullptr) {
            const uint16_t hStop = pStop->GetWindowHandle();
            // A stop without WS_TABSTOP hands the focus to its parent, if it has one.
            const bool bTabStop =
                hStop && (win16::GetWindowLong(hStop, win16::GWL_STYLE) & win16::WS_TABSTOP);
            Window* pTarget = bTabStop || !pStop->GetParent() ? pStop : pStop->GetParent();
            hTarget = pTarget->GetWindowHandle();
          }
        }
        // Focusing the window itself from its own WM_SETFOCUS would achieve nothing, so that case
        // goes to the normal handling.
        if (hTarget && hTarget != hWnd) {
          win16::SetFocus(hTarget);
          return true;
        }
        return false;
      }
      // A tool window takes no focus from outside the main window's tree: it goes back later.
      const uint16_t hMain =
          pGlobal && pGlobal->pAppWindow ? pGlobal->pAppWindow->GetWindowHandle() : 0;
      // wParam is the window that lost the focus. The return is posted because the focus change is
      // still under way here.
      if (wParam && hMain && wParam != hMain && !win16::IsChild(hMain, wParam) &&
          win16::IsWindow(wParam))
        win16::PostMessage(hWnd, kFocusBackMessage, wParam, 0);
      return false;
    }
    case kFocusBackMessage:
      // The window may have gone between the posting and the arrival of the message, so the handle
      // is tested again.
      if (wParam && win16::IsWindow(wParam)) win16::SetFocus(wParam);
      return true;
    case win16::WM_ACTIVATE:
      // A tool window does not take the active look from the main window.
      if (!(w.nStateBits2 & FloatingWindow::kOtherFrame) && !(w.GetStyle() & WB_OWNACTIVATION) &&
          wParam != win16::WA_INACTIVE && pGlobal && !pGlobal->bAppActive && pGlobal->pAppWindow &&
          pGlobal->pAppWindow->GetWindowHandle()) {
        // Activation is passed on to the main window, but just while the application is not yet
        // active; afterwards a click in the tool window is handled normally.
        win16::SetActiveWindow(pGlobal->pAppWindow->GetWindowHandle());
        return true;
      }
      return false;
    default: return false;
  }
}
