// The "Table" format pool: its ids, defaults and slot bindings, defaults shared between pools,
// the size item's equality, conversions and its two stream versions, and the bytes of a
// column's item set.
#include <memory>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "app/systemwindow.h"
#include "core/fieldtypeitem.h"
#include "core/tableformatpool.h"
#include "core/tbxmodule.h"
#include "core/tbxsizeitem.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/system.h"
#include "goldenbytes.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/rangeitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "koxlib/alignmentitem.h"
#include "koxlib/coloritem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/fontitem.h"
#include "kutils/memorystream.h"
#include "tbxfixture.h"

namespace {

// Built from pointer and length, so a comparison covers all Len() characters, even past a zero
// byte.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Takes everything from the start of the buffer up to GetEnd(), so surplus bytes at the end make a
// comparison fail just as missing ones do.
std::vector<uint8_t> Bytes(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

class TableFormatPoolTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    TbxModuleBase::SetSlotModule(new TbxModule(nullptr, nullptr));  // the type names
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers without checking them again.
    ASSERT_TRUE(CreateTableFormatPool(pPool, pTable));
  }
  // Declared before the set, which refers to this pool: members go in reverse order, so at the end
  // of a test the set is destroyed first.
  std::unique_ptr<TableFormatPool> pPool;
  std::unique_ptr<ItemSet> pTable;
};

TEST_F(TableFormatPoolTest, IdsDefaultsAndSlotsAreThoseOfTheTablePool) {
  EXPECT_EQ(Str(pPool->GetName()), "Table");
  EXPECT_EQ(pPool->GetFirstWhich(), 231);
  EXPECT_EQ(pPool->GetLastWhich(), 251);
  EXPECT_EQ(pPool->GetMetric(234), MAP_TWIP);
  // Fatal, because the next two lines index the first range. The table's set ends at 242 although
  // the pool runs to 251; ids from 243 up need a set made with other ranges, such as
  // kColumnRanges.
  ASSERT_EQ(pTable->GetRanges().size(), 1u);
  EXPECT_EQ(pTable->GetRanges()[0].nFrom, 231);
  EXPECT_EQ(pTable->GetRanges()[0].nTo, 242);
  EXPECT_EQ(&pTable->GetPool(), pPool.get());

  // Per id: the slot it is bound to (0: none) and the default's text.
  const Font aFont = System::GetStandardFont(1);
  // The default height is ten pixels expressed in twips, so it depends on the window's resolution
  // and is computed here instead of being written down. At 96 dots per inch it would be 10 * 1440
  // / 96 = 150. The width is only there to make up a Size; the result uses the height alone.
  const uint32_t nHeight = static_cast<uint32_t>(
      MainWindow().PixelToLogic(Size(aFont.GetSize().Width(), 10), MapMode(MAP_TWIP)).Height());
  const struct {
    uint16_t nWhich;
    uint16_t nSlot;
    std::string aText;
  } aCases[] = {
      {231, 0, ""},
      {232, 0, "234-242"},
      {233, 10007, Str(aFont.GetName())},
      {234, 10015, std::to_string(nHeight)},
      {235, 10017, ""},
      {236, 10009, "3"},
      {237, 10008, "0"},
      {238, 10010, "0"},
      {239, 10012, "0"},
      {240, 10013, "0"},
      {241, 10014, "0"},
      {242, 10020, "1031"},
      {243, 0, "244-244"},
      {244, 10085, "0"},
      {245, 10226, "0"},
      {246, 0, ""},
      {247, 0, "none"},
      {248, 0, "0"},
      {249, 0, "FALSE"},
      {250, 0, "0"},
      {251, 0, ""},
  };
  for (const auto& r : aCases) {
    SCOPED_TRACE(r.nWhich);
    // An id without a slot answers with itself: 232 gives 232, while 233 gives 10007.
    EXPECT_EQ(pPool->GetSlotId(r.nWhich), r.nSlot ? r.nSlot : r.nWhich);
    EXPECT_EQ(pPool->GetFlags(r.nWhich), r.nSlot ? ITEM_POOL_SLOT : 0);
    if (r.nSlot) {
      // The way back from slot to id is checked for bound ids only, since the other rows have no
      // slot to look up.
      EXPECT_EQ(pPool->GetWhich(r.nSlot), r.nWhich);
    }
    const PoolItem* pDefault = pPool->GetDefaultItem(r.nWhich);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->Which(), r.nWhich);
    // The colour has no text in the table; its default is compared as a whole item further down.
    if (r.nWhich != 235) {
      EXPECT_EQ(Str(pDefault->GetValueText()), r.aText);
    }
  }
  // The font's two further values are 0 and it has no style; the colour is the font's; the
  // proportion of the height is 100; the sizes are logic 0.
  const auto* pFont = pPool->GetDefaultItem(233);
  // The cast below is unchecked, so a default of another type has to stop the test here.
  ASSERT_TRUE(pFont->IsA(FontItem::StaticType()));
  const FontItemValue& rFont = static_cast<const FontItem*>(pFont)->GetValue();
  EXPECT_EQ(rFont.nFamily, aFont.GetFamily());
  EXPECT_TRUE(rFont.aStyleName.IsEmpty());
  EXPECT_EQ(rFont.nPitch, 0);
  EXPECT_EQ(rFont.nCharSet, 0);
  EXPECT_EQ(*pPool->GetDefaultItem(235), ColorItem(235, aFont.GetColor()));
  EXPECT_EQ(static_cast<const FontHeightItem*>(pPool->GetDefaultItem(234))->GetProp(), 100);
  EXPECT_GT(nHeight, 0u);
  // The pool's two size items: one inside the table set's range, one beyond it.
  for (uint16_t n : {uint16_t{231}, uint16_t{246}}) {
    const auto* pSize = static_cast<const TbxSizeItem*>(pPool->GetDefaultItem(n));
    ASSERT_TRUE(pSize->IsA(TbxSizeItem::StaticType()));
    EXPECT_EQ(pSize->GetLogic(), 0);
  }
  EXPECT_TRUE(pPool->GetDefaultItem(247)->IsA(FieldTypeItem::StaticType()));
}

