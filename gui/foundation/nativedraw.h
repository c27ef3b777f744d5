// Small drawing steps on a native DC that the 3D look of native controls and the native look
// of the library's own controls share: one-pixel lines and solid blocks as an opaque empty
// text (exact colours, no brush to dither), and the output procedure of GrayString for
// disabled texts. Native handles are plain 16-bit values here.
#pragma once

#include <cstdint>

// A block of nWidth x nHeight pixels in the DC's background colour; nothing when empty.
void DrawOpaqueBlock(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight);
// The same in nColor, which stays the DC's background colour.
void DrawOpaqueBlock(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                     uint32_t nColor);
// A frame one pixel wide on the block's edges: top and left in nTopLeft, then bottom and right
// in nBottomRight, which stays the DC's background colour.
void DrawOpaqueFrame(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                     uint32_t nTopLeft, uint32_t nBottomRight);

// nLen, or for a negative one the length up to the terminating zero, within 16 bits.
int16_t NativeTextLength(const char* pText, int16_t nLen);

// What GrayString hands back to GrayTextOutput: the text, drawn with DrawText in a rectangle
// of this size at the origin of GrayString's own bitmap.
struct GrayTextData {
  const char* pText;
  int16_t nWidth;
  int16_t nHeight;
  uint16_t nFormat;
};
// The output procedure for GrayString; nData points to a GrayTextData.
int16_t GrayTextOutput(uint16_t hDC, intptr_t nData, int16_t nCount);
