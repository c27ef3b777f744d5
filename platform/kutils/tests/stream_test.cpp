/*
 * Exercises reading and writing values through the stream interface, with a memory stream as the
 * store so that the exact bytes can be compared. The tests cover byte order, the saver that
 * restores it, which of several errors is kept, the end flag, seeking, and text readers given
 * lengths that the data or a String cannot satisfy. Errors and the end flag are separate states:
 * running out of data raises only the flag. The last test repeats the readers under the allocation
 * sweep.
 */
#include "kutils/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocationsweep.h"
#include "kutils/fraction.h"
#include "kutils/memorystream.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"

namespace {

// Copies everything written so far, whatever the current position, as it goes by the stream's end.
std::vector<uint8_t> Bytes(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

void WriteSample(Stream& r) {
  r << uint8_t{0xAB} << int8_t{-2} << uint16_t{0x1234} << int16_t{-2} << uint32_t{0x89ABCDEF}
    << int32_t{-3};
  r.WritePair(1, -1);
  r << String("Hi");
}

struct Sample {
  uint8_t n8;
  int8_t n8s;
  uint16_t n16;
  int16_t n16s;
  uint32_t n32;
  int32_t n32s;
  int32_t nX, nY;
  String aText;
};

// Must read in exactly the order WriteSample writes, since the bytes carry no type marks.
Sample ReadSample(Stream& r) {
  Sample a{};
  r >> a.n8 >> a.n8s >> a.n16 >> a.n16s >> a.n32 >> a.n32s;
  r.ReadPair(a.nX, a.nY);
  r >> a.aText;
  return a;
}

TEST(Stream, NumbersInBothFormats) {
  const std::vector<uint8_t> aLittle = {
      0xAB, 0xFE,                                      // bytes
      0x34, 0x12, 0xFE, 0xFF,                          // 16-bit
      0xEF, 0xCD, 0xAB, 0x89, 0xFD, 0xFF, 0xFF, 0xFF,  // 32-bit
      0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // pair
      0x02, 0x00, 'H',  'i',                           // string: length, characters
  };
  const std::vector<uint8_t> aBig = {
      0xAB, 0xFE, 0x12, 0x34, 0xFF, 0xFE, 0x89, 0xAB, 0xCD, 0xEF, 0xFF, 0xFF, 0xFF,
      0xFD, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 'H',  'i',
  };
  struct Case {
    uint16_t nFormat;
    const std::vector<uint8_t>* pBytes;
  };
  // Any format other than 0xFFFF is big-endian.
  for (const Case& c : {Case{NUMBERFORMAT_INT_LITTLEENDIAN, &aLittle},
                        Case{NUMBERFORMAT_INT_BIGENDIAN, &aBig}, Case{0x1234, &aBig}}) {
    MemoryStream aOut;
    aOut.SetNumberFormat(c.nFormat);
    WriteSample(aOut);
    EXPECT_EQ(Bytes(aOut), *c.pBytes) << c.nFormat;
    EXPECT_EQ(aOut.GetError(), ERRCODE_NONE);

    // Reading starts from the expected bytes and not from aOut, so a mistake made alike in writing
    // and reading cannot cancel out.
    MemoryStream aIn(c.pBytes->data(), static_cast<uint32_t>(c.pBytes->size()));
    aIn.SetNumberFormat(c.nFormat);
    const Sample a = ReadSample(aIn);
    EXPECT_EQ(a.n8, 0xAB);
    EXPECT_EQ(a.n8s, -2);
    EXPECT_EQ(a.n16, 0x1234);
    EXPECT_EQ(a.n16s, -2);
    EXPECT_EQ(a.n32, 0x89ABCDEFu);
    EXPECT_EQ(a.n32s, -3);
    EXPECT_EQ(a.nX, 1);
    EXPECT_EQ(a.nY, -1);
    EXPECT_EQ(a.aText, String("Hi"));
    EXPECT_EQ(aIn.GetError(), ERRCODE_NONE);
    EXPECT_EQ(aIn.Remaining(), 0u);
  }
}

TEST(Stream, FormatSaverRestoresOnEveryExit) {
  MemoryStream a;
  a.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  // The early return leaves by a different path than the fall-through, and both must run the
  // saver's destructor.
  auto write = [&](bool bEarly) {
    StreamFormatSaver aSaver(a);
    a << uint16_t{1};
    if (bEarly) return;
    a << uint16_t{2};
  };
  write(true);
  EXPECT_EQ(a.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  write(false);
  EXPECT_EQ(a.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  a << uint16_t{3};
  // The saver switches to little-endian while it lives, so the first call leaves 1 0 and the
  // second 1 0 2 0; the final 3 goes out big-endian as 0 3.
  EXPECT_EQ(Bytes(a), (std::vector<uint8_t>{1, 0, 1, 0, 2, 0, 0, 3}));
}

TEST(Stream, FirstErrorWins) {
  struct Case {
    std::vector<uint32_t> aSet;
    uint32_t nResult;
    bool bHasError;
  };
  const Case aCases[] = {
      {{}, ERRCODE_NONE, false},
      {{525}, 525, true},
      {{525, 2074}, 525, true},
      {{ERRCODE_NONE, 2321}, 2321, true},  // setting 0 clears nothing and sets nothing
      {{0x80000001}, 0x80000001, false},   // a warning is no error
      {{0x80000001, 0x80000002}, 0x80000001, false},
      // A real error replaces a warning, so that the failure shows.
      {{0x80000001, 525}, 525, true},
      {{525, 0x80000001}, 525, true},
      // Bit 30 is a flag: the code without the two top bits decides.
      {{0x40000000}, 0x40000000, false},
      {{0x40000000, 525}, 525, true},
      {{0x40000007}, 0x40000007, true},
  };
  for (const Case& c : aCases) {
    MemoryStream a;
    for (uint32_t n : c.aSet) a.SetError(n);
    EXPECT_EQ(a.GetError(), c.nResult);
    // A code counts as an error when bit 31 is clear and something remains below the two top bits:
    // 0x40000007 leaves 7, 0x40000000 leaves nothing.
    EXPECT_EQ(a.HasError(), c.bHasError) << std::hex << c.nResult;
    a.ResetError();
    EXPECT_EQ(a.GetError(), ERRCODE_NONE);
  }
}

TEST(Stream, ReadingPastTheEndSetsTheEndFlagAndLeavesTheCodeToTheReader) {
  const uint8_t aData[] = {0x01, 0x02, 0x03};
  MemoryStream a(aData, sizeof aData);
  uint16_t n16 = 0;
  // Starts as all ones, so that 3 after the read proves the missing bytes were set to zero.
  uint32_t n32 = 0xFFFFFFFF;
  a >> n16;
  EXPECT_EQ(n16, 0x0201);
  EXPECT_FALSE(a.IsEof());
  a >> n32;  // one byte left: the rest reads as zeros
  EXPECT_EQ(n32, 0x03u);
  EXPECT_TRUE(a.IsEof());
  EXPECT_FALSE(a.HasError());
  // The format reader that met the end says what went wrong.
  a.SetError(ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(a.GetError(), ERRCODE_IO_WRONGFORMAT);
  // Moving away from the end drops the end flag but not the error, which stays until ResetError.
  a.Seek(0);
  EXPECT_FALSE(a.IsEof());
  EXPECT_EQ(a.GetError(), ERRCODE_IO_WRONGFORMAT);
}

TEST(Stream, SeekToTheEnd) {
  MemoryStream a;
  a << uint32_t{1} << uint32_t{2};
  EXPECT_EQ(a.Seek(2), 2u);
  EXPECT_EQ(a.Remaining(), 6u);
  EXPECT_EQ(a.Seek(STREAM_SEEK_TO_END), 8u);
  EXPECT_EQ(a.Remaining(), 0u);
  // A memory stream stops at its end.
  EXPECT_EQ(a.Seek(100), 8u);
  // Relative moves are held at the start as well: 8 - 3 = 5, and 5 - 100 stops at 0.
  EXPECT_EQ(a.SeekRel(-3), 5u);
  EXPECT_EQ(a.SeekRel(-100), 0u);
  // Patching in place, then appending at the end.
  a.Seek(4);
  // Overwrites the second value only, and the end stays at 8 for the append.
  a << uint32_t{0x0A0B0C0D};
  a.Seek(STREAM_SEEK_TO_END);
  a << uint8_t{0xEE};
  EXPECT_EQ(Bytes(a), (std::vector<uint8_t>{1, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0xEE}));
  EXPECT_EQ(a.GetError(), ERRCODE_NONE);
}

TEST(Stream, Strings) {
  // A length beyond the stream's bytes reads nothing and allocates nothing.
  {
    const uint8_t aData[] = {0xFF, 0xFF, 'a', 'b'};
    MemoryStream a(aData, sizeof aData);
    String s("old");
    // The length reads as 65535 with two bytes left; the old text must go too, so that no caller
    // takes it for the one read.
    a >> s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(a.IsEof());
    EXPECT_FALSE(a.HasError());
  }
  // An empty string is its length only.
  {
    MemoryStream a;
    a << String();
    EXPECT_EQ(Bytes(a), (std::vector<uint8_t>{0, 0}));
  }
  // Characters without a length, and up to a zero byte.
  {
    const uint8_t aData[] = {'a', 'b', 'c', 0, 'd', 'e'};
    MemoryStream a(aData, sizeof aData);
    String s;
    a.ReadChars(s, 2);
    EXPECT_EQ(s, String("ab"));
    // Reading goes on behind "ab", takes "c" and also the zero: 2 + 1 + 1 = 4.
    a.ReadCString(s);
    EXPECT_EQ(s, String("c"));
    EXPECT_EQ(a.Tell(), 4u);
    a.ReadCString(s);  // no zero before the end
    EXPECT_EQ(s, String("de"));
    EXPECT_TRUE(a.IsEof());
  }
  {
    const uint8_t aData[] = {'a', 'b'};
    MemoryStream a(aData, sizeof aData);
    String s;
    a.ReadChars(s, 5);
    EXPECT_EQ(s, String("ab"));
    EXPECT_TRUE(a.IsEof());
    EXPECT_FALSE(a.HasError());
  }
}

TEST(Stream, CharactersBeyondAStringAreConsumed) {
  std::vector<uint8_t> aData(0x10005, 'x');
  MemoryStream a(aData.data(), static_cast<uint32_t>(aData.size()));
  String s;
  // 65536 characters are asked for; the text keeps 65534, but the stream moves past them all, so
  // that only the last 5 of the 65541 bytes are left for the next read.
  a.ReadChars(s, 0x10000);
  EXPECT_EQ(s.Len(), STRING_MAXLEN);
  EXPECT_EQ(a.Tell(), 0x10000u);
  EXPECT_FALSE(a.HasError());
  a.ReadChars(s, 100);
  EXPECT_EQ(s.Len(), 5);
  EXPECT_TRUE(a.IsEof());
  EXPECT_FALSE(a.HasError());
}

}  // namespace

namespace {

// The readers of texts under the allocation-failure sweep; the readers of points, sizes,
// rectangles and fractions need no memory.
TEST(StreamSweep, TextReadersFailCleanlyWhereverMemoryRunsOut) {
  const std::string aLong(700, 'x');  // more than one chunk of a C string
  MemoryStream aBytes;
  aBytes.WriteByteString(String("byte string"));
  // The added 1 takes the terminating zero along, which ReadCString needs to find its end.
  aBytes.Write(aLong.c_str(), static_cast<uint32_t>(aLong.size() + 1));
  // Two length bytes and eleven characters make up the first 13 bytes.
  const std::vector<uint8_t> aByteString(aBytes.GetBuffer(), aBytes.GetBuffer() + 13);
  const std::vector<uint8_t> aCString(aBytes.GetBuffer() + 13,
                                      aBytes.GetBuffer() + aBytes.GetEnd());
  auto WriteText = [](Stream& s, const String& r) { s.Write(r.GetStr(), r.Len()); };
  // A result above zero is demanded so that a reader that never reached an allocation cannot pass
  // for one that failed cleanly.
  EXPECT_GT(SweepReader<String>(
                aByteString, [](Stream& s, String& r) { s.ReadByteString(r); }, WriteText),
            0u);
  // ReadChars knows no length field, so all 13 bytes, the two length bytes included, become text.
  EXPECT_GT(SweepReader<String>(
                aByteString, [](Stream& s, String& r) { s.ReadChars(r, 13); }, WriteText),
            0u);
  EXPECT_GT(SweepReader<String>(
                aCString, [](Stream& s, String& r) { s.ReadCString(r); }, WriteText),
            0u);
  MemoryStream aValues;
  // The offsets below follow from this order: point 0 to 8, size to 16, rectangle to 32, fraction
  // to 40, four bytes for each number.
  aValues << Point(1, -2) << Size(3, 4) << Rectangle(5, 6, 7, 8) << Fraction(9, 10);
  const std::vector<uint8_t> aValueBytes(aValues.GetBuffer(),
                                         aValues.GetBuffer() + aValues.GetEnd());
  auto Slice = [&aValueBytes](ptrdiff_t nFrom, ptrdiff_t nTo) {
    return std::vector<uint8_t>(aValueBytes.begin() + nFrom, aValueBytes.begin() + nTo);
  };
  EXPECT_EQ(SweepReader<Point>(
                Slice(0, 8), [](Stream& s, Point& r) { s >> r; },
                [](Stream& s, const Point& r) { s << r; }),
            0u);
  EXPECT_EQ(SweepReader<Size>(
                Slice(8, 16), [](Stream& s, Size& r) { s >> r; },
                [](Stream& s, const Size& r) { s << r; }),
            0u);
  EXPECT_EQ(SweepReader<Rectangle>(
                Slice(16, 32), [](Stream& s, Rectangle& r) { s >> r; },
                [](Stream& s, const Rectangle& r) { s << r; }),
            0u);
  EXPECT_EQ(SweepReader<Fraction>(
                Slice(32, 40), [](Stream& s, Fraction& r) { s >> r; },
                [](Stream& s, const Fraction& r) { s << r; }),
            0u);
}

}  // namespace
