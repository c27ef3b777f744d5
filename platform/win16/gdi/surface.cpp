#include "gdi/surface.h"

namespace win16::gdi {

namespace {

uint8_t* RowOf(const Surface& s, int32_t y) { return s.bits + static_cast<intptr_t>(y) * s.stride; }

uint32_t Get1(const Surface& s, int32_t x, int32_t y) {
  return (RowOf(s, y)[x >> 3] >> (7 - (x & 7))) & 1u;
}
void Set1(Surface& s, int32_t x, int32_t y, uint32_t p) {
  uint8_t& b = RowOf(s, y)[x >> 3];
  const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
  b = static_cast<uint8_t>((p & 1u) ? (b | bit) : (b & ~bit));
}
uint32_t Get4(const Surface& s, int32_t x, int32_t y) {
  const uint8_t b = RowOf(s, y)[x >> 1];
  return (x & 1) ? (b & 0x0Fu) : (b >> 4);
}
void Set4(Surface& s, int32_t x, int32_t y, uint32_t p) {
  uint8_t& b = RowOf(s, y)[x >> 1];
  b = (x & 1) ? static_cast<uint8_t>((b & 0xF0u) | (p & 0x0Fu))
              : static_cast<uint8_t>((b & 0x0Fu) | ((p & 0x0Fu) << 4));
}
uint32_t Get8(const Surface& s, int32_t x, int32_t y) { return RowOf(s, y)[x]; }
void Set8(Surface& s, int32_t x, int32_t y, uint32_t p) {
  RowOf(s, y)[x] = static_cast<uint8_t>(p);
}
uint32_t Get24(const Surface& s, int32_t x, int32_t y) {
  const uint8_t* q = RowOf(s, y) + static_cast<intptr_t>(x) * 3;
  return static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
         (static_cast<uint32_t>(q[2]) << 16);
}
void Set24(Surface& s, int32_t x, int32_t y, uint32_t p) {
  uint8_t* q = RowOf(s, y) + static_cast<intptr_t>(x) * 3;
  q[0] = static_cast<uint8_t>(p);
  q[1] = static_cast<uint8_t>(p >> 8);
  q[2] = static_cast<uint8_t>(p >> 16);
}

constexpr PixelFormat kFormats[] = {
    {Get1, Set1, 0x1u},
    {Get4, Set4, 0xFu},
    {Get8, Set8, 0xFFu},
    {Get24, Set24, 0xFFFFFFu},
};

std::vector<RGBQUAD> MakeTable(std::initializer_list<COLORREF> colors) {
  std::vector<RGBQUAD> t;
  for (COLORREF c : colors) t.push_back(ToRgbQuad(c));
  return t;
}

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
    default: return kFormats[3];
  }
}

COLORREF Surface::ColorOf(uint32_t pixel) const {
  if (bitCount == 24) return Pixel24ToRgb(pixel);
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

const std::vector<RGBQUAD>& VgaColors() {
  static const std::vector<RGBQUAD> table =
      MakeTable({RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
                 RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128),
                 RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
                 RGB(0, 255, 255), RGB(255, 255, 255)});
  return table;
}

}  // namespace win16::gdi
