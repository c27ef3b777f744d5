/*
 * Paints solid blocks, frames and greyed text on a native DC. The frame is built from four
 * coloured blocks, which reach the plain block after setting the background colour.
 */
#include "foundation/nativedraw.h"

#include <algorithm>
#include <cstring>

#include "win16.h"

namespace {

win16::INT I(int32_t n) { return static_cast<win16::INT>(n); }

}  // namespace

void DrawOpaqueBlock(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return;
  // The right and bottom edges are exclusive: x 5 and width 10 cover pixels 5 to 14.
  const win16::RECT aRect{I(nX), I(nY), I(nX + nWidth), I(nY + nHeight)};
  win16::ExtTextOut(hDC, I(nX), I(nY), win16::ETO_OPAQUE, &aRect, "", 0, nullptr);
}

void DrawOpaqueBlock(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                     uint32_t nColor) {
  // Tested ahead of SetBkColor too, so that an empty block leaves the DC's colour as it was.
  if (nWidth <= 0 || nHeight <= 0) return;
  win16::SetBkColor(hDC, nColor);
  DrawOpaqueBlock(hDC, nX, nY, nWidth, nHeight);
}

void DrawOpaqueFrame(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                     uint32_t nTopLeft, uint32_t nBottomRight) {
  DrawOpaqueBlock(hDC, nX, nY, nWidth, 1, nTopLeft);
  DrawOpaqueBlock(hDC, nX, nY, 1, nHeight, nTopLeft);
  // Drawn last, these two lines take the top-right and bottom-left corners.
  DrawOpaqueBlock(hDC, nX, nY + nHeight - 1, nWidth, 1, nBottomRight);
  DrawOpaqueBlock(hDC, nX + nWidth - 1, nY, 1, nHeight, nBottomRight);
}

int16_t NativeTextLength(const char* pText, int16_t nLen) {
  return nLen >= 0 ? nLen : static_cast<int16_t>(std::min<size_t>(std::strlen(pText), INT16_MAX));
}

int16_t GrayTextOutput(uint16_t hDC, intptr_t nData, int16_t nCount) {
  const auto* pData = reinterpret_cast<const GrayTextData*>(nData);
  if (!pData) return win16::FALSE;
  win16::RECT aRect{0, 0, pData->nWidth, pData->nHeight};
  win16::DrawText(hDC, pData->pText, nCount, &aRect, pData->nFormat);
  return win16::TRUE;
}