TEST_F(TableFormatPoolTest, PoolsShareTheirDefaults) {
  std::unique_ptr<TableFormatPool> pOther;
  std::unique_ptr<ItemSet> pOtherTable;
  ASSERT_TRUE(CreateTableFormatPool(pOther, pOtherTable));
  // Compares addresses, not values: for each of the 21 ids both pools must hand out the very same
  // object.
  for (uint16_t n = 231; n <= 251; ++n)
    EXPECT_EQ(pOther->GetDefaultItem(n), pPool->GetDefaultItem(n)) << n;
  // The defaults outlive every pool.
  const PoolItem* pDefault = pPool->GetDefaultItem(236);
  // pDefault came from the pool destroyed here. That it still reads "3" afterwards, and is still
  // what the other pool returns, shows that the pool handing out a default does not own it.
  pPool.reset();
  pTable.reset();
  EXPECT_EQ(pOther->GetDefaultItem(236), pDefault);
  EXPECT_EQ(Str(pDefault->GetValueText()), "3");
}

TEST_F(TableFormatPoolTest, SizesCompareByLogicAndConvertThroughTheMainWindow) {
  // Made here: logic decides, whatever the pixels say.
  EXPECT_TRUE(TbxSizeItem(246, 10, 100).Equals(TbxSizeItem(246, 11, 100)));
  // Equal pixels do not help when the logic sizes differ, here 100 against 101.
  EXPECT_FALSE(TbxSizeItem(246, 10, 100).Equals(TbxSizeItem(246, 10, 101)));
  // The other item has the same id and a value equal to the pixels, yet an item of another type is
  // never equal to a size.
  EXPECT_FALSE(TbxSizeItem(246, 10, 100).Equals(UInt16Item(246, 10)));

  // The expected values go through the same window and map mode as the item, so the test holds at
  // any resolution. 254 tenths of a millimetre are one inch: 96 pixels at 96 dots per inch.
  const auto ToPixel = [&](int32_t n) {
    return MainWindow().LogicToPixel(Point(n, 0), MapMode(MAP_10TH_MM)).X();
  };
  const auto ToLogic = [&](int32_t n) {
    return MainWindow().PixelToLogic(Point(n, 0), MapMode(MAP_10TH_MM)).X();
  };
  // A single value is taken as the logic size, and the pixels are derived from it.
  TbxSizeItem aItem(246, int16_t{254});
  EXPECT_EQ(aItem.GetPixel(), ToPixel(254));
  // Each setter keeps its own value exactly and recomputes the other one. After SetPixel(50) the
  // earlier logic size of 254 is gone, and after SetLogic(500) so are the 50 pixels.
  aItem.SetPixel(50);
  EXPECT_EQ(aItem.GetPixel(), 50);
  EXPECT_EQ(aItem.GetLogic(), ToLogic(50));
  aItem.SetLogic(500);
  EXPECT_EQ(aItem.GetLogic(), 500);
  EXPECT_EQ(aItem.GetPixel(), ToPixel(500));
  EXPECT_NE(ToPixel(500), 500);  // the conversion is not the identity here

  // Written as pixels and logic in version 1.
  MemoryStream aOut;
  aItem.Store(aOut, aItem.GetVersion(ITEM_FILEFORMAT_CURRENT));
  EXPECT_EQ(aItem.GetVersion(ITEM_FILEFORMAT_CURRENT), 1);
  EXPECT_EQ(Bytes(aOut), GoldenBytes().U16(static_cast<uint16_t>(ToPixel(500))).U16(500).Get());
}

