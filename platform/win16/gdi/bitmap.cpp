// Device bitmaps and device-independent bitmaps: creation, bits in both layouts, and drawing
// a DIB on a DC.
#include <cstring>
#include <optional>
#include <utility>

#include "gdi/blit.h"
#include "gdi/dib.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"

namespace win16::gdi {

namespace {

// Bitmaps beyond this are refused rather than exhausting the host.
constexpr int64_t kMaxBitmapBytes = int64_t{256} << 20;

// The same test guards new bitmaps and the depth a caller names in GetDIBits, so 16 and 32 bits
// are turned away in both places.
bool ValidBitCount(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// Copies the DIB's rows [start, start + lines) into the bitmap, pixel by pixel. dib.bits must be
// set so that row 0 is the DIB's bottom row, even when the caller holds just a band; SetDIBits
// moves the pointer for that.
void CopyDibRowsToBitmap(GdiState& g, BitmapObject& bm, const Dib& dib, UINT start, UINT lines) {
  Surface dst = g.SurfaceOf(bm);
  Surface src = dib.View();
  // Pixel values may pass unchanged when they mean the same on both sides: 24-bit values are
  // colours themselves, while indices need colour tables with equal contents, not merely equal
  // depth.
  const bool raw = src.bitCount == dst.bitCount &&
                   (src.bitCount == 24 || (dst.colors != nullptr && *src.colors == *dst.colors));
  std::array<uint32_t, 256> lookup{};
  if (!raw && src.bitCount <= 8) {
    // Matching a colour once per table entry spares doing it per pixel: a 4-bit DIB needs 16
    // matches whatever its size. 24-bit sources have no such table and are converted in the loop
    // below.
    for (uint32_t i = 0; i < (1u << src.bitCount); ++i) lookup[i] = dst.PixelOf(src.ColorOf(i));
  }
  // The sum is taken in 64 bits, so a huge line count cannot wrap round before it is cut to the
  // DIB's height.
  const int64_t end = std::min<int64_t>(int64_t{start} + lines, dib.height);
  for (int64_t r = start; r < end; ++r) {
    // Row r counts from the bottom of the DIB; the bitmap and the view run top down.
    const int32_t y = dib.height - 1 - static_cast<int32_t>(r);
    // Both images are lined up at their top edge, so a taller DIB loses its bottom rows. With a
    // DIB of 100 rows and a bitmap of 60, r = 0 gives y = 99 and is skipped; r = 40 gives y = 59,
    // the first row written.
    if (y >= dst.height) continue;
    for (int32_t x = 0; x < std::min(dib.width, dst.width); ++x) {
      const uint32_t v = src.Get(x, y);
      dst.Set(x, y, raw ? v : src.bitCount <= 8 ? lookup[v] : dst.PixelOf(src.ColorOf(v)));
    }
  }
}

}  // namespace

// Adds a zero-filled bitmap to the GDI state and returns its handle, or 0 when there is no state,
// a side is not positive, or the depth or size is refused. The creation calls below pass their
// sizes unchecked and rely on these tests.
HBITMAP NewBitmap(int32_t width, int32_t height, uint32_t bitCount) {
  GdiState* g = Gdi();
  if (g == nullptr || width <= 0 || height <= 0 || !ValidBitCount(bitCount)) return 0;
  const int32_t stride = DdbStride(width, static_cast<uint16_t>(bitCount));
  // The product is formed in 64 bits because it can exceed 32. A stride of 8192 with 32767 rows
  // makes 268427264 bytes and passes the limit of 268435456; a stride of 8194 makes 268492798 and
  // is refused.
  if (stride == 0 || int64_t{stride} * height > kMaxBitmapBytes) return 0;
  BitmapObject bm;
  bm.width = width;
  bm.height = height;
  bm.bitCount = static_cast<uint16_t>(bitCount);
  bm.stride = stride;
  bm.bits.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
  return g->Add(std::move(bm));
}

// A memory DC with a mono target gives 1; other DCs, and handles that find no DC, give the
// screen's depth. Without GDI state the answer is 0, which NewBitmap refuses as a depth.
uint16_t CompatibleBitCount(HDC hdc) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  Dc* dc = FindDc(hdc);
  if (dc != nullptr && dc->kind == DcKind::Memory && dc->IsMonoTarget()) return 1;
  return g->screenBits;
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits) {
  LogCall("CreateBitmap", {nWidth, nHeight, cPlanes, cBitsPerPel});
  if (cPlanes != 1) return 0;  // one plane of 1, 4, 8 or 24 bits
  HBITMAP h = NewBitmap(nWidth, nHeight, cBitsPerPel);
  if (h != 0 && lpvBits != nullptr) {
    BitmapObject* bm = Gdi()->Find<BitmapObject>(h);
    // The length comes from the new bitmap, not from the caller, so lpvBits must hold stride *
    // height bytes laid out with the bitmap's own stride.
    std::memcpy(bm->bits.data(), lpvBits, bm->bits.size());
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* lpbm) {
  LogCall("CreateBitmapIndirect", {});
  if (lpbm == nullptr || lpbm->bmPlanes != 1) return 0;
  HBITMAP h = NewBitmap(lpbm->bmWidth, lpbm->bmHeight, lpbm->bmBitsPixel);
  if (h == 0 || lpbm->bmBits == nullptr) return h;
  BitmapObject* bm = Gdi()->Find<BitmapObject>(h);
  // The caller's rows may be wider than ours, never narrower.
  if (lpbm->bmWidthBytes < bm->stride) {
    // The bitmap is already registered by now, so it has to be deleted or its handle would leak.
    DeleteObject(h);
    return 0;
  }
  const auto* from = static_cast<const uint8_t*>(lpbm->bmBits);
  for (int32_t y = 0; y < bm->height; ++y) {
    // Rows are copied singly because the two strides may differ: with 6 bytes a row at the caller
    // and 4 here, row 1 goes from offset 6 to offset 4 and the 2 extra bytes are dropped.
    std::memcpy(bm->bits.data() + static_cast<size_t>(y) * bm->stride,
                from + static_cast<size_t>(y) * static_cast<size_t>(lpbm->bmWidthBytes),
                static_cast<size_t>(bm->stride));
  }
  return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight) {
  LogCall("CreateCompatibleBitmap", {hdc, nWidth, nHeight});
  GdiState* g = Gdi();
  if (g == nullptr || FindDc(hdc) == nullptr) return 0;
  // An empty size yields the shared stock bitmap, not a new object. Negative sizes go on to
  // NewBitmap and fail there.
  if (nWidth == 0 || nHeight == 0) return g->stockBitmap;
  return NewBitmap(nWidth, nHeight, CompatibleBitCount(hdc));
}

LONG GetBitmapBits(HBITMAP hbm, LONG cbBuffer, void* lpvBits) {
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbm) : nullptr;
  // The sign is tested before the cast to size_t below, where a negative count would turn into a
  // huge one.
  if (bm == nullptr || cbBuffer <= 0 || lpvBits == nullptr) return 0;
  const size_t n = std::min(bm->bits.size(), static_cast<size_t>(cbBuffer));
  std::memcpy(lpvBits, bm->bits.data(), n);
  return static_cast<LONG>(n);
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cBits, const void* lpBits) {
  LogCall("SetBitmapBits", {hbm, cBits});
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbm) : nullptr;
  if (bm == nullptr || lpBits == nullptr) return 0;
  // A short buffer replaces the leading bytes and leaves the rest of the bitmap as it was; surplus
  // bytes are ignored.
  const size_t n = std::min(bm->bits.size(), static_cast<size_t>(cBits));
  std::memcpy(bm->bits.data(), lpBits, n);
  return static_cast<LONG>(n);
}

