// A splitter: a thin bar that the user drags to move the dividing line between two areas of
// another window. It moves nothing itself: it keeps the split position, keeps the drag within
// the rectangle its owner gave, shows the line while the mouse moves (or, with the setting to
// drag whole windows, reports every move), and tells its owner through StartSplit and Split;
// the owner lays out its panes from the split position.
#pragma once

#include <cstdint>

#include "app/window.h"
#include "kutils/link.h"

// Style: the splitter moves left and right (else up and down).
constexpr uint16_t WB_HSCROLLSPLIT = 0x1000;

class Splitter : public Window {
 public:
  Splitter(Window* pNewParent, uint16_t nNewStyle);
  Splitter(Window* pNewParent, const ResourceId& rResId);
  ~Splitter() override;

  void MouseButtonDown(const MouseEvent& rEvent) override;
  void Tracking(const TrackingEvent& rEvent) override;

  virtual void StartSplit();
  virtual void Split();
  // Called with the drag point between two clamps, so that a subclass can snap it.
  virtual void AdjustSplitPoint(Point& rPoint);
  virtual void SetSplitPosition(int32_t nPos);

  // The rectangle and the positions are in the reference window's output pixels (null: the
  // parent).
  void SetDragRect(const Rectangle& rRect, Window* pRefWindow = nullptr);
  const Rectangle& GetDragRect() const { return aDragRect; }
  Window* GetRefWindow() const { return pRefWin; }
  int32_t GetSplitPosition() const { return nSplitPos; }
  void SetLastSplitPosition(int32_t nPos) { nLastSplitPos = nPos; }
  int32_t GetLastSplitPosition() const { return nLastSplitPos; }
  bool IsHorizontal() const { return bHorizontal != 0; }
  bool IsDragging() const { return IsTracking(); }
  // Starts a drag from where the mouse is now.
  void StartDrag();

  Link aStartSplitHdl;
  Link aSplitHdl;

 private:
  void InitSplitter();
  void ClampPoint(Point& rPoint) const;
  // Clamped, adjusted, clamped again.
  Point DragPointOf(const Point& rRefPoint);
  int32_t MovingOf(const Point& rPoint) const { return bHorizontal ? rPoint.X() : rPoint.Y(); }
  // The system layer: the screen DC of a drag and the inverted line on it.
  void BeginLine();
  void InvertLine();
  void EndLine();

  Window* pRefWin;
  int32_t nSplitPos = 0;
  int32_t nLastSplitPos = 0;
  int32_t nStartPos = 0;
  Point aDragPos;
  Rectangle aDragRect;
  uint16_t hScreenDC = 0;
  uint8_t bHorizontal = 0;
  uint8_t bFullDrag = 0;
};
