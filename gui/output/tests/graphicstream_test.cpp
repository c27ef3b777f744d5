// The graphic stream of each kind, the native form, swapping out and in, the exchange through
// the clipboard, and streams that must be refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "foundation/bmpstream.h"
#include "foundation/dibrecords.h"
#include "goldenbytes.h"
#include "graphicfixture.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "output/animation.h"
#include "output/graphicexchange.h"
#include "output/graphicstream.h"
#include "output/metafilestream.h"
#include "output/windowsmetafile.h"
#include "standincensus.h"

namespace {

using namespace graphictest;
using Bytes = std::vector<uint8_t>;
using GraphicStreamTest = PictureTest;

// Takes everything up to the end of the data, not up to the position, so it does not matter where
// the stream stands after writing.
Bytes BytesOf(const MemoryStream& r) { return Bytes(r.GetBuffer(), r.GetBuffer() + r.GetEnd()); }

// The expected bytes of nearly every test come from here, written to a fresh stream in its default
// number format; an error fails the calling test but still hands back what was written.
Bytes Written(const Graphic& rGraphic) {
  MemoryStream aStream;
  WriteGraphic(aStream, rGraphic);
  EXPECT_FALSE(aStream.HasError());
  return BytesOf(aStream);
}

// Reads the bytes; false when the stream ends in an error.
bool ReadFrom(const Bytes& rBytes, Graphic& rGraphic, uint32_t* pEnd = nullptr) {
  MemoryStream aStream(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  ReadGraphic(aStream, rGraphic);
  // Taken before the stream goes, so that a test can see how far the reader got and not just that
  // it succeeded.
  if (pEnd) *pEnd = aStream.Tell();
  return !aStream.HasError();
}

// The device is one column wider than the 3 x 2 pictures and yellow where nothing is drawn, so
// transparent pixels show as Y: ByMask() gives RYGY over BYMY, while Opaque() gives RKGY over
// BKMY.
Rows Drawn(const Graphic& rGraphic) {
  auto pDev = YellowDevice(4, 2);
  rGraphic.Draw(*pDev, Point());
  return Pixels(*pDev);
}

// A DIB of palette indices, top row first, red, green, blue and white in its table.
Bitmap Dib(uint16_t nBits, const std::vector<std::vector<uint8_t>>& rRows) {
  DibPalette aPalette;
  DibData aData;
  const int32_t nWidth = static_cast<int32_t>(rRows[0].size());
  const int32_t nHeight = static_cast<int32_t>(rRows.size());
  // Rows are padded to whole 32-bit units. Four pixels of 8 bits make (32 + 31) / 32 * 4 = 4
  // bytes, four of 4 bits also 4, and five of 8 bits would make 8.
  const uint32_t nRow = (static_cast<uint32_t>(nWidth) * nBits + 31) / 32 * 4;
  EXPECT_TRUE(aPalette.Create(4));
  // Each entry is blue, green, red and a zero, so 0, 0, 255, 0 is red at index 0 and white ends up
  // at index 3.
  const uint8_t aEntries[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  std::copy(std::begin(aEntries), std::end(aEntries), aPalette.GetEntries());
  EXPECT_TRUE(aData.Create(nWidth, nHeight, nBits, 0, nRow * static_cast<uint32_t>(nHeight)));
  for (int32_t y = 0; y < nHeight; ++y) {
    // The rows lie bottom up: of two rows, y = 0 goes to offset nRow * 1 and y = 1 to offset 0.
    uint8_t* pRow = aData.GetBits() + nRow * static_cast<uint32_t>(nHeight - 1 - y);
    for (int32_t x = 0; x < nWidth; ++x) {
      const uint8_t n = rRows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // At 4 bits two pixels share a byte, the even x in its high half: 0, 0, 0, 1 becomes 0x00
      // 0x01 and 2, 2, 3, 3 becomes 0x22 0x33. The halves are joined by OR, which relies on the
      // new bits being zero.
      if (nBits == 8)
        pRow[x] = n;
      else
        pRow[x / 2] = static_cast<uint8_t>(pRow[x / 2] | (x % 2 ? n : n << 4));
    }
  }
  Bitmap aBitmap;
  EXPECT_TRUE(SetDibData(&aPalette, aData, aBitmap));
  return aBitmap;
}

// Two frames of 2 x 1 side by side on a 4 x 1 whole, one transparent by mask and one by colour, so
// that a single animation takes both kinds through the stream.
Graphic Animated() {
  Animation a;
  AnimationFrame aFrame;
  aFrame.aSize = Size(2, 1);
  aFrame.aFullSize = Size(4, 1);
  aFrame.aBitmap = GraphicBitmap(Make({"RR"}), Make({"#."}, true));
  EXPECT_TRUE(a.Insert(aFrame));
  // The frame is reused: it keeps the sizes set above, and its position of 2 plus its width of 2
  // just fills the full width of 4.
  aFrame.aPosition = Point(2, 0);
  aFrame.aBitmap = GraphicBitmap(Make({"GM"}), Magenta());
  aFrame.nDisposal = ANIMATION_DISPOSE_PREVIOUS;
  EXPECT_TRUE(a.Insert(aFrame));
  return Graphic(a);
}

Graphic MetaFile() { return Graphic(RedHalf()); }
// Drawn, this is RRRG over BBWW. The repeated indices give the run-length coding runs to work on,
// and the 4 x 2 pixels cover the whole device of Drawn().
Graphic Rle8() { return Graphic(Dib(8, {{0, 0, 0, 1}, {2, 2, 3, 3}})); }
Graphic Rle4() { return Graphic(Dib(4, {{0, 0, 0, 1}, {2, 2, 3, 3}})); }

// Holds a function and not a finished graphic, so the table can be constexpr and each graphic is
// made inside the running test, after its fixture is set up.
struct RoundTrip {
  const char* pName;
  Graphic (*pMake)();
};

constexpr RoundTrip kEveryKind[] = {
    {"opaque", &Opaque}, {"colour", &ByColor},    {"mask", &ByMask},       {"8-bit", &Rle8},
    {"4-bit", &Rle4},    {"animated", &Animated}, {"metafile", &MetaFile},
};

TEST_F(GraphicStreamTest, EveryKindRoundTripsAndDrawsTheSame) {
  for (const RoundTrip& c : kEveryKind) {
    SCOPED_TRACE(c.pName);
    const Graphic aGraphic = c.pMake();
    const Bytes aBytes = Written(aGraphic);
    Graphic aBack;
    uint32_t nEnd = 0;
    ASSERT_TRUE(ReadFrom(aBytes, aBack, &nEnd));
    // The reader must stop exactly at the end. Bytes left over would mean that a part behind the
    // first bitmap, such as the mask, was passed by.
    EXPECT_EQ(nEnd, aBytes.size());
    EXPECT_EQ(aBack.GetGraphicType(), aGraphic.GetGraphicType());
    EXPECT_EQ(aBack.IsTransparent(), aGraphic.IsTransparent());
    EXPECT_EQ(aBack.IsAnimated(), aGraphic.IsAnimated());
    EXPECT_EQ(aBack.GetGraphicBitmap().nTransparency, aGraphic.GetGraphicBitmap().nTransparency);
    // The flags compared above could agree while the pixels differ, so the pictures are compared
    // as they are drawn, transparency included.
    EXPECT_EQ(Drawn(aBack), Drawn(aGraphic));
    // Read back and written again, the stream stays as it is (a BMP's colour table may have
    // been widened by the first read).
    const Bytes aAgain = Written(aBack);
    Graphic aThird;
    ASSERT_TRUE(ReadFrom(aAgain, aThird));
    EXPECT_EQ(Written(aThird), aAgain);
  }
}

TEST_F(GraphicStreamTest, BitmapsAreCompressedAndMarkedWithTheirTransparency) {
  // The BMP's compression field: RLE8 and RLE4 for 8- and 4-bit pictures.
  EXPECT_EQ(Written(Rle8())[30], 1);
  // Byte 30 is 14 bytes of file header plus 16 into the info header. The field has 32 bits, lowest
  // byte first, so this one byte tells 1 (RLE8) from 2 (RLE4).
  EXPECT_EQ(Written(Rle4())[30], 2);
  // Behind the BMP: the marks, transparency 2, and the mask as a BMP of its own.
  const Graphic aMasked = ByMask();
  // Writing the picture's BMP on its own gives its length, which is where the marks must start in
  // the whole stream.
  MemoryStream aBmp;
  WriteBitmapFile(aBmp, aMasked.GetBitmap(), true);
  const Bytes aBytes = Written(aMasked);
  const Bytes aMarks = GoldenBytes().U32(GRAPHIC_MARK1).U32(GRAPHIC_MARK2).U8(2).Get();
  // The marks take 4 + 4 + 1 = 9 bytes. Asserted and not just expected, because the comparison and
  // the index below would otherwise run past the end of a stream that is too short.
  ASSERT_GT(aBytes.size(), aBmp.GetEnd() + aMarks.size() + 2);
  EXPECT_TRUE(std::equal(aMarks.begin(), aMarks.end(), aBytes.begin() + aBmp.GetEnd()));
  EXPECT_EQ(aBytes[aBmp.GetEnd() + aMarks.size()], 'B');
  Graphic aBack;
  ASSERT_TRUE(ReadFrom(aBytes, aBack));
  // In the text of a mask '#' is black and covers, '.' is white and lets the background through,
  // so the "#.#" of ByMask() comes back as KWK.
  EXPECT_EQ(Read(aBack.GetMaskBitmap()), Rows({"KWK", "KWK"}));
}

TEST_F(GraphicStreamTest, ABmpAloneIsAnOpaqueBitmapAndAKindZeroGraphicWritesNothing) {
  MemoryStream aBmp;
  WriteBitmapFile(aBmp, Make({"RG"}), false);
  // Starts out transparent by colour, so that the checks below also show that the read replaces
  // the old state and does not merely add to it.
  Graphic aGraphic(ByColor());
  uint32_t nEnd = 0;
  ASSERT_TRUE(ReadFrom(BytesOf(aBmp), aGraphic, &nEnd));
  // Looking for marks behind the BMP finds the end of the stream. That must neither count as an
  // error nor move the position away from the end of the BMP.
  EXPECT_EQ(nEnd, aBmp.GetEnd());
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_BITMAP);
  EXPECT_FALSE(aGraphic.IsTransparent());
  EXPECT_EQ(Read(aGraphic.GetBitmap()), Rows({"RG"}));

  MemoryStream aNothing;
  WriteGraphic(aNothing, Graphic());
  // An empty graphic is no failure: no bytes and no error, unlike a swapped out graphic, for which
  // writing sets an error.
  EXPECT_EQ(aNothing.GetEnd(), 0u);
  EXPECT_EQ(aNothing.GetError(), 0u);
}

TEST_F(GraphicStreamTest, NumbersAreLittleEndianAndTheCallersFormatComesBack) {
  MemoryStream aStream;
  // Set the opposite way on purpose. The bytes must still equal those of Written(), whose stream
  // keeps its default format, and the caller must find its own setting again afterwards.
  aStream.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  WriteGraphic(aStream, ByMask());
  EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  EXPECT_EQ(BytesOf(aStream), Written(ByMask()));
  // The stream is still set to big endian here, so the reader too has to switch the format for
  // itself and put it back.
  aStream.Seek(0);
  Graphic aBack;
  ReadGraphic(aStream, aBack);
  EXPECT_FALSE(aStream.HasError());
  EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  EXPECT_EQ(aBack.GetGraphicBitmap().nTransparency, GRAPHIC_TRANSPARENT_MASK);
}

TEST_F(GraphicStreamTest, AStreamThatIsNoBitmapIsReadAsAMetafileButAnEarlierErrorStays) {
  MemoryStream aMtf;
  WriteMetaFile(aMtf, RedHalf());
  const Bytes aBytes = BytesOf(aMtf);
  Graphic aGraphic;
  ASSERT_TRUE(ReadFrom(aBytes, aGraphic));
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_GDIMETAFILE);
  EXPECT_EQ(aGraphic.GetPrefSize(), Size(4, 2));

  MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  // The same bytes were read without trouble above, so only the earlier error can keep the reader
  // from them. It leaves the error and the position alone, yet still empties the graphic, which
  // held a picture.
  aStream.SetError(ERRCODE_IO_CANTWRITE);
  Graphic aAfterError(Opaque());
  ReadGraphic(aStream, aAfterError);
  EXPECT_EQ(aStream.GetError(), ERRCODE_IO_CANTWRITE);
  EXPECT_EQ(aStream.Tell(), 0u);
  EXPECT_EQ(aAfterError.GetGraphicType(), GRAPHIC_NONE);
}

// Cut anywhere, a stream of each kind is refused with 525 (or a later error of its reader),
// put back at its start, and leaves the graphic empty.
TEST_F(GraphicStreamTest, EveryCutOfEveryKindIsRefusedCleanly) {
  for (const RoundTrip& c : kEveryKind) {
    SCOPED_TRACE(c.pName);
    const Bytes aBytes = Written(c.pMake());
    // From the empty stream up to one byte short of the whole; the uncut stream is left to the
    // round trip test.
    for (size_t n = 0; n < aBytes.size(); ++n) {
      const Bytes aCut(aBytes.begin(), aBytes.begin() + static_cast<std::ptrdiff_t>(n));
      MemoryStream aStream(aCut.data(), static_cast<uint32_t>(aCut.size()));
      // Filled beforehand, so that a refused read which left the old picture in place would be
      // noticed.
      Graphic aGraphic(Opaque());
      ReadGraphic(aStream, aGraphic);
      // A bitmap whose marks are cut off reads as the plain bitmap before them.
      if (!aStream.HasError()) {
        EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_BITMAP) << n;
        // For the animated kind a cut may cost the animation but must not leave half of one: what
        // remains is either a plain bitmap or an error.
        EXPECT_FALSE(aGraphic.IsAnimated()) << n;
        continue;
      }
      EXPECT_EQ(aStream.Tell(), 0u) << n;
      EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_NONE) << n;
    }
  }
}