DWORD GetBitmapDimension(HBITMAP hbm) {
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbm) : nullptr;
  if (bm == nullptr) return 0;
  return PackCoords(bm->dimension.cx, bm->dimension.cy);
}

DWORD SetBitmapDimension(HBITMAP hbm, INT nWidth, INT nHeight) {
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbm) : nullptr;
  if (bm == nullptr) return 0;
  // The dimension is a pair kept beside the pixel size: setting it leaves width, height and bits
  // alone.
  const SIZE previous = std::exchange(bm->dimension, SIZE{nWidth, nHeight});
  return PackCoords(previous.cx, previous.cy);
}

// The size comes from lpbmih, while lpbmi describes the bits, so the two may disagree; the row
// copy then trims to what both have. The DC may be missing, in which case the screen's depth is
// used.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpbmih, DWORD dwInit, const void* lpvBits,
                       const BITMAPINFO* lpbmi, UINT fnColorUse) {
  LogCall("CreateDIBitmap", {hdc, dwInit, fnColorUse});
  GdiState* g = Gdi();
  if (g == nullptr || lpbmih == nullptr) return 0;
  Dc* dc = FindDc(hdc);
  std::optional<DibShape> shape = ReadDibShape(lpbmih);
  if (!shape) return 0;
  HBITMAP h = NewBitmap(shape->width, shape->height, dc ? CompatibleBitCount(hdc) : g->screenBits);
  // Without CBM_INIT the bitmap stays zero-filled, and neither lpvBits nor lpbmi is looked at.
  if (h == 0 || (dwInit & CBM_INIT) == 0) return h;
  std::optional<Dib> dib = ReadDib(lpbmi, lpvBits, fnColorUse, dc);
  if (!dib) {
    DeleteObject(h);
    return 0;
  }
  CopyDibRowsToBitmap(*g, *g->Find<BitmapObject>(h), *dib, 0, static_cast<UINT>(dib->height));
  return h;
}