TEST_F(TableFormatPoolTest, AVersionZeroSizeComparesByPixelsAndIsWrittenBackAsPixels) {
  const GoldenBytes aBytes = GoldenBytes().U16(40);
  MemoryStream aIn(aBytes.Get().data(), aBytes.Size());
  // Create makes a new item from the stream; the item it is called on only supplies the type and
  // id. Version 0 holds a single 16-bit value, the pixels, so the logic size must come from the
  // window.
  const auto pRead = TbxSizeItem(246, int16_t{0}).Create(aIn, 0);
  ASSERT_NE(pRead, nullptr);
  const auto& r = static_cast<const TbxSizeItem&>(*pRead);
  EXPECT_EQ(r.GetPixel(), 40);
  EXPECT_EQ(r.GetLogic(), MainWindow().PixelToLogic(Point(40, 0), MapMode(MAP_10TH_MM)).X());
  // The item remembers that it was read as version 0. That decides both how it compares and how it
  // is written again.
  EXPECT_EQ(r.GetVersion(ITEM_FILEFORMAT_CURRENT), 0);
  // Pixels decide for it, whatever the logic says.
  TbxSizeItem aSamePixels(246, 40, 1);
  EXPECT_TRUE(r.Equals(aSamePixels));
  // The counterpart: the logic size is the same, but 41 pixels against 40 make the items unequal.
  EXPECT_FALSE(r.Equals(TbxSizeItem(246, 41, r.GetLogic())));

  // Through an item set: read from a version 0 set and written back the same way.
  const GoldenBytes aSet = GoldenBytes().U16(0x5349).U16(1).U16(1).U16(246).U16(0).U32(2).U16(40);
  ItemSet aColumn(*pPool, kColumnRanges);
  MemoryStream aSetIn(aSet.Get().data(), aSet.Size());
  ASSERT_TRUE(aColumn.Load(aSetIn));
  MemoryStream aSetOut;
  ASSERT_TRUE(aColumn.Store(aSetOut));
  // The bytes match only if the item keeps version 0 and its length of 2. Written as version 1 it
  // would have length 4 and carry the logic size too.
  EXPECT_EQ(Bytes(aSetOut), aSet.Get());
  // A short item is refused.
  const GoldenBytes aShort = GoldenBytes().U16(0x5349).U16(1).U16(1).U16(246).U16(1).U32(2).U16(40);
  // The item claims version 1, which needs two 16-bit values, but its length of 2 leaves room for
  // the pixels only. The whole load must then report failure.
  MemoryStream aShortIn(aShort.Get().data(), aShort.Size());
  EXPECT_FALSE(aColumn.Load(aShortIn));
}

