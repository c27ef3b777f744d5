// The pieces that the record bodies of the metafile stream are made of, for the action
// classes that write and read their own bodies: values written in the stream's order, and a
// reader that checks every count against the bytes the body has left.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/color.h"
#include "foundation/mapmode.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"

class Stream;

// What a read carries from one record to the next.
struct MetaRecordReadState {
  uint16_t nSystemCharSet = 0;
  uint16_t nConvertFrom = 0;   // texts are converted from this set while it is not 0
  std::vector<uint8_t> aBody;  // room for a body too long for the reader's own
};

void PutColor(Stream& s, const Color& c);
void PutPoint(Stream& s, const Point& p);
void PutSize(Stream& s, const Size& z);
void PutRect(Stream& s, const Rectangle& r);
void PutPolygon(Stream& s, const Polygon& p);
void PutPolyPolygon(Stream& s, const PolyPolygon& pp);
// The bytes PutPolyPolygon writes after the count.
uint32_t PolyPolygonPointBytes(const PolyPolygon& pp);
void PutMapMode(Stream& s, const MapMode& m);
// nCount characters from nIndex, then the character after them or the terminating zero.
void PutChars(Stream& s, const String& rText, uint32_t nIndex, uint32_t nCount);

// Reads within one body, whose bytes have been read from the stream in one go (the caller's
// buffer holds them). A read past the body's end or a count it cannot hold makes the reader
// fail; the values read then are 0. The numbers are little-endian, as the stream writes them.
class MetaBodyReader {
 public:
  // The stream is the one the body came from; it takes the error when memory runs out.
  MetaBodyReader(Stream& rStream, const uint8_t* pBody, uint32_t nBytes)
      : s(rStream), p(pBody), nLeft(nBytes) {}

  // Takes n bytes of the body; false, failing, when it lacks them.
  [[nodiscard]] bool Take(uint32_t nBytes) {
    if (nBytes > nLeft) return bOk = false;
    nLeft -= nBytes;
    return true;
  }
  // The body cannot be made into an action (a count it cannot hold, no memory).
  void Fail() { bOk = false; }
  bool Ok() const { return bOk; }
  uint32_t Left() const { return nLeft; }

  // n bytes of the body, or zeros past its end.
  void Bytes(void* pData, uint32_t nBytes);
  uint8_t U8() { return Take(1) ? *Next(1) : 0; }
  uint16_t U16() {
    if (!Take(2)) return 0;
    const uint8_t* b = Next(2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    if (!Take(4)) return 0;
    const uint8_t* b = Next(4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  Point GetPoint() {
    const int32_t x = I32();
    return Point(x, I32());
  }
  Size GetSize() {
    const int32_t w = I32();
    return Size(w, I32());
  }
  Rectangle GetRect() {
    const int32_t l = I32(), t = I32(), r = I32();
    return Rectangle(l, t, r, I32());
  }
  Color GetColor() {
    Color c;
    c.SetRed(U16());
    c.SetGreen(U16());
    c.SetBlue(U16());
    return c;
  }
  Polygon GetPolygon();
  PolyPolygon GetPolyPolygon();
  // A map mode of a known unit and valid scales; else the reader fails.
  MapMode GetMapMode();
  // n characters and the byte after them, which is consumed and not kept; converted from the
  // character set of the last font read when that is a foreign one.
  String GetText(uint32_t n, const MetaRecordReadState& rState);

 private:
  // The next n bytes, which the caller has taken.
  const uint8_t* Next(uint32_t nBytes) {
    const uint8_t* pAt = p;
    p += nBytes;
    return pAt;
  }

  Stream& s;
  const uint8_t* p;
  uint32_t nLeft;
  bool bOk = true;
};
