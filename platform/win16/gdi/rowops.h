// Raster operations on whole rows of a surface, the fast way every fill, blit, shape and text
// goes. A row is handled as the bytes of the destination's format: a pattern or a source is
// first laid out at the destination's bit positions (once per call or once per row), so that
// any of the 256 ternary raster codes works bitwise on whole machine words. Copies and fills
// (SRCCOPY, PATCOPY, BLACKNESS, WHITENESS) go to memmove, memcpy and memset; every other code
// runs one word-wise evaluator compiled for its truth table. The per-pixel functions of
// surface.h and blit.h stay as the reference these are tested against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "gdi/surface.h"

namespace win16::gdi {

// The pixel layout of one format, for code that is written once and compiled per format.
template <int Bits>
struct Format {
  static constexpr int kBits = Bits;
  static constexpr uint32_t kMask = Bits == 24 ? 0xFFFFFFu : (1u << Bits) - 1;

  static uint32_t Get(const uint8_t* row, int64_t x) {
    if constexpr (Bits == 1) {
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    } else if constexpr (Bits == 4) {
      const uint8_t b = row[x >> 1];
      return (x & 1) ? (b & 0x0Fu) : (b >> 4);
    } else if constexpr (Bits == 8) {
      return row[x];
    } else {
      const uint8_t* q = row + x * 3;
      return uint32_t{q[0]} | (uint32_t{q[1]} << 8) | (uint32_t{q[2]} << 16);
    }
  }

