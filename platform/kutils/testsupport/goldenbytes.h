// The tests' builder of golden bytes: a byte format written out in a test from the format's own
// description, numbers little-endian.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Each writer appends to the one vector and returns the object, so a format reads as a single
// chain of calls. Wider numbers pass through the narrower writers, which leaves the byte order to
// U16 and U32.
class GoldenBytes {
 public:
  GoldenBytes() = default;
  GoldenBytes(std::initializer_list<uint8_t> a) : aBytes(a) {}

  GoldenBytes& U8(uint8_t n) {
    aBytes.push_back(n);
    return *this;
  }
  // Low byte first: 0x1234 goes out as 34 12, and U32 of 0x12345678 as 78 56 34 12.
  GoldenBytes& U16(uint16_t n) {
    return U8(static_cast<uint8_t>(n & 0xFF)).U8(static_cast<uint8_t>(n >> 8));
  }
  GoldenBytes& U32(uint32_t n) {
    return U16(static_cast<uint16_t>(n & 0xFFFF)).U16(static_cast<uint16_t>(n >> 16));
  }
  // The cast keeps the two's complement bits, so -1 becomes four FF bytes.
  GoldenBytes& I32(int32_t n) { return U32(static_cast<uint32_t>(n)); }
  GoldenBytes& Pt(int32_t x, int32_t y) { return I32(x).I32(y); }
  GoldenBytes& Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return Pt(l, t).Pt(r, b); }
  GoldenBytes& Rgb(uint16_t r, uint16_t g, uint16_t b) { return U16(r).U16(g).U16(b); }
  // Writes the characters alone; a length or a terminating zero must be added by the caller.
  GoldenBytes& Str(const std::string& s) {
    for (char c : s) U8(static_cast<uint8_t>(c));
    return *this;
  }
  GoldenBytes& Raw(std::initializer_list<uint8_t> a) {
    aBytes.insert(aBytes.end(), a);
    return *this;
  }
  GoldenBytes& Raw(const std::vector<uint8_t>& a) {
    aBytes.insert(aBytes.end(), a.begin(), a.end());
    return *this;
  }
  GoldenBytes& Append(const GoldenBytes& r) { return Raw(r.aBytes); }
  GoldenBytes& Zeros(uint32_t n) {
    aBytes.insert(aBytes.end(), n, 0);
    return *this;
  }
  // The first n bytes.
  GoldenBytes Prefix(size_t n) const {
    // n must not exceed Size(), as the iterator arithmetic below is unchecked.
    GoldenBytes a;
    a.aBytes.assign(aBytes.begin(), aBytes.begin() + static_cast<std::ptrdiff_t>(n));
    return a;
  }

  const std::vector<uint8_t>& Get() const { return aBytes; }
  uint32_t Size() const { return static_cast<uint32_t>(aBytes.size()); }

 private:
  std::vector<uint8_t> aBytes;
};