TEST_F(GraphicStreamTest, AnAnimatedStreamUnderTheAllocationSweepReadsWholeOrNothing) {
  // In this test Read means this lambda and hides the Read() that turns a bitmap into rows of
  // text.
  auto Read = [](Stream& s, Graphic& r) { ReadGraphic(s, r); };
  auto Write = [](Stream& s, const Graphic& r) { WriteGraphic(s, r); };
  EXPECT_GT(SweepReader<Graphic>(Written(Animated()), Read, Write, StandInCensus), 0u);
}

TEST_F(GraphicStreamTest, AGraphicOfANativeWindowsMetafileGoesAsAPlaceableFileAndComesBack) {
  GDIMetaFile aNative = RedHalf();
  // Gives the metafile a native Windows form, and with it the graphic made from it is of kind
  // GRAPHIC_WINMETAFILE and not GRAPHIC_GDIMETAFILE.
  aNative.EnsureNativeMetaFile();
  ASSERT_TRUE(aNative.HasNativeMetaFile());
  const Graphic aGraphic(aNative);
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_WINMETAFILE);
  const Bytes aBytes = Written(aGraphic);
  // Guards the range of four bytes taken in the next line.
  ASSERT_GE(aBytes.size(), 4u);
  EXPECT_EQ(GoldenBytes().U32(PLACEABLE_WMF_KEY).Get(), Bytes(aBytes.begin(), aBytes.begin() + 4));
  // No BMP: the reader falls back to the metafile reader, which takes the placeable file.
  Graphic aBack;
  ASSERT_TRUE(ReadFrom(aBytes, aBack));
  EXPECT_EQ(aBack.GetGraphicType(), GRAPHIC_WINMETAFILE);
  EXPECT_EQ(aBack.GetPrefSize(), aGraphic.GetPrefSize());
  Graphic aAgain;
  ASSERT_TRUE(ReadFrom(Written(aBack), aAgain));
  // Compares what is written after the first read with what is written after the second, and does
  // not ask that either equals aBytes.
  EXPECT_EQ(Written(aAgain), Written(aBack));

  // Converted, the native form holds the library's actions instead.
  MemoryStream aConverted;
  // The flag asks for the conversion. The first number of the native form is the kind, so it is
  // read on its own and the stream rewound before the real read.
  ASSERT_TRUE(aGraphic.WriteNative(aConverted, true));
  aConverted.Seek(0);
  uint32_t nKind = 0;
  aConverted >> nKind;
  EXPECT_EQ(nKind, uint32_t{GRAPHIC_GDIMETAFILE});
  aConverted.Seek(0);
  Graphic aActions;
  ASSERT_TRUE(aActions.ReadNative(aConverted, false));
  EXPECT_EQ(aActions.GetGraphicType(), GRAPHIC_GDIMETAFILE);
  EXPECT_EQ(Drawn(aActions), Drawn(MetaFile()));
  MemoryStream aKept;
  // Without the conversion the same graphic keeps its Windows kind in the header.
  ASSERT_TRUE(aGraphic.WriteNative(aKept, false));
  aKept.Seek(0);
  aKept >> nKind;
  EXPECT_EQ(nKind, uint32_t{GRAPHIC_WINMETAFILE});
}

