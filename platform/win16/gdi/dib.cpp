#include "gdi/dib.h"

#include <cstring>

namespace win16::gdi {

std::optional<DibShape> ReadDibShape(const void* header) {
  if (header == nullptr) return std::nullopt;
  DWORD size = 0;
  std::memcpy(&size, header, sizeof size);
  DibShape shape;
  uint16_t planes = 0;
  int64_t width = 0, height = 0;
  DWORD compression = BI_RGB;
  DWORD used = 0;
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER h;
    std::memcpy(&h, header, sizeof h);
    width = h.bcWidth;
    height = h.bcHeight;
    planes = h.bcPlanes;
    shape.bitCount = h.bcBitCount;
    shape.core = true;
  } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 0x10000) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, header, sizeof h);
    width = h.biWidth;
    height = h.biHeight;
    planes = h.biPlanes;
    shape.bitCount = h.biBitCount;
    compression = h.biCompression;
    used = h.biClrUsed;
  } else {
    return std::nullopt;
  }
  const uint16_t bits = shape.bitCount;
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || planes != 1 ||
      compression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
    return std::nullopt;
  }
  const uint32_t full = bits <= 8 ? (1u << bits) : 0;
  if (bits <= 8 && used > full) return std::nullopt;
  shape.width = static_cast<int32_t>(width);
  shape.height = static_cast<int32_t>(height);
  shape.headerSize = size;
  // A 24-bit DIB may carry a table of biClrUsed entries for palette devices; it is skipped.
  shape.colorCount = used != 0 ? used : full;
  if (bits == 24 && used > 256) return std::nullopt;
  return shape;
}

Surface Dib::View() const {
  Surface s;
  s.width = width;
  s.height = height;
  s.bitCount = bitCount;
  s.stride = -stride;
  s.bits = bits + static_cast<intptr_t>(height - 1) * stride;
  s.colors = &colors;
  return s;
}

std::optional<Dib> ReadDib(const BITMAPINFO* info, const void* bits, UINT usage, Dc* dc) {
  std::optional<DibShape> shape = ReadDibShape(info);
  if (!shape || bits == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    return std::nullopt;
  }
  Dib dib;
  dib.width = shape->width;
  dib.height = shape->height;
  dib.bitCount = shape->bitCount;
  dib.stride = DibStride(shape->width, shape->bitCount);
  dib.bits = static_cast<uint8_t*>(const_cast<void*>(bits));
  if (dib.bitCount <= 8) {
    const auto* table = reinterpret_cast<const uint8_t*>(info) + shape->headerSize;
    for (uint32_t i = 0; i < shape->colorCount; ++i) {
      if (usage == DIB_PAL_COLORS) {
        WORD index = 0;
        std::memcpy(&index, table + i * 2, 2);
        dib.colors.push_back(ToRgbQuad(dc ? NearestColor(*dc, PALETTEINDEX(index)) : RGB(0, 0, 0)));
      } else if (shape->core) {
        RGBTRIPLE t;
        std::memcpy(&t, table + i * 3, 3);
        dib.colors.push_back({t.rgbtBlue, t.rgbtGreen, t.rgbtRed, 0});
      } else {
        RGBQUAD q;
        std::memcpy(&q, table + i * 4, 4);
        q.rgbReserved = 0;
        dib.colors.push_back(q);
      }
    }
  }
  return dib;
}

}  // namespace win16::gdi
