// The record bodies of the metafile stream, one writer and one reader per record type.
#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/bmpstream.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "output/metatextactions.h"
#include "stream.h"

namespace {

// Turns metafile actions into the binary bodies of their records and builds actions back from
// them. Writing starts at WriteMetaRecordBody, which picks the layout by action type and puts out
// a length that counts its own four bytes, then the fields through the Put helpers. Reading starts
// at ReadMetaRecordBody, which checks the fields against that length through a BodyReader and
// hands over an action only if the whole body read well. Bitmaps lie after the body, outside its
// length. A font record sets the text conversion in the shared MetaRecordReadState, so records
// must be read in stream order with one state.
constexpr uint32_t FONT_NAME_BYTES = 32;
// BrushColor looks for this value in all three components. It is applied to brushes only; pens and
// fonts keep their colours as read.
constexpr uint16_t LIGHTGRAY_COMPONENT = 0xC000;

// ---- Writing ------------------------------------------------------------------------------

void Put(Stream& s, const Color& c) { s << c.GetRed() << c.GetGreen() << c.GetBlue(); }
// A pair is read back by BodyReader as two 32-bit numbers, so a point or a size counts 8 bytes in
// the record lengths below.
void Put(Stream& s, const Point& p) { s.WritePair(p.X(), p.Y()); }
void Put(Stream& s, const Size& z) { s.WritePair(z.Width(), z.Height()); }
// Left, top, right, bottom is the order GetRect expects; the four numbers count 16 bytes.
void Put(Stream& s, const Rectangle& r) {
  s.WritePair(r.Left(), r.Top());
  s.WritePair(r.Right(), r.Bottom());
}
// The count goes out as 32 bits although a polygon's size has 16, so a polygon takes 4 + 8 *
// points bytes: 28 for a triangle.
void Put(Stream& s, const Polygon& p) {
  s << uint32_t{p.GetSize()};
  for (uint16_t i = 0; i < p.GetSize(); ++i) Put(s, p.GetPoint(i));
}
void Put(Stream& s, const PolyPolygon& pp) {
  s << uint32_t{pp.Count()};
  for (uint16_t i = 0; i < pp.Count(); ++i) Put(s, pp.GetObject(i));
}
// Bytes that Put writes for the polygons, without the 4-byte polygon count in front, which callers
// add. A triangle and a square give (4 + 24) + (4 + 32) = 64. It must stay in step with the Put
// overloads, or the record length would be wrong.
uint32_t PointBytes(const PolyPolygon& pp) {
  uint32_t n = 0;
  for (uint16_t i = 0; i < pp.Count(); ++i) n += 4 + 8u * pp.GetObject(i).GetSize();
  return n;
}
// Writes 26 bytes: the unit 2, the origin 8 and four scale numbers of 4 each. GetMapMode reads
// them in this order.
void PutMapMode(Stream& s, const MapMode& m) {
  s << static_cast<uint16_t>(m.GetMapUnit());
  Put(s, m.GetOrigin());
  s << m.GetScaleX().GetNumerator() << m.GetScaleX().GetDenominator();
  s << m.GetScaleY().GetNumerator() << m.GetScaleY().GetDenominator();
}
// Writes nCount + 1 bytes, the extra one being what GetChars consumes. nIndex + nCount must not
// pass the end of the text, because the characters are copied straight from its buffer.
void PutChars(Stream& s, const String& rText, uint32_t nIndex, uint32_t nCount) {
  s.Write(rText.GetStr() + nIndex, nCount);
  // The character after them, or the text's terminating zero.
  s << static_cast<uint8_t>(
      nIndex + nCount < rText.Len() ? rText.GetChar(static_cast<uint16_t>(nIndex + nCount)) : 0);
}

// Squeezes the font weight into four classes, 0 standing for whatever fits no range, such as 4 or
// 7. WeightFromClass gives back one weight per class, so a round trip can change the value: 6
// becomes class 2 and returns as 5.
uint16_t WeightClass(uint16_t nWeight) {
  if (nWeight >= 1 && nWeight <= 3) return 1;
  if (nWeight == 5 || nWeight == 6) return 2;
  if (nWeight >= 8 && nWeight <= 10) return 3;
  return 0;
}

void PutFont(Stream& s, const Font& f) {
  // The length is fixed: 4 for itself, 12 for two colours, 32 for the name, 8 for the size, 4 for
  // the orientations, 14 for the seven 16-bit attributes and 4 for the flags make 78.
  s << uint32_t{78};
  Put(s, f.GetColor());
  Put(s, f.GetFillColor());
  char aName[FONT_NAME_BYTES] = {};
  const String& rName = f.GetName();
  // At most 31 bytes are copied, so the zeroed array keeps a terminator and the rest of the field
  // is zero. A longer name is cut.
  std::memcpy(aName, rName.GetStr(), std::min<uint32_t>(rName.Len(), FONT_NAME_BYTES - 1));
  s.Write(aName, FONT_NAME_BYTES);
  Put(s, f.GetSize());
  s << static_cast<uint16_t>(f.GetCharOrientation()) << static_cast<uint16_t>(f.GetOrientation());
  s << f.GetCharSet() << f.GetFamily() << f.GetPitch() << f.GetAlign();
  s << WeightClass(f.GetWeight()) << f.GetUnderline() << f.GetStrikeout();
  s << static_cast<uint8_t>(f.GetItalic() != 0) << static_cast<uint8_t>(f.IsOutline())
    << static_cast<uint8_t>(f.IsShadow()) << static_cast<uint8_t>(f.IsTransparent());
}

void PutBrush(Stream& s, const Brush& b) {
  // 4 for the length, 6 for each colour and 2 each for style and transparency.
  s << uint32_t{20};
  Put(s, b.GetColor());
  Put(s, b.GetFillColor());
  s << static_cast<uint16_t>(b.GetStyle()) << static_cast<uint16_t>(b.GetTransparentFlag());
}

void PutRegion(Stream& s, const MetaClipRegionAction& a) {
  const Region& r = a.maRegion;
  // An action that sets no region goes out as REGION_EMPTY whatever its region holds; the reader
  // turns that type into a cleared mbSetRegion.
  const RegionType eType = a.mbSetRegion ? r.GetType() : REGION_EMPTY;
  // The constant part is length 4, type 2, intersect flag 2 and bounds 16. The shape's bytes must
  // be added before anything is written, since the length comes first: a triangle gives 24 + 4 +
  // 24 = 52.
  uint32_t nLen = 24;
  if (eType == REGION_RECTANGLE) nLen += 16;
  if (eType == REGION_POLYGON) nLen += 4 + 8u * r.GetPolygon()->GetSize();
  if (eType == REGION_POLYPOLYGON) nLen += 4 + PointBytes(*r.GetPolyPolygon());
  // The zero after the type is the intersect flag. GetRegion then takes the shape as it stands and
  // does not cut it to the bounds.
  s << nLen << static_cast<uint16_t>(eType) << uint16_t{0};
  Put(s, eType == REGION_EMPTY ? Rectangle(0, 0, 0, 0) : r.GetBoundRect());
  if (eType == REGION_RECTANGLE) Put(s, *r.GetRectangle());
  if (eType == REGION_POLYGON) Put(s, *r.GetPolygon());
  if (eType == REGION_POLYPOLYGON) Put(s, *r.GetPolyPolygon());
}

// The bitmap after a bitmap record. A record always carries one, or the records after it
// could not be found: an empty bitmap (which draws nothing and which the BMP writer refuses)
// goes as a BMP of width and height 0, which reads back as an empty bitmap.
void PutBitmap(Stream& s, const Bitmap& rBitmap) {
  if (!rBitmap.IsEmpty()) {
    WriteBitmap(s, rBitmap);
    return;
  }
  constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
  s.Write("BM", 2);
  // The file size and the offset of the pixels are both 14 + 40 = 54, as neither palette nor
  // pixels follow the headers.
  s << (kFileHeader + kInfoHeader) << uint32_t{0} << (kFileHeader + kInfoHeader);
  s << kInfoHeader << int32_t{0} << int32_t{0} << uint16_t{1} << uint16_t{0};
  // The six remaining fields of the info header, 24 bytes, which bring it to the 40 it announces.
  for (int i = 0; i < 6; ++i) s << uint32_t{0};
}

// Unlike the other text records, this one writes only the part of the text that is drawn. The part
// is first cut to the text's end: with 10 characters, index 6 and length 8, m becomes 4.
void PutTextArray(Stream& s, const MetaTextArrayAction& a) {
  const uint32_t nTextLen = a.maText.Len();
  uint32_t m = a.mnLen;
  if (a.mnIndex >= nTextLen)
    m = 0;
  else if (uint32_t{a.mnIndex} + m > nTextLen)
    m = nTextLen - a.mnIndex;
  // m characters use at most m - 1 positions. The test for m > 0 keeps the unsigned subtraction
  // from wrapping when nothing is left to draw.
  const uint32_t e = a.mpPositions && m > 0 ? std::min(m - 1, a.GetPositionCount()) : 0;
  // 29 is the length 4, the point 8, four numbers of 4 and the extra character byte. With m = 4
  // and e = 3 the record takes 29 + 4 + 12 = 45 bytes.
  s << (29 + m + 4 * e);
  Put(s, a.maPoint);
  // The index goes out as 0 because the written text starts at the old index. m stands twice, as
  // the length to draw and as the count of characters stored.
  s << uint32_t{0} << m << m << e;
  // An index past the end is pulled back to the text's length, so that PutChars with m = 0 looks
  // no further than the end and writes a zero byte.
  PutChars(s, a.maText, a.mnIndex < nTextLen ? a.mnIndex : nTextLen, m);
  for (uint32_t i = 0; i < e; ++i) s << a.mpPositions[i];
}

// ---- Reading ------------------------------------------------------------------------------

// Reads within one body: every count is checked against the bytes the body has left.
class BodyReader {
 public:
  // nLen counts its own four bytes, which must already have been read from the stream. It must be
  // at least 4, or the unsigned subtraction would wrap and the limit would be lost.
  BodyReader(Stream& rStream, uint32_t nLen) : s(rStream), nLeft(nLen - 4) {}

