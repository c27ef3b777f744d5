// Animation: bitmap frames placed in a common display area, each shown for its wait time and
// then disposed of. It plays on any number of windows at once (one view per device and caller
// value) from one timer; on other devices it draws one frame. Frames are kept in pixels of
// the display area; a view maps them to the device.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/bitmap.h"
#include "foundation/mapmode.h"
#include "foundation/region.h"
#include "kutils/link.h"
#include "kutils/list.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "output/graphicbitmap.h"

class AnimationTimer;
class OutputDevice;
class Stream;

enum AnimationDisposal : uint16_t {
  ANIMATION_DISPOSE_KEEP = 0,
  ANIMATION_DISPOSE_BACKGROUND = 1,
  ANIMATION_DISPOSE_PREVIOUS = 2,
  // As PREVIOUS, but not before the first two frames.
  ANIMATION_DISPOSE_PREVIOUS_LATE = 3,
};

struct AnimationFrame {
  MapMode aMapMode;
  GraphicBitmap aBitmap;
  Point aPosition;
  Size aSize;
  Size aFullSize;
  // Hundredths of a second.
  uint32_t nWaitTime = 0;
  // 0 plays for ever; only the first frame's counts.
  uint32_t nLoopCount = 1;
  uint16_t nDisposal = ANIMATION_DISPOSE_KEEP;
  uint8_t bUserFlag = 0;
};

struct AnimationView {
  MapMode aMapMode;
  Bitmap aSavedArea;
  Bitmap aBackground;
  Rectangle aRect;
  Size aLastFrameSize;
  Point aLastFramePos;
  Point aPosition;
  Size aSize;
  OutputDevice* pDevice = nullptr;
  uint32_t nCallerValue = 0;
  uint8_t bScaled = 0;
  uint8_t bPaused = 0;
};

class Animation {
 public:
  Animation();
  // Frames, bitmap, map mode, display size, loop count, current frame, mode, finished and user
  // flag; neither views nor clip nor the timer's state.
  Animation(const Animation& r);
  Animation& operator=(const Animation& r);
  ~Animation();

  // Stops, and lets frames, views, bitmap and clip go; the current frame, loop count and
  // finished stay.
  void Clear();

  // Refused while playing.
  [[nodiscard]] bool Insert(const AnimationFrame& rFrame);
  void Replace(const AnimationFrame& rFrame, uint32_t nIndex);
  const AnimationFrame* GetFrame(uint32_t nIndex) const;
  uint32_t GetFrameCount() const { return aFrames.Count(); }

  uint32_t GetLoopCount() const;
  void SetLoopCount(uint32_t nCount);
  bool IsTransparent() const;

  // On a window the animation plays from here on; elsewhere one frame is drawn. False without
  // frames.
  bool Start(OutputDevice& rDevice, const Point& rPos, uint32_t nCallerValue);
  bool Start(OutputDevice& rDevice, const Point& rPos, const Size& rSize, uint32_t nCallerValue);
  // With a caller value: its views (of that device, when one is given); with a device alone,
  // all of its views; with neither, every view.
  void Stop(OutputDevice* pDevice = nullptr, uint32_t nCallerValue = 0);

  // One frame, drawn once: the first, or the last when the animation finished.
  void Draw(OutputDevice& rDevice, const Point& rPos) const;
  void Draw(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const;

  const GraphicBitmap& GetBitmap() const { return aBitmap; }
  void SetBitmap(const GraphicBitmap& r) { aBitmap = r; }
  const MapMode& GetMapMode() const { return aMapMode; }
  const Size& GetDisplaySize() const { return aDisplaySize; }
  void SetNotifyHdl(const Link& rLink) { aNotifyHdl = rLink; }
  uint32_t GetCurrentFrame() const { return nCurrentFrame; }
  uint32_t GetViewCount() const { return aViews.Count(); }
  bool IsPlaying() const { return bPlaying != 0; }
  bool IsFinished() const { return bFinished != 0; }
  uint16_t GetMode() const { return nMode; }
  void SetMode(uint16_t n) { nMode = n; }
  bool GetUserFlag() const { return bUserFlag != 0; }
  void SetUserFlag(bool b) { bUserFlag = b ? 1 : 0; }

 private:
  friend Stream& ReadAnimation(Stream& rStream, Animation& rAnimation);

  AnimationFrame* FrameAt(uint32_t n) const {
    return static_cast<AnimationFrame*>(aFrames.GetObject(n));
  }
  AnimationView* ViewAt(uint32_t n) const {
    return static_cast<AnimationView*>(aViews.GetObject(n));
  }
  void CopyFrom(const Animation& r);
  bool HasBackgroundDisposal() const;
  bool StartView(OutputDevice& rDevice, const Point& rPos, const Size* pSize,
                 uint32_t nCallerValue);
  void RemoveView(uint32_t nPos);
  void StopIfNoViews();
  // Draws frame rFrame of the view; false when the view was stopped (its area left the
  // device).
  bool FrameStep(AnimationView& rView, const AnimationFrame& rFrame);
  int32_t TimeoutHdl(void* pCaller);
  void DrawStill(OutputDevice& rDevice, const Point& rPos, const Size* pSize) const;
  // Frame coordinates in the view's device units.
  Rectangle FrameRect(const AnimationView& rView, const OutputDevice& rLogic, const Point& rPos,
                      const Size& rSize) const;

  List aFrames;
  List aViews;
  Link aNotifyHdl;
  GraphicBitmap aBitmap;
  std::unique_ptr<AnimationTimer> pTimer;
  MapMode aMapMode;
  Size aDisplaySize;
  std::unique_ptr<Region> pClipRegion;
  uint32_t nLoopCount = 1;
  uint32_t nCurrentFrame = 0;
  uint16_t nLastDisposal = ANIMATION_DISPOSE_KEEP;
  uint16_t nMode = 1;
  uint8_t bFirstTick = 0;
  uint8_t bPlaying = 0;
  uint8_t bFinished = 0;
  uint8_t bUserFlag = 0;
};

// The animation stream: the animation's bitmap as a graphic, the trailer magic, then the
// frames. Nothing is written for an animation without frames.
Stream& WriteAnimation(Stream& rStream, const Animation& rAnimation);
// From the trailer magic, or from a bitmap graphic followed by it.
Stream& ReadAnimation(Stream& rStream, Animation& rAnimation);
