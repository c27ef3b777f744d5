/*
 * Plays bitmap frames on windows by composing each step off-screen and copying the result to the
 * device. Start makes a view and draws its first step; that step arms the one shared timer, whose
 * timeout advances the common frame index and steps the views again. The index, the loop count,
 * the last disposal and the clip belong to the animation, not to a view, so a new Start resets the
 * first, second and last of these for all views. Playback ends when the last view goes or the
 * loops run out.
 */
#include "output/animation.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "output/animationtimer.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"

namespace {

// A view that is paused asks again this often.
constexpr uint32_t kPausedPollMs = 500;
// A wait time of 0 still lets the message loop breathe between two frames.
constexpr uint32_t kShortestWaitMs = 10;

// Sums and products are formed in 64 bits and saturate here, so extreme coordinates stick to the
// limit instead of wrapping round.
int32_t Clamp32(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// n × num / den as an exact fraction cut toward zero; 0 for a denominator that is not positive.
int32_t ScaleBy(int32_t n, int32_t nNum, int32_t nDen) {
  // A display area without extent gives 0 here instead of a division by zero. Otherwise 50 × 300 /
  // 200 gives 75.
  if (nDen <= 0) return 0;
  return Clamp32(int64_t{n} * nNum / nDen);
}

// INT32_MIN has no positive counterpart in 32 bits, so it becomes INT32_MAX.
int32_t Magnitude(int32_t n) { return n == INT32_MIN ? INT32_MAX : std::abs(n); }

// The near corner and the positive size of a signed rectangle.
void Normalize(Point& rPos, Size& rSize) {
  // The position is itself the first pixel covered, hence the + 1: position 10 with width -5
  // covers 6 to 10, so it becomes position 6 with width 5.
  if (rSize.Width() < 0) {
    rPos.X() = Clamp32(int64_t{rPos.X()} + rSize.Width() + 1);
    rSize.Width() = Magnitude(rSize.Width());
  }
  if (rSize.Height() < 0) {
    rPos.Y() = Clamp32(int64_t{rPos.Y()} + rSize.Height() + 1);
    rSize.Height() = Magnitude(rSize.Height());
  }
}

// The off-screen device keeps the scale and unit of the target but starts at zero, so that Point()
// is the corner of the composed area.
MapMode WithoutOrigin(const OutputDevice& rDevice) {
  MapMode aMap(rDevice.GetMapMode());
  if (!(aMap.GetOrigin() == Point())) aMap.SetOrigin(Point());
  return aMap;
}

}  // namespace

Animation::Animation() : pTimer(NewAnimationTimer(Link::Create<&Animation::TimeoutHdl>(this))) {}

// Delegating to the default constructor gives the copy a timer of its own, linked to the copy and
// not to the source.
Animation::Animation(const Animation& r) : Animation() { CopyFrom(r); }

Animation& Animation::operator=(const Animation& r) {
  if (this == &r) return *this;
  // Clear also drops the views, so assigning to an animation that plays ends its playback on each
  // window.
  Clear();
  CopyFrom(r);
  return *this;
}

Animation::~Animation() { Clear(); }

void Animation::CopyFrom(const Animation& r) {
  for (uint32_t n = 0; n < r.aFrames.Count(); ++n) {
    AnimationFrame* pFrame = new (std::nothrow) AnimationFrame(*r.FrameAt(n));
    // A frame belongs to the list only once Insert succeeds; until then it must be deleted here.
    // When memory runs out, the copy keeps the frames before that point.
    if (!pFrame || !aFrames.Insert(pFrame)) {
      delete pFrame;
      break;
    }
  }
  aBitmap = r.aBitmap;
  aMapMode = r.aMapMode;
  aDisplaySize = r.aDisplaySize;
  nLoopCount = r.nLoopCount;
  nCurrentFrame = r.nCurrentFrame;
  nMode = r.nMode;
  bFinished = r.bFinished;
  bUserFlag = r.bUserFlag;
}

// The lists hold plain pointers that this class owns, so the elements are deleted before the lists
// are emptied. The timer is stopped first, since it serves the views that go here.
void Animation::Clear() {
  if (pTimer) pTimer->Stop();
  bPlaying = 0;
  aDisplaySize = Size();
  aBitmap.Clear();
  for (uint32_t n = 0; n < aFrames.Count(); ++n) delete FrameAt(n);
  aFrames.Clear();
  for (uint32_t n = 0; n < aViews.Count(); ++n) delete ViewAt(n);
  aViews.Clear();
  pClipRegion.reset();
}

bool Animation::Insert(const AnimationFrame& rFrame) {
  if (bPlaying) return false;
  AnimationFrame* pFrame = new (std::nothrow) AnimationFrame(rFrame);
  if (!pFrame || !aFrames.Insert(pFrame)) {
    delete pFrame;
    return false;
  }
  // The display area grows to hold the largest full size and also the frame's own rectangle. With
  // an area of 100 × 50, a frame of 40 × 20 at (80, 10) reaches x = 119 and widens it to 120 × 50.
  Rectangle aArea(Point(), Size(std::max(aDisplaySize.Width(), rFrame.aFullSize.Width()),
                                std::max(aDisplaySize.Height(), rFrame.aFullSize.Height())));
  const Rectangle aFrameRect(rFrame.aPosition, rFrame.aSize);
  if (aArea.IsEmpty())
    aArea = aFrameRect;
  else if (!aFrameRect.IsEmpty())
    aArea.Union(aFrameRect);
  aDisplaySize = aArea.IsEmpty() ? Size() : aArea.GetSize();
  // The first frame also becomes the still bitmap, replacing one that was set before.
  if (aFrames.Count() == 1) aBitmap = rFrame.aBitmap;
  return true;
}

void Animation::Replace(const AnimationFrame& rFrame, uint32_t nIndex) {
  if (nIndex >= aFrames.Count()) return;
  AnimationFrame* pFrame = new (std::nothrow) AnimationFrame(rFrame);
  if (!pFrame) return;
  // The list hands back the frame that was replaced, and it is deleted here. The display size is
  // not computed again.
  delete static_cast<AnimationFrame*>(aFrames.Replace(pFrame, nIndex));
  const uint32_t nCount = aFrames.Count();
  // The still bitmap mirrors the frame that Draw would show: the last one once finished, else the
  // first. With a single frame both are the same.
  if ((nIndex + 1 == nCount && bFinished) || (nIndex == 0 && (!bFinished || nCount == 1)))
    aBitmap = rFrame.aBitmap;
}

const AnimationFrame* Animation::GetFrame(uint32_t nIndex) const {
  return nIndex < aFrames.Count() ? FrameAt(nIndex) : nullptr;
}

// The first frame's count wins over the member, which StartView reloads and TimeoutHdl counts down
// while playing.
uint32_t Animation::GetLoopCount() const {
  return aFrames.Count() ? FrameAt(0)->nLoopCount : nLoopCount;
}

void Animation::SetLoopCount(uint32_t nCount) {
  // Every frame gets the count because GetLoopCount and StartView read it from a frame. Dropping
  // the finished flag lets the next Start play from the first frame again.
  for (uint32_t n = 0; n < aFrames.Count(); ++n) FrameAt(n)->nLoopCount = nCount;
  nLoopCount = nCount;
  bFinished = 0;
}

bool Animation::HasBackgroundDisposal() const {
  for (uint32_t n = 0; n < aFrames.Count(); ++n)
    if (FrameAt(n)->nDisposal == ANIMATION_DISPOSE_BACKGROUND) return true;
  return false;
}

bool Animation::IsTransparent() const {
  for (uint32_t n = 0; n < aFrames.Count(); ++n) {
    const AnimationFrame* pFrame = FrameAt(n);
    // Disposing to the background uncovers what lies behind, so a frame of another size than the
    // display area counts as transparent whatever its bitmap says.
    if (pFrame->nDisposal == ANIMATION_DISPOSE_BACKGROUND && !(pFrame->aSize == aDisplaySize))
      return true;
  }
  return aBitmap.IsTransparent();
}

bool Animation::Start(OutputDevice& rDevice, const Point& rPos, uint32_t nCallerValue) {
  return StartView(rDevice, rPos, nullptr, nCallerValue);
}

bool Animation::Start(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                      uint32_t nCallerValue) {
  return StartView(rDevice, rPos, &rSize, nCallerValue);
}

bool Animation::StartView(OutputDevice& rDevice, const Point& rPos, const Size* pSize,
                          uint32_t nCallerValue) {
  if (!aFrames.Count()) return false;
  const AnimationFrame& rStart = *FrameAt(bFinished ? aFrames.Count() - 1 : 0);
  if (rDevice.GetOutDevType() != OUTDEV_WINDOW) {
    // Only windows play; elsewhere the frame stands still where it would be shown.
    AnimationView aStill;
    Point aPos = rPos;
    if (pSize) {
      aStill.aSize = *pSize;
      aStill.bScaled = 1;
      // FrameRect gets the signed size and works out the mirroring relative to the view; the
      // normalized corner is then added as the offset.
      Size aSize = *pSize;
      Normalize(aPos, aSize);
    }
    Rectangle aRect = FrameRect(aStill, rDevice, rStart.aPosition, rStart.aSize);
    aRect.Move(aPos.X(), aPos.Y());
    rStart.aBitmap.DrawScaled(rDevice, aRect.TopLeft(), aRect.GetSize());
    return true;
  }
  // Starting again with the same device and caller value replaces the old view. Walking from the
  // end keeps the lower positions valid while views are removed.
  for (uint32_t n = aViews.Count(); n-- > 0;) {
    const AnimationView* pView = ViewAt(n);
    if (pView->pDevice == &rDevice && pView->nCallerValue == nCallerValue) RemoveView(n);
  }
  AnimationView* pView = new (std::nothrow) AnimationView;
  if (!pView) return false;
  pView->pDevice = &rDevice;
  pView->aPosition = rPos;
  pView->nCallerValue = nCallerValue;
  if (pSize) {
    pView->aSize = *pSize;
    pView->bScaled = 1;
  }
  // A finished animation shows its last frame only: without the first tick FrameStep does not set
  // bPlaying, and the view is stopped again below.
  bFirstTick = bFinished ? 0 : 1;
  // The background must be saved before the first frame is drawn over it; FrameStep later restores
  // from this bitmap.
  if (HasBackgroundDisposal()) {
    Point aPos = rPos;
    Size aSize = pSize ? *pSize : rDevice.PixelToLogic(aDisplaySize);
    Normalize(aPos, aSize);
    pView->aBackground = rDevice.SaveToBitmap(aPos, aSize);
  }
  // The view has to be in the list before FrameStep, which looks it up there to remove it when it
  // cannot be shown.
  if (!aViews.Insert(pView)) {
    delete pView;
    return false;
  }
  nLoopCount = rStart.nLoopCount;
  nCurrentFrame = 0;
  pClipRegion.reset();
  if (rDevice.IsClipActive()) pClipRegion.reset(new (std::nothrow) Region(rDevice.GetClipRegion()));
  const bool bWasFinished = bFinished != 0;
  // When FrameStep answers false, pView is already deleted and must not be used any more.
  if (FrameStep(*pView, rStart) && bWasFinished) Stop(&rDevice, nCallerValue);
  return true;
}

void Animation::RemoveView(uint32_t nPos) {
  delete static_cast<AnimationView*>(aViews.Remove(nPos));
}

void Animation::StopIfNoViews() {
  // The timer is shared, so it may stop only when no view is left.
  if (aViews.Count()) return;
  if (pTimer) pTimer->Stop();
  bPlaying = 0;
}

void Animation::Stop(OutputDevice* pDevice, uint32_t nCallerValue) {
  // A caller value of 0 means no filter by value, and a null device means no filter by device.
  for (uint32_t n = aViews.Count(); n-- > 0;) {
    const AnimationView* pView = ViewAt(n);
    const bool bDevice = !pDevice || pView->pDevice == pDevice;
    if (nCallerValue ? bDevice && pView->nCallerValue == nCallerValue : bDevice) RemoveView(n);
  }
  StopIfNoViews();
}

// Maps a frame's rectangle from display pixels to a rectangle relative to the view's corner. In a
// display area 100 wide, a frame at x = 20 with width 10 in a view of width -200 first gives -40
// and -20; adding 200 - 1 moves the start to 159, from where it extends left to 140. That is the
// mirror image of 40 to 59.
Rectangle Animation::FrameRect(const AnimationView& rView, const OutputDevice& rLogic,
                               const Point& rPos, const Size& rSize) const {
  if (!rView.bScaled) {
    // Offsets, not positions: the device's origin plays no part.
    const Size aOffset = rLogic.PixelToLogic(Size(rPos.X(), rPos.Y()));
    return Rectangle(Point(aOffset.Width(), aOffset.Height()), rLogic.PixelToLogic(rSize));
  }
  // Scaled: the frame's pixels of the display area become units of the view's size; a
  // negative view size mirrors the frame inside the view.
  const Size& rView2 = rView.aSize;
  Point aPos(ScaleBy(rPos.X(), rView2.Width(), aDisplaySize.Width()),
             ScaleBy(rPos.Y(), rView2.Height(), aDisplaySize.Height()));
  const Size aSize(ScaleBy(rSize.Width(), rView2.Width(), aDisplaySize.Width()),
                   ScaleBy(rSize.Height(), rView2.Height(), aDisplaySize.Height()));
  if (rView2.Width() < 0) aPos.X() = Clamp32(int64_t{aPos.X()} + Magnitude(rView2.Width()) - 1);
  if (rView2.Height() < 0) aPos.Y() = Clamp32(int64_t{aPos.Y()} + Magnitude(rView2.Height()) - 1);
  Rectangle aRect;
  aRect.Left() = aPos.X();
  aRect.Top() = aPos.Y();
  // Kept signed: the frame's bitmap mirrors itself when drawn with it.
  aRect.SetSize(aSize);
  return aRect;
}

// Composes one step in a virtual device: the present content of the target, then the disposal of
// the frame before, then the new frame, then one copy back, so that no half-drawn state shows. On
// false the view has been deleted, and rView must not be touched.
bool Animation::FrameStep(AnimationView& rView, const AnimationFrame& rFrame) {
  OutputDevice& rDevice = *rView.pDevice;
  if (bFirstTick)
    bPlaying = 1;
  else if (pTimer)
    pTimer->Stop();

  VirtualDevice aVDev(rDevice);
  aVDev.SetMapMode(WithoutOrigin(rDevice));
  Point aViewPos = rView.aPosition;
  Size aArea = rView.bScaled ? rView.aSize : aVDev.PixelToLogic(aDisplaySize);
  Normalize(aViewPos, aArea);
  const Size aAreaPixel = rDevice.LogicToPixel(aArea);
  const Rectangle aShown(rDevice.LogicToPixel(aViewPos), aAreaPixel);
  const Rectangle aOutput(Point(), rDevice.GetOutputSizePixel());
  // A view that is empty, lies wholly outside the output area or gets no off-screen memory is
  // removed; the timer stops with the last one.
  if (aShown.IsEmpty() || !aShown.IsOver(aOutput) || !aVDev.SetOutputSizePixel(aAreaPixel)) {
    RemoveView(aViews.GetPos(&rView));
    StopIfNoViews();
    return false;
  }
  aVDev.CopyArea(Point(), aArea, aViewPos, aArea, rDevice);

  // On the first tick there is no earlier frame to dispose of, and nLastDisposal may still stem
  // from an earlier run.
  if (!bFirstTick) {
    switch (nLastDisposal) {
      case ANIMATION_DISPOSE_BACKGROUND:
        // The saved background covers the whole view; the clip limits the restoring to the
        // rectangle of the last frame.
        aVDev.SetClipRegion(Region(Rectangle(rView.aLastFramePos, rView.aLastFrameSize)));
        aVDev.DrawBitmapScaled(Point(), aArea, rView.aBackground);
        aVDev.ResetClipRegion();
        break;
      case ANIMATION_DISPOSE_PREVIOUS_LATE:
        // The index has already moved on to the frame about to be drawn, so nothing is restored
        // before frames 0 and 1.
        if (nCurrentFrame <= 1) break;
        [[fallthrough]];
      case ANIMATION_DISPOSE_PREVIOUS:
        aVDev.DrawBitmapScaled(rView.aLastFramePos, rView.aLastFrameSize, rView.aSavedArea);
        break;
      default: break;
    }
  }

  const Rectangle aSigned = FrameRect(rView, aVDev, rFrame.aPosition, rFrame.aSize);
  Rectangle aFrameRect = aSigned;
  // Saving and restoring need a rectangle with ordered corners, while drawing needs the signed one
  // to mirror the bitmap.
  aFrameRect.Justify();
  nLastDisposal = rFrame.nDisposal;
  // What lies under the frame is saved before the frame is drawn; afterwards it would be covered.
  if (nLastDisposal == ANIMATION_DISPOSE_PREVIOUS ||
      nLastDisposal == ANIMATION_DISPOSE_PREVIOUS_LATE)
    rView.aSavedArea = aVDev.SaveToBitmap(aFrameRect.TopLeft(), aFrameRect.GetSize());
  else
    rView.aSavedArea = Bitmap();
  rView.aLastFramePos = aFrameRect.TopLeft();
  rView.aLastFrameSize = aFrameRect.GetSize();
  rFrame.aBitmap.DrawScaled(aVDev, aSigned.TopLeft(), aSigned.GetSize());

  // The output is limited to the clip that was active at Start, whatever the device has now; the
  // device's present clip is then put back.
  if (pClipRegion) {
    const bool bHadClip = rDevice.IsClipActive();
    const Region aOwnClip = bHadClip ? rDevice.GetClipRegion() : Region();
    rDevice.SetClipRegion(*pClipRegion);
    rDevice.CopyArea(aViewPos, aArea, Point(), aArea, aVDev);
    if (bHadClip)
      rDevice.SetClipRegion(aOwnClip);
    else
      rDevice.ResetClipRegion();
  } else {
    rDevice.CopyArea(aViewPos, aArea, Point(), aArea, aVDev);
  }

  if (pTimer) {
    // Hundredths become milliseconds in 64 bits: 5 gives 50, 0 gives the shortest wait, and a
    // product beyond 32 bits is cut to the largest timeout.
    const uint64_t nMs = rFrame.nWaitTime ? uint64_t{rFrame.nWaitTime} * 10 : kShortestWaitMs;
    pTimer->SetTimeout(static_cast<uint32_t>(std::min<uint64_t>(nMs, UINT32_MAX)));
    pTimer->Start();
  }
  bFirstTick = 0;
  return true;
}

int32_t Animation::TimeoutHdl(void* pCaller) {
  (void)pCaller;
  if (!aFrames.Count()) Stop();
  // The handler runs before the index advances, so it still sees the frame that was on show. It
  // may stop views, which is why they are counted only afterwards.
  aNotifyHdl.Call(this);
  if (!aViews.Count()) return 0;
  ++nCurrentFrame;
  if (nCurrentFrame >= aFrames.Count()) {
    // The count is tested before it is lowered: 3 becomes 2, then 1, and the end of the third pass
    // stops. A count of 0 is never lowered and so repeats without end.
    if (nLoopCount == 1) {
      Stop();
      bFinished = 1;
      aBitmap = FrameAt(aFrames.Count() - 1)->aBitmap;
      return 0;
    }
    if (nLoopCount) --nLoopCount;
    nCurrentFrame = 0;
  }
  const AnimationFrame& rFrame = *FrameAt(nCurrentFrame);
  // A step may stop its view: walk from the end, so that no view is skipped or seen twice.
  for (uint32_t n = aViews.Count(); n-- > 0;) {
    if (n >= aViews.Count()) continue;
    AnimationView& rView = *ViewAt(n);
    if (rView.bPaused) {
      if (pTimer) {
        pTimer->SetTimeout(kPausedPollMs);
        pTimer->Start();
      }
      continue;
    }
    (void)FrameStep(rView, rFrame);
  }
  return 0;
}

void Animation::Draw(OutputDevice& rDevice, const Point& rPos) const {
  DrawStill(rDevice, rPos, nullptr);
}

void Animation::Draw(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const {
  DrawStill(rDevice, rPos, &rSize);
}

// Composes the frame in display pixels over a copy of the target's content, then copies the whole
// area back, scaled to the wanted size. Copying the content in first keeps what shows through
// where the frame leaves the area uncovered.
void Animation::DrawStill(OutputDevice& rDevice, const Point& rPos, const Size* pSize) const {
  if (!aFrames.Count()) return;
  const AnimationFrame& rFrame = *FrameAt(bFinished ? aFrames.Count() - 1 : 0);
  VirtualDevice aVDev(rDevice);
  aVDev.SetMapMode(WithoutOrigin(rDevice));
  if (!aVDev.SetOutputSizePixel(aDisplaySize)) return;
  const Size aArea = aVDev.PixelToLogic(aDisplaySize);
  const Size& rTarget = pSize ? *pSize : aArea;
  aVDev.CopyArea(Point(), aArea, rPos, rTarget, rDevice);
  rFrame.aBitmap.DrawScaled(aVDev, aVDev.PixelToLogic(rFrame.aPosition),
                            aVDev.PixelToLogic(rFrame.aSize));
  rDevice.CopyArea(rPos, rTarget, Point(), aArea, aVDev);
}
