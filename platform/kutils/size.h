// An extent of two signed 32-bit values.
#pragma once

#include <cstdint>

class Stream;

class Size {
 public:
  Size() = default;
  Size(int32_t nNewWidth, int32_t nNewHeight) : nWidth(nNewWidth), nHeight(nNewHeight) {}

  int32_t Width() const { return nWidth; }
  int32_t Height() const { return nHeight; }
  int32_t& Width() { return nWidth; }
  int32_t& Height() { return nHeight; }

  friend bool operator==(const Size& a, const Size& b) = default;

 private:
  int32_t nWidth = 0;
  int32_t nHeight = 0;
};

// Width, then height, as signed 32-bit numbers.
Stream& operator<<(Stream& rStream, const Size& r);
Stream& operator>>(Stream& rStream, Size& r);
