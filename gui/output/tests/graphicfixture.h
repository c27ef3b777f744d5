// What the graphic tests share: pictures written as text (picturefixture.h), yellow devices
// to draw them on, and small bitmaps in each kind of transparency.
#pragma once

#include <memory>

#include "foundation/brush.h"
#include "foundation/pen.h"
#include "output/gdimetafile.h"
#include "output/graphic.h"
#include "output/virtualdevice.h"
#include "picturefixture.h"

namespace graphictest {

using namespace picture;

inline Color UserColor(uint16_t nRed, uint16_t nGreen, uint16_t nBlue) {
  Color c;
  c.SetRed(nRed);
  c.SetGreen(nGreen);
  c.SetBlue(nBlue);
  return c;
}
inline Color Red() { return UserColor(0xFFFF, 0, 0); }
inline Color Magenta() { return UserColor(0xFFFF, 0, 0xFFFF); }

inline std::unique_ptr<VirtualDevice> YellowDevice(int32_t nWidth, int32_t nHeight) {
  auto pDev = std::make_unique<VirtualDevice>();
  pDev->SetBackgroundBrush(Brush(UserColor(0xFFFF, 0xFFFF, 0), BRUSH_SOLID));
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(nWidth, nHeight)));
  return pDev;
}

inline Rows Pixels(VirtualDevice& rDev) {
  const Size aSize = rDev.GetOutputSizePixel();
  EXPECT_TRUE(rDev.AcquireDC());
  return Read(rDev.GetDC(), aSize.Width(), aSize.Height());
}

// A 3 x 2 picture whose middle column is transparent, in each of the three ways.
inline Graphic Opaque() { return Graphic(Make({"RKG", "BKM"})); }
inline Graphic ByColor() { return Graphic(Make({"RMG", "BMM"}), Magenta()); }
inline Graphic ByMask() { return Graphic(Make({"RKG", "BKM"}), Make({"#.#", "#.#"}, true)); }

// A metafile of 4 x 2 pixels whose left half is red.
inline GDIMetaFile RedHalf() {
  VirtualDevice aDev;
  GDIMetaFile aMtf;
  aMtf.Record(aDev);
  aDev.SetPen(Pen(Red()));
  aDev.SetFillBrush(Brush(Red(), BRUSH_SOLID));
  aDev.DrawRect(Rectangle(0, 0, 1, 1));
  aMtf.Stop();
  aMtf.SetPrefSize(Size(4, 2));
  aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
  return aMtf;
}

}  // namespace graphictest
