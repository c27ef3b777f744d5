/*
 * Keeps a list of texts by shared reference, so that copies of the item work on one list and
 * equality means the same list, not the same texts. The stream is neither read nor written: Store
 * leaves nothing and Create answers a new item with an empty list.
 */
#include "stringlistitem.h"

#include <new>

#include "tavfrm/slotitemtype.h"

namespace {

const char cStringListItemType = 0;

// No other item is turned into a string list: the answer is null whatever is passed in.
std::unique_ptr<PoolItem> MakeStringList(uint16_t, const PoolItem&) { return nullptr; }

const SlotItemType aStringListSlotType{&StringListItem::StaticType, &MakeStringList};

}  // namespace

StringListItem::StringListItem(uint16_t nNewWhich) : PoolItem(nNewWhich) {
  // When the memory cannot be had, pList stays null, which readers of the list have to allow for,
  // as GetValueText does.
  TlvStringList* pNew = new (std::nothrow) TlvStringList;
  if (pNew) pList.reset(pNew);
}

StringListItem::~StringListItem() = default;

TypeId StringListItem::StaticType() { return &cStringListItemType; }

bool StringListItem::IsA(TypeId aType) const {
  return aType == StaticType() || PoolItem::IsA(aType);
}

bool StringListItem::Equals(const PoolItem& rItem) const {
  // The type is compared first because the cast is valid for a string-list item only. Two items
  // whose lists are both null are equal.
  return rItem.GetType() == GetType() &&
         static_cast<const StringListItem&>(rItem).pList.get() == pList.get();
}

std::unique_ptr<PoolItem> StringListItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) StringListItem(*this));
}

std::unique_ptr<PoolItem> StringListItem::Create(Stream&, uint16_t) const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) StringListItem(Which()));
}

void StringListItem::Store(Stream&, uint16_t) const {}

String StringListItem::GetValueText() const {
  String aText;
  if (!pList) return aText;
  for (size_t n = 0; n < pList->size(); ++n) {
    // The separator goes before each text but the first: "a", "", "b" give "a;;b", and an empty
    // list gives an empty text.
    if (n) aText += ';';
    aText += (*pList)[n];
  }
  return aText;
}

const SlotItemType& StringListItem::SlotType() { return aStringListSlotType; }
