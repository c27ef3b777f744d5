#include "bmpstream.h"

#include "bitmap.h"
#include "bmpformat.h"
#include "foundation/mapconversion.h"
#include "foundation/mapmode.h"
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

Stream& WriteBitmapFile(Stream& rStream, const Bitmap& rBitmap, bool bCompress) {
  DibPalette aPalette;
  DibData aData;
  if (!GetDibData(rBitmap, aPalette, aData)) {
    // A picture whose records cannot be had is no empty bitmap.
    rStream.SetError(rBitmap.IsEmpty() ? ERRCODE_IO_NOPICTURE : ERRCODE_IO_NOMEMORY);
    return rStream;
  }
  // The resolutions follow from the preferred size, in tenths of a millimetre.
  uint32_t nXRes = 0;
  uint32_t nYRes = 0;
  const Size aTenths =
      LogicToLogicStatic(rBitmap.GetPrefSize(), rBitmap.GetMapMode(), MapMode(MAP_10TH_MM));
  if (aTenths.Width() > 0 && aTenths.Height() > 0) {
    const uint64_t nX = uint64_t{static_cast<uint32_t>(aData.GetWidth())} * 10000 /
                        static_cast<uint64_t>(aTenths.Width());
    const uint64_t nY = uint64_t{static_cast<uint32_t>(aData.GetHeight())} * 10000 /
                        static_cast<uint64_t>(aTenths.Height());
    nXRes = static_cast<uint32_t>(nX);
    nYRes = static_cast<uint32_t>(nY);
  }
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
