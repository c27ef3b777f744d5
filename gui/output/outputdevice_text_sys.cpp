// The text measures an output device asks of the platform: the width table of the current
// font with its height and overhang, its kerning pairs, and the extent of a text. The layout
// built on them is in outputdevice_text.cpp.
#include <algorithm>
#include <memory>
#include <new>

#include "output/clamp16.h"
#include "output/outputdevice.h"
#include "win16.h"

// Fills two caches for the font selected in hDC, the 256 character widths and the kerning pairs,
// and measures text from the native extent plus kerning. A width table that exists is returned as
// it is, so it holds good only while the font it was measured with stays. TextExtentPixels loads
// neither cache: kerning counts only if LoadKerning has run before, and hDC must already be
// acquired.
bool OutputDevice::LoadCharWidths() {
  if (pCharWidths) return true;
  if (!AcquireDC()) return false;
  pCharWidths.reset(new (std::nothrow) int16_t[kWidthTableSize]());
  if (!pCharWidths) return false;
  win16::INT aWidths[256] = {};
  if (win16::GetCharWidth(hDC, 0, 255, aWidths)) {
    std::copy(aWidths, aWidths + 256, pCharWidths.get());
  } else {
    for (uint16_t c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      win16::SIZE aSize;
      pCharWidths[c] = win16::GetTextExtentPoint(hDC, &ch, 1, &aSize) ? aSize.cx : 0;
    }
  }
  win16::SIZE aAA;
  if (win16::GetTextExtentPoint(hDC, "AA", 2, &aAA)) {
    pCharWidths[kHeightEntry] = aAA.cy;
    // What two characters overlap: the overhang of bold and italic raster faces.
    pCharWidths[kOverhangEntry] =
        ClampTo16(2 * int32_t{pCharWidths[static_cast<uint8_t>('A')]} - aAA.cx);
  }
  return true;
}

void OutputDevice::LoadKerning() {
  FreeKerning();
  if (!hDC) return;
  const win16::INT nCount = win16::GetKerningPairs(hDC, 0, nullptr);
  if (nCount <= 0) return;
  std::unique_ptr<win16::KERNINGPAIR[]> pNative(
      new (std::nothrow) win16::KERNINGPAIR[static_cast<size_t>(nCount)]);
  pKerningPairs.reset(new (std::nothrow) KerningPair[static_cast<size_t>(nCount)]);
  pKernIndex.reset(new (std::nothrow) uint16_t[512]);
  const win16::INT nGot = pNative && pKerningPairs && pKernIndex
                              ? win16::GetKerningPairs(hDC, nCount, pNative.get())
                              : 0;
  // A failed allocation makes nGot 0 too; FreeKerning then drops the half-built tables, since
  // TextExtentPixels takes a non-null pKerningPairs as ready for use.
  if (nGot <= 0) {
    FreeKerning();
    return;
  }
  std::fill(pKernIndex.get(), pKernIndex.get() + 256, kNoPair);
  std::fill(pKernIndex.get() + 256, pKernIndex.get() + 512, 0);
  nKerningPairs = static_cast<uint16_t>(std::min<win16::INT>(nGot, nCount));
  for (uint16_t i = 0; i < nKerningPairs; ++i) {
    pKerningPairs[i] = KerningPair{pNative[i].wFirst, pNative[i].wSecond, pNative[i].iKernAmount};
    const uint8_t c = static_cast<uint8_t>(pNative[i].wFirst & 0xFF);
    // The index holds the first and last pair by first character: with pairs starting A, A, V, the
    // A entries are 0 and 1, the V entries both 2.
    pKernIndex[c] = std::min(pKernIndex[c], i);
    pKernIndex[256 + c] = i;
  }
}

Size OutputDevice::TextExtentPixels(const char* pStr, uint16_t nLen) {
  win16::SIZE aSize{};
  // An empty text still has the height of a line, taken from an "x".
  if (!nLen) {
    if (!win16::GetTextExtentPoint(hDC, "x", 1, &aSize)) return Size();
    aSize.cx = 0;
  } else if (!win16::GetTextExtentPoint(hDC, pStr, static_cast<win16::INT>(nLen), &aSize)) {
    return Size();
  }
  int32_t nWidth = aSize.cx;
  int32_t nHeight = aSize.cy;
  if (nLen && pKerningPairs) nWidth += KernText(pStr, nLen, nullptr, nullptr);
  if (const int32_t nExtra = OutlineShadowExtra()) {
    if (nWidth) nWidth += nExtra;
    nHeight += nExtra;
  }
  return Size(nWidth, nHeight);
}