// ---- The native form ---------------------------------------------------------------------------

GoldenBytes Header(uint32_t nKind, uint32_t nLength, int32_t nWidth, int32_t nHeight,
                   uint32_t nUnit = MAP_PIXEL) {
  // Eleven numbers of 32 bits, 44 bytes in all: kind, length of the data, width, height, map unit,
  // then four ones and two zeros as a plain map mode gives them. The length counts only what
  // follows the header.
  return GoldenBytes()
      .U32(nKind)
      .U32(nLength)
      .Pt(nWidth, nHeight)
      .U32(nUnit)
      .Pt(1, 1)
      .Pt(1, 1)
      .Pt(0, 0);
}

TEST_F(GraphicStreamTest, TheNativeFormIsAHeaderBeforeTheStream) {
  const Graphic aGraphic = ByColor();
  const Bytes aStreamed = Written(aGraphic);
  MemoryStream aNative;
  aNative.Seek(aNative.Tell());
  ASSERT_TRUE(aGraphic.WriteNative(aNative, false));
  // Kind 1 is a bitmap, 3 x 2 is its preferred size in pixels, and the data behind the header is
  // exactly what WriteGraphic() produces.
  GoldenBytes aExpected = Header(1, static_cast<uint32_t>(aStreamed.size()), 3, 2);
  aExpected.Raw(aStreamed);
  EXPECT_EQ(BytesOf(aNative), aExpected.Get());

  aNative.Seek(0);
  Graphic aBack;
  ASSERT_TRUE(aBack.ReadNative(aNative, false));
  EXPECT_EQ(aBack.GetGraphicType(), GRAPHIC_BITMAP);
  EXPECT_EQ(Drawn(aBack), Drawn(aGraphic));
  // Neither nothing nor the placeholder has a native form.
  Graphic aDefault;
  aDefault.SetDefaultType();
  MemoryStream aNone;
  EXPECT_FALSE(Graphic().WriteNative(aNone, false));
  EXPECT_FALSE(aDefault.WriteNative(aNone, false));
  // Both refusals come before the header is written, so the stream stays empty.
  EXPECT_EQ(aNone.GetEnd(), 0u);
}

