// The column format dialog with the outside library's pages: which pages each option bit
// brings, what the pages are given, and the output set of a confirmed run holding only what the
// user changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/timer.h"
#include "core/tableformatpool.h"
#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"
#include "core/tests/tbxcontentfixture.h"
#include "kotlib/itemset.h"
#include "kotlib/uint32item.h"
#include "koxlib/alignmentitem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/weightitem.h"
#include "qimlib/alignmentpage.h"
#include "qimlib/characterpage.h"
#include "qimlib/numberformatpage.h"
#include "views/dialogs/columnformatdialog.h"
#include "win16.h"

namespace {

namespace input = win16::input;

// Does what the user would while the dialog runs, then the key ends it.
class WhileShown : public Timer {
 public:
  // The act is due after 20 and the scripted key only after a wait of 60, so the act finds the
  // dialog still running. The timer starts in this constructor, so create the object directly
  // before Execute().
  WhileShown(std::function<void()> fNewAct, uint8_t nKey) : fAct(std::move(fNewAct)) {
    SetTimeout(20);
    input::Script({input::Wait(60), input::KeyDown(nKey), input::KeyUp(nKey)});
    Start();
  }
  int32_t OnTimeout() override {
    fAct();
    return 0;
  }

 private:
  std::function<void()> fAct;
};

// Gives each test a fresh pool, the table's set and a column set holding normal weight and
// alignment 1, the values from which the tests measure a change.
class ColumnFormatTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    ASSERT_TRUE(CreateTableFormatPool(pPool, pTableSet));
    pColumnSet = std::make_unique<ItemSet>(*pPool, kColumnRanges);
    ASSERT_TRUE(pColumnSet->Put(WeightItem(TBX_ITEM_WEIGHT, QIM_WEIGHT_NORMAL)));
    ASSERT_TRUE(pColumnSet->Put(AlignmentItem(TBX_ITEM_ALIGNMENT, 1)));
  }
  // Returns the page ids in tab order, so that one comparison checks both which pages exist and
  // how they are arranged.
  std::vector<uint16_t> Pages(const ColumnFormatDialog& rDialog) {
    std::vector<uint16_t> a;
    for (uint16_t n = 0; n < rDialog.GetTabControl().GetPageCount(); ++n)
      a.push_back(rDialog.GetTabControl().GetPageId(n));
    return a;
  }

  // The column set is built on this pool. Members are destroyed in reverse order, so the pool is
  // declared first to outlive both sets.
  std::unique_ptr<TableFormatPool> pPool;
  std::unique_ptr<ItemSet> pTableSet;
  std::unique_ptr<ItemSet> pColumnSet;
};

TEST_F(ColumnFormatTest, TheOptionBitsChooseThePagesAndTheTableFlagTheTitle) {
  struct Case {
    uint16_t nBits;
    std::vector<uint16_t> aPages;
  };
  // Bit 1 brings page 10003, bit 2 page 10041 and bit 4 page 10090. They combine freely: 6 is 2 +
  // 4 and gives 10041 and 10090.
  const Case aCases[] = {{1, {10003}}, {2, {10041}}, {4, {10090}}, {6, {10041, 10090}},
                         {7, {10003, 10041, 10090}}};
  for (const Case& c : aCases) {
    ColumnFormatDialog aDialog(&MainWindow(), *pColumnSet, nullptr, c.nBits, false);
    EXPECT_EQ(Pages(aDialog), c.aPages) << c.nBits;
    // A depth of 0 shows that constructing the dialog left no resource context open.
    EXPECT_EQ(TbxResId::GetModuleResourceManager()->GetDepth(), 0);
  }
  ColumnFormatDialog aColumn(&MainWindow(), *pColumnSet, nullptr, 7, false);
  EXPECT_EQ(Str(aColumn.GetTabControl().GetPageText(10041)), "Format");
  EXPECT_EQ(Str(aColumn.GetText()), "Column Format");
  // The last argument alone picks the title: true gives the table's, false the column's.
  ColumnFormatDialog aTable(&MainWindow(), *pTableSet, nullptr, 1, true);
  EXPECT_EQ(Str(aTable.GetText()), "Table Format");
}

