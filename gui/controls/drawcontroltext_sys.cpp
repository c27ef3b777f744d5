#include "controls/drawcontroltext.h"

#include <algorithm>
#include <cstring>

#include "win16.h"

namespace {

// What GrayString hands back to its output procedure.
struct GrayStringData {
  const char* pText;
  win16::RECT aRect;
  win16::UINT nFormat;
};

// The right and bottom of a rectangle that no single line of text reaches.
constexpr win16::INT kFarEdge = 32765;

}  // namespace

int16_t GrayStringCallback(uint16_t hDC, intptr_t nData, int16_t nCount) {
  auto* pData = reinterpret_cast<GrayStringData*>(nData);
  if (!pData) return 0;
  // GrayString draws into a bitmap of its own whose origin is the text's position.
  win16::RECT aRect = pData->aRect;
  aRect.right = static_cast<win16::INT>(aRect.right - aRect.left);
  aRect.bottom = static_cast<win16::INT>(aRect.bottom - aRect.top);
  aRect.left = aRect.top = 0;
  win16::DrawText(hDC, pData->pText, nCount, &aRect, pData->nFormat);
  return 1;
}

void DrawControlText(uint16_t hDC, int16_t nX, int16_t nY, const char* pText, int16_t nLen,
                     bool bDisabled) {
  if (!pText) return;
  if (nLen < 0) nLen = static_cast<int16_t>(std::min<size_t>(std::strlen(pText), INT16_MAX));
  win16::RECT aRect{nX, nY, kFarEdge, kFarEdge};
  if (!bDisabled) {
    win16::DrawText(hDC, pText, nLen, &aRect, win16::DT_SINGLELINE);
    return;
  }
  win16::SIZE aX{};
  win16::GetTextExtentPoint(hDC, "x", 1, &aX);
  win16::DrawText(hDC, pText, nLen, &aRect, win16::DT_SINGLELINE | win16::DT_CALCRECT);
  aRect.bottom = static_cast<win16::INT>(aRect.top + aX.cy + 1);
  if (win16::GetBkMode(hDC) != win16::TRANSPARENT) {
    if (const win16::HBRUSH hBrush = win16::CreateSolidBrush(win16::GetBkColor(hDC))) {
      win16::FillRect(hDC, &aRect, hBrush);
      win16::DeleteObject(hBrush);
    }
  }
  GrayStringData aData{pText, aRect, win16::DT_SINGLELINE};
  win16::GrayString(hDC, 0, GrayStringCallback, reinterpret_cast<win16::LPARAM>(&aData), nLen,
                    aRect.left, aRect.top, static_cast<win16::INT>(aRect.right - aRect.left),
                    static_cast<win16::INT>(aData.aRect.bottom - aRect.top));
}
