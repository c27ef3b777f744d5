// Every stream reader of the foundation under the allocation-failure sweep: whichever allocation
// fails, the read either fails with the stream's error and keeps nothing, or reads it all; and
// no GDI object, DC or global block is left behind.
#include <gtest/gtest.h>

#include <vector>

#include "allocationsweep.h"
#include "bmpbytes.h"
#include "foundation/bmpstream.h"
#include "foundation/color.h"
#include "foundation/imagelist.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "kutils/memorystream.h"
#include "picturefixture.h"
#include "standincensus.h"

namespace {

using namespace picture;
using ReaderSweepTest = PictureTest;

template <class T, class Write>
std::vector<uint8_t> Written(const T& rValue, Write aWrite) {
  MemoryStream aOut;
  aWrite(aOut, rValue);
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

TEST_F(ReaderSweepTest, Bitmaps) {
  auto Read = [](Stream& s, Bitmap& r) { ReadBitmap(s, r); };
  auto Write = [](Stream& s, const Bitmap& r) { WriteBitmap(s, r); };
  // A device picture written plain, and an encoded one of a palette.
  const std::vector<uint8_t> aPlain = Written(Make({"RGB", "YMW"}), Write);
  bmpbytes::Bytes aDib = bmpbytes::InfoHeader(2, 1, 8, 1, 0, 1).Raw({5, 5, 5, 0});
  aDib.Append(bmpbytes::Bytes({2, 0, 0, 1}));
  const std::vector<uint8_t> aEncoded = bmpbytes::File(aDib, 44).Get();
  for (const std::vector<uint8_t>* p : {&aPlain, &aEncoded})
    EXPECT_GT(SweepReader<Bitmap>(*p, Read, Write, StandInCensus), 0u);
}

TEST_F(ReaderSweepTest, ImageLists) {
  const uint16_t aIds[] = {10, 20, 30};
  const ImageList aList(Make({"RMGGBM"}), Color(COL_LIGHTMAGENTA), 3, aIds, 2);
  auto Read = [](Stream& s, ImageList& r) { ReadImageList(s, r); };
  auto Write = [](Stream& s, const ImageList& r) { WriteImageList(s, r); };
  // A list that failed to read holds no images; its sizes are the stream's.
  const std::function<bool(const ImageList&)> aNoImages = [](const ImageList& r) {
    return r.GetData() == nullptr;
  };
  EXPECT_GT(SweepReader<ImageList>(Written(aList, Write), Read, Write, StandInCensus, aNoImages),
            0u);
}

TEST_F(ReaderSweepTest, PolygonsAndPolyPolygons) {
  auto ReadPoly = [](Stream& s, Polygon& r) { Polygon::Read(s, r); };
  auto WritePoly = [](Stream& s, const Polygon& r) { Polygon::Write(s, r); };
  // A small one and one large enough for a global block.
  Polygon aLarge(POLY_GLOBAL_POINTS);
  aLarge.SetPoint(Point(7, -7), POLY_GLOBAL_POINTS - 1);
  for (const Polygon& r : {Polygon(Rectangle(1, 2, 30, 40)), aLarge})
    EXPECT_GT(SweepReader<Polygon>(Written(r, WritePoly), ReadPoly, WritePoly, StandInCensus), 0u);

  PolyPolygon aPolyPoly(2, 2);
  aPolyPoly.Insert(Polygon(Rectangle(0, 0, 5, 5)));
  aPolyPoly.Insert(Polygon(Point(10, 10), 4, 4));
  auto ReadPolys = [](Stream& s, PolyPolygon& r) { PolyPolygon::Read(s, r); };
  auto WritePolys = [](Stream& s, const PolyPolygon& r) { PolyPolygon::Write(s, r); };
  // A list that fails keeps the polygons read in full before, as one cut short does.
  const std::function<bool(const PolyPolygon&)> aLeadingPolygons =
      [&aPolyPoly](const PolyPolygon& r) {
        if (r.Count() >= aPolyPoly.Count()) return false;
        // Polygons compare by identity: their points are compared here.
        for (uint16_t i = 0; i < r.Count(); ++i) {
          const Polygon& rRead = r.GetObject(i);
          const Polygon& rWhole = aPolyPoly.GetObject(i);
          if (rRead.GetSize() != rWhole.GetSize()) return false;
          for (uint16_t k = 0; k < rRead.GetSize(); ++k)
            if (rRead.GetPoint(k) != rWhole.GetPoint(k)) return false;
        }
        return true;
      };
  EXPECT_GT(SweepReader<PolyPolygon>(Written(aPolyPoly, WritePolys), ReadPolys, WritePolys,
                                     StandInCensus, aLeadingPolygons),
            0u);
}

TEST_F(ReaderSweepTest, ColoursNeedNoMemory) {
  auto Read = [](Stream& s, Color& r) { Color::Read(s, r); };
  auto Write = [](Stream& s, const Color& r) { Color::Write(s, r); };
  Color aUser;
  aUser.SetRed(1);
  aUser.SetGreen(2);
  aUser.SetBlue(3);
  EXPECT_EQ(SweepReader<Color>(Written(aUser, Write), Read, Write, StandInCensus), 0u);
}

}  // namespace
