/*
 * Makes the shared default items and the pools that use them. The first Create runs MakeDefaults,
 * which fills one static array with an item for each which id, in id order. Each pool is then
 * given the slot table and plain pointers into that array, so the array keeps the ownership and
 * must outlive the pools. CreateTableFormatPool adds the table's item set over a new pool and
 * hands both over together.
 */
#include "core/tableformatpool.h"

#include <array>
#include <new>

#include "app/application.h"
#include "app/window.h"
#include "core/fieldtypeitem.h"
#include "core/tbxsizeitem.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/system.h"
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
#include "koxlib/languageitem.h"
#include "koxlib/outlineitem.h"
#include "koxlib/postureitem.h"
#include "koxlib/shadowitem.h"
#include "koxlib/strikeoutitem.h"
#include "koxlib/underlineitem.h"
#include "koxlib/weightitem.h"

namespace {

// 251 - 231 + 1 = 21 ids, the length of the slot table and of the defaults alike.
constexpr uint16_t kCount = TBX_POOL_LAST - TBX_POOL_FIRST + 1;
constexpr uint16_t kStandardFontKind = 1;
constexpr int32_t kFontPixels = 10;
// Twips of 10 pixels at the screen's usual 96 pixels an inch, without a main window.
constexpr int32_t kFontTwipsWithoutWindow = 150;

constexpr ItemInfo Bound(uint16_t nSlot) { return ItemInfo{nSlot, ITEM_POOL_SLOT}; }
// Entry n belongs to which id 231 + n: the third, with slot 10007, is that of TBX_ITEM_FONT (233).
// An empty entry binds no slot, but it must stay to keep the later ones in place.
constexpr ItemInfo kInfos[kCount] = {{},           {},           Bound(10007),
                                     Bound(10015), Bound(10017), Bound(10009),
                                     Bound(10008), Bound(10010), Bound(10012),
                                     Bound(10013), Bound(10014), Bound(10020),
                                     {},           Bound(10085), Bound(10226),
                                     {},           {},           {},
                                     {},           {},           {}};

// The defaults of every pool of the run, made once and kept to its end.
std::array<std::unique_ptr<PoolItem>, kCount>& Defaults() {
  static std::array<std::unique_ptr<PoolItem>, kCount> aDefaults;
  return aDefaults;
}
bool bDefaultsMade = false;

// The font is taken by value, so that setting its size here leaves the caller's font as it was.
uint32_t DefaultFontHeight(Font aFont) {
  aFont.SetSize(Size(aFont.GetSize().Width(), kFontPixels));
  Window* pMain = Application::GetMainWindow();
  if (!pMain) return kFontTwipsWithoutWindow;
  // A twip is 1/1440 inch: on a screen of 120 pixels an inch, 10 pixels come to 10 * 1440 / 120 =
  // 120 twips.
  const int32_t nHeight = pMain->PixelToLogic(aFont.GetSize(), MapMode(MAP_TWIP)).Height();
  // A negative height would become a huge number in the unsigned result, so it ends as 0.
  return nHeight > 0 ? static_cast<uint32_t>(nHeight) : 0;
}

// A failed allocation gives a null pointer instead of an exception; MakeDefaults looks for it
// afterwards.
template <class T, class... A>
std::unique_ptr<PoolItem> Make(uint16_t nWhich, A... a) {
  return std::unique_ptr<PoolItem>(new (std::nothrow) T(nWhich, a...));
}

bool MakeDefaults() {
  if (bDefaultsMade) return true;
  const Font aFont = System::GetStandardFont(kStandardFontKind);
  // The order must be that of the which ids, as the position alone ties a default to its id. An
  // entry left out in the middle would shift all those after it and leave the last one null.
  std::array<std::unique_ptr<PoolItem>, kCount> a = {
      Make<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT, int16_t{0}),
      Make<RangeItem>(TBX_ITEM_FONT_RANGE, TBX_ITEM_FONT_HEIGHT, TBX_ITEM_LANGUAGE),
      Make<FontItem>(TBX_ITEM_FONT,
                     FontItemValue{aFont.GetFamily(), aFont.GetName(), String(), 0, 0}),
      Make<FontHeightItem>(TBX_ITEM_FONT_HEIGHT, DefaultFontHeight(aFont), uint16_t{100}),
      Make<ColorItem>(TBX_ITEM_COLOR, aFont.GetColor()),
      Make<WeightItem>(TBX_ITEM_WEIGHT, uint16_t{3}),
      Make<PostureItem>(TBX_ITEM_POSTURE, uint16_t{0}),
      Make<ShadowItem>(TBX_ITEM_SHADOW, false),
      Make<OutlineItem>(TBX_ITEM_OUTLINE, false),
      Make<StrikeoutItem>(TBX_ITEM_STRIKEOUT, uint16_t{0}),
      Make<UnderlineItem>(TBX_ITEM_UNDERLINE, uint16_t{0}),
      Make<LanguageItem>(TBX_ITEM_LANGUAGE, uint16_t{1031}),
      Make<RangeItem>(TBX_ITEM_FORMAT_RANGE, TBX_ITEM_FORMAT_KEY, TBX_ITEM_FORMAT_KEY),
      Make<UInt32Item>(TBX_ITEM_FORMAT_KEY, uint32_t{0}),
      Make<AlignmentItem>(TBX_ITEM_ALIGNMENT, uint16_t{0}),
      Make<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH, int16_t{0}),
      Make<FieldTypeItem>(TBX_ITEM_FIELD_TYPE, uint16_t{FIELD_NONE}),
      Make<UInt32Item>(TBX_ITEM_FIELD_SIZE, uint32_t{0}),
      Make<BoolItem>(TBX_ITEM_REQUIRED, false),
      Make<UInt16Item>(TBX_ITEM_POSITION, uint16_t{0}),
      Make<StringItem>(TBX_ITEM_SOURCE_TABLE, String()),
  };
  // On failure the local array frees the items that were made, and the shared array and the flag
  // stay untouched.
  for (const auto& p : a)
    if (!p) return false;
  Defaults() = std::move(a);
  bDefaultsMade = true;
  return true;
}

}  // namespace

TableFormatPool::TableFormatPool() : ItemPool("Table", TBX_POOL_FIRST, TBX_POOL_LAST) {}

TableFormatPool::~TableFormatPool() = default;

std::unique_ptr<TableFormatPool> TableFormatPool::Create() {
  if (!MakeDefaults()) return nullptr;
  std::unique_ptr<TableFormatPool> pPool(new (std::nothrow) TableFormatPool);
  if (!pPool) return nullptr;
  const PoolItem* aShared[kCount];
  for (uint16_t n = 0; n < kCount; ++n) aShared[n] = Defaults()[n].get();
  // If either call fails, the unique_ptr destroys the half-prepared pool; the shared defaults
  // remain for the next one.
  if (!pPool->SetItemInfos(kInfos) || !pPool->SetSharedDefaults(aShared)) return nullptr;
  pPool->SetDefaultMetric(MAP_TWIP);
  return pPool;
}

bool CreateTableFormatPool(std::unique_ptr<TableFormatPool>& rPool,
                           std::unique_ptr<ItemSet>& rTableFormats) {
  std::unique_ptr<TableFormatPool> pPool = TableFormatPool::Create();
  if (!pPool) return false;
  // kTableRanges covers ids 231 to 242, so the column attributes from 243 on have no place in this
  // set.
  std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(*pPool, kTableRanges));
  if (!pSet) return false;
  // The set goes first: a set already held by the caller is destroyed before the pool it was built
  // over.
  rTableFormats = std::move(pSet);
  rPool = std::move(pPool);
  return true;
}
