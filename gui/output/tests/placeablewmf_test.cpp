// The native metafile a metafile holds in place of actions, and its placeable file form: the
// header written byte for byte, read back into the same map mode and size, and every kind of
// bad file refused without touching the metafile.
#include <gtest/gtest.h>

#include "allocationsweep.h"
#include "goldenbytes.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "output/windowsmetafile.h"
#include "outputfixture.h"
#include "standincensus.h"
#include "wmffixture.h"

namespace {

using namespace wmftest;

class PlaceableTest : public outtest::MachineTest {};

// A metafile that holds a native metafile of one line.
uint16_t LineMetaFile() {
  // The caller owns the returned handle: it either deletes it, as LineWords does, or hands it to a
  // GDIMetaFile through SetMetaFileHandle.
  return Recorded([](win16::HDC h) {
    win16::MoveToEx(h, 1, 2, nullptr);
    win16::LineTo(h, 30, 20);
  });
}

Words LineWords() {
  const uint16_t hMetaFile = LineMetaFile();
  const Words aWords = WordsOf(hMetaFile);
  win16::DeleteMetaFile(hMetaFile);
  return aWords;
}

// Builds the expected 22-byte header independently of the writer: key, zero handle, box, units per
// inch, reserved zeros and checksum. Signed corners go out as their 16-bit patterns, so -5 becomes
// 0xFFFB.
GoldenBytes Header(int16_t nLeft, int16_t nTop, int16_t nRight, int16_t nBottom,
                   uint16_t nUnitsPerInch) {
  const uint16_t aWords[10] = {0xCDD7,
                               0x9AC6,
                               0,
                               static_cast<uint16_t>(nLeft),
                               static_cast<uint16_t>(nTop),
                               static_cast<uint16_t>(nRight),
                               static_cast<uint16_t>(nBottom),
                               nUnitsPerInch,
                               0,
                               0};
  GoldenBytes a;
  // The checksum is the XOR of the ten words before it, so it starts at 0 and is appended last as
  // the eleventh.
  uint16_t nSum = 0;
  for (uint16_t w : aWords) {
    a.U16(w);
    nSum ^= w;
  }
  return a.U16(nSum);
}

TEST_F(PlaceableTest, WrittenAsHeaderAndMetaFileAndReadBackIntoTheSameUnits) {
  struct Case {
    MapUnit eUnit;
    uint16_t nUnitsPerInch;
    MapMode aBack;
  };
  // 2540 units per inch are hundredths of a millimetre, yet they come back as inches scaled by
  // 1/2540; only the 1000 units return as the unit they were written from.
  MapMode aInch2540(MAP_INCH);
  aInch2540.SetScaleX(Fraction(1, 2540));
  aInch2540.SetScaleY(Fraction(1, 2540));
  const Case aCases[] = {
      {MAP_1000TH_INCH, 1000, MapMode(MAP_1000TH_INCH)},
      {MAP_100TH_MM, 2540, aInch2540},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nUnitsPerInch);
    GDIMetaFile aMtf;
    const uint16_t hMetaFile = LineMetaFile();
    const Words aWords = WordsOf(hMetaFile);
    SetMetaFileHandle(aMtf, hMetaFile);
    aMtf.SetPrefSize(Size(300, 200));
    aMtf.SetPrefMapMode(MapMode(c.eUnit));
    MemoryStream aStream;
    // The file form is little-endian whatever the stream is set to. A writer that relied on the
    // stream's setting would swap the words here, and one that changed it without restoring it
    // would fail the check after the write.
    aStream.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
    WriteMetaFile(aStream, aMtf);
    EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
    ASSERT_FALSE(aStream.HasError());
    const GoldenBytes aExpected = Header(0, 0, 300, 200, c.nUnitsPerInch).Raw(BytesOf(aWords));
    EXPECT_EQ(std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd()),
              aExpected.Get());
    // The handle is still the metafile after it was written.
    EXPECT_EQ(WordsOf(GetMetaFileHandle(aMtf)), aWords);

    // The stream is still big-endian here, so the reader has to choose the byte order itself as
    // well.
    aStream.Seek(0);
    GDIMetaFile aRead;
    ReadMetaFile(aStream, aRead);
    ASSERT_FALSE(aStream.HasError());
    ASSERT_TRUE(HasMetaFileHandle(aRead));
    EXPECT_EQ(WordsOf(GetMetaFileHandle(aRead)), aWords);
    EXPECT_TRUE(aRead.GetPrefMapMode() == c.aBack);
    EXPECT_EQ(aRead.GetPrefSize(), Size(300, 200));
    EXPECT_EQ(aStream.Tell(), aStream.GetEnd());
  }
}

