// ScrollingOutputControl: a control that draws a picture larger than itself and scrolls it.
// The owner sets the size of the whole picture (SetTotalSize) and draws it in Paint shifted by
// the scroll offset; the scroll bars show while the picture does not fit and move the offset.
// The option is the owner's (kept for it; 1 asks for both bars, the default of the owner that
// passes it).
#pragma once

#include <cstdint>

#include "app/control.h"
#include "controls/scrollbar.h"
#include "kutils/point.h"
#include "kutils/size.h"

class ScrollingOutputControl : public Control {
 public:
  ScrollingOutputControl(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewOption);
  ScrollingOutputControl(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewOption);
  ~ScrollingOutputControl() override;

  uint16_t GetOption() const { return nOwnerOption; }
  void SetTotalSize(const Size& rSize);
  const Size& GetTotalSize() const { return aTotal; }
  // The picture's point shown at the control's top-left corner.
  const Point& GetScrollOffset() const { return aScrollPos; }
  void SetScrollOffset(const Point& rOffset);
  // The part of the control the picture shows in (without the bars).
  Size GetViewSize() const;

  void Resize() override;

 private:
  void InitControl();
  void Layout();
  int32_t ScrollHdl(ScrollBar* pBar);

  ScrollBar aHBar;
  ScrollBar aVBar;
  Size aTotal;
  Point aScrollPos;
  int32_t nBarSize = 0;
  uint16_t nOwnerOption;
};
