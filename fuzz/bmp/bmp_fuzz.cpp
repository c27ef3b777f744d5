// BMP files and DIB decoding: a BMP file (or the first entry of a bitmap array) is read as the
// host's render job reads it, any other input as a packed DIB (header, colour table, pixels);
// what was read is drawn as the host draws it, 1:1, scaled and in part, its palette is given
// back to a copy, and it is written back plain and compressed. Invariants: a refused stream
// sets an error and is back at its start; what is written reads back to the same colour table
// and pixels, plain or run-length encoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "foundation/dibrecords.h"
#include "foundation/palette.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"
#include "output/virtualdevice.h"
#include "picturedevice.h"

namespace {

// What a bitmap holds, as its stream records give it: geometry, colour table and the bits of
// the pixels (not those that pad the rows, which no reader keeps).
std::vector<uint8_t> Content(const Bitmap& rBitmap) {
  DibPalette aPalette;
  DibData aData;
  if (!GetDibData(rBitmap, aPalette, aData) || aData.GetCompression() != 0) return {};
  std::vector<uint8_t> a(aPalette.GetEntries(), aPalette.GetEntries() + aPalette.GetByteSize());
  const int32_t aGeometry[] = {aData.GetWidth(), aData.GetHeight(), aData.GetBitCount()};
  const auto* pGeometry = reinterpret_cast<const uint8_t*>(aGeometry);
  a.insert(a.end(), pGeometry, pGeometry + sizeof aGeometry);
  const uint64_t nBits = uint64_t{static_cast<uint32_t>(aData.GetWidth())} * aData.GetBitCount();
  const uint32_t nRow = aData.GetRowBytes();
  for (uint32_t nAt = 0; nRow && nAt + nRow <= aData.GetImageSize(); nAt += nRow) {
    const uint8_t* pRow = aData.GetBits() + nAt;
    a.insert(a.end(), pRow, pRow + nBits / 8);
    if (nBits % 8) a.push_back(static_cast<uint8_t>(pRow[nBits / 8] & (0xFF00 >> (nBits % 8))));
  }
  return a;
}

void ReadsBackTheSame(const Bitmap& rBitmap, const std::vector<uint8_t>& rContent, bool bCompress) {
  MemoryStream aStream;
  WriteBitmapFile(aStream, rBitmap, bCompress);
  if (aStream.HasError()) knfuzz::Broken("a bitmap that was read cannot be written");
  aStream.Seek(0);
  Bitmap aBack;
  ReadBitmap(aStream, aBack);
  if (aStream.HasError()) knfuzz::Broken("a written bitmap does not read");
  if (Content(aBack) != rContent)
    knfuzz::Broken(bCompress ? "a compressed bitmap reads back otherwise"
                             : "a written bitmap reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  MemoryStream aStream(pData, static_cast<uint32_t>(nSize));
  Bitmap aBitmap;
  const bool bFile = nSize >= 2 && pData[0] == 'B' && (pData[1] == 'M' || pData[1] == 'A');
  // A refused DIB sets the stream's error, which is checked below.
  if (bFile)
    ReadBitmap(aStream, aBitmap);
  else
    static_cast<void>(ReadDib(aStream, aBitmap, 0, 0));
  if (aStream.HasError()) {
    if (aStream.Tell() != 0) knfuzz::Broken("a refused stream is not back at its start");
    return 0;
  }
  if (aBitmap.IsEmpty()) return 0;

  PictureDevice aPicture;
  std::string aMessage;
  if (aPicture.Prepare(Size(knfuzz::kDeviceWidth, knfuzz::kDeviceHeight), aMessage))
    aPicture.DrawBitmap(aBitmap);
  VirtualDevice& rDevice = aPicture.GetDevice();
  rDevice.DrawBitmap(Point(-3, 5), aBitmap);
  const Size aSize = aBitmap.GetSizePixel();
  rDevice.DrawBitmapPart(Point(2, 1), Size(20, 9), Point(aSize.Width() / 3, aSize.Height() / 2),
                         Size(aSize.Width() / 2 + 1, aSize.Height() / 3 + 1), aBitmap);

  const std::vector<uint8_t> aContent = Content(aBitmap);
  if (aContent.empty()) knfuzz::Broken("a bitmap that was read has no content");
  ReadsBackTheSame(aBitmap, aContent, false);
  ReadsBackTheSame(aBitmap, aContent, true);

  Bitmap aRecoloured = aBitmap;
  Palette aPalette = aBitmap.GetPalette();
  if (aPalette.GetEntryCount() > 1) aPalette.SetEntry(1, aPalette.GetEntry(0));
  aRecoloured.SetPalette(aPalette);
  rDevice.DrawBitmapScaled(Point(0, 0), Size(7, 5), aRecoloured);
  return 0;
}
