/*
 * Streams a size as one pair; reading fills both extents in place.
 */
#include "kutils/size.h"

#include "kutils/stream.h"

Stream& operator<<(Stream& rStream, const Size& r) {
  return rStream.WritePair(r.Width(), r.Height());
}
Stream& operator>>(Stream& rStream, Size& r) { return rStream.ReadPair(r.Width(), r.Height()); }
