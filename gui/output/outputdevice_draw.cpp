// The parts of the drawing operations that need no platform: the standard palette.
#include "output/outputdevice.h"

Palette OutputDevice::GetStandardPalette() {
  Color aColors[232];
  for (uint16_t i = 0; i < 16; ++i) aColors[i] = Color(static_cast<ColorName>(i));
  uint16_t n = 16;
  // The 6 x 6 x 6 cube, red varying fastest.
  for (uint16_t b = 0; b < 6; ++b)
    for (uint16_t g = 0; g < 6; ++g)
      for (uint16_t r = 0; r < 6; ++r) {
        Color& rColor = aColors[n++];
        rColor.SetRed(static_cast<uint16_t>(r * 0x3333));
        rColor.SetGreen(static_cast<uint16_t>(g * 0x3333));
        rColor.SetBlue(static_cast<uint16_t>(b * 0x3333));
      }
  return Palette(232, aColors);
}
