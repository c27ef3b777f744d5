/*
 * Draws one line of control text: enabled text directly through DrawText, disabled text by
 * measuring it, filling its background unless the DC is transparent, and handing it to GrayString
 * with GrayTextOutput as the callback.
 */
#include "foundation/drawcontroltext.h"

#include "foundation/nativedraw.h"
#include "win16.h"

namespace {

// The right and bottom of a rectangle that no single line of text reaches.
constexpr win16::INT kFarEdge = 32765;

}  // namespace

void DrawControlText(uint16_t hDC, int16_t nX, int16_t nY, const char* pText, int16_t nLen,
                     bool bDisabled) {
  if (!pText) return;
  nLen = NativeTextLength(pText, nLen);
  win16::RECT aRect{nX, nY, kFarEdge, kFarEdge};
  if (!bDisabled) {
    win16::DrawText(hDC, pText, nLen, &aRect, win16::DT_SINGLELINE);
    return;
  }
  win16::SIZE aX{};
  win16::GetTextExtentPoint(hDC, "x", 1, &aX);
  win16::DrawText(hDC, pText, nLen, &aRect, win16::DT_SINGLELINE | win16::DT_CALCRECT);
  // DT_CALCRECT has set the right edge; the height comes from the "x" extent plus 1, so cy 16 at
  // top 10 gives bottom 27.
  aRect.bottom = static_cast<win16::INT>(aRect.top + aX.cy + 1);
  if (win16::GetBkMode(hDC) != win16::TRANSPARENT) {
    if (const win16::HBRUSH hBrush = win16::CreateSolidBrush(win16::GetBkColor(hDC))) {
      win16::FillRect(hDC, &aRect, hBrush);
      win16::DeleteObject(hBrush);
    }
  }
  const auto nWidth = static_cast<win16::INT>(aRect.right - aRect.left);
  const auto nHeight = static_cast<win16::INT>(aRect.bottom - aRect.top);
  // May live on the stack, as GrayString calls back before it returns.
  const GrayTextData aData{pText, nWidth, nHeight, win16::DT_SINGLELINE};
  win16::GrayString(hDC, 0, GrayTextOutput, reinterpret_cast<win16::LPARAM>(&aData), nLen,
                    aRect.left, aRect.top, nWidth, nHeight);
}
