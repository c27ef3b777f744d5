#include <cstring>

#include "foundation/dccache.h"
#include "foundation/dibconvert.h"
#include "foundation/dibdecode.h"
#include "foundation/foundationdata.h"
#include "win16.h"

using namespace win16;

namespace {

// A locked global block, unlocked again at the end of the scope.
class LockedBlock {
 public:
  explicit LockedBlock(HGLOBAL h) : mh(h), mp(h ? static_cast<uint8_t*>(GlobalLock(h)) : nullptr) {}
  ~LockedBlock() {
    if (mp) GlobalUnlock(mh);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  uint8_t* Get() const { return mp; }
  uint32_t Size() const { return mp ? GlobalSize(mh) : 0; }
  bool Layout(DibLayout& r) const { return mp && GetDibLayout(mp, Size(), r); }

 private:
  HGLOBAL mh;
  uint8_t* mp;
};

INT Clamp16(int32_t n) { return static_cast<INT>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n)); }

}  // namespace

uint16_t BitmapToDib(uint16_t hBitmap, uint16_t hPalette) {
  if (hPalette == 0) {
    const FoundationData* pData = GetFoundationData();
    hPalette =
        pData && pData->hSystemPalette ? pData->hSystemPalette : GetStockObject(DEFAULT_PALETTE);
  }
  BITMAP aBitmap;
  if (GetObject(hBitmap, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  uint16_t nBitCount = static_cast<uint16_t>(aBitmap.bmPlanes * aBitmap.bmBitsPixel);
  if (nBitCount > 8) nBitCount = 24;

  BITMAPINFOHEADER aHeader;
  aHeader.biWidth = aBitmap.bmWidth;
  aHeader.biHeight = aBitmap.bmHeight;
  aHeader.biBitCount = nBitCount;
  aHeader.biCompression = BI_RGB;
  const uint64_t nImage = static_cast<uint64_t>(GetDibRowBytes(aBitmap.bmWidth, nBitCount)) *
                          static_cast<uint64_t>(aBitmap.bmHeight < 0 ? 0 : aBitmap.bmHeight);
  const uint32_t nTable = GetDibColorTableSize(&aHeader);
  if (nImage == 0 || nImage > 0xFFFFFFFFu - sizeof aHeader - nTable) return 0;
  aHeader.biSizeImage = static_cast<DWORD>(nImage);

  const HDC hScreen = GetDC(0);
  if (hScreen == 0) return 0;
  const HPALETTE hOldPalette = SelectPalette(hScreen, hPalette, TRUE);
  RealizePalette(hScreen);

  HGLOBAL hDib = GlobalAlloc(GHND, sizeof aHeader + nTable);
  if (hDib != 0) {
    if (void* p = GlobalLock(hDib)) {
      std::memcpy(p, &aHeader, sizeof aHeader);
      GlobalUnlock(hDib);
    }
    const HGLOBAL hGrown = GlobalReAlloc(hDib, static_cast<DWORD>(sizeof aHeader + nTable + nImage),
                                         GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hGrown == 0) {
      GlobalFree(hDib);
      hDib = 0;
    } else {
      hDib = hGrown;
    }
  }
  if (hDib != 0) {
    uint8_t* p = static_cast<uint8_t*>(GlobalLock(hDib));
    const INT nLines =
        p ? GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(aBitmap.bmHeight),
                      p + sizeof aHeader + nTable, reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS)
          : 0;
    if (p) GlobalUnlock(hDib);
    if (nLines == 0) {
      GlobalFree(hDib);
      hDib = 0;
    }
  }
  if (hOldPalette) SelectPalette(hScreen, hOldPalette, TRUE);
  ReleaseDC(0, hScreen);
  return hDib;
}

uint16_t DibToBitmap(uint16_t hDib) {
  LockedBlock aBlock(hDib);
  DibLayout aLayout;
  if (!aBlock.Layout(aLayout) || aLayout.nHeaderSize != DIB_INFO_HEADER_SIZE) return 0;
  const HDC hScreen = GetDC(0);
  if (hScreen == 0) return 0;
  const auto* pInfo = reinterpret_cast<const BITMAPINFO*>(aBlock.Get());
  const HBITMAP hBitmap =
      CreateDIBitmap(hScreen, &pInfo->bmiHeader, CBM_INIT, aBlock.Get() + aLayout.nPixelOffset,
                     pInfo, DIB_RGB_COLORS);
  ReleaseDC(0, hScreen);
  return hBitmap;
}

uint16_t CopyAreaToDib(uint16_t hSourceDC, const Point& rPos, const Size& rSize) {
  const HBITMAP hBitmap =
      CreateCompatibleBitmap(hSourceDC, Clamp16(rSize.Width()), Clamp16(rSize.Height()));
  if (hBitmap == 0) return 0;
  const HDC hMemory = CreateCompatibleDC(hSourceDC);
  if (hMemory == 0) {
    DeleteObject(hBitmap);
    return 0;
  }
  const HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
  BitBlt(hMemory, 0, 0, Clamp16(rSize.Width()), Clamp16(rSize.Height()), hSourceDC,
         Clamp16(rPos.X()), Clamp16(rPos.Y()), SRCCOPY);
  SelectObject(hMemory, hOld);
  DeleteDC(hMemory);
  const uint16_t hDib = BitmapToDib(hBitmap, 0);
  DeleteObject(hBitmap);
  return hDib;
}

int32_t StretchDibToDC(uint16_t hDC, const Point& rDestPos, const Size& rDestSize,
                       const Point& rSrcPos, const Size& rSrcSize, uint16_t hDib, uint32_t nRop) {
  LockedBlock aBlock(hDib);
  DibLayout aLayout;
  if (!aBlock.Layout(aLayout)) return 0;
  return StretchDIBits(hDC, Clamp16(rDestPos.X()), Clamp16(rDestPos.Y()),
                       Clamp16(rDestSize.Width()), Clamp16(rDestSize.Height()),
                       Clamp16(rSrcPos.X()), Clamp16(rSrcPos.Y()), Clamp16(rSrcSize.Width()),
                       Clamp16(rSrcSize.Height()), aBlock.Get() + aLayout.nPixelOffset,
                       reinterpret_cast<const BITMAPINFO*>(aBlock.Get()), DIB_RGB_COLORS, nRop);
}

void CopyAreaThroughDib(uint16_t hDestDC, const Point& rDestPos, const Size& rDestSize,
                        const Point& rSrcPos, const Size& rSrcSize, uint16_t hSourceDC,
                        uint32_t nRop) {
  const uint16_t hDib = CopyAreaToDib(hSourceDC, rSrcPos, rSrcSize);
  if (hDib == 0) return;
  StretchDibToDC(hDestDC, rDestPos, rDestSize, Point(0, 0), rSrcSize, hDib, nRop);
  GlobalFree(hDib);
}

uint16_t CopyBitmapHandle(uint16_t hBitmap, bool bDIB) {
  if (hBitmap == 0) {
    const HWND hDesktop = GetDesktopWindow();
    const HDC hDC = GetDC(hDesktop);
    if (hDC == 0) return 0;
    const HBITMAP hPixel = CreateCompatibleBitmap(hDC, 1, 1);
    ReleaseDC(hDesktop, hDC);
    if (!bDIB || hPixel == 0) return hPixel;
    const uint16_t hDib = BitmapToDib(hPixel, 0);
    DeleteObject(hPixel);
    return hDib;
  }
  if (bDIB) {
    LockedBlock aSource(hBitmap);
    if (aSource.Get() == nullptr) return 0;
    const HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE, aSource.Size());
    if (hCopy == 0) return 0;
    LockedBlock aCopy(hCopy);
    if (aCopy.Get() == nullptr) {
      GlobalFree(hCopy);
      return 0;
    }
    std::memcpy(aCopy.Get(), aSource.Get(), aSource.Size());
    return hCopy;
  }
  BITMAP aBitmap;
  if (GetObject(hBitmap, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  aBitmap.bmBits = nullptr;
  const HBITMAP hCopy = CreateBitmapIndirect(&aBitmap);
  if (hCopy == 0) return 0;
  // The source goes into the scratch DC of the cache; without a cache, into a DC of our own.
  FoundationData* pData = GetFoundationData();
  DCCache* pCache = pData ? pData->pDCCache : nullptr;
  HDC hSource = 0;
  HGDIOBJ hOldSource = 0;
  if (pCache) {
    hSource = pCache->SelectBitmap(hBitmap, 0);
  } else if ((hSource = CreateCompatibleDC(0)) != 0) {
    hOldSource = SelectObject(hSource, hBitmap);
  }
  const HDC hMemory = hSource ? CreateCompatibleDC(hSource) : 0;
  if (hMemory != 0) {
    const HGDIOBJ hOld = SelectObject(hMemory, hCopy);
    BitBlt(hMemory, 0, 0, aBitmap.bmWidth, aBitmap.bmHeight, hSource, 0, 0, SRCCOPY);
    SelectObject(hMemory, hOld);
    DeleteDC(hMemory);
  }
  if (pCache) {
    pCache->DeselectBitmap(hBitmap, 0);
  } else if (hSource) {
    SelectObject(hSource, hOldSource);
    DeleteDC(hSource);
  }
  if (hMemory == 0) {
    DeleteObject(hCopy);
    return 0;
  }
  return hCopy;
}

uint16_t ConvertDibTo24Bit(uint16_t hDib) {
  DibLayout aLayout;
  HGLOBAL hNew = 0;
  {
    LockedBlock aSource(hDib);
    if (!aSource.Layout(aLayout) || (aLayout.nBitCount != 16 && aLayout.nBitCount != 32) ||
        aLayout.nHeaderSize == DIB_CORE_HEADER_SIZE) {
      return hDib;
    }
    const uint64_t nImage = static_cast<uint64_t>(GetDibRowBytes(aLayout.nWidth, 24)) *
                            static_cast<uint64_t>(aLayout.nHeight);
    if (nImage > 0xFFFFFFFFu - DIB_INFO_HEADER_SIZE) return hDib;
    hNew = GlobalAlloc(GHND, static_cast<DWORD>(DIB_INFO_HEADER_SIZE + nImage));
    if (hNew == 0) return hDib;
    LockedBlock aDest(hNew);
    if (aDest.Get() == nullptr) {
      GlobalFree(hNew);
      return hDib;
    }
    BITMAPINFOHEADER aHeader;
    std::memcpy(&aHeader, aSource.Get(), sizeof aHeader);
    // The new block has no colour table and no masks: its header must not announce any.
    aHeader.biSize = DIB_INFO_HEADER_SIZE;
    aHeader.biBitCount = 24;
    aHeader.biCompression = BI_RGB;
    aHeader.biSizeImage = static_cast<DWORD>(nImage);
    aHeader.biClrUsed = 0;
    aHeader.biClrImportant = 0;
    std::memcpy(aDest.Get(), &aHeader, sizeof aHeader);
    WidenDibPixels(aSource.Get(), aSource.Size(), aLayout, aDest.Get() + DIB_INFO_HEADER_SIZE);
  }
  GlobalFree(hDib);
  return hNew;
}