  // Only books the bytes; the caller then reads them from the stream itself. A request that does
  // not fit books nothing but clears bOk, which is not set again, so one check of Ok() after many
  // reads is enough.
  bool Take(uint32_t nBytes) {
    if (nBytes > nLeft) return bOk = false;
    nLeft -= nBytes;
    return true;
  }
  bool Ok() const { return bOk && !s.IsEof() && !s.HasError(); }

  // The number readers give 0 when the body is too short, so callers may go on reading and test
  // Ok() at the end.
  uint16_t U16() {
    uint16_t n = 0;
    if (Take(2)) s >> n;
    return n;
  }
  uint32_t U32() {
    uint32_t n = 0;
    if (Take(4)) s >> n;
    return n;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint8_t U8() {
    uint8_t n = 0;
    if (Take(1)) s >> n;
    return n;
  }
  Point GetPoint() {
    // The first coordinate is read in a statement of its own: the order in which function
    // arguments are evaluated is not fixed, and two reads inside the call could swap x and y.
    // GetSize and GetRect do the same.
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
  Polygon GetPolygon() {
    const uint32_t n = U32();
    // The limit of 0xFFFF is tested first, so n * 8 cannot overflow and n fits the 16-bit size.
    // Checking the bytes before the polygon is made keeps a false count from causing a large
    // allocation.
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
  PolyPolygon GetPolyPolygon() {
    const uint32_t nPolys = U32();
    // Each polygon needs at least its count.
    if (nPolys > POLYPOLY_MAXCOUNT || nPolys * 4 > nLeft) {
      bOk = false;
      return PolyPolygon();
    }
    PolyPolygon aPolyPoly(16, 16);
    // Stops at the first polygon that fails rather than reading on at a wrong place.
    for (uint32_t i = 0; i < nPolys && Ok(); ++i) {
      aPolyPoly.Insert(GetPolygon());
      // The container's count shows whether Insert really took the polygon.
      if (aPolyPoly.Count() != i + 1) bOk = false;
    }
    return aPolyPoly;
  }
  MapMode GetMapMode() {
    const uint16_t nUnit = U16();
    const Point aOrigin = GetPoint();
    const int32_t nXNum = I32(), nXDen = I32(), nYNum = I32(), nYDen = I32();
    // The unit is checked before it is cast to the enum below. All the fields have been consumed
    // by then, whatever the outcome.
    if (nUnit >= MAP_UNIT_COUNT) bOk = false;
    const Fraction aX(nXNum, nXDen), aY(nYNum, nYDen);
    // A map mode with a zero denominator could never map a coordinate.
    if (!aX.IsValid() || !aY.IsValid()) bOk = false;
    if (!bOk) return MapMode();
    MapMode aMapMode(static_cast<MapUnit>(nUnit));
    aMapMode.SetOrigin(aOrigin);
    aMapMode.SetScaleX(aX);
    aMapMode.SetScaleY(aY);
    return aMapMode;
  }
  // n characters and the byte after them, which is consumed and not kept.
  String GetChars(uint32_t n) {
    String aText;
    // Refusing 0xFFFF and more first also keeps n + 1 from wrapping: a count of 0xFFFFFFFF would
    // otherwise ask for 0 bytes and pass. The longest text accepted has 0xFFFE characters.
    if (n >= 0xFFFF || !Take(n + 1)) {
      bOk = false;
      return aText;
    }
    s.ReadChars(aText, n);
    uint8_t nExtra = 0;
    s >> nExtra;
    return aText;
  }
  uint32_t Left() const { return nLeft; }

 private:
  Stream& s;
  uint32_t nLeft;
  bool bOk = true;
};

// Border and centre offsets are shares of the gradient's rectangle: past 100 percent they
// would put the shapes outside it.
uint16_t Percent(uint16_t n) { return n > 100 ? uint16_t{100} : n; }

// The counterpart of WeightClass. Unknown classes give weight 0, as class 0 does.
uint16_t WeightFromClass(uint16_t nClass) {
  switch (nClass) {
    case 1: return 3;
    case 2: return 5;
    case 3: return 8;
    default: return 0;
  }
}

// Only an exact match in all three components is replaced by the named colour; everything else
// passes unchanged.
Color BrushColor(Color c) {
  if (c.GetRed() == LIGHTGRAY_COMPONENT && c.GetGreen() == LIGHTGRAY_COMPONENT &&
      c.GetBlue() == LIGHTGRAY_COMPONENT)
    return Color(COL_LIGHTGRAY);
  return c;
}

Brush GetBrush(BodyReader& r) {
  Brush aBrush;
  aBrush.SetColor(BrushColor(r.GetColor()));
  aBrush.SetFillColor(BrushColor(r.GetColor()));
  aBrush.SetStyle(static_cast<BrushStyle>(r.U16()));
  // Only the low byte of the flag decides: 0x0001 is transparent, 0x0100 is not.
  aBrush.SetTransparent((r.U16() & 0xFF) != 0);
  return aBrush;
}

// s must be the stream that r wraps, because the name is read from it directly after r has booked
// its bytes. The order of the reads is the order in which PutFont writes.
Font GetFont(BodyReader& r, Stream& s, MetaRecordReadState& rState) {
  Font aFont;
  aFont.SetColor(r.GetColor());
  aFont.SetFillColor(r.GetColor());
  char aName[FONT_NAME_BYTES] = {};
  if (r.Take(FONT_NAME_BYTES)) s.Read(aName, FONT_NAME_BYTES);
  // The name comes from the stream and may fill all 32 bytes, so the last one is forced to zero
  // before it is used as a C string.
  aName[FONT_NAME_BYTES - 1] = 0;
  aFont.SetName(String(aName));
  aFont.SetSize(r.GetSize());
  // The cast to a signed 16-bit number brings back negative angles, which PutFont wrote as
  // unsigned: 0xFFFF becomes -1.
  aFont.SetCharOrientation(static_cast<int16_t>(r.U16()));
  aFont.SetOrientation(static_cast<int16_t>(r.U16()));
  const uint16_t nCharSet = r.U16();
  aFont.SetCharSet(nCharSet);
  aFont.SetFamily(r.U16());
  aFont.SetPitch(r.U16());
  aFont.SetAlign(r.U16());
  aFont.SetWeight(WeightFromClass(r.U16()));
  aFont.SetUnderline(r.U16());
  aFont.SetStrikeout(r.U16());
  aFont.SetItalic(r.U8() ? 2 : 0);
  aFont.SetOutline(r.U8() != 0);
  aFont.SetShadow(r.U8() != 0);
  aFont.SetTransparent(r.U8() != 0);
  // A font of a foreign character set: its texts are turned into the system's set.
  rState.nConvertFrom = 0;
  // The value read is compared, not the font's, since the font's set is replaced here. From set 3
  // on a system with set 1, the font gets 1 and the texts after it are converted from 3 to 1 until
  // the next font record.
  if (nCharSet != 0 && nCharSet != 9 && nCharSet != 10 && nCharSet != rState.nSystemCharSet) {
    rState.nConvertFrom = nCharSet;
    aFont.SetCharSet(rState.nSystemCharSet);
  }
  return aFont;
}

void ConvertText(String& rText, const MetaRecordReadState& rState) {
  if (rState.nConvertFrom) rText.Convert(rState.nConvertFrom, rState.nSystemCharSet);
}

// rbSet tells the action whether there is a region to set; it is 0 for REGION_EMPTY and for types
// not known here. The bounds are always read, as the shape comes after them, but matter only when
// the intersect flag is not 0.
Region GetRegion(BodyReader& r, uint8_t& rbSet) {
  const uint16_t nType = r.U16();
  const uint16_t nIntersect = r.U16();
  const Rectangle aBound = r.GetRect();
  Region aRegion;
  rbSet = 1;
  switch (nType) {
    case REGION_EMPTY: rbSet = 0; break;
    case REGION_RECTANGLE: aRegion = Region(r.GetRect()); break;
    case REGION_POLYGON: aRegion = Region(r.GetPolygon()); break;
    case REGION_POLYPOLYGON: aRegion = Region(r.GetPolyPolygon()); break;
    default: rbSet = 0; break;
  }
  if (nIntersect != 0 && rbSet) aRegion.Intersect(aBound);
  return aRegion;
}

// Gives null instead of throwing when memory runs out. The cases of ReadMetaRecordBody then leave
// pAction null, which is reported as a failed read.
template <class T>
T* Make() {
  return new (std::nothrow) T;
}

}  // namespace

// Lengths count the length field itself and, for records of varying size, only the constant part:
// 25 is a text without characters, 78 the whole font record. A result of 0 means that no length is
// given for the type. The array size and the bound in the test must change together.
uint32_t GetMetaRecordFixedLen(uint16_t nType) {
  static constexpr uint8_t aFixed[34] = {0,  18, 12, 20, 28, 20, 36, 36, 20, 20, 8,  8,
                                         8,  25, 29, 29, 12, 12, 20, 16, 78, 20, 20, 30,
                                         24, 6,  4,  4,  12, 20, 0,  0,  36, 46};
  return nType < 34 ? aFixed[nType] : 0;
}

// Expects the record type to be in the stream already. For a type without a case it writes nothing
// and returns false, and WriteMetaFileRecords then puts a bare length of 4 so that the record can
// still be stepped over. A changed layout needs the same change in ReadMetaRecordBody and in the
// fixed lengths.
bool WriteMetaRecordBody(Stream& s, const MetaAction& rAction) {
  switch (rAction.GetType()) {
    case META_PIXEL_ACTION: {
      auto& a = static_cast<const MetaPixelAction&>(rAction);
      s << uint32_t{18};
      Put(s, a.maPoint);
      Put(s, a.maColor);
      return true;
    }
    case META_POINT_ACTION:
      s << uint32_t{12};
      Put(s, static_cast<const MetaPointAction&>(rAction).maPoint);
      return true;
    case META_LINE_ACTION: {
      auto& a = static_cast<const MetaLineAction&>(rAction);
      s << uint32_t{20};
      Put(s, a.maStartPoint);
      Put(s, a.maEndPoint);
      return true;
    }
    case META_RECT_ACTION: {
      auto& a = static_cast<const MetaRectAction&>(rAction);
      s << uint32_t{28};
      Put(s, a.maRect);
      s << a.mnHorzRound << a.mnVertRound;
      return true;
    }
    case META_ELLIPSE_ACTION:
      s << uint32_t{20};
      Put(s, static_cast<const MetaEllipseAction&>(rAction).maRect);
      return true;
    case META_ARC_ACTION:
    case META_PIE_ACTION: {
      // Arc and pie share one layout, 4 + 16 + 8 + 8, but are separate classes, hence the two
      // casts.
      s << uint32_t{36};
      if (rAction.GetType() == META_ARC_ACTION) {
        auto& c = static_cast<const MetaArcAction&>(rAction);
        Put(s, c.maRect);
        Put(s, c.maStartPoint);
        Put(s, c.maEndPoint);
      } else {
        auto& c = static_cast<const MetaPieAction&>(rAction);
        Put(s, c.maRect);
        Put(s, c.maStartPoint);
        Put(s, c.maEndPoint);
      }
      return true;
    }
    case META_INVERTRECT_ACTION:
      s << uint32_t{20};
      Put(s, static_cast<const MetaInvertRectAction&>(rAction).maRect);
      return true;
    case META_HIGHLIGHTRECT_ACTION:
      s << uint32_t{20};
      Put(s, static_cast<const MetaHighlightRectAction&>(rAction).maRect);
      return true;
    case META_POLYLINE_ACTION:
    case META_POLYGON_ACTION: {
      const Polygon& rPoly = rAction.GetType() == META_POLYLINE_ACTION
                                 ? static_cast<const MetaPolyLineAction&>(rAction).maPoly
                                 : static_cast<const MetaPolygonAction&>(rAction).maPoly;
      // 4 for the length and 4 for the point count, then 8 for each point: a triangle gives 32.
      s << (8 + 8u * rPoly.GetSize());
      Put(s, rPoly);
      return true;
    }
    case META_POLYPOLYGON_ACTION: {
      const PolyPolygon& rPP = static_cast<const MetaPolyPolygonAction&>(rAction).maPolyPoly;
      s << (8 + PointBytes(rPP));
      Put(s, rPP);
      return true;
    }
    case META_TEXT_ACTION: {
      auto& a = static_cast<const MetaTextAction&>(rAction);
      const uint32_t n = a.maText.Len();
      // The whole text is written and index and length go out as they are. 25 is 4 + 8 + 3 * 4 and
      // the extra byte, so a text of 5 characters gives 30.
      s << (25 + n);
      Put(s, a.maPoint);
      s << uint32_t{a.mnIndex} << uint32_t{a.mnLen} << n;
      PutChars(s, a.maText, 0, n);
      return true;
    }
    case META_TEXTARRAY_ACTION:
      PutTextArray(s, static_cast<const MetaTextArrayAction&>(rAction));
      return true;
    case META_STRETCHTEXT_ACTION: {
      auto& a = static_cast<const MetaStretchTextAction&>(rAction);
      const uint32_t n = a.maText.Len();
      s << (29 + n);
      Put(s, a.maPoint);
      s << uint32_t{a.mnIndex} << uint32_t{a.mnLen} << a.mnWidth << n;
      PutChars(s, a.maText, 0, n);
      return true;
    }
    case META_ICON_ACTION: s << uint32_t{12} << uint32_t{0} << uint32_t{0}; return true;
    case META_PEN_ACTION: {
      const Pen& rPen = static_cast<const MetaPenAction&>(rAction).maPen;
      s << uint32_t{16};
      Put(s, rPen.GetColor());
      s << rPen.GetWidth() << static_cast<uint16_t>(rPen.GetStyle());
      return true;
    }
    case META_FONT_ACTION:
      PutFont(s, static_cast<const MetaFontAction&>(rAction).maFont);
      return true;
    case META_BACKGROUNDBRUSH_ACTION:
      PutBrush(s, static_cast<const MetaBackgroundBrushAction&>(rAction).maBrush);
      return true;
    case META_FILLBRUSH_ACTION:
      PutBrush(s, static_cast<const MetaFillBrushAction&>(rAction).maBrush);
      return true;
    case META_MAPMODE_ACTION:
      s << uint32_t{30};
      PutMapMode(s, static_cast<const MetaMapModeAction&>(rAction).maMapMode);
      return true;
    case META_CLIPREGION_ACTION:
      PutRegion(s, static_cast<const MetaClipRegionAction&>(rAction));
      return true;
    case META_RASTEROP_ACTION:
      s << uint32_t{6} << static_cast<const MetaRasterOpAction&>(rAction).mnRasterOp;
      return true;
    case META_PUSH_ACTION:
    case META_POP_ACTION: s << uint32_t{4}; return true;
    case META_MOVECLIPREGION_ACTION: {
      auto& a = static_cast<const MetaMoveClipRegionAction&>(rAction);
      s << uint32_t{12} << a.mnDX << a.mnDY;
      return true;
    }
    case META_INTERSECTCLIPRECT_ACTION:
      s << uint32_t{20};
      Put(s, static_cast<const MetaIntersectClipRectAction&>(rAction).maRect);
      return true;
    case META_GRADIENT_ACTION: {
      auto& a = static_cast<const MetaGradientAction&>(rAction);
      const Gradient& g = a.maGradient;
      // 4 for the length, 16 for the rectangle, 2 for the style, 12 for two colours and 12 for the
      // six 16-bit values.
      s << uint32_t{46};
      Put(s, a.maRect);
      s << static_cast<uint16_t>(g.GetStyle());
      Put(s, g.GetStartColor());
      Put(s, g.GetEndColor());
      s << g.GetAngle() << g.GetBorder() << g.GetOffsetX() << g.GetOffsetY()
        << g.GetStartIntensity() << g.GetEndIntensity();
      return true;
    }
    case META_BMP_ACTION: {
      auto& a = static_cast<const MetaBmpAction&>(rAction);
      // Counts the length field and the point only. A reader that steps over the record by its
      // length would still stand in front of the bitmap.
      s << uint32_t{12};
      Put(s, a.maPoint);
      PutBitmap(s, a.maBitmap);
      return true;
    }
    case META_BMPSCALE_ACTION: {
      auto& a = static_cast<const MetaBmpScaleAction&>(rAction);
      s << uint32_t{20};
      Put(s, a.maPoint);
      Put(s, a.maSize);
      PutBitmap(s, a.maBitmap);
      return true;
    }
    case META_BMPSCALEPART_ACTION: {
      auto& a = static_cast<const MetaBmpScalePartAction&>(rAction);
      s << uint32_t{36};
      Put(s, a.maDestPoint);
      Put(s, a.maDestSize);
      Put(s, a.maSrcPoint);
      Put(s, a.maSrcSize);
      PutBitmap(s, a.maBitmap);
      return true;
    }
    default: return false;
  }
}

// Gives the place inside the action where the bitmap that follows the body belongs, or null for
// actions without one. The pointer is into the action and is good only as long as that lives.
Bitmap* GetMetaRecordBitmap(MetaAction& rAction) {
  switch (rAction.GetType()) {
    case META_BMP_ACTION: return &static_cast<MetaBmpAction&>(rAction).maBitmap;
    case META_BMPSCALE_ACTION: return &static_cast<MetaBmpScaleAction&>(rAction).maBitmap;
    case META_BMPSCALEPART_ACTION: return &static_cast<MetaBmpScalePartAction&>(rAction).maBitmap;
    default: return nullptr;
  }
}

// The stream must stand just behind the length, and nLen is that length. Returns a new action that
// the caller takes over, or null for an unknown type, lack of memory or a body that is too short.
// Bytes left over in the body are no error and stay unread.
MetaAction* ReadMetaRecordBody(Stream& s, uint16_t nType, uint32_t nLen,
                               MetaRecordReadState& rState) {
  BodyReader r(s, nLen);
  MetaAction* pAction = nullptr;
  switch (nType) {
    case META_PIXEL_ACTION:
      if (auto* p = Make<MetaPixelAction>()) {
        p->maPoint = r.GetPoint();
        p->maColor = r.GetColor();
        pAction = p;
      }
      break;
    case META_POINT_ACTION:
      if (auto* p = Make<MetaPointAction>()) {
        p->maPoint = r.GetPoint();
        pAction = p;
      }
      break;
    case META_LINE_ACTION:
      if (auto* p = Make<MetaLineAction>()) {
        p->maStartPoint = r.GetPoint();
        p->maEndPoint = r.GetPoint();
        pAction = p;
      }
      break;
    case META_RECT_ACTION:
      if (auto* p = Make<MetaRectAction>()) {
        p->maRect = r.GetRect();
        p->mnHorzRound = r.U32();
        p->mnVertRound = r.U32();
        pAction = p;
      }
      break;
    case META_ELLIPSE_ACTION:
      if (auto* p = Make<MetaEllipseAction>()) {
        p->maRect = r.GetRect();
        pAction = p;
      }
      break;
    case META_ARC_ACTION:
      if (auto* p = Make<MetaArcAction>()) {
        p->maRect = r.GetRect();
        p->maStartPoint = r.GetPoint();
        p->maEndPoint = r.GetPoint();
        pAction = p;
      }
      break;
    case META_PIE_ACTION:
      if (auto* p = Make<MetaPieAction>()) {
        p->maRect = r.GetRect();
        p->maStartPoint = r.GetPoint();
        p->maEndPoint = r.GetPoint();
        pAction = p;
      }
      break;
    case META_INVERTRECT_ACTION:
      if (auto* p = Make<MetaInvertRectAction>()) {
        p->maRect = r.GetRect();
        pAction = p;
      }
      break;
    case META_HIGHLIGHTRECT_ACTION:
      if (auto* p = Make<MetaHighlightRectAction>()) {
        p->maRect = r.GetRect();
        pAction = p;
      }
      break;
    case META_POLYLINE_ACTION:
      if (auto* p = Make<MetaPolyLineAction>()) {
        p->maPoly = r.GetPolygon();
        pAction = p;
      }
      break;
    case META_POLYGON_ACTION:
      if (auto* p = Make<MetaPolygonAction>()) {
        p->maPoly = r.GetPolygon();
        pAction = p;
      }
      break;
    case META_POLYPOLYGON_ACTION:
      if (auto* p = Make<MetaPolyPolygonAction>()) {
        p->maPolyPoly = r.GetPolyPolygon();
        pAction = p;
      }
      break;
    case META_TEXT_ACTION:
      if (auto* p = Make<MetaTextAction>()) {
        p->maPoint = r.GetPoint();
        p->mnIndex = static_cast<uint16_t>(r.U32());
        p->mnLen = static_cast<uint16_t>(r.U32());
        // GetChars gets the count that stands right before the characters. The conversion after it
        // relies on the last font record read.
        p->maText = r.GetChars(r.U32());
        ConvertText(p->maText, rState);
        pAction = p;
      }
      break;
    case META_TEXTARRAY_ACTION:
      if (auto* p = Make<MetaTextArrayAction>()) {
        p->maPoint = r.GetPoint();
        p->mnIndex = static_cast<uint16_t>(r.U32());
        const uint32_t nLength = r.U32();
        const uint32_t m = r.U32();
        const uint32_t e = r.U32();
        p->maText = r.GetChars(m);
        ConvertText(p->maText, rState);
        // Fewer positions than the length needs: the length follows the positions.
        p->mnLen = static_cast<uint16_t>(std::min({nLength, m, e + 1, uint32_t{0xFFFE}}));
        // Dividing what is left, rather than multiplying e, avoids an overflow, and the allocation
        // is never larger than the bytes the body still has.
        if (e > 0 && r.Ok() && e <= r.Left() / 4) {
          int32_t* pPos = new (std::nothrow) int32_t[e];
          if (!pPos) {
            delete p;
            return nullptr;
          }
          for (uint32_t i = 0; i < e; ++i) pPos[i] = r.I32();
          p->SetPositions(pPos, e);
        } else if (e > 0) {
          // More than a body can have left, so this Take always fails and the check at the end
          // rejects the record.
          r.Take(0xFFFFFFFF);  // positions beyond the body
        }
        pAction = p;
      }
      break;
    case META_STRETCHTEXT_ACTION:
      if (auto* p = Make<MetaStretchTextAction>()) {
        p->maPoint = r.GetPoint();
        p->mnIndex = static_cast<uint16_t>(r.U32());
        p->mnLen = static_cast<uint16_t>(r.U32());
        p->mnWidth = r.U32();
        p->maText = r.GetChars(r.U32());
        ConvertText(p->maText, rState);
        pAction = p;
      }
      break;
    case META_PEN_ACTION:
      if (auto* p = Make<MetaPenAction>()) {
        p->maPen.SetColor(r.GetColor());
        p->maPen.SetWidth(r.I32());
        p->maPen.SetStyle(static_cast<PenStyle>(r.U16()));
        pAction = p;
      }
      break;
    case META_FONT_ACTION:
      if (auto* p = Make<MetaFontAction>()) {
        p->maFont = GetFont(r, s, rState);
        pAction = p;
      }
      break;
    case META_BACKGROUNDBRUSH_ACTION:
      if (auto* p = Make<MetaBackgroundBrushAction>()) {
        p->maBrush = GetBrush(r);
        pAction = p;
      }
      break;
    case META_FILLBRUSH_ACTION:
      if (auto* p = Make<MetaFillBrushAction>()) {
        p->maBrush = GetBrush(r);
        pAction = p;
      }
      break;
    case META_MAPMODE_ACTION:
      if (auto* p = Make<MetaMapModeAction>()) {
        p->maMapMode = r.GetMapMode();
        pAction = p;
      }
      break;
    case META_CLIPREGION_ACTION:
      if (auto* p = Make<MetaClipRegionAction>()) {
        // The region and its flag come from one call, as both depend on the type in the record.
        p->maRegion = GetRegion(r, p->mbSetRegion);
        pAction = p;
      }
      break;
    case META_RASTEROP_ACTION:
      if (auto* p = Make<MetaRasterOpAction>()) {
        p->mnRasterOp = r.U16();
        pAction = p;
      }
      break;
    // Push and pop have no fields, so the action is complete once made.
    case META_PUSH_ACTION: pAction = Make<MetaPushAction>(); break;
    case META_POP_ACTION: pAction = Make<MetaPopAction>(); break;
    case META_MOVECLIPREGION_ACTION:
      if (auto* p = Make<MetaMoveClipRegionAction>()) {
        p->mnDX = r.I32();
        p->mnDY = r.I32();
        pAction = p;
      }
      break;
    case META_INTERSECTCLIPRECT_ACTION:
      if (auto* p = Make<MetaIntersectClipRectAction>()) {
        p->maRect = r.GetRect();
        pAction = p;
      }
      break;
    case META_GRADIENT_ACTION:
      if (auto* p = Make<MetaGradientAction>()) {
        p->maRect = r.GetRect();
        Gradient& g = p->maGradient;
        g.SetStyle(static_cast<GradientStyle>(r.U16()));
        g.SetStartColor(r.GetColor());
        g.SetEndColor(r.GetColor());
        g.SetAngle(r.U16());
        // Border and offsets are limited here; angle and intensities are taken as read.
        g.SetBorder(Percent(r.U16()));
        g.SetOffsetX(Percent(r.U16()));
        g.SetOffsetY(Percent(r.U16()));
        g.SetStartIntensity(r.U16());
        g.SetEndIntensity(r.U16());
        pAction = p;
      }
      break;
    // In the three bitmap cases maBitmap stays as constructed; the caller has to read the bitmap
    // next, before another record.
    case META_BMP_ACTION:
      if (auto* p = Make<MetaBmpAction>()) {
        p->maPoint = r.GetPoint();
        pAction = p;
      }
      break;
    case META_BMPSCALE_ACTION:
      if (auto* p = Make<MetaBmpScaleAction>()) {
        p->maPoint = r.GetPoint();
        p->maSize = r.GetSize();
        pAction = p;
      }
      break;
    case META_BMPSCALEPART_ACTION:
      if (auto* p = Make<MetaBmpScalePartAction>()) {
        p->maDestPoint = r.GetPoint();
        p->maDestSize = r.GetSize();
        p->maSrcPoint = r.GetPoint();
        p->maSrcSize = r.GetSize();
        pAction = p;
      }
      break;
    default: return nullptr;
  }
  // The one check for all the reads above: a short body or a stream error leaves zeros in the
  // fields, and such an action must not reach the caller.
  if (pAction && !r.Ok()) {
    pAction->Release();
    return nullptr;
  }
  return pAction;
}
