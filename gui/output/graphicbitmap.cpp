#include "output/graphicbitmap.h"

#include <cstdlib>

#include "foundation/brush.h"
#include "foundation/image.h"
#include "foundation/imagelist.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"

namespace {

// The monochrome stretch mode COLORONCOLOR: masks scaled down keep whole pixels, neither
// black nor white wins.
constexpr uint16_t kColorOnColor = 3;

// The device's map mode with the origin at 0, 0, for a virtual device that takes a part of it.
MapMode WithoutOrigin(const OutputDevice& rDevice) {
  MapMode aMap(rDevice.GetMapMode());
  if (!(aMap.GetOrigin() == Point())) aMap.SetOrigin(Point());
  return aMap;
}

int32_t Negated(int32_t n) { return n == INT32_MIN ? INT32_MAX : -n; }

// The mirroring of a signed extent: the near edge and the extent made positive, and the point
// from which the signed extent is drawn into a part of that size so that it fills the part
// mirrored. A negative extent fills from the point's left (or top) side: n - w to n - 1.
void Mirror(int32_t nExtent, int32_t& rPos, int32_t& rPositive, int32_t& rSource) {
  rPositive = nExtent;
  rSource = 0;
  if (nExtent >= 0) return;
  rPos = static_cast<int32_t>(int64_t{rPos} + nExtent + 1);
  rPositive = Negated(nExtent);
  rSource = rPositive;
}

}  // namespace

GraphicBitmap::GraphicBitmap(const Bitmap& rBitmap)
    : aPixelSize(rBitmap.GetSizePixel()), aBitmap(rBitmap) {}

GraphicBitmap::GraphicBitmap(const Bitmap& rBitmap, const Bitmap& rMask)
    : aPixelSize(rBitmap.GetSizePixel()),
      aBitmap(rBitmap),
      aMask(rMask),
      nTransparency(rMask.IsEmpty() ? GRAPHIC_OPAQUE : GRAPHIC_TRANSPARENT_MASK) {}

GraphicBitmap::GraphicBitmap(const Bitmap& rBitmap, const Color& rColor)
    : aPixelSize(rBitmap.GetSizePixel()),
      aBitmap(rBitmap),
      aTransparentColor(rColor),
      nTransparency(GRAPHIC_TRANSPARENT_COLOR) {}

void GraphicBitmap::Clear() {
  aPixelSize = Size();
  aBitmap = Bitmap();
  aMask = Bitmap();
  nTransparency = GRAPHIC_OPAQUE;
}

bool operator==(const GraphicBitmap& a, const GraphicBitmap& b) {
  if (a.nTransparency != b.nTransparency || a.aBitmap != b.aBitmap ||
      !(a.aPixelSize == b.aPixelSize))
    return false;
  if (a.nTransparency == GRAPHIC_TRANSPARENT_COLOR)
    return a.aTransparentColor == b.aTransparentColor;
  if (a.nTransparency == GRAPHIC_TRANSPARENT_MASK) return a.aMask == b.aMask;
  return true;
}

void GraphicBitmap::Draw(OutputDevice& rDevice, const Point& rPos) const {
  switch (nTransparency) {
    case GRAPHIC_OPAQUE: rDevice.DrawBitmap(rPos, aBitmap); return;
    case GRAPHIC_TRANSPARENT_COLOR:
      // An image list draws on screens and virtual devices only.
      if (rDevice.GetOutDevType() == OUTDEV_PRINTER) return;
      (void)ImageList::DrawImage(rDevice, rPos, Image(aBitmap, aTransparentColor), 0);
      return;
    case GRAPHIC_TRANSPARENT_MASK: {
      VirtualDevice aVDev(rDevice);
      aVDev.SetMonoStretchMode(kColorOnColor);
      aVDev.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
      if (!aVDev.SetOutputSizePixel(aPixelSize)) return;
      const Size aLogic = rDevice.PixelToLogic(aPixelSize);
      // A printer's picture cannot be read back: transparent parts stay white there.
      if (rDevice.GetOutDevType() != OUTDEV_PRINTER)
        aVDev.CopyArea(Point(), aPixelSize, rPos, aLogic, rDevice);
      aVDev.SetRasterOp(ROP_AND);
      aVDev.DrawBitmap(Point(), aMask);
      aVDev.SetRasterOp(ROP_OR);
      aVDev.DrawBitmap(Point(), aBitmap);
      rDevice.CopyArea(rPos, aLogic, Point(), aPixelSize, aVDev);
      return;
    }
    default: return;
  }
}

