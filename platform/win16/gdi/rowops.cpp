#include "gdi/rowops.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace win16::gdi {

namespace {

uint64_t Load(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// A function of source and destination bits, its truth table indexed by s * 2 + d.
template <unsigned G>
inline uint64_t Binary(uint64_t s, uint64_t d) {
  if constexpr (G == 0x0) return 0;
  if constexpr (G == 0x1) return ~(s | d);
  if constexpr (G == 0x2) return ~s & d;
  if constexpr (G == 0x3) return ~s;
  if constexpr (G == 0x4) return s & ~d;
  if constexpr (G == 0x5) return ~d;
  if constexpr (G == 0x6) return s ^ d;
  if constexpr (G == 0x7) return ~(s & d);
  if constexpr (G == 0x8) return s & d;
  if constexpr (G == 0x9) return ~(s ^ d);
  if constexpr (G == 0xA) return d;
  if constexpr (G == 0xB) return ~s | d;
  if constexpr (G == 0xC) return s;
  if constexpr (G == 0xD) return s | ~d;
  if constexpr (G == 0xE) return s | d;
  if constexpr (G == 0xF) return ~uint64_t{0};
}

constexpr bool ReadsPattern(unsigned code) { return ((code >> 4) ^ code) & 0x0F; }
constexpr bool ReadsSource(unsigned code) { return ((code >> 2) ^ code) & 0x33; }
constexpr bool ReadsDest(unsigned code) { return ((code >> 1) ^ code) & 0x55; }

// A ternary code as the choice by the pattern between two functions of source and
// destination: the low nibble where the pattern bit is 0, the high one where it is 1.
template <unsigned C>
inline uint64_t Ternary(uint64_t p, uint64_t s, uint64_t d) {
  constexpr unsigned f0 = C & 0x0F;
  constexpr unsigned f1 = C >> 4;
  if constexpr (f0 == f1) {
    return Binary<f0>(s, d);
  } else if constexpr ((f0 ^ f1) == 0x0F) {
    return p ^ Binary<f0>(s, d);
  } else if constexpr (f1 == 0x0F) {
    return p | Binary<f0>(s, d);
  } else if constexpr (f1 == 0) {
    return ~p & Binary<f0>(s, d);
  } else if constexpr (f0 == 0) {
    return p & Binary<f1>(s, d);
  } else if constexpr (f0 == 0x0F) {
    return ~p | Binary<f1>(s, d);
  } else {
    const uint64_t a = Binary<f0>(s, d);
    return a ^ (p & (a ^ Binary<f1>(s, d)));
  }
}

// n words of d, s and p; an operand the code does not read is not touched. Every code is this
// one evaluator compiled for its truth table, so each comes out as the few word operations
// its formula needs (the common ones, PATINVERT, SRCAND, MERGEPAINT and the like, as one).
template <unsigned C>
void CodeWords(uint8_t* d, const uint8_t* s, const uint8_t* p, size_t words) {
  for (size_t i = 0; i < words; ++i) {
    const size_t at = i * 8;
    const uint64_t pv = ReadsPattern(C) ? Load(p + at) : 0;
    const uint64_t sv = ReadsSource(C) ? Load(s + at) : 0;
    const uint64_t dv = ReadsDest(C) ? Load(d + at) : 0;
    Store(d + at, Ternary<C>(pv, sv, dv));
  }
}

using WordsFn = void (*)(uint8_t* d, const uint8_t* s, const uint8_t* p, size_t words);

template <size_t... C>
constexpr std::array<WordsFn, 256> MakeCodeTable(std::index_sequence<C...>) {
  return {&CodeWords<C>...};
}
constexpr std::array<WordsFn, 256> kCodes = MakeCodeTable(std::make_index_sequence<256>());

// n bytes of any length: whole words, then the tail through a word of its own.
void RopBytes(uint8_t code, uint8_t* d, const uint8_t* s, const uint8_t* p, size_t n) {
  // Plain copies and fills go at the speed of memory; a few pixels are copied by hand.
  if (code == 0xF0 && n <= 8) {
    for (size_t i = 0; i < n; ++i) d[i] = p[i];
    return;
  }
  switch (code) {
    case 0x00: std::memset(d, 0, n); return;     // BLACKNESS
    case 0xFF: std::memset(d, 0xFF, n); return;  // WHITENESS
    case 0xCC: std::memmove(d, s, n); return;    // SRCCOPY
    case 0xF0: std::memcpy(d, p, n); return;     // PATCOPY
    default: break;
  }
  const size_t words = n / 8;
  kCodes[code](d, s, p, words);
  const size_t done = words * 8;
  const size_t rest = n - done;
  if (rest == 0) return;
  uint8_t dt[8] = {}, st[8] = {}, pt[8] = {};
  std::memcpy(dt, d + done, rest);
  if (s != nullptr) std::memcpy(st, s + done, rest);
  if (p != nullptr) std::memcpy(pt, p + done, rest);
  kCodes[code](dt, st, pt, 1);
  std::memcpy(d + done, dt, rest);
}

// The run after which every pattern period repeats: a multiple of 1, 3, 4, 8 and 24 bytes, and
// of the widest stores.
constexpr size_t kUnit = 96;
// A lane: the pattern laid out over two units, so that d[j] is lane[j % kUnit] for every j.
constexpr size_t kLane = 2 * kUnit;
// Runs shorter than this are copied from a laid-out row: setting up the stores costs more.
constexpr size_t kRepeatFrom = 512;

typedef uint8_t Lane16 __attribute__((vector_size(16)));
typedef uint8_t Lane32 __attribute__((vector_size(32)));

// Loads a unit of the lane from `from` into registers, and stores it at `to`.
template <class Lane>
struct Unit {
  static constexpr size_t kLanes = kUnit / sizeof(Lane);
  Lane v[kLanes];
  [[gnu::always_inline]] explicit Unit(const uint8_t* from) {
#pragma GCC unroll 8
    for (size_t k = 0; k < kLanes; ++k) std::memcpy(&v[k], from + k * sizeof(Lane), sizeof(Lane));
  }
  [[gnu::always_inline]] void StoreAt(uint8_t* to) const {
#pragma GCC unroll 8
    for (size_t k = 0; k < kLanes; ++k) std::memcpy(to + k * sizeof(Lane), &v[k], sizeof(Lane));
  }
};

// n >= kUnit bytes onto d from a lane: a first store where d lies, whole units from the first
// aligned address on, and a last unit that ends where the run does (the two overlap the
// aligned ones: they write the same bytes).
template <class Lane>
[[gnu::always_inline]] inline void StoreUnits(uint8_t* d, const uint8_t* lane, size_t n) {
  constexpr size_t W = sizeof(Lane);
  const Unit<Lane> first(lane);
  first.StoreAt(d);
  const size_t head = (W - reinterpret_cast<uintptr_t>(d) % W) % W;
  const Unit<Lane> aligned(lane + head);
  for (size_t i = head; i + kUnit <= n; i += kUnit) aligned.StoreAt(d + i);
  const size_t last = n - kUnit;
  const Unit<Lane> end(lane + last % kUnit);
  end.StoreAt(d + last);
}

using StoreFn = void (*)(uint8_t*, const uint8_t*, size_t);

void StoreUnits16(uint8_t* d, const uint8_t* lane, size_t n) { StoreUnits<Lane16>(d, lane, n); }

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void StoreUnits32(uint8_t* d, const uint8_t* lane, size_t n) {
  StoreUnits<Lane32>(d, lane, n);
}
#endif

// The widest stores the processor has: 32 bytes where it has them, else 16.
StoreFn WidestStores() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx")) return StoreUnits32;
#endif
  return StoreUnits16;
}

void RepeatLane(uint8_t* d, const uint8_t* lane, size_t n) {
  static const StoreFn kStore = WidestStores();
  kStore(d, lane, n);
}

}  // namespace

