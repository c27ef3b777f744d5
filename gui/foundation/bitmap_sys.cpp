/*
 * Answers questions about a bitmap handle, with a flag choosing between a DIB in a global memory
 * block and a GDI bitmap. For a DIB, a query locks the block, has GetDibLayout work out its parts
 * from the bytes and the block's size, and unlocks it before returning. A block that cannot be
 * locked or laid out gives an empty size, a count of 0 or an empty palette. The palette reader and
 * writer locate the colour table by the same arithmetic, which has to stay in step.
 */
#include "foundation/bitmap.h"
#include "foundation/dibconvert.h"
#include "foundation/foundationdata.h"
#include "foundation/resourcemanager.h"
#include "win16.h"

#include <cstring>
#include <new>

void FreeBitmapHandle(uint16_t hHandle, bool bDIB) {
  if (hHandle == 0) return;
  if (bDIB) {
    win16::GlobalFree(hHandle);
  } else {
    win16::DeleteObject(hHandle);
  }
}

Size GetBitmapHandleSize(uint16_t hHandle, bool bDIB) {
  if (bDIB) {
    const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(hHandle));
    DibLayout aLayout;
    const bool bOk = p && GetDibLayout(p, win16::GlobalSize(hHandle), aLayout);
    // Only a successful lock is paired with an unlock; the size is already in aLayout, so the
    // block is no longer needed.
    if (p) win16::GlobalUnlock(hHandle);
    return bOk ? Size(aLayout.nWidth, aLayout.nHeight) : Size();
  }
  win16::BITMAP aBitmap;
  if (win16::GetObject(hHandle, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return Size();
  return Size(aBitmap.bmWidth, aBitmap.bmHeight);
}

uint32_t GetBitmapHandleColorCount(uint16_t hHandle, bool bDIB) {
  if (bDIB) {
    const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(hHandle));
    DibLayout aLayout;
    uint32_t nCount = 0;
    if (p && GetDibLayout(p, win16::GlobalSize(hHandle), aLayout)) {
      nCount = GetDibColorCount(p);
      // 0 is kept for "no picture", so a DIB without a table answers 2^24 instead.
      if (nCount == 0) nCount = 0x1000000;
    }
    if (p) win16::GlobalUnlock(hHandle);
    return nCount;
  }
  win16::BITMAP aBitmap;
  if (win16::GetObject(hHandle, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  // Planes multiply the depth: 4 planes of 1 bit make 4 bits, hence 16 colours. A shift by 32 or
  // more would be undefined, so such depths answer the largest value.
  const uint32_t nBits = static_cast<uint32_t>(aBitmap.bmPlanes) * aBitmap.bmBitsPixel;
  return nBits >= 32 ? 0xFFFFFFFFu : (1u << nBits);
}

namespace {

Palette NativePaletteEntries(win16::HPALETTE hPalette) {
  // Without a buffer the call only answers how many entries there are.
  const win16::UINT nCount = win16::GetPaletteEntries(hPalette, 0, 0, nullptr);
  if (nCount == 0) return Palette();
  win16::PALETTEENTRY* pEntries = new (std::nothrow) win16::PALETTEENTRY[nCount];
  if (pEntries == nullptr) return Palette();
  const win16::UINT nGot = GetPaletteEntries(hPalette, 0, nCount, pEntries);
  Palette aPalette(static_cast<uint16_t>(nGot));
  for (win16::UINT i = 0; i < nGot; ++i) {
    aPalette.SetEntry(static_cast<uint16_t>(i),
                      ColorFromBytes(pEntries[i].peRed, pEntries[i].peGreen, pEntries[i].peBlue));
  }
  delete[] pEntries;
  return aPalette;
}

}  // namespace

Palette GetBitmapHandlePalette(uint16_t hHandle, bool bDIB) {
  if (!bDIB) {
    // A device bitmap shows through the screen's palette.
    const FoundationData* pData = GetFoundationData();
    return NativePaletteEntries(pData && pData->hSystemPalette
                                    ? pData->hSystemPalette
                                    : win16::GetStockObject(win16::DEFAULT_PALETTE));
  }
  const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(hHandle));
  DibLayout aLayout;
  Palette aPalette;
  if (p && GetDibLayout(p, win16::GlobalSize(hHandle), aLayout)) {
    const uint32_t nEntry = aLayout.nHeaderSize == DIB_CORE_HEADER_SIZE ? 3 : 4;
    const uint16_t nCount = static_cast<uint16_t>(aLayout.nColorTableSize / nEntry);
    // The table ends where the pixels begin, so its start is counted back from there: with a
    // 40-byte header and 256 entries of 4 bytes, 1064 - 1024 = 40.
    const uint8_t* pTable = p + aLayout.nPixelOffset - aLayout.nColorTableSize;
    aPalette = Palette(nCount);
    for (uint16_t i = 0; i < nCount; ++i) {
      const uint8_t* q = pTable + i * nEntry;
      // Table entries are stored blue, green, red.
      aPalette.SetEntry(i, ColorFromBytes(q[2], q[1], q[0]));
    }
  }
  if (p) win16::GlobalUnlock(hHandle);
  return aPalette;
}

uint16_t SetDibPalette(uint16_t hDib, const Palette& rPalette) {
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hDib));
  DibLayout aLayout;
  uint16_t nCount = 0;
  if (p && GetDibLayout(p, win16::GlobalSize(hDib), aLayout)) {
    const uint32_t nEntry = aLayout.nHeaderSize == DIB_CORE_HEADER_SIZE ? 3 : 4;
    nCount = static_cast<uint16_t>(aLayout.nColorTableSize / nEntry);
    uint8_t* pTable = p + aLayout.nPixelOffset - aLayout.nColorTableSize;
    // Entries the palette does not have are cleared, never left from the old table.
    std::memset(pTable, 0, uint32_t{nCount} * nEntry);
    // A longer palette is cut to the table; with 16 colours for a table of 256, entries 16 to 255
    // stay zero.
    const uint16_t nFrom = rPalette.GetEntryCount() < nCount ? rPalette.GetEntryCount() : nCount;
    for (uint16_t i = 0; i < nFrom; ++i) {
      const Color& c = rPalette.GetEntry(i);
      uint8_t* q = pTable + i * nEntry;
      // The high byte undoes the widening by 257: 128 became 0x8080 and goes back as 0x80.
      q[0] = static_cast<uint8_t>(c.GetBlue() >> 8);
      q[1] = static_cast<uint8_t>(c.GetGreen() >> 8);
      q[2] = static_cast<uint8_t>(c.GetRed() >> 8);
      if (nEntry == 4) q[3] = 0;
    }
  }
  if (p) win16::GlobalUnlock(hDib);
  return nCount;
}

void FreeNativePalette(uint16_t hPalette) {
  if (hPalette != 0) win16::DeleteObject(hPalette);
}

// The caller owns the result and frees it as a device bitmap, not as a DIB.
uint16_t LoadNativeBitmap(uint16_t hModule, uint16_t nId) {
  return win16::LoadBitmap(hModule, win16::MAKEINTRESOURCE(nId));
}
