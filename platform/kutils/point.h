// A position of two signed 32-bit coordinates.
#pragma once

#include <cstdint>

class Stream;

class Point {
 public:
  Point() = default;
  Point(int32_t nNewX, int32_t nNewY) : nX(nNewX), nY(nNewY) {}

  int32_t X() const { return nX; }
  int32_t Y() const { return nY; }
  int32_t& X() { return nX; }
  int32_t& Y() { return nY; }

  // Moves by the offset; coordinates wrap like the 32-bit values they are stored in.
  void Move(int32_t nDX, int32_t nDY) {
    nX = static_cast<int32_t>(int64_t{nX} + nDX);
    nY = static_cast<int32_t>(int64_t{nY} + nDY);
  }

  friend bool operator==(const Point& a, const Point& b) = default;

 private:
  int32_t nX = 0;
  int32_t nY = 0;
};

// x, then y, as signed 32-bit numbers.
Stream& operator<<(Stream& rStream, const Point& r);
Stream& operator>>(Stream& rStream, Point& r);