// Changes one control on each of the three pages and expects exactly three items in the output
// set, so that values merely shown are not written back.
TEST_F(ColumnFormatTest, OKPutsOnlyWhatTheUserChanged) {
  ColumnFormatDialog aDialog(&MainWindow(), *pColumnSet, nullptr, 7, false);
  // An ASSERT that fails inside the act returns only from the act. The flag then stays false, and
  // the check after Execute() stops the test.
  bool bActed = false;
  WhileShown aUser(
      [&] {
        auto* pChar = dynamic_cast<CharacterPage*>(aDialog.GetTabPage(10003));
        ASSERT_NE(pChar, nullptr);
        EXPECT_FALSE(pChar->GetBoldBox().IsChecked());
        EXPECT_GT(pChar->GetNameBox().GetEntryCount(), 0);  // the shared font list
        pChar->GetBoldBox().Check(true);
        // This page and the next are made current before they are fetched; page 10003, the first,
        // is fetched without that step.
        aDialog.SetCurPageId(10090);
        auto* pAlign = dynamic_cast<AlignmentPage*>(aDialog.GetTabPage(10090));
        ASSERT_NE(pAlign, nullptr);
        EXPECT_EQ(pAlign->GetPageValue(), 59);
        // Button 1 mirrors the alignment 1 that SetUp() put into the column set; checking button 3
        // is what later gives the value 3.
        EXPECT_TRUE(pAlign->GetButton(1).IsChecked());
        pAlign->GetButton(3).Check(true);
        aDialog.SetCurPageId(10041);
        auto* pNumber = dynamic_cast<NumberFormatPage*>(aDialog.GetTabPage(10041));
        ASSERT_NE(pNumber, nullptr);
        ASSERT_GT(pNumber->GetFormatList().GetEntryCount(), 2);  // the shared formatter's
        EXPECT_EQ(pNumber->GetFormatList().GetSelectEntryPos(), 0);
        pNumber->GetFormatList().SelectEntryPos(2);
        // Select() follows the change of position as it would for a user's pick, and the code edit
        // then shows the entry's format. The entry at position 2 comes back as format key 2.
        pNumber->GetFormatList().Select();
        EXPECT_EQ(Str(pNumber->GetCodeEdit().GetText()), "0.00");
        bActed = true;
      },
      0x0D);
  ASSERT_EQ(aDialog.Execute(), 1);
  ASSERT_TRUE(bActed);
  const ItemSet* pOut = aDialog.GetOutputSet();
  ASSERT_NE(pOut, nullptr);
  std::vector<uint16_t> aSet;
  // Walks the whole id range, so an item written too many fails the test as surely as a missing
  // one. The ids are collected in ascending order, and the expected list has to follow that order.
  for (uint16_t n = TBX_POOL_FIRST; n <= TBX_POOL_LAST; ++n)
    if (pOut->GetItem(n, false)) aSet.push_back(n);
  EXPECT_EQ(aSet, (std::vector<uint16_t>{TBX_ITEM_WEIGHT, TBX_ITEM_FORMAT_KEY, TBX_ITEM_ALIGNMENT}));
  EXPECT_EQ(pOut->GetItemOf<WeightItem>(TBX_ITEM_WEIGHT)->GetValue(), QIM_WEIGHT_BOLD);
  EXPECT_EQ(pOut->GetItemOf<AlignmentItem>(TBX_ITEM_ALIGNMENT)->GetValue(), 3);
  EXPECT_EQ(pOut->GetItemOf<UInt32Item>(TBX_ITEM_FORMAT_KEY)->GetValue(), 2u);
  // The caller's set is as it was.
  EXPECT_EQ(pColumnSet->GetItemOf<WeightItem>(TBX_ITEM_WEIGHT)->GetValue(), QIM_WEIGHT_NORMAL);
}

