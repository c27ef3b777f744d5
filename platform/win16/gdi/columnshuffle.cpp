#include "gdi/columnshuffle.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KN_BYTE_SHUFFLE 1
#endif

namespace win16::gdi {

namespace {

// The bytes of a chunk, which one shuffle writes.
constexpr size_t kChunk = 16;
// Narrower maps are gathered pixel by pixel: planning would cost more than it saves.
constexpr size_t kPlanFrom = 32;
// A mask byte that makes the shuffle write a zero.
constexpr uint8_t kZero = 0x80;

// count chunks onto out from the source row: chunk c from the 16 (or, wide, 32) bytes at
// row + bases[c], through masks[32 c ..]. The same bytes of the row read next, `ahead`, are
// fetched on the way, so that it is in the cache when its turn comes (rows skipped by a
// shrink leave the processor's own prefetching behind at each row).
// `pairs` and `step`, where pairs is not 0: the map repeats every 2 pairs chunks, each
// repeat reading step bytes further along the row (see Plan).
using ChunksFn = void (*)(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                          const uint8_t* masks, const int32_t* bases, size_t count, bool wide,
                          size_t pairs, int32_t step);

// The longest repeat, in pairs of chunks, kept in registers.
constexpr size_t kMaxPairs = 4;

#ifdef KN_BYTE_SHUFFLE
[[gnu::target("ssse3")]] inline __m128i Chunk16(const uint8_t* row, const uint8_t* mask,
                                                int32_t base, bool wide) {
  const uint8_t* from = row + base;
  const __m128i lo = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)));
  if (!wide) return lo;
  const __m128i hi = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + 16)));
  return _mm_or_si128(lo, hi);
}

[[gnu::target("ssse3")]] void Chunks16(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                                       const uint8_t* masks, const int32_t* bases, size_t count,
                                       bool wide, size_t /*pairs*/, int32_t /*step*/) {
  for (size_t c = 0; c < count; ++c) {
    __builtin_prefetch(ahead + bases[c]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * kChunk),
                     Chunk16(row, masks + c * 2 * kChunk, bases[c], wide));
  }
}

// Two chunks in the two halves of a 32-byte register: wide, each chunk's 32 source bytes
// shuffled in place, then the low halves of the two joined and the high halves; else the two
// chunks' 16 bytes loaded side by side and shuffled at once (`m` then holds both masks).
template <bool Wide>
[[gnu::target("avx2")]] inline __m256i Pair32(const uint8_t* a, const uint8_t* b, __m256i m,
                                              __m256i n) {
  if constexpr (Wide) {
    const __m256i x = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)), m);
    const __m256i y = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), n);
    return _mm256_or_si256(_mm256_permute2x128_si256(x, y, 0x20),
                           _mm256_permute2x128_si256(x, y, 0x31));
  } else {
    const __m256i v = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
    return _mm256_shuffle_epi8(v, m);
  }
}

// The masks of chunks c and c + 1 as Pair32 takes them.
template <bool Wide>
[[gnu::target("avx2")]] inline void PairMasks(const uint8_t* masks, size_t c, __m256i& m,
                                              __m256i& n) {
  const uint8_t* at = masks + c * 2 * kChunk;
  if constexpr (Wide) {
    m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2 * kChunk));
  } else {
    m = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * kChunk)), 1);
    n = m;
  }
}

// A map that repeats every 2 Pairs chunks: its masks are loaded once into registers and its
// bases stepped, so that each pair costs its source loads and one store (a shrink is bound
// by reading the source rows, which the loads of masks and bases would share). Answers the
// chunks done, whole repeats only.
template <size_t Pairs, bool Wide>
[[gnu::target("avx2")]] size_t Repeating32(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                                           const uint8_t* masks, const int32_t* bases,
                                           size_t count, int32_t step) {
  __m256i m[Pairs];
  __m256i n[Pairs];
  int32_t a[Pairs];
  int32_t b[Pairs];
  for (size_t q = 0; q < Pairs; ++q) {
    PairMasks<Wide>(masks, 2 * q, m[q], n[q]);
    a[q] = bases[2 * q];
    b[q] = bases[2 * q + 1];
  }
  size_t c = 0;
  for (ptrdiff_t at = 0; c + 2 * Pairs <= count; c += 2 * Pairs, at += step) {
    for (size_t q = 0; q < Pairs; ++q) {
      __builtin_prefetch(ahead + at + a[q]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (c + 2 * q) * kChunk),
                          Pair32<Wide>(row + at + a[q], row + at + b[q], m[q], n[q]));
    }
  }
  return c;
}

