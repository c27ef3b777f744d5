// The device context of an output device and the native objects selected into it.
#include <algorithm>
#include <vector>

#include "foundation/brushcache.h"
#include "foundation/dccache.h"
#include "foundation/fontcache.h"
#include "foundation/foundationdata.h"
#include "foundation/nativeobjects.h"
#include "foundation/pencache.h"
#include "foundation/winversion.h"
#include "kutils/taskdata.h"
#include "output/outputdata.h"
#include "output/outputdevice.h"
#include "win16.h"

// The device's codes are the platform's.
static_assert(LINECODE_NOT == win16::R2_NOT && LINECODE_XORPEN == win16::R2_XORPEN &&
              LINECODE_MASKPEN == win16::R2_MASKPEN && LINECODE_NOTXORPEN == win16::R2_NOTXORPEN &&
              LINECODE_COPYPEN == win16::R2_COPYPEN && LINECODE_MERGEPEN == win16::R2_MERGEPEN);
// A differing value stops the build, so these codes can be handed to GDI as they are, without a
// translation table.
static_assert(BLITCODE_DSTINVERT == win16::DSTINVERT && BLITCODE_SRCINVERT == win16::SRCINVERT &&
              BLITCODE_SRCAND == win16::SRCAND && BLITCODE_SRCCOPY == win16::SRCCOPY &&
              BLITCODE_SRCPAINT == win16::SRCPAINT);

namespace {

// GDI takes 16-bit coordinates.
win16::INT To16(int64_t n) {
  // Clamping keeps a far-off coordinate on its own side: 40000 becomes 32767, where a plain cast
  // would wrap it to -25536.
  return static_cast<win16::INT>(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX));
}

// Regions take at most this many points in all.
constexpr size_t kMaxRegionPoints = 16382;

}  // namespace

// Measures the screen DC once and keeps the result in OutputData. The same pass stores the screen
// width and height that ScreenClampX and ScreenClampY read, so it has to run before them.
Resolution GetScreenResolution() {
  OutputData* pData = GetOutputData();
  // Both axes must be positive to count as measured.
  if (pData && pData->nScreenResX > 0 && pData->nScreenResY > 0)
    return Resolution{pData->nScreenResX, pData->nScreenResY};
  Resolution aRes;
  if (win16::HDC h = ::win16::GetDC(0)) {
    aRes.nX = win16::GetDeviceCaps(h, win16::LOGPIXELSX);
    aRes.nY = win16::GetDeviceCaps(h, win16::LOGPIXELSY);
    ::win16::ReleaseDC(0, h);
  }
  // Catches a failed GetDC as well as a DC that answers zero, so callers can divide by the result.
  if (aRes.nX <= 0) aRes.nX = 96;
  if (aRes.nY <= 0) aRes.nY = 96;
  // The fallback of 96 is stored too, so a failed measurement is not tried again. Without
  // OutputData each call measures anew.
  if (pData) {
    pData->nScreenResX = aRes.nX;
    pData->nScreenResY = aRes.nY;
    pData->nScreenWidth = win16::GetSystemMetrics(win16::SM_CXSCREEN);
    pData->nScreenHeight = win16::GetSystemMetrics(win16::SM_CYSCREEN);
  }
  return aRes;
}

// A zero handle stands for the screen.
Resolution OutputDevice::GetDeviceDPI(uint16_t hDeviceDC) {
  if (!hDeviceDC) return GetScreenResolution();
  Resolution aRes{win16::GetDeviceCaps(hDeviceDC, win16::LOGPIXELSX),
                  win16::GetDeviceCaps(hDeviceDC, win16::LOGPIXELSY)};
  // A DC that answers no resolution keeps the mapping defined.
  const Resolution aScreen = GetScreenResolution();
  // Each axis falls back by itself, so one good answer of the device is kept.
  if (aRes.nX <= 0) aRes.nX = aScreen.nX;
  if (aRes.nY <= 0) aRes.nY = aScreen.nY;
  return aRes;
}