// Works in three steps on the caller's memory: the header is filled in, then the colour table
// behind it, then the rows asked for. A null lpvBits stops after the second step.
INT GetDIBits(HDC hdc, HBITMAP hbmp, UINT uStartScan, UINT cScanLines, void* lpvBits,
              BITMAPINFO* lpbi, UINT uUsage) {
  LogCall("GetDIBits", {hdc, hbmp, uStartScan, cScanLines, uUsage});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbmp) : nullptr;
  if (dc == nullptr || bm == nullptr || lpbi == nullptr) return 0;
  BITMAPINFOHEADER& h = lpbi->bmiHeader;
  // The size field comes first in both header layouts, so it can be read before the layout is
  // known.
  const bool core = h.biSize == sizeof(BITMAPCOREHEADER);
  if (!core && h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  auto* coreHeader = reinterpret_cast<BITMAPCOREHEADER*>(lpbi);
  uint16_t bitCount = core ? coreHeader->bcBitCount : h.biBitCount;
  // A depth of 0 in the header asks for the bitmap's own.
  if (bitCount == 0) bitCount = bm->bitCount;
  if (!ValidBitCount(bitCount)) return 0;
  const int32_t stride = DibStride(bm->width, bitCount);
  if (core) {
    coreHeader->bcWidth = static_cast<WORD>(bm->width);
    coreHeader->bcHeight = static_cast<WORD>(bm->height);
    coreHeader->bcPlanes = 1;
    coreHeader->bcBitCount = bitCount;
  } else {
    h.biWidth = bm->width;
    h.biHeight = bm->height;
    h.biPlanes = 1;
    h.biBitCount = bitCount;
    h.biCompression = BI_RGB;
    // This is the size of the full image, however few scans are asked for.
    h.biSizeImage = static_cast<DWORD>(int64_t{stride} * bm->height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
  }

  // The table: the bitmap's own colours at its own depth, else the standard ones.
  Surface from = g->SurfaceOf(*bm);
  const std::vector<RGBQUAD>* table = nullptr;
  if (bitCount <= 8) table = bitCount == bm->bitCount ? from.colors : g->TableFor(bitCount);
  const size_t entries = bitCount <= 8 ? (size_t{1} << bitCount) : 0;
  // The table starts behind the header at its stated size, which may be longer than
  // BITMAPINFOHEADER. That is why biSize is left as the caller set it.
  auto* colors = reinterpret_cast<uint8_t*>(lpbi) + (core ? sizeof(BITMAPCOREHEADER) : h.biSize);
  for (size_t i = 0; i < entries; ++i) {
    if (uUsage == DIB_PAL_COLORS) {
      const WORD index = static_cast<WORD>(i);
      // Palette use writes the plain indices 0, 1, 2 and so on, 2 bytes apiece. A 4-bit table thus
      // takes 32 bytes, against 48 as RGBTRIPLE and 64 as RGBQUAD.
      std::memcpy(colors + i * 2, &index, 2);
      continue;
    }
    const RGBQUAD q = i < table->size() ? (*table)[i] : RGBQUAD{};
    if (core) {
      const RGBTRIPLE t{q.rgbBlue, q.rgbGreen, q.rgbRed};
      std::memcpy(colors + i * 3, &t, 3);
    } else {
      std::memcpy(colors + i * 4, &q, 4);
    }
  }
  if (lpvBits == nullptr) return static_cast<INT>(bm->height);

  Dib out;
  out.width = bm->width;
  out.height = bm->height;
  out.bitCount = bitCount;
  out.stride = stride;
  // lpvBits holds row uStartScan first, so the base is moved back for r * stride to land right.
  // With a start of 10 and a stride of 32 the base lies 320 bytes earlier and row 10 falls on the
  // buffer's first byte. Rows below uStartScan must not be touched through it.
  out.bits = static_cast<uint8_t*>(lpvBits) - static_cast<intptr_t>(uStartScan) * stride;
  std::vector<RGBQUAD> outTable = table ? *table : std::vector<RGBQUAD>{};
  if (uUsage == DIB_PAL_COLORS && bitCount <= 8) {
    // The indices written refer to the DC's palette, so pixels must be matched against the colours
    // that palette shows, not against the bitmap's table.
    outTable.clear();
    for (size_t i = 0; i < entries; ++i)
      outTable.push_back(ToRgbQuad(NearestColor(*dc, PALETTEINDEX(static_cast<WORD>(i)))));
  }
  out.colors = outTable;
  Surface to = out.View();
  // Equal depth means the table written is the bitmap's own, so values can pass as they are.
  // Palette indices break that for 8 bits and less, but not for 24.
  const bool raw = bitCount == bm->bitCount && (uUsage != DIB_PAL_COLORS || bitCount == 24);
  const int64_t end = std::min<int64_t>(int64_t{uStartScan} + cScanLines, bm->height);
  INT copied = 0;
  for (int64_t r = uStartScan; r < end; ++r, ++copied) {
    const int32_t y = bm->height - 1 - static_cast<int32_t>(r);
    // The clearing must come before the pixels are set, as it wipes the full row.
    std::memset(out.bits + r * stride, 0, static_cast<size_t>(stride));  // padding included
    for (int32_t x = 0; x < bm->width; ++x) {
      const uint32_t v = from.Get(x, y);
      to.Set(x, y, raw ? v : to.PixelOf(from.ColorOf(v)));
    }
  }
  return copied;
}

INT SetDIBits(HDC hdc, HBITMAP hbmp, UINT uStartScan, UINT cScanLines, const void* lpvBits,
              const BITMAPINFO* lpbmi, UINT fuColorUse) {
  LogCall("SetDIBits", {hdc, hbmp, uStartScan, cScanLines, fuColorUse});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbmp) : nullptr;
  // Only the bitmap is required; a null DC is handed on to ReadDib.
  if (bm == nullptr) return 0;
  // The scans given are the band [start, start + lines) of the DIB, counted from its bottom.
  std::optional<Dib> dib = ReadDib(lpbmi, lpvBits, fuColorUse, dc);
  if (!dib || uStartScan >= static_cast<UINT>(dib->height)) return 0;
  // Where Whole() holds, the bits already begin at the DIB's row 0. Otherwise they begin at row
  // uStartScan and are moved back: a start of 8 with a stride of 16 gives 128 bytes.
  if (!dib->Whole()) dib->bits -= static_cast<intptr_t>(uStartScan) * dib->stride;
  // The test above keeps uStartScan below the height, so this subtraction cannot wrap.
  const UINT lines = std::min<UINT>(cScanLines, static_cast<UINT>(dib->height - uStartScan));
  CopyDibRowsToBitmap(*g, *bm, *dib, uStartScan, lines);
  return static_cast<INT>(lines);
}