TEST_F(PlaceableTest, ChecksumMakesTheHeaderWordsCancel) {
  GDIMetaFile aMtf;
  SetMetaFileHandle(aMtf, LineMetaFile());
  aMtf.SetPrefSize(Size(-5, 12345));
  aMtf.SetPrefMapMode(MapMode(MAP_TWIP));
  MemoryStream aStream;
  ASSERT_TRUE(WriteWindowsMetaFile(aMtf, aStream));
  // The eleventh word equals the XOR of the ten before it, and a value XORed with itself is 0, so
  // the whole header must cancel.
  uint16_t nAll = 0;
  for (uint32_t i = 0; i < PLACEABLE_WMF_HEADER_LEN; i += 2)
    nAll ^= static_cast<uint16_t>(aStream.GetBuffer()[i] | (aStream.GetBuffer()[i + 1] << 8));
  EXPECT_EQ(nAll, 0);
}

// The box's corners are signed 16-bit numbers; their difference is not, and spans up to 65535
// units either way.
TEST_F(PlaceableTest, BoundingBoxGivesTheSizeAsTheDifferenceOfItsCorners) {
  const Words aMeta = LineWords();
  struct Case {
    int16_t nLeft, nTop, nRight, nBottom;
    Size aSize;
  };
  // The sizes are right minus left and bottom minus top with the sign kept: 100 - 200 gives -100.
  // 32767 - (-32768) gives 65535, which 16-bit arithmetic would wrap to -1, so the subtraction
  // needs a wider type.
  const Case aCases[] = {
      {200, 0, 100, 50, Size(-100, 50)},
      {-32768, -10, 32767, 10, Size(65535, 20)},
      {-20000, 30000, 20000, -10000, Size(40000, -40000)},
      {32767, 0, -32768, 0, Size(-65535, 0)},
  };
  for (const Case& c : aCases) {
    const GoldenBytes aFile =
        Header(c.nLeft, c.nTop, c.nRight, c.nBottom, 1440).Raw(BytesOf(aMeta));
    MemoryStream aStream(aFile.Get().data(), static_cast<uint32_t>(aFile.Get().size()));
    GDIMetaFile aMtf;
    ASSERT_TRUE(ReadWindowsMetaFile(aMtf, aStream));
    EXPECT_EQ(aMtf.GetPrefSize(), c.aSize);
  }
}

// A size past the signed 16 bits of one corner takes both corners, and reads back whole.
TEST_F(PlaceableTest, ALargeSizeIsWrittenAcrossBothCornersOfTheBox) {
  const Words aMeta = LineWords();
  struct Case {
    Size aSize;
    int16_t nLeft, nTop, nRight, nBottom;
  };
  // A size that fits a signed 16-bit corner keeps left and top at 0. Beyond that the box straddles
  // zero: 40000 runs from -20000 to 20000, and -40000 from 19999 to -20001, since -20001 - 19999 =
  // -40000. A width of 65535 takes the full range from -32768 to 32767.
  const Case aCases[] = {
      {Size(32767, -32768), 0, 0, 32767, -32768},
      {Size(40000, -40000), -20000, 19999, 20000, -20001},
      {Size(65535, 32768), -32768, -16384, 32767, 16384},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.aSize.Width());
    GDIMetaFile aMtf;
    SetMetaFileHandle(aMtf, LineMetaFile());
    aMtf.SetPrefSize(c.aSize);
    aMtf.SetPrefMapMode(MapMode(MAP_1000TH_INCH));
    MemoryStream aStream;
    ASSERT_TRUE(WriteWindowsMetaFile(aMtf, aStream));
    const GoldenBytes aExpected =
        Header(c.nLeft, c.nTop, c.nRight, c.nBottom, 1000).Raw(BytesOf(aMeta));
    EXPECT_EQ(std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd()),
              aExpected.Get());
    aStream.Seek(0);
    GDIMetaFile aRead;
    ASSERT_TRUE(ReadWindowsMetaFile(aRead, aStream));
    EXPECT_EQ(aRead.GetPrefSize(), c.aSize);
  }
}