// ---- Acquiring and releasing --------------------------------------------------------------------

void OutputDevice::SelectDevicePalette(uint16_t hPal) {
  if (!hDC) return;
  // Zero asks for the system palette of the foundation data; if there is none either, the DC keeps
  // the palette it has.
  if (!hPal) {
    const FoundationData* pData = GetFoundationData();
    hPal = pData ? pData->hSystemPalette : 0;
  }
  if (!hPal) return;
  win16::HPALETTE hOld = win16::SelectPalette(hDC, hPal, win16::TRUE);
  // Only the first palette replaced is the DC's own. A later call would see ours as the old one,
  // so it must not overwrite this.
  if (!hPrevPalette) hPrevPalette = hOld;
  win16::RealizePalette(hDC);
}

// Must run while hDC is still set. Clearing hPrevPalette lets the next DC have its own palette
// remembered.
void OutputDevice::DeselectDevicePalette() {
  if (!hDC || !hPrevPalette) return;
  win16::SelectPalette(hDC, hPrevPalette, win16::TRUE);
  win16::RealizePalette(hDC);
  hPrevPalette = 0;
}

// Gets a DC by device kind and brings it to the state held in the members. It returns at once if
// there is one already, so output and measuring code can call it freely. On failure hDC stays 0
// and the result is false.
bool OutputDevice::AcquireDC() {
  if (hDC) return true;
  switch (nKind) {
    case OUTDEV_WINDOW: {
      // A lent DC goes before the cache, and ReleaseDC leaves it alone because the owner keeps it.
      if (hLentDC) {
        hDC = hLentDC;
      } else if (FoundationData* pData = GetFoundationData(); pData && pData->pDCCache) {
        hDC = pData->pDCCache->GetWindowDC(this);
      }
      if (!hDC) return false;
      SelectDevicePalette(pWindowOwner ? pWindowOwner->GetTopLevelWindowPalette() : 0);
      break;
    }
    case OUTDEV_PRINTER: {
      if (!pPrinterOwner) return false;
      const String& rDriver = pPrinterOwner->GetDriverName();
      const String& rDevice = pPrinterOwner->GetDeviceName();
      // A printer without a driver or device name has nothing to open.
      if (!rDriver.Len() || !rDevice.Len()) return false;
      const char* pPort = pPrinterOwner->GetPortName().GetStr();
      const void* pData = pPrinterOwner->GetDriverData();
      // Outside a print job an information context is enough: it answers metrics and resolution
      // but cannot draw. Drawing on paper needs the full DC.
      hDC = pPrinterOwner->IsPrintJobRunning()
                ? win16::CreateDC(rDriver.GetStr(), rDevice.GetStr(), pPort, pData)
                : win16::CreateIC(rDriver.GetStr(), rDevice.GetStr(), pPort, pData);
      if (!hDC) return false;
      // Another driver setting may print at another resolution.
      if (const Resolution aRes = GetDeviceDPI(hDC);
          aRes.nX != aResolution.nX || aRes.nY != aResolution.nY)
        ChangeResolution(aRes);
      break;
    }
    case OUTDEV_VIRDEV:
      hDC = GetKindDC();
      if (!hDC) return false;
      break;
    default: return false;
  }
  // A new DC comes with objects and modes of its own, so all of ours must go in. For a printer
  // this follows ChangeResolution, so that the clip is computed with the new mapping.
  ReselectAll();
  RenewBackgroundEntry(false);
  return true;
}

