// The stream forms of pools and item sets: round trips with every kind of item, the bytes as
// the format describes them, and the refusals of damaged or foreign blocks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "allocationsweep.h"
#include "goldenbytes.h"
#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/int32item.h"
#include "kotlib/itemset.h"
#include "kotlib/rangeitem.h"
#include "kotlib/sharedstringlistitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "kutils/memorystream.h"
#include "testitems.h"

namespace {

// Stores pools and item sets into memory streams and loads them back, comparing items, exact bytes
// and the state left after a refusal. A set's block is a tag, a version and a count, followed for
// each item by its id, version, length and content; a pool's block carries its name, id range,
// metric and a flag for a secondary pool. Most tests write with the fixture's pool and read into a
// fresh one of the same shape, because Load accepts only what the receiving pool knows. Damaged
// blocks must set ERRCODE_IO_WRONGFORMAT and leave the receiver unchanged. The last test repeats
// the reading of a set while allocations fail.
std::vector<uint8_t> Bytes(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

class ItemSetStreamTest : public testing::Test {
 protected:
  // The second range lies outside the pool's ids. A set may hold items there, but no pool default
  // stands behind them, so they are not stored.
  ItemSet MakeSet() const { return ItemSet(*pPool, {{TW_FIRST, TW_LAST}, {12252, 12254}}); }

  // The test framework builds a new fixture for each test, so a metric or secondary pool set on
  // this pool does not reach the next test.
  std::unique_ptr<ItemPool> pPool = MakeTestPool();
};

TEST_F(ItemSetStreamTest, EveryKindReadsBackAsWritten) {
  ItemSet aSet = MakeSet();
  ASSERT_TRUE(FillEveryKind(aSet));
  // Put here only to be left out: the id is in the set's ranges but has no pool default, and Store
  // still succeeds.
  ASSERT_TRUE(aSet.Put(StringItem(12252, "column name")));
  aSet.DisableItem(TW_NODEFAULT);
  MemoryStream aStream;
  // Pool and set share one stream without any separator, so they must be loaded in the order they
  // were stored.
  ASSERT_TRUE(pPool->Store(aStream));
  ASSERT_TRUE(aSet.Store(aStream));

  const std::unique_ptr<ItemPool> pRead = MakeTestPool();
  ItemSet aRead(*pRead, {{TW_FIRST, TW_LAST}, {12252, 12254}});
  aStream.Seek(0);
  ASSERT_TRUE(pRead->Load(aStream));
  ASSERT_TRUE(aRead.Load(aStream));
  // Both loads together must use up the stream exactly; a byte too many or too few would show
  // here.
  EXPECT_EQ(aStream.Tell(), aStream.GetEnd());
  // Every item of the pool's ids came back equal; the slot value 12252 and the disabled state
  // are not the stream's.
  for (uint16_t n = TW_FIRST; n < TW_NODEFAULT; ++n) {
    SCOPED_TRACE(n);
    // Asserted first because the next lines dereference the item. An id that fell back to its
    // default would also give an item, so the state must say it was set.
    ASSERT_EQ(aRead.GetItemState(n), ITEM_STATE_SET);
    EXPECT_EQ(*aRead.GetItem(n), *aSet.GetItem(n));
    EXPECT_STREQ(aRead.GetItem(n)->GetValueText().GetStr(),
                 aSet.GetItem(n)->GetValueText().GetStr());
  }
  EXPECT_EQ(aRead.GetItemState(12252), ITEM_STATE_UNKNOWN);
  EXPECT_EQ(aRead.GetItemState(TW_NODEFAULT), ITEM_STATE_UNKNOWN);
  // Counts one item for each id from TW_FIRST up to, but not including, TW_NODEFAULT, so the item
  // put at 12252 has not slipped in.
  EXPECT_EQ(aRead.Count(), TW_NODEFAULT - TW_FIRST);
}

TEST_F(ItemSetStreamTest, BytesAsTheFormatDescribesThem) {
  ItemSet aSet = MakeSet();
  // Put before the string although its id is higher, so the expected bytes show that Store orders
  // by id and not by the order of the puts.
  ASSERT_TRUE(aSet.Put(UInt16Item(TW_UINT16, 0x1234)));
  ASSERT_TRUE(aSet.Put(StringItem(TW_STRING, "ab")));
  MemoryStream aStream;
  ASSERT_TRUE(aSet.Store(aStream));
  // The length field counts the content only. For "ab" it is 4: two bytes for the text's own
  // length and two for the characters.
  const GoldenBytes aSetBytes = GoldenBytes()
                                    .U16(0x5349)
                                    .U16(1)
                                    .U16(2)  // tag, version, count
                                    .U16(TW_STRING)
                                    .U16(0)
                                    .U32(4)
                                    .U16(2)
                                    .Str("ab")  // in ascending which order
                                    .U16(TW_UINT16)
                                    .U16(0)
                                    .U32(2)
                                    .U16(0x1234);
  EXPECT_EQ(Bytes(aStream), aSetBytes.Get());

  MemoryStream aPoolStream;
  pPool->SetDefaultMetric(MAP_TWIP);
  ASSERT_TRUE(pPool->Store(aPoolStream));
  // The block is 17 bytes long: tag, version, the name with its length, first and last id, the
  // metric as 16 bits, and one byte that says whether a secondary pool's block follows.
  const GoldenBytes aPoolBytes =
      GoldenBytes().U16(0x4C50).U16(1).U16(4).Str("Test").U16(TW_FIRST).U16(TW_LAST).U16(9).U8(0);
  EXPECT_EQ(Bytes(aPoolStream), aPoolBytes.Get());

  // Read back from the golden bytes, the items are the ones written.
  ItemSet aRead = MakeSet();
  MemoryStream aIn(aSetBytes.Get().data(), aSetBytes.Size());
  ASSERT_TRUE(aRead.Load(aIn));
  EXPECT_EQ(*aRead.GetItem(TW_UINT16), UInt16Item(TW_UINT16, 0x1234));
  // The stream's number format of the caller is kept.
  MemoryStream aBig;
  aBig.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  ASSERT_TRUE(aSet.Store(aBig));
  EXPECT_EQ(aBig.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  // The bytes equal those of the default stream, so the block has a fixed byte order: Store sets
  // the one it needs and then puts the caller's back.
  EXPECT_EQ(Bytes(aBig), aSetBytes.Get());
}

TEST_F(ItemSetStreamTest, AVersionZeroItemKeepsItsVersion) {
  // A size item written at version 0: only its pixels.
  const GoldenBytes aOld =
      GoldenBytes().U16(0x5349).U16(1).U16(1).U16(TW_SIZE).U16(0).U32(2).U16(7);
  ItemSet aSet = MakeSet();
  MemoryStream aIn(aOld.Get().data(), aOld.Size());
  ASSERT_TRUE(aSet.Load(aIn));
  const PoolItem* p = aSet.GetItem(TW_SIZE);
  // The exact class is checked before the static_cast, which checks nothing itself.
  ASSERT_TRUE(p && p->IsA(SizeTestItem::StaticType()));
  const auto& rSize = static_cast<const SizeTestItem&>(*p);
  EXPECT_EQ(rSize.GetPixel(), 7);
  // The old form holds no logical size, so reading must work it out: 7 pixels give 35.
  EXPECT_EQ(rSize.GetLogic(), 35);  // derived from the pixels
  // Asked for the current format, the item still answers 0. Were it to answer with a newer
  // version, Store would write a longer item than the one read.
  EXPECT_EQ(rSize.GetVersion(ITEM_FILEFORMAT_CURRENT), 0);
  // It compares by its pixels, and is written back as it was read.
  EXPECT_TRUE(rSize.Equals(SizeTestItem(TW_SIZE, 7, 99, 0)));
  MemoryStream aOut;
  ASSERT_TRUE(aSet.Store(aOut));
  EXPECT_EQ(Bytes(aOut), aOld.Get());
}

TEST_F(ItemSetStreamTest, DamagedBlocksAreRefusedWholly) {
  // Two well-formed items in ascending order, 25 bytes in all: 6 for the header, 9 for the BOOL
  // item and 10 for the UINT16 item. It serves both as the source of the truncated cases and as
  // the block that must load.
  const GoldenBytes aGood = GoldenBytes()
                                .U16(0x5349)
                                .U16(1)
                                .U16(2)
                                .U16(TW_BOOL)
                                .U16(0)
                                .U32(1)
                                .U8(1)
                                .U16(TW_UINT16)
                                .U16(0)
                                .U32(2)
                                .U16(5);
  // Length and content are given separately so that a case can make them disagree, such as a
  // length of 2 before a single byte.
  auto Item = [](uint16_t nWhich, uint16_t nVersion, uint32_t nLength,
                 std::vector<uint8_t> aBytes) {
    return GoldenBytes().U16(nWhich).U16(nVersion).U32(nLength).Raw(aBytes);
  };
  // The count is likewise free of what is appended: Set(3) with one item promises two that never
  // come.
  auto Set = [](uint16_t nCount) { return GoldenBytes().U16(0x5349).U16(1).U16(nCount); };
  struct Case {
    const char* pWhat;
    GoldenBytes aBytes;
  } const aCases[] = {
      {"wrong tag", GoldenBytes().U16(0x5350).U16(1).U16(0)},
      {"newer version", GoldenBytes().U16(0x5349).U16(2).U16(0)},
      {"version 0", GoldenBytes().U16(0x5349).U16(0).U16(0)},
      {"count beyond the bytes", Set(3).Append(Item(TW_BOOL, 0, 1, {1}))},
      {"huge count", Set(0xFFFF)},
      {"length beyond the bytes", Set(1).Append(Item(TW_BOOL, 0, 2, {1}))},
      {"huge length", Set(1).Append(Item(TW_BOOL, 0, 0xFFFFFFFF, {1}))},
      {"item shorter than its bytes", Set(1).Append(Item(TW_BOOL, 0, 2, {1, 0}))},
      {"item longer than its bytes", Set(1).Append(Item(TW_UINT16, 0, 1, {5}))},
      {"unknown id", Set(1).Append(Item(TW_LAST + 1, 0, 1, {1}))},
      {"id without a default", Set(1).Append(Item(TW_NODEFAULT, 0, 1, {1}))},
      {"slot id", Set(1).Append(Item(12252, 0, 2, {0, 0}))},
      {"id 0", Set(1).Append(Item(0, 0, 1, {1}))},
      {"version above the default's", Set(1).Append(Item(TW_SIZE, 2, 4, {0, 0, 0, 0}))},
      {"twice the same id",
       Set(2).Append(Item(TW_BOOL, 0, 1, {1})).Append(Item(TW_BOOL, 0, 1, {0}))},
      {"out of order",
       Set(2).Append(Item(TW_UINT16, 0, 2, {5, 0})).Append(Item(TW_BOOL, 0, 1, {1}))},
      {"list count beyond the bytes", Set(1).Append(Item(TW_NUMBERS, 0, 5, {1, 9, 0, 0, 0}))},
      {"text list count beyond the bytes",
       Set(1).Append(Item(TW_TEXTS, 0, 7, {1, 2, 0, 0, 0, 1, 0}))},
      {"text longer than its bytes", Set(1).Append(Item(TW_STRING, 0, 3, {5, 0, 'a'}))},
      {"unknown general kind", Set(1).Append(Item(TW_GENERAL, 0, 1, {9}))},
  };
  // Every prefix of a good block is refused too.
  std::vector<Case> aAll(std::begin(aCases), std::end(aCases));
  // Adds the prefixes of 0 to 24 bytes and leaves out the full 25. The one of 6 bytes is a whole
  // header that promises two items and ends there.
  for (uint32_t n = 0; n < aGood.Size(); ++n) aAll.push_back({"truncated", aGood.Prefix(n)});
  for (const Case& r : aAll) {
    // The size in the trace tells the truncated cases apart, as they all carry the same text.
    SCOPED_TRACE(testing::Message() << r.pWhat << ", " << r.aBytes.Size() << " bytes");
    ItemSet aSet = MakeSet();
    // An item is put beforehand so that a Load that empties or overwrites the set before it has
    // checked the block is noticed.
    ASSERT_TRUE(aSet.Put(StringItem(TW_STRING, "kept")));
    MemoryStream aIn(r.aBytes.Get().data(), r.aBytes.Size());
    EXPECT_FALSE(aSet.Load(aIn));
    EXPECT_EQ(aIn.GetError(), ERRCODE_IO_WRONGFORMAT);
    // Nothing half-filled: the set is as it was.
    EXPECT_EQ(aSet.Count(), 1);
    EXPECT_STREQ(aSet.GetItem(TW_STRING)->GetValueText().GetStr(), "kept");
  }
  // The undamaged block loads into a set of the same kind, so the refusals above are due to the
  // damage and not to the setup.
  ItemSet aSet = MakeSet();
  MemoryStream aIn(aGood.Get().data(), aGood.Size());
  EXPECT_TRUE(aSet.Load(aIn));
  EXPECT_EQ(aSet.Count(), 2);
}

TEST_F(ItemSetStreamTest, APoolReadsOnlyItsOwnBlock) {
  MemoryStream aStream;
  // Differs from the metric of a fresh test pool, so that the checks below can tell whether a load
  // took effect.
  pPool->SetDefaultMetric(MAP_TWIP);
  ASSERT_TRUE(pPool->Store(aStream));
  const std::vector<uint8_t> aGood = Bytes(aStream);

  struct Case {
    const char* pWhat;
    std::unique_ptr<ItemPool> pPool;
    std::vector<uint8_t> aBytes;
  };
  // Filled by push_back because each case owns its pool through a unique_ptr: such cases can be
  // moved in, but not copied from an initializer list.
  std::vector<Case> aCases;
  // The name has the same length as "Test", so only a comparison of the characters can refuse it.
  aCases.push_back({"another name", std::make_unique<ItemPool>("Tess", TW_FIRST, TW_LAST), aGood});
  aCases.push_back(
      {"another range", std::make_unique<ItemPool>("Test", TW_FIRST, TW_LAST + 1), aGood});
  std::vector<uint8_t> aBadMetric = aGood;
  // The last three bytes are the metric, low byte first, and the secondary flag. Size minus 3 is
  // therefore the metric's low byte, and the rest of the block stays valid.
  aBadMetric[aBadMetric.size() - 3] = MAP_UNIT_COUNT;
  aCases.push_back({"unknown metric", MakeTestPool(), aBadMetric});
  std::vector<uint8_t> aSecondary = aGood;
  aSecondary.back() = 1;  // says a secondary block follows, which this pool lacks
  aCases.push_back({"secondary block", MakeTestPool(), aSecondary});
  for (size_t n = 0; n < aGood.size(); ++n)
    aCases.push_back(
        {"truncated", MakeTestPool(),
         std::vector<uint8_t>(aGood.begin(), aGood.begin() + static_cast<std::ptrdiff_t>(n))});
  for (Case& r : aCases) {
    SCOPED_TRACE(testing::Message() << r.pWhat << ", " << r.aBytes.size() << " bytes");
    MemoryStream aIn(r.aBytes.data(), static_cast<uint32_t>(r.aBytes.size()));
    EXPECT_FALSE(r.pPool->Load(aIn));
    EXPECT_EQ(aIn.GetError(), ERRCODE_IO_WRONGFORMAT);
    // In the secondary block case everything up to the last byte is good, so the metric may be
    // taken over only after the whole block has been accepted.
    EXPECT_EQ(r.pPool->GetMetric(TW_FIRST), MAP_100TH_MM);
  }
  const std::unique_ptr<ItemPool> pRead = MakeTestPool();
  MemoryStream aIn(aGood.data(), static_cast<uint32_t>(aGood.size()));
  ASSERT_TRUE(pRead->Load(aIn));
  EXPECT_EQ(pRead->GetMetric(TW_FIRST), MAP_TWIP);
}

TEST_F(ItemSetStreamTest, APoolChainIsStoredAndReadWhole) {
  ItemPool aFormats("Formats", 200, 201);
  aFormats.SetDefaultMetric(MAP_POINT);
  ASSERT_TRUE(pPool->SetSecondaryPool(&aFormats));
  MemoryStream aStream;
  ASSERT_TRUE(pPool->Store(aStream));

  const std::unique_ptr<ItemPool> pRead = MakeTestPool();
  ItemPool aReadFormats("Formats", 200, 201);
  // The reading pool needs the same chain before Load: a stored secondary block is refused when
  // there is no pool to receive it.
  ASSERT_TRUE(pRead->SetSecondaryPool(&aReadFormats));
  aStream.Seek(0);
  ASSERT_TRUE(pRead->Load(aStream));
  EXPECT_EQ(aReadFormats.GetMetric(200), MAP_POINT);

  // A chain whose secondary differs takes nothing, not even the first pool's metric.
  pPool->SetDefaultMetric(MAP_TWIP);
  MemoryStream aOther;
  ASSERT_TRUE(pPool->Store(aOther));
  const std::unique_ptr<ItemPool> pWrong = MakeTestPool();
  // Only the secondary pool's name differs; the first pool's part of the block would be accepted
  // if it stood alone.
  ItemPool aWrongFormats("Fonts", 200, 201);
  ASSERT_TRUE(pWrong->SetSecondaryPool(&aWrongFormats));
  aOther.Seek(0);
  EXPECT_FALSE(pWrong->Load(aOther));
  EXPECT_EQ(pWrong->GetMetric(TW_FIRST), MAP_100TH_MM);
}

// The reader under the allocation-failure sweep: each failure refuses the block and leaves
// the set as it was.
struct SweptSet {
  // A set needs a pool when it is constructed, and the sweep names only the type SweptSet. The
  // pool is therefore a static built at the first call and shared by all these sets.
  static ItemPool& Pool() {
    static const std::unique_ptr<ItemPool> pPool = MakeTestPool();
    return *pPool;
  }
  ItemSet aSet{Pool(), {{TW_FIRST, TW_LAST}}};
};

TEST_F(ItemSetStreamTest, ReadingUnderAllocationFailures) {
  // Uses the shared pool before the sweep begins, so that building it is over by then and is not
  // among the allocations that are made to fail.
  ItemSet aSet(SweptSet::Pool(), {{TW_FIRST, TW_LAST}});
  ASSERT_TRUE(FillEveryKind(aSet));
  MemoryStream aStream;
  ASSERT_TRUE(aSet.Store(aStream));
  const uint32_t nFailures = SweepReader<SweptSet>(
      Bytes(aStream), [](Stream& s, SweptSet& r) { (void)r.aSet.Load(s); },
      [](Stream& s, const SweptSet& r) { (void)r.aSet.Store(s); });
  // Guards against an empty success: a sweep in which hardly any allocation failed would have
  // tested nothing.
  EXPECT_GT(nFailures, 10u);
}

}  // namespace
