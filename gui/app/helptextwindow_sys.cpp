/*
 * Shows short explanatory texts in one shared window, as a plain box or as a tailed balloon.
 * ShowQuickHelp works out an anchor, ShowBalloon is given one, and both call ShowText, which lays
 * the window out at once or, when bDelayed is set, leaves that to a timer. Paint draws from the
 * members that LayoutAndShow left behind, so layout has to come first. In delayed mode the same
 * timer then keeps testing the pointer. The window pointer, the delay and the guard flags live in
 * GlobalData.
 */
#include "app/helptextwindow.h"

#include <algorithm>

#include "app/application.h"
#include "app/globaldata.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/polygon.h"
#include "win16.h"

namespace {

constexpr uint16_t kPointerTestMs = 800;
// After a first text has been laid out, later delayed texts wait only this long.
constexpr uint16_t kQuickDelayMs = 70;

Color LightYellow() {
  Color a;
  a.SetRed(0xFFFF);
  a.SetGreen(0xFFFF);
  a.SetBlue(0x8000);
  return a;
}

Rectangle DesktopArea() {
  return Rectangle(0, 0, win16::GetSystemMetrics(win16::SM_CXSCREEN) - 1,
                   win16::GetSystemMetrics(win16::SM_CYSCREEN) - 1);
}

Point CursorPos() {
  win16::POINT a;
  win16::GetCursorPos(&a);
  return Point(a.x, a.y);
}

void HideHelpStatus() {
  if (Application* p = Application::GetApplication()) p->HideHelpStatus();
}

// The text with its line ends as single line feeds.
String WithLineFeeds(const String& rText) {
  String a;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    if (c == '\r') {
      a += '\n';
      if (n + 1 < rText.Len() && rText.GetChar(static_cast<uint16_t>(n + 1)) == '\n') ++n;
    } else {
      a += c;
    }
  }
  return a;
}

}  // namespace

HelpTextWindow::HelpTextWindow()
    : WorkWindow(nullptr, 0),
      aBorderPen(Color(COL_BLACK), 0, PEN_SOLID),
      aNullPen(PEN_NULL),
      aFillBrush(LightYellow(), BRUSH_SOLID),
      aNullBrush(BRUSH_NULL) {
  Font aHelpFont(String("MS Sans Serif"), Size(0, 12));
  aHelpFont.SetFamily(5);
  aHelpFont.SetPitch(2);
  aHelpFont.SetColor(aBorderPen.GetColor());
  aHelpFont.SetTransparent(true);
  SetFont(aHelpFont);
  aTimer.SetTimeoutHdl(Link::Create<&HelpTextWindow::TimeoutHdl>(this));
}

HelpTextWindow::~HelpTextWindow() { aTimer.Stop(); }

int32_t HelpTextWindow::TimeoutHdl(Timer*) {
  LayoutAndShow();
  return 0;
}

void HelpTextWindow::ShowText(const Point& rAnchor, const String& rText, bool bNewBalloon,
                              uint16_t nNewFlags, uint16_t nNewPlacement, bool bForce) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (rAnchor == aAnchor && rText == aText && !pGlobal->bTempBalloon && !bForce) return;
  const bool bChanged = !(rText == aText) || bForce;
  aAnchor = rAnchor;
  bBalloon = bNewBalloon ? 1 : 0;
  nFlags = nNewFlags;
  if (bChanged) {
    aText = rText;
    aTimer.Stop();
    if (bForce || bDelayed || rText.IsEmpty()) Hide();
  }
  if (bStatusShown && (bBalloon || rText.IsEmpty())) {
    HideHelpStatus();
    bStatusShown = 0;
  }
  if (rText.IsEmpty()) {
    pGlobal->bPointerTestSuspended = 0;
    return;
  }
  nPlacement = nNewPlacement;
  if (!bDelayed) {
    LayoutAndShow();
    return;
  }
  // A moved anchor alone doesn't bring back a text whose timer has stopped; while the timer runs,
  // its wait begins anew.
  if (!bChanged && !aTimer.IsActive()) return;
  aTimer.SetTimeout(pGlobal->nBalloonDelay);
  aTimer.Start();
}

void HelpTextWindow::HideText() {
  GlobalData* pGlobal = GetGlobalData();
  if (aText.IsEmpty()) return;
  if (bStatusShown) {
    HideHelpStatus();
    bStatusShown = 0;
  }
  if (pGlobal) pGlobal->bPointerTestSuspended = 0;
  aTimer.Stop();
  // An empty text marks the window as hidden: a late LayoutAndShow returns at once, and so does a
  // second HideText.
  aText = String();
  aStatusText = String();
  if (IsVisible()) {
    aWrapText = String();
    Hide();
    Update();
  }
}