// Gives back a DC the device got itself. A lent one stays in hDC with its objects selected, and
// SetLentDC(0) takes them out.
bool OutputDevice::ReleaseDC() {
  if (nKind != OUTDEV_WINDOW && nKind != OUTDEV_PRINTER && nKind != OUTDEV_VIRDEV) return false;
  if (hDC && hDC != hLentDC) {
    // Our pen, brush and font must leave the DC before it goes: GDI does not properly delete an
    // object that is still selected.
    Deselect();
    switch (nKind) {
      case OUTDEV_WINDOW: {
        DeselectDevicePalette();
        if (FoundationData* pData = GetFoundationData(); pData && pData->pDCCache)
          pData->pDCCache->ReleaseWindowDC(this);
        ::win16::ReleaseDC(GetWindowHandle(), hDC);
        break;
      }
      case OUTDEV_PRINTER: win16::DeleteDC(hDC); break;
      default: ReleaseKindDC(); break;
    }
    // Zero makes the next AcquireDC fetch a DC and select everything again.
    hDC = 0;
  }
  // Reached for a lent DC and without a DC as well, so the font lists go in these cases too.
  FreeFontLists();
  return true;
}

void OutputDevice::SetLentDC(uint16_t hLent) {
  // The owner takes its DC back: the objects come out of it, and the next use gets another.
  if (!hLent && hDC && hDC == hLentDC) {
    Deselect();
    DeselectDevicePalette();
    hDC = 0;
    FreeFontLists();
  }
  // Only stored here: a DC already in use is not exchanged, since AcquireDC looks at the lent one
  // only while hDC is 0.
  hLentDC = hLent;
}

// AcquireDC takes the DC of an OUTDEV_VIRDEV from here and fails on zero. ReleaseKindDC is its
// counterpart in ReleaseDC.
uint16_t OutputDevice::GetKindDC() { return 0; }
void OutputDevice::ReleaseKindDC() {}

// Needs a valid hDC, as the last two calls do not test it. Passing false keeps the cache entries
// and the clip region that exist and merely selects them; missing ones are made.
void OutputDevice::ReselectAll() {
  SelectPen(false);
  SelectFillBrush(false);
  SelectFont(false);
  RebuildClip(false);
  win16::SetROP2(hDC, static_cast<win16::INT>(nLineCode));
  // When a bitmap shrinks, the dropped lines are left out instead of being combined with their
  // neighbours, which would spoil colours.
  win16::SetStretchBltMode(hDC, win16::COLORONCOLOR);
}

// Puts the DC's own objects back. A zero handle means that nothing of that sort was replaced.
void OutputDevice::Deselect() {
  if (hDC) {
    if (hPrevPen) win16::SelectObject(hDC, hPrevPen);
    if (hPrevBrush) win16::SelectObject(hDC, hPrevBrush);
    if (hPrevFont) win16::SelectObject(hDC, hPrevFont);
  }
  // Cleared even without a DC, so that the next one gets its own objects remembered and not those
  // of the last.
  hPrevPen = hPrevBrush = hPrevFont = 0;
  // A printer's objects live only as long as its DC.
  if (nKind == OUTDEV_PRINTER) ForgetCacheEntries();
}

// Clear takes the entries away from under the device, so the pointers to them must go in the same
// step. The null pointers make the next selection acquire new entries, even without bForce.
void OutputDevice::ForgetCacheEntries() {
  if (!pPrinterOwner) return;
  if (PenCache* p = pPrinterOwner->GetPenCache()) p->Clear();
  if (BrushCache* p = pPrinterOwner->GetBrushCache()) p->Clear();
  if (FontCache* p = pPrinterOwner->GetFontCache()) p->Clear();
  pPenEntry = nullptr;
  pFillEntry = pBackgroundEntry = nullptr;
  pFontEntry = nullptr;
}

// The device owns these two handles. Zeroing them keeps a second call from deleting them twice.
void OutputDevice::DeleteNativeObjects() {
  if (hClipRegion) win16::DeleteObject(hClipRegion);
  hClipRegion = 0;
  if (hPalette) win16::DeleteObject(hPalette);
  hPalette = 0;
}