template <bool Wide>
[[gnu::target("avx2")]] size_t Repeating32(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                                           const uint8_t* masks, const int32_t* bases,
                                           size_t count, size_t pairs, int32_t step) {
  switch (pairs) {
    case 1: return Repeating32<1, Wide>(out, row, ahead, masks, bases, count, step);
    case 2: return Repeating32<2, Wide>(out, row, ahead, masks, bases, count, step);
    case 3: return Repeating32<3, Wide>(out, row, ahead, masks, bases, count, step);
    case 4: return Repeating32<4, Wide>(out, row, ahead, masks, bases, count, step);
    default: return 0;
  }
}

// Two chunks a step, each pair's masks and bases loaded as it comes. Answers the chunks done.
template <bool Wide>
[[gnu::target("avx2")]] size_t Mapped32(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                                        const uint8_t* masks, const int32_t* bases,
                                        size_t count) {
  size_t c = 0;
  for (; c + 2 <= count; c += 2) {
    __builtin_prefetch(ahead + bases[c]);
    __m256i m;
    __m256i n;
    PairMasks<Wide>(masks, c, m, n);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c * kChunk),
                        Pair32<Wide>(row + bases[c], row + bases[c + 1], m, n));
  }
  return c;
}

// Two chunks a step in the two halves of 32-byte registers.
[[gnu::target("avx2")]] void Chunks32(uint8_t* out, const uint8_t* row, const uint8_t* ahead,
                                      const uint8_t* masks, const int32_t* bases, size_t count,
                                      bool wide, size_t pairs, int32_t step) {
  size_t c = 0;
  if (pairs != 0 && count >= 2 * pairs) {
    c = wide ? Repeating32<true>(out, row, ahead, masks, bases, count, pairs, step)
             : Repeating32<false>(out, row, ahead, masks, bases, count, pairs, step);
  }
  c += wide ? Mapped32<true>(out + c * kChunk, row, ahead, masks + c * 2 * kChunk, bases + c,
                             count - c)
            : Mapped32<false>(out + c * kChunk, row, ahead, masks + c * 2 * kChunk, bases + c,
                              count - c);
  if (c < count) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * kChunk),
                     Chunk16(row, masks + c * 2 * kChunk, bases[c], wide));
  }
}

ChunksFn ChunksOfProcessor() {
  if (__builtin_cpu_supports("avx2")) return Chunks32;
  if (__builtin_cpu_supports("ssse3")) return Chunks16;
  return nullptr;
}
#else
ChunksFn ChunksOfProcessor() { return nullptr; }
#endif

ChunksFn Chunks() {
  static const ChunksFn kChunks = ChunksOfProcessor();
  return kChunks;
}

}  // namespace