INT SetDIBitsToDevice(HDC hdc, INT XDest, INT YDest, INT cx, INT cy, INT XSrc, INT YSrc,
                      UINT uStartScan, UINT cScanLines, const void* lpvBits,
                      const BITMAPINFO* lpbmi, UINT fuColorUse) {
  LogCall("SetDIBitsToDevice",
          {hdc, XDest, YDest, cx, cy, XSrc, YSrc, uStartScan, cScanLines, fuColorUse});
  // A result here means the metafile code has dealt with the call, and nothing is drawn; an empty
  // one goes on to the DC.
  if (auto done = meta::SetDIBitsToDevice(hdc, XDest, YDest, cx, cy, XSrc, YSrc, uStartScan,
                                          cScanLines, lpvBits, lpbmi, fuColorUse))
    return *done ? static_cast<INT>(cScanLines) : 0;
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || cx < 0 || cy < 0) return 0;
  std::optional<Dib> dib = ReadDib(lpbmi, lpvBits, fuColorUse, dc);
  if (!dib || uStartScan >= static_cast<UINT>(dib->height)) return 0;
  const int32_t lines =
      static_cast<int32_t>(std::min<UINT>(cScanLines, static_cast<UINT>(dib->height) - uStartScan));
  // Only the band of scans given is at hand: a DIB of those rows, whose bottom row is the
  // DIB's row uStartScan.
  Dib band;
  band.width = dib->width;
  band.height = lines;
  band.bitCount = dib->bitCount;
  band.stride = dib->stride;
  // The band borrows the DIB's rows, so dib has to live until the blit is done.
  band.bits = dib->bits;
  // The reverse of the step in SetDIBits: the band wants its own first row, so it is whole bits
  // that need moving, forward past the rows before uStartScan.
  if (dib->Whole()) band.bits += static_cast<intptr_t>(uStartScan) * dib->stride;
  band.colors = dib->colors;
  Surface view = band.View();
  // (XSrc, YSrc) is the source rectangle's lower left corner, rows counted from the bottom.
  BlitSource src;
  src.surface = &view;
  src.x = XSrc;
  // Turns a lower left corner into a top row within the band. With uStartScan 40, 20 lines, YSrc
  // 45 and cy 10 this gives 20 - 5 - 10 = 5, which is the DIB's row 54, the top of rows 45 to 54.
  src.y = lines - (YSrc - static_cast<int32_t>(uStartScan)) - cy;
  src.width = cx;
  src.height = cy;
  int32_t x = XDest, y = YDest;
  // Only the corner goes through the mapping; cx and cy stay in pixels, so the image is not
  // stretched.
  dc->ToDevice(x, y);
  Blit(*dc, x, y, cx, cy, &src, SRCCOPY);
  return static_cast<INT>(lines);  // at most the DIB's height, which fits 16 bits
}

