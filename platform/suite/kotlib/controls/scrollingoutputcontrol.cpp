/*
 * Keeps the picture's size, the scroll offset and two child scroll bars in step. A new total size
 * or a resize goes through Layout, which decides on the bars, places them and has SetScrollOffset
 * clamp the old offset to the new room. A moved thumb reaches the same method through ScrollHdl,
 * so the offset changes and the repaint is asked for in that one place. GetViewSize reads the
 * bars' visibility, so Layout must show or hide them before it clamps.
 */
#include "kotlib/controls/scrollingoutputcontrol.h"

#include <algorithm>

ScrollingOutputControl::ScrollingOutputControl(Window* pParentWindow, uint16_t nWinStyle,
                                               uint16_t nNewOption)
    : Control(pParentWindow, nWinStyle),
      aHBar(this, WB_HSCROLL),
      aVBar(this, WB_VSCROLL),
      nOwnerOption(nNewOption) {
  InitControl();
}

ScrollingOutputControl::ScrollingOutputControl(Window* pParentWindow, const ResourceId& rResId,
                                               uint16_t nNewOption)
    : Control(pParentWindow, rResId),
      aHBar(this, WB_HSCROLL),
      aVBar(this, WB_VSCROLL),
      nOwnerOption(nNewOption) {
  InitControl();
}

ScrollingOutputControl::~ScrollingOutputControl() = default;

void ScrollingOutputControl::InitControl() {
  // Layout needs this set first; the vertical bar's width serves as the horizontal bar's height
  // too.
  nBarSize = aVBar.GetSize().Width();
  aHBar.SetScrollHdl(Link::Create<&ScrollingOutputControl::ScrollHdl>(this));
  aVBar.SetScrollHdl(Link::Create<&ScrollingOutputControl::ScrollHdl>(this));
  Layout();
}

Size ScrollingOutputControl::GetViewSize() const {
  const Size aOut = GetOutputSizePixel();
  return Size(aOut.Width() - (aVBar.IsVisible() ? nBarSize : 0),
              aOut.Height() - (aHBar.IsVisible() ? nBarSize : 0));
}

void ScrollingOutputControl::SetTotalSize(const Size& rSize) {
  if (rSize == aTotal) return;
  aTotal = rSize;
  Layout();
}

void ScrollingOutputControl::SetScrollOffset(const Point& rOffset) {
  const Size aView = GetViewSize();
  // The max keeps the upper limit from falling below 0, which std::clamp does not allow. A picture
  // 300 wide in a view of 100 can scroll from 0 to 200, so 250 becomes 200.
  const Point aNew(std::clamp(rOffset.X(), 0, std::max(aTotal.Width() - aView.Width(), 0)),
                   std::clamp(rOffset.Y(), 0, std::max(aTotal.Height() - aView.Height(), 0)));
  if (aNew == aScrollPos) return;
  aScrollPos = aNew;
  aHBar.SetThumbPos(aScrollPos.X());
  aVBar.SetThumbPos(aScrollPos.Y());
  Invalidate();
}

void ScrollingOutputControl::Resize() {
  Control::Resize();
  Layout();
}

void ScrollingOutputControl::Layout() {
  const Size aOut = GetOutputSizePixel();
  // A bar that shows takes room from the other direction, which may then need its bar too.
  bool bV = aTotal.Height() > aOut.Height();
  const bool bH = aTotal.Width() > aOut.Width() - (bV ? nBarSize : 0);
  // With bars of 16, a picture of 110 by 95 in a control of 100 by 100 needs the horizontal bar;
  // that leaves 84 of height, so the vertical bar shows too.
  if (bH && !bV) bV = aTotal.Height() > aOut.Height() - nBarSize;
  const int32_t nViewW = aOut.Width() - (bV ? nBarSize : 0);
  const int32_t nViewH = aOut.Height() - (bH ? nBarSize : 0);
  aVBar.SetPositionAndSize(Point(nViewW, 0), Size(nBarSize, nViewH));
  aHBar.SetPositionAndSize(Point(0, nViewH), Size(nViewW, nBarSize));
  const auto Set = [](ScrollBar& rBar, bool bShow, int32_t nTotal, int32_t nView) {
    rBar.SetRange(Range{0, std::max(nTotal, 0)});
    rBar.SetVisibleSize(std::max(nView, 0));
    rBar.SetPageSize(std::max(nView, 1));
    rBar.SetLineSize(8);
    if (bShow)
      rBar.Show();
    else
      rBar.Hide();
  };
  Set(aHBar, bH, aTotal.Width(), nViewW);
  Set(aVBar, bV, aTotal.Height(), nViewH);
  SetScrollOffset(aScrollPos);
  // SetScrollOffset returns before it reaches the thumbs if the offset stays the same, so they are
  // set here in either case.
  aHBar.SetThumbPos(aScrollPos.X());
  aVBar.SetThumbPos(aScrollPos.Y());
}

int32_t ScrollingOutputControl::ScrollHdl(ScrollBar* pBar) {
  (void)pBar;
  SetScrollOffset(Point(aHBar.GetThumbPos(), aVBar.GetThumbPos()));
  return 0;
}
