// What a file from outside may hold: elements, nesting, stream sizes and texts within the
// limits read; beyond them the storage or the stream has its error set. The library makes
// nothing it would refuse to read back.
#include <gtest/gtest.h>

#include "gsfwriter.h"
#include "jotest.h"

namespace {

using jotest::GsfElement;
using jotest::PutStream;

class LimitsTest : public jotest::MachineTest {};

// nCount streams in the root.
std::vector<GsfElement> Streams(uint32_t nCount) {
  std::vector<GsfElement> aElements(nCount);
  for (uint32_t i = 0; i < nCount; ++i) aElements[i].aName = "S" + std::to_string(i);
  return aElements;
}

// Storages nDepth deep, a stream in the innermost.
std::vector<GsfElement> Nested(uint32_t nDepth) {
  std::vector<GsfElement> aLevel{{"Stream", false, "x", {}}};
  for (uint32_t i = 0; i < nDepth; ++i)
    aLevel = {GsfElement{"D" + std::to_string(i), true, "", aLevel}};
  return aLevel;
}

TEST_F(LimitsTest, ElementsAndNestingOfFilesFromOutside) {
  struct Case {
    const char* pFile;
    std::vector<GsfElement> aElements;
    uint32_t nError;
  } aCases[] = {
      {"many.cfb", Streams(JO_MAX_ELEMENTS), 0},
      {"toomany.cfb", Streams(JO_MAX_ELEMENTS + 1), ERRCODE_IO_WRONGFORMAT},
      // The stream inside counts as an element too.
      {"deep.cfb", Nested(JO_MAX_DEPTH), 0},
      {"toodeep.cfb", Nested(JO_MAX_DEPTH + 1), ERRCODE_IO_WRONGFORMAT},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pFile);
    ASSERT_TRUE(jotest::WriteWithGsf(Host("data") / c.pFile, c.aElements));
    JoStorage aStorage(String("C:\\DATA\\") + c.pFile, JO_MODE_READ);
    EXPECT_EQ(aStorage.GetError(), c.nError);
  }
  // Down the deepest that reads, to its stream.
  CountedRef<JoStorage> pLevel = new JoStorage("C:\\DATA\\DEEP.CFB", JO_MODE_READ);
  for (uint32_t i = JO_MAX_DEPTH; i-- > 0;) {
    pLevel = pLevel->OpenStorage(String("D") + String(i));
    ASSERT_FALSE(pLevel->HasError()) << i;
  }
  EXPECT_EQ(jotest::StreamBytes(*pLevel, "Stream"), "x");
}

// A compound file of version 3 made byte by byte: the header, the FAT sectors, then a
// directory of nSectors sectors that holds the root and unused entries only. With bLoop the
// directory's chain leads back to its start; with bSelf the root's child is the root.
std::string HandMade(uint32_t nSectors, bool bLoop, bool bSelf = false) {
  const uint32_t nFat = (nSectors + 127) / 127;  // each FAT sector maps 128, itself among them
  std::string aFile(512 * (1 + nFat + nSectors), '\0');
  auto Put32 = [&aFile](size_t nAt, uint32_t nValue) {
    for (int i = 0; i < 4; ++i) aFile[nAt + i] = static_cast<char>(nValue >> (8 * i));
  };
  const uint8_t aSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) aFile[i] = static_cast<char>(aSignature[i]);
  aFile[0x18] = 0x3E;                 // minor version
  aFile[0x1A] = 3;                    // major version
  Put32(0x1C, 0x0009FFFE);            // byte order, sector shift 9
  aFile[0x20] = 6;                    // mini sector shift
  Put32(0x2C, nFat);                  // FAT sectors
  Put32(0x30, nFat);                  // the directory follows them
  Put32(0x38, 4096);                  // the small-stream cutoff
  Put32(0x3C, 0xFFFFFFFE);            // no mini FAT
  Put32(0x44, 0xFFFFFFFE);            // no DIFAT sectors
  for (uint32_t i = 0; i < 109; ++i) Put32(0x4C + 4 * i, i < nFat ? i : 0xFFFFFFFF);
  for (uint32_t i = 0; i < nFat * 128; ++i) {
    uint32_t nNext = 0xFFFFFFFF;  // free
    if (i < nFat) nNext = 0xFFFFFFFD;  // a FAT sector
    else if (i + 1 < nFat + nSectors) nNext = i + 1;
    else if (i < nFat + nSectors) nNext = bLoop ? nFat : 0xFFFFFFFE;
    Put32(512 + 4 * i, nNext);
  }
  const size_t nRoot = 512 * (1 + nFat);
  const char aName[] = "Root Entry";
  for (size_t i = 0; i < sizeof aName; ++i) aFile[nRoot + 2 * i] = aName[i];
  aFile[nRoot + 64] = static_cast<char>(2 * sizeof aName);
  aFile[nRoot + 66] = 5;  // the root
  aFile[nRoot + 67] = 1;  // black
  for (size_t nAt : {0x44, 0x48, 0x4C}) Put32(nRoot + nAt, 0xFFFFFFFF);
  if (bSelf) Put32(nRoot + 0x4C, 0);
  Put32(nRoot + 0x74, 0xFFFFFFFE);
  return aFile;
}