INT StretchDIBits(HDC hdc, INT XDest, INT YDest, INT nDestWidth, INT nDestHeight, INT XSrc,
                  INT YSrc, INT nSrcWidth, INT nSrcHeight, const void* lpBits,
                  const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop) {
  LogCall("StretchDIBits", {hdc, XDest, YDest, nDestWidth, nDestHeight, XSrc, YSrc, nSrcWidth,
                            nSrcHeight, iUsage, dwRop});
  if (auto done = meta::StretchDIBits(hdc, XDest, YDest, nDestWidth, nDestHeight, XSrc, YSrc,
                                      nSrcWidth, nSrcHeight, lpBits, lpBitsInfo, iUsage, dwRop))
    return *done ? nSrcHeight : 0;
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  std::optional<Dib> dib = ReadDib(lpBitsInfo, lpBits, iUsage, dc);
  if (!dib) return 0;
  Surface view = dib->View();
  BlitSource src;
  src.surface = &view;
  src.x = XSrc;
  // In a DIB of 100 rows, YSrc 10 and nSrcHeight 20 give 70: rows 70 to 89 from the top are rows
  // 29 down to 10 from the bottom.
  src.y = dib->height - YSrc - nSrcHeight;  // the source origin is the lower left corner
  src.width = nSrcWidth;
  src.height = nSrcHeight;
  if (!BlitLogical(*dc, XDest, YDest, nDestWidth, nDestHeight, &src, dwRop)) return 0;
  // Success reports the DIB's full height, not the rows drawn, whereas the metafile path above
  // returns nSrcHeight.
  return static_cast<INT>(dib->height);
}

}  // namespace win16