void HelpTextWindow::LayoutQuickHelp(int32_t& rX, int32_t& rY, int32_t& rW, int32_t& rH) {
  const Size aSize = GetTextSize(aText);
  rW =
      ((nFlags & HELPPLACE_MNEMONICS) ? GetControlTextWidth(aText, 0, STRING_LEN) : aSize.Width()) +
      8;
  rH = aSize.Height() + 4;
  // The flags shift the box relative to the anchor: with HELPPLACE_RIGHT and a width of 100, an
  // anchor at x 300 gives a left edge of 196. Without a flag from HELPPLACE_ANY the anchor is
  // already the top left corner.
  if (nFlags & HELPPLACE_ANY) {
    rX -= (nFlags & HELPPLACE_LEFT) ? 4 : (nFlags & HELPPLACE_RIGHT) ? rW + 4 : rW / 2;
    rY -= (nFlags & HELPPLACE_TOP) ? 2 : (nFlags & HELPPLACE_BOTTOM) ? rH + 2 : rH / 2;
  }
  const Rectangle aDesk = DesktopArea();
  if (rX + rW > aDesk.Right()) rX = aDesk.Right() - rW - 2;
  rX = std::max(rX, aDesk.Left());
  SetBackgroundBrush(aFillBrush);
  // While a status text is showing, an empty one is passed on too, so that the old text doesn't
  // stay beside a new help text.
  if (!aStatusText.IsEmpty() || bStatusShown) {
    if (Application* p = Application::GetApplication()) p->ShowHelpStatus(aStatusText);
    bStatusShown = 1;
  }
}

void HelpTextWindow::LayoutBalloon(int32_t& rX, int32_t& rY, int32_t& rW, int32_t& rH) {
  const Rectangle aDesk = DesktopArea();
  // A given placement is folded to a quadrant from 0 to 3 (1 gives 0, 4 gives 3). Otherwise the
  // anchor's screen half decides: adding 1 puts the body left of the anchor, adding 2 puts it
  // above, so the balloon opens towards the middle of the screen.
  if (nPlacement) {
    nPlacement = static_cast<uint16_t>((nPlacement - 1) & 3);
  } else {
    nPlacement = 0;
    if (rY > (aDesk.Top() + aDesk.Bottom()) / 2) nPlacement += 2;
    if (rX > (aDesk.Left() + aDesk.Right()) / 2) nPlacement += 1;
  }
  aWrapText = WithLineFeeds(aText);
  const uint16_t nLen = aWrapText.Len();
  // The wrap width grows with the text up to just under half the screen: on a 640 pixel screen 60
  // characters give 100, and 900 characters give 315, not 380.
  int32_t nWrap = std::min<int32_t>(nLen / 3 + 80, (aDesk.Right() - aDesk.Left() + 1) / 2 - 5);
  int32_t nLineWidth = 0;
  int32_t nWidest = 0;
  nLineCount = 1;
  aLineStart[0] = 0;
  uint16_t nPos = 0;
  while (nPos < nLen && nLineCount < kMaxLines) {
    uint16_t nEnd = nPos;
    while (nEnd < nLen) {
      const char c = aWrapText.GetChar(nEnd++);
      if (c == ' ' || c == '-' || c == '\n') break;
    }
    const bool bLineFeed = aWrapText.GetChar(static_cast<uint16_t>(nEnd - 1)) == '\n';
    if (bLineFeed) aWrapText.SetChar(static_cast<uint16_t>(nEnd - 1), ' ');
    const int32_t nWord = GetTextSize(aWrapText, nPos, static_cast<uint16_t>(nEnd - nPos)).Width();
    nWrap = std::max(nWrap, nWord);
    if (nLineWidth && nLineWidth + nWord > nWrap) {
      nWidest = std::max(nWidest, nLineWidth);
      aLineStart[nLineCount++] = nPos;
      nLineWidth = 0;
      if (nLineCount >= kMaxLines) break;
    }
    nLineWidth += nWord;
    nPos = nEnd;
    if (bLineFeed && nPos < nLen) {
      nWidest = std::max(nWidest, nLineWidth);
      aLineStart[nLineCount++] = nPos;
      nLineWidth = 0;
    }
  }
  // On the last permitted line the rest of the text stays unwrapped, so its width is measured as a
  // whole.
  if (nLineCount >= kMaxLines)
    nLineWidth = GetTextSize(aWrapText, aLineStart[nLineCount - 1]).Width();
  nWidest = std::max(nWidest, nLineWidth);
  // The end of the text closes the table, so Paint can take a line's length as the next start
  // minus its own. The array has one element more than kMaxLines for this.
  aLineStart[nLineCount] = nLen;
  const int32_t nLineHeight = GetTextSize(String("X")).Height();
  // Half of the 24 pixels is the tail's height, which Paint takes off again. A single line still
  // gets the height of two.
  rH = nLineHeight * std::max<int32_t>(nLineCount, 2) + 24;
  rW = std::max<int32_t>(nWidest, 40) + 12;
  rX -= (nPlacement == 1 || nPlacement == 3) ? rW - 3 : 3;
  if (nPlacement >= 2) rY -= rH;
  while (Application::AnyInput(4)) Application::ProcessPendingMessage();
  SetBackgroundBrush(aNullBrush);
}

