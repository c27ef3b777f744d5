// Seeds of the column format target: a table's stream as the data object writes it, with its
// column sets after it, one set of each kind of column and a size of the old version.
#include <string>
#include <vector>

#include "core/fieldtypeitem.h"
#include "core/tableformatpool.h"
#include "core/tbxsizeitem.h"
#include "fuzzhooks.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "koxlib/alignmentitem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/fontitem.h"
#include "kutils/memorystream.h"

namespace {

// Takes the bytes from the buffer's start to the stream's end, wherever the stream's position is.
KnFuzzSeed FromStream(std::string aName, const MemoryStream& r) {
  return KnFuzzSeed{std::move(aName),
                    std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd())};
}

// Stops at the first item the set refuses and returns false, so a partly filled column is not
// stored.
bool PutColumn(ItemSet& r, uint16_t nType, uint16_t nPosition) {
  return r.Put(FieldTypeItem(TBX_ITEM_FIELD_TYPE, nType)) &&
         r.Put(UInt32Item(TBX_ITEM_FIELD_SIZE, 40)) && r.Put(BoolItem(TBX_ITEM_REQUIRED, true)) &&
         r.Put(UInt16Item(TBX_ITEM_POSITION, nPosition)) &&
         r.Put(UInt32Item(TBX_ITEM_FORMAT_KEY, 10)) &&
         r.Put(AlignmentItem(TBX_ITEM_ALIGNMENT, 3)) &&
         r.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 30, 79)) &&
         r.Put(StringItem(TBX_ITEM_SOURCE_TABLE, "Orders"));
}

}  // namespace

// A failure at any step returns the seeds gathered so far; before the column loop that is an empty
// list.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  // Declared before the table's set, so that it is destroyed after the set that was made with it.
  std::unique_ptr<TableFormatPool> pPool;
  std::unique_ptr<ItemSet> pTable;
  if (!CreateTableFormatPool(pPool, pTable)) return aSeeds;
  if (!pTable->Put(TbxSizeItem(TBX_ITEM_ROW_HEIGHT, 20, 53)) ||
      !pTable->Put(FontItem(TBX_ITEM_FONT, FontItemValue{2, "Arial", "Bold", 1, 0})) ||
      !pTable->Put(FontHeightItem(TBX_ITEM_FONT_HEIGHT, 200, 100)))
    return aSeeds;
  MemoryStream aAll;
  // The pool's block must come before the table's set, since the target loads them in that order
  // and then reads columns until the input ends.
  if (!pPool->Store(aAll) || !pTable->Store(aAll)) return aSeeds;
  for (uint16_t nType = FIELD_NONE; nType < FIELD_TYPE_COUNT; ++nType) {
    ItemSet aColumn(*pPool, kColumnRanges);
    MemoryStream aOne;
    // Each column is stored twice: in aAll behind the table, and alone in aOne. The lone one has
    // no pool block, so the target rewinds after the failed pool load and reads it as a column
    // set. Positions start at 1: type 0 would get position 1.
    if (!PutColumn(aColumn, nType, static_cast<uint16_t>(nType + 1)) || !aColumn.Store(aAll) ||
        !aColumn.Store(aOne))
      return aSeeds;
    aSeeds.push_back(FromStream("column-" + std::to_string(nType) + ".bin", aOne));
  }
  aSeeds.push_back(FromStream("table-with-columns.bin", aAll));
  MemoryStream aOld;  // a width of the old version: pixels alone
  // Written by hand because a TbxSizeItem is made from two numbers, as 30 and 79 above, while this
  // form carries only the 40. The explicit integer types fix how many bytes each field takes.
  aOld << uint16_t{0x5349} << uint16_t{1} << uint16_t{1} << uint16_t{TBX_ITEM_COLUMN_WIDTH}
       << uint16_t{0} << uint32_t{2} << uint16_t{40};
  aSeeds.push_back(FromStream("old-width.bin", aOld));
  return aSeeds;
}