TEST_F(GraphicStreamTest, NativeHeadersOfOtherByteOrderRawDataAndThePlaceholderRead) {
  const Bytes aStreamed = Written(Opaque());
  GoldenBytes aSwapped;
  // The eleven header numbers again, highest byte first, so that kind 1 is 00 00 00 01 and the
  // reader has to find out the order by itself; 10 is the value of MAP_PIXEL.
  for (uint32_t n :
       {1u, static_cast<uint32_t>(aStreamed.size()), 3u, 2u, 10u, 1u, 1u, 1u, 1u, 0u, 0u})
    aSwapped.U8(static_cast<uint8_t>(n >> 24))
        .U8(static_cast<uint8_t>(n >> 16))
        .U8(static_cast<uint8_t>(n >> 8))
        .U8(static_cast<uint8_t>(n));
  // Only the header is turned round. The graphic stream behind it stays little endian, as
  // WriteGraphic() writes it whatever the format of the stream.
  aSwapped.Raw(aStreamed);
  Graphic aBig;
  MemoryStream aBigStream(aSwapped.Get().data(), aSwapped.Size());
  ASSERT_TRUE(aBig.ReadNative(aBigStream, false));
  EXPECT_EQ(Drawn(aBig), Drawn(Opaque()));

  // Raw data of kind 5 is kept as it is and written back as it was; the placeholder's data is
  // skipped, so that what follows it is read in step.
  GoldenBytes aRaw = Header(5, 3, 7, 8, MAP_MM);
  aRaw.Raw({1, 2, 3});
  GoldenBytes aBoth = aRaw;
  // The raw graphic takes 44 + 3 = 47 bytes and the placeholder 44 + 2 = 46, so the byte 0x5A lies
  // at offset 93, and only a reader that skips the two nines arrives there.
  aBoth.Append(Header(7, 2, 0, 0)).Raw({9, 9}).U8(0x5A);
  MemoryStream aIn(aBoth.Get().data(), aBoth.Size());
  Graphic aData;
  ASSERT_TRUE(aData.ReadNative(aIn, false));
  EXPECT_EQ(aData.GetGraphicType(), 5);
  EXPECT_EQ(aData.GetPrefSize(), Size(7, 8));
  EXPECT_EQ(aData.GetPrefMapMode().GetMapUnit(), MAP_MM);
  MemoryStream aOut;
  ASSERT_TRUE(aData.WriteNative(aOut, false));
  // The whole block is compared, header included, so size and unit must survive along with the
  // three bytes.
  EXPECT_EQ(BytesOf(aOut), aRaw.Get());
  Graphic aDefault;
  ASSERT_TRUE(aDefault.ReadNative(aIn, false));
  EXPECT_EQ(aDefault.GetGraphicType(), GRAPHIC_DEFAULT);
  uint8_t nNext = 0;
  aIn >> nNext;
  EXPECT_EQ(nNext, 0x5A);
}

