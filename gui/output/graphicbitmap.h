// GraphicBitmap: a bitmap with its transparency, as a graphic, an animation frame and the
// graphic stream hold it. Transparency comes from a transparent colour or from a mask whose
// white pixels are transparent; the bitmap is black where its mask is white, so that "and"
// with the mask and then "or" with the bitmap puts it over any background.
#pragma once

#include <cstdint>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "kutils/point.h"
#include "kutils/size.h"

class OutputDevice;

enum GraphicTransparency : uint16_t {
  GRAPHIC_OPAQUE = 0,
  GRAPHIC_TRANSPARENT_COLOR = 1,
  GRAPHIC_TRANSPARENT_MASK = 2,
};

struct GraphicBitmap {
  GraphicBitmap() = default;
  explicit GraphicBitmap(const Bitmap& rBitmap);
  // Opaque when the mask is empty.
  GraphicBitmap(const Bitmap& rBitmap, const Bitmap& rMask);
  GraphicBitmap(const Bitmap& rBitmap, const Color& rColor);

  // Pixel size 0, both bitmaps empty, opaque.
  void Clear();
  bool IsTransparent() const { return nTransparency != GRAPHIC_OPAQUE; }

  // At the bitmap's own pixel size.
  void Draw(OutputDevice& rDevice, const Point& rPos) const;
  // A negative width or height mirrors the picture along that axis; it then covers pos - n + 1
  // to pos.
  void DrawScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const;

  friend bool operator==(const GraphicBitmap& a, const GraphicBitmap& b);

  Size aPixelSize;
  Bitmap aBitmap;
  Bitmap aMask;
  Color aTransparentColor;
  uint16_t nTransparency = GRAPHIC_OPAQUE;

 private:
  void DrawByColorScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                         const Point& rSrc, const Size& rSigned) const;
  void DrawByMaskRecorded(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                          const Size& rSigned) const;
  void DrawByMaskScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                        const Point& rSrc, const Size& rSigned) const;
};
