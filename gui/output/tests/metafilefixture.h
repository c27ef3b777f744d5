// What the metafile tests share: the output tests' fixture and a little-endian byte builder
// for golden streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outputfixture.h"

namespace mtftest {

// The output tests' machine with the library started, and a device of no kind that records
// and converts but never draws.
using MetaFileTest = outtest::MachineTest;
using RecordDevice = outtest::TestDevice;

// Bytes as the format describes them.
class Bytes {
 public:
  Bytes& U8(uint8_t n) {
    a.push_back(n);
    return *this;
  }
  Bytes& U16(uint16_t n) {
    return U8(static_cast<uint8_t>(n & 0xFF)).U8(static_cast<uint8_t>(n >> 8));
  }
  Bytes& U32(uint32_t n) {
    return U16(static_cast<uint16_t>(n & 0xFFFF)).U16(static_cast<uint16_t>(n >> 16));
  }
  Bytes& I32(int32_t n) { return U32(static_cast<uint32_t>(n)); }
  Bytes& Pt(int32_t x, int32_t y) { return I32(x).I32(y); }
  Bytes& Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return Pt(l, t).Pt(r, b); }
  Bytes& Rgb(uint16_t r, uint16_t g, uint16_t b) { return U16(r).U16(g).U16(b); }
  Bytes& Str(const std::string& s) {
    for (char c : s) U8(static_cast<uint8_t>(c));
    return *this;
  }
  Bytes& Zeros(uint32_t n) {
    a.insert(a.end(), n, 0);
    return *this;
  }
  Bytes& Append(const Bytes& r) {
    a.insert(a.end(), r.a.begin(), r.a.end());
    return *this;
  }
  std::vector<uint8_t> a;
};

}  // namespace mtftest
