/*
 * Streams a point as one pair; reading fills the coordinates in place.
 */
#include "kutils/point.h"

#include "kutils/stream.h"

Stream& operator<<(Stream& rStream, const Point& r) { return rStream.WritePair(r.X(), r.Y()); }
Stream& operator>>(Stream& rStream, Point& r) { return rStream.ReadPair(r.X(), r.Y()); }