void OutputDevice::ApplyLineCode() {
  // Without a DC the code just waits in nLineCode, and ReselectAll sets it in the next one.
  if (hDC) win16::SetROP2(hDC, static_cast<win16::INT>(nLineCode));
}

void OutputDevice::SaveNativeState() {
  if (hDC) win16::SaveDC(hDC);
}

void OutputDevice::RestoreNativeState() {
  // -1 means the latest saved state, so saves and restores must nest in pairs on the same DC.
  if (hDC) win16::RestoreDC(hDC, -1);
}

// ---- Attribute selection ------------------------------------------------------------------------

void OutputDevice::SelectPen(bool bForce) {
  // The three Select methods share one plan: acquire an entry if there is none or bForce demands
  // it, select it if there is a DC, then release the old entry. Callers pass bForce when the
  // attribute has changed, as an existing entry is otherwise kept.
  PenCache* pCache = GetPenCacheOf();
  if (!pCache) return;
  PenCacheEntry* pOld = nullptr;
  if (!pPenEntry || bForce) {
    PenCacheEntry* pNew = pCache->Acquire(this, aPen);
    // If the cache yields nothing, the old entry remains both held and selected.
    if (!pNew) return;
    pOld = pPenEntry;
    pPenEntry = pNew;
  }
  if (hDC) {
    win16::HGDIOBJ hOld = win16::SelectObject(hDC, pPenEntry->hPen);
    // Remembers only the DC's own pen, the one Deselect must put back, not one of ours from an
    // earlier call.
    if (!hPrevPen) hPrevPen = hOld;
  }
  // Released last, because until the selection above the old pen was still in the DC and could not
  // be deleted.
  if (pOld) pCache->Release(pOld);
}

// The background brush is never selected into the DC: FillRect takes its handle directly. The
// entry can end up null, so users of it test it.
void OutputDevice::RenewBackgroundEntry(bool bForce) {
  if (pBackgroundEntry && !bForce) return;
  BrushCache* pCache = GetBrushCacheOf();
  if (!pCache) return;
  BrushCacheEntry* pNew = pCache->Acquire(this, aBackgroundBrush);
  if (pBackgroundEntry) pCache->Release(pBackgroundEntry);
  pBackgroundEntry = pNew;
}

Brush OutputDevice::EffectiveFillBrush() const {
  const BrushStyle eStyle = aFillBrush.GetStyle();
  // Outside printers, and for other styles, the brush is used unchanged.
  if (nKind != OUTDEV_PRINTER || eStyle < BRUSH_PATTERN1 || eStyle > BRUSH_PATTERN3)
    return aFillBrush;
  // Printers get the patterns as the solid colour they amount to.
  static constexpr uint32_t aShare[] = {25, 50, 75};
  // The index relies on the three pattern styles having consecutive values. PATTERN1 takes 25
  // percent of the brush colour and 75 of the fill colour.
  const uint32_t nA = aShare[eStyle - BRUSH_PATTERN1];
  const uint32_t nB = 100 - nA;
  const Color& rA = aFillBrush.GetColor();
  // Where the pattern would let the ground show through, white paper is assumed.
  const Color aB = aFillBrush.IsTransparent() ? Color(COL_WHITE) : aFillBrush.GetFillColor();
  // With a channel of 0 in the brush colour and 65535 in the ground, PATTERN1 gives 0 * 25 / 100 +
  // 65535 * 75 / 100 = 49151. The 32-bit shares keep the products from overflowing.
  auto Mix = [nA, nB](uint16_t a, uint16_t b) {
    return static_cast<uint16_t>(a * nA / 100 + b * nB / 100);
  };
  Color aMixed;
  aMixed.SetRed(Mix(rA.GetRed(), aB.GetRed()));
  aMixed.SetGreen(Mix(rA.GetGreen(), aB.GetGreen()));
  aMixed.SetBlue(Mix(rA.GetBlue(), aB.GetBlue()));
  return Brush(aMixed, aMixed, BRUSH_SOLID);
}