// The box is checked before Escape ends the dialog, so there is a real change to discard. Without
// it the test would pass even if cancelling kept changes.
TEST_F(ColumnFormatTest, CancelLeavesNoOutputAndTheSetAsItWas) {
  ColumnFormatDialog aDialog(&MainWindow(), *pColumnSet, nullptr, 1, false);
  WhileShown aUser(
      [&] {
        if (auto* pChar = dynamic_cast<CharacterPage*>(aDialog.GetTabPage(10003)))
          pChar->GetBoldBox().Check(true);
      },
      0x1B);
  EXPECT_NE(aDialog.Execute(), 1);
  EXPECT_EQ(aDialog.GetOutputSet(), nullptr);
  EXPECT_EQ(pColumnSet->GetItemOf<WeightItem>(TBX_ITEM_WEIGHT)->GetValue(), QIM_WEIGHT_NORMAL);
}

// Drives the page without its dialog: Reset() loads the set, the case changes one control, and
// FillItemSet() writes the difference into an empty set.
TEST_F(ColumnFormatTest, TheCharacterPageWritesTheItemOfEachControlChanged) {
  struct Case {
    const char* pWhat;
    std::function<void(CharacterPage&)> fChange;
    uint16_t nWhich;  // 0: nothing written
  };
  const Case aCases[] = {
      {"nothing", [](CharacterPage&) {}, 0},
      {"name", [](CharacterPage& r) { r.GetNameBox().SetText("Courier"); }, TBX_ITEM_FONT},
      {"height", [](CharacterPage& r) { r.GetHeightField().SetValue(120); }, TBX_ITEM_FONT_HEIGHT},
      {"colour", [](CharacterPage& r) { r.GetColorList().SelectEntryPos(4); }, TBX_ITEM_COLOR},
      {"bold", [](CharacterPage& r) { r.GetBoldBox().Check(true); }, TBX_ITEM_WEIGHT},
      {"italic", [](CharacterPage& r) { r.GetItalicBox().Check(true); }, TBX_ITEM_POSTURE},
      {"shadow", [](CharacterPage& r) { r.GetShadowBox().Check(true); }, TBX_ITEM_SHADOW},
      {"outline", [](CharacterPage& r) { r.GetOutlineBox().Check(true); }, TBX_ITEM_OUTLINE},
      {"strikeout", [](CharacterPage& r) { r.GetStrikeoutBox().Check(true); }, TBX_ITEM_STRIKEOUT},
      {"underline", [](CharacterPage& r) { r.GetUnderlineBox().Check(true); }, TBX_ITEM_UNDERLINE},
      // Changed and changed back is no change.
      {"bold and back",
       [](CharacterPage& r) {
         r.GetBoldBox().Check(true);
         r.GetBoldBox().Check(false);
       },
       0},
  };
  for (const Case& c : aCases) {
    // Each case gets its own page, so that a control changed by one case cannot show up in the
    // next.
    CharacterPage aPage(&MainWindow(), *pTableSet);
    // Reset() supplies the values that FillItemSet() measures changes against, which is why a box
    // checked and unchecked again writes nothing.
    aPage.Reset(*pTableSet);
    c.fChange(aPage);
    ItemSet aOut(*pPool, kTableRanges);
    // The return value tells whether anything was written, so it has to agree with the contents of
    // the set checked below.
    EXPECT_EQ(aPage.FillItemSet(aOut), c.nWhich != 0) << c.pWhat;
    std::vector<uint16_t> aSet;
    for (uint16_t n = TBX_POOL_FIRST; n <= TBX_TABLE_LAST; ++n)
      if (aOut.GetItem(n, false)) aSet.push_back(n);
    EXPECT_EQ(aSet, c.nWhich ? std::vector<uint16_t>{c.nWhich} : std::vector<uint16_t>{})
        << c.pWhat;
  }
  // The height field shows tenths of a point of the twips (10 points: 200 twips).
  CharacterPage aPage(&MainWindow(), *pTableSet);
  aPage.Reset(*pTableSet);
  aPage.GetHeightField().SetValue(100);
  ItemSet aOut(*pPool, kTableRanges);
  ASSERT_TRUE(aPage.FillItemSet(aOut));
  EXPECT_EQ(aOut.GetItemOf<FontHeightItem>(TBX_ITEM_FONT_HEIGHT)->GetHeight(), 200u);
}

}  // namespace