TEST_F(GraphicStreamTest, HostileNativeHeadersAreRefusedBeforeAnythingIsMade) {
  struct Case {
    const char* pName;
    GoldenBytes aBytes;
  };
  // The short header lacks one byte of its 44. The length 0xFFFFFFF0 is chosen to overflow: added
  // to 44 in 32 bits it gives 28, which would seem to fit into the stream of 46 bytes.
  const Case aCases[] = {
      {"short header", Header(1, 0, 1, 1).Prefix(43)},
      {"kind above 7", Header(9, 0, 1, 1)},
      {"length past the end", Header(5, 0xFFFFFFF0, 1, 1).Raw({1, 2})},
      {"placeholder longer than the stream", Header(7, 5, 0, 0).Raw({1})},
      {"unit beyond the units", Header(4, 0, 1, 1, 99)},
      {"bitmap stream cut", Header(1, 2, 1, 1).Raw({'B', 'M'})},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // Counted before aGraphic is made but compared while it still lives, so a refused read must
    // also have let go of the picture the graphic held before.
    const auto aBefore = StandInCensus();
    MemoryStream aStream(c.aBytes.Get().data(), c.aBytes.Size());
    Graphic aGraphic(Opaque());
    EXPECT_FALSE(aGraphic.ReadNative(aStream, false));
    EXPECT_EQ(aStream.GetError(), ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aStream.Tell(), 0u);
    // No buffer for the raw data may remain, whichever check refused the header.
    EXPECT_EQ(aGraphic.GetImpl()->pNativeData, nullptr);
    EXPECT_FALSE(aGraphic.IsSwappedOut());
    MemoryStream aLinked(c.aBytes.Get().data(), c.aBytes.Size());
    Graphic aLink;
    // Linked, the header alone is read: only a broken header is refused.
    if (std::string(c.pName) != "bitmap stream cut") {
      EXPECT_FALSE(aLink.ReadNative(aLinked, true));
    }
    EXPECT_EQ(StandInCensus(), aBefore);
  }
}