  static void Put(uint8_t* row, int64_t x, uint32_t p) {
    if constexpr (Bits == 1) {
      uint8_t& b = row[x >> 3];
      const auto bit = static_cast<uint8_t>(0x80u >> (x & 7));
      b = static_cast<uint8_t>((p & 1u) ? (b | bit) : (b & ~bit));
    } else if constexpr (Bits == 4) {
      uint8_t& b = row[x >> 1];
      b = (x & 1) ? static_cast<uint8_t>((b & 0xF0u) | (p & 0x0Fu))
                  : static_cast<uint8_t>((b & 0x0Fu) | ((p & 0x0Fu) << 4));
    } else if constexpr (Bits == 8) {
      row[x] = static_cast<uint8_t>(p);
    } else {
      uint8_t* q = row + x * 3;
      q[0] = static_cast<uint8_t>(p);
      q[1] = static_cast<uint8_t>(p >> 8);
      q[2] = static_cast<uint8_t>(p >> 16);
    }
  }
};

// Calls f(Format<bits>{}) for a surface's bit count.
template <class F>
decltype(auto) ByFormat(uint16_t bitCount, F&& f) {
  switch (bitCount) {
    case 1: return f(Format<1>{});
    case 4: return f(Format<4>{});
    case 8: return f(Format<8>{});
    default: return f(Format<24>{});
  }
}

inline uint8_t* RowOf(const Surface& s, int32_t y) {
  return s.bits + static_cast<ptrdiff_t>(y) * s.stride;
}

// The bytes [first, last) of a row that hold the pixels [x0, x1), and the bits of the first
// and the last byte that belong to them (0xFF where the byte is whole).
struct ByteSpan {
  size_t first = 0;
  size_t last = 0;
  uint8_t head = 0xFF;
  uint8_t tail = 0xFF;
  size_t Size() const { return last - first; }
};
inline ByteSpan BytesOf(uint16_t bitCount, int64_t x0, int64_t x1) {
  ByteSpan b;
  if (x1 <= x0) return b;
  const int64_t bits = bitCount;
  const int64_t from = x0 * bits;
  const int64_t to = x1 * bits;
  b.first = static_cast<size_t>(from / 8);
  b.last = static_cast<size_t>((to + 7) / 8);
  if (bits < 8) {
    b.head = static_cast<uint8_t>(0xFFu >> (from % 8));
    b.tail = static_cast<uint8_t>(to % 8 == 0 ? 0xFFu : 0xFFu << (8 - to % 8));
  }
  return b;
}

// Runs a ternary raster code over the bytes of a span: d = f(p, s, d) bitwise. s and p are
// indexed like d (the same byte offsets) and may be null where the code does not read them;
// bits of the edge bytes outside the span keep their value. s may be d itself.
void RopSpan(uint8_t code, uint8_t* d, const uint8_t* s, const uint8_t* p, const ByteSpan& span);

// The same where a keep mask (indexed like d) marks the bits that stay as they are: the hatch
// gaps of a transparent brush.
void RopSpanMasked(uint8_t code, uint8_t* d, const uint8_t* s, const uint8_t* p,
                   const uint8_t* keep, const ByteSpan& span);

// The ternary code that a ROP2 code is: the pen is the pattern, and no source is read.
uint8_t Rop2AsRop3(int rop2);

// A row of bytes that repeats with a period of `period` bytes from offset 0: the first
// period is written, then doubled up to n bytes.
void RepeatPeriod(uint8_t* row, size_t period, size_t n);

// Fills n bytes from d with a pattern that repeats every `period` bytes (a divisor of 96: a
// colour of 1 or 3 bytes, eight pixels of any format), its first period at `unit`. Aligned
// stores of the widest registers the processor has, so that a colour of three bytes fills as
// fast as memset fills one.
void FillRepeated(uint8_t* d, size_t n, const uint8_t* unit, size_t period);

// Copies n bytes of a pattern row p that repeats every `period` bytes onto d: long runs by
// FillRepeated, short ones by memcpy.
void CopyPatternRow(uint8_t* d, const uint8_t* p, size_t period, size_t n);

// Whether a surface's rows lie back to back, top row first, without padding: then whole rows
// are one block of memory, which copies and fills fastest in large pieces.
bool Packed(const Surface& s);

// Runs PATCOPY, BLACKNESS or WHITENESS over the whole rows [y0, y1) of a packed surface at
// once, the pattern being one row (laid out from byte 0) that repeats every `period` bytes;
// false for any other code.
bool FillWholeRows(Surface& s, int32_t y0, int32_t y1, uint8_t code, const uint8_t* row,
                   size_t period, std::vector<uint8_t>& block);

// Room for n bytes in a buffer kept from call to call: it grows, never shrinks, so that a
// drawing call allocates nothing once the buffers have met its sizes.
uint8_t* Room(std::vector<uint8_t>& buffer, size_t n);

// The eight rows of a brush pattern laid out in a surface's format over the pixels [x0, x1)
// of a row, aligned to the brush origin: pixel (x, y) takes pixels[((y - oy) & 7) * 8 +
// ((x - ox) & 7)]. The keep rows mark the transparent pixels, which stay as they are. A
// pattern of one colour is one row.
class PatternRows {
 public:
  void Prepare(uint16_t bitCount, const std::array<uint32_t, 64>& pixels, uint64_t transparent,
               int32_t ox, int32_t oy, int64_t x0, int64_t x1, std::vector<uint8_t>& rows,
               std::vector<uint8_t>& keep);
  // The first byte of the row of the surface that the prepared rows start at.
  size_t Base() const { return base_; }
  // One row serves every row: a paint of one colour.
  bool Single() const { return single_; }
  // The bytes after which each row repeats.
  size_t Period() const { return period_; }
  const uint8_t* Row(int64_t y) const { return rows_ + Phase(y) * stride_; }
  // Null where no pixel is transparent.
  const uint8_t* Keep(int64_t y) const { return keep_ ? keep_ + Phase(y) * stride_ : nullptr; }

 private:
  size_t Phase(int64_t y) const { return single_ ? 0 : static_cast<size_t>((y - oy_) & 7); }
  const uint8_t* rows_ = nullptr;
  const uint8_t* keep_ = nullptr;
  size_t base_ = 0;
  size_t stride_ = 0;
  size_t period_ = 1;
  int32_t oy_ = 0;
  bool single_ = true;
};

}  // namespace win16::gdi