void OutputDevice::SelectFillBrush(bool bForce) {
  BrushCache* pCache = GetBrushCacheOf();
  if (!pCache) return;
  BrushCacheEntry* pOld = nullptr;
  const Brush aBrush = EffectiveFillBrush();
  if (!pFillEntry || bForce) {
    BrushCacheEntry* pNew = pCache->Acquire(this, aBrush);
    if (!pNew) return;
    pOld = pFillEntry;
    pFillEntry = pNew;
    // Both flags describe the brush in the entry, so they change only together with it.
    bFillTransparent = aBrush.IsTransparent() ? 1 : 0;
    bFillSolid = aBrush.GetStyle() == BRUSH_SOLID ? 1 : 0;
  }
  if (hDC) {
    // A pattern starts again at the DC's brush origin.
    if (aBrush.IsHatched()) win16::UnrealizeObject(pFillEntry->hBrush);
    win16::HGDIOBJ hOld = win16::SelectObject(hDC, pFillEntry->hBrush);
    if (!hPrevBrush) hPrevBrush = hOld;
    // Background mode and colour decide what shows between the lines of a hatched brush: nothing
    // in transparent mode, the fill colour in opaque mode. A solid brush hands over its own colour
    // instead.
    win16::SetBkMode(hDC, bFillTransparent ? win16::TRANSPARENT : win16::OPAQUE);
    win16::SetBkColor(hDC, ColorToColorRef(bFillSolid ? aBrush.GetColor() : aBrush.GetFillColor()));
  }
  if (pOld) pCache->Release(pOld);
}

void OutputDevice::SelectFont(bool bForce) {
  FontCache* pCache = GetFontCacheOf();
  if (!pCache) return;
  FontCacheEntry* pOld = nullptr;
  bool bChanged = false;
  if (!pFontEntry || bForce) {
    FontCacheEntry* pNew = pCache->Acquire(this, aFont);
    if (!pNew) return;
    pOld = pFontEntry;
    pFontEntry = pNew;
    bFontTransparent = aFont.IsTransparent() ? 1 : 0;
    // The cache may return the entry already held. Then the width and kerning tables still fit and
    // need not be read again.
    bChanged = pNew != pOld;
  }
  if (bChanged) {
    FreeCharWidths();
    FreeKerning();
  } else if (!aFont.IsKerning()) {
    // The font is the same but kerning is switched off: the pairs must go, since the text methods
    // kern whenever a table is there.
    FreeKerning();
  }
  if (hDC) {
    win16::HGDIOBJ hOld = win16::SelectObject(hDC, pFontEntry->hFont);
    if (!hPrevFont) hPrevFont = hOld;
    // Colour and alignment belong to the DC and not to the font object, so they are set on each
    // selection.
    win16::SetTextColor(hDC, ColorToColorRef(aFont.GetColor()));
    win16::UINT nAlign = win16::TA_TOP;
    if (aFont.GetAlign() == ALIGN_BASELINE) nAlign = win16::TA_BASELINE;
    if (aFont.GetAlign() == ALIGN_BOTTOM) nAlign = win16::TA_BOTTOM;
    win16::SetTextAlign(hDC, nAlign);
    // Loaded only now that the font is in the DC, since the platform reports the pairs of the
    // selected font.
    if (aFont.IsKerning() && !pKerningPairs) LoadKerning();
    nTextRotation = 0;
    const int32_t nAngle = aFont.GetOrientation();
    if (nAngle && nKind != OUTDEV_PRINTER && !bMetafileTarget && bFontTransparent) {
      // Brings the angle, in tenths of a degree, into 0 to 3599: -900 gives 2700, which is stored
      // below as 270 degrees. Just the three right-angled turns go on from here.
      const int32_t nNorm = ((nAngle % 3600) + 3600) % 3600;
      if (nNorm == 900 || nNorm == 1800 || nNorm == 2700) {
        win16::TEXTMETRIC aTm;
        // Raster fonts cannot turn: the text output turns them itself.
        if (win16::GetTextMetrics(hDC, &aTm) &&
            !(aTm.tmPitchAndFamily & (win16::TMPF_VECTOR | win16::TMPF_TRUETYPE)))
          nTextRotation = static_cast<uint16_t>(nNorm / 10);
      }
    }
  }
  // The selection from ReselectAll passes false and sends nothing, so the AcquireDC in
  // SendControlFont cannot lead back here in a loop.
  if (bForce) SendControlFont(bChanged);
  // By now the DC and a native control have both been given the new font, so the old one is no
  // longer needed by them.
  if (pOld) pCache->Release(pOld);
}

