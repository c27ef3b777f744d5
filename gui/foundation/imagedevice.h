// What an image list needs of the device it draws an image on. The output device answers it;
// the image list knows nothing else of it.
#pragma once

#include <cstdint>

#include "kutils/point.h"

class Bitmap;

class ImageDevice {
 public:
  // Draws a bitmap 1:1 at a logical position without recording it into a metafile.
  virtual void DrawUnrecordedBitmap(const Point& rPos, const Bitmap& rBitmap) = 0;
  // A logical position in device pixels.
  virtual Point ImagePositionToPixel(const Point& rPos) const = 0;
  // The device's DC, acquired when it has none yet; 0 when it cannot have one.
  virtual uint16_t AcquireImageDC() = 0;

 protected:
  ~ImageDevice() = default;
};