TEST_F(GraphicStreamTest, TheNativeFormUnderTheAllocationSweepReadsWholeOrNothing) {
  auto Read = [](Stream& s, Graphic& r) { (void)r.ReadNative(s, false); };
  auto Write = [](Stream& s, const Graphic& r) { (void)r.WriteNative(s, false); };
  // A mask and an animation send the failures through the nested bitmaps; the raw block further
  // down takes the path that merely keeps bytes.
  for (Graphic (*pMake)() : {&ByMask, &Animated}) {
    MemoryStream aNative;
    ASSERT_TRUE(pMake().WriteNative(aNative, false));
    EXPECT_GT(SweepReader<Graphic>(BytesOf(aNative), Read, Write, StandInCensus), 0u);
  }
  const GoldenBytes aRaw = Header(6, 4, 1, 1).Raw({1, 2, 3, 4});
  EXPECT_GT(SweepReader<Graphic>(aRaw.Get(), Read, Write, StandInCensus), 0u);
}

// ---- Swapping ----------------------------------------------------------------------------------

TEST_F(GraphicStreamTest, ASwappedOutGraphicKeepsItsSizeAndDrawsTheSameWhenSwappedIn) {
  for (const RoundTrip& c : kEveryKind) {
    SCOPED_TRACE(c.pName);
    const Graphic aOriginal = c.pMake();
    Graphic aGraphic = c.pMake();
    // A second graphic on the same data: swapping the first one out must not take the picture away
    // from this one, as the last drawing below checks.
    const Graphic aSharing(aGraphic);
    const Rows aBefore = Drawn(aGraphic);
    ASSERT_TRUE(aGraphic.SwapOut());
    // Already out, so there is nothing to do and the answer is false; SwapIn() answers likewise
    // once the graphic is in.
    EXPECT_FALSE(aGraphic.SwapOut());
    const String aFile = aGraphic.GetSwapFileName();
    ASSERT_FALSE(aFile.IsEmpty());
    EXPECT_TRUE(FileExists(aFile));
    // A temporary file of the machine's, its owner's alone (the host's name may differ in case).
    const std::string aName = aFile.GetStr();
    // A test for the beginning of the name. The prefix has 8 characters, so substr(8) below is the
    // bare file name.
    ASSERT_EQ(aName.rfind("C:\\TEMP\\", 0), 0u) << aName;
    std::filesystem::path aHost;
    // The directory is searched without regard to case. If no entry matches, aHost stays empty and
    // the lstat() below fails the test.
    for (const auto& rEntry : std::filesystem::directory_iterator(Machine().Root() / "c" / "TEMP"))
      if (String(rEntry.path().filename().c_str())
              .EqualsIgnoreCase(String(aName.substr(8).c_str())))
        aHost = rEntry.path();
    struct stat aStat {};
    ASSERT_EQ(::lstat(aHost.c_str(), &aStat), 0) << aName;
    // The mask 07777 takes in the set-id and sticky bits too, so nothing but reading and writing
    // by the owner may be set.
    EXPECT_EQ(aStat.st_mode & 07777, 0600u);
    EXPECT_TRUE(aGraphic.IsSwappedOut());
    EXPECT_EQ(aGraphic.GetGraphicType(), aOriginal.GetGraphicType());
    // A swapped out graphic draws nothing, which leaves the device wholly yellow.
    EXPECT_EQ(Drawn(aGraphic), Rows({"YYYY", "YYYY"}));
    MemoryStream aStream;
    WriteGraphic(aStream, aGraphic);
    // Writing does not swap the graphic in by itself: it sets the error and leaves the stream
    // empty, so callers must call SwapIn() first.
    EXPECT_EQ(aStream.GetError(), ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aStream.GetEnd(), 0u);
    ASSERT_TRUE(aGraphic.SwapIn());
    EXPECT_FALSE(aGraphic.IsSwappedOut());
    EXPECT_EQ(Drawn(aGraphic), aBefore);
    EXPECT_EQ(Drawn(aSharing), aBefore);
    // The swap file belongs to the graphic and goes once its data is back in memory.
    EXPECT_FALSE(FileExists(aFile));
    EXPECT_FALSE(aGraphic.SwapIn());
  }
}

