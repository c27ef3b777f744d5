// The title in the summary information: written and read by us, and read from a file of
// another producer (fixtures/foreign.cfb, made by fixtures/make-foreign.pl).
#include <gtest/gtest.h>

#include "jotest.h"

namespace {

using jotest::Elements;
using jotest::StreamBytes;

class DocumentInfoTest : public jotest::MachineTest {};

// Low byte first; the casts drop the higher bits, so that Le32(0x00020005) comes out as 05 00 02
// 00.
std::string Le16(uint32_t n) { return {static_cast<char>(n), static_cast<char>(n >> 8)}; }
std::string Le32(uint32_t n) { return Le16(n) + Le16(n >> 16); }

// A summary information stream as the format describes it: the header, the summary format's
// id, one section with the properties given (id, then the value's bytes with its type).
std::string Summary(const std::vector<std::pair<uint32_t, std::string>>& rProperties) {
  std::string aIds, aValues;
  // Value offsets count from the start of the section: 8 bytes for its size and count, then 8 for
  // each property's id and offset. With two properties the first value stands at 24.
  const uint32_t nFirst = 8 + 8 * static_cast<uint32_t>(rProperties.size());
  for (const auto& [nId, rValue] : rProperties) {
    aIds += Le32(nId) + Le32(nFirst + static_cast<uint32_t>(aValues.size()));
    // Values start at multiples of 4. The title "M\xFCller" takes 4 + 4 + 7 = 15 bytes and gets
    // one byte of padding; the outer remainder gives none to a size that already fits.
    aValues += rValue + std::string((4 - rValue.size() % 4) % 4, '\0');
  }
  const std::string aSection = Le32(8 + static_cast<uint32_t>(aIds.size() + aValues.size())) +
                               Le32(static_cast<uint32_t>(rProperties.size())) + aIds + aValues;
  // The id has a zero byte inside, so it is added below with its length of 16 and not as a C
  // string.
  const char aFormat[] = "\xE0\x85\x9F\xF2\xF9\x4F\x68\x10\xAB\x91\x08\x00\x2B\x27\xB3\xD9";
  // The header takes 28 bytes, the format id ends at 44 and the section's offset at 48, which is
  // where the section starts. The damaged cases below cut at these positions.
  return Le16(0xFFFE) + Le16(0) + Le32(0x00020005) + std::string(16, '\0') + Le32(1) +
         std::string(aFormat, 16) + Le32(48) + aSection;
}
std::string CodePage(uint32_t n) { return Le32(0x0002) + Le16(n) + Le16(0); }
// The length includes the closing zero; in Lpwstr it counts 16-bit characters, not bytes.
std::string Lpstr(const std::string& rBytes) {
  return Le32(0x001E) + Le32(static_cast<uint32_t>(rBytes.size() + 1)) + rBytes + '\0';
}
std::string Lpwstr(const std::u16string& rText) {
  std::string aOut = Le32(0x001F) + Le32(static_cast<uint32_t>(rText.size() + 1));
  for (char16_t c : rText) aOut += Le16(c);
  return aOut + Le16(0);
}

TEST_F(DocumentInfoTest, TitlesOfEveryCodePageAndDamagedSummaries) {
  // 96 bytes in all: 48 before the section and 48 in it. The last 16 are the title's type, its
  // length, 7 bytes of text and one of padding, so cutting 6 bytes breaks the text and cutting 12
  // takes the length away too.
  const std::string aGood = Summary({{1, CodePage(1252)}, {2, Lpstr("M\xFCller")}});
  // The titles expected are in code page 1252, whatever the file uses: the euro sign becomes \x80,
  // 850's \x81 becomes \xFC, and a Cyrillic letter, which 1252 lacks, becomes a question mark. A
  // summary without a title still loads; one whose title has another type does not.
  struct Case {
    const char* pWhat;
    std::string aBytes;
    bool bRead;
    const char* pTitle;
  } aCases[] = {
      {"1252", aGood, true, "M\xFCller"},
      {"no code page", Summary({{2, Lpstr("M\xFCller")}}), true, "M\xFCller"},
      {"UTF-8", Summary({{1, CodePage(65001)}, {2, Lpstr("M\xC3\xBCller \xE2\x82\xAC")}}), true,
       "M\xFCller \x80"},
      {"UTF-16", Summary({{1, CodePage(1200)}, {2, Lpwstr(u"M\u00FCller \u20AC")}}), true,
       "M\xFCller \x80"},
      {"wide", Summary({{2, Lpwstr(u"\u041C\u00FC")}}), true, "?\xFC"},
      {"850", Summary({{1, CodePage(850)}, {2, Lpstr("M\x81ller")}}), true, "M\xFCller"},
      {"no title", Summary({{1, CodePage(1252)}}), true, ""},
      {"title of another type", Summary({{2, Le32(0x0003) + Le32(7)}}), false, ""},
      {"cut short", aGood.substr(0, aGood.size() - 6), false, ""},
      {"too long a title", aGood.substr(0, aGood.size() - 12) + Le32(0x7FFFFFFF) + "M\xFCller",
       false, ""},
      {"another byte order", "\xFF\xFE" + aGood.substr(2), false, ""},
      {"another format", aGood.substr(0, 28) + std::string(16, 'x') + aGood.substr(44), false, ""},
      {"a section beyond", aGood.substr(0, 44) + Le32(0xFFFFFFF0) + aGood.substr(48), false, ""},
      {"empty", "", false, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    {
      JoStorage aStorage("C:\\DATA\\S.CFB", 0x0803);
      ASSERT_TRUE(jotest::PutStream(aStorage, JO_SUMMARY_STREAM, c.aBytes));
      ASSERT_TRUE(aStorage.Commit());
    }
    JoStorage aStorage("C:\\DATA\\S.CFB", 0x0105);
    // Made anew for each case, so that an empty title cannot be hidden by one from the case
    // before.
    JoDocumentInfo aInfo;
    EXPECT_EQ(aInfo.Load(aStorage), c.bRead);
    EXPECT_EQ(aInfo.GetTitle(), String(c.pTitle));
  }
}

TEST_F(DocumentInfoTest, TitleGoesIntoTheFileAndComesBack) {
  // Characters from the 0x80 to 0x9F range of 1252, an empty title, and one whose length does not
  // fit into a byte.
  const String aTitles[] = {"M\xFCller \x80 \x96 Quarterly", "", String(std::string(300, 'T').c_str())};
  for (const String& rTitle : aTitles) {
    SCOPED_TRACE(rTitle);
    {
      JoStorage aStorage("C:\\DATA\\T.CFB", 0x0803);
      JoDocumentInfo aInfo;
      aInfo.SetTitle(rTitle);
      ASSERT_TRUE(aInfo.Save(aStorage));
      ASSERT_TRUE(aStorage.Commit());
    }
    JoStorage aStorage("C:\\DATA\\T.CFB", 0x0105);
    EXPECT_TRUE(aStorage.IsStream(JO_SUMMARY_STREAM));
    JoDocumentInfo aInfo;
    ASSERT_TRUE(aInfo.Load(aStorage));
    EXPECT_EQ(aInfo.GetTitle(), rTitle);
  }
  // Without summary information there is no title, and a read-only storage takes none.
  JoStorage aPlain("C:\\DATA\\P.CFB", 0x0803);
  JoDocumentInfo aInfo;
  // Set beforehand to show that a failed Load clears the title and does not leave the old one.
  aInfo.SetTitle("x");
  EXPECT_FALSE(aInfo.Load(aPlain));
  EXPECT_TRUE(aInfo.GetTitle().IsEmpty());
  JoStorage aReadOnly("C:\\DATA\\T.CFB", JO_MODE_READ);
  EXPECT_FALSE(aInfo.Save(aReadOnly));
  EXPECT_EQ(aReadOnly.GetError(), ERRCODE_IO_ACCESSDENIED);
}

TEST_F(DocumentInfoTest, AFileOfAnotherProducerReadsWhole) {
  // The test works on a copy, because it commits to the file further down.
  jotest::WriteHostFile(Host("data/foreign.cfb"), jotest::ReadHostFile(jotest::Fixture("foreign.cfb")));
  JoStorage aStorage("C:\\DATA\\FOREIGN.CFB", 0x0405, 4, true);
  ASSERT_FALSE(aStorage.HasError()) << aStorage.GetError();
  // Names come shortest first, which is why Added, with five characters, lands between Data and
  // Contents once it is written below.
  EXPECT_EQ(Elements(aStorage), "Data:5000 Contents:39 Pictures/ \x05SummaryInformation:116 ");
  EXPECT_EQ(StreamBytes(aStorage, "Contents"), "A small document of another producer.\r\n");
  std::string aData;
  // 251 is prime, so the pattern does not repeat in step with the 512-byte sectors, and sectors
  // read in the wrong order would show.
  for (int i = 0; i < 5000; ++i) aData += static_cast<char>(i % 251);
  EXPECT_EQ(StreamBytes(aStorage, "Data"), aData);
  CountedRef<JoStorage> pPictures = aStorage.OpenStorage("Pictures", 0x0105);
  EXPECT_EQ(Elements(*pPictures), "Picture 1:27 ");
  EXPECT_EQ(StreamBytes(*pPictures, "Picture 1"), "\x89PNG not really, just bytes");
  JoDocumentInfo aInfo;
  ASSERT_TRUE(aInfo.Load(aStorage));
  EXPECT_EQ(aInfo.GetTitle(), String("Quartalsbericht f\xFCr M\xFCller"));

  // Written again by us, it keeps every element and byte.
  {
    JoStorage aCopy("C:\\DATA\\FOREIGN.CFB", JO_MODE_READ | JO_MODE_WRITE);
    ASSERT_TRUE(jotest::PutStream(aCopy, "Added", "1"));
    ASSERT_TRUE(aCopy.Commit());
  }
  JoStorage aAgain("C:\\DATA\\FOREIGN.CFB", JO_MODE_READ);
  EXPECT_EQ(Elements(aAgain),
            "Data:5000 Added:1 Contents:39 Pictures/ \x05SummaryInformation:116 ");
  EXPECT_EQ(StreamBytes(aAgain, "Data"), aData);
  EXPECT_EQ(StreamBytes(*aAgain.OpenStorage("Pictures"), "Picture 1"),
            "\x89PNG not really, just bytes");
  ASSERT_TRUE(aInfo.Load(aAgain));
  EXPECT_EQ(aInfo.GetTitle(), String("Quartalsbericht f\xFCr M\xFCller"));
}

}  // namespace
