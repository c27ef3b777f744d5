// Seeds of the values target: each value written by its writer in both number formats and
// both forms, and the record bodies of the value kinds as the metafile writer writes them.
#include <string>

#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/gradient.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"
#include "output/metaattributeactions.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "valueops.h"

namespace {

using namespace valueops;

// A seed of one operation in the format given by the flags.
template <class Write>
KnFuzzSeed Seed(std::string aName, uint8_t nFlags, Op eOp, Write aWrite) {
  MemoryStream aStream;
  // Both modes must be set before anything is written, and from the same bits the target tests, or
  // the values would not match the format their flag byte announces.
  aStream.SetNumberFormat(nFlags & kBigEndian ? NUMBERFORMAT_INT_BIGENDIAN
                                              : NUMBERFORMAT_INT_LITTLEENDIAN);
  aStream.SetCompressMode(nFlags & kCompact ? COMPRESSMODE_FULL : COMPRESSMODE_NONE);
  // The flag byte and the operation are single bytes, so they read the same in either byte order.
  // The target takes the first off before it makes its stream.
  aStream << nFlags << static_cast<uint8_t>(eOp);
  aWrite(aStream);
  return KnFuzzSeed{std::move(aName) + "-" + std::to_string(nFlags), knfuzz::BytesOf(aStream)};
}

// Takes over the caller's reference to the action and releases it once the seed is built, so a
// caller passes a new action and does not release it.
KnFuzzSeed Record(std::string aName, MetaAction* pAction) {
  KnFuzzSeed aSeed = Seed("record-" + aName, 0, kRecord, [&](Stream& s) {
    // The type comes first, then the body, which opens with its own length. That length counts its
    // own four bytes, so a body with nothing else in it is written as 4.
    s << pAction->GetType();
    // An empty body, as the metafile writer gives a kind it leaves out.
    if (!WriteMetaRecordBody(s, *pAction)) s << uint32_t{4};
  });
  pAction->Release();
  return aSeed;
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  knfuzz::Session();
  // 70000 does not fit in 16 bits and -5 is negative, so the polygon covers wide and signed
  // coordinates. The 4 passed below must match the number of points here.
  const Point aPoints[] = {Point(1, 1), Point(40, 2), Point(70000, -5), Point(3, 30)};
  const Polygon aPoly(4, aPoints);
  PolyPolygon aPolyPoly;
  aPolyPoly.Insert(aPoly);
  aPolyPoly.Insert(Polygon(Rectangle(5, 5, 20, 12)));
  std::vector<KnFuzzSeed> aSeeds;
  // The flags run through 0, 1, 2 and 3. The braces turn the combined value back into uint8_t,
  // since the | yields an int and the list needs one element type.
  for (const uint8_t nFlags : {uint8_t{0}, kBigEndian, kCompact, uint8_t{kBigEndian | kCompact}}) {
    aSeeds.push_back(Seed("color", nFlags, kColor, [](Stream& s) {
      Color::Write(s, Color(COL_LIGHTBLUE));
      // Seed writes only the first operation byte, so a second colour in the same input needs its
      // own.
      s << static_cast<uint8_t>(kColor);
      Color c;
      // The two bytes of each component differ, so a swapped byte order would show in the value.
      c.SetRed(0x1234);
      c.SetBlue(0xFEDC);
      Color::Write(s, c);
    }));
    aSeeds.push_back(
        Seed("polygon", nFlags, kPolygon, [&](Stream& s) { Polygon::Write(s, aPoly); }));
    aSeeds.push_back(Seed("polypolygon", nFlags, kPolyPolygon,
                          [&](Stream& s) { PolyPolygon::Write(s, aPolyPoly); }));
    // The parts follow the order in which the target reads them. The length 5 includes the zero
    // that ends the second string, and the count 3 must equal the characters after it.
    aSeeds.push_back(Seed("texts", nFlags, kTexts, [](Stream& s) {
      s.WriteByteString(String("Fuzz"));
      s.Write("zero\0", 5);
      s << uint8_t{3};
      s.Write("abc", 3);
    }));
    // The pair is the map mode's origin in the target, and 3 over 2 its scale; an invalid fraction
    // would end the operation before anything is drawn.
    aSeeds.push_back(Seed("numbers", nFlags, kNumbers, [](Stream& s) {
      s.WritePair(-3, 4);
      s << int32_t{3} << int32_t{2};
    }));
  }
  Font aFont;
  aFont.SetName("Helv");
  aFont.SetSize(Size(0, 12));
  aFont.SetItalic(2);
  Gradient aGradient(GRADIENT_ELLIPTICAL, Color(COL_RED), Color(COL_YELLOW));
  aGradient.SetAngle(300);
  aGradient.SetBorder(20);
  // The records are made once each, outside the loop, because Record writes with flags 0; this one
  // is named "record-pen-0".
  aSeeds.push_back(Record("pen", new MetaPenAction(Pen(Color(COL_GREEN), 3, PEN_DASH))));
  aSeeds.push_back(Record("font", new MetaFontAction(aFont)));
  aSeeds.push_back(
      Record("fill", new MetaFillBrushAction(Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID))));
  aSeeds.push_back(Record("background", new MetaBackgroundBrushAction(Brush(
                                            Color(COL_CYAN), Color(COL_RED), BRUSH_CROSSHATCH))));
  aSeeds.push_back(Record(
      "mapmode",
      new MetaMapModeAction(MapMode(MAP_10TH_MM, Point(5, -5), Fraction(3, 2), Fraction(1, 4)))));
  aSeeds.push_back(Record("clip-rect", new MetaClipRegionAction(Region(Rectangle(1, 2, 30, 20)))));
  aSeeds.push_back(Record("clip-polygon", new MetaClipRegionAction(Region(aPoly))));
  aSeeds.push_back(Record("clip-polypolygon", new MetaClipRegionAction(Region(aPolyPoly))));
  // Made without a region, beside the three kinds of region above.
  aSeeds.push_back(Record("clip-off", new MetaClipRegionAction()));
  aSeeds.push_back(Record("gradient", new MetaGradientAction(Rectangle(0, 0, 40, 30), aGradient)));
  aSeeds.push_back(Record("polypolygon", new MetaPolyPolygonAction(aPolyPoly)));
  aSeeds.push_back(Record("polygon", new MetaPolygonAction(aPoly)));
  return aSeeds;
}
