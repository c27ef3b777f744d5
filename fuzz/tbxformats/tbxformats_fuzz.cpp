// The stored column formats of a table or query as the database file gives them back: the
// input is the bytes of the object's stream (the "Table" pool's block, then the table's item
// set) followed by column item sets, each read as the data object reads a column's stream.
// Invariants: a refused set keeps nothing; a set read whole writes out and reads back as the
// same items; the field description and type of a column set read are those of a type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/fielddescription.h"
#include "core/fieldtypeitem.h"
#include "core/tableformatpool.h"
#include "fuzzsession.h"
#include "kotlib/itemset.h"
#include "kutils/memorystream.h"

namespace {

// More column sets than any table has: the rest of a long input is not read.
constexpr int kMaxColumns = 64;

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

// Reads one set; when read whole, checks that it writes out and reads back the same.
bool ReadSet(const TableFormatPool& rPool, std::span<const WhichRange> aRanges, Stream& rIn) {
  ItemSet aSet(rPool, aRanges);
  if (!aSet.Load(rIn)) {
    Check(rIn.GetError() != 0);
    Check(aSet.Count() == 0);
    return false;
  }
  MemoryStream aOut;
  Check(aSet.Store(aOut));
  ItemSet aBack(rPool, aRanges);
  aOut.Seek(0);
  Check(aBack.Load(aOut));
  Check(aBack.Count() == aSet.Count());
  for (uint16_t n = 0; n < aSet.Count(); ++n) Check(*aBack.GetItemAt(n) == *aSet.GetItemAt(n));
  if (const auto* pType = aSet.GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE))
    Check(pType->GetFieldType() < FIELD_TYPE_COUNT);
  const FieldDescription aField(aSet);
  Check(aField.nType < FIELD_TYPE_COUNT ||
        aField.nType == aSet.GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE)->GetValue());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  std::unique_ptr<TableFormatPool> pPool;
  std::unique_ptr<ItemSet> pTable;
  if (!CreateTableFormatPool(pPool, pTable)) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  if (pPool->Load(aIn)) {
    if (!ReadSet(*pPool, kTableRanges, aIn)) return 0;
  } else {
    aIn.ResetError();
    aIn.Seek(0);
  }
  for (int n = 0; n < kMaxColumns && aIn.Remaining() > 0; ++n)
    if (!ReadSet(*pPool, kColumnRanges, aIn)) break;
  return 0;
}