TEST_F(TableFormatPoolTest, AColumnSetIsWrittenAsItsPoolItemsInIdOrder) {
  ItemSet aColumn(*pPool, kColumnRanges);
  ASSERT_TRUE(aColumn.Put(StringItem(TBX_ITEM_COLUMN_NAME, "Price")));  // never written
  // From here on the items are put in an order that differs from their ids, so the expected bytes
  // also prove that Store sorts by id.
  ASSERT_TRUE(aColumn.Put(UInt16Item(TBX_ITEM_POSITION, 2)));
  ASSERT_TRUE(aColumn.Put(FieldTypeItem(TBX_ITEM_FIELD_TYPE, FIELD_CURRENCY)));
  ASSERT_TRUE(aColumn.Put(UInt32Item(TBX_ITEM_FORMAT_KEY, 10)));
  ASSERT_TRUE(aColumn.Put(AlignmentItem(TBX_ITEM_ALIGNMENT, 3)));
  // Both sizes are given outright, so the expected bytes do not depend on the window's resolution.
  ASSERT_TRUE(aColumn.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 30, 79)));
  ASSERT_TRUE(aColumn.Put(BoolItem(TBX_ITEM_REQUIRED, true)));
  MemoryStream aOut;
  ASSERT_TRUE(aColumn.Store(aOut));
  // The third value is the number of items: 6, although seven were put, because the column name is
  // left out. Each item follows as id, version, 32-bit length and value. The length counts the
  // value alone: 4 for the format key, 2 for the alignment, 1 for the boolean. Id 247 is the one
  // item here whose version is neither 0 nor 1.
  const GoldenBytes aExpected = GoldenBytes()
                                    .U16(0x5349)
                                    .U16(1)
                                    .U16(6)
                                    .U16(244)
                                    .U16(0)
                                    .U32(4)
                                    .U32(10)
                                    .U16(245)
                                    .U16(0)
                                    .U32(2)
                                    .U16(3)
                                    .U16(246)
                                    .U16(1)
                                    .U32(4)
                                    .U16(30)
                                    .U16(79)
                                    .U16(247)
                                    .U16(256)
                                    .U32(2)
                                    .U16(FIELD_CURRENCY)
                                    .U16(249)
                                    .U16(0)
                                    .U32(1)
                                    .U8(1)
                                    .U16(250)
                                    .U16(0)
                                    .U32(2)
                                    .U16(2);
  EXPECT_EQ(Bytes(aOut), aExpected.Get());

  ItemSet aRead(*pPool, kColumnRanges);
  // Reads the expected bytes, not the ones just written, so an error shared by writer and reader
  // cannot cancel itself out.
  MemoryStream aIn(aExpected.Get().data(), aExpected.Size());
  ASSERT_TRUE(aRead.Load(aIn));
  for (int n : {244, 245, 246, 247, 249, 250}) {
    SCOPED_TRACE(n);
    const auto nWhich = static_cast<uint16_t>(n);
    // Checked before the value, so that an item which was not read cannot pass by way of a
    // default.
    ASSERT_EQ(aRead.GetItemState(nWhich), ITEM_STATE_SET);
    EXPECT_EQ(*aRead.GetItem(nWhich), *aColumn.GetItem(nWhich));
  }
  EXPECT_EQ(aRead.GetItem(TBX_ITEM_COLUMN_NAME, false), nullptr);
  // A field type of any 16-bit value is kept as read.
  const GoldenBytes aStrange =
      GoldenBytes().U16(0x5349).U16(1).U16(1).U16(247).U16(256).U32(2).U16(500);
  MemoryStream aStrangeIn(aStrange.Get().data(), aStrange.Size());
  // The set already holds FIELD_CURRENCY under this id from the load above; the new value has to
  // replace it.
  ASSERT_TRUE(aRead.Load(aStrangeIn));
  const auto* pType = aRead.GetItemOf<FieldTypeItem>(247);
  ASSERT_NE(pType, nullptr);
  // The raw value stays 500, so nothing is lost, while GetFieldType() reports FIELD_NONE for a
  // number it does not know.
  EXPECT_EQ(pType->GetValue(), 500);
  EXPECT_EQ(pType->GetFieldType(), FIELD_NONE);
}