void FillRepeated(uint8_t* d, size_t n, const uint8_t* unit, size_t period) {
  uint8_t lane[kLane];
  std::memcpy(lane, unit, std::min(period, n));
  RepeatPeriod(lane, period, std::min(n, kLane));
  if (n <= kLane) {
    std::memcpy(d, lane, n);
  } else {
    RepeatLane(d, lane, n);
  }
}

void CopyPatternRow(uint8_t* d, const uint8_t* p, size_t period, size_t n) {
  // The row laid out is its own lane.
  if (n >= kRepeatFrom && kUnit % period == 0) {
    RepeatLane(d, p, n);
  } else {
    std::memcpy(d, p, n);
  }
}

void RopSpan(uint8_t code, uint8_t* d, const uint8_t* s, const uint8_t* p, const ByteSpan& span) {
  const size_t n = span.Size();
  if (n == 0) return;
  uint8_t* at = d + span.first;
  const uint8_t head = at[0];
  const uint8_t tail = at[n - 1];
  RopBytes(code, at, s ? s + span.first : nullptr, p ? p + span.first : nullptr, n);
  // The bits of the edge bytes beyond the span go back as they were.
  const uint8_t headMask = n == 1 ? static_cast<uint8_t>(span.head & span.tail) : span.head;
  at[0] = static_cast<uint8_t>((at[0] & headMask) | (head & ~headMask));
  if (n > 1) at[n - 1] = static_cast<uint8_t>((at[n - 1] & span.tail) | (tail & ~span.tail));
}

void RopSpanMasked(uint8_t code, uint8_t* d, const uint8_t* s, const uint8_t* p,
                   const uint8_t* keep, const ByteSpan& span) {
  constexpr size_t kChunk = 1024;
  std::array<uint8_t, kChunk> old;
  for (size_t from = span.first; from < span.last; from += kChunk) {
    ByteSpan part = span;
    part.first = from;
    part.last = std::min(span.last, from + kChunk);
    if (part.first != span.first) part.head = 0xFF;
    if (part.last != span.last) part.tail = 0xFF;
    const size_t n = part.Size();
    std::memcpy(old.data(), d + part.first, n);
    RopSpan(code, d, s, p, part);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t k = keep[part.first + i];
      uint8_t& v = d[part.first + i];
      v = static_cast<uint8_t>((v & ~k) | (old[i] & k));
    }
  }
}

