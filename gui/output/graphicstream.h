// The graphic stream: a bitmap graphic as a BMP with compatibility marks (its transparency
// and mask or colour) and perhaps an animation behind it, a metafile graphic as the metafile
// stream. Numbers are little-endian whatever the stream's format, which is put back on every
// exit. A reader that fails leaves the error in the stream (the first one stays), the stream at
// the start of what it could not read and the graphic empty.
#pragma once

#include <cstdint>

class Graphic;
struct GraphicBitmap;
struct GraphicImpl;
class Stream;

// The marks behind a bitmap's BMP, and the magic of the animation trailer.
constexpr uint32_t GRAPHIC_MARK1 = 0x25091962;
constexpr uint32_t GRAPHIC_MARK2 = 0xACB20201;
constexpr uint32_t ANIMATION_MAGIC1 = 0x504D414E;
constexpr uint32_t ANIMATION_MAGIC2 = 0x494D4931;

// The native form's header: eleven 32-bit fields.
constexpr uint32_t GRAPHIC_NATIVE_HEADER_LEN = 44;

// A swapped-out graphic sets 525 and writes nothing; kinds without a stream form write
// nothing.
Stream& WriteGraphic(Stream& rStream, const Graphic& rGraphic);
// Makes the data the graphic's own first.
Stream& ReadGraphic(Stream& rStream, Graphic& rGraphic);
// ReadGraphic on the data itself, shared or not (a swap in reads into the data all share).
Stream& ReadGraphicData(Stream& rStream, GraphicImpl& rData);
// The bitmap form: the BMP compressed, the marks, the transparency and the mask or colour.
Stream& WriteGraphicBitmap(Stream& rStream, const GraphicBitmap& rBitmap);
// A BMP with or without the marks behind it; false with the stream's error set when no
// bitmap could be read (the stream is then back where the BMP began).
[[nodiscard]] bool ReadGraphicBitmap(Stream& rStream, GraphicBitmap& rBitmap);

inline Stream& operator<<(Stream& rStream, const Graphic& rGraphic) {
  return WriteGraphic(rStream, rGraphic);
}
inline Stream& operator>>(Stream& rStream, Graphic& rGraphic) {
  return ReadGraphic(rStream, rGraphic);
}