void OutputDevice::SendControlFont(bool bEntryChanged) {
  if (nKind != OUTDEV_WINDOW || !pWindowOwner || !pFontEntry || !pWindowOwner->IsNativeControl())
    return;
  // An unchanged font is sent only to windows that ask for it each time.
  if (!bEntryChanged && !pWindowOwner->WantsFontAlways()) return;
  const win16::HWND hWnd = GetWindowHandle();
  // The last argument tells the control to redraw at once.
  win16::SendMessage(hWnd, win16::WM_SETFONT, pFontEntry->hFont, 1);
  const ItemHeightKind eKind = pWindowOwner->GetItemHeightKind();
  // Measuring needs the DC, which AcquireDC supplies with this font selected.
  if (eKind == ITEMHEIGHT_NONE || !AcquireDC()) return;
  // The height of an empty text: the font's cell.
  win16::TEXTMETRIC aTm;
  if (!win16::GetTextMetrics(hDC, &aTm)) return;
  int32_t nHeight = PixelToLogic(Size(0, aTm.tmHeight)).Height();
  if (nHeight == pWindowOwner->GetItemHeight()) return;
  // The font's own height is stored, before the minimum is applied, so the comparison above keeps
  // working with font heights.
  pWindowOwner->SetItemHeight(nHeight);
  nHeight = std::max(nHeight, pWindowOwner->GetMinItemHeight());
  const win16::LPARAM nItems = std::clamp<int32_t>(nHeight, 0, INT16_MAX);
  if (eKind == ITEMHEIGHT_COMBOBOX) {
    // The items get the plain height; only the selection field its frame on top.
    const int32_t nFrame = GetWinVersion() >= 395 ? 2 : 7;
    win16::SendMessage(hWnd, win16::CB_SETITEMHEIGHT, 0, nItems);
    // In 16 bits 0xFFFF is -1, the index by which a combo box means its selection field. For items
    // of 16 the field gets 18 or 23, depending on the Windows version.
    win16::SendMessage(hWnd, win16::CB_SETITEMHEIGHT, static_cast<win16::WPARAM>(0xFFFF),
                       std::clamp<int32_t>(nHeight + nFrame, 0, INT16_MAX));
  } else {
    win16::SendMessage(hWnd, win16::LB_SETITEMHEIGHT, 0, nItems);
  }
}

// ---- Clipping -----------------------------------------------------------------------------------

int32_t OutputDevice::ScreenClampX(int32_t n) const {
  const OutputData* pData = GetOutputData();
  // One beyond the screen on either side: a width of 640 allows -641 to 641, so an edge outside
  // the screen stays outside. Without OutputData the limit is 1.
  const int32_t nMax = (pData ? pData->nScreenWidth : 0) + 1;
  return std::clamp(n, -nMax, nMax);
}

int32_t OutputDevice::ScreenClampY(int32_t n) const {
  const OutputData* pData = GetOutputData();
  const int32_t nMax = (pData ? pData->nScreenHeight : 0) + 1;
  return std::clamp(n, -nMax, nMax);
}

