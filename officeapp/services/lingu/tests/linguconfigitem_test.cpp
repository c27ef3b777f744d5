// Configuration items 15 and 16: their records, old and damaged ones, and the dictionaries
// item 15 activates.
#include "services/lingu/linguconfigitem.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "goldenbytes.h"
#include "kutils/memorystream.h"
#include "lingutest.h"
#include "services/lingu/spellflagsconfigitem.h"

namespace {

using lingutest::LinguTest;

// A name in the record is its length in two bytes followed by its characters.
GoldenBytes Name(const std::string& s) {
  return GoldenBytes().U16(static_cast<uint16_t>(s.size())).Str(s);
}

struct Stored {
  std::string aName;
  uint16_t nLanguage;
  uint16_t nWords;
  uint8_t nFlags;
};

// Builds a record of item 15: version, a flag byte, option set, option value, the leading and
// trailing minimums, the number of dictionaries and their rows, the default language and, from
// version 348 on, two option bytes. The fixed 4, 77, 3 and 5 are the values the first test looks
// for after loading.
GoldenBytes Item15(uint16_t nVersion, const std::vector<Stored>& a, uint16_t nDefault = 0x0407) {
  GoldenBytes g;
  g.U16(nVersion).U8(4).U16(4).U16(77).U16(3).U16(5).U16(static_cast<uint16_t>(a.size()));
  for (const Stored& r : a) g.Append(Name(r.aName)).U16(r.nLanguage).U16(r.nWords).U8(r.nFlags);
  g.U16(nDefault);
  if (nVersion >= 348) g.U8(0x11).U8(0x22);
  return g;
}

class ConfigItems : public LinguTest {
 protected:
  void SetUp() override {
    // Touch opens its files in this folder, and a file stream does not create missing directories.
    std::filesystem::create_directories(Folder());
    pItem = std::make_unique<LinguConfigItem>(lingutest::kDataDirectory,
                                              lingutest::kDictionaryDirectory);
  }
  void TearDown() override {
    // The item holds the service, so it goes before the base class is torn down.
    pItem.reset();
    LinguTest::TearDown();
  }
  std::filesystem::path Folder() const { return aMachine.Root() / "c" / "dict"; }
  void Touch(const std::string& rName) const {
    // The explicit length of 11 is needed because the header contains null bytes; without it the
    // string would end after its first byte.
    std::ofstream(Folder() / rName, std::ios::binary) << std::string("\6\0WBQUG2\xFF\0\0", 11);
  }
  int Load(const GoldenBytes& g) {
    MemoryStream aIn(g.Get().data(), g.Size());
    return pItem->Load(aIn);
  }
  std::vector<uint8_t> Stored() {
    MemoryStream aOut;
    EXPECT_TRUE(pItem->Store(aOut));
    // GetEnd bounds what was written to the stream.
    return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
  }
  UserDictionaryList& List() { return pItem->GetService().GetDictionaries(); }
  std::unique_ptr<LinguConfigItem> pItem;
};

TEST_F(ConfigItems, Item15ReadsItsRecordAndActivatesTheDictionariesThatAreThere) {
  Touch("one.dic");
  Touch("neg.dcn");
  // Four rows for four outcomes: a file that is there, one that is not, a name that climbs out of
  // the folder, and a negative dictionary that is there.
  const GoldenBytes g = Item15(348, {{"one.dic", 0x0407, 12, 0},
                                     {"gone.dic", 255, 1, 0},
                                     {"..\\up.dic", 255, 1, 0},
                                     {"neg.dcn", 255, 3, 1}});
  EXPECT_EQ(Load(g), 0);
  LinguService& r = pItem->GetService();
  EXPECT_EQ(r.GetHyphenation().nFlags & HYPHENATION_OPTION, HYPHENATION_OPTION);
  EXPECT_EQ(r.GetOptionSet(), 4);
  EXPECT_EQ(r.GetOptionValue(1), 77);
  EXPECT_EQ(r.GetHyphenation().nLeadingMin, 3);
  EXPECT_EQ(r.GetHyphenation().nConfiguredTrailingMin, 5);
  EXPECT_EQ(r.GetDefaultLanguage(), 0x0407);
  EXPECT_EQ(pItem->GetOption(0), 0x11);
  EXPECT_EQ(pItem->GetOption(1), 0x22);
  EXPECT_EQ(r.GetFlags() & (LINGU_SETTINGS_LOADED | LINGU_DICTIONARY_LIST_CHANGED), 0)
      << "loading is no change";
  ASSERT_EQ(List().GetCount(), 2u) << "gone and outside the folder: skipped";
  EXPECT_TRUE(List().GetEntry(0).IsActive());
  EXPECT_EQ(List().GetEntry(0).nWordCount, 12u);
  EXPECT_TRUE(List().GetEntry(1).IsNegative());
  EXPECT_FALSE(std::filesystem::exists(aMachine.Root() / "c" / "up.dic"));
  // Stored again: the two dictionaries, the rest as read.
  EXPECT_EQ(Stored(),
            Item15(348, {{"one.dic", 0x0407, 12, 0}, {"neg.dcn", 255, 3, 1}}).Get());
}

TEST_F(ConfigItems, Item15StoresOnlyTheActiveDictionaries) {
  for (const char* p : {"a.dic", "b.dic", "c.dic"})
    (void)List().AddDictionary(p, 255, false, false, 0);
  List().ActivateDictionary(0);
  List().ActivateDictionary(2);
  const std::vector<uint8_t> a = Stored();
  // The last number counts the rows: two of the three dictionaries were activated. The numbers
  // before it are those of an item nothing was loaded into, with both minimums at 2.
  const GoldenBytes aHead = GoldenBytes().U16(348).U8(0).U16(0).U16(0).U16(2).U16(2).U16(2);
  ASSERT_GT(a.size(), aHead.Size());
  EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + aHead.Size()), aHead.Get());
}

