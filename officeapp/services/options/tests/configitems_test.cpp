// Configuration items 13 and 14: their records as bytes, the older versions they still read,
// records cut short, the setters' changed mark, and the autocorrect list's flags, characters
// and option bits through a store and load.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "goldenbytes.h"
#include "koxlib/richautocorrectlist.h"
#include "kutils/memorystream.h"
#include "officefixture.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/htmloptionsconfigitem.h"

namespace {

// Checks the stored form of two configuration items byte by byte. Expected records are built by
// hand with Html and AutoCorrect, compared with what Store writes, and given to Load whole, in
// older versions or cut off. A Load result of 0 stands for a record taken and 1 for one refused,
// and a refused record must leave the item as it was. Further tests cover the changed mark, the
// defaults, exchanging the list, and the items the application makes itself.
std::vector<uint8_t> Stored(ConfigItem& rItem) {
  MemoryStream aOut;
  EXPECT_TRUE(rItem.Store(aOut));
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

// The stream is laid over the golden bytes, which therefore have to last until Load returns; the
// callers' temporaries do.
int Load(ConfigItem& rItem, const GoldenBytes& g) {
  MemoryStream aIn(g.Get().data(), g.Size());
  return rItem.Load(aIn);
}

// Three 16-bit fields and seven sizes make 10 × 2 = 20 bytes. The sizes default to those of a new
// item.
GoldenBytes Html(uint16_t nVersion, uint16_t nFlags, uint16_t nMode,
                 std::vector<uint16_t> aSizes = {7, 10, 12, 14, 18, 24, 36}) {
  GoldenBytes g;
  g.U16(nVersion).U16(nFlags).U16(nMode);
  for (uint16_t n : aSizes) g.U16(n);
  return g;
}

// The eighteen rows of item 14 in their order: flags 0x100, 0x080, 0x002, 0x001, 0x004, 0x008,
// 0x010, 0x020, 0x040, option bits 3, 0, 1, 2, the two characters, flags 0x200, 0x400, 0x800.
GoldenBytes AutoCorrect(uint16_t nVersion, uint32_t nFlags, uint8_t nOptions, uint8_t c1,
                        uint8_t c2) {
  // Builds the record a given version would have written. Version 342 has 2 + 9 + 4 + 2 = 17
  // bytes, 343 adds two flags for 19, and 355 adds one more for 20.
  GoldenBytes g;
  g.U16(nVersion);
  // One byte for each flag, in the record's order and not by bit value; a changed order here would
  // test another format.
  for (uint32_t n : {0x100u, 0x080u, 0x002u, 0x001u, 0x004u, 0x008u, 0x010u, 0x020u, 0x040u})
    g.U8((nFlags & n) ? 1 : 0);
  for (unsigned n : {0x08u, 0x01u, 0x02u, 0x04u}) g.U8((nOptions & n) ? 1 : 0);
  g.U8(c1).U8(c2);
  // Newer rows come at the end, so a reader can take the older ones first and go on only if the
  // version has more.
  if (nVersion >= 343) g.U8((nFlags & 0x200) ? 1 : 0).U8((nFlags & 0x400) ? 1 : 0);
  if (nVersion >= 355) g.U8((nFlags & 0x800) ? 1 : 0);
  return g;
}

class ConfigItemsTest : public OfficeTest {
 protected:
  // Item 14 over a list file of the machine's drive.
  static std::unique_ptr<AutoCorrectConfigItem> NewAutoCorrect() {
    return std::make_unique<AutoCorrectConfigItem>("C:\\acitem.dat");
  }
};

TEST_F(ConfigItemsTest, HtmlRecordIsTwentyBytesAndReadsItsOlderVersion) {
  RunMain([](TestOfficeApplication&) {
    HtmlOptionsConfigItem aItem;
    // A new item: version 3, flags 0x10, mode 2 and the seven default sizes.
    EXPECT_EQ(Stored(aItem), Html(3, 0x10, 2).Get());
    aItem.SetFlag01(true);
    aItem.SetFlag10(false);
    aItem.SetMode(3);
    // Sizes are counted from 0, so 6 is the last of the seven.
    aItem.SetFontSize(6, 48);
    EXPECT_EQ(Stored(aItem), Html(3, 0x01, 3, {7, 10, 12, 14, 18, 24, 48}).Get());

    // Version 2 lacked bit 0x10 and gets it; sizes and mode are kept as stored.
    HtmlOptionsConfigItem aOld;
    // The stored flags are 0, so the 0x10 found afterwards was added while loading. Mode 9 is
    // taken as it is, although SetMode refuses 4.
    EXPECT_EQ(Load(aOld, Html(2, 0, 9, {0, 1, 200, 3, 4, 5, 6})), 0);
    EXPECT_EQ(aOld.GetFlags(), 0x10);
    EXPECT_EQ(aOld.GetMode(), 9);
    EXPECT_EQ(aOld.GetFontSize(2), 200);
    // 7 lies just past the last size and gives 0.
    EXPECT_EQ(aOld.GetFontSize(7), 0);

    // Older than 2, or cut anywhere short: nothing read, nothing changed.
    const GoldenBytes aGood = Html(3, 0x09, 1, {1, 2, 3, 4, 5, 6, 7});
    // The list starts with a complete record whose version is too old, then gets the 20 prefixes
    // of 0 to 19 bytes.
    std::vector<GoldenBytes> aBad = {Html(1, 0x01, 1)};
    for (size_t n = 0; n < aGood.Size(); ++n) aBad.push_back(aGood.Prefix(n));
    for (const GoldenBytes& g : aBad) {
      // A new item for each record, so that storing it must give the defaults again; a single
      // field taken over before the refusal would show.
      HtmlOptionsConfigItem aFresh;
      EXPECT_EQ(Load(aFresh, g), 1) << g.Size();
      EXPECT_EQ(Stored(aFresh), Html(3, 0x10, 2).Get()) << g.Size();
    }
    HtmlOptionsConfigItem aLoaded;
    EXPECT_EQ(Load(aLoaded, aGood), 0);
    // From version 3 the flags are taken as stored: 0x09 comes back without 0x10 added.
    EXPECT_EQ(Stored(aLoaded), aGood.Get());
  });
}

TEST_F(ConfigItemsTest, HtmlSettersMarkChangedOnlyWhenTheyChangeSomething) {
  RunMain([](TestOfficeApplication&) {
    HtmlOptionsConfigItem aItem;
    // Starts from a clear mark, so that what follows can only be due to the setters.
    aItem.ClearChanged();
    // Both calls are out of range, size 7 of 0 to 6 and mode 4 after the highest accepted one, 3.
    // They are ignored without setting the mark.
    aItem.SetFontSize(7, 11);
    aItem.SetMode(4);
    EXPECT_FALSE(aItem.IsChanged());
    EXPECT_EQ(aItem.GetMode(), 2);
    aItem.SetFontSize(1, 11);
    EXPECT_TRUE(aItem.IsChanged());
    EXPECT_EQ(aItem.GetFontSize(1), 11);
    EXPECT_FALSE(aItem.GetItemName().IsEmpty());
  });
}

// Sets flags, characters and options in one item, compares its bytes, loads them into a second
// item and stores that again. Both records must be the same.
TEST_F(ConfigItemsTest, AutoCorrectRecordRoundTripsFlagsCharactersAndOptions) {
  RunMain([](TestOfficeApplication&) {
    auto pItem = NewAutoCorrect();
    AutoCorrectList& rList = *pItem->GetAutoCorrectList();
    rList.SetFlagWord(0xA5A);
    rList.SetChar(1, 171);
    rList.SetChar(2, 'A');
    // Only the low four bits have rows in the record, so 0xF5 is stored as 0x05.
    pItem->SetOptions(0xF5);
    const GoldenBytes aExpected = AutoCorrect(355, 0xA5A, 0x05, 171, 'A');
    EXPECT_EQ(Stored(*pItem), aExpected.Get());

    auto pBack = NewAutoCorrect();
    EXPECT_EQ(Load(*pBack, aExpected), 0);
    EXPECT_EQ(pBack->GetAutoCorrectList()->GetFlags(), 0xA5Au);
    EXPECT_EQ(pBack->GetAutoCorrectList()->GetChar(1), 171);
    EXPECT_EQ(pBack->GetAutoCorrectList()->GetChar(2), 'A');
    // Bits 0 to 3 come from the record, the others stay.
    EXPECT_EQ(pBack->GetOptions(), 0x05);
    // After a load the item counts as changed.
    EXPECT_TRUE(pBack->IsChanged());
    EXPECT_EQ(Stored(*pBack), aExpected.Get());
  });
}

// Loads records of three versions into a list that has all flags set, so a flag that ends up clear
// was cleared by the load. From version 342, 0xFFF gives 0x1FF, as it has no rows for 0x200, 0x400
// and 0x800.
TEST_F(ConfigItemsTest, AutoCorrectOlderVersionsLeaveTheFlagsTheyLackClear) {
  RunMain([](TestOfficeApplication&) {
    struct Case {
      uint16_t nVersion;
      uint32_t nStored;  // what the record's rows hold
      uint32_t nLoaded;
    };
    const Case aCases[] = {
        {342, 0xFFF, 0x1FF},
        {343, 0x400, 0x400},
        {343, 0xFFF, 0x7FF},
        {355, 0xFFF, 0xFFF},
        // Every flag cleared is loaded so, not as the defaults.
        {355, 0x000, 0x000},
    };
    for (const Case& c : aCases) {
      auto pItem = NewAutoCorrect();
      pItem->GetAutoCorrectList()->SetFlagWord(0xFFF);
      EXPECT_EQ(Load(*pItem, AutoCorrect(c.nVersion, c.nStored, 0, 0, 0)), 0);
      EXPECT_EQ(pItem->GetAutoCorrectList()->GetFlags(), c.nLoaded) << c.nVersion;
    }
  });
}

TEST_F(ConfigItemsTest, AutoCorrectRecordCutShortChangesNothing) {
  RunMain([](TestOfficeApplication&) {
    // Flags and options are chosen against the values set below: 0x155 and 0xAAA share no bit, and
    // neither do 0x0F and 0x30. A row taken over from a short record would therefore be seen.
    const GoldenBytes aGood = AutoCorrect(355, 0x155, 0x0F, 'x', 'y');
    for (size_t n = 0; n < aGood.Size(); ++n) {
      auto pItem = NewAutoCorrect();
      AutoCorrectList& rList = *pItem->GetAutoCorrectList();
      rList.SetFlagWord(0xAAA);
      rList.SetChar(1, 'a');
      rList.SetChar(2, 'b');
      pItem->SetOptions(0x30);
      // Even with 19 of 20 bytes, where just the last flag is missing, nothing of the record may
      // be kept.
      EXPECT_EQ(Load(*pItem, aGood.Prefix(n)), 1) << n;
      EXPECT_EQ(rList.GetFlags(), 0xAAAu) << n;
      EXPECT_EQ(rList.GetChar(1), 'a');
      EXPECT_EQ(rList.GetChar(2), 'b');
      EXPECT_EQ(pItem->GetOptions(), 0x30);
    }
  });
}

TEST_F(ConfigItemsTest, AutoCorrectDefaultsAndANewList) {
  RunMain([](TestOfficeApplication&) {
    auto pItem = NewAutoCorrect();
    // The one flag set here, 0x800, is the one the defaults leave out, so 0x7FF afterwards shows
    // that the flags are replaced and not added to.
    pItem->GetAutoCorrectList()->SetFlagWord(0x800);
    pItem->SetOptions(0xF7);
    pItem->SetDefault();
    EXPECT_EQ(pItem->GetAutoCorrectList()->GetFlags(), 0x7FFu);
    // Only the low four bits go to their default: 0xF7 keeps 0xF0 and gets 0x08.
    EXPECT_EQ(pItem->GetOptions(), 0xF8);

    // The same flags: no change; other flags: changed; null or the list held: nothing.
    pItem->ClearChanged();
    // Handed over to the item, which is why the test does not delete it.
    auto* pSame = new RichAutoCorrectList("C:\\acsame.dat");
    // Equal to the flags of the list now held; the comparison goes by flags, not by list.
    pSame->SetFlagWord(0x7FF);
    pItem->SetAutoCorrectList(pSame);
    EXPECT_FALSE(pItem->IsChanged());
    EXPECT_EQ(pItem->GetAutoCorrectList(), pSame);
    // Neither call may disturb the list held: pSame is still the item's list after both.
    pItem->SetAutoCorrectList(nullptr);
    pItem->SetAutoCorrectList(pSame);
    EXPECT_FALSE(pItem->IsChanged());
    auto* pOther = new AutoCorrectList("C:\\acother.dat");
    // This list's flags were not set to 0x7FF, and the difference sets the mark.
    pItem->SetAutoCorrectList(pOther);
    EXPECT_TRUE(pItem->IsChanged());
    EXPECT_EQ(pItem->GetAutoCorrectList(), pOther);
  });
}

// Uses the items the application makes for itself, with the numbers 13 and 14, and checks that its
// list is the very one item 14 holds.
TEST_F(ConfigItemsTest, ApplicationMakesBothItemsAndHandsOutTheList) {
  RunMain([](TestOfficeApplication& rApp) {
    ConfigItem* pHtml = rApp.GetHtmlOptions();
    ConfigItem* pAuto = rApp.GetAutoCorrectConfig();
    ASSERT_NE(pHtml, nullptr);
    ASSERT_NE(pAuto, nullptr);
    EXPECT_EQ(pHtml->GetNumber(), 13);
    EXPECT_EQ(pAuto->GetNumber(), 14);
    auto* pItem = dynamic_cast<AutoCorrectConfigItem*>(pAuto);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(rApp.GetAutoCorrectList(), pItem->GetAutoCorrectList());
    const String aFile = pItem->GetAutoCorrectList()->GetFileName();
    // The name searched for has 13 characters with its backslash, so finding it at Len() - 13
    // means that the path ends with it.
    EXPECT_EQ(aFile.Search("\\autocorr.dat"), aFile.Len() - 13);
  });
}

}  // namespace
