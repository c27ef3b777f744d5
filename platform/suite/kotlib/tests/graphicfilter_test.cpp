// The shared graphic import: a BMP file and a metafile of the library are read and named; a
// truncated BMP, a placeable key before garbage and bytes of no picture are refused with the
// stream where it was and the name unchanged.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kotlib/graphicfilter.h"
#include "kutils/memorystream.h"
#include "kutils/string.h"
#include "libraryfixture.h"
#include "output/gdimetafile.h"
#include "output/graphic.h"
#include "output/metafilestream.h"

namespace {

using GraphicFilterTest = LibraryTest;

// A 1 x 1 BMP file of 24 bits a pixel.
std::vector<uint8_t> OnePixelBmp() {
  std::vector<uint8_t> a(58, 0);
  const uint8_t aHead[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                           1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0};
  std::copy(std::begin(aHead), std::end(aHead), a.begin());
  a[54] = 0x10;
  return a;
}

std::vector<uint8_t> MetaFileBytes() {
  MemoryStream aOut;
  GDIMetaFile aMtf;
  WriteMetaFile(aOut, aMtf);
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

TEST_F(GraphicFilterTest, ReadsAndNamesTheFormatsItKnowsAndRefusesTheRest) {
  struct Case {
    const char* pWhat;
    std::vector<uint8_t> aBytes;
    uint16_t nResult;
    const char* pFormat;
  };
  std::vector<uint8_t> aShort = OnePixelBmp();
  aShort.resize(30);
  const Case aCases[] = {
      {"bmp", OnePixelBmp(), GRFILTER_OK, "BMP"},
      {"metafile", MetaFileBytes(), GRFILTER_OK, "KNGDI"},
      {"short bmp", aShort, GRFILTER_FORMATERROR, "before"},
      {"placeable key only", {0xD7, 0xCD, 0xC6, 0x9A, 1, 2, 3}, GRFILTER_FORMATERROR, "before"},
      {"text", {'t', 'e', 'x', 't'}, GRFILTER_FORMATERROR, "before"},
      {"nothing", {}, GRFILTER_FORMATERROR, "before"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    // Three bytes before the picture: the import starts where the stream is.
    std::vector<uint8_t> aBytes(3 + c.aBytes.size(), 'x');
    if (!c.aBytes.empty()) std::memcpy(aBytes.data() + 3, c.aBytes.data(), c.aBytes.size());
    MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    aStream.Seek(3);
    Graphic aGraphic;
    String aFormat("before");
    EXPECT_EQ(GraphicFilter::GetShared().Import(aStream, aGraphic, aFormat), c.nResult);
    EXPECT_EQ(aFormat, String(c.pFormat));
    if (c.nResult != GRFILTER_OK) {
      EXPECT_EQ(aStream.Tell(), 3u);
      EXPECT_FALSE(aStream.HasError());
    }
  }
}

}  // namespace