// A table's stream as the data object keeps it: the pool's block, then the table's set.
struct StoredTable {
  // An EXPECT, because the fatal ASSERT macros contain a return statement that a constructor does
  // not allow.
  StoredTable() { EXPECT_TRUE(CreateTableFormatPool(pPool, pTable)); }
  std::unique_ptr<TableFormatPool> pPool;
  std::unique_ptr<ItemSet> pTable;
};
// A column's stream.
struct StoredColumn {
  // The set needs the pool that aTable creates. Members are initialised in the order of their
  // declaration, so aTable has to stay declared before aSet.
  StoredColumn() : aTable(), aSet(*aTable.pPool, kColumnRanges) {}
  StoredTable aTable;
  ItemSet aSet;
};

TEST_F(TableFormatPoolTest, StoredStreamsReadCleanlyWhenMemoryRunsOut) {
  ASSERT_TRUE(pTable->Put(TbxSizeItem(TBX_ITEM_ROW_HEIGHT, 20, 53)));
  ASSERT_TRUE(pTable->Put(FontItem(TBX_ITEM_FONT, FontItemValue{2, "Arial", "Bold", 1, 0})));
  MemoryStream aTableBytes;
  // The pool's block goes first and the set second; the reader below must take them in the same
  // order.
  ASSERT_TRUE(pPool->Store(aTableBytes));
  ASSERT_TRUE(pTable->Store(aTableBytes));
  const uint32_t nTableRuns = SweepReader<StoredTable>(
      Bytes(aTableBytes),
      [](Stream& r, StoredTable& v) {
        // Either load may fail when memory runs out, so its result is not an error of the test.
        // The set is read only after the pool has loaded, since otherwise the stream would not
        // stand at the start of the set.
        if (v.pPool->Load(r)) static_cast<void>(v.pTable->Load(r));
      },
      [](Stream& r, const StoredTable& v) {
        // Whatever the loads left behind must still be in a state that can be stored.
        EXPECT_TRUE(v.pPool->Store(r));
        EXPECT_TRUE(v.pTable->Store(r));
      });
  // A sweep that made no runs would otherwise pass without having tested anything.
  EXPECT_GT(nTableRuns, 0u);

  ItemSet aColumn(*pPool, kColumnRanges);
  ASSERT_TRUE(aColumn.Put(FieldTypeItem(TBX_ITEM_FIELD_TYPE, FIELD_TEXT)));
  ASSERT_TRUE(aColumn.Put(StringItem(TBX_ITEM_SOURCE_TABLE, "Orders")));
  ASSERT_TRUE(aColumn.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 30, 79)));
  MemoryStream aColumnBytes;
  ASSERT_TRUE(aColumn.Store(aColumnBytes));
  // The column's stream has no pool block, so the set is loaded directly into a StoredColumn,
  // which brings its own pool.
  const uint32_t nColumnRuns = SweepReader<StoredColumn>(
      Bytes(aColumnBytes), [](Stream& r, StoredColumn& v) { static_cast<void>(v.aSet.Load(r)); },
      [](Stream& r, const StoredColumn& v) { EXPECT_TRUE(v.aSet.Store(r)); });
  EXPECT_GT(nColumnRuns, 0u);
}

}  // namespace