uint8_t Rop2AsRop3(int rop2) {
  // The ROP2 code less one is a truth table over pen (bit 1 of the row) and destination.
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0Fu;
  unsigned code = 0;
  for (unsigned row = 0; row < 8; ++row) {
    const unsigned p = row >> 2;
    const unsigned d = row & 1u;
    if ((table >> (p * 2 + d)) & 1u) code |= 1u << row;
  }
  return static_cast<uint8_t>(code);
}

void RepeatPeriod(uint8_t* row, size_t period, size_t n) {
  if (period == 0) return;
  for (size_t have = std::min(period, n); have < n; have *= 2) {
    std::memcpy(row + have, row, std::min(have, n - have));
  }
}

bool Packed(const Surface& s) {
  return s.stride > 0 && static_cast<size_t>(s.stride) == BytesOf(s.bitCount, 0, s.width).Size();
}

bool FillWholeRows(Surface& s, int32_t y0, int32_t y1, uint8_t code, const uint8_t* row,
                   size_t period, std::vector<uint8_t>& block) {
  if (y0 >= y1) return true;
  uint8_t* at = RowOf(s, y0);
  const auto stride = static_cast<size_t>(s.stride);
  const size_t total = stride * static_cast<size_t>(y1 - y0);
  switch (code) {
    case 0x00: std::memset(at, 0, total); return true;
    case 0xFF: std::memset(at, 0xFF, total); return true;
    case 0xF0: break;
    default: return false;
  }
  // A row of equal bytes is a memset; rows that go on one another's pattern are one run of
  // it; else the row repeated into a block of about 48 KB is copied block by block.
  if (std::all_of(row, row + stride, [&](uint8_t b) { return b == row[0]; })) {
    std::memset(at, row[0], total);
    return true;
  }
  if (stride % period == 0 && kUnit % period == 0) {
    FillRepeated(at, total, row, period);
    return true;
  }
  constexpr size_t kBlock = 48 * 1024;
  const size_t rows = std::max<size_t>(1, kBlock / stride);
  uint8_t* piece = Room(block, rows * stride);
  for (size_t r = 0; r < rows; ++r) std::memcpy(piece + r * stride, row, stride);
  for (size_t done = 0; done < total; done += rows * stride) {
    std::memcpy(at + done, piece, std::min(rows * stride, total - done));
  }
  return true;
}

uint8_t* Room(std::vector<uint8_t>& buffer, size_t n) {
  if (buffer.size() < n) buffer.resize(n);
  return buffer.data();
}

void PatternRows::Prepare(uint16_t bitCount, const std::array<uint32_t, 64>& pixels,
                          uint64_t transparent, int32_t ox, int32_t oy, int64_t x0, int64_t x1,
                          std::vector<uint8_t>& rows, std::vector<uint8_t>& keep) {
  oy_ = oy;
  single_ = transparent == 0 &&
            std::all_of(pixels.begin(), pixels.end(), [&](uint32_t v) { return v == pixels[0]; });
  const ByteSpan bytes = BytesOf(bitCount, x0, std::max(x0 + 1, x1));
  base_ = bytes.first;
  ByFormat(bitCount, [&](auto format) {
    using F = decltype(format);
    // The rows start at the first pixel of byte base_. Eight pixels fill a whole number of
    // bytes, so each row repeats with that period; one colour repeats with its pixel's bytes.
    const size_t period = single_ ? (F::kBits == 24 ? 3 : 1) : F::kBits;
    period_ = period;
    const int64_t periodPixels = static_cast<int64_t>(period) * 8 / F::kBits;
    const int64_t first = static_cast<int64_t>(base_) * 8 / F::kBits;
    stride_ = std::max(bytes.Size(), period);
    const size_t count = single_ ? 1 : 8;
    uint8_t* out = Room(rows, stride_ * count);
    uint8_t* mask = transparent != 0 ? Room(keep, stride_ * count) : nullptr;
    for (size_t r = 0; r < count; ++r) {
      uint8_t* row = out + r * stride_;
      uint8_t* keepRow = mask ? mask + r * stride_ : nullptr;
      for (int64_t i = 0; i < periodPixels; ++i) {
        const auto bit = static_cast<unsigned>(r * 8 + static_cast<size_t>((first + i - ox) & 7));
        F::Put(row, i, pixels[bit]);
        if (keepRow != nullptr) F::Put(keepRow, i, ((transparent >> bit) & 1) ? F::kMask : 0);
      }
      RepeatPeriod(row, period, stride_);
      if (keepRow != nullptr) RepeatPeriod(keepRow, period, stride_);
    }
    rows_ = out;
    keep_ = mask;
  });
}

}  // namespace win16::gdi
