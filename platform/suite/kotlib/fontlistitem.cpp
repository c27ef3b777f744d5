/*
 * Wraps a pointer to a font list as a pool item; cloning, comparing and reading back deal with the
 * pointer, not with the names in the list.
 */
#include "kotlib/fontlistitem.h"

#include <new>

namespace {
const char cFontListItemType = 0;
}  // namespace

FontListItem::~FontListItem() = default;

TypeId FontListItem::StaticType() { return &cFontListItemType; }

bool FontListItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

bool FontListItem::Equals(const PoolItem& rItem) const {
  return rItem.GetType() == GetType() && static_cast<const FontListItem&>(rItem).pList == pList;
}

std::unique_ptr<PoolItem> FontListItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) FontListItem(*this));
}

// Extracts no value, matching the empty Store: the new item takes its list from the item this is
// called on.
std::unique_ptr<PoolItem> FontListItem::Create(Stream& rStream, uint16_t) const {
  return Checked(rStream,
                 std::unique_ptr<PoolItem>(new (std::nothrow) FontListItem(Which(), pList)));
}

void FontListItem::Store(Stream&, uint16_t) const {}