Rectangle OutputDevice::DeviceClipRect(const Rectangle& rRect) const {
  Rectangle aRect = LogicToPixel(rRect);
  // The mapping can swap edges, so they are put in order before the outer ones are widened.
  aRect.Justify();
  if (nKind == OUTDEV_WINDOW) {
    GetScreenResolution();  // measures the screen on first use
    aRect = Rectangle(ScreenClampX(aRect.Left()), ScreenClampY(aRect.Top()),
                      ScreenClampX(aRect.Right()), ScreenClampY(aRect.Bottom()));
  }
  // GDI's right and bottom edges lie outside.
  aRect.Right() = FitOrZero(int64_t{aRect.Right()} + 1);
  // For rows 10 to 19 the bottom becomes 20. The sum is taken in 64 bits, so the largest
  // coordinate cannot overflow.
  aRect.Bottom() = FitOrZero(int64_t{aRect.Bottom()} + 1);
  return aRect;
}

namespace {

// Points beyond the limit are dropped. With bClose the first point is repeated at the end, since a
// region of several polygons needs each of them closed.
void AppendPixelPoints(std::vector<win16::POINT>& rPoints, const Polygon& rPixelPoly, bool bClose) {
  const uint16_t n = rPixelPoly.GetSize();
  const Point* p = rPixelPoly.GetConstPointArray();
  for (uint16_t i = 0; i < n && rPoints.size() < kMaxRegionPoints; ++i)
    rPoints.push_back(win16::POINT{To16(p[i].X()), To16(p[i].Y())});
  if (bClose && n && rPoints.size() < kMaxRegionPoints)
    rPoints.push_back(win16::POINT{To16(p[0].X()), To16(p[0].Y())});
}

}  // namespace

// The caller owns the region returned and must delete it. Zero stands for no region at all.
uint16_t OutputDevice::MakeNativeClip() const {
  switch (aClipRegion.GetType()) {
    // A region without area shuts out all output, whereas a zero handle would lift the clipping.
    case REGION_EMPTY: return win16::CreateRectRgn(0, 0, 0, 0);
    case REGION_RECTANGLE: {
      const Rectangle aRect = DeviceClipRect(*aClipRegion.GetRectangle());
      return win16::CreateRectRgn(To16(aRect.Left()), To16(aRect.Top()), To16(aRect.Right()),
                                  To16(aRect.Bottom()));
    }
    case REGION_POLYGON: {
      std::vector<win16::POINT> aPoints;
      AppendPixelPoints(aPoints, LogicToPixel(*aClipRegion.GetPolygon()), false);
      // Regions are in device units, so the points go through the DC's own mapping as well.
      // Without a DC they stay as they are.
      if (hDC && !aPoints.empty())
        win16::LPtoDP(hDC, aPoints.data(), static_cast<win16::INT>(aPoints.size()));
      return win16::CreatePolygonRgn(aPoints.data(), static_cast<win16::INT>(aPoints.size()),
                                     win16::ALTERNATE);
    }
    case REGION_POLYPOLYGON: {
      const PolyPolygon aPixel = LogicToPixel(*aClipRegion.GetPolyPolygon());
      std::vector<win16::POINT> aPoints;
      std::vector<win16::INT> aCounts;
      for (uint16_t i = 0; i < aPixel.Count() && aPoints.size() < kMaxRegionPoints; ++i) {
        const size_t nBefore = aPoints.size();
        AppendPixelPoints(aPoints, aPixel.GetObject(i), true);
        // Counts what was really added, closing point included, so the counts agree with the point
        // array even if the limit cut a polygon short.
        aCounts.push_back(static_cast<win16::INT>(aPoints.size() - nBefore));
      }
      if (hDC && !aPoints.empty())
        win16::LPtoDP(hDC, aPoints.data(), static_cast<win16::INT>(aPoints.size()));
      if (aCounts.size() == 1)
        return win16::CreatePolygonRgn(aPoints.data(), aCounts[0], win16::ALTERNATE);
      // With ALTERNATE an area covered by two of the polygons lies outside the region, which is
      // how holes come about.
      return win16::CreatePolyPolygonRgn(aPoints.data(), aCounts.data(),
                                         static_cast<win16::INT>(aCounts.size()), win16::ALTERNATE);
    }
  }
  return 0;
}

