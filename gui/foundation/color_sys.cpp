// The system colours: the table's system entries, the kept colour references and the task's
// system-colour pens and brushes.
#include "foundation/color.h"
#include "foundation/foundationdata.h"
#include "win16.h"

namespace {

using namespace win16;

// Which Windows colour each system entry of the table follows, from entry 16 on.
constexpr INT aSystemEntries[COLOR_TABLE_COUNT - COLOR_FIRST_SYSTEM] = {
    COLOR_MENU,         COLOR_MENUTEXT,  COLOR_MENU,          COLOR_MENUTEXT, COLOR_WINDOWTEXT,
    COLOR_WINDOW,       COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNTEXT,  COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_SCROLLBAR,     COLOR_WINDOW,   COLOR_WINDOWTEXT,
};

// A stock object when the colour is the stock one's, else a new solid brush.
uint16_t MakeBrush(COLORREF nColor, COLORREF nStockColor, INT nStock, uint8_t& rbStock) {
  rbStock = nColor == nStockColor;
  return rbStock ? GetStockObject(nStock) : CreateSolidBrush(nColor);
}

void Delete(uint16_t& rh, uint8_t& rbStock) {
  if (rh != 0 && !rbStock) DeleteObject(rh);
  rh = 0;
  rbStock = 0;
}

}  // namespace

void DeleteSystemColorObjects() {
  FoundationData* pData = GetFoundationData();
  if (pData == nullptr) return;
  Delete(pData->hHighlightPen, pData->bStockHighlightPen);
  Delete(pData->hHighlightBrush, pData->bStockHighlightBrush);
  Delete(pData->hShadowBrush, pData->bStockShadowBrush);
  Delete(pData->hFrameBrush, pData->bStockFrameBrush);
  Delete(pData->hFaceBrush, pData->bStockFaceBrush);
  uint8_t bNeverStock = 0;
  Delete(pData->hShadowPen, bNeverStock);
}

void UpdateSystemColors(bool bFirst) {
  FoundationData* pData = GetFoundationData();
  if (pData != nullptr && !bFirst) DeleteSystemColorObjects();

  for (uint16_t n = COLOR_FIRST_SYSTEM; n < COLOR_TABLE_COUNT; ++n) {
    SetSystemColorEntry(static_cast<ColorName>(n),
                        GetSysColor(aSystemEntries[n - COLOR_FIRST_SYSTEM]));
  }
  if (pData == nullptr) return;

  FoundationData& r = *pData;
  r.nFaceColor = r.nFaceColor2 = GetSysColor(COLOR_BTNFACE);
  r.nHighlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
  r.nShadowColor = GetSysColor(COLOR_BTNSHADOW);
  r.nFrameColor = r.nFrameColor2 = GetSysColor(COLOR_WINDOWFRAME);
  r.nButtonTextColor = GetSysColor(COLOR_BTNTEXT);
  r.nActiveCaptionColor = GetSysColor(COLOR_ACTIVECAPTION);
  r.nInactiveCaptionColor = GetSysColor(COLOR_INACTIVECAPTION);
  r.nCaptionTextColor = GetSysColor(COLOR_CAPTIONTEXT);
  r.nInactiveCaptionTextColor = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  r.nActiveBorderColor = GetSysColor(COLOR_ACTIVEBORDER);
  r.nInactiveBorderColor = GetSysColor(COLOR_INACTIVEBORDER);
  r.b3DColors = r.nFaceColor != r.nHighlightColor && r.nFaceColor != r.nShadowColor;

  constexpr COLORREF nWhite = RGB(255, 255, 255);
  r.bStockHighlightPen = r.nHighlightColor == nWhite;
  r.hHighlightPen =
      r.bStockHighlightPen ? GetStockObject(WHITE_PEN) : CreatePen(PS_SOLID, 0, r.nHighlightColor);
  r.hHighlightBrush = MakeBrush(r.nHighlightColor, nWhite, WHITE_BRUSH, r.bStockHighlightBrush);
  r.hShadowBrush = MakeBrush(r.nShadowColor, RGB(128, 128, 128), GRAY_BRUSH, r.bStockShadowBrush);
  r.hFrameBrush = MakeBrush(r.nFrameColor, RGB(0, 0, 0), BLACK_BRUSH, r.bStockFrameBrush);
  r.hFaceBrush = MakeBrush(r.nFaceColor, RGB(192, 192, 192), LTGRAY_BRUSH, r.bStockFaceBrush);
  r.hShadowPen = CreatePen(PS_SOLID, 0, r.nShadowColor);
}