TEST_F(GraphicStreamTest, ALinkedReadLeavesTheDataInAFileUntilItIsSwappedIn) {
  MemoryStream aNative;
  // Three bytes before and three behind the graphic, to show that a linked read starts at the
  // current position and stops at the end of the data.
  aNative.Write("pad", 3);
  ASSERT_TRUE(ByMask().WriteNative(aNative, false));
  aNative.Write("end", 3);
  aNative.Seek(3);
  Graphic aGraphic;
  ASSERT_TRUE(aGraphic.ReadNative(aNative, true));
  EXPECT_TRUE(aGraphic.IsSwappedOut());
  EXPECT_EQ(aNative.Tell(), aNative.GetEnd() - 3);
  // Known from the header alone, since the data itself has not been read into a picture yet.
  EXPECT_EQ(aGraphic.GetPrefSize(), Size(3, 2));
  const String aFile = aGraphic.GetSwapFileName();
  EXPECT_TRUE(FileExists(aFile));
  ASSERT_TRUE(aGraphic.SwapIn());
  EXPECT_EQ(Drawn(aGraphic), Drawn(ByMask()));
  EXPECT_FALSE(FileExists(aFile));

  // A graphic linked to its file goes back there and swaps out without a copy.
  FileStatus aStatus;
  ASSERT_FALSE(aFile.IsEmpty());
  {
    // Takes over the name of the swap file just removed. The block closes the file, so its
    // contents are written out before the graphic reads from it.
    FileStream aLinkFile(aFile, STREAM_READWRITE | STREAM_TRUNC);
    aLinkFile.Write(aNative.GetBuffer(), aNative.GetEnd());
  }
  Graphic aLinked;
  // The offset 3 skips "pad": the link points to the header of the native form within the file.
  aLinked.SetLink(aFile, 3);
  ASSERT_TRUE(aLinked.SwapOut());
  aLinked = Graphic();
  aLinked.SetLink(aFile, 3);
  FileStream aIn(aFile, STREAM_READ);
  aIn.Seek(3);
  ASSERT_TRUE(aLinked.ReadNative(aIn, true));
  // The link already says where the data lies, so no swap file is made, unlike the linked read
  // above.
  EXPECT_TRUE(aLinked.GetSwapFileName().IsEmpty());
  ASSERT_TRUE(aLinked.SwapIn());
  EXPECT_EQ(Drawn(aLinked), Drawn(ByMask()));
  // Swapping in deletes a swap file but must leave a linked file alone, so the test removes it
  // itself.
  EXPECT_TRUE(GetFileStatus(aFile, aStatus));
  (void)RemoveFile(aFile);
}

// ---- The clipboard -----------------------------------------------------------------------------

// A clipboard of one format of each kind, as the application layer's answers it.
class FakeClipboard final : public GraphicClipboard, public GraphicDragFormats {
 public:
  // Answers the same number for whatever name is asked for and keeps the name for the test to
  // compare.
  uint32_t RegisterFormat(const String& rName) override {
    aRegistered = rName.GetStr();
    return 0xC123;
  }
  // A format counts as present when its member holds something: the private block under 0xC123,
  // the bitmap under 2, the metafile under 3.
  bool HasFormat(uint32_t nId) override {
    return (nId == 0xC123 && !aData.empty()) || (nId == 2 && !aBitmap.IsEmpty()) ||
           (nId == 3 && pMtf);
  }
  uint32_t GetDataLength(uint32_t nId) override {
    return nId == 0xC123 ? static_cast<uint32_t>(aData.size()) : 0;
  }
  bool GetData(void* pBuffer, uint32_t nLen, uint32_t nId) override {
    if (nId != 0xC123) return false;
    // Copies no more than the smaller of the two lengths, so neither the caller's buffer nor the
    // stored block is overrun.
    std::copy(aData.begin(), aData.begin() + std::min<size_t>(nLen, aData.size()),
              static_cast<uint8_t*>(pBuffer));
    return true;
  }
  bool SetData(const void* pData, uint32_t nLen, uint32_t nId) override {
    if (nId != 0xC123) return false;
    const auto* p = static_cast<const uint8_t*>(pData);
    aData.assign(p, p + nLen);
    return true;
  }
  bool SetBitmap(const Bitmap& rBitmap) override {
    aBitmap = rBitmap;
    return true;
  }
  Bitmap GetBitmap() override { return aBitmap; }
  bool SetGDIMetaFile(const GDIMetaFile& rMtf) override {
    pMtf = std::make_unique<GDIMetaFile>(rMtf);
    return true;
  }
  bool GetGDIMetaFile(GDIMetaFile& rMtf) override {
    if (!pMtf) return false;
    rMtf = *pMtf;
    return true;
  }
  // Only item 1 of a drag holds anything, and it has the same formats as the clipboard.
  bool HasFormat(uint16_t nItem, uint32_t nId) override { return nItem == 1 && HasFormat(nId); }

