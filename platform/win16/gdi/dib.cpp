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
    shape.sizeImage = h.biSizeImage;
  } else {
    return std::nullopt;
  }
  const uint16_t bits = shape.bitCount;
  const bool encoded =
      (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4);
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || planes != 1 ||
      (compression != BI_RGB && !encoded) || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
    return std::nullopt;
  }
  shape.compression = compression;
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

namespace {

// Decodes the run-length encoded rows of a DIB into bottom-up rows of `stride` bytes. Runs in
// encoded mode repeat one byte (RLE8) or alternate the two nibbles of one (RLE4); escapes end
// a line or the picture, move by a delta, or start a run of literal pixels padded to a word.
// Pixels the data passes over stay index 0, and pixels beyond the picture are dropped.
bool DecodeRle(const uint8_t* p, size_t size, const DibShape& shape, int32_t stride,
               std::vector<uint8_t>& rows) {
  const bool four = shape.compression == BI_RLE4;
  rows.assign(static_cast<size_t>(stride) * static_cast<size_t>(shape.height), 0);
  int64_t x = 0;
  int64_t y = 0;
  auto put = [&](uint32_t index) {
    if (x < shape.width && y < shape.height) {
      uint8_t& b = rows[static_cast<size_t>(y) * static_cast<size_t>(stride) +
                        static_cast<size_t>(four ? x / 2 : x)];
      if (!four) {
        b = static_cast<uint8_t>(index);
      } else if (x % 2 == 0) {
        b = static_cast<uint8_t>((b & 0x0F) | ((index & 0x0F) << 4));
      } else {
        b = static_cast<uint8_t>((b & 0xF0) | (index & 0x0F));
      }
    }
    ++x;
  };
  auto nibble = [four](uint8_t value, uint32_t i) -> uint32_t {
    if (!four) return value;
    return i % 2 == 0 ? value >> 4 : value & 0x0Fu;
  };
  size_t at = 0;
  while (at + 2 <= size && y < shape.height) {
    const uint8_t count = p[at];
    const uint8_t value = p[at + 1];
    at += 2;
    if (count != 0) {
      for (uint32_t i = 0; i < count; ++i) put(nibble(value, i));
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of the picture
        return true;
      case 2:  // delta
        if (at + 2 > size) return false;
        x += p[at];
        y += p[at + 1];
        at += 2;
        break;
      default: {  // literal pixels, padded to a word
        const size_t bytes = four ? (value + 1u) / 2u : value;
        if (at + bytes > size) return false;
        for (uint32_t i = 0; i < value; ++i) put(nibble(p[at + (four ? i / 2 : i)], i));
        at += bytes + (bytes & 1u);
        break;
      }
    }
  }
  // A lone byte left over is a pair cut in two.
  return at >= size || y >= shape.height;
}

}  // namespace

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
  if (shape->compression != BI_RGB) {
    if (shape->sizeImage == 0 ||
        !DecodeRle(dib.bits, shape->sizeImage, *shape, dib.stride, dib.decoded)) {
      return std::nullopt;
    }
    dib.bits = dib.decoded.data();
  }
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
