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
#include "fraction.h"
#include "fuzzsession.h"
#include "memorystream.h"
#include "metaaction.h"
#include "output/metafilestream.h"
#include "output/virtualdevice.h"
#include "valueops.h"

namespace {

using namespace valueops;

// A stream for writing that has the format of the one read from.
class Out {
 public:
  explicit Out(const Stream& rFrom) {
    maStream.SetNumberFormat(rFrom.GetNumberFormat());
    maStream.SetCompressMode(rFrom.GetCompressMode());
  }
  MemoryStream& Get() { return maStream; }
  std::vector<uint8_t> Bytes() const { return knfuzz::BytesOf(maStream); }
  // A stream over the bytes written, in the same format.
  MemoryStream& Again() {
    maBytes = Bytes();
    maAgain = std::make_unique<MemoryStream>(maBytes.data(), static_cast<uint32_t>(maBytes.size()));
    maAgain->SetNumberFormat(maStream.GetNumberFormat());
    maAgain->SetCompressMode(maStream.GetCompressMode());
    return *maAgain;
  }

 private:
  MemoryStream maStream;
  std::vector<uint8_t> maBytes;
  std::unique_ptr<MemoryStream> maAgain;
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
  Runner(Stream& rStream, VirtualDevice& rDevice) : mrStream(rStream), mrDevice(rDevice) {}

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
    if (maColors.empty()) return;
    DibData aData;
    if (!aData.Create(4, 4, 4, 0, 16)) return;
    for (uint32_t i = 0; i < 16; ++i) aData.GetBits()[i] = static_cast<uint8_t>(i * 0x13);
    Bitmap aBitmap;
    if (!SetDibData(nullptr, aData, aBitmap)) return;
    aBitmap.SetPalette(Palette(static_cast<uint16_t>(maColors.size()), maColors.data()));
    mrDevice.DrawBitmap(Point(1, 2), aBitmap);
  }

 private:
  bool Ok() const { return !mrStream.HasError() && !mrStream.IsEof(); }

  bool ColorValue() {
    Color aColor;
    Color::Read(mrStream, aColor);
    if (!Ok()) return false;
    RoundTrip(mrStream, aColor, Color::Read, Color::Write, "a colour reads back otherwise");
    if (maColors.size() < 16) maColors.push_back(aColor);
    mrDevice.SetPen(Pen(aColor));
    mrDevice.DrawLine(Point(0, 0), Point(9, 4));
    return true;
  }

  void UseShape(const Polygon& rPoly) {
    mrDevice.DrawPolygon(rPoly);
    Polygon aTurned(rPoly);
    aTurned.Rotate(rPoly.GetSize() ? rPoly.GetPoint(0) : Point(), 450);
    aTurned.Clip(Rectangle(-5, -5, knfuzz::kDeviceWidth + 5, knfuzz::kDeviceHeight + 5));
    mrDevice.DrawPolyLine(aTurned);
  }

  void UseRegion(Region aRegion) {
    aRegion.Intersect(Rectangle(-100, -100, 100, 100));
    aRegion.Move(3, -2);
    mrDevice.SetClipRegion(aRegion);
    mrDevice.DrawRect(Rectangle(0, 0, knfuzz::kDeviceWidth, knfuzz::kDeviceHeight));
    mrDevice.ResetClipRegion();
  }

  bool PolygonValue() {
    Polygon aPoly;
    Polygon::Read(mrStream, aPoly);
    if (!Ok()) return false;
    RoundTrip(mrStream, aPoly, Polygon::Read, Polygon::Write, "a polygon reads back otherwise");
    UseShape(aPoly);
    UseRegion(Region(aPoly));
    return true;
  }

  bool PolyPolygonValue() {
    PolyPolygon aPolyPoly;
    PolyPolygon::Read(mrStream, aPolyPoly);
    if (!Ok()) return false;
    RoundTrip(mrStream, aPolyPoly, PolyPolygon::Read, PolyPolygon::Write,
              "a list of polygons reads back otherwise");
    mrDevice.DrawPolyPolygon(aPolyPoly);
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
    mrStream.ReadByteString(aBytes);
    mrStream.ReadCString(aZeroEnded);
    mrStream >> nCount;
    mrStream.ReadChars(aChars, nCount);
    if (!Ok()) return false;
    RoundTrip(
        mrStream, aBytes, [](Stream& s, String& r) -> Stream& { return s.ReadByteString(r); },
        [](Stream& s, const String& r) -> Stream& { return s.WriteByteString(r); },
        "a byte string reads back otherwise");
    mrDevice.DrawText(Point(1, 1), aBytes);
    mrDevice.DrawText(Point(-2, 9), aZeroEnded, 1, 7);
    mrDevice.DrawStretchText(Point(0, 20), aChars, 30);
    return true;
  }

  bool Numbers() {
    int32_t nX = 0, nY = 0, nNum = 0, nDen = 0;
    mrStream.ReadPair(nX, nY);
    mrStream >> nNum >> nDen;
    if (!Ok()) return false;
    const Fraction aScale(nNum, nDen);
    if (!aScale.IsValid()) return true;
    mrDevice.SetMapMode(MapMode(MAP_PIXEL, Point(nX, nY), aScale, aScale));
    mrDevice.DrawEllipse(Rectangle(Point(0, 0), mrDevice.PixelToLogic(Size(20, 10))));
    mrDevice.SetMapMode(MapMode(MAP_PIXEL));
    return true;
  }

  bool RecordValue() {
    const StreamFormatSaver aFormat(mrStream);
    uint16_t nType = 0;
    uint32_t nLen = 0;
    mrStream >> nType;
    const uint32_t nStart = mrStream.Tell();
    mrStream >> nLen;
    const uint32_t nFixed = GetMetaRecordFixedLen(nType);
    // The caller's checks of the metafile reader.
    if (!Ok() || nFixed == 0 || nLen < nFixed || nLen - 4 > mrStream.Remaining()) return false;
    MetaAction* pAction = ReadMetaRecordBody(mrStream, nType, nLen, maState);
    if (pAction == nullptr) return false;
    if (GetMetaRecordBitmap(*pAction) == nullptr) {
      Out aFirst(mrStream);
      WriteMetaRecordBody(aFirst.Get(), *pAction);
      MemoryStream& rAgain = aFirst.Again();
      uint32_t nAgain = 0;
      rAgain >> nAgain;
      MetaRecordReadState aState = maState;
      MetaAction* pBack = ReadMetaRecordBody(rAgain, nType, nAgain, aState);
      if (pBack == nullptr) knfuzz::Broken("a record body does not read back");
      Out aSecond(mrStream);
      WriteMetaRecordBody(aSecond.Get(), *pBack);
      pBack->Release();
      if (aSecond.Bytes() != aFirst.Bytes()) knfuzz::Broken("a record body reads back otherwise");
    }
    pAction->Execute(mrDevice);
    pAction->Release();
    // What the attributes now are, at work.
    mrDevice.DrawRect(Rectangle(2, 2, 30, 20), 6, 4);
    mrDevice.DrawPie(Rectangle(-10, 0, 40, 30), Point(0, 0), Point(40, 30));
    mrDevice.DrawText(Point(3, 3), String("Ag"));
    mrDevice.DrawGradient(Rectangle(5, 5, 25, 15), Gradient(GRADIENT_RADIAL));
    mrStream.Seek(nStart + nLen);
    return mrStream.Tell() == nStart + nLen;
  }

  Stream& mrStream;
  VirtualDevice& mrDevice;
  MetaRecordReadState maState;
  std::vector<Color> maColors;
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