bool ColumnShuffle::Plan(uint16_t bitCount, const int32_t* columns, size_t n, size_t rowBytes,
                         std::vector<uint8_t>& masks, std::vector<int32_t>& bases) {
  if ((bitCount != 8 && bitCount != 24) || n < kPlanFrom || Chunks() == nullptr) return false;
  const size_t bytes = bitCount / 8;
  const size_t chunks = n * bytes / kChunk;
  if (masks.size() < chunks * 2 * kChunk) masks.resize(chunks * 2 * kChunk);
  if (bases.size() < chunks) bases.resize(chunks);
  // Each chunk's source bytes: where they start, the shuffles that take them from its two
  // halves, and how far they spread.
  size_t spread = 0;
  size_t pixel = 0;
  size_t byte = 0;
  for (size_t c = 0; c < chunks; ++c) {
    size_t at[kChunk];
    for (size_t t = 0; t < kChunk; ++t) {
      at[t] = static_cast<size_t>(columns[pixel]) * bytes + byte;
      if (++byte == bytes) {
        byte = 0;
        ++pixel;
      }
    }
    const auto [lo, hi] = std::minmax_element(at, at + kChunk);
    spread = std::max(spread, *hi - *lo + 1);
    if (spread > 2 * kChunk) return false;
    bases[c] = static_cast<int32_t>(*lo);
    uint8_t* m = masks.data() + c * 2 * kChunk;
    for (size_t t = 0; t < kChunk; ++t) {
      const size_t off = at[t] - *lo;
      m[t] = off < kChunk ? static_cast<uint8_t>(off) : kZero;
      m[kChunk + t] =
          off < kChunk || off >= 2 * kChunk ? kZero : static_cast<uint8_t>(off - kChunk);
    }
  }
  const bool wide = spread > kChunk;
  // Chunks whose source bytes read run past the row's end go byte by byte. The map runs one
  // way, so they lie at one end.
  const size_t reach = wide ? 2 * kChunk : kChunk;
  auto inRow = [&](size_t c) { return static_cast<size_t>(bases[c]) + reach <= rowBytes; };
  size_t from = 0;
  while (from < chunks && !inRow(from)) ++from;
  size_t to = from;
  while (to < chunks && inRow(to)) ++to;
  // The shortest repeat of the chunks in the row, in pairs: the same masks every 2 pairs
  // chunks, reading the same step further along (stretches by simple ratios repeat).
  pairs_ = 0;
  for (size_t q = 1; q <= kMaxPairs && pairs_ == 0 && from + 2 * q < to; ++q) {
    const size_t p = 2 * q;
    const int32_t step = bases[from + p] - bases[from];
    bool repeats = true;
    for (size_t c = from; repeats && c + p < to; ++c) {
      repeats = bases[c + p] - bases[c] == step &&
                std::equal(masks.data() + c * 2 * kChunk, masks.data() + (c + 1) * 2 * kChunk,
                           masks.data() + (c + p) * 2 * kChunk);
    }
    if (repeats) {
      pairs_ = q;
      step_ = step;
    }
  }
  columns_ = columns;
  masks_ = masks.data();
  bases_ = bases.data();
  from_ = std::min(from, to);
  to_ = to;
  bytes_ = bytes;
  wide_ = wide;
  return true;
}

void ColumnShuffle::Bytes(uint8_t* out, size_t origin, size_t from, size_t to,
                          const uint8_t* row) const {
  if (bytes_ == 1) {
    for (size_t j = from; j < to; ++j) out[j - origin] = row[columns_[j]];
    return;
  }
  for (size_t j = from; j < to; ++j) {
    out[j - origin] = row[static_cast<size_t>(columns_[j / 3]) * 3 + j % 3];
  }
}

void ColumnShuffle::Gather(uint8_t* out, size_t from, size_t to, const uint8_t* row,
                           const uint8_t* ahead) const {
  const size_t origin = from * bytes_;
  const size_t end = to * bytes_;
  // The whole chunks within the bytes asked for whose source bytes lie within the row.
  const size_t first = std::max((origin + kChunk - 1) / kChunk, from_);
  const size_t last = std::min(end / kChunk, to_);
  if (last <= first) {
    Bytes(out, origin, origin, end, row);
    return;
  }
  Bytes(out, origin, origin, first * kChunk, row);
  Chunks()(out + (first * kChunk - origin), row, ahead != nullptr ? ahead : row,
           masks_ + first * 2 * kChunk, bases_ + first, last - first, wide_, pairs_, step_);
  Bytes(out, origin, last * kChunk, end, row);
}

}  // namespace win16::gdi