void GraphicBitmap::DrawScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const {
  if (nTransparency == GRAPHIC_OPAQUE) {
    rDevice.DrawBitmapScaled(rPos, rSize, aBitmap);
    return;
  }
  Point aPos = rPos;
  Size aSize;
  Point aSrc;
  Mirror(rSize.Width(), aPos.X(), aSize.Width(), aSrc.X());
  Mirror(rSize.Height(), aPos.Y(), aSize.Height(), aSrc.Y());
  if (nTransparency == GRAPHIC_TRANSPARENT_COLOR)
    DrawByColorScaled(rDevice, aPos, aSize, aSrc, rSize);
  else if (nTransparency == GRAPHIC_TRANSPARENT_MASK && rDevice.GetRecordingMetaFile() &&
           !rDevice.IsOutputEnabled() && rDevice.GetOutDevType() != OUTDEV_PRINTER)
    DrawByMaskRecorded(rDevice, aPos, aSize, rSize);
  else if (nTransparency == GRAPHIC_TRANSPARENT_MASK)
    DrawByMaskScaled(rDevice, aPos, aSize, aSrc, rSize);
}

void GraphicBitmap::DrawByColorScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                                      const Point& rSrc, const Size& rSigned) const {
  if (rDevice.GetOutDevType() == OUTDEV_PRINTER) return;
  VirtualDevice aVDev(rDevice);
  aVDev.SetMapMode(WithoutOrigin(rDevice));
  if (!aVDev.SetOutputSizePixel(aVDev.LogicToPixel(rSize))) return;
  aVDev.DrawBitmapScaled(rSrc, rSigned, aBitmap);
  const Bitmap aScaled = aVDev.SaveToBitmap(Point(), rSize);
  (void)ImageList::DrawImage(rDevice, rPos, Image(aScaled, aTransparentColor), 0);
}

void GraphicBitmap::DrawByMaskRecorded(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                                       const Size& rSigned) const {
  // Only the recording sees this: the picture is put together at the bitmap's own size, white
  // where it is transparent, and recorded as one scaled bitmap.
  VirtualDevice aVDev;
  aVDev.SetMonoStretchMode(kColorOnColor);
  if (!aVDev.SetOutputSizePixel(aPixelSize)) return;
  Point aSrc;
  Size aExtent = aPixelSize;
  if (rSigned.Width() < 0) {
    aSrc.X() = aPixelSize.Width();
    aExtent.Width() = Negated(aPixelSize.Width());
  }
  if (rSigned.Height() < 0) {
    aSrc.Y() = aPixelSize.Height();
    aExtent.Height() = Negated(aPixelSize.Height());
  }
  aVDev.DrawBitmapScaled(aSrc, aExtent, aMask);
  aVDev.SetRasterOp(ROP_OR);
  aVDev.DrawBitmapScaled(aSrc, aExtent, aBitmap);
  rDevice.CopyArea(rPos, rSize, Point(), aPixelSize, aVDev);
}

void GraphicBitmap::DrawByMaskScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                                     const Point& rSrc, const Size& rSigned) const {
  VirtualDevice aVDev(rDevice);
  aVDev.SetMapMode(WithoutOrigin(rDevice));
  aVDev.SetMonoStretchMode(kColorOnColor);
  aVDev.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  if (!aVDev.SetOutputSizePixel(aVDev.LogicToPixel(rSize))) return;
  if (rDevice.GetOutDevType() != OUTDEV_PRINTER)
    aVDev.CopyArea(Point(), rSize, rPos, rSize, rDevice);
  aVDev.SetRasterOp(ROP_AND);
  aVDev.DrawBitmapScaled(rSrc, rSigned, aMask);
  aVDev.SetRasterOp(ROP_OR);
  aVDev.DrawBitmapScaled(rSrc, rSigned, aBitmap);
  rDevice.CopyArea(rPos, rSize, Point(), rSize, aVDev);
}
