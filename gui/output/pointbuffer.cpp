#include "output/pointbuffer.h"

#include <new>

namespace {

// One buffer for the whole library, so that most polygons and texts need no allocation.
// Plain storage without a constructor: it costs nothing at load.
alignas(int32_t) uint8_t aSharedBuffer[POINTBUFFER_BYTES];
bool bSharedBusy = false;

}  // namespace

PointBuffer::PointBuffer(size_t nBytes) {
  if (nBytes <= POINTBUFFER_BYTES && !bSharedBusy) {
    bSharedBusy = true;
    pData = aSharedBuffer;
    bShared = true;
  } else {
    pData = new (std::nothrow) uint8_t[nBytes ? nBytes : 1];
  }
}

PointBuffer::~PointBuffer() {
  if (bShared)
    bSharedBusy = false;
  else
    delete[] pData;
}
