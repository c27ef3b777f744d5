// Stream values and the shapes read from them: colours, polygons and lists of polygons in
// either number format and either form, texts and numbers, and the metafile records of the
// value kinds (pens, brushes, fonts, map modes, clip regions, gradients, polygons). Each value
// is put to use on a small device: set as its attribute or clip, drawn, turned, clipped, made
// a region; the colours read make a palette that a bitmap is drawn in. Invariant: every value
// written out reads back and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "foundation/color.h"
#include "foundation/dibrecords.h"
#include "foundation/gradient.h"
#include "foundation/palette.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "fuzzsession.h"
#include "kutils/fraction.h"
#include "kutils/memorystream.h"
#include "kutils/metaaction.h"
#include "output/metafilestream.h"
#include "output/metarecordio.h"
#include "output/virtualdevice.h"
#include "valueops.h"

namespace {

using namespace valueops;

// A stream for writing that has the format of the one read from.
class Out {
 public:
  explicit Out(const Stream& rFrom) {
    aStream.SetNumberFormat(rFrom.GetNumberFormat());
    aStream.SetCompressMode(rFrom.GetCompressMode());
  }
  MemoryStream& Get() { return aStream; }
  std::vector<uint8_t> Bytes() const { return knfuzz::BytesOf(aStream); }
  // A stream over the bytes written, in the same format.
  MemoryStream& Again() {
    aBytes = Bytes();
    aAgain = std::make_unique<MemoryStream>(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    aAgain->SetNumberFormat(aStream.GetNumberFormat());
    aAgain->SetCompressMode(aStream.GetCompressMode());
    return *aAgain;
  }

 private:
  MemoryStream aStream;
  std::vector<uint8_t> aBytes;
  std::unique_ptr<MemoryStream> aAgain;
};

// Writes the value, reads it back and writes it again: the two writings must agree.
template <class T, class Read, class Write>
void RoundTrip(const Stream& rFrom, const T& rValue, Read aRead, Write aWrite, const char* pWhat) {
  Out aFirst(rFrom);
  aWrite(aFirst.Get(), rValue);
  T aBack;
  MemoryStream& rAgain = aFirst.Again();
  aRead(rAgain, aBack);
  if (rAgain.HasError()) knfuzz::Broken(pWhat);
  Out aSecond(rFrom);
  aWrite(aSecond.Get(), aBack);
  if (aSecond.Bytes() != aFirst.Bytes()) knfuzz::Broken(pWhat);
}

class Runner {
 public:
  Runner(Stream& rNewStream, VirtualDevice& rNewDevice)
      : rStream(rNewStream), rDevice(rNewDevice) {}

  // False when the stream has nothing more to give.
  bool Step(uint8_t nOp) {
    switch (nOp % kOpCount) {
      case kColor: return ColorValue();
      case kPolygon: return PolygonValue();
      case kPolyPolygon: return PolyPolygonValue();
      case kTexts: return Texts();
      case kNumbers: return Numbers();
      default: return RecordValue();
    }
  }

  void DrawPalette() {
    if (aColors.empty()) return;
    DibData aData;
    if (!aData.Create(4, 4, 4, 0, 16)) return;
    for (uint32_t i = 0; i < 16; ++i) aData.GetBits()[i] = static_cast<uint8_t>(i * 0x13);
    Bitmap aBitmap;
    if (!SetDibData(nullptr, aData, aBitmap)) return;
    aBitmap.SetPalette(Palette(static_cast<uint16_t>(aColors.size()), aColors.data()));
    rDevice.DrawBitmap(Point(1, 2), aBitmap);
  }

 private:
  bool Ok() const { return !rStream.HasError() && !rStream.IsEof(); }

  bool ColorValue() {
    Color aColor;
    Color::Read(rStream, aColor);
    if (!Ok()) return false;
    RoundTrip(rStream, aColor, Color::Read, Color::Write, "a colour reads back otherwise");
    if (aColors.size() < 16) aColors.push_back(aColor);
    rDevice.SetPen(Pen(aColor));
    rDevice.DrawLine(Point(0, 0), Point(9, 4));
    return true;
  }

  void UseShape(const Polygon& rPoly) {
    rDevice.DrawPolygon(rPoly);
    Polygon aTurned(rPoly);
    aTurned.Rotate(rPoly.GetSize() ? rPoly.GetPoint(0) : Point(), 450);
    aTurned.Clip(Rectangle(-5, -5, knfuzz::kDeviceWidth + 5, knfuzz::kDeviceHeight + 5));
    rDevice.DrawPolyLine(aTurned);
  }

  void UseRegion(Region aRegion) {
    aRegion.Intersect(Rectangle(-100, -100, 100, 100));
    aRegion.Move(3, -2);
    rDevice.SetClipRegion(aRegion);
    rDevice.DrawRect(Rectangle(0, 0, knfuzz::kDeviceWidth, knfuzz::kDeviceHeight));
    rDevice.ResetClipRegion();
  }

  bool PolygonValue() {
    Polygon aPoly;
    Polygon::Read(rStream, aPoly);
    if (!Ok()) return false;
    RoundTrip(rStream, aPoly, Polygon::Read, Polygon::Write, "a polygon reads back otherwise");
    UseShape(aPoly);
    UseRegion(Region(aPoly));
    return true;
  }

