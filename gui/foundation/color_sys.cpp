// The system colours: the table's system entries, the kept colour references and the task's
// system-colour pens and brushes.
#include "foundation/color.h"
#include "foundation/foundationdata.h"
#include "win16.h"

namespace {

// Which Windows colour each system entry of the table follows, from entry 16 on.
constexpr win16::INT aSystemEntries[COLOR_TABLE_COUNT - COLOR_FIRST_SYSTEM] = {
    win16::COLOR_MENU,      win16::COLOR_MENUTEXT,      win16::COLOR_MENU,
    win16::COLOR_MENUTEXT,  win16::COLOR_WINDOWTEXT,    win16::COLOR_WINDOW,
    win16::COLOR_HIGHLIGHT, win16::COLOR_HIGHLIGHTTEXT, win16::COLOR_BTNTEXT,
    win16::COLOR_BTNFACE,   win16::COLOR_BTNHIGHLIGHT,  win16::COLOR_BTNSHADOW,
    win16::COLOR_SCROLLBAR, win16::COLOR_WINDOW,        win16::COLOR_WINDOWTEXT,
};

// A stock object when the colour is the stock one's, else a new solid brush.
uint16_t MakeBrush(win16::COLORREF nColor, win16::COLORREF nStockColor, win16::INT nStock,
                   uint8_t& rbStock) {
  // The flag is kept beside the handle because the handle alone does not show who owns it: Delete
  // reads the flag later to leave a stock object alone. A shadow colour of RGB(128, 128, 128)
  // gives GRAY_BRUSH and 1; a different shadow colour gives a new brush and 0.
  rbStock = nColor == nStockColor;
  return rbStock ? win16::GetStockObject(nStock) : win16::CreateSolidBrush(nColor);
}

// Clears handle and flag together, so that a second call on the same pair does nothing. A handle
// of 0, as a failed creation leaves it, is skipped.
void Delete(uint16_t& rh, uint8_t& rbStock) {
  if (rh != 0 && !rbStock) win16::DeleteObject(rh);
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
  // UpdateSystemColors creates the shadow pen whatever its colour, so no stock flag is stored for
  // it; this local 0 makes Delete free the pen whenever there is one.
  uint8_t bNeverStock = 0;
  Delete(pData->hShadowPen, bNeverStock);
}

// With bFirst true the caller promises that no pens or brushes exist yet: the handles are then
// overwritten without being deleted. Otherwise the old objects must go before the flags below are
// rewritten, since the old flags tell which handles are stock.
void UpdateSystemColors(bool bFirst) {
  FoundationData* pData = GetFoundationData();
  if (pData != nullptr && !bFirst) DeleteSystemColorObjects();

  // The table entries do not depend on the task's data, so they are filled even when there is
  // none.
  for (uint16_t n = COLOR_FIRST_SYSTEM; n < COLOR_TABLE_COUNT; ++n) {
    SetSystemColorEntry(static_cast<ColorName>(n),
                        win16::GetSysColor(aSystemEntries[n - COLOR_FIRST_SYSTEM]));
  }
  if (pData == nullptr) return;

  FoundationData& r = *pData;
  r.nFaceColor = r.nFaceColor2 = win16::GetSysColor(win16::COLOR_BTNFACE);
  r.nHighlightColor = win16::GetSysColor(win16::COLOR_BTNHIGHLIGHT);
  r.nShadowColor = win16::GetSysColor(win16::COLOR_BTNSHADOW);
  r.nFrameColor = r.nFrameColor2 = win16::GetSysColor(win16::COLOR_WINDOWFRAME);
  r.nButtonTextColor = win16::GetSysColor(win16::COLOR_BTNTEXT);
  r.nActiveCaptionColor = win16::GetSysColor(win16::COLOR_ACTIVECAPTION);
  r.nInactiveCaptionColor = win16::GetSysColor(win16::COLOR_INACTIVECAPTION);
  r.nCaptionTextColor = win16::GetSysColor(win16::COLOR_CAPTIONTEXT);
  r.nInactiveCaptionTextColor = win16::GetSysColor(win16::COLOR_INACTIVECAPTIONTEXT);
  r.nActiveBorderColor = win16::GetSysColor(win16::COLOR_ACTIVEBORDER);
  r.nInactiveBorderColor = win16::GetSysColor(win16::COLOR_INACTIVEBORDER);
  // The face must differ from both edge colours: a face of 192, a highlight of 255 and a shadow of
  // 128 give true, a face equal to either edge gives false.
  r.b3DColors = r.nFaceColor != r.nHighlightColor && r.nFaceColor != r.nShadowColor;

  constexpr win16::COLORREF nWhite = win16::RGB(255, 255, 255);
  r.bStockHighlightPen = r.nHighlightColor == nWhite;
  r.hHighlightPen = r.bStockHighlightPen ? win16::GetStockObject(win16::WHITE_PEN)
                                         : win16::CreatePen(win16::PS_SOLID, 0, r.nHighlightColor);
  r.hHighlightBrush =
      MakeBrush(r.nHighlightColor, nWhite, win16::WHITE_BRUSH, r.bStockHighlightBrush);
  r.hShadowBrush =
      MakeBrush(r.nShadowColor, win16::RGB(128, 128, 128), win16::GRAY_BRUSH, r.bStockShadowBrush);
  r.hFrameBrush =
      MakeBrush(r.nFrameColor, win16::RGB(0, 0, 0), win16::BLACK_BRUSH, r.bStockFrameBrush);
  r.hFaceBrush =
      MakeBrush(r.nFaceColor, win16::RGB(192, 192, 192), win16::LTGRAY_BRUSH, r.bStockFaceBrush);
  // Windows has no grey stock pen to use here.
  r.hShadowPen = win16::CreatePen(win16::PS_SOLID, 0, r.nShadowColor);
}
