/*
 * Builds the pool that tests share and fills a set with values that differ from its defaults. The
 * tables of defaults and infos are indexed by which id minus TW_FIRST, so their order must follow
 * TestWhich. MakeTestPool joins both tables in a new pool, and FillEveryKind then puts items for
 * the same ids into a set.
 */
#include "testitems.h"

#include <cstdint>
#include <new>
#include <span>

#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/int32item.h"
#include "kotlib/rangeitem.h"
#include "kotlib/sharedstringlistitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"

namespace {

// Both ends count: 111 - 100 + 1 = 12.
constexpr uint16_t kCount = TW_LAST - TW_FIRST + 1;

// Index 0 is id 100 and index 6 is id 106; the empty entries bind no slot.
const ItemInfo kInfos[kCount] = {
    {5000, ITEM_POOL_SLOT}, {}, {}, {}, {}, {}, {5006, ITEM_POOL_SLOT}, {}, {}, {}, {}, {},
};

}  // namespace

// Static objects, built on the first call, so the pointers stay valid for pools made later.
const PoolItem* const* TestDefaults() {
  static const StringItem aString(TW_STRING, "default");
  static const BoolItem aBool(TW_BOOL, false);
  static const UInt16Item aUInt16(TW_UINT16, 16);
  static const Int32Item aInt32(TW_INT32, -32);
  static const UInt32Item aUInt32(TW_UINT32, 32);
  static const GeneralItem aGeneral(TW_GENERAL);
  static const ColourEnumItem aEnum(TW_ENUM);
  static const RangeItem aRange(TW_RANGE, 1, 2);
  static const SharedStringListItem aNumbers(TW_NUMBERS);
  static const StringListItem aTexts(TW_TEXTS);
  static const SizeTestItem aSize(TW_SIZE, 0, 0);
  static const PoolItem* const aDefaults[kCount] = {
      &aString, &aBool,  &aUInt16,  &aInt32, &aUInt32, &aGeneral,
      &aEnum,   &aRange, &aNumbers, &aTexts, &aSize,   nullptr,
  };
  return aDefaults;
}

std::unique_ptr<ItemPool> MakeTestPool() {
  auto pPool = std::make_unique<ItemPool>("Test", TW_FIRST, TW_LAST);
  // A refusal of either table gives a null pool.
  if (!pPool->SetSharedDefaults(std::span(TestDefaults(), kCount)) || !pPool->SetItemInfos(kInfos))
    return nullptr;
  return pPool;
}

// Uses edge values: the limits of the integers, a byte above 127, an empty text.
bool FillEveryKind(ItemSet& rSet) {
  CountedRef<SharedNumberList> pNumbers(new (std::nothrow) SharedNumberList);
  CountedRef<SharedStringList> pTexts(new (std::nothrow) SharedStringList);
  if (!pNumbers || !pTexts || !pNumbers->Append(-1) || !pNumbers->Append(70000)) return false;
  pTexts->Append("first");
  pTexts->Append("");
  return rSet.Put(StringItem(TW_STRING, "text \xE4")) && rSet.Put(BoolItem(TW_BOOL, true)) &&
         rSet.Put(UInt16Item(TW_UINT16, 0xFFFF)) && rSet.Put(Int32Item(TW_INT32, INT32_MIN)) &&
         rSet.Put(UInt32Item(TW_UINT32, 0xFFFFFFFF)) && rSet.Put(GeneralItem(TW_GENERAL, -0.125)) &&
         rSet.Put(ColourEnumItem(TW_ENUM, 30)) && rSet.Put(RangeItem(TW_RANGE, 234, 242)) &&
         rSet.Put(SharedStringListItem(TW_NUMBERS, pNumbers.Get())) &&
         rSet.Put(StringListItem(TW_TEXTS, pTexts.Get())) &&
         rSet.Put(SizeTestItem(TW_SIZE, 12, 34));
}
