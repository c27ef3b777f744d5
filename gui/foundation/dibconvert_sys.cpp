/*
 * Moves pictures between device bitmaps, DIB blocks and DCs with GDI calls. BitmapToDib and
 * DibToBitmap are the two basic conversions; copying an area first makes a temporary bitmap, turns
 * it into a DIB and may then stretch that onto another DC. A DIB is reached through LockedBlock,
 * and its layout is checked before GDI or the widening code reads its pixels. New handles belong
 * to the caller, and failure paths free what they had created.
 */
#include <cstring>

#include "foundation/dccache.h"
#include "foundation/dibconvert.h"
#include "foundation/dibdecode.h"
#include "foundation/foundationdata.h"
#include "win16.h"

namespace {

// A locked global block, unlocked again at the end of the scope.
class LockedBlock {
 public:
  // A null handle and a failed lock both leave mp null, and then Size gives 0, Layout gives false
  // and the destructor unlocks nothing.
  explicit LockedBlock(win16::HGLOBAL h)
      : mh(h), mp(h ? static_cast<uint8_t*>(win16::GlobalLock(h)) : nullptr) {}
  ~LockedBlock() {
    if (mp) win16::GlobalUnlock(mh);
  }
  // A copy would unlock the same block a second time.
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  uint8_t* Get() const { return mp; }
  uint32_t Size() const { return mp ? win16::GlobalSize(mh) : 0; }
  bool Layout(DibLayout& r) const { return mp && GetDibLayout(mp, Size(), r); }

 private:
  win16::HGLOBAL mh;
  uint8_t* mp;
};

}  // namespace

int16_t ClampTo16Bits(int32_t n) {
  return static_cast<int16_t>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n));
}