TEST_F(LimitsTest, ADirectoryFarBeyondTheLimitIsNotEvenRead) {
  // Room for the root and twice the elements is read; the unused entries count as room.
  const uint32_t nMost = (2 * (JO_MAX_ELEMENTS + 1) * 128 + 511) / 512;
  struct Case {
    uint32_t nSectors;
    bool bLoop;
    bool bSelf;
    uint32_t nError;
  } aCases[] = {
      {1, false, false, 0},
      {nMost, false, false, 0},
      {nMost + 1, false, false, ERRCODE_IO_WRONGFORMAT},
      {100000, false, false, ERRCODE_IO_WRONGFORMAT},
      {3, true, false, ERRCODE_IO_WRONGFORMAT},
      // Entries that links reach twice are no tree.
      {1, false, true, ERRCODE_IO_WRONGFORMAT},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.nSectors << (c.bLoop ? " in a loop" : "")
                                    << (c.bSelf ? " holding itself" : ""));
    jotest::WriteHostFile(Host("data/hand.cfb"), HandMade(c.nSectors, c.bLoop, c.bSelf));
    JoStorage aStorage("C:\\DATA\\HAND.CFB", JO_MODE_READ);
    EXPECT_EQ(aStorage.GetError(), c.nError);
    EXPECT_EQ(jotest::Elements(aStorage), "");
  }
}

TEST_F(LimitsTest, NothingIsMadeBeyondTheLimits) {
  CountedRef<JoStorage> pRoot = new JoStorage("C:\\DATA\\NEW.CFB", 0x0803);
  JoStorage& aStorage = *pRoot;
  CountedRef<JoStorage> pLevel = pRoot;
  for (uint32_t i = 0; i < JO_MAX_DEPTH; ++i) {
    pLevel = pLevel->OpenStorage("D", 0x0803);
    ASSERT_FALSE(pLevel->HasError()) << i;
  }
  EXPECT_EQ(pLevel->OpenStorage("D", 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED);
  EXPECT_FALSE(pLevel->OpenStream("S", 0x0803)->HasError()) << "a stream is no deeper storage";
  pLevel.Reset();
  // The storages and the stream made so far count; the rest fills the file.
  for (uint32_t i = JO_MAX_DEPTH + 1; i < JO_MAX_ELEMENTS; ++i)
    ASSERT_TRUE(PutStream(aStorage, String("S") + String(i), "")) << i;
  EXPECT_EQ(aStorage.OpenStream("One more", 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED);
  ASSERT_TRUE(aStorage.Commit());
  EXPECT_FALSE(JoStorage("C:\\DATA\\NEW.CFB", JO_MODE_READ).HasError()) << "it reads back";

  // A stream grows to the limit and no further.
  CountedRef<JoStream> pStream = aStorage.OpenStream("S33", JO_MODE_READ | JO_MODE_WRITE);
  EXPECT_EQ(pStream->Seek(0), 0u);
  EXPECT_EQ(pStream->Write("x", 1), 1u);
  std::string aBig(JO_MAX_STREAM, 'b');
  pStream->Seek(0);
  EXPECT_EQ(pStream->Write(aBig.data(), JO_MAX_STREAM), JO_MAX_STREAM);
  EXPECT_EQ(pStream->Write("x", 1), 0u);
  EXPECT_EQ(pStream->GetError(), ERRCODE_IO_CANTWRITE);
}

TEST_F(LimitsTest, StreamsAndTextsAreReadWithinTheirBounds) {
  std::string aLong(70000, 't');
  std::string aText = std::string("\x05\x00", 2) + "hello";
  ASSERT_TRUE(jotest::WriteWithGsf(
      Host("data/big.cfb"),
      {{"Big", false, std::string(JO_MAX_STREAM + 1, 'b'), {}},
       {"Text", false, aText + std::string("\xFF\xFF", 2) + aLong, {}},
       {"Short", false, std::string("\x09\x00", 2) + "cut", {}}}));
  JoStorage aStorage("C:\\DATA\\BIG.CFB", JO_MODE_READ);
  ASSERT_FALSE(aStorage.HasError());
  EXPECT_EQ(aStorage.OpenStream("Big")->GetError(), ERRCODE_IO_CANTREAD);

  CountedRef<JoStream> pText = aStorage.OpenStream("Text");
  String aRead;
  ASSERT_TRUE(pText->ReadText(aRead));
  EXPECT_EQ(aRead, String("hello"));
  // The longest length a text can give; the characters beyond what a text holds are skipped.
  ASSERT_TRUE(pText->ReadText(aRead));
  EXPECT_EQ(aRead.Len(), STRING_MAXLEN);
  EXPECT_EQ(pText->Tell(), aText.size() + 2 + 0xFFFFu);
  // A text whose length runs past the end reads as nothing, with the error set.
  CountedRef<JoStream> pShort = aStorage.OpenStream("Short");
  EXPECT_FALSE(pShort->ReadText(aRead));
  EXPECT_TRUE(aRead.IsEmpty());
  EXPECT_EQ(pShort->GetError(), ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(pShort->Tell(), 2u) << "nothing is read past its length";
}

}  // namespace
