// TableFormatPool: the item pool "Table" of the display formats of tables and queries, which
// ids 231 to 251: the table's font and text attributes (231 to 242) and a column's number
// format, alignment, width, type, size, required flag, position and source table (243 to 251).
// A column's item set carries three ids beyond the pool (12252 to 12254) that are never
// stored.
//
// The pool's defaults are made once in a run, on the first pool made, and shared by every pool
// after it; the font height is 10 pixels of the main window in twips, the pool's metric.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/itempool.h"
#include "kotlib/whichrange.h"

class ItemSet;

enum TableFormatWhich : uint16_t {
  TBX_ITEM_ROW_HEIGHT = 231,
  TBX_ITEM_FONT_RANGE = 232,
  TBX_ITEM_FONT = 233,
  TBX_ITEM_FONT_HEIGHT = 234,
  TBX_ITEM_COLOR = 235,
  TBX_ITEM_WEIGHT = 236,
  TBX_ITEM_POSTURE = 237,
  TBX_ITEM_SHADOW = 238,
  TBX_ITEM_OUTLINE = 239,
  TBX_ITEM_STRIKEOUT = 240,
  TBX_ITEM_UNDERLINE = 241,
  TBX_ITEM_LANGUAGE = 242,
  TBX_ITEM_FORMAT_RANGE = 243,
  TBX_ITEM_FORMAT_KEY = 244,
  TBX_ITEM_ALIGNMENT = 245,
  TBX_ITEM_COLUMN_WIDTH = 246,
  TBX_ITEM_FIELD_TYPE = 247,
  TBX_ITEM_FIELD_SIZE = 248,
  TBX_ITEM_REQUIRED = 249,
  TBX_ITEM_POSITION = 250,
  TBX_ITEM_SOURCE_TABLE = 251,
  // Of a column's set only: its name, whether a format was applied, the name's hash.
  TBX_ITEM_COLUMN_NAME = 12252,
  TBX_ITEM_COLUMN_CHANGED = 12253,
  TBX_ITEM_COLUMN_HASH = 12254,
};
constexpr uint16_t TBX_POOL_FIRST = TBX_ITEM_ROW_HEIGHT;
constexpr uint16_t TBX_POOL_LAST = TBX_ITEM_SOURCE_TABLE;
constexpr uint16_t TBX_TABLE_LAST = TBX_ITEM_LANGUAGE;

// The ranges of a column's item set and of the table's set.
constexpr WhichRange kColumnRanges[] = {{TBX_POOL_FIRST, TBX_POOL_LAST},
                                        {TBX_ITEM_COLUMN_NAME, TBX_ITEM_COLUMN_HASH}};
constexpr WhichRange kTableRanges[] = {{TBX_POOL_FIRST, TBX_TABLE_LAST}};

class TableFormatPool final : public ItemPool {
 public:
  // Null when memory runs out (the shared defaults are tried again with the next pool).
  static std::unique_ptr<TableFormatPool> Create();
  ~TableFormatPool();

 private:
  TableFormatPool();
};

// The pool of a data object and the item set of its table formats over it; false, with
// neither made, when memory runs out.
[[nodiscard]] bool CreateTableFormatPool(std::unique_ptr<TableFormatPool>& rPool,
                                         std::unique_ptr<ItemSet>& rTableFormats);
