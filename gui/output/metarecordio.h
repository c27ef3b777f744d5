// The pieces that the record bodies of the metafile stream are made of, for the action
// classes that write and read their own bodies: values written in the stream's order, and a
// reader that checks every count against the bytes the body has left.
#pragma once

#include <cstdint>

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
  uint16_t nConvertFrom = 0;  // texts are converted from this set while it is not 0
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

// Reads within one body, whose length (already read) counts its own four bytes. A read past
// the body's end or a count it cannot hold makes the reader fail; the values read then are 0.
class MetaBodyReader {
 public:
  MetaBodyReader(Stream& rStream, uint32_t nLen) : s(rStream), nLeft(nLen - 4) {}

  // Takes n bytes of the body (which the caller reads); false, failing, when it lacks them.
  [[nodiscard]] bool Take(uint32_t nBytes);
  // The body cannot be made into an action (a count it cannot hold, no memory).
  void Fail() { bOk = false; }
  bool Ok() const;
  uint32_t Left() const { return nLeft; }
  Stream& GetStream() { return s; }

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  Point GetPoint();
  Size GetSize();
  Rectangle GetRect();
  Color GetColor();
  Polygon GetPolygon();
  PolyPolygon GetPolyPolygon();
  // A map mode of a known unit and valid scales; else the reader fails.
  MapMode GetMapMode();
  // n characters and the byte after them, which is consumed and not kept; converted from the
  // character set of the last font read when that is a foreign one.
  String GetText(uint32_t n, const MetaRecordReadState& rState);

 private:
  Stream& s;
  uint32_t nLeft;
  bool bOk = true;
};