void HelpTextWindow::LayoutAndShow() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || aText.IsEmpty()) return;
  if (bDelayed) {
    const Point aPos = CursorPos();
    const Rectangle aRect(pGlobal->aHelpRect[0], pGlobal->aHelpRect[1], pGlobal->aHelpRect[2],
                          pGlobal->aHelpRect[3]);
    // The rectangle is the one in GlobalData, not the window's own aHelpRect, and
    // bPointerTestSuspended keeps the text up wherever the pointer is.
    if (!pGlobal->bPointerTestSuspended && !aRect.IsInside(aPos)) {
      HideText();
      return;
    }
    if (IsVisible()) {
      aTimer.Start();
      return;
    }
  }
  // LayoutBalloon dispatches pending messages, which can lead back here before the window is
  // placed; the flag turns such a nested call away.
  if (pGlobal->bHelpLayout) return;
  pGlobal->bHelpLayout = 1;
  pGlobal->nBalloonDelay = kQuickDelayMs;
  int32_t nLeft = aAnchor.X();
  int32_t nTopY = aAnchor.Y();
  int32_t nW = 0;
  int32_t nH = 0;
  if (bBalloon)
    LayoutBalloon(nLeft, nTopY, nW, nH);
  else
    LayoutQuickHelp(nLeft, nTopY, nW, nH);
  SetPositionAndSize(Point(nLeft, nTopY), Size(nW, nH));
  if (IsVisible())
    Invalidate();
  else
    Show();
  // Raises the window without activating it, so the keyboard focus stays where it was.
  win16::SetWindowPos(GetWindowHandle(), win16::HWND_TOPMOST, 0, 0, 0, 0,
                      win16::SWP_NOMOVE | win16::SWP_NOSIZE | win16::SWP_NOACTIVATE);
  Update();
  if (bDelayed) {
    aTimer.SetTimeout(kPointerTestMs);
    aTimer.Start();
  }
  pGlobal->bHelpLayout = 0;
}

void HelpTextWindow::Paint(const Rectangle&) {
  const Size aOut = GetOutputSizePixel();
  if (!bBalloon) {
    SetPen(aBorderPen);
    SetFillBrush(aFillBrush);
    DrawRect(Rectangle(Point(0, 0), aOut));
    const Size aText2 = GetTextSize(aText);
    const Point aPos((aOut.Width() - aText2.Width()) / 2, (aOut.Height() - aText2.Height()) / 2);
    if (nFlags & HELPPLACE_MNEMONICS)
      DrawControlText(aPos, aText, 0, STRING_LEN, 0);
    else
      DrawText(aPos, aText);
    return;
  }
  const bool bTop = nPlacement < 2;
  const int32_t nW = aOut.Width();
  // Leaves out the 12 rows of the tail, which lie above the body for quadrants 0 and 1 and below
  // it for 2 and 3.
  const int32_t nH = aOut.Height() - 12;
  const int32_t nTop = bTop ? 12 : 0;
  SetPen(aBorderPen);
  SetFillBrush(aFillBrush);
  DrawRect(Rectangle(0, nTop, nW - 2, nTop + nH - 2), 20, 20);
  SetFillBrush(aNullBrush);
  DrawRect(Rectangle(0, nTop, nW - 1, nTop + nH - 2), 20, 20);
  DrawRect(Rectangle(0, nTop, nW - 2, nTop + nH - 1), 20, 20);
  DrawRect(Rectangle(0, nTop, nW - 1, nTop + nH - 1), 20, 20);
  SetFillBrush(aFillBrush);
  const bool bRight = nPlacement == 1 || nPlacement == 3;
  // Mirrors an offset for a tail on the right: in a balloon 200 wide, 3 becomes 196.
  auto X = [&](int32_t n) { return bRight ? nW - 1 - n : n; };
  Point aTail[3];
  if (bTop) {
    aTail[0] = Point(X(3), 0);
    aTail[1] = Point(X(10), 12);
    aTail[2] = Point(X(18), 12);
  } else {
    aTail[0] = Point(X(3), nH + 11);
    aTail[1] = Point(X(10), nH - 1);
    aTail[2] = Point(X(18), nH - 1);
  }
  DrawPolygon(Polygon(3, aTail));
  SetPen(aNullPen);
  DrawLine(aTail[1], aTail[2]);
  if (!bTop) {
    const int32_t nShift = bRight ? -1 : 1;
    DrawLine(Point(aTail[1].X(), aTail[1].Y() - 1), Point(aTail[2].X() + nShift, aTail[2].Y() - 1));
  }
  const int32_t nLineHeight = GetTextSize(String("X")).Height();
  for (uint16_t n = 0; n < nLineCount; ++n)
    DrawText(Point(5, nTop + 5 + n * nLineHeight), aWrapText, aLineStart[n],
             static_cast<uint16_t>(aLineStart[n + 1] - aLineStart[n]));
}

