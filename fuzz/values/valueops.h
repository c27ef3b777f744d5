// The input of the values target: a byte of stream format (bit 0: big-endian numbers, bit 1:
// the compact forms), then operations, each a byte naming what follows.
#pragma once

#include <cstdint>

namespace valueops {

constexpr uint8_t kBigEndian = 0x01;
constexpr uint8_t kCompact = 0x02;

enum Op : uint8_t {
  kColor,        // a colour
  kPolygon,      // a polygon
  kPolyPolygon,  // a list of polygons
  kTexts,        // a byte string, a zero-terminated string, a byte count and that many chars
  kNumbers,      // a pair, then two 32-bit numbers as a fraction
  kRecord,       // a metafile record of a value kind: u16 type, then the body from its length
  kOpCount
};

}  // namespace valueops