TEST_F(ConfigItems, Item15OfAnOlderVersionHasNoOptionBytes) {
  // Set beforehand, so that the 0 below shows that Load cleared the option, not that it was left
  // untouched.
  pItem->SetOption(0, 9);
  EXPECT_EQ(Load(Item15(347, {})), 0);
  EXPECT_EQ(pItem->GetOption(0), 0);
  EXPECT_EQ(pItem->GetOption(1), 0);
}

TEST_F(ConfigItems, Item15KeepsEverythingForARecordItDoesNotRead) {
  Touch("one.dic");
  ASSERT_EQ(Load(Item15(348, {{"one.dic", 255, 1, 0}})), 0);
  const std::vector<uint8_t> aBefore = Stored();
  // The default language differs from the 0x0407 loaded above, so a record applied before its end
  // was checked would change what Stored returns.
  const GoldenBytes aWhole = Item15(348, {{"one.dic", 255, 1, 0}}, 0x0409);
  // In turn: an older version, the last byte missing, a cut inside a name, 1001 dictionaries
  // announced, and no bytes. The cut at 20 follows 13 bytes of head, 2 of length and 5 of the 7
  // letters of "one.dic".
  const GoldenBytes aCases[] = {
      Item15(342, {}),
      aWhole.Prefix(aWhole.Size() - 1),
      aWhole.Prefix(20),
      GoldenBytes().U16(348).U8(0).U16(0).U16(0).U16(2).U16(2).U16(1001),
      GoldenBytes(),
  };
  for (const GoldenBytes& g : aCases) {
    EXPECT_EQ(Load(g), 1) << g.Size();
    EXPECT_EQ(Stored(), aBefore) << g.Size();
    EXPECT_TRUE(List().GetEntry(0).IsActive());
  }
}

TEST_F(ConfigItems, Item15DefaultsToTheUsersLanguage) {
  pItem->SetOption(1, 3);
  // A value to be replaced; the user's language depends on the machine, so the test can merely ask
  // that the 1 is gone.
  pItem->GetService().SetDefaultLanguage(1);
  pItem->SetDefault();
  EXPECT_NE(pItem->GetService().GetDefaultLanguage(), 1);
  EXPECT_EQ(pItem->GetOption(1), 0);
  EXPECT_TRUE(pItem->IsDefault());
  EXPECT_EQ(pItem->GetNumber(), 15);
}

TEST(SpellFlagsConfigItem, ReadsVersionTwoAndClearsForAnyOther) {
  struct Case {
    GoldenBytes aBytes;
    uint8_t nFlags;
  };
  // The bytes stand for bits 1, 2 and 0, so a 1 in the first place gives 0x02 and in the third
  // 0x01. The last case breaks off after one byte and drops the bit already read.
  const Case aCases[] = {
      {GoldenBytes().U16(2).U8(1).U8(0).U8(0), 0x02},
      {GoldenBytes().U16(2).U8(0).U8(1).U8(0), 0x04},
      {GoldenBytes().U16(2).U8(0).U8(0).U8(1), 0x01},
      {GoldenBytes().U16(1).U16(0xFFFF), 0},
      {GoldenBytes().U16(3).U8(1).U8(1).U8(1), 0},
      {GoldenBytes().U16(2).U8(1), 0},
  };
  for (const Case& r : aCases) {
    SpellFlagsConfigItem aItem;
    // Bit 0 is set first, so a Load that kept the old flags would show.
    aItem.SetBit0(true);
    MemoryStream aIn(r.aBytes.Get().data(), r.aBytes.Size());
    EXPECT_EQ(aItem.Load(aIn), 0);
    EXPECT_EQ(aItem.GetFlags(), r.nFlags);
  }
}

TEST(SpellFlagsConfigItem, StoresBitsOneTwoAndZeroAndReadsThemBack) {
  SpellFlagsConfigItem aItem;
  EXPECT_EQ(aItem.GetNumber(), 16);
  aItem.SetBit0(true);
  aItem.SetBit2(true);
  EXPECT_TRUE(aItem.IsChanged());
  MemoryStream aOut;
  EXPECT_TRUE(aItem.Store(aOut));
  const std::vector<uint8_t> a(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
  // Bits 0 and 2 are set: in stored order that is 0 for bit 1, 1 for bit 2 and 1 for bit 0.
  EXPECT_EQ(a, GoldenBytes().U16(2).U8(0).U8(1).U8(1).Get());
  SpellFlagsConfigItem aBack;
  MemoryStream aIn(a.data(), static_cast<uint32_t>(a.size()));
  EXPECT_EQ(aBack.Load(aIn), 0);
  EXPECT_EQ(aBack.GetFlags(), 0x05);
  aBack.SetDefault();
  EXPECT_EQ(aBack.GetFlags(), 0);
}


TEST(SpellFlagsConfigItem, TheApplicationsViewReadsAndSetsBitsZeroToTwoOnly) {
  SpellFlagsConfigItem aItem;
  TlvSpellFlags& rView = aItem;
  rView.SetFlag(1, true);
  // Bit 7 would fit in the byte and show as 0x80, so the 0x02 below proves that the range check
  // dropped it.
  rView.SetFlag(7, true);
  EXPECT_TRUE(aItem.IsChanged());
  EXPECT_EQ(aItem.GetFlags(), 0x02);
  EXPECT_TRUE(rView.GetFlag(1));
  EXPECT_FALSE(rView.GetFlag(0));
  EXPECT_FALSE(rView.GetFlag(7));
  rView.SetFlag(1, false);
  EXPECT_EQ(aItem.GetFlags(), 0);
}

}  // namespace
