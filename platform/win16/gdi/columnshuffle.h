// The source pixels of a stretched row of whole-byte pixels (8 or 24 bits), gathered 16 bytes
// at a time: where the source bytes of every 16 destination bytes lie within 16 (or 32) bytes
// of the source row, byte shuffles lay each 16 out, whatever the stretch does to the columns.
// Worked out once per blit from its column map; each row then costs a few loads, shuffles and
// one store per 16 bytes; a map that repeats (a stretch by a simple ratio) keeps its
// shuffles in registers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win16::gdi {

class ColumnShuffle {
 public:
  // Plans the chunks of the column map `columns` (the source pixel of each of n destination
  // pixels) over source rows of rowBytes bytes; false for other formats, for maps that spread
  // 16 bytes wider than 32, or where the processor has no byte shuffle. The buffers are the
  // caller's scratch, kept from call to call.
  [[nodiscard]] bool Plan(uint16_t bitCount, const int32_t* columns, size_t n, size_t rowBytes,
                          std::vector<uint8_t>& masks, std::vector<int32_t>& bases);

  // Lays out the destination pixels [from, to) of the map from the source row `row` at out,
  // which is where pixel `from` goes; it writes nothing beyond pixel `to`. `ahead`, where not
  // null, is the source row to be gathered next, fetched into the cache on the way.
  void Gather(uint8_t* out, size_t from, size_t to, const uint8_t* row, const uint8_t* ahead) const;

 private:
  // The bytes [from, to) of the map one by one, out being where byte `origin` goes.
  void Bytes(uint8_t* out, size_t origin, size_t from, size_t to, const uint8_t* row) const;

  const int32_t* columns_ = nullptr;
  const uint8_t* masks_ = nullptr;  // 32 bytes a chunk: the shuffles of its two source halves
  const int32_t* bases_ = nullptr;  // a chunk's first source byte
  size_t from_ = 0;                 // the chunks [from_, to_) read within the row
  size_t to_ = 0;
  size_t bytes_ = 0;   // of a pixel
  bool wide_ = false;  // a chunk reads 32 source bytes, not 16
  size_t pairs_ = 0;   // the chunks repeat every 2 pairs_ (0: they do not)
  int32_t step_ = 0;   // the source bytes between repeats
};

}  // namespace win16::gdi
