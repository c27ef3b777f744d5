/*
 * Translates between colours and the pixel values a surface stores, and works out row sizes.
 * FormatOf picks the pair of pixel accessors and the mask for a depth, while ColorOf and PixelOf
 * give those pixel values a meaning: at 24 bits the value holds the colour itself, at other depths
 * it is an index into the surface's colour table. NearestIndex does the matching for indexed
 * surfaces, and the two fixed tables are built on first use and then shared.
 */
#include "gdi/surface.h"

#include "gdi/rowops.h"

namespace win16::gdi {

namespace {

// The reference's per-pixel access, through the same layouts the row operations use.
template <int Bits>
uint32_t PixelAt(const Surface& s, int32_t x, int32_t y) {
  return Format<Bits>::Get(RowOf(s, y), x);
}

template <int Bits>
void PutPixel(Surface& s, int32_t x, int32_t y, uint32_t p) {
  Format<Bits>::Put(RowOf(s, y), x, p);
}

// FormatOf picks from these by position, so the order must change in both places together.
constexpr PixelFormat kFormats[] = {
    {PixelAt<1>, PutPixel<1>, Format<1>::kMask},
    {PixelAt<4>, PutPixel<4>, Format<4>::kMask},
    {PixelAt<8>, PutPixel<8>, Format<8>::kMask},
    {PixelAt<24>, PutPixel<24>, Format<24>::kMask},
};

std::vector<RGBQUAD> MakeTable(std::initializer_list<COLORREF> colors) {
  std::vector<RGBQUAD> t;
  for (COLORREF c : colors) t.push_back(ToRgbQuad(c));
  return t;
}

// Rounds the row's bits up to whole units of align bytes: 3 pixels of 24 bits are 72 bits, which
// gives 10 bytes for align 2 and 12 for align 4. A negative width gives 0, and so does a row too
// long for 32 bits; the sums are done in 64 bits so that this can be detected.
int32_t Stride(int32_t width, uint16_t bitCount, int32_t align) {
  if (width < 0) return 0;
  const int64_t bitsPerRow = static_cast<int64_t>(width) * bitCount;
  const int64_t alignBits = static_cast<int64_t>(align) * 8;
  const int64_t bytes = (bitsPerRow + alignBits - 1) / alignBits * align;
  return bytes > 0x7FFFFFFF ? 0 : static_cast<int32_t>(bytes);
}

}  // namespace

const PixelFormat& FormatOf(uint16_t bitCount) {
  switch (bitCount) {
    case 1: return kFormats[0];
    case 4: return kFormats[1];
    case 8: return kFormats[2];
    // Every depth other than 1, 4 and 8 gets the 24-bit accessors.
    default: return kFormats[3];
  }
}

COLORREF Surface::ColorOf(uint32_t pixel) const {
  if (bitCount == 24) return Pixel24ToRgb(pixel);
  // An index beyond the table reads as black.
  if (colors == nullptr || pixel >= colors->size()) return RGB(0, 0, 0);
  return ToColorRef((*colors)[pixel]);
}

uint32_t Surface::PixelOf(COLORREF rgb) const {
  if (bitCount == 24) return RgbToPixel24(rgb);
  if (colors == nullptr || colors->empty()) return 0;
  return NearestIndex(*colors, rgb);
}

int32_t DdbStride(int32_t width, uint16_t bitCount) { return Stride(width, bitCount, 2); }
int32_t DibStride(int32_t width, uint16_t bitCount) { return Stride(width, bitCount, 4); }

// The smallest squared distance over red, green and blue wins, and the strict comparison leaves a
// tie with the lower index: against VgaColors, RGB(64, 0, 0) is 4096 from both entry 0 and entry 1
// and gives 0. An empty table gives 0 too.
uint32_t NearestIndex(const std::vector<RGBQUAD>& table, COLORREF rgb) {
  uint32_t best = 0;
  int64_t bestDistance = INT64_MAX;
  for (size_t i = 0; i < table.size(); ++i) {
    const int64_t dr = static_cast<int64_t>(table[i].rgbRed) - GetRValue(rgb);
    const int64_t dg = static_cast<int64_t>(table[i].rgbGreen) - GetGValue(rgb);
    const int64_t db = static_cast<int64_t>(table[i].rgbBlue) - GetBValue(rgb);
    const int64_t d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint32_t>(i);
      if (d == 0) break;
    }
  }
  return best;
}

COLORREF ToColorRef(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

RGBQUAD ToRgbQuad(COLORREF c) {
  RGBQUAD q;
  q.rgbRed = GetRValue(c);
  q.rgbGreen = GetGValue(c);
  q.rgbBlue = GetBValue(c);
  return q;
}

// Red goes in the high byte, the reverse of a COLORREF: RGB(1, 2, 3) is 0x030201 there and
// 0x010203 here.
uint32_t RgbToPixel24(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

COLORREF Pixel24ToRgb(uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

const std::vector<RGBQUAD>& MonoColors() {
  static const std::vector<RGBQUAD> table = MakeTable({RGB(0, 0, 0), RGB(255, 255, 255)});
  return table;
}

// An entry's position is the pixel value that stands for it, so reordering the table would
// recolour existing pixels.
const std::vector<RGBQUAD>& VgaColors() {
  static const std::vector<RGBQUAD> table =
      MakeTable({RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
                 RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128),
                 RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
                 RGB(0, 255, 255), RGB(255, 255, 255)});
  return table;
}

}  // namespace win16::gdi
