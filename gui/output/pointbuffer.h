// PointBuffer: scratch room for the points of a polygon or the advances of a text. It lends
// the library's one 4096-byte buffer when that is free and large enough, and allocates
// otherwise; Data() is null when no memory could be had.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t POINTBUFFER_BYTES = 4096;

class PointBuffer {
 public:
  explicit PointBuffer(size_t nBytes);
  ~PointBuffer();
  PointBuffer(const PointBuffer&) = delete;
  PointBuffer& operator=(const PointBuffer&) = delete;

  void* Data() const { return pData; }
  bool IsShared() const { return bShared; }

 private:
  uint8_t* pData = nullptr;
  bool bShared = false;
};