void OutputDevice::RebuildClip(bool bForce) {
  // Noted before the region is deleted: a DC that had one selected must be told when clipping
  // ends.
  const bool bHadRegion = hClipRegion != 0;
  if (hClipRegion && (bForce || !bClipActive)) {
    win16::DeleteObject(hClipRegion);
    hClipRegion = 0;
  }
  // Done without a DC too; the region then waits for ReselectAll.
  if (bClipActive && !hClipRegion) hClipRegion = MakeNativeClip();
  if (!hDC) return;
  if (hClipRegion) {
    if (!bMetafileTarget) win16::SelectClipRgn(hDC, hClipRegion);
  } else if (bHadRegion) {
    // On a printer the clip is reset to the whole page, from the origin to its size in pixels,
    // rather than removed.
    if (nKind == OUTDEV_PRINTER) {
      win16::POINT aPts[2] = {{0, 0},
                              {To16(win16::GetDeviceCaps(hDC, win16::HORZRES)),
                               To16(win16::GetDeviceCaps(hDC, win16::VERTRES))}};
      win16::LPtoDP(hDC, aPts, 2);
      if (win16::HRGN hPage = win16::CreateRectRgn(aPts[0].x, aPts[0].y, aPts[1].x, aPts[1].y)) {
        win16::SelectClipRgn(hDC, hPage);
        // SelectClipRgn works on a copy, so the page region can go at once.
        win16::DeleteObject(hPage);
      }
    } else {
      win16::SelectClipRgn(hDC, 0);
    }
  }
  // Must follow SelectClipRgn, which replaces the clip and would wipe out this further cut.
  if (bClipActive && aClipRegion.HasClipRect()) {
    const Rectangle aClip = aClipRegion.GetClipRect();
    if (aClip.IsEmpty()) {
      ::win16::IntersectClipRect(hDC, 0, 0, 0, 0);
    } else {
      const Rectangle aRect = DeviceClipRect(aClip);
      ::win16::IntersectClipRect(hDC, To16(aRect.Left()), To16(aRect.Top()), To16(aRect.Right()),
                                 To16(aRect.Bottom()));
    }
  }
}

// Narrows the clip in the current DC alone. aClipRegion and hClipRegion do not learn of it, so
// another DC starts without it.
void OutputDevice::IntersectNativeClip(const Rectangle& rRect) {
  if (!hDC) return;
  Rectangle aRect = LogicToPixel(rRect);
  aRect.Justify();
  ::win16::IntersectClipRect(hDC, To16(aRect.Left()), To16(aRect.Top()),
                             To16(int64_t{aRect.Right()} + 1), To16(int64_t{aRect.Bottom()} + 1));
}

// The handle belongs to the cache entry, so callers must not delete it. Zero means no brush could
// be had.
uint16_t OutputDevice::GetBackgroundBrushHandle() {
  RenewBackgroundEntry(false);
  return pBackgroundEntry ? pBackgroundEntry->hBrush : 0;
}

bool OutputDevice::FillBackground(const Rectangle& rPixelRect) {
  if (!AcquireDC()) return false;
  // AcquireDC returns early when a DC is there, so the entry may still be missing at this point.
  RenewBackgroundEntry(false);
  if (!pBackgroundEntry) return false;
  // The edges are passed on as they stand, and FillRect does not paint the right column and bottom
  // row they name.
  win16::RECT aRect{To16(rPixelRect.Left()), To16(rPixelRect.Top()), To16(rPixelRect.Right()),
                    To16(rPixelRect.Bottom())};
  win16::FillRect(hDC, &aRect, pBackgroundEntry->hBrush);
  return true;
}
