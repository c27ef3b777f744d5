/*
 * Makes a white drawing surface of a given size in pixels and stretches a bitmap over all of it;
 * Prepare comes first, since DrawBitmap takes its target size from the device.
 */
#include "picturedevice.h"

#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/color.h"

bool PictureDevice::Prepare(const Size& rSizePixel, std::string& rMessage) {
  aDevice.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  // The size is read back as well, so success with another size counts as failure.
  if (!aDevice.SetOutputSizePixel(rSizePixel, true) ||
      !(aDevice.GetOutputSizePixel() == rSizePixel)) {
    rMessage = "no picture of " + std::to_string(rSizePixel.Width()) + " x " +
               std::to_string(rSizePixel.Height()) + " pixels can be made";
    return false;
  }
  return true;
}

bool PictureDevice::DrawBitmap(const Bitmap& rBitmap) {
  // GDI's coordinates are 16-bit: a larger picture cannot be blitted whole.
  constexpr int32_t nMax = 0x7FFF;
  const Size aSource = rBitmap.GetSizePixel();
  if (aSource.Width() < 1 || aSource.Height() < 1 || aSource.Width() > nMax ||
      aSource.Height() > nMax)
    return false;
  aDevice.DrawBitmapScaled(Point(0, 0), aDevice.GetOutputSizePixel(), rBitmap);
  return true;
}
