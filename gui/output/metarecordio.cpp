/*
 * Writes the values that record bodies consist of and reads them back from a body held in memory.
 * The writers put counts ahead of the data, and the readers test each such count against the bytes
 * left before they allocate or copy. A failed test turns the reader's state to failed, which stays
 * so, and an empty value is returned; callers can therefore read a whole body and ask Ok()
 * afterwards.
 */
#include "output/metarecordio.h"

#include <cstring>

#include "kutils/stream.h"

void PutColor(Stream& s, const Color& c) { s << c.GetRed() << c.GetGreen() << c.GetBlue(); }
void PutPoint(Stream& s, const Point& p) { s.WritePair(p.X(), p.Y()); }
void PutSize(Stream& s, const Size& z) { s.WritePair(z.Width(), z.Height()); }
void PutRect(Stream& s, const Rectangle& r) {
  s.WritePair(r.Left(), r.Top());
  s.WritePair(r.Right(), r.Bottom());
}
void PutPolygon(Stream& s, const Polygon& p) {
  s << uint32_t{p.GetSize()};
  for (uint16_t i = 0; i < p.GetSize(); ++i) PutPoint(s, p.GetPoint(i));
}
void PutPolyPolygon(Stream& s, const PolyPolygon& pp) {
  s << uint32_t{pp.Count()};
  for (uint16_t i = 0; i < pp.Count(); ++i) PutPolygon(s, pp.GetObject(i));
}
uint32_t PolyPolygonPointBytes(const PolyPolygon& pp) {
  uint32_t n = 0;
  // Each polygon takes 4 bytes for its count and 8 for each point: polygons of 3 and 4 points give
  // 28 + 36 = 64.
  for (uint16_t i = 0; i < pp.Count(); ++i) n += 4 + 8u * pp.GetObject(i).GetSize();
  return n;
}
void PutMapMode(Stream& s, const MapMode& m) {
  s << static_cast<uint16_t>(m.GetMapUnit());
  PutPoint(s, m.GetOrigin());
  s << m.GetScaleX().GetNumerator() << m.GetScaleX().GetDenominator();
  s << m.GetScaleY().GetNumerator() << m.GetScaleY().GetDenominator();
}
void PutChars(Stream& s, const String& rText, uint32_t nIndex, uint32_t nCount) {
  s.Write(rText.GetStr() + nIndex, nCount);
  // For "Hello" from index 1 with count 3 this writes "ell" and then "o"; with count 4 the text is
  // used up and the last byte is 0.
  s << static_cast<uint8_t>(
      nIndex + nCount < rText.Len() ? rText.GetChar(static_cast<uint16_t>(nIndex + nCount)) : 0);
}

void MetaBodyReader::Bytes(void* pData, uint32_t nBytes) {
  if (Take(nBytes)) {
    std::memcpy(pData, Next(nBytes), nBytes);
  } else {
    std::memset(pData, 0, nBytes);
  }
}

Polygon MetaBodyReader::GetPolygon() {
  const uint32_t n = U32();
  // The first test keeps the product within 32 bits; three points need 24 bytes.
  if (n > 0xFFFF || n * 8 > nLeft) {
    bOk = false;
    return Polygon();
  }
  Polygon aPoly(static_cast<uint16_t>(n));
  if (aPoly.GetSize() != n) {
    bOk = false;  // no memory for the points
    return Polygon();
  }
  for (uint16_t i = 0; i < n; ++i) aPoly[i] = GetPoint();
  return aPoly;
}

PolyPolygon MetaBodyReader::GetPolyPolygon() {
  const uint32_t nPolys = U32();
  // Each polygon needs at least its count.
  if (nPolys > POLYPOLY_MAXCOUNT || nPolys * 4 > nLeft) {
    bOk = false;
    return PolyPolygon();
  }
  PolyPolygon aPolyPoly(16, 16);
  for (uint32_t i = 0; i < nPolys && Ok(); ++i) {
    aPolyPoly.Insert(GetPolygon());
    // A count that lags shows that the polygon was not inserted; failing also ends the loop.
    if (aPolyPoly.Count() != i + 1) bOk = false;
  }
  return aPolyPoly;
}

MapMode MetaBodyReader::GetMapMode() {
  const uint16_t nUnit = U16();
  const Point aOrigin = GetPoint();
  // Separate declarations fix the order of the reads, which constructor arguments would leave
  // open.
  const int32_t nXNum = I32(), nXDen = I32(), nYNum = I32(), nYDen = I32();
  if (nUnit >= MAP_UNIT_COUNT) bOk = false;
  const Fraction aX(nXNum, nXDen), aY(nYNum, nYDen);
  // A map mode with a zero denominator could never map a coordinate.
  if (!aX.IsValid() || !aY.IsValid()) bOk = false;
  if (!bOk) return MapMode();
  MapMode aMapMode(static_cast<MapUnit>(nUnit));
  if (!aMapMode.MakeUnique()) {
    bOk = false;  // no memory for a map mode of its own
    return MapMode();
  }
  aMapMode.SetOrigin(aOrigin);
  aMapMode.SetScaleX(aX);
  aMapMode.SetScaleY(aY);
  return aMapMode;
}

String MetaBodyReader::GetText(uint32_t n, const MetaRecordReadState& rState) {
  String aText;
  // The limit also keeps n + 1 from wrapping to 0, which Take would accept.
  if (n >= 0xFFFF || !Take(n + 1)) {
    bOk = false;
    return aText;
  }
  const uint8_t* pChars = Next(n + 1);  // the characters, then the byte after them
  if (n > 0) {
    char* pText = aText.AllocBuffer(static_cast<uint16_t>(n));
    if (!pText) {
      s.SetError(ERRCODE_IO_OUTOFMEMORY);
      bOk = false;
      return aText;
    }
    std::memcpy(pText, pChars, n);
  }
  if (rState.nConvertFrom) aText.Convert(rState.nConvertFrom, rState.nSystemCharSet);
  return aText;
}
