// The user dictionary file: its golden bytes, what reading it gives for each kind of file, and
// reading it while memory runs out.
#include "services/lingu/userdictionaryfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocationsweep.h"
#include "goldenbytes.h"
#include "kutils/memorystream.h"

namespace {

// Copies each word by its length, not up to a terminating null, so that a stray zero byte inside a
// word would show in the comparison.
std::vector<std::string> Words(const UserDictionaryContent& r) {
  std::vector<std::string> a;
  for (const String& rWord : r.aWords) a.emplace_back(rWord.GetStr(), rWord.Len());
  return a;
}

// Puts the length before the text without checking any limit, so the tests can also build records
// that the reader must refuse.
GoldenBytes Record(const std::string& s) {
  return GoldenBytes().U16(static_cast<uint16_t>(s.size())).Str(s);
}

// Comes to 30 bytes: 8 for the tag record, 2 for the language, 1 for the flags, then 2 + 4 for the
// first word and 2 + 11 for the second.
GoldenBytes TwoWordFile() {
  return Record("WBQUG2").U16(0x0407).U8(1).Append(Record("Haus")).Append(Record("Bau=stel=le"));
}

std::vector<uint8_t> Written(const UserDictionaryContent& r) {
  MemoryStream aOut;
  UserDictionaryFile::Write(aOut, r);
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

// For tests that need only the result and the content. The stream ends with this call, so a test
// that also looks at its error state builds its own.
DictionaryRead ReadBytes(const std::vector<uint8_t>& a, UserDictionaryContent& r) {
  MemoryStream aIn(a.data(), static_cast<uint32_t>(a.size()));
  return UserDictionaryFile::Read(aIn, r);
}

// Writing and reading are each held against the same fixed bytes. A mere round trip would miss a
// mistake that both directions share.
TEST(UserDictionaryFile, AFileWrittenReadsBackWithItsLanguageFlagsAndWords) {
  UserDictionaryContent aContent;
  aContent.nLanguage = 0x0407;
  aContent.nFlags = DICTIONARY_NEGATIVE;
  aContent.aWords = {String("Haus"), String("Bau=stel=le")};
  EXPECT_EQ(Written(aContent), TwoWordFile().Get());

  UserDictionaryContent aBack;
  EXPECT_EQ(ReadBytes(TwoWordFile().Get(), aBack), DictionaryRead::COMPLETE);
  EXPECT_TRUE(aBack.bTagged);
  EXPECT_EQ(aBack.nLanguage, 0x0407);
  EXPECT_EQ(aBack.nFlags, DICTIONARY_NEGATIVE);
  EXPECT_EQ(Words(aBack), (std::vector<std::string>{"Haus", "Bau=stel=le"}));

  // The header alone: 11 bytes.
  UserDictionaryContent aEmpty;
  EXPECT_EQ(Written(aEmpty), Record("WBQUG2").U16(255).U8(0).Get());
  EXPECT_EQ(Written(aEmpty).size(), UserDictionaryFile::HEADER_SIZE);
}

TEST(UserDictionaryFile, EachKindOfFileReadsAsFarAsItCan) {
  // The two lengths lie on either side of the limit for a word: 200 bytes is the last accepted,
  // 201 the first refused.
  const std::string aLong(201, 'x');
  const std::string aLongest(200, 'y');
  struct Case {
    const char* pName;
    GoldenBytes aBytes;
    DictionaryRead eRead;
    bool bTagged;
    uint16_t nLanguage;
    std::vector<std::string> aWords;
  };
  // Language 255 and no tag are the defaults of the content, expected wherever the tag was not
  // found. In "a header cut short" the language 9 is kept though the flags are missing, because
  // Read stores each field as it comes.
  const Case aCases[] = {
      {"words alone", Record("eins").Append(Record("zwei")), DictionaryRead::COMPLETE, false, 255,
       {"eins", "zwei"}},
      {"1024 stands for all languages", Record("WBQUG2").U16(1024).U8(0).Append(Record("a")),
       DictionaryRead::COMPLETE, true, 255, {"a"}},
      {"empty records are skipped", Record("WBQUG2").U16(9).U8(0).U16(0).Append(Record("b")),
       DictionaryRead::COMPLETE, true, 9, {"b"}},
      {"a word of 200 bytes is one", Record("WBQUG2").U16(9).U8(0).Append(Record(aLongest)),
       DictionaryRead::COMPLETE, true, 9, {aLongest}},
      {"an over-long record ends it",
       Record("WBQUG2").U16(9).U8(0).Append(Record("a")).Append(Record(aLong)).Append(Record("c")),
       DictionaryRead::INCOMPLETE, true, 9, {"a"}},
      {"a first record beyond 64 bytes", Record(std::string(65, 'z')),
       DictionaryRead::INCOMPLETE, false, 255, {}},
      {"a record cut short", Record("WBQUG2").U16(9).U8(0).Append(Record("a")).U16(5).Str("ab"),
       DictionaryRead::INCOMPLETE, true, 9, {"a"}},
      {"a header cut short", Record("WBQUG2").U16(9), DictionaryRead::INCOMPLETE, true, 9, {}},
      {"a length cut short", GoldenBytes().U8(4), DictionaryRead::INCOMPLETE, false, 255, {}},
      {"an empty file", GoldenBytes(), DictionaryRead::UNREADABLE, false, 255, {}},
  };
  for (const Case& r : aCases) {
    UserDictionaryContent a;
    MemoryStream aIn(r.aBytes.Get().data(), r.aBytes.Size());
    EXPECT_EQ(UserDictionaryFile::Read(aIn, a), r.eRead) << r.pName;
    // Only a reading that stopped early leaves an error on the stream. The empty file is turned
    // away before anything is read from it, so its stream stays without one.
    EXPECT_EQ(aIn.HasError(), r.eRead == DictionaryRead::INCOMPLETE) << r.pName;
    EXPECT_EQ(a.bTagged, r.bTagged) << r.pName;
    EXPECT_EQ(a.nLanguage, r.nLanguage) << r.pName;
    EXPECT_EQ(Words(a), r.aWords) << r.pName;
  }
}

// Both sizes keep 65535 words. Only the result tells them apart, since the 65536th word is read
// and then not stored.
TEST(UserDictionaryFile, AFileOfMoreThan65535WordsStopsAfterThem) {
  for (uint32_t nWords : {65535u, 65536u}) {
    GoldenBytes aBytes;
    // Each record is three bytes, and the first is not the tag, so the file counts as words alone.
    for (uint32_t n = 0; n < nWords; ++n) aBytes.U16(1).U8('w');
    UserDictionaryContent a;
    EXPECT_EQ(ReadBytes(aBytes.Get(), a),
              nWords == 65535u ? DictionaryRead::COMPLETE : DictionaryRead::INCOMPLETE);
    EXPECT_EQ(a.aWords.size(), 65535u);
  }
}

TEST(UserDictionaryFile, TheHeaderIsReadOnlyFromATaggedFile) {
  // Both start at 7, which no case holds, so that the values expected below can only have come
  // from the tagged file.
  uint16_t nLanguage = 7;
  uint8_t nFlags = 7;
  // The tagged file comes first, so the later cases run with its values in place. The third has
  // the tag and a language but no flags byte, and must be refused as a whole.
  const struct {
    GoldenBytes aBytes;
    bool bTagged;
  } aCases[] = {
      {Record("WBQUG2").U16(1024).U8(1), true},
      {Record("WBQUG3").U16(9).U8(1), false},
      {Record("WBQUG2").U16(9), false},
      {Record(std::string(65, 'x')), false},
      {GoldenBytes(), false},
  };
  for (const auto& r : aCases) {
    MemoryStream aIn(r.aBytes.Get().data(), r.aBytes.Size());
    EXPECT_EQ(UserDictionaryFile::ReadHeader(aIn, nLanguage, nFlags), r.bTagged);
    if (r.bTagged) {
      EXPECT_EQ(nLanguage, 255);
      EXPECT_EQ(nFlags, 1);
    }
  }
  EXPECT_EQ(nFlags, 1) << "an untagged file sets nothing";
}

TEST(UserDictionaryFile, ARunOutOfMemoryKeepsTheWordsReadBeforeIt) {
  GoldenBytes aBytes = TwoWordFile();
  // Twenty more words make 22, so the list has to grow several times and memory can run out at
  // different depths.
  for (int n = 0; n < 20; ++n) aBytes.Append(Record("Wort" + std::to_string(n)));
  UserDictionaryContent aWhole;
  ASSERT_EQ(ReadBytes(aBytes.Get(), aWhole), DictionaryRead::COMPLETE);
  const std::vector<std::string> aAll = Words(aWhole);
  // The result of Read is dropped on purpose: what matters is the content it leaves behind, which
  // the last function judges.
  const uint32_t nFailed = SweepReader<UserDictionaryContent>(
      aBytes.Get(),
      [](Stream& rStream, UserDictionaryContent& r) { (void)UserDictionaryFile::Read(rStream, r); },
      [](Stream& rStream, const UserDictionaryContent& r) { UserDictionaryFile::Write(rStream, r); },
      nullptr, [&aAll](const UserDictionaryContent& r) {
        const std::vector<std::string> a = Words(r);
        // Accepts only a true beginning of the full list: fewer words, in the same order, with
        // none damaged or left out in between.
        return a.size() < aAll.size() && std::equal(a.begin(), a.end(), aAll.begin());
      });
  // Keeps the test from passing when the sweep counted no failure at all.
  EXPECT_GT(nFailed, 0u);
}

}  // namespace