TEST_F(PlaceableTest, BadFilesLeaveTheMetaFileAndTheStreamAsTheyWere) {
  const Words aMeta = LineWords();
  const std::vector<uint8_t> aGood = Header(0, 0, 10, 10, 1000).Raw(BytesOf(aMeta)).Get();
  // Damages a fresh copy of the good file, so the cases stay independent. Offsets from 22 on lie
  // in the metafile's own header, which follows the placeable one.
  auto Changed = [&](size_t nAt, uint8_t nByte) {
    std::vector<uint8_t> a = aGood;
    a[nAt] = nByte;
    return a;
  };
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;
    uint32_t nError;
  };
  // Cut at 21, the placeable header lacks one byte; at 30, only 8 of the metafile header's 18
  // bytes follow it. Offset 22 + 6 is the low byte of the metafile's size in words, and 8 is less
  // than the 9 words of its header. Offset 22 + 9 is the top byte of that size, so 0x40 claims
  // over a billion words. Offset 22 + 2 is the header size, which must be 9.
  const Case aCases[] = {
      {"wrong key", Changed(0, 0xD6), ERRCODE_IO_WRONGFORMAT},
      {"header cut", std::vector<uint8_t>(aGood.begin(), aGood.begin() + 21),
       ERRCODE_IO_WRONGFORMAT},
      {"no metafile header", std::vector<uint8_t>(aGood.begin(), aGood.begin() + 30),
       ERRCODE_IO_WRONGFORMAT},
      {"metafile cut", std::vector<uint8_t>(aGood.begin(), aGood.end() - 2),
       ERRCODE_IO_WRONGFORMAT},
      {"size below the header", Changed(22 + 6, 8), ERRCODE_IO_WRONGFORMAT},
      {"size past the end", Changed(22 + 9, 0x40), ERRCODE_IO_WRONGFORMAT},
      {"no units per inch",
       [&] {
         std::vector<uint8_t> a = Changed(14, 0);
         a[15] = 0;
         return a;
       }(),
       ERRCODE_IO_WRONGFORMAT},
      {"not a metafile", Changed(22 + 2, 7), ERRCODE_IO_WRONGFORMAT},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // Three bytes in front make the file start at position 3, so a reader that went back to 0
    // instead of to its starting point would be caught.
    std::vector<uint8_t> aPadded(3, 0xEE);
    aPadded.insert(aPadded.end(), c.aBytes.begin(), c.aBytes.end());
    MemoryStream aStream(aPadded.data(), static_cast<uint32_t>(aPadded.size()));
    aStream.Seek(3);
    GDIMetaFile aMtf;
    // One action and a size of 7 x 8 mark the target, so a read that cleared it or set the size
    // before failing would show.
    aMtf.AddAction(new MetaLineAction(Point(1, 1), Point(2, 2)));
    aMtf.SetPrefSize(Size(7, 8));
    EXPECT_FALSE(ReadWindowsMetaFile(aMtf, aStream));
    EXPECT_EQ(aStream.GetError(), c.nError);
    EXPECT_EQ(aStream.Tell(), 3u);
    EXPECT_EQ(aMtf.GetActionCount(), 1u);
    EXPECT_FALSE(HasMetaFileHandle(aMtf));
    EXPECT_EQ(aMtf.GetPrefSize(), Size(7, 8));

    // Through the stream reader: neither "KNGDI" nor placeable.
    aStream.ResetError();
    aStream.Seek(3);
    ReadMetaFile(aStream, aMtf);
    EXPECT_EQ(aStream.GetError(), ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aStream.Tell(), 3u);
    EXPECT_EQ(aMtf.GetActionCount(), 1u);
  }
  // An error the stream had stays.
  MemoryStream aStream(aGood.data(), 4);
  // Four bytes are also too short for a header, yet the earlier error must not be replaced by
  // ERRCODE_IO_WRONGFORMAT.
  aStream.SetError(ERRCODE_IO_CANTREAD);
  GDIMetaFile aMtf;
  EXPECT_FALSE(ReadWindowsMetaFile(aMtf, aStream));
  EXPECT_EQ(aStream.GetError(), ERRCODE_IO_CANTREAD);
}

