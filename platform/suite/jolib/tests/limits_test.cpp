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
  JoRef<JoStorage> pLevel = new JoStorage("C:\\DATA\\DEEP.CFB", JO_MODE_READ);
  for (uint32_t i = JO_MAX_DEPTH; i-- > 0;) {
    pLevel = pLevel->OpenStorage(String("D") + String(i));
    ASSERT_FALSE(pLevel->HasError()) << i;
  }
  EXPECT_EQ(jotest::StreamBytes(*pLevel, "Stream"), "x");
}

TEST_F(LimitsTest, NothingIsMadeBeyondTheLimits) {
  JoRef<JoStorage> pRoot = new JoStorage("C:\\DATA\\NEW.CFB", 0x0803);
  JoStorage& aStorage = *pRoot;
  JoRef<JoStorage> pLevel = pRoot;
  for (uint32_t i = 0; i < JO_MAX_DEPTH; ++i) {
    pLevel = pLevel->OpenStorage("D", 0x0803);
    ASSERT_FALSE(pLevel->HasError()) << i;
  }
  EXPECT_EQ(pLevel->OpenStorage("D", 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED);
  EXPECT_FALSE(pLevel->OpenStream("S", 0x0803)->HasError()) << "a stream is no deeper storage";
  pLevel.Clear();
  // The storages and the stream made so far count; the rest fills the file.
  for (uint32_t i = JO_MAX_DEPTH + 1; i < JO_MAX_ELEMENTS; ++i)
    ASSERT_TRUE(PutStream(aStorage, String("S") + String(i), "")) << i;
  EXPECT_EQ(aStorage.OpenStream("One more", 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED);
  ASSERT_TRUE(aStorage.Commit());
  EXPECT_FALSE(JoStorage("C:\\DATA\\NEW.CFB", JO_MODE_READ).HasError()) << "it reads back";

  // A stream grows to the limit and no further.
  JoRef<JoStream> pStream = aStorage.OpenStream("S33", JO_MODE_READ | JO_MODE_WRITE);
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

  JoRef<JoStream> pText = aStorage.OpenStream("Text");
  String aRead;
  ASSERT_TRUE(pText->ReadText(aRead));
  EXPECT_EQ(aRead, String("hello"));
  // The longest length a text can give; the characters beyond what a text holds are skipped.
  ASSERT_TRUE(pText->ReadText(aRead));
  EXPECT_EQ(aRead.Len(), STRING_MAXLEN);
  EXPECT_EQ(pText->Tell(), aText.size() + 2 + 0xFFFFu);
  // A text whose length runs past the end reads as nothing, with the error set.
  JoRef<JoStream> pShort = aStorage.OpenStream("Short");
  EXPECT_FALSE(pShort->ReadText(aRead));
  EXPECT_TRUE(aRead.IsEmpty());
  EXPECT_EQ(pShort->GetError(), ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(pShort->Tell(), 2u) << "nothing is read past its length";
}

}  // namespace