namespace {

HelpTextWindow* SharedWindow(bool bCreate) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  auto* p = static_cast<HelpTextWindow*>(pGlobal->pHelpWindow);
  if (p || !bCreate) return p;
  pGlobal->bHelpWindowCreating = 1;
  p = new HelpTextWindow;
  pGlobal->bHelpWindowCreating = 0;
  p->bDelayed = pGlobal->bBalloonMode;
  pGlobal->pHelpWindow = p;
  return p;
}

}  // namespace

void ShowQuickHelp(const Rectangle& rRect, const String& rText, const String& rStatusText,
                   uint16_t nFlags) {
  HelpTextWindow* pOld = SharedWindow(false);
  if (!pOld && rText.IsEmpty()) return;
  const bool bChanged = !pOld || !(pOld->aHelpRect == rRect);
  Point aAnchor;
  if (nFlags & HELPPLACE_ANY) {
    // A right edge of -32767 marks a rectangle without width; averaging it with a left of 100
    // would put the anchor near -16333, so the left and top are used.
    const bool bEmpty = rRect.Right() == -32767;
    int32_t nAnchorX = bEmpty ? rRect.Left() : (rRect.Left() + rRect.Right()) / 2;
    int32_t nAnchorY = bEmpty ? rRect.Top() : (rRect.Top() + rRect.Bottom()) / 2;
    if (nFlags & HELPPLACE_LEFT) nAnchorX = rRect.Left();
    if (nFlags & HELPPLACE_RIGHT) nAnchorX = rRect.Right();
    if (nFlags & HELPPLACE_TOP) nAnchorY = rRect.Top();
    if (nFlags & HELPPLACE_BOTTOM) nAnchorY = rRect.Bottom();
    aAnchor = Point(nAnchorX, nAnchorY);
  } else {
    const Point aPos = CursorPos();
    const bool bArrow = win16::GetCursor() == win16::LoadCursor(0, win16::IDC_ARROW);
    const Rectangle aDesk = DesktopArea();
    // In the lowest quarter of the screen the box goes above the pointer. With 480 rows the limit
    // is 360: an arrow at y 400 gives 368, one at y 100 gives 112.
    const bool bLow = aPos.Y() > aDesk.Bottom() - (aDesk.Bottom() - aDesk.Top()) / 4;
    aAnchor =
        Point(aPos.X() - 4, bLow ? aPos.Y() - (bArrow ? 32 : 24) : aPos.Y() + (bArrow ? 12 : 16));
  }
  HelpTextWindow* p = SharedWindow(true);
  if (!p) return;
  // Set before ShowText, which may lay out at once and then reads it.
  p->aStatusText = rStatusText;
  p->ShowText(aAnchor, rText, false, nFlags, 0, bChanged);
  p->aHelpRect = rRect;
}

void ShowBalloon(const Point& rAnchor, const String& rText) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || (!pGlobal->pHelpWindow && rText.IsEmpty())) return;
  if (HelpTextWindow* p = SharedWindow(true))
    p->ShowText(rAnchor, rText, true, 0, pGlobal->nBalloonPlacement, false);
}

void CloseHelpWindow(bool bForce) {
  GlobalData* pGlobal = GetGlobalData();
  HelpTextWindow* p = SharedWindow(false);
  if (!p || !(bForce || p->IsDelayed())) return;
  // Cleared before hiding and deleting, so that calls made on the way don't find a window that is
  // about to go.
  pGlobal->pHelpWindow = nullptr;
  if (pGlobal->bHelpFlag) p->HideText();
  delete p;
  // The focus window's caret comes back with the caret's owner.
}