// Under the allocation-failure sweep a placeable file reads whole or not at all, and a failure
// leaves neither memory nor a metafile behind.
TEST_F(PlaceableTest, EveryAllocationThatFailsFailsTheReadCleanly) {
  const std::vector<uint8_t> aFile = Header(0, 0, 30, 20, 1000).Raw(BytesOf(LineWords())).Get();
  auto Read = [](Stream& s, GDIMetaFile& r) { ReadMetaFile(s, r); };
  auto Write = [](Stream& s, const GDIMetaFile& r) { WriteMetaFile(s, r); };
  EXPECT_GT(SweepReader<GDIMetaFile>(aFile, Read, Write, StandInCensus), 0u);
}

TEST_F(PlaceableTest, WritingWithoutNativeMetaFileFails) {
  GDIMetaFile aMtf;
  MemoryStream aStream;
  EXPECT_FALSE(WriteWindowsMetaFile(aMtf, aStream));
  // The refusal must come before the first byte, so that the stream is not left with half a
  // header.
  EXPECT_EQ(aStream.GetEnd(), 0u);
}

TEST_F(PlaceableTest, CopiesShareTheHandleAndTheLastDeletesIt) {
  const uint16_t hMetaFile = LineMetaFile();
  {
    GDIMetaFile aFirst;
    aFirst.AddAction(new MetaLineAction(Point(1, 1), Point(2, 2)));
    SetMetaFileHandle(aFirst, hMetaFile);
    EXPECT_EQ(aFirst.GetActionCount(), 0u) << "the handle takes the actions' place";
    GDIMetaFile aSecond(aFirst);
    GDIMetaFile aThird;
    aThird = aSecond;
    EXPECT_EQ(GetMetaFileHandle(aThird), hMetaFile);
    // The holders let go one at a time, by Clear and by assignment of an empty metafile; aThird,
    // itself a copy of a copy, must still keep the handle alive.
    aFirst.Clear();
    EXPECT_FALSE(HasMetaFileHandle(aFirst));
    aSecond = GDIMetaFile();
    EXPECT_FALSE(RecordsOf(GetMetaFileHandle(aThird)).empty()) << "still alive";
  }
  // DeleteMetaFile fails on a handle that no longer exists, so false here shows that the end of
  // the block, which destroyed aThird, has deleted it already.
  EXPECT_FALSE(win16::DeleteMetaFile(hMetaFile)) << "deleted with the last holder";
}

TEST_F(PlaceableTest, NativeFormGoesAndComesBackAsActionsIn100thMm) {
  GDIMetaFile aMtf;
  aMtf.SetPrefSize(Size(40, 20));
  aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
  aMtf.AddAction(new MetaLineAction(Point(0, 0), Point(39, 19)));
  aMtf.EnsureNativeMetaFile();
  ASSERT_TRUE(HasMetaFileHandle(aMtf));
  EXPECT_EQ(aMtf.GetActionCount(), 0u);
  const uint16_t hFirst = GetMetaFileHandle(aMtf);
  // The actions are gone by now, so a second recording would have nothing to draw from.
  aMtf.EnsureNativeMetaFile();
  EXPECT_EQ(GetMetaFileHandle(aMtf), hFirst) << "one that has a native metafile keeps it";

  // Pixels become hundredths of a millimetre by 2540 / 96: 40 gives 1058.3 and 20 gives 529.2,
  // rounded to 1058 and 529.
  ImportMetaFileHandle(aMtf);
  EXPECT_FALSE(HasMetaFileHandle(aMtf));
  EXPECT_EQ(aMtf.GetPrefMapMode().GetMapUnit(), MAP_100TH_MM);
  // 40 x 20 pixels at 96 per inch.
  EXPECT_EQ(aMtf.GetPrefSize(), Size(1058, 529));
  // The line is looked up by type, so the test does not depend on its index among the imported
  // actions.
  const MetaLineAction* pLine = nullptr;
  for (uint32_t i = 0; i < aMtf.GetActionCount(); ++i)
    if (aMtf.GetAction(i)->GetType() == META_LINE_ACTION)
      pLine = static_cast<const MetaLineAction*>(aMtf.GetAction(i));
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->aStartPoint, Point(0, 0));
  // The end point scales like the size: 39 * 2540 / 96 = 1031.9 and 19 * 2540 / 96 = 502.7,
  // rounded to 1032 and 503.
  EXPECT_EQ(pLine->aEndPoint, Point(1032, 503));
}

}  // namespace