uint16_t BitmapToDib(uint16_t hBitmap, uint16_t hPalette) {
  if (hPalette == 0) {
    const FoundationData* pData = GetFoundationData();
    hPalette = pData && pData->hSystemPalette ? pData->hSystemPalette
                                              : win16::GetStockObject(win16::DEFAULT_PALETTE);
  }
  win16::BITMAP aBitmap;
  if (win16::GetObject(hBitmap, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  // Planes and bits per pixel multiply to the colour depth: 4 planes of 1 bit give a 4-bit DIB.
  // Depths above 8 become 24, which needs no colour table.
  uint16_t nBitCount = static_cast<uint16_t>(aBitmap.bmPlanes * aBitmap.bmBitsPixel);
  if (nBitCount > 8) nBitCount = 24;

  win16::BITMAPINFOHEADER aHeader;
  aHeader.biWidth = aBitmap.bmWidth;
  aHeader.biHeight = aBitmap.bmHeight;
  aHeader.biBitCount = nBitCount;
  aHeader.biCompression = win16::BI_RGB;
  const uint64_t nImage = static_cast<uint64_t>(GetDibRowBytes(aBitmap.bmWidth, nBitCount)) *
                          static_cast<uint64_t>(aBitmap.bmHeight < 0 ? 0 : aBitmap.bmHeight);
  const uint32_t nTable = GetDibColorTableSize(&aHeader);
  // An empty bitmap is refused here, as is one whose total would not fit the 32-bit size passed to
  // the allocation. A 10 x 10 bitmap of 16 bits becomes 24-bit rows of 32 bytes, 320 bytes in all.
  if (nImage == 0 || nImage > 0xFFFFFFFFu - sizeof aHeader - nTable) return 0;
  aHeader.biSizeImage = static_cast<win16::DWORD>(nImage);

  const win16::HDC hScreen = win16::GetDC(0);
  if (hScreen == 0) return 0;
  // GetDIBits takes the colours of a palette bitmap from the palette of the DC it is given, so the
  // palette is selected and realized before that call.
  const win16::HPALETTE hOldPalette = win16::SelectPalette(hScreen, hPalette, win16::TRUE);
  win16::RealizePalette(hScreen);

  win16::HGLOBAL hDib = win16::GlobalAlloc(win16::GHND, sizeof aHeader + nTable);
  if (hDib != 0) {
    if (void* p = win16::GlobalLock(hDib)) {
      std::memcpy(p, &aHeader, sizeof aHeader);
      win16::GlobalUnlock(hDib);
    }
    // The small block just holds the header and is then grown to take the table and rows. Growing
    // may return another handle, so hDib is replaced on success; on failure the old block still
    // exists and must be freed.
    const win16::HGLOBAL hGrown =
        win16::GlobalReAlloc(hDib, static_cast<win16::DWORD>(sizeof aHeader + nTable + nImage),
                             win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT);
    if (hGrown == 0) {
      win16::GlobalFree(hDib);
      hDib = 0;
    } else {
      hDib = hGrown;
    }
  }
  if (hDib != 0) {
    uint8_t* p = static_cast<uint8_t*>(win16::GlobalLock(hDib));
    // GetDIBits writes the rows behind the table and fills in the table itself. No lines copied
    // counts as failure, and the block is thrown away.
    const win16::INT nLines =
        p ? GetDIBits(hScreen, hBitmap, 0, static_cast<win16::UINT>(aBitmap.bmHeight),
                      p + sizeof aHeader + nTable, reinterpret_cast<win16::BITMAPINFO*>(p),
                      win16::DIB_RGB_COLORS)
          : 0;
    if (p) win16::GlobalUnlock(hDib);
    if (nLines == 0) {
      win16::GlobalFree(hDib);
      hDib = 0;
    }
  }
  // The old palette goes back before the DC does, so that the released screen DC does not keep
  // ours selected.
  if (hOldPalette) win16::SelectPalette(hScreen, hOldPalette, win16::TRUE);
  win16::ReleaseDC(0, hScreen);
  return hDib;
}

uint16_t DibToBitmap(uint16_t hDib) {
  LockedBlock aBlock(hDib);
  DibLayout aLayout;
  // Both a 12-byte header and one longer than 40 bytes are refused. The block stays locked until
  // the function returns, because GDI reads the header and pixels straight from it; the caller
  // keeps hDib.
  if (!aBlock.Layout(aLayout) || aLayout.nHeaderSize != DIB_INFO_HEADER_SIZE) return 0;
  const win16::HDC hScreen = win16::GetDC(0);
  if (hScreen == 0) return 0;
  const auto* pInfo = reinterpret_cast<const win16::BITMAPINFO*>(aBlock.Get());
  const win16::HBITMAP hBitmap =
      CreateDIBitmap(hScreen, &pInfo->bmiHeader, win16::CBM_INIT,
                     aBlock.Get() + aLayout.nPixelOffset, pInfo, win16::DIB_RGB_COLORS);
  win16::ReleaseDC(0, hScreen);
  return hBitmap;
}

uint16_t CopyAreaToDib(uint16_t hSourceDC, const Point& rPos, const Size& rSize) {
  // The bitmap is made compatible with the source DC, because a fresh memory DC holds a monochrome
  // bitmap and would give a monochrome one.
  const win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(
      hSourceDC, ClampTo16Bits(rSize.Width()), ClampTo16Bits(rSize.Height()));
  if (hBitmap == 0) return 0;
  const win16::HDC hMemory = win16::CreateCompatibleDC(hSourceDC);
  if (hMemory == 0) {
    win16::DeleteObject(hBitmap);
    return 0;
  }
  const win16::HGDIOBJ hOld = win16::SelectObject(hMemory, hBitmap);
  win16::BitBlt(hMemory, 0, 0, ClampTo16Bits(rSize.Width()), ClampTo16Bits(rSize.Height()),
                hSourceDC, ClampTo16Bits(rPos.X()), ClampTo16Bits(rPos.Y()), win16::SRCCOPY);
  // The bitmap must be out of the memory DC before BitmapToDib runs, since GetDIBits requires a
  // bitmap that is not selected into a DC.
  win16::SelectObject(hMemory, hOld);
  win16::DeleteDC(hMemory);
  const uint16_t hDib = BitmapToDib(hBitmap, 0);
  win16::DeleteObject(hBitmap);
  return hDib;
}

int32_t StretchDibToDC(uint16_t hDC, const Point& rDestPos, const Size& rDestSize,
                       const Point& rSrcPos, const Size& rSrcSize, uint16_t hDib, uint32_t nRop) {
  LockedBlock aBlock(hDib);
  DibLayout aLayout;
  // Without a layout that fits the block, GDI could read past its end.
  if (!aBlock.Layout(aLayout)) return 0;
  return StretchDIBits(
      hDC, ClampTo16Bits(rDestPos.X()), ClampTo16Bits(rDestPos.Y()),
      ClampTo16Bits(rDestSize.Width()), ClampTo16Bits(rDestSize.Height()),
      ClampTo16Bits(rSrcPos.X()), ClampTo16Bits(rSrcPos.Y()), ClampTo16Bits(rSrcSize.Width()),
      ClampTo16Bits(rSrcSize.Height()), aBlock.Get() + aLayout.nPixelOffset,
      reinterpret_cast<const win16::BITMAPINFO*>(aBlock.Get()), win16::DIB_RGB_COLORS, nRop);
}

void CopyAreaThroughDib(uint16_t hDestDC, const Point& rDestPos, const Size& rDestSize,
                        const Point& rSrcPos, const Size& rSrcSize, uint16_t hSourceDC,
                        uint32_t nRop) {
  // The area is fetched at its own size, so the source position inside the DIB is 0, 0 and scaling
  // is left to the stretch. When the fetch fails, the destination is not touched.
  const uint16_t hDib = CopyAreaToDib(hSourceDC, rSrcPos, rSrcSize);
  if (hDib == 0) return;
  StretchDibToDC(hDestDC, rDestPos, rDestSize, Point(0, 0), rSrcSize, hDib, nRop);
  win16::GlobalFree(hDib);
}

uint16_t CopyBitmapHandle(uint16_t hBitmap, bool bDIB) {
  if (hBitmap == 0) {
    const win16::HWND hDesktop = win16::GetDesktopWindow();
    const win16::HDC hDC = win16::GetDC(hDesktop);
    if (hDC == 0) return 0;
    const win16::HBITMAP hPixel = win16::CreateCompatibleBitmap(hDC, 1, 1);
    win16::ReleaseDC(hDesktop, hDC);
    if (!bDIB || hPixel == 0) return hPixel;
    const uint16_t hDib = BitmapToDib(hPixel, 0);
    win16::DeleteObject(hPixel);
    return hDib;
  }
  if (bDIB) {
    LockedBlock aSource(hBitmap);
    if (aSource.Get() == nullptr) return 0;
    const win16::HGLOBAL hCopy = win16::GlobalAlloc(win16::GMEM_MOVEABLE, aSource.Size());
    if (hCopy == 0) return 0;
    LockedBlock aCopy(hCopy);
    // Freeing the block here is possible because the failed lock left aCopy with nothing to
    // unlock.
    if (aCopy.Get() == nullptr) {
      win16::GlobalFree(hCopy);
      return 0;
    }
    std::memcpy(aCopy.Get(), aSource.Get(), aSource.Size());
    return hCopy;
  }
  win16::BITMAP aBitmap;
  if (win16::GetObject(hBitmap, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  // CreateBitmapIndirect would copy initial pixels from a non-null bmBits. With null it creates
  // the bitmap with undefined contents, which the BitBlt below then fills.
  aBitmap.bmBits = nullptr;
  const win16::HBITMAP hCopy = CreateBitmapIndirect(&aBitmap);
  if (hCopy == 0) return 0;
  // The source goes into the scratch DC of the cache; without a cache, into a DC of our own.
  FoundationData* pData = GetFoundationData();
  DCCache* pCache = pData ? pData->pDCCache.get() : nullptr;
  win16::HDC hSource = 0;
  win16::HGDIOBJ hOldSource = 0;
  if (pCache) {
    hSource = pCache->SelectBitmap(hBitmap, 0);
  } else if ((hSource = win16::CreateCompatibleDC(0)) != 0) {
    hOldSource = win16::SelectObject(hSource, hBitmap);
  }
  const win16::HDC hMemory = hSource ? win16::CreateCompatibleDC(hSource) : 0;
  if (hMemory != 0) {
    const win16::HGDIOBJ hOld = win16::SelectObject(hMemory, hCopy);
    win16::BitBlt(hMemory, 0, 0, aBitmap.bmWidth, aBitmap.bmHeight, hSource, 0, 0, win16::SRCCOPY);
    // The copy leaves the temporary DC before that is deleted, so that the caller can select it
    // into a DC of its own.
    win16::SelectObject(hMemory, hOld);
    win16::DeleteDC(hMemory);
  }
  if (pCache) {
    // This also runs when SelectBitmap failed: DeselectBitmap then finds a different handle in the
    // slot, or none, and does nothing. After success it frees the source bitmap for selection into
    // other DCs.
    pCache->DeselectBitmap(hBitmap, 0);
  } else if (hSource) {
    win16::SelectObject(hSource, hOldSource);
    win16::DeleteDC(hSource);
  }
  if (hMemory == 0) {
    win16::DeleteObject(hCopy);
    return 0;
  }
  return hCopy;
}

uint16_t ConvertDibTo24Bit(uint16_t hDib) {
  DibLayout aLayout;
  win16::HGLOBAL hNew = 0;
  {
    LockedBlock aSource(hDib);
    // A 12-byte header is passed over because the code below copies a full 40-byte header from the
    // source.
    if (!aSource.Layout(aLayout) || (aLayout.nBitCount != 16 && aLayout.nBitCount != 32) ||
        aLayout.nHeaderSize == DIB_CORE_HEADER_SIZE) {
      return hDib;
    }
    // The new row size comes from the width at 24 bits: 3 pixels take 72 bits, rounded up to 12
    // bytes.
    const uint64_t nImage = static_cast<uint64_t>(GetDibRowBytes(aLayout.nWidth, 24)) *
                            static_cast<uint64_t>(aLayout.nHeight);
    if (nImage > 0xFFFFFFFFu - DIB_INFO_HEADER_SIZE) return hDib;
    hNew =
        win16::GlobalAlloc(win16::GHND, static_cast<win16::DWORD>(DIB_INFO_HEADER_SIZE + nImage));
    if (hNew == 0) return hDib;
    LockedBlock aDest(hNew);
    if (aDest.Get() == nullptr) {
      win16::GlobalFree(hNew);
      return hDib;
    }
    win16::BITMAPINFOHEADER aHeader;
    std::memcpy(&aHeader, aSource.Get(), sizeof aHeader);
    // The new block has no colour table and no masks: its header must not announce any.
    aHeader.biSize = DIB_INFO_HEADER_SIZE;
    aHeader.biBitCount = 24;
    aHeader.biCompression = win16::BI_RGB;
    aHeader.biSizeImage = static_cast<win16::DWORD>(nImage);
    aHeader.biClrUsed = 0;
    aHeader.biClrImportant = 0;
    std::memcpy(aDest.Get(), &aHeader, sizeof aHeader);
    WidenDibPixels(aSource.Get(), aSource.Size(), aLayout, aDest.Get() + DIB_INFO_HEADER_SIZE);
  }
  // The inner scope has ended, so both blocks are unlocked before the old one is freed. From here
  // hDib is invalid and the caller must go on with the returned handle.
  win16::GlobalFree(hDib);
  return hNew;
}
