// The scroll bar control: a 32-bit range, thumb, line, page and visible size shown on a native
// 16-bit scroll bar, every step reported through Scroll and the end of a scroll action through
// EndScroll. Inside embedded-object windows the bar is the window scroll bar of a window of
// the library's own class "KNOLESCRBAR". ScrollBarBox fills the corner where two bars meet.
#pragma once

#include <cstdint>

#include "app/control.h"
#include "kutils/link.h"

// A scroll range from nMin to nMax.
struct Range {
  int32_t nMin = 0;
  int32_t nMax = 0;
  friend bool operator==(const Range& a, const Range& b) {
    return a.nMin == b.nMin && a.nMax == b.nMax;
  }
};

// The scroll kind of the step being reported.
enum ScrollType : uint16_t {
  SCROLL_DONTKNOW = 0,
  SCROLL_LINEUP = 1,
  SCROLL_LINEDOWN = 2,
  SCROLL_PAGEUP = 3,
  SCROLL_PAGEDOWN = 4,
  SCROLL_DRAG = 5,
};

class ScrollBar : public Control {
 public:
  // Style 0x1000 gives a horizontal bar, 0x4000 scrolls while the thumb is dragged.
  ScrollBar(Window* pNewParent, uint16_t nNewStyle);
  // Resource: minimum, maximum, thumb position, page, line and visible size (signed words).
  ScrollBar(Window* pNewParent, const ResourceId& rNewResId);
  ~ScrollBar() override;

  using Window::Scroll;
  // Call their links; GetDelta and GetType tell the step.
  virtual void Scroll();
  virtual void EndScroll();
  void SetScrollHdl(const Link& rLink) { aScrollHdl = rLink; }
  const Link& GetScrollHdl() const { return aScrollHdl; }
  void SetEndScrollHdl(const Link& rLink) { aEndScrollHdl = rLink; }
  const Link& GetEndScrollHdl() const { return aEndScrollHdl; }

  // Negative ends become 0 and a maximum below the minimum the minimum; without room to
  // scroll the bar is disabled and the thumb sits at the minimum.
  void SetRange(const Range& rRange);
  Range GetRange() const { return Range{nMinRange, nMaxRange}; }
  // Limited to minimum .. maximum - visible size; answers the stored position.
  int32_t SetThumbPos(int32_t nPos);
  int32_t GetThumbPos() const { return nThumbPos; }
  void SetLineSize(int32_t nSize) { nLineSize = nSize; }
  int32_t GetLineSize() const { return nLineSize; }
  void SetPageSize(int32_t nSize) { nPageSize = nSize; }
  int32_t GetPageSize() const { return nPageSize; }
  // A negative size stands for "everything": 0x7FFFFFFF.
  void SetVisibleSize(int32_t nSize);
  int32_t GetVisibleSize() const { return nVisibleSize; }

  int32_t GetDelta() const { return nDelta; }
  uint16_t GetType() const { return nScrollType; }
  void SetDragMode(bool bDrag) { bDragMode = bDrag ? 1 : 0; }
  bool IsDragMode() const { return bDragMode != 0; }

  // The scale between positions and the native bar's positions.
  uint32_t GetDivisor() const { return nDivisor; }
  bool IsOwnClass() const { return bOwnClass != 0; }

 private:
  friend void HandleScrollBarMessage(uint16_t nCode, intptr_t lParam, ScrollBar* pScrollBar);

  void Init();
  void UpdateNative();
  int64_t Top() const;
  int32_t ThumbOfNative(uint16_t nNative) const;
  int32_t NativeOfThumb(int32_t nThumb) const;
  int32_t NativeMax() const;
  uint16_t BarHandle() const { return GetWindowHandle(); }
  void Step(uint16_t nStepKind, int64_t nNewPos);
  // Reports a step of nMoved through Scroll and adds it to the end delta; false when the
  // scroll handler deleted the bar.
  bool Report(uint16_t nReportKind, int64_t nMoved);

  int32_t nMinRange = 0;
  int32_t nMaxRange = 0;
  int32_t nLineSize = 1;
  int32_t nPageSize = 1;
  int32_t nVisibleSize = 0;
  int32_t nThumbPos = 0;
  int32_t nDelta = 0;
  int32_t nEndDelta = 0;
  uint16_t nScrollType = SCROLL_DONTKNOW;
  uint32_t nDivisor = 1;
  uint8_t bDragMode = 0;
  uint8_t bOwnClass = 0;
  int16_t nBar = 2;  // SB_CTL for the native bar
  Link aScrollHdl;
  Link aEndScrollHdl;
};

// WM_HSCROLL and WM_VSCROLL: lParam holds the native position (low word) and the scroll bar
// control (high word). Without a scroll bar it is found by the control's id; a message for no
// scroll bar object is ignored.
void HandleScrollBarMessage(uint16_t nCode, intptr_t lParam, ScrollBar* pScrollBar);

// The procedure of "KNOLESCRBAR": its window scroll bar is the scroll bar object's bar.
intptr_t ScrollBarWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

// 1 in the old look, 0 in the new look.
uint16_t IsScrollBarOldLook();

class ScrollBarBox : public Window {
 public:
  ScrollBarBox(Window* pNewParent, uint16_t nNewStyle);
  ScrollBarBox(Window* pNewParent, const ResourceId& rNewResId);
  ~ScrollBarBox() override;

 private:
  void Init();
};