  bool PolyPolygonValue() {
    PolyPolygon aPolyPoly;
    PolyPolygon::Read(rStream, aPolyPoly);
    if (!Ok()) return false;
    RoundTrip(rStream, aPolyPoly, PolyPolygon::Read, PolyPolygon::Write,
              "a list of polygons reads back otherwise");
    rDevice.DrawPolyPolygon(aPolyPoly);
    PolyPolygon aCut(aPolyPoly);
    aCut.Rotate(Point(5, 5), 900);
    aCut.Clip(Rectangle(0, 0, knfuzz::kDeviceWidth, knfuzz::kDeviceHeight));
    if (aCut.Count()) UseShape(aCut.GetObject(0));
    UseRegion(Region(aPolyPoly));
    return true;
  }

  bool Texts() {
    String aBytes, aZeroEnded, aChars;
    uint8_t nCount = 0;
    rStream.ReadByteString(aBytes);
    rStream.ReadCString(aZeroEnded);
    rStream >> nCount;
    rStream.ReadChars(aChars, nCount);
    if (!Ok()) return false;
    RoundTrip(
        rStream, aBytes, [](Stream& s, String& r) -> Stream& { return s.ReadByteString(r); },
        [](Stream& s, const String& r) -> Stream& { return s.WriteByteString(r); },
        "a byte string reads back otherwise");
    rDevice.DrawText(Point(1, 1), aBytes);
    rDevice.DrawText(Point(-2, 9), aZeroEnded, 1, 7);
    rDevice.DrawStretchText(Point(0, 20), aChars, 30);
    return true;
  }

  bool Numbers() {
    int32_t nX = 0, nY = 0, nNum = 0, nDen = 0;
    rStream.ReadPair(nX, nY);
    rStream >> nNum >> nDen;
    if (!Ok()) return false;
    const Fraction aScale(nNum, nDen);
    if (!aScale.IsValid()) return true;
    rDevice.SetMapMode(MapMode(MAP_PIXEL, Point(nX, nY), aScale, aScale));
    rDevice.DrawEllipse(Rectangle(Point(0, 0), rDevice.PixelToLogic(Size(20, 10))));
    rDevice.SetMapMode(MapMode(MAP_PIXEL));
    return true;
  }

  bool RecordValue() {
    const StreamFormatSaver aFormat(rStream);
    uint16_t nType = 0;
    uint32_t nLen = 0;
    rStream >> nType;
    const uint32_t nStart = rStream.Tell();
    rStream >> nLen;
    const uint32_t nFixed = GetMetaRecordFixedLen(nType);
    // The caller's checks of the metafile reader.
    if (!Ok() || nFixed == 0 || nLen < nFixed || nLen - 4 > rStream.Remaining()) return false;
    MetaAction* pAction = ReadMetaRecordBody(rStream, nType, nLen, aState);
    if (pAction == nullptr) return false;
    Out aFirst(rStream);
    // A kind that the writer leaves out has nothing to read back.
    if (GetMetaRecordBitmap(*pAction) == nullptr && WriteMetaRecordBody(aFirst.Get(), *pAction)) {
      MemoryStream& rAgain = aFirst.Again();
      uint32_t nAgain = 0;
      rAgain >> nAgain;
      MetaRecordReadState aBackState = aState;
      MetaAction* pBack = ReadMetaRecordBody(rAgain, nType, nAgain, aBackState);
      if (pBack == nullptr) knfuzz::Broken("a record body does not read back");
      Out aSecond(rStream);
      const bool bWritten = WriteMetaRecordBody(aSecond.Get(), *pBack);
      pBack->Release();
      if (!bWritten) knfuzz::Broken("a record body read back does not write");
      if (aSecond.Bytes() != aFirst.Bytes()) knfuzz::Broken("a record body reads back otherwise");
    }
    pAction->Execute(rDevice);
    pAction->Release();
    // What the attributes now are, at work.
    rDevice.DrawRect(Rectangle(2, 2, 30, 20), 6, 4);
    rDevice.DrawPie(Rectangle(-10, 0, 40, 30), Point(0, 0), Point(40, 30));
    rDevice.DrawText(Point(3, 3), String("Ag"));
    rDevice.DrawGradient(Rectangle(5, 5, 25, 15), Gradient(GRADIENT_RADIAL));
    rStream.Seek(nStart + nLen);
    return rStream.Tell() == nStart + nLen;
  }

  Stream& rStream;
  VirtualDevice& rDevice;
  MetaRecordReadState aState;
  std::vector<Color> aColors;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  if (nSize < 1) return 0;
  MemoryStream aStream(pData + 1, static_cast<uint32_t>(nSize - 1));
  aStream.SetNumberFormat(pData[0] & kBigEndian ? NUMBERFORMAT_INT_BIGENDIAN
                                                : NUMBERFORMAT_INT_LITTLEENDIAN);
  aStream.SetCompressMode(pData[0] & kCompact ? COMPRESSMODE_FULL : COMPRESSMODE_NONE);
  auto pDevice = knfuzz::MakeDevice();
  Runner aRunner(aStream, *pDevice);
  uint8_t nOp = 0;
  while (aStream.Remaining() > 0) {
    aStream >> nOp;
    if (!aRunner.Step(nOp)) break;
  }
  aRunner.DrawPalette();
  return 0;
}