  std::string aRegistered;
  Bytes aData;
  Bitmap aBitmap;
  std::unique_ptr<GDIMetaFile> pMtf;
};

class GraphicExchangeTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // One object plays both parts, the clipboard and the formats of a drag.
    SetGraphicExchange(&aClipboard, &aClipboard);
  }
  void TearDown() override {
    // The order matters: first the exchange forgets the object, then the object goes with its
    // bitmap and metafile, and last the fixture below is taken down. Left to the destructor, the
    // object would outlive that last step.
    SetGraphicExchange(nullptr, nullptr);
    pClipboard.reset();
    PictureTest::TearDown();
  }
  // Its values go before the library ends.
  std::unique_ptr<FakeClipboard> pClipboard = std::make_unique<FakeClipboard>();
  // Must be declared after pClipboard, which it is bound to, and is not to be used once TearDown()
  // has reset that pointer.
  FakeClipboard& aClipboard = *pClipboard;
};

TEST_F(GraphicExchangeTest, TransparentAndAnimatedBitmapsGoAsTheGraphicStream) {
  EXPECT_FALSE(Graphic::HasClipboardFormat());
  for (Graphic (*pMake)() : {&ByMask, &Animated}) {
    const Graphic aGraphic = pMake();
    ASSERT_TRUE(aGraphic.Copy());
    EXPECT_EQ(aClipboard.aRegistered, "KNXB (Kenvira Bitmap/Animation)");
    // The private format carries the plain graphic stream, without a header of the native form
    // before it.
    EXPECT_EQ(aClipboard.aData, Written(aGraphic));
    EXPECT_TRUE(Graphic::HasClipboardFormat());
    EXPECT_TRUE(Graphic::HasDragFormat(1));
    EXPECT_FALSE(Graphic::HasDragFormat(0));
    Graphic aPasted;
    ASSERT_TRUE(aPasted.Paste());
    EXPECT_EQ(aPasted.IsAnimated(), aGraphic.IsAnimated());
    EXPECT_EQ(Drawn(aPasted), Drawn(aGraphic));
  }
}

TEST_F(GraphicExchangeTest, OpaqueBitmapsAndMetafilesGoInTheirOwnFormats) {
  ASSERT_TRUE(Opaque().Copy());
  // An opaque picture needs no private block, so other formats are enough for it and HasFormat()
  // denies 0xC123.
  EXPECT_TRUE(aClipboard.aData.empty());
  EXPECT_EQ(Read(aClipboard.aBitmap), Rows({"RKG", "BKM"}));
  // Pasting a bitmap into an animated graphic leaves a plain bitmap graphic.
  Graphic aGraphic = Animated();
  ASSERT_TRUE(aGraphic.Paste());
  EXPECT_FALSE(aGraphic.IsAnimated());
  EXPECT_EQ(Drawn(aGraphic), Drawn(Opaque()));

  ASSERT_TRUE(MetaFile().Copy());
  // The fake clipboard does not drop the earlier bitmap when the metafile is set, so pasting has
  // to prefer the metafile.
  ASSERT_TRUE(aGraphic.Paste());
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_GDIMETAFILE);
  EXPECT_EQ(Drawn(aGraphic), Drawn(MetaFile()));

  Graphic aDefault;
  aDefault.SetDefaultType();
  EXPECT_FALSE(aDefault.Copy());
  EXPECT_FALSE(Graphic().Copy());
}

TEST_F(GraphicExchangeTest, APrivateBlockThatIsNoGraphicPastesNothing) {
  // Not empty, so the format is reported as present and Paste() does call the reader. The two
  // letters look like a BMP, but the rest is too short for its header, and the old picture is gone
  // all the same.
  aClipboard.aData = {'B', 'M', 1, 2, 3};
  Graphic aGraphic(Opaque());
  EXPECT_FALSE(aGraphic.Paste());
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_NONE);
}

}  // namespace
