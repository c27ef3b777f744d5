#include "bmpstream.h"

#include "bitmap.h"
#include "bmpformat.h"
#include "foundation/mapconversion.h"
#include "foundation/mapmode.h"
#include "kutils/biginteger.h"
#include "kutils/filestream.h"
#include "kutils/fraction.h"
#include "kutils/point.h"
#include "kutils/size.h"
#include "kutils/stream.h"

bool ReadDib(Stream& rStream, Bitmap& rBitmap, uint16_t nHeightOverride, uint32_t nPixelPos) {
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  DibStreamContent aContent;
  switch (ReadDibContent(rStream, nHeightOverride, nPixelPos, aContent)) {
    case BmpReadResult::Ok: break;
    case BmpReadResult::Empty: rBitmap = Bitmap(); return true;
    case BmpReadResult::Unreadable:
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      rStream.Seek(nStart);
      return false;
    case BmpReadResult::Unsupported:
    case BmpReadResult::NoMemory:
      rBitmap = Bitmap();
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      rStream.Seek(nStart);
      return false;
  }
  const DibPalette* pPalette = aContent.aPalette.GetCount() ? &aContent.aPalette : nullptr;
  if (!SetDibData(pPalette, aContent.aData, rBitmap)) {
    rBitmap = Bitmap();
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    rStream.Seek(nStart);
    return false;
  }
  // A picture that knows its resolution has a size of its own, in millimetres. Negative
  // resolutions would give negative scales and are taken as none.
  if (aContent.nXPelsPerMeter > 0 && aContent.nYPelsPerMeter > 0) {
    rBitmap.SetMapMode(MapMode(MAP_MM, Point(0, 0), Fraction(1000, aContent.nXPelsPerMeter),
                               Fraction(1000, aContent.nYPelsPerMeter)));
    rBitmap.SetPrefSize(Size(aContent.aData.GetWidth(), aContent.aData.GetHeight()));
  }
  return true;
}

Stream& ReadBitmap(Stream& rStream, Bitmap& rBitmap) {
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  uint32_t nPixelPos = 0;
  if (!ReadBmpFileHeader(rStream, nStart, nPixelPos)) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    rStream.Seek(nStart);
    return rStream;
  }
  if (!ReadDib(rStream, rBitmap, 0, nPixelPos)) rStream.Seek(nStart);
  return rStream;
}

namespace {

// Pixels per metre of nPixels shown nPref units of a length unit (or pixels, taken as points)
// at a scale, worked out exactly: a resolution that was read comes back as it was, where one
// worked out from the size rounded to tenths of a millimetre drifts with every save. Zero when
// the size is not positive or the resolution does not fit.
int32_t ExactResolution(int32_t nPixels, int32_t nPref, MapUnit eUnit, const Fraction& rScale) {
  // A logic unit is scale * mul / div inches, an inch 254 / 10000 metres.
  BigInteger aNum = BigInteger(nPixels) * BigInteger(10000) * rScale.GetDenominator() *
                    aMapUnitDiv[eUnit] * (eUnit == MAP_PIXEL ? 72 : 1);
  BigInteger aDen = BigInteger(nPref) * rScale.GetNumerator() * aMapUnitMul[eUnit] * 254;
  if (aDen.IsNegative()) {
    aNum = -aNum;
    aDen = -aDen;
  }
  if (aDen.IsZero() || !(aNum > BigInteger(0))) return 0;
  const BigInteger aRes = aNum / aDen;
  return aRes.FitsInt32() ? aRes.ToInt32() : 0;
}

// The resolutions follow from the preferred size; both 0 unless both are positive.
void GetResolutions(const Bitmap& rBitmap, const DibData& rData, uint32_t& rX, uint32_t& rY) {
  const MapMode& rMap = rBitmap.GetMapMode();
  const MapUnit eUnit = rMap.GetMapUnit();
  const Size& rPref = rBitmap.GetPrefSize();
  if (IsTableUnit(eUnit)) {
    if (rMap.GetScaleX().GetDenominator() <= 0 || rMap.GetScaleY().GetDenominator() <= 0) return;
    const int32_t nX = ExactResolution(rData.GetWidth(), rPref.Width(), eUnit, rMap.GetScaleX());
    const int32_t nY = ExactResolution(rData.GetHeight(), rPref.Height(), eUnit, rMap.GetScaleY());
    if (nX > 0 && nY > 0) {
      rX = static_cast<uint32_t>(nX);
      rY = static_cast<uint32_t>(nY);
    }
    return;
  }
  // The font units and relative map modes know no length of their own: their conversion
  // rounds.
  const Size aTenths = LogicToLogicStatic(rPref, rMap, MapMode(MAP_10TH_MM));
  if (aTenths.Width() > 0 && aTenths.Height() > 0) {
    rX = static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(rData.GetWidth())} * 10000 /
                               static_cast<uint64_t>(aTenths.Width()));
    rY = static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(rData.GetHeight())} * 10000 /
                               static_cast<uint64_t>(aTenths.Height()));
  }
}

}  // namespace

Stream& WriteBitmapFile(Stream& rStream, const Bitmap& rBitmap, bool bCompress) {
  DibPalette aPalette;
  DibData aData;
  if (!GetDibData(rBitmap, aPalette, aData)) {
    // A picture whose records cannot be had is no empty bitmap.
    rStream.SetError(rBitmap.IsEmpty() ? ERRCODE_IO_NOPICTURE : ERRCODE_IO_NOMEMORY);
    return rStream;
  }
  uint32_t nXRes = 0;
  uint32_t nYRes = 0;
  GetResolutions(rBitmap, aData, nXRes, nYRes);
  WriteBmpContent(rStream, aPalette, aData, nXRes, nYRes, bCompress);
  return rStream;
}

Stream& WriteBitmap(Stream& rStream, const Bitmap& rBitmap) {
  return WriteBitmapFile(rStream, rBitmap, false);
}

bool ReadBitmapFromFile(const String& rFileName, Bitmap& rBitmap) {
  FileStream aFile(rFileName, STREAM_READ);
  if (aFile.HasError()) return false;
  ReadBitmap(aFile, rBitmap);
  return !aFile.HasError() && !rBitmap.IsEmpty();
}
